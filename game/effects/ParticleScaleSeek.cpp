/*
 * Scales particle start size and speed by a factor taken from a source object's scale. Start fills
 * an empty list from child systems, records each system's original values and looks up the source;
 * then either Start applies the factor once or Update applies it every frame. The shared template
 * does this work and asks the derived class for its entries and its factor rule. Apply takes no
 * index or factor: it reads the members i and m_scale, so both must be set before it is called.
 */
#include "game/effects/ParticleScaleSeek.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(sSeekParticleScaleProperty, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&sSeekParticleScaleProperty::m_ParticleSystem, &sSeekParticleScaleProperty::m_ParticleSizeOff,
                 &sSeekParticleScaleProperty::m_ParticleSpeedOff>();
}
// The shared settings are registered on each class, so each stores its own list first, as its format has it.
TAVRO_REGISTER_SCRIPT_CLASS(Eff_SeekParticleScale, "", "Tovrin1.dll") {
    using B = SeekParticleScale<Eff_SeekParticleScale>;
    klass.Fields<&Eff_SeekParticleScale::m_ParticleSystem, &B::m_StartType, &B::m_ScaleSeekName, &B::m_ChaseObj_ScaleOn,
                 &B::m_ChaseObj_WorldScaleOn, &B::m_ChaseObj_PosOn, &B::m_ChaseObj_RotOn, &B::m_ScaleControl,
                 &B::m_myFree>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_SeekParticleScale2, "", "Tovrin1.dll") {
    using B = SeekParticleScale<Eff_SeekParticleScale2>;
    klass.Fields<&Eff_SeekParticleScale2::Property, &B::m_StartType, &B::m_ScaleSeekName, &B::m_ChaseObj_ScaleOn,
                 &B::m_ChaseObj_WorldScaleOn, &B::m_ChaseObj_PosOn, &B::m_ChaseObj_RotOn, &B::m_ScaleControl,
                 &Eff_SeekParticleScale2::m_XYZminScale, &B::m_myFree>();
}

// Local scale wins when both switches are on. For an object scaled 2 under a parent scaled 3,
// local gives 2 and world gives 6. An empty result, from a null object or both switches off, tells
// callers to leave the particles unchanged.
template <class Self> std::optional<Vector3> SeekParticleScale<Self>::SourceScale(const Obj<GameObject>& o) const {
    if (o == nullptr)
        return std::nullopt;
    if (m_ChaseObj_ScaleOn)
        return o->transform()->localScale();
    if (m_ChaseObj_WorldScaleOn)
        return o->transform()->lossyScale();
    return std::nullopt;
}

// The search starts from the parent's object, not from this one, so the source can be a sibling
// branch of the effect.
template <class Self> void SeekParticleScale<Self>::FindSource() {
    const Obj<Transform> parent = transform()->parent();
    obj = parent != nullptr ? parent->gameObject() : nullptr;
    m_scaleObj = FindDeep(obj, m_ScaleSeekName);
}

template <class Self> void SeekParticleScale<Self>::Start() {
    m_ScaleSeekOn = !System::String::IsNullOrEmpty(m_ScaleSeekName);
    if (self().Entries().empty()) {
        // Passing false leaves inactive children out. A null result switches to own-system mode
        // instead.
        const auto systems = this->gameObject()->template GetComponentsInChildren<ParticleSystem>(false);
        if (systems == nullptr)
            m_myFree = true;
        else
            static_cast<Self&>(*this).FillEntries(systems);
    }
    // Own-system mode returns before the per-entry arrays are made, and Update never touches them
    // in this mode. The source is still looked up because the position and rotation following at
    // the end of Update needs it.
    if (m_myFree) {
        if (m_ScaleSeekOn)
            FindSource();
        if (const Obj<ParticleSystem> own = GetComponent<ParticleSystem>(); own != nullptr) {
            m_mySize = own->startSize();
            m_mySpeed = own->startSpeed();
        }
        return;
    }
    // Taken after the fill above, so the arrays match the final list length. A null entry keeps
    // its index.
    const std::vector<Entry> entries = self().Entries();
    const int32_t count = int32_t(entries.size());
    particles = MakeRef<System::Array<Obj<ParticleSystem>>>(count);
    m_size = MakeRef<System::Array<float>>(count);
    m_speed = MakeRef<System::Array<float>>(count);
    for (i = 0; i < count; ++i) {
        if (entries[size_t(i)].object == nullptr)
            continue;
        (*particles)[i] = entries[size_t(i)].object->template GetComponent<ParticleSystem>();
        if ((*particles)[i] != nullptr) {
            (*m_size)[i] = (*particles)[i]->startSize();
            (*m_speed)[i] = (*particles)[i]->startSpeed();
        }
        if (m_ScaleSeekOn) {
            // Without m_StartType only the source is located here; the scaling is left to Update.
            // With no parent the source stays null and Update returns early.
            if (!m_StartType) {
                if (transform()->parent() != nullptr)
                    FindSource();
                continue;
            }
            FindSource();
        } else {
            // With no name to search for, this object is its own scale source.
            m_scaleObj = gameObject();
            if (!m_StartType)
                continue;
        }
        const auto s = SourceScale(m_scaleObj);
        if (!s)
            continue;
        scale = *s;
        m_scale = self().FactorOf(scale);
        Apply(entries);
    }
}

