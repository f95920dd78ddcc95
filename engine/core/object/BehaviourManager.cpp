#include "engine/core/object/BehaviourManager.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h" // Component.h needs it complete for its inline accessors

BaseBehaviourManager::~BaseBehaviourManager() = default;

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder) {
    m_Lists[executionOrder].pending.push_back(node);
}

void BaseBehaviourManager::MergePendingLists() {
    for (auto& entry : m_Lists)
        entry.second.active.append(entry.second.pending);
}

bool BaseBehaviourManager::IsEmpty() const {
    for (const auto& entry : m_Lists) {
        if (!entry.second.active.empty() || !entry.second.pending.empty())
            return false;
    }
    return true;
}

template <BaseBehaviourManager::Method method> void BaseBehaviourManager::CommonUpdate() {
    MergePendingLists();
    // Entries added during the pass (a new execution order) do not disturb the walk; their active lists are empty
    // until the next merge.
    for (auto& entry : m_Lists) {
        BehaviourList& active = entry.second.active;
        // The pass list: a behaviour that leaves meanwhile is unlinked from it and so never reached; a visited
        // one goes back to the end of the active list, which keeps the joining order from pass to pass.
        BehaviourList pass;
        pass.append(active);
        try {
            while (BehaviourListNode* node = pass.front()) {
                active.push_back(*node);
                (node->GetData()->*method)();
            }
        } catch (...) {
            active.append(pass);
            throw;
        }
    }
}

void BehaviourManager::Update() {
    CommonUpdate<&Behaviour::Update>();
}

void FixedBehaviourManager::Update() {
    CommonUpdate<&Behaviour::FixedUpdate>();
}

void LateBehaviourManager::Update() {
    CommonUpdate<&Behaviour::LateUpdate>();
}

void UpdateManager::Update() {
    CommonUpdate<&Behaviour::Update>();
}

namespace {
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;

template <typename T> void CreateManager(T*& manager) {
    if (manager == nullptr)
        manager = TAVRO_NEW(T, kMemManager)();
}
template <typename T> void DestroyManager(T*& manager) {
    TAVRO_DELETE(manager, kMemManager);
    manager = nullptr;
}
} // namespace

BehaviourManager* GetBehaviourManager() {
    return gBehaviourManager;
}
FixedBehaviourManager* GetFixedBehaviourManager() {
    return gFixedBehaviourManager;
}
LateBehaviourManager* GetLateBehaviourManager() {
    return gLateBehaviourManager;
}
UpdateManager* GetUpdateManager() {
    return gUpdateManager;
}

void CreateBehaviourManagers() {
    CreateManager(gBehaviourManager);
    CreateManager(gFixedBehaviourManager);
    CreateManager(gLateBehaviourManager);
    CreateManager(gUpdateManager);
}

void DestroyBehaviourManagers() {
    DestroyManager(gBehaviourManager);
    DestroyManager(gFixedBehaviourManager);
    DestroyManager(gLateBehaviourManager);
    DestroyManager(gUpdateManager);
}
