/*
 * Prints the field values a ReferenceProbe was loaded with, then tests a prefab and its animation.
 * Start writes the fields in four lines, instantiates `rider` at `target` and reports whether the
 * clip is playing. It leaves the new object in m_Placed, which Update reads to report the hips
 * height at intervals. The registrations at the end tie the fields and enum names to the script
 * classes.
 */
#include "tools/datagen/game/ReferenceProbe.h"

#include <string>

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Quaternion.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DemoGame {

namespace {

const char* ModeName(eProbeMode mode) {
    switch (mode) {
    case eProbeMode::Idle:
        return "Idle";
    case eProbeMode::Ride:
        return "Ride";
    case eProbeMode::Jump:
        return "Jump";
    }
    // Reached by a value outside the three enumerators, which a field filled from data can hold.
    return "?";
}

std::string RowText(const Ref<cProbeRow>& row) {
    if (row == nullptr)
        return "null";
    // std::to_string writes a float with six decimals, so a row "gold" with weight 1.5 and mode
    // Ride reads {gold 1.500000 Ride}.
    return "{" + row->name.ToUTF8() + " " + std::to_string(row->weight) + " " + ModeName(row->mode) + "}";
}

} // namespace

// One line per field, in a fixed form the reference world's test compares with its description.
void ReferenceProbe::Start() {
    const std::string who = name().ToUTF8();
    PrintfConsole("ReferenceProbe: %s count=%d scale=%g enabledFlag=%s label=%s mode=%s\n", who.c_str(), int(count),
                  double(scale), enabledFlag ? "true" : "false", label.ToUTF8().c_str(), ModeName(mode));
    PrintfConsole("ReferenceProbe: %s offset=(%g, %g, %g) tint=(%g, %g, %g, %g) area=(%g, %g, %g, %g)\n", who.c_str(),
                  double(offset.x), double(offset.y), double(offset.z), double(tint.r), double(tint.g), double(tint.b),
                  double(tint.a), double(area.x()), double(area.y()), double(area.width()), double(area.height()));
    std::string rowText;
    // A null array prints as rows=[], the same as an empty one; a null element inside it prints as
    // "null".
    for (int32_t i = 0; rows != nullptr && i < rows->Length(); ++i)
        rowText += (i ? " " : "") + RowText((*rows)[i]);
    std::string stepText;
    for (int32_t i = 0; steps != nullptr && i < steps->Count(); ++i)
        stepText += (i ? " " : "") + std::to_string((*steps)[i]);
    PrintfConsole("ReferenceProbe: %s rows=[%s] steps=[%s] lead=%s\n", who.c_str(), rowText.c_str(), stepText.c_str(),
                  RowText(lead).c_str());
    PrintfConsole("ReferenceProbe: %s target=%s rider=%s note=%s\n", who.c_str(),
                  target ? target->name().ToUTF8().c_str() : "null", rider ? rider->name().ToUTF8().c_str() : "null",
                  note ? note->name().ToUTF8().c_str() : "null");
    // The prefab goes where the target stands.
    if (rider && target) {
        Obj<TavroEngine::GameObject> placed =
            TavroEngine::Object::Instantiate(rider, target->position(), target->rotation());
        PrintfConsole("ReferenceProbe: %s placed %s\n", who.c_str(), placed ? placed->name().ToUTF8().c_str() : "null");
        // Stays null when `rider` or `target` is missing, and Update then reports nothing.
        m_Placed = placed;
        // The model's description has its clip play by itself, looping: the probe only reports it.
        Obj<TavroEngine::Animation> animation = placed ? placed->GetComponent<TavroEngine::Animation>() : nullptr;
        // A missing object or Animation component counts as not playing, so the line is printed
        // either way.
        const bool playing = animation && animation->IsPlaying(riderClip);
        PrintfConsole("ReferenceProbe: %s plays %s: %s\n", who.c_str(), riderClip.ToUTF8().c_str(),
                      playing ? "yes" : "no");
    }
}

// Twice a second: the placed rider's hips height, which its clip drives (the test reads that it changes).
void ReferenceProbe::Update() {
    ++m_Updates;
    // Lines come at updates 15, 30, 45 and so on; the counter also runs while nothing is placed.
    if (!m_Placed || (m_Updates % 15) != 0)
        return;
    Obj<TavroEngine::Transform> hips = m_Placed->transform()->Find(System::String(u"Hips"));
    // Without a "Hips" child the line still appears, marked "missing", with the default vector's
    // y.
    const TavroEngine::Vector3 p = hips ? hips->localPosition() : TavroEngine::Vector3();
    PrintfConsole("ReferenceProbe: %s at %g s: hips %s, height %g\n", name().ToUTF8().c_str(),
                  double(TavroEngine::Time::time()), hips ? "found" : "missing", double(p.y));
}

TAVRO_REGISTER_SCRIPT_CLASS(cProbeRow, "DemoGame", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cProbeRow::name>();
    klass.Field<&cProbeRow::weight>();
    klass.Field<&cProbeRow::mode>();
}

// m_Placed and m_Updates are left out: they are run-time state, not level data.
TAVRO_REGISTER_SCRIPT_CLASS(ReferenceProbe, "DemoGame", "Tovrin1.dll") {
    klass.Field<&ReferenceProbe::count>();
    klass.Field<&ReferenceProbe::scale>();
    klass.Field<&ReferenceProbe::enabledFlag>();
    klass.Field<&ReferenceProbe::label>();
    klass.Field<&ReferenceProbe::mode>();
    klass.Field<&ReferenceProbe::offset>();
    klass.Field<&ReferenceProbe::tint>();
    klass.Field<&ReferenceProbe::area>();
    klass.Field<&ReferenceProbe::rows>();
    klass.Field<&ReferenceProbe::steps>();
    klass.Field<&ReferenceProbe::lead>();
    klass.Field<&ReferenceProbe::target>();
    klass.Field<&ReferenceProbe::rider>();
    klass.Field<&ReferenceProbe::riderClip>();
    klass.Field<&ReferenceProbe::note>();
}

} // namespace DemoGame

// A new enumerator needs a line here and a case in ModeName, or the report shows it as "?".
TAVRO_REGISTER_SCRIPT_TYPE(DemoGame::eProbeMode, "DemoGame", "eProbeMode", "Tovrin1.dll") {
    klass.EnumValue("Idle", DemoGame::eProbeMode::Idle);
    klass.EnumValue("Ride", DemoGame::eProbeMode::Ride);
    klass.EnumValue("Jump", DemoGame::eProbeMode::Jump);
}
