/*
 * Drives a logging test behaviour through enabling, activation, detachment and serialization, and
 * checks when it joins and leaves the behaviour managers. The behaviours append entries such as
 * "add b", "update b" and "remove b" to one log shared by the whole test program. Tests take that
 * log after a step to see just what the step caused. Game objects made through Root are kept until
 * TearDown destroys them with their children.
 */
#include "engine/core/object/messages/Behaviour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestBehaviours.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TypeTreeRows.h"

namespace {

using Log = std::vector<std::string>;

class BehaviourTest : public ::testing::Test {
protected:
    // The log outlives a single test, so it is emptied here. Otherwise entries from the previous
    // test or its TearDown would show up in the first check.
    void SetUp() override {
        EnsureTestBehaviourClassRegistered();
        TestBehaviourLog().clear();
    }
    // Children made with MakeTestChild are not recorded in m_Roots. They go with the root they
    // hang under, so a test must not destroy a recorded root itself.
    void TearDown() override {
        for (GameObject* go : m_Roots)
            DestroyTestHierarchy(go);
    }
    GameObject* Root(const char* name, bool active) {
        m_Roots.push_back(MakeTestGameObject(name, active));
        return m_Roots.back();
    }
    // Taking the log also empties it, so two takes in a row give the entries of the step between
    // them. A call whose result is ignored simply drops what has gathered so far.
    static Log TakeLog() {
        Log log = TestBehaviourLog();
        TestBehaviourLog().clear();
        return log;
    }
    // Clears first, so joining or leaving entries not yet taken are lost and the result holds what
    // the update itself logged. It runs the manager from GetBehaviourManager, not the fixed or
    // late one.
    static Log UpdatePass() {
        TestBehaviourLog().clear();
        GetBehaviourManager()->Update();
        return TakeLog();
    }

    std::vector<GameObject*> m_Roots;
};

} // namespace

TEST_F(BehaviourTest, IsAnAbstractComponentWithFourManagers) {
    const ClassRecord* record = Object::ClassIDToRTTI(8);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "Behaviour");
    EXPECT_TRUE(record->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(8), 2);
    LogCapture log;
    EXPECT_EQ(Object::Produce(8, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    // Class initialisation made the managers.
    EXPECT_NE(GetBehaviourManager(), nullptr);
    EXPECT_NE(GetFixedBehaviourManager(), nullptr);
    EXPECT_NE(GetLateBehaviourManager(), nullptr);
    EXPECT_NE(GetUpdateManager(), nullptr);
}

TEST_F(BehaviourTest, JoinsOnlyWhileEnabledAndTheGameObjectIsActive) {
    GameObject* go = Root("inactive", false);
    TestBehaviour* b = AttachTestBehaviour(*go, "b");
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_FALSE(b->IsAddedToManager());

    // Both calls change the stored flag but reach no manager, which is why the log stays empty.
    b->SetEnabled(false);
    b->SetEnabled(true); // stored, but the game object is inactive
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(TakeLog(), Log{});

    // Activation acts on the stored flag: b is enabled, so it joins now without another
    // SetEnabled.
    go->Activate();
    EXPECT_EQ(TakeLog(), (Log{"add b"}));
    EXPECT_TRUE(b->IsAddedToManager());
    EXPECT_EQ(UpdatePass(), (Log{"update b"}));

    go->Deactivate(kNormalDeactivate);
    EXPECT_EQ(TakeLog(), (Log{"remove b"}));
    EXPECT_EQ(UpdatePass(), Log{});

    // Disabled while inactive: activation leaves it out.
    b->SetEnabled(false);
    go->Activate();
    EXPECT_EQ(TakeLog(), Log{});
    b->SetEnabled(true);
    EXPECT_EQ(TakeLog(), (Log{"add b"}));
}

TEST_F(BehaviourTest, ActivatingAParentBringsChildBehavioursIn) {
    GameObject* parent = Root("parent", false);
    GameObject* child = MakeTestChild(parent, "child");
    TestBehaviour* b = AttachTestBehaviour(*child, "b");
    EXPECT_FALSE(b->IsAddedToManager());
    parent->Activate();
    EXPECT_TRUE(b->IsAddedToManager());
    EXPECT_EQ(UpdatePass(), (Log{"update b"}));
    parent->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(b->IsAddedToManager());
}

TEST_F(BehaviourTest, ReactivatingAPooledHierarchyAllocatesNothingOnceWarm) {
    // A pooled copy: a root with a chain of children three deep, a behaviour on each, deactivated and activated
    // again between frames (the active-state walk, the activation pass, the awakening and the joining).
    GameObject* root = Root("copy", true);
    GameObject* at = root;
    std::vector<TestBehaviour*> behaviours{AttachTestBehaviour(*root, "b0")};
    for (const char* name : {"c1", "c2", "c3"}) {
        at = MakeTestChild(at, name);
        behaviours.push_back(AttachTestBehaviour(*at, name));
    }
    // One cycle logs four leavings and four joinings. Clearing a vector keeps its capacity, so
    // after the warm-up the log needs no new storage. Without the clear it would keep growing over
    // the 200 cycles and its own allocations would spoil the count.
    const auto cycle = [&] {
        root->Deactivate(kNormalDeactivate);
        root->Activate();
        TestBehaviourLog().clear(); // the test behaviours log their joining and leaving
    };
    for (int i = 0; i < 8; ++i)
        cycle(); // warm
    // Read after the warm-up, and compared as a difference, so that building the hierarchy and the
    // first cycles do not count.
    const uint64_t before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 200; ++i)
        cycle();
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    EXPECT_TRUE(at->IsActive());
    for (TestBehaviour* b : behaviours)
        EXPECT_TRUE(b->IsAddedToManager());
    // Awakened and joined in one execution order, the last made first (as a fresh activation orders them).
    EXPECT_EQ(UpdatePass(), (Log{"update c3", "update c2", "update c1", "update b0"}));
}

