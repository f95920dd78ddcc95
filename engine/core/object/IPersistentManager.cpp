/*
 * Keeps one process-wide pointer to the installed manager, which the free functions test on each
 * call, so they answer with empty results before installation. The pointer is not owned: replacing
 * it deletes nothing.
 */
#include "engine/core/object/IPersistentManager.h"

namespace {
IPersistentManager* gPersistentManager = nullptr;
}

IPersistentManager* GetIPersistentManager() {
    return gPersistentManager;
}
void SetIPersistentManager(IPersistentManager* manager) {
    gPersistentManager = manager;
}

Object* ReadObjectFromPersistentManager(int32_t instanceID) {
    // Positive IDs belong to file objects; run-time objects have negative IDs, so there is nothing
    // to read for them.
    if (instanceID <= 0 || gPersistentManager == nullptr)
        return nullptr;
    return gPersistentManager->ReadObjectByInstanceID(instanceID);
}

FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) {
    return gPersistentManager != nullptr ? gPersistentManager->InstanceIDToFileAndPathID(instanceID) : FileAndPathID{};
}

int32_t FileAndPathIDToInstanceID(FileAndPathID identifier) {
    return gPersistentManager != nullptr ? gPersistentManager->FileAndPathIDToInstanceID(identifier) : 0;
}
