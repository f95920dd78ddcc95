/*
 * Answers the engine's script-component hooks from hand-made FakeScriptClass objects. A
 * ScriptingClass pointer here is really a FakeScriptClass pointer in disguise, and AsFake turns it
 * back, so the address serves as the class's identity. The hooks capture nothing and reach the
 * lists of classes and assignments through s_Active, so those that need the lists work only while
 * a ScopedFakeScriptHost is alive.
 */
#include "tests/engine/core/object/FakeScriptHost.h"

#include "tests/engine/core/object/EngineClassStandIns.h"

ScopedFakeScriptHost* ScopedFakeScriptHost::s_Active = nullptr;

FakeScriptClass* AsFake(ScriptingClass* scriptClass) {
    return reinterpret_cast<FakeScriptClass*>(scriptClass);
}

namespace {

ScopedFakeScriptHost& Host() {
    return *ScopedFakeScriptHost::s_Active;
}

bool FindRecord(ScriptingClass* scriptClass, ScriptRecordInfo* out) {
    FakeScriptClass* fake = AsFake(scriptClass);
    // With no class or no record, the result is false and out is left untouched.
    if (fake == nullptr || !fake->hasRecord)
        return false;
    out->scriptType = fake->scriptType;
    out->isEditorScript = fake->isEditorScript;
    out->name = fake->recordName.empty() ? fake->name.c_str() : fake->recordName.c_str();
    out->declaredName = fake->name.c_str();
    return true;
}

bool FindByName(const char* name, ScriptingClass** scriptClass) {
    for (FakeScriptClass* fake : Host().classes) {
        // Compares the class name alone, not recordName or the namespace, and the first match
        // wins. With recordHasClass false the answer is still true, but the class is null.
        if (fake->hasRecord && fake->name == name) {
            *scriptClass = fake->recordHasClass ? fake->Get() : nullptr;
            return true;
        }
    }
    return false;
}

bool IsSubclassOf(ScriptingClass* scriptClass, ScriptingClass* base) {
    // The walk starts at the class itself, so a class counts as its own subclass.
    for (FakeScriptClass* fake = AsFake(scriptClass); fake != nullptr; fake = fake->parent) {
        if (fake == AsFake(base))
            return true;
    }
    return false;
}

ScriptingClass* Disallowing(ScriptingClass* scriptClass) {
    ScriptingClass* farthest = nullptr;
    // Goes on to the root instead of stopping at the first hit. If both a class and its
    // grandparent disallow multiples, the grandparent is returned.
    for (FakeScriptClass* fake = AsFake(scriptClass); fake != nullptr; fake = fake->parent) {
        if (fake->disallowMultiple)
            farthest = fake->Get();
    }
    return farthest;
}

void Required(ScriptingClass* scriptClass, std::vector<ScriptingClass*>* out) {
    // A class's own requirements come before those of its parents. Null entries and duplicates are
    // passed on as they are.
    for (FakeScriptClass* fake = AsFake(scriptClass); fake != nullptr; fake = fake->parent) {
        for (FakeScriptClass* required : fake->required)
            out->push_back(required != nullptr ? required->Get() : nullptr);
    }
}

ScriptingClass* BehaviourClass(Component* behaviour) {
    // Uses find, since indexing the map would add an entry for every component merely asked about.
    auto it = Host().assigned.find(behaviour);
    return it != Host().assigned.end() && it->second != nullptr ? it->second->Get() : nullptr;
}

} // namespace

ScopedFakeScriptHost::ScopedFakeScriptHost() {
    s_Active = this;
    ScriptComponentHooks hooks;
    hooks.findScriptRecordForClass = &FindRecord;
    hooks.findScriptRecordByClassName = &FindByName;
    // The pointer leads into the fake's own string, so the fake must outlive any use of the name.
    hooks.getClassName = [](ScriptingClass* c) { return AsFake(c)->name.c_str(); };
    hooks.getClassNamespace = [](ScriptingClass* c) { return AsFake(c)->nameSpace.c_str(); };
    hooks.isSubclassOf = &IsSubclassOf;
    hooks.getScriptAssetClass = [](ScriptAsset* script) -> ScriptingClass* {
        FakeScriptClass* fake = reinterpret_cast<FakeScriptClass*>(script);
        return fake != nullptr && fake->recordHasClass ? fake->Get() : nullptr;
    };
    hooks.classIDToScriptingClass = [](int32_t classID) -> ScriptingClass* {
        auto it = Host().engineClasses.find(classID);
        return it != Host().engineClasses.end() ? it->second->Get() : nullptr;
    };
    hooks.getParentTypeDisallowingMultipleInclusion = &Disallowing;
    hooks.getRequiredComponents = &Required;
    hooks.getBehaviourClass = &BehaviourClass;
    hooks.getBehaviourClassName = [](Component* c) -> const char* {
        ScriptingClass* scriptClass = BehaviourClass(c);
        return scriptClass != nullptr ? AsFake(scriptClass)->name.c_str() : "";
    };
    hooks.isBehaviourDestructionBegun = [](Component* c) {
        StandInComponent* standIn = AsStandIn(c);
        return standIn != nullptr && standIn->willDestroyCalled;
    };
    hooks.assignScript = [](Component* c, ScriptingClass* scriptClass) {
        // Counts every call, including repeats for the same component, where the later class
        // replaces the earlier one.
        ++Host().assignCalls;
        Host().assigned[c] = AsFake(scriptClass);
    };
    SetScriptComponentHooks(&hooks);
}

ScopedFakeScriptHost::~ScopedFakeScriptHost() {
    // The hooks go first, so none can be called once s_Active is null.
    SetScriptComponentHooks(nullptr);
    s_Active = nullptr;
}
