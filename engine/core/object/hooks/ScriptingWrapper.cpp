/*
 * Forwards handle requests to the script host's installed functions and decides whether script
 * references are alive or equal. Equality is built on the liveness test, so comparing two
 * references may resolve instance IDs and thereby load objects.
 */
#include "engine/core/object/hooks/ScriptingWrapper.h"

#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"

namespace {
ScriptingGCHandleNewFunction gHandleNew = nullptr;
ScriptingGCHandleFreeFunction gHandleFree = nullptr;
} // namespace

void SetScriptingGCHandleFunctions(ScriptingGCHandleNewFunction newHandle, ScriptingGCHandleFreeFunction freeHandle) {
    gHandleNew = newHandle;
    gHandleFree = freeHandle;
}

uint32_t ScriptingGCHandleNew(ScriptingWrapper* wrapper, bool pinned) {
    return gHandleNew != nullptr ? gHandleNew(wrapper, pinned) : 0;
}

void ScriptingGCHandleFree(uint32_t handle) {
    if (gHandleFree != nullptr)
        gHandleFree(handle);
}

bool IsScriptReferenceAlive(const ScriptingWrapper* reference) {
    if (reference == nullptr)
        return false;
    if (reference->cachedPtr != nullptr)
        return true;
    // A script component without a cached address counts as destroyed even when its ID resolves.
    Object* object = PPtrResolve(reference->instanceID);
    // The result of the resolve can be null, so that is tested before the class ID is read.
    return object != nullptr && Object::IsDerivedFrom(object->GetCachedClassID(), 0) &&
           object->GetCachedClassID() != kScriptBehaviourClassID;
}

// Liveness is settled before any ID is compared: two destroyed references with IDs 5 and 9 are
// equal, as are null and a destroyed one.
bool CompareBaseObjects(const ScriptingWrapper* left, const ScriptingWrapper* right) {
    const bool leftDead = !IsScriptReferenceAlive(left);
    const bool rightDead = !IsScriptReferenceAlive(right);
    if (leftDead || rightDead)
        return leftDead && rightDead;
    return left->instanceID == right->instanceID;
}
