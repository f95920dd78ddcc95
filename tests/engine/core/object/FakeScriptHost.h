#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/hooks/ScriptComponentHooks.h"

// A script runtime of hand-made classes for the core tests: installs the script-component hooks while alive.
// Script components are the ScriptBehaviour stand-ins (class 114); their script class is what assignScript gave
// them, and their destruction has begun once their WillDestroy ran.
struct FakeScriptClass {
    explicit FakeScriptClass(std::string className, std::string classNamespace = "", FakeScriptClass* base = nullptr,
                             bool disallow = false, std::vector<FakeScriptClass*> requiredTypes = {},
                             bool withRecord = true)
        : name(std::move(className)), nameSpace(std::move(classNamespace)), parent(base), disallowMultiple(disallow),
          required(std::move(requiredTypes)), hasRecord(withRecord) {}

    std::string name;
    std::string nameSpace;
    FakeScriptClass* parent = nullptr;
    bool disallowMultiple = false;
    std::vector<FakeScriptClass*> required; // entries may be null
    bool hasRecord = true;
    int32_t scriptType = 0;
    bool isEditorScript = false;
    std::string recordName; // the record's name; the class name when empty
    // False: a record found by its class name that has no class (not compiled yet).
    bool recordHasClass = true;

    ScriptingClass* Get() { return reinterpret_cast<ScriptingClass*>(this); }
    // The class's record stands for its script asset; the core only hands it back to the hooks.
    ScriptAsset* Asset() { return reinterpret_cast<ScriptAsset*>(this); }
};

class ScopedFakeScriptHost {
public:
    ScopedFakeScriptHost();
    ~ScopedFakeScriptHost();
    ScopedFakeScriptHost(const ScopedFakeScriptHost&) = delete;
    ScopedFakeScriptHost& operator=(const ScopedFakeScriptHost&) = delete;

    // Classes findable by name (records of the script manager), in lookup order.
    std::vector<FakeScriptClass*> classes;
    // Script counterparts of engine class IDs.
    std::map<int32_t, FakeScriptClass*> engineClasses;
    // What assignScript gave each script component.
    std::map<Component*, FakeScriptClass*> assigned;
    int assignCalls = 0;

    static ScopedFakeScriptHost* s_Active;
};

FakeScriptClass* AsFake(ScriptingClass* scriptClass);
