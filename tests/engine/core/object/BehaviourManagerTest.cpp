/*
 * Checks the managers that call behaviours during a pass, and the intrusive lists that hold their
 * nodes. A behaviour joins when enabled and waits until the next pass takes it in; a pass then
 * runs in ascending execution order. The tests attach behaviours to the fixture's host or to an
 * object of their own, run Pass, and compare the log the behaviours write. That log and the
 * managers are shared between tests, so the log is cleared before a pass and the objects are
 * destroyed at the end.
 */
#include "engine/core/object/messages/BehaviourManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ListNode.h"
#include "tests/support/TestBehaviours.h"
#include "tests/support/TestComponents.h"

namespace {

using Log = std::vector<std::string>;

class BehaviourManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestBehaviourClassRegistered();
        host = MakeTestGameObject("host");
        TestBehaviourLog().clear();
    }
    void TearDown() override { DestroyTestHierarchy(host); }

    TestBehaviour* Add(const char* tag, int32_t order = 0, uint32_t managers = TestBehaviour::kUpdate) {
        return AttachTestBehaviour(*host, tag, order, managers);
    }
    // Clearing first leaves out the add and remove entries made between passes, so the result
    // holds what this pass caused.
    static Log Pass(BaseBehaviourManager* manager) {
        TestBehaviourLog().clear();
        manager->Update();
        return TestBehaviourLog();
    }

    GameObject* host = nullptr;
};

} // namespace

TEST_F(BehaviourManagerTest, PassesRunInAscendingExecutionOrderThenJoiningOrder) {
    Add("five", 5);
    Add("minus", -1);
    Add("zeroA", 0);
    Add("zeroB", 0);
    const Log expected = {"update minus", "update zeroA", "update zeroB", "update five"};
    EXPECT_EQ(Pass(GetBehaviourManager()), expected);
    // A second pass gives the same order: the first one leaves the lists as it found them.
    EXPECT_EQ(Pass(GetBehaviourManager()), expected);
}

TEST_F(BehaviourManagerTest, EachManagerCallsItsOwnOperation) {
    Add("a", 0, TestBehaviour::kAll);
    Add("b", 0, TestBehaviour::kFixed);
    EXPECT_EQ(Pass(GetFixedBehaviourManager()), (Log{"fixed a", "fixed b"}));
    EXPECT_EQ(Pass(GetLateBehaviourManager()), (Log{"late a"}));
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update a"}));
    // The update manager is a fourth list; kAll joins it, and its call logs the same word as an
    // ordinary update. The next test shows that kUpdate alone doesn't join it.
    EXPECT_EQ(Pass(GetUpdateManager()), (Log{"update a"}));
}

TEST_F(BehaviourManagerTest, TheUpdateManagerPassRunsWithNobodyInIt) {
    Add("a");
    EXPECT_EQ(Pass(GetUpdateManager()), Log{});
}

TEST_F(BehaviourManagerTest, DisablingDuringAPassTakesEffectAtOnce) {
    struct Case {
        const char* name;
        std::function<void(TestBehaviour& a, TestBehaviour& b, TestBehaviour& c)> inB;
        Log first;
        Log second;
    };
    const std::vector<Case> cases = {
        {"B disables C",
         [](TestBehaviour&, TestBehaviour&, TestBehaviour& c) { c.SetEnabled(false); },
         {"update a", "update b", "remove c"},
         {"update a", "update b"}},
        {"B disables and re-enables C",
         [](TestBehaviour&, TestBehaviour&, TestBehaviour& c) {
             c.SetEnabled(false);
             c.SetEnabled(true);
         },
         {"update a", "update b", "remove c", "add c"},
         {"update a", "update b", "update c"}},
        {"B disables itself",
         [](TestBehaviour&, TestBehaviour& b, TestBehaviour&) { b.SetEnabled(false); },
         {"update a", "update b", "remove b", "update c"},
         {"update a", "update c"}},
        {"B disables A, already called",
         [](TestBehaviour& a, TestBehaviour&, TestBehaviour&) { a.SetEnabled(false); },
         {"update a", "update b", "remove a", "update c"},
         {"update b", "update c"}},
    };
    // A behaviour disabled and enabled again loses its place in the running pass and waits, so C
    // is missing from the updates of the first log and back in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeTestGameObject("pass");
        TestBehaviour* a = AttachTestBehaviour(*go, "a");
        TestBehaviour* b = AttachTestBehaviour(*go, "b");
        TestBehaviour* cBehaviour = AttachTestBehaviour(*go, "c");
        // Only B's first update acts.
        bool acted = false;
        b->onUpdate = [&](TestBehaviour&) {
            // Without this guard the second pass of the re-enabling case would log "remove c" and
            // "add c" again instead of "update c".
            if (!acted) {
                acted = true;
                c.inB(*a, *b, *cBehaviour);
            }
        };
        EXPECT_EQ(Pass(GetBehaviourManager()), c.first);
        EXPECT_EQ(Pass(GetBehaviourManager()), c.second);
        // Behaviours left over from one case would be called and logged in the next.
        DestroyTestHierarchy(go);
    }
}

