#include "engine/core/object/BehaviourManager.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h" // Component.h needs it complete for its inline accessors

namespace {
// How many nodes ahead the pass fetches: enough to cover a miss to memory at a few nanoseconds per call.
constexpr size_t kPrefetchDistance = 8;
} // namespace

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
        std::vector<const BehaviourListNode*>& order = entry.second.order;
        size_t index = 0;
        try {
            while (BehaviourListNode* node = pass.front()) {
                active.push_back(*node);
                // What the coming calls read is fetched while this one runs: the nodes a few places on, by the
                // last pass's order (with the line before each, where a behaviour's own fields lie), and the next
                // behaviour's script instance (the next node is in the cache since the unlink wrote to it).
                if (index + kPrefetchDistance < order.size()) {
                    const uintptr_t ahead = reinterpret_cast<uintptr_t>(order[index + kPrefetchDistance]);
                    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
                    __builtin_prefetch(reinterpret_cast<const void*>(ahead - 64));
                }
                if (const BehaviourListNode* next = pass.front())
                    __builtin_prefetch(next->GetData()->GetCachedScriptingObject());
                if (index < order.size())
                    order[index] = node;
                else
                    order.push_back(node);
                ++index;
                (node->GetData()->*method)();
            }
        } catch (...) {
            active.append(pass);
            throw;
        }
        // Shrinking keeps the capacity: no allocation.
        if (index < order.size())
            order.resize(index);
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
