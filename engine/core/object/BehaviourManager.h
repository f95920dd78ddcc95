#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object/ListNode.h"

class Behaviour;

using BehaviourListNode = ListNode<Behaviour>;
using BehaviourList = List<Behaviour>;

// Holds, per execution order, the behaviours that joined it and runs one of Behaviour's update operations on each:
// ascending execution order, and within one order the order of joining. Behaviours may join or leave while a pass
// runs: a joining one waits for the next pass, a leaving one is not called later in the pass.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Releases every node still listed (their links are cleared), so that a behaviour leaving after the manager is
    // gone touches nothing.
    virtual ~BaseBehaviourManager();

    // The pass.
    virtual void Update() = 0;

    // Moves the node (out of any list) to the end of the pending list of the execution order.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Moves the pending behaviours of every execution order, in order, to the end of the active lists.
    void MergePendingLists();

    bool IsEmpty() const;

protected:
    using Method = void (Behaviour::*)();
    // The pass with one update operation. An exception thrown by a call passes on, but every behaviour that the
    // pass had not reached yet goes back to its active list first, so nobody silently drops out of the updates.
    template <Method method> void CommonUpdate();

private:
    struct Lists {
        BehaviourList active;  // what the pass visits
        BehaviourList pending; // joined since the last pass
        // The node addresses in the order the passes visit them, overwritten as the pass goes (it reads a few
        // places ahead of where it writes): only prefetched, never read, so a node that left or was freed since
        // costs nothing. Walking the list alone waits for one node before the next. Grows with the list only.
        std::vector<const BehaviourListNode*> order;
    };
    // Entries are created on first use of an execution order and kept for the manager's life.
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
