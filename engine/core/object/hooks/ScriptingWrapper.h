#pragma once

#include <cstdint>

class Object;

// The reference data every script-side wrapper of an engine object starts with: the object's instance ID and
// its address, cleared by the core when the object is destroyed. The script layer derives its wrappers from it.
struct ScriptingWrapper {
    int32_t instanceID = 0;
    Object* cachedPtr = nullptr;
};

// An opaque script-side object (a message argument of parameter type 100003 carries one).
struct ScriptingObject;

// Strong handles that keep a wrapper alive while its engine object caches it. The script host installs its
// functions; until then a handle is 0 and freeing does nothing.
using ScriptingGCHandleNewFunction = uint32_t (*)(ScriptingWrapper* wrapper, bool pinned);
using ScriptingGCHandleFreeFunction = void (*)(uint32_t handle);
void SetScriptingGCHandleFunctions(ScriptingGCHandleNewFunction newHandle, ScriptingGCHandleFreeFunction freeHandle);
uint32_t ScriptingGCHandleNew(ScriptingWrapper* wrapper, bool pinned);
void ScriptingGCHandleFree(uint32_t handle);

// Whether a script reference still stands for a live engine object: the cached address, else the instance ID
// resolved (loading if needed) to an object that is not a script component without a cached address.
bool IsScriptReferenceAlive(const ScriptingWrapper* reference);
// Script-side equality of engine objects: two dead references are equal, a dead and a live one are not, two
// live ones are equal when their instance IDs are.
bool CompareBaseObjects(const ScriptingWrapper* left, const ScriptingWrapper* right);