TEST_F(BehaviourManagerTest, BehavioursEnabledDuringAPassWaitForTheNextOne) {
    TestBehaviour* later = Add("later", 10);
    TestBehaviour* same = Add("same", 0);
    later->SetEnabled(false);
    same->SetEnabled(false);
    TestBehaviour* trigger = Add("trigger", 0);
    trigger->onUpdate = [&](TestBehaviour& self) {
        // The two are switched on in one order and run in the other: same comes first in the next
        // pass because its order 0 is below 10.
        later->SetEnabled(true);
        same->SetEnabled(true);
        self.onUpdate = nullptr;
    };
    // "later" runs in a higher execution order than the running one and still waits.
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update trigger", "add later", "add same"}));
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update trigger", "update same", "update later"}));
}

TEST_F(BehaviourManagerTest, APassRunFromInsideAPassCallsWhatTheOuterOneCalledAndNobodyTwice) {
    Add("a");
    TestBehaviour* b = Add("b");
    Add("c");
    Add("five", 5);
    TestBehaviour* joiner = Add("joiner");
    joiner->SetEnabled(false);
    b->onUpdate = [&](TestBehaviour& self) {
        self.onUpdate = nullptr;
        joiner->SetEnabled(true); // waiting: the inner pass takes it in behind what the outer one called
        // This pass starts while the outer one is still in order 0. It leaves out c, which the
        // outer has yet to call, but does go through order 5, so five is logged once by each pass.
        GetBehaviourManager()->Update();
    };
    // The inner pass sees what the outer one has called (a, b) and the newly joined; c and five wait for the outer.
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update a", "update b", "add joiner", "update a", "update b",
                                                "update joiner", "update five", "update c", "update five"}));
    // joiner was taken in while c was still outstanding, so c stands behind it from now on.
    EXPECT_EQ(Pass(GetBehaviourManager()),
              (Log{"update a", "update b", "update joiner", "update c", "update five"}));
}

TEST_F(BehaviourManagerTest, AThrowingUpdateLosesNobodyFromTheLists) {
    Add("minus", -1);
    TestBehaviour* a = Add("a");
    TestBehaviour* b = Add("b");
    Add("c");
    Add("d");
    Add("five", 5);
    bool throwOnce = true;
    b->onUpdate = [&](TestBehaviour&) {
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("update failed");
        }
    };
    TestBehaviourLog().clear();
    // The exception passes out of Update with c, d and five not yet called; they must still be
    // linked afterwards.
    EXPECT_THROW(GetBehaviourManager()->Update(), std::runtime_error);
    EXPECT_EQ(TestBehaviourLog(), (Log{"update minus", "update a", "update b"}));

    // Everyone is still listed, in the same order, and still leaves normally.
    EXPECT_EQ(Pass(GetBehaviourManager()),
              (Log{"update minus", "update a", "update b", "update c", "update d", "update five"}));
    a->SetEnabled(false);
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update minus", "update b", "update c", "update d", "update five"}));
}

TEST_F(BehaviourManagerTest, JoiningTwiceMovesToTheEndAndLeavingTwiceIsHarmless) {
    TestBehaviour* a = Add("a");
    Add("b");
    a->AddToManager(); // joins again while already pending: goes behind b
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update b", "update a"}));
    a->RemoveFromManager();
    a->RemoveFromManager();
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update b"}));
}

