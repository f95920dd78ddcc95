#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Behaviour;
class BehaviourListNode;

struct BehaviourSlots;

// A run of the pass's direct calls: makes the calls of the slots from `index` on, for as long as a slot's record
// names this same run and `index < end`, and answers the first index it did not take. The pass hands it a slot whose
// record names it; a run reads each record afresh after the call before it (a call may empty later slots, and a
// nested pass may move the arrays). One run per kind of behaviour lets what its calls share (a frame, say) be set
// up once for all of them.
using BehaviourDirectRun = size_t (*)(const BehaviourSlots& slots, size_t index, size_t end);

// A call the pass makes in place of the behaviour's update operation, without reading the behaviour: what that
// operation would do once its checks have passed, recorded by the behaviour itself. The run makes it; the other
// fields are the run's to read (`target` is also fetched ahead by the pass). An empty record (null run) sends the
// pass to the behaviour's operation. The behaviour keeps the record true: it clears it whenever what the operation
// checks could answer otherwise (its target replaced, for instance); leaving the list clears it too.
struct BehaviourDirectCall {
    BehaviourDirectRun run = nullptr;
    void (*function)(void* target) = nullptr;
    void* target = nullptr;
    const void* data = nullptr;
    int32_t context = 0;
};

// One execution order's list in visiting order, with holes (both pointers null) where nodes left, filled in by the
// next compaction, never during a pass, so a running pass's indices stay valid. The owners, their direct calls and
// their nodes are parallel arrays: the pass reads the direct calls in sequence and, where one is set, touches
// neither the owner nor its node, so a behaviour costs the pass the cache line its call reads and no other (at
// 10,000 behaviours the pass is bound by memory); the owners are read where no direct call is set; the nodes are for
// compaction, which tells them their new index.
struct BehaviourSlots {
    std::vector<Behaviour*> owners;
    std::vector<BehaviourDirectCall> direct;
    std::vector<BehaviourListNode*> nodes;
    size_t holes = 0;
};

// A behaviour's membership of one manager, embedded in the behaviour. Leaving empties its slot in place, so leaving
// while a pass runs costs a store and the pass skips the slot.
class BehaviourListNode {
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Owner(owner) {}
    // A node never outlives its membership: the owner may be freed while still listed.
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsInList() const { return m_Slots != nullptr; }
    // Leaves whatever list holds the node; a node in no list is left alone.
    void RemoveFromList() {
        if (m_Slots == nullptr)
            return;
        m_Slots->owners[m_Index] = nullptr;
        m_Slots->direct[m_Index] = BehaviourDirectCall();
        m_Slots->nodes[m_Index] = nullptr;
        ++m_Slots->holes;
        m_Slots = nullptr;
    }
    Behaviour* GetData() const { return m_Owner; }
    // The pass's direct call for this behaviour's slot, in whatever list holds the node; a node in no list ignores
    // it. A slot starts without one, also after it moved from the pending list to the active one.
    void SetDirectCall(const BehaviourDirectCall& call) {
        if (m_Slots != nullptr)
            m_Slots->direct[m_Index] = call;
    }
    void ClearDirectCall() { SetDirectCall(BehaviourDirectCall()); }

private:
    friend class BaseBehaviourManager;
    BehaviourSlots* m_Slots = nullptr;
    size_t m_Index = 0;
    Behaviour* m_Owner;
};

// Holds, per execution order, the behaviours that joined it and runs one of Behaviour's update operations on each:
// ascending execution order, and within one order the order of joining. Behaviours may join or leave while a pass
// runs: a joining one waits for the next pass, a leaving one is not called later in the pass.
// Each order keeps its behaviours in a contiguous array rather than a linked list: the pass reads node addresses
// in sequence and can fetch a few behaviours ahead, instead of waiting on each node for the next one's address.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Releases every node still listed, so that a behaviour leaving after the manager is gone touches nothing.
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
    // The pass with one update operation. An exception thrown by a call passes on; nobody leaves the lists for it.
    template <Method method> void CommonUpdate();

private:
    struct Lists {
        BehaviourSlots active;  // what the pass visits
        BehaviourSlots pending; // joined since the last pass
    };
    static void Append(BehaviourSlots& to, BehaviourListNode& node);
    static void Compact(BehaviourSlots& slots);
    // Entries are created on first use of an execution order and kept for the manager's life (a pass holds
    // references to them).
    std::map<int32_t, Lists> m_Lists;
    // Passes running (a script may run one from inside another): no compaction while any runs.
    int m_PassDepth = 0;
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
