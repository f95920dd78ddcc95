#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object/base/ListNode.h"

class Behaviour;

// A behaviour's membership of one manager, embedded in the behaviour (one per manager its class joins); its owner is
// the behaviour whose update operation the pass calls.
using BehaviourListNode = ListNode<Behaviour>;

// Where a pass found a behaviour: the pass fetches the behaviours of the next pass from these ahead of reaching
// them, so that it does not wait on each node of its list for the next one's address.
struct BehaviourPassHint {
    const BehaviourListNode* node;
    const Behaviour* owner;
};

// Holds, per execution order, the behaviours that joined it and runs one of Behaviour's update operations on each:
// ascending execution order, and within one order the order of joining. Behaviours may join or leave while a pass
// runs: a joining one waits for the next pass, a leaving one is not called later in the pass.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // The lists release every node still listed (links cleared), so that a behaviour leaving after the manager is
    // gone touches nothing.
    virtual ~BaseBehaviourManager() = default;

    // The pass.
    virtual void Update() = 0;

    // Moves the node (out of any list) to the end of the pending list of the execution order.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Moves the pending behaviours of every execution order, in order, to the end of the active lists.
    void MergePendingLists();

    bool IsEmpty() const;

protected:
    using Method = void (Behaviour::*)();
    // The pass with one update operation. An exception thrown by a call passes on; the behaviours the pass had not
    // reached yet stay listed, behind the ones it called, so that none is lost to later passes.
    template <Method method> void CommonUpdate();

private:
    struct Lists {
        List<Behaviour> active;  // what the pass visits
        List<Behaviour> pending; // joined since the last pass
        // The order the last pass called, for fetching ahead only (see CommonUpdate).
        std::vector<BehaviourPassHint> lastOrder;
    };
    // Entries are created on first use of an execution order and kept for the manager's life (a pass holds
    // references to them).
    std::map<int32_t, Lists> m_Lists;
};

// Calls Behaviour::Update.
class BehaviourManager : public BaseBehaviourManager {
public:
    void Update() override;
};

// Calls Behaviour::FixedUpdate.
class FixedBehaviourManager : public BaseBehaviourManager {
public:
    void Update() override;
};

// Calls Behaviour::LateUpdate.
class LateBehaviourManager : public BaseBehaviourManager {
public:
    void Update() override;
};

// Calls Behaviour::Update; nothing in the engine joins it yet, its pass runs all the same.
class UpdateManager : public BaseBehaviourManager {
public:
    void Update() override;
};

// The four global managers; null before Behaviour's class initialisation and after its clean-up.
BehaviourManager* GetBehaviourManager();
FixedBehaviourManager* GetFixedBehaviourManager();
LateBehaviourManager* GetLateBehaviourManager();
UpdateManager* GetUpdateManager();

// Creates the four managers (those that do not exist yet), in the order above; and destroys them in the same order.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
