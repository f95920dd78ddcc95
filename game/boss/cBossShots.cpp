/*
 * Turns a projectile class name into a live chase object by one of two routes: a table of makers
 * keyed by full class name, tried first, or the script registry, used when the table has no entry.
 * Preload, Unload, Enter and SetWait choose the route again on each call, so a maker registered
 * later takes over from then on. On the registry route the fields and methods are looked up by
 * name. The table and the sets of names already logged are function statics without a lock, so
 * calls must stay on one thread.
 */
#include "game/boss/cBossShots.h"

#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <map>
#include <set>
#include <vector>

namespace {

// Built on the first call, so a registration made during static initialisation finds the table
// ready whatever the order of the source files.
std::map<std::string, cBossShots::Maker>& Makers() {
    static std::map<std::string, cBossShots::Maker> makers;
    return makers;
}

using Tovrin1::Chase::cChaseEnemy;

// A chase-object class of that full name ("Tovrin1.Chase.cChaseBullet0011"), or null.
const ScriptClass* ChaseClass(const std::string& className) {
    // The split is at the last dot: "Tovrin1.Chase.cChaseBullet0011" gives namespace
    // "Tovrin1.Chase" and name "cChaseBullet0011". A name without a dot is looked up in the empty
    // namespace.
    const size_t dot = className.rfind('.');
    const std::string ns = dot == std::string::npos ? "" : className.substr(0, dot);
    const std::string name = dot == std::string::npos ? className : className.substr(dot + 1);
    const ScriptClass* klass = ScriptingClassFromName("Tovrin1.dll", ns.c_str(), name.c_str());
    const ScriptClass* base = &ScriptClassOf<cChaseEnemy>();
    // Only a class strictly below cChaseEnemy passes. The base itself and unrelated classes count
    // as not found.
    return klass != nullptr && klass != base && klass->IsSubclassOf(base) ? klass : nullptr;
}

// Searches from the class up through its parents, so a field redeclared in a derived class hides
// the one of the same name above it.
const ScriptField* FieldOf(const ScriptClass* klass, std::string_view name) {
    for (; klass != nullptr; klass = klass->parent)
        if (const ScriptField* f = klass->FindField(name))
            return f;
    return nullptr;
}

// Sets a field the class has. A setting the boss gives (not its zero) that the class does not register, or of
// another type, is refused loudly, once per class and name: the projectile would fly without it.
void SetField(const ScriptClass* klass, cChaseEnemy& shot, std::string_view name, const ScriptValue& value,
              bool given) {
    static std::set<std::string> reported;
    const auto refuse = [&](const char* why) {
        // given is tested before the insert, so a setting left at zero neither logs nor uses up
        // the single report for that class and field.
        if (given && reported.insert(std::string(klass->name) + "." + std::string(name)).second)
            Logger::error("cBossShots: " + std::string(klass->name) + " " + why + " " + std::string(name) +
                          "; the boss's setting is dropped");
    };
    const ScriptField* f = FieldOf(klass, name);
    // A static field counts as missing: a value meant for one shot must not land in storage the
    // whole class shares.
    if (f == nullptr || f->IsStatic()) {
        refuse("registers no field");
        return;
    }
    // The exception ends here, so one refused setting does not stop the others or the entry that
    // follows.
    try {
        f->SetValue(&shot, value);
    } catch (const std::exception&) {
        refuse("takes another type for");
    }
}

void ReportMissing(const std::string& className) {
    static std::set<std::string> reported;
    if (reported.insert(className).second)
        Logger::warning("cBossShots: no projectile class " + className + " is registered; the boss fires none");
}

// The pointer leads into the table itself. Adding other classes leaves it valid, since std::map
// nodes do not move, but Clear ends it, so use it at once and do not store it.
const cBossShots::Maker* Find(const std::string& className) {
    const auto it = Makers().find(className);
    return it != Makers().end() ? &it->second : nullptr;
}

void CallStatic(const ScriptClass* klass, std::string_view method) {
    // Null is accepted so that Unload can pass the result of ChaseClass straight in.
    if (klass == nullptr)
        return;
    if (const ScriptMethod* m = klass->FindMethod(method, 0, kSearchSkipInstance | kSearchNoBaseClasses))
        m->Invoke(nullptr, nullptr, 0);
}

cBossShots::Enemy EnterByName(const ScriptClass* klass, const Obj<TavroEngine::GameObject>& stage,
                              const Obj<TavroEngine::Transform>& parent, const cBossShotArgs& args,
                              Obj<TavroEngine::GameObject>& object) {
    Ref<cChaseEnemy> shot;
    const ScriptValue stageValue = ScriptValueTraits<Obj<TavroEngine::GameObject>>::To(stage);
    // Looks for a constructor taking just the stage's object, and goes on to the next one if the
    // result is null or no cChaseEnemy.
    for (const ScriptConstructor& ctor : klass->constructors)
        if (ctor.parameters.size() == 1 && ctor.parameters[0]->klass == &ScriptClassOf<TavroEngine::GameObject>())
            if ((shot = RefAs<cChaseEnemy>(ctor.create(&stageValue, 1))) != nullptr)
                break;
    if (shot == nullptr)
        return nullptr;
    const std::pair<const char*, float> settings[] = {
        {"TOP_Y", args.TOP_Y},           {"LAST_Y", args.LAST_Y},         {"LIFE_SPAN1", args.LIFE_SPAN1},
        {"LIFE_SPAN2", args.LIFE_SPAN2}, {"LIFE_SPAN3", args.LIFE_SPAN3}, {"BULLET_SPEED", args.BULLET_SPEED},
        {"BOMB_SPEED", args.BOMB_SPEED}};
    for (const auto& [name, value] : settings)
        SetField(klass, *shot, name, ScriptValue::FromFloat(value), value != 0);
    std::vector<ScriptValue> all{ScriptValueTraits<Obj<TavroEngine::Transform>>::To(parent),
                                 ScriptValue::FromFloat(args.x), ScriptValue::FromFloat(args.y),
                                 ScriptValue::FromFloat(args.z)};
    // The argument count selects the overload: 4 values for Plain, 5 for Angle, 6 for Target.
    if (args.form == cBossShotArgs::Form::Angle)
        all.push_back(ScriptValue::FromFloat(args.angle));
    if (args.form == cBossShotArgs::Form::Target) {
        all.push_back(ScriptValue::FromFloat(args.tx));
        all.push_back(ScriptValue::FromFloat(args.tz));
    }
    if (const ScriptMethod* entry = klass->FindMethod("EntryDirect", int(all.size()), kSearchSkipStatic)) {
        const ScriptValue result = entry->Invoke(shot.Get(), all.data(), int(all.size()));
        ScriptValueTraits<Obj<TavroEngine::GameObject>>::From(result, object);
    } else if (args.form == cBossShotArgs::Form::Plain) {
        // Only the plain form can fall back on the C++ entry. An angle or target shot without a
        // matching registered entry is returned with object still null.
        object = shot->EntryDirect(parent, args.x, args.y, args.z);
    }
    return shot;
}

} // namespace