TEST_F(BehaviourManagerTest, LeavingAndJoiningAgainBetweenPassesKeepsOrderAndStopsAllocating) {
    // An object deactivated and activated again before the next pass, over and over (a pool's churn): the waiting
    // list reuses its room instead of growing by a slot each time, and the joining order holds.
    Add("a");
    TestBehaviour* b = Add("b");
    TestBehaviour* c = Add("c");
    // b leaves and joins ahead of c in each round, so the joining order at the end is again a, b,
    // c.
    const auto churn = [&](int times) {
        for (int i = 0; i < times; ++i) {
            b->RemoveFromManager();
            b->AddToManager();
            c->RemoveFromManager();
            c->AddToManager();
            // An uncleared log would keep growing, and its own allocations would be counted below.
            TestBehaviourLog().clear(); // the test behaviours log their leaving
        }
    };
    // Lets the waiting list and the log reach their working size first, so the count below starts
    // from a steady state.
    churn(64); // warm
    const uint64_t before = GetThreadHeapAllocationCount();
    churn(10000);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update a", "update b", "update c"}));
    // This time b alone leaves and joins, after a pass has taken everyone in, so it ends up behind
    // c.
    b->RemoveFromManager();
    b->AddToManager();
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update a", "update c", "update b"}));
}

TEST_F(BehaviourManagerTest, DestroyedManagersAndBehavioursLeaveNoDanglingLinks) {
    TestBehaviour* loose = NewTestBehaviour("loose");
    BehaviourListNode node(loose);
    {
        BehaviourManager manager;
        manager.AddBehaviour(node, 3);
        EXPECT_TRUE(node.IsInList());
        EXPECT_FALSE(manager.IsEmpty());
    }
    // The manager released the node; leaving now touches nothing.
    EXPECT_FALSE(node.IsInList());
    node.RemoveFromList();

    // A behaviour freed while still listed (here a detached one told it is active) unlinks itself.
    Add("a");
    TestBehaviour* b = NewTestBehaviour("b");
    // Makes b join although no game object holds it, so its own destruction has to take it out of
    // the list.
    b->UpdateEnabledState(true);
    EXPECT_TRUE(b->IsAddedToManager());
    DestroySingleObject(b);
    EXPECT_EQ(Pass(GetBehaviourManager()), (Log{"update a"}));
    // Belongs to no game object, so destroying the host in TearDown doesn't reach it.
    DestroySingleObject(loose);
}

TEST(BehaviourList, AppendKeepsOrderAndClearReleasesNodes) {
    int owners[4] = {};
    ListNode<int> nodes[4] = {ListNode<int>(&owners[0]), ListNode<int>(&owners[1]), ListNode<int>(&owners[2]),
                              ListNode<int>(&owners[3])};
    // Declared after the nodes and so destroyed before them: the nodes are still alive when the
    // lists go.
    List<int> first, second;
    first.push_back(nodes[0]);
    first.push_back(nodes[1]);
    second.push_back(nodes[2]);
    second.push_back(nodes[3]);
    first.append(second);
    EXPECT_TRUE(second.empty());
    std::vector<int*> order;
    for (ListNode<int>* n = first.begin(); n != first.end(); n = n->GetNext())
        order.push_back(n->GetData());
    EXPECT_EQ(order, (std::vector<int*>{&owners[0], &owners[1], &owners[2], &owners[3]}));

    // A node can be in one list at a time, so joining second takes it out of first, which then
    // runs 0, 2, 3.
    second.push_back(nodes[1]); // moves between lists
    EXPECT_EQ(second.front(), &nodes[1]);
    EXPECT_EQ(first.begin()->GetNext(), &nodes[2]);
    first.clear();
    EXPECT_TRUE(first.empty());
    // Node 1 is left out because it is in second; clearing first must not touch it.
    for (int i : {0, 2, 3})
        EXPECT_FALSE(nodes[i].IsInList());
    EXPECT_TRUE(nodes[1].IsInList());
}
