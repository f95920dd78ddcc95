/*
 * Resolves instance IDs to objects, either with a read through the persistent manager and an error
 * on a class mismatch, or, for the loading thread, by lookup alone with mismatches dropped
 * silently.
 */
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/PPtrResolveForLoad.h"

#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/StringUtilities.h"

Object* PPtrResolve(int32_t instanceID) {
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(instanceID);
    // Only positive IDs fall back to a read: an unloaded 5 is requested, an unloaded -5 stays
    // null.
    if (object == nullptr && instanceID > 0)
        object = ReadObjectFromPersistentManager(instanceID);
    return object;
}

// A long name is cut, not overrun: GetTypeString's 96 bytes leave 89 characters for it.
const char* BuildPPtrTypeString(char* buffer, size_t size, const char* className) {
    std::snprintf(buffer, size, "PPtr<%s>", className);
    return buffer;
}

Object* PPtrResolveOfClass(int32_t instanceID, int32_t classID) {
    Object* object = PPtrResolve(instanceID);
    // Null returns here unlogged, so only a live object of another class is reported.
    if (object == nullptr || object->IsDerivedFromClass(classID))
        return object;
    const std::string text =
        FormatString("The reference to instance ID %d is a %s, not the expected %s; it reads as null", instanceID,
                     object->GetClassName(), Object::ClassIDToString(classID));
    DebugStringToFile(text.c_str(), 0, __FILE__, __LINE__, kError, instanceID);
    return nullptr;
}

Object* PPtrResolveOnLoadingThread(int32_t instanceID, int32_t classID) {
    Object* object = InstanceIDToObjectThreadSafe(instanceID);
    // The caller can't tell a wrong class from an object not found.
    return object != nullptr && object->IsDerivedFromClass(classID) ? object : nullptr;
}
