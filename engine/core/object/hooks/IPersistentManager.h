#pragma once

#include <cstdint>

class Object;

// What the object registry needs from the persistent manager, which belongs to the serialization layer above the
// core. The serialization layer installs its manager with SetIPersistentManager; until then every call answers
// "not loaded / not available", so run-time objects work without any file support.
class IPersistentManager {
public:
    virtual ~IPersistentManager() = default;
    // Forgets which file the object belongs to (also removing it from the file's object table when asked) and
    // clears the object's persistent bit.
    virtual void MakeObjectUnpersistent(int32_t instanceID, bool removeFromFileTable) = 0;
    // Loaded or read object of the ID; callable from any thread. Null when the ID belongs to no known file.
    virtual Object* ReadObject(int32_t instanceID) = 0;
    // Main-thread read of an ID above 0 (the object is awakened); null when it cannot be created.
    virtual Object* ReadObjectByInstanceID(int32_t instanceID) = 0;
    virtual bool IsObjectAvailable(int32_t instanceID) = 0;
};

IPersistentManager* GetIPersistentManager();
void SetIPersistentManager(IPersistentManager* manager);

// Null for IDs of 0 or less, and while no persistent manager is installed.
Object* ReadObjectFromPersistentManager(int32_t instanceID);
