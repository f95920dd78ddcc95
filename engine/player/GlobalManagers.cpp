#include "engine/player/GlobalManagers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/PersistentManager.h"

namespace {

const char* const kSlotClassNames[kManagerContextSlotCount] = {
    "PlayerSettings",  "InputManager",     "TagManager",       "AudioManager",          "ScriptMapper",
    "ScriptRuntimeManager", "GraphicsSettings", "TimeManager",  "DelayedCallManager",    "PhysicsManager",
    "BuildSettings",   "QualitySettings",  "ResourceManager",  "NetworkManager",        "MasterServerInterface",
    "NavMeshLayers",   "Physics2DSettings", "SceneSettings",   "RenderSettings",        "HaloManager",
    "LightmapSettings", "NavMeshSettings"};

// The managers needed before the graphics device exists, in loading order.
const int kEarlySlots[] = {kPlayerSettingsManagerSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot,
                           kQualitySettingsSlot};

int32_t g_SlotClassIDs[kManagerContextSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// (class ID, instance ID) of every project-wide manager in a file, sorted by class ID.
using LoadedManagerTable = std::vector<std::pair<int32_t, int32_t>>;

LoadedManagerTable BuildLoadedManagerTable(const std::string& path) {
    LoadedManagerTable table;
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return table;
    PersistentManagerLock lock(*manager);
    SerializedFile* file = manager->GetSerializedFileAtPath(path);
    if (file == nullptr)
        return table;
    for (const auto& entry : file->GetObjectTable()) {
        const int32_t localID = entry.localID;
        if (!file->IsAvailable(localID))
            continue;
        const int32_t classID = file->GetClassID(localID);
        if (Object::ClassIDToRTTI(classID) == nullptr || !Object::IsDerivedFrom(classID, GlobalGameManager::kClassID))
            continue;
        table.emplace_back(classID, manager->InstanceIDFromPathAndLocalID(path, localID));
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
}

// The slot's manager from the table, loaded when it is not in memory yet; null when the file has none.
Object* LookUpManager(const LoadedManagerTable& table, int32_t classID) {
    if (classID == -1)
        return nullptr;
    auto found = std::lower_bound(table.begin(), table.end(), classID,
                                  [](const auto& entry, int32_t id) { return entry.first < id; });
    if (found == table.end() || found->first != classID)
        return nullptr;
    if (Object* loaded = Object::IDToPointer(found->second))
        return loaded;
    PersistentManager* manager = GetPersistentManager();
    return manager != nullptr ? manager->ReadAndActivateObject(found->second) : nullptr;
}

Object* CreateManagerFromCode(int32_t classID) {
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->SetName(Object::ClassIDToString(classID));
    return manager;
}

// Refills every slot from the loaded game managers; the text names the project-wide ones that are missing or
// present more than once.
std::string CheckManagerTable() {
    std::vector<Object*> managers;
    Object::FindObjectsOfType(GameManager::kClassID, &managers, true);
    std::string error;
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        SetManagerPtrInContext(slot, nullptr);
        const int32_t classID = g_SlotClassIDs[slot];
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* object : managers) {
            if (object->IsDerivedFromClass(classID)) {
                found = object;
                ++count;
            }
        }
        if (count == 1) {
            SetManagerPtrInContext(slot, found);
        } else if (slot < kGlobalManagerCount) {
            error += count == 0 ? " Missing " : " Too many instances of ";
            error += kSlotClassNames[slot];
        }
    }
    return error;
}

} // namespace

void InitializeManagerContext() {
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        g_SlotClassIDs[slot] = -1;
        const int32_t classID = Object::StringToClassID(kSlotClassNames[slot]);
        if (classID >= 0 && Object::ClassIDToRTTI(classID) != nullptr)
            g_SlotClassIDs[slot] = classID;
    }
}

int32_t GetManagerContextClassID(int slot) {
    return slot >= 0 && slot < kManagerContextSlotCount ? g_SlotClassIDs[slot] : -1;
}