TEST_F(BehaviourTest, SetEnabledWithTheCurrentValueAndDeactivateWhenOutCallNothing) {
    GameObject* go = Root("go", true);
    TestBehaviour* b = AttachTestBehaviour(*go, "b");
    // Drops the "add b" from attaching to an active game object.
    TakeLog();
    b->SetEnabled(true);
    EXPECT_EQ(TakeLog(), Log{});

    b->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (Log{"remove b"}));
    b->SetEnabled(false);
    // The behaviour is already out of the managers because it is disabled, so this must not log a
    // second "remove b".
    b->Deactivate(kWillDestroySingleComponentDeactivate);
    EXPECT_EQ(TakeLog(), Log{});

    b->SetEnabled(true);
    b->Deactivate(kWillDestroyGameObjectDeactivate);
    EXPECT_EQ(TakeLog(), (Log{"add b", "remove b"}));
    EXPECT_TRUE(b->GetEnabled()); // deactivation leaves the flag alone
}

TEST_F(BehaviourTest, TheAddedFlagChangesBeforeTheManagersAreCalled) {
    GameObject* go = Root("go", true);
    TestBehaviour* b = AttachTestBehaviour(*go, "b");
    // The test behaviour notes what IsAddedToManager says from inside its add and remove hooks.
    // The flag is already true while it is being added and already false while it is being
    // removed, so code run from those hooks sees the new state.
    EXPECT_TRUE(b->addedFlagInAdd);
    b->SetEnabled(false);
    EXPECT_FALSE(b->addedFlagInRemove);
}

// Without a game object there is nothing active to belong to, so neither awakening nor toggling
// the flag makes it join. It is not under any root in m_Roots, so the test destroys it by hand.
TEST_F(BehaviourTest, ADetachedBehaviourNeverJoins) {
    TestBehaviour* b = NewTestBehaviour("loose");
    b->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_FALSE(b->IsAddedToManager());
    EXPECT_EQ(TakeLog(), Log{});
    DestroySingleObject(b);
}

namespace {
std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}
} // namespace

TEST_F(BehaviourTest, StoredFormIsComponentsThenOneEnabledByteAligned) {
    GameObject* go = Root("go", true);
    TestBehaviour* b = AttachTestBehaviour(*go, "b");
    TypeTree tree;
    // The cast picks the Behaviour part, so fields of the test class stay out of the tree.
    GenerateTypeTree(static_cast<Behaviour&>(*b), tree);
    // The columns are depth, name, type, byte size and flags. The size of 9 is 4 + 4 for the two
    // halves of the link plus 1 for the flag; alignment padding is not counted, though it is
    // present in the written bytes.
    ExpectTypeTreeRows(tree, {{0, "Base", "Behaviour", 9, 0x8000},
                              {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041},
                              {2, "m_FileID", "int", 4, 0x10041},
                              {2, "m_PathID", "int", 4, 0x10041},
                              {1, "m_Enabled", "UInt8", 1, 0x4101}});

    // In memory: the game object's instance ID and 0, the flag, three bytes of padding.
    b->SetEnabled(false);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(static_cast<Behaviour&>(*b), buffer));
    const int32_t goID = go->GetInstanceID();
    // Twelve zero bytes already cover the second half of the link, the cleared flag and the
    // padding: 4 + 4 + 1 + 3. Just the first four need filling in.
    std::vector<uint8_t> expected(12, 0);
    std::memcpy(expected.data(), &goID, 4);
    EXPECT_EQ(Bytes(buffer), expected);

    // A copy leaves the game-object link out; the read stores the flag and runs no enabling.
    ASSERT_TRUE(WriteValueToBuffer(static_cast<Behaviour&>(*b), buffer, kIsCloningObject));
    // Four bytes are left of the twelve: the flag and its three padding bytes. The same buffer
    // held the earlier write, so this also shows that writing replaces the contents instead of
    // appending.
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0, 0, 0, 0}));
    TestBehaviour* other = AttachTestBehaviour(*go, "other");
    // Drops the "add other" from attaching, so the last check sees what the read caused.
    TakeLog();
    ASSERT_TRUE(ReadValueFromBuffer(static_cast<Behaviour&>(*other), buffer, kIsCloningObject));
    // The flag now says disabled while the behaviour is still in its manager. Reading does not go
    // through SetEnabled, so the two can disagree after a load.
    EXPECT_FALSE(other->GetEnabled());
    EXPECT_TRUE(other->IsAddedToManager());
    EXPECT_EQ(TakeLog(), Log{});
}
