#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object/base/ClassIDs.h"

class Component;
class ScriptAsset;
struct ScriptingObject;

// A class of the script runtime; the core never looks inside it.
struct ScriptingClass;
// A found script method (ScriptCallHooks.h).
struct ScriptingMethod;

// What the core knows of a script record (a compiled script the script manager holds).
struct ScriptRecordInfo {
    // 0: a class that can be a script component; -1: no class information yet; other codes name the reason why
    // it cannot be one (-3 file and class name differ, -4 abstract, -5 interface, -6 generic, others: not a
    // component kind).
    int32_t scriptType = -1;
    bool isEditorScript = false;
    // The record's name, and the class name it declares.
    const char* name = "";
    const char* declaredName = "";
};

// What adding and destroying components asks of the script host, which lives above the core. The script host
// installs its functions with SetScriptComponentHooks; any entry may stay null, and a null entry answers as if no
// script existed (no record, no required types, no attribute, no class), so engine components work without it.
struct ScriptComponentHooks {
    // The record of a script class; false when the manager holds none.
    bool (*findScriptRecordForClass)(ScriptingClass* scriptClass, ScriptRecordInfo* out) = nullptr;
    // Whether a live record declares exactly the class name `className`; the first such record's script class goes
    // to `scriptClass` (null when the record has no class, for example while it is not compiled).
    bool (*findScriptRecordByClassName)(const char* className, ScriptingClass** scriptClass) = nullptr;
    const char* (*getClassName)(ScriptingClass* scriptClass) = nullptr;
    const char* (*getClassNamespace)(ScriptingClass* scriptClass) = nullptr;
    // True when the class is `base`, derives from it or implements it.
    bool (*isSubclassOf)(ScriptingClass* scriptClass, ScriptingClass* base) = nullptr;
    // The script class a script asset names; null when it names no loaded class.
    ScriptingClass* (*getScriptAssetClass)(ScriptAsset* script) = nullptr;
    // The script counterpart of an engine class ID; null when it has none.
    ScriptingClass* (*classIDToScriptingClass)(int32_t classID) = nullptr;
    // Among the class and its script bases, the one farthest from it that carries the one-per-game-object
    // attribute; null when none does.
    ScriptingClass* (*getParentTypeDisallowingMultipleInclusion)(ScriptingClass* scriptClass) = nullptr;
    // The types named by the requirement attributes of the class and its script bases, in order; entries may be
    // null.
    void (*getRequiredComponents)(ScriptingClass* scriptClass, std::vector<ScriptingClass*>* out) = nullptr;

    // On a script component (class 114):
    // Its script class; null when it has none.
    ScriptingClass* (*getBehaviourClass)(Component* behaviour) = nullptr;
    // The instance method of that name on its script class (bases searched), from its method cache; the null method
    // when it has no script instance. Null: the class hierarchy is searched by name instead.
    ScriptingMethod (*findBehaviourMethod)(Component* behaviour, const char* name) = nullptr;
    // Finds that method as findBehaviourMethod does and, when there is one, calls it with the argument as the
    // script call hooks' callMethodWithArgument does; false when it has no such method (or no script instance).
    // SendMessage's walk takes this one step per component, the lookup and the call sharing one look at the
    // component. `behaviour` is a script component (class 114). Null: the walk finds and calls in two steps.
    bool (*callBehaviourMethodByName)(Component* behaviour, std::string_view name, ScriptingObject* argument) = nullptr;
    // Its script's class name for messages; "" when it has none.
    const char* (*getBehaviourClassName)(Component* behaviour) = nullptr;
    // Whether its WillDestroy already ran.
    bool (*isBehaviourDestructionBegun)(Component* behaviour) = nullptr;
    // Gives a new script component its script (through the class's record when there is one, else from the class
    // itself) and builds the script instance; script code may run and may destroy the component.
    void (*assignScript)(Component* behaviour, ScriptingClass* scriptClass) = nullptr;
    // Gives a clone the script of the component it copies: the source's script asset when that reference resolves,
    // else its script class (as assignScript). Script code may run and may destroy the clone. Null: the clone gets
    // the source's class through assignScript.
    void (*assignScriptFromSource)(Component* clone, Component* source) = nullptr;
};

// Installs the script host's functions (copied); null restores the defaults.
void SetScriptComponentHooks(const ScriptComponentHooks* hooks);
const ScriptComponentHooks& GetScriptComponentHooks();
