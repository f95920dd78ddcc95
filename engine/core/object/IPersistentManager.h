#pragma once

#include <cstdint>

class Object;

// Where an object lives in a serialized file: what a reference holds on disk.
struct FileAndPathID {
    int32_t fileID = 0;
    int32_t pathID = 0;
};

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
    virtual FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) = 0;
    virtual int32_t FileAndPathIDToInstanceID(FileAndPathID identifier) = 0;
};

IPersistentManager* GetIPersistentManager();
void SetIPersistentManager(IPersistentManager* manager);

// Null for IDs of 0 or less, and while no persistent manager is installed.
Object* ReadObjectFromPersistentManager(int32_t instanceID);
// Forwarded to the persistent manager; {0, 0} and 0 without one.
FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID);
int32_t FileAndPathIDToInstanceID(FileAndPathID identifier);
