#include "engine/core/object/messages/BehaviourManager.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/messages/Behaviour.h"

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

namespace {
// How many behaviours ahead the pass fetches the next behaviours from the last pass's order, and, along the list
// itself, how far ahead it fetches the script instance a call will read: enough to cover a miss to memory at a few
// nanoseconds per call.
constexpr size_t kPrefetchDistance = 8;
} // namespace

template <BaseBehaviourManager::Method method> void BaseBehaviourManager::CommonUpdate() {
    MergePendingLists();
    // Entries added during the pass (a new execution order) do not disturb the walk; their active lists are empty
    // until the next merge.
    for (auto& entry : m_Lists) {
        List<Behaviour>& active = entry.second.active;
        std::vector<BehaviourPassHint>& hints = entry.second.lastOrder;
        // The pass list holds the behaviours not yet called: one that leaves meanwhile is unlinked from it, one
        // that joins waits in the pending list, and a pass run from inside a call (a script may run one) sees only
        // the active list, so it does not call what this pass has still to call.
        struct PassList {
            List<Behaviour>& active;
            List<Behaviour> waiting;
            explicit PassList(List<Behaviour>& a) : active(a) { waiting.append(active); }
            // After a call that threw, the behaviours not reached go back behind the ones called, in their order.
            ~PassList() { active.append(waiting); }
        } pass(active);
        size_t index = 0;
        BehaviourListNode* node = pass.waiting.front();
        while (node != nullptr) {
            // The node the pass list will most likely start with after this call: taken from this node, so that
            // the walk does not wait for the list head's update before it can go on (checked after the call).
            BehaviourListNode* const next = node->GetNext();
            active.push_back(*node);
            Behaviour* const owner = node->GetData();
            // A list walk waits on each node for the next one's address; the order of the last pass says where
            // the coming ones most likely are. A hint is only fetched, never read: its behaviour may be gone.
            // (A nested pass may resize the hints: they are reached through the vector each time.)
            if (index + kPrefetchDistance < hints.size()) {
                const BehaviourPassHint& ahead = hints[index + kPrefetchDistance];
                __builtin_prefetch(ahead.node);
                __builtin_prefetch(ahead.owner);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.owner) + 63);
            }
            // The next behaviour in the list (linked, so alive, and fetched by now): the script instance its call
            // will read.
            if (const Behaviour* later = next->GetData())
                __builtin_prefetch(later->GetCachedScriptingObject());
            if (index < hints.size())
                hints[index] = BehaviourPassHint{node, owner};
            else
                hints.push_back(BehaviourPassHint{node, owner});
            ++index;
            (owner->*method)();
            // The call may have unlinked the next node (or, at the end, `next` is the list head): the list says.
            BehaviourListNode* const front = pass.waiting.front();
            if (__builtin_expect(front != next, 0))
                node = front;
            else
                node = next;
        }
        if (index < hints.size())
            hints.resize(index);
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