const char* GetManagerContextClassName(int slot) {
    return slot >= 0 && slot < kManagerContextSlotCount ? kSlotClassNames[slot] : "";
}

bool ManagerContextSlotFilled(int slot) {
    return GetManagerPtrFromContext(slot) != nullptr;
}

bool PlayerPreloadGlobalManagers(const std::string& path, std::string& error) {
    error.clear();
    const LoadedManagerTable table = BuildLoadedManagerTable(path);
    for (int position = 0; position < int(sizeof(kEarlySlots) / sizeof(kEarlySlots[0])); ++position) {
        const int slot = kEarlySlots[position];
        const int32_t classID = g_SlotClassIDs[slot];
        Object* manager = LookUpManager(table, classID);
        const bool ok = manager != nullptr && manager->IsDerivedFromClass(classID);
        SetManagerPtrInContext(slot, ok ? manager : nullptr);
        if (!ok) {
            error = FormatString("Could..... not preload global game manager #%i   i=%i", slot, position);
            return false;
        }
    }
    return true;
}

bool PlayerLoadGlobalManagers(const std::string& path, std::string& error) {
    error.clear();
    const LoadedManagerTable table = BuildLoadedManagerTable(path);
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
        const int32_t classID = g_SlotClassIDs[slot];
        if (classID == -1) {
            SetManagerPtrInContext(slot, nullptr);
            continue;
        }
        Object* manager = LookUpManager(table, classID);
        if (manager == nullptr) {
            manager = CreateManagerFromCode(classID);
            PrintfConsole("Loading manager failed, creating from code %d\n", classID);
        }
        SetManagerPtrInContext(slot, manager);
    }
    const std::string problems = CheckManagerTable();
    if (!problems.empty()) {
        error = FormatString("PlayerLoadGlobalManagers: %s\n", problems.c_str());
        return false;
    }
    // A clean table ends the load: objects of later files and of the running game number past everything the
    // global managers used.
    if (PersistentManager* manager = GetPersistentManager())
        manager->AdvanceInstanceIDCounters();
    else
        Object::RaiseInstanceIDFloor();
    return true;
}

void ValidateManagersAfterLoad(AwakeFromLoadQueue& queue) {
    queue.AwakeQueue(0, kPersistentManagerAwakeFromLoadMode);
    queue.CheckConsistencyOfQueue(0);
    queue.ClearQueue(0);

    std::vector<Object*> managers;
    Object::FindObjectsOfType(GameManager::kClassID, &managers, false);
    std::map<int32_t, std::vector<Object*>> byClass;
    for (Object* object : managers)
        byClass[object->GetClassID()].push_back(object);

    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        const int32_t classID = g_SlotClassIDs[slot];
        if (classID == -1)
            continue;
        SetManagerPtrInContext(slot, nullptr);
        auto found = byClass.find(classID);
        if (found == byClass.end() || found->second.empty()) {
            SetManagerPtrInContext(slot, CreateManagerFromCode(classID));
            continue;
        }
        std::vector<Object*>& candidates = found->second;
        if (candidates.size() > 1) {
            const std::string text =
                std::string("Multiple managers are loaded of type: ") + kSlotClassNames[slot];
            ErrorString(text.c_str());
        }
        // The first of them in address order.
        SetManagerPtrInContext(slot, *std::min_element(candidates.begin(), candidates.end(), std::less<Object*>()));
    }
}

void CollectLevelManagers(std::vector<int32_t>& instanceIDs) {
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager != nullptr && manager->IsDerivedFromClass(LevelGameManager::kClassID))
            instanceIDs.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers() {
    std::vector<int32_t> instanceIDs;
    CollectLevelManagers(instanceIDs);
    for (int32_t instanceID : instanceIDs) {
        if (Object* manager = Object::IDToPointer(instanceID))
            DestroyObjectImmediate(manager);
    }
}