template <class Self> void SeekParticleScale<Self>::Apply(const std::vector<Entry>& entries) {
    // The list may have grown since start (a script can replace it): entries past the values read then are left.
    if (i < 0 || size_t(i) >= entries.size() || m_size == nullptr || i >= m_size->Length())
        return;
    const Entry& e = entries[size_t(i)];
    // The system is fetched again from the current entry, so an object swapped into the list is
    // driven, using the values recorded for that index.
    const Obj<ParticleSystem> ps = e.object != nullptr ? e.object->template GetComponent<ParticleSystem>() : nullptr;
    if (ps == nullptr)
        return;
    // Built from the recorded size, so repeated calls do not compound: control 0.5, factor 3 and
    // recorded size 2 give 3 each time.
    if (!e.sizeOff)
        ps->set_startSize(m_ScaleControl * (m_scale * (*m_size)[i]));
    if (!e.speedOff)
        ps->set_startSpeed(m_ScaleControl * (m_scale * (*m_speed)[i]));
}

template <class Self> void SeekParticleScale<Self>::Update() {
    if (m_myFree) {
        // This mode measures this object's own scale, not the found source, and does not apply
        // m_ScaleControl.
        if (const auto s = SourceScale(gameObject())) {
            scale = *s;
            m_scale = self().FactorOf(scale);
            if (const Obj<ParticleSystem> own = GetComponent<ParticleSystem>(); own != nullptr) {
                own->set_startSize(m_scale * m_mySize);
                own->set_startSpeed(m_scale * m_mySpeed);
            }
        }
    } else if (!m_StartType) {
        const std::vector<Entry> entries = self().Entries();
        // Where kMissingStopsAll is set, one null entry leaves Update entirely, so the following
        // of position and rotation below is skipped for that frame too.
        if (Self::kMissingStopsAll)
            for (const Entry& e : entries)
                if (e.object == nullptr)
                    return;
        if (m_scaleObj == nullptr)
            return;
        if (const auto s = SourceScale(m_scaleObj)) {
            scale = *s;
            m_scale = self().FactorOf(scale);
            for (i = 0; i < int32_t(entries.size()); ++i)
                if (entries[size_t(i)].object != nullptr)
                    Apply(entries);
        }
    }
    if (m_ScaleSeekOn && m_scaleObj != nullptr) {
        if (m_ChaseObj_PosOn)
            transform()->set_position(m_scaleObj->transform()->position());
        // Rotation is followed by becoming a child of the source, so its later movement and scale
        // carry over as well.
        if (m_ChaseObj_RotOn)
            transform()->set_parent(m_scaleObj->transform());
    }
}

// The template's members are defined in this source file and the header declares these
// instantiations extern, so another derived behaviour needs its own line here to link.
template class SeekParticleScale<Eff_SeekParticleScale>;
template class SeekParticleScale<Eff_SeekParticleScale2>;

// Rebuilt on each call, so a list replaced by a script is seen on the next Update. Both off flags
// are false: size and speed are always scaled. A null list counts as empty.
std::vector<Eff_SeekParticleScale::Entry> Eff_SeekParticleScale::Entries() const {
    std::vector<Entry> out;
    if (m_ParticleSystem != nullptr)
        for (const Obj<GameObject>& o : *m_ParticleSystem)
            out.push_back({o, false, false});
    return out;
}

void Eff_SeekParticleScale::FillEntries(const Ref<System::Array<Obj<ParticleSystem>>>& systems) {
    m_ParticleSystem = MakeRef<System::Array<Obj<GameObject>>>(systems->Length());
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*m_ParticleSystem)[i] = (*systems)[i]->gameObject();
}

float Eff_SeekParticleScale::FactorOf(const Vector3& s) const {
    return std::max(s.x, std::max(s.y, s.z));
}

// For (1, 2, 0.5) the result is 0.5 with min set and 2 without.
float Eff_SeekParticleScale2::ParticleScale(const Vector3& s, bool min) {
    return min ? std::min(s.x, std::min(s.y, s.z)) : std::max(s.x, std::max(s.y, s.z));
}

std::vector<Eff_SeekParticleScale2::Entry> Eff_SeekParticleScale2::Entries() const {
    std::vector<Entry> out;
    if (Property != nullptr)
        for (const sSeekParticleScaleProperty& p : *Property)
            out.push_back(Entry{p.m_ParticleSystem, p.m_ParticleSizeOff, p.m_ParticleSpeedOff});
    return out;
}

// Only the object is set, so the off flags keep their false defaults and filled entries scale both
// size and speed. Start calls this only with a non-null array.
void Eff_SeekParticleScale2::FillEntries(const Ref<System::Array<Obj<ParticleSystem>>>& systems) {
    Property = MakeRef<System::Array<sSeekParticleScaleProperty>>(systems->Length());
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*Property)[i].m_ParticleSystem = (*systems)[i]->gameObject();
}
