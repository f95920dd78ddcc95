#include "engine/core/object/messages/BehaviourManager.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h" // Component.h needs it complete for its inline accessors
#include "engine/core/object/messages/Behaviour.h"

namespace {
// How many slots ahead the pass fetches the behaviour (the fields a call reads lie in its first cache line), and,
// half as far, the script instance the call will read: enough to cover a miss to memory at a few nanoseconds per
// call.
constexpr size_t kPrefetchDistance = 8;
constexpr size_t kInstancePrefetchDistance = 4;

// What the call of a slot will read, fetched ahead: the direct call's target, or else the behaviour (the fields a
// call reads lie in its first cache line, but the object need not start one, so the line holding its end is
// fetched too). A hole fetches address 0, which a prefetch may (it never faults).
inline void FetchAhead(const BehaviourSlots& slots, size_t index) {
    if (const void* target = slots.direct[index].target) {
        __builtin_prefetch(target);
        return;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(slots.owners[index]);
    __builtin_prefetch(reinterpret_cast<const void*>(address));
    __builtin_prefetch(reinterpret_cast<const void*>(address + 63));
}

// For a slot without a direct call, the script instance its behaviour's call will read, once the behaviour itself
// has arrived.
inline void FetchInstanceAhead(const BehaviourSlots& slots, size_t index) {
    if (slots.direct[index].run != nullptr)
        return;
    if (const Behaviour* ahead = slots.owners[index])
        __builtin_prefetch(ahead->GetCachedScriptingObject());
}

// One slot without a direct call: the behaviour's operation; a hole is passed over.
template <void (Behaviour::*method)()> inline void Visit(const BehaviourSlots& slots, size_t index) {
    if (Behaviour* owner = slots.owners[index])
        (owner->*method)();
}
} // namespace

BaseBehaviourManager::~BaseBehaviourManager() {
    for (auto& entry : m_Lists) {
        for (BehaviourSlots* slots : {&entry.second.active, &entry.second.pending}) {
            for (BehaviourListNode* node : slots->nodes) {
                if (node != nullptr)
                    node->m_Slots = nullptr;
            }
        }
    }
}

void BaseBehaviourManager::Append(BehaviourSlots& to, BehaviourListNode& node) {
    node.m_Slots = &to;
    node.m_Index = to.owners.size();
    to.owners.push_back(node.m_Owner);
    to.direct.emplace_back();
    to.nodes.push_back(&node);
}

// Closes the holes, keeping the order; the nodes learn their new places.
void BaseBehaviourManager::Compact(BehaviourSlots& slots) {
    if (slots.holes == 0)
        return;
    size_t kept = 0;
    for (size_t index = 0; index < slots.nodes.size(); ++index) {
        BehaviourListNode* const node = slots.nodes[index];
        if (node == nullptr)
            continue;
        node->m_Index = kept;
        slots.owners[kept] = slots.owners[index];
        slots.direct[kept] = slots.direct[index];
        slots.nodes[kept] = node;
        ++kept;
    }
    // Shrinking keeps the capacity: no allocation once warm.
    slots.owners.resize(kept);
    slots.direct.resize(kept);
    slots.nodes.resize(kept);
    slots.holes = 0;
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder) {
    node.RemoveFromList();
    BehaviourSlots& pending = m_Lists[executionOrder].pending;
    // Behaviours that leave again before the next merge (an object deactivated and activated again in one frame)
    // leave holes: close them before the list would grow, so such churn allocates nothing once warm.
    if (pending.holes != 0 && pending.nodes.size() == pending.nodes.capacity())
        Compact(pending);
    Append(pending, node);
}

void BaseBehaviourManager::MergePendingLists() {
    for (auto& entry : m_Lists) {
        BehaviourSlots& active = entry.second.active;
        BehaviourSlots& pending = entry.second.pending;
        // A running pass reads the active lists by index: they only grow then.
        if (m_PassDepth == 0)
            Compact(active);
        if (pending.nodes.empty())
            continue;
        for (BehaviourListNode* node : pending.nodes) {
            if (node != nullptr)
                Append(active, *node);
        }
        pending.owners.clear();
        pending.direct.clear();
        pending.nodes.clear();
        pending.holes = 0;
    }
}

bool BaseBehaviourManager::IsEmpty() const {
    for (const auto& entry : m_Lists) {
        if (entry.second.active.nodes.size() != entry.second.active.holes ||
            entry.second.pending.nodes.size() != entry.second.pending.holes)
            return false;
    }
    return true;
}

template <BaseBehaviourManager::Method method> void BaseBehaviourManager::CommonUpdate() {
    MergePendingLists();
    struct PassScope {
        int& depth;
        explicit PassScope(int& d) : depth(d) { ++depth; }
        ~PassScope() { --depth; }
    } scope(m_PassDepth);
    // Entries added during the pass (a new execution order) do not disturb the walk; their active lists are empty
    // until the next merge.
    for (auto& entry : m_Lists) {
        BehaviourSlots& active = entry.second.active;
        // Behaviours joining meanwhile wait in the pending list, so the pass covers the slots there are now; a slot
        // emptied meanwhile is skipped. The array is read afresh each step (a nested merge may move it).
        const size_t count = active.owners.size();
        // Two loops: the first, over the slots that have the fetched ones ahead of them, needs no bound tests. A
        // slot with a direct call hands the walk to its run, which takes it and the like ones after it.
        size_t index = 0;
        while (index + kPrefetchDistance < count) {
            if (const BehaviourDirectRun run = active.direct[index].run) {
                index = run(active, index, count);
                continue;
            }
            FetchAhead(active, index + kPrefetchDistance);
            FetchInstanceAhead(active, index + kInstancePrefetchDistance);
            Visit<method>(active, index);
            ++index;
        }
        while (index < count) {
            if (const BehaviourDirectRun run = active.direct[index].run) {
                index = run(active, index, count);
                continue;
            }
            if (index + kInstancePrefetchDistance < count)
                FetchInstanceAhead(active, index + kInstancePrefetchDistance);
            Visit<method>(active, index);
            ++index;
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
