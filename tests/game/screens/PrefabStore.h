#pragma once

// A resource manager of the test's own that the screens' PrefabFactory reads: prefabs built in code are registered
// under their layout path (inactive, as a loaded prefab is), and the manager of before is put back on Uninstall.

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Alarm.h"

class TestPrefabStore {
public:
    void Install() {
        m_Saved = GetResourceManager();
        m_Resources = static_cast<ResourceManager*>(
            Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kResourceManagerSlot, m_Resources);
    }
    void Uninstall() { SetManagerPtrInContext(kResourceManagerSlot, m_Saved); }
    // The one-shot timer's prefab as the content carries it: an object "Alarm" with its Alarm behaviour.
    void RegisterAlarm() {
        Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create(System::String(u"Alarm"));
        prefab->SetActive(false);
        prefab->AddComponent<Alarm>();
        Register("Prefabs/Utils/Alarm", prefab);
    }
    void Register(const std::string& path, const Obj<TavroEngine::GameObject>& prefab) {
        prefab->SetActive(false);
        std::string key = path;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        m_Resources->AddAsset(key, prefab->GetCachedPtr());
    }

private:
    ResourceManager* m_Saved = nullptr;
    ResourceManager* m_Resources = nullptr;
};
