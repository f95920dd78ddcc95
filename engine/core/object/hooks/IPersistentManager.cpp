#include "engine/core/object/hooks/IPersistentManager.h"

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
    if (instanceID <= 0 || gPersistentManager == nullptr)
        return nullptr;
    return gPersistentManager->ReadObjectByInstanceID(instanceID);
}
