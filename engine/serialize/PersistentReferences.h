#pragma once

#include <cstdint>

// How a stored reference names its target: file ID 0 is the file being read or written, n the n-th entry of its
// externals table; path ID is the target's local ID there, 0 for a null reference.
struct FileAndPathID {
    int32_t fileID = 0;
    int32_t pathID = 0;
};

// Converts references between instance IDs and (file ID, path ID) for transfers that run with
// kReadWriteFromSerializedFile. The persistent manager installs itself here; until it does, references convert to
// null and an error is logged.
class PersistentReferenceConverter {
public:
    virtual FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) = 0;
    virtual int32_t FileAndPathIDToInstanceID(FileAndPathID id) = 0;

protected:
    ~PersistentReferenceConverter() = default;
};

// Installed once at start-up (null removes it); the converter must outlive every transfer that uses it.
void SetPersistentReferenceConverter(PersistentReferenceConverter* converter);
PersistentReferenceConverter* GetPersistentReferenceConverter();

FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID);
int32_t FileAndPathIDToInstanceID(FileAndPathID id);