void cBossShots::Register(const std::string& className, Maker maker) {
    Makers()[className] = std::move(maker);
}
void cBossShots::RegisterIfAbsent(const std::string& className, Maker maker) {
    Makers().emplace(className, std::move(maker));
}
void cBossShots::Clear() {
    Makers().clear();
}

void cBossShots::Preload(const std::string& className) {
    if (const Maker* m = Find(className)) {
        // An empty function in a maker means nothing to do. Calling it would throw, and the
        // registry is not tried in its place.
        if (m->preload)
            m->preload();
    } else if (const ScriptClass* klass = ChaseClass(className)) {
        CallStatic(klass, "preload");
    } else {
        ReportMissing(className);
    }
}

void cBossShots::Unload(const std::string& className) {
    if (const Maker* m = Find(className)) {
        if (m->unload)
            m->unload();
    } else {
        CallStatic(ChaseClass(className), "unload");
    }
}

cBossShots::Enemy cBossShots::Enter(const std::string& className, const Obj<TavroEngine::GameObject>& stage,
                                    const Obj<TavroEngine::Transform>& parent, const cBossShotArgs& args,
                                    Obj<TavroEngine::GameObject>& object) {
    // Cleared first, so no failing path leaves the caller holding the object of an earlier shot.
    object = nullptr;
    if (const Maker* m = Find(className))
        return m->enter ? m->enter(stage, parent, args, object) : nullptr;
    if (const ScriptClass* klass = ChaseClass(className))
        return EnterByName(klass, stage, parent, args, object);
    ReportMissing(className);
    return nullptr;
}

void cBossShots::SetWait(const std::string& className, const Enemy& shot, bool wait) {
    if (shot == nullptr)
        return;
    if (const Maker* m = Find(className)) {
        if (m->setWait)
            m->setWait(shot, wait);
    } else if (const ScriptClass* klass = ChaseClass(className)) {
        // The field comes from className, not from the shot, so both must name the same class.
        // Passing true for given reports a missing m_Wait even when wait is false.
        SetField(klass, *shot, "m_Wait", ScriptValue::FromBool(wait), true);
    }
}
