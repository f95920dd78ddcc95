/*
 * Tests how a game object keeps its component list, activation state, layer, tag, name and message
 * delivery, and how damaged loaded data is repaired. Test recorders write their callbacks into one
 * shared event log, which SetUp empties; many tests empty it again just before the step they
 * check, so that building the objects leaves no traces. Components can also run a handler from
 * inside a callback, which is how changes during activation or delivery are provoked. The repair
 * tests edit the component list directly, call CheckConsistency and then check the list and the
 * log. Objects made outside the fixture or detached from their game object are destroyed by the
 * test itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestComponentClassesRegistered();
        TestEventLog().clear();
    }
    void TearDown() override {
        // Roots may have been re-parented into other roots meanwhile: destroy what is still alive, roots first.
        for (int32_t id : m_Roots) {
            GameObject* root = static_cast<GameObject*>(Object::IDToPointer(id));
            // The first pass takes only game objects that are still at the top of a hierarchy. One
            // that was moved below another goes with its new parent, and one without a transform
            // is left for the second pass.
            if (root != nullptr && root->GetTransform() != nullptr && root->GetTransform()->GetParent() == nullptr)
                DestroyTestHierarchy(root);
        }
        // The IDs are resolved again because the first pass has destroyed objects, which makes
        // pointers from it unusable.
        for (int32_t id : m_Roots)
            DestroyTestHierarchy(static_cast<GameObject*>(Object::IDToPointer(id)));
    }
    GameObject* Root(const char* name, bool active = true) {
        GameObject* go = MakeTestGameObject(name, active);
        m_Roots.push_back(go->GetInstanceID());
        return go;
    }
    template <typename T> T* Add(GameObject& go, const char* tag) {
        T* component = AddTestComponent<T>(go);
        component->tag = tag;
        return component;
    }

    // Makes a recorder that belongs to no game object yet, so a test can choose when and how it is
    // attached. Unlike Add, it causes no attachment events.
    static TestRecorder* NewRecorder(const char* tag) {
        TestRecorder* recorder = static_cast<TestRecorder*>(
            Object::Produce(TestRecorder::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        recorder->tag = tag;
        return recorder;
    }

    std::vector<int32_t> m_Roots;
};

// The list is circular and the head is only a marker without a place in the result, so the walk
// ends on returning to it. For an empty list the head's next is the head itself and the result is
// empty.
std::vector<GameObject*> LinkedObjects(GameObjectListLink& head) {
    std::vector<GameObject*> result;
    for (GameObjectListLink* link = head.next; link != &head; link = link->next)
        result.push_back(link->owner);
    return result;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* go) {
    for (const GameObject* g : list)
        if (g == go)
            return true;
    return false;
}

} // namespace

TEST_F(GameObjectTest, ANewGameObjectIsEmptyInactiveAndUnlinked) {
    GameObject* go = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponentCount(), 0);
    EXPECT_STREQ(go->GetName(), "");
    EXPECT_EQ(go->GetTag(), 0u);
    EXPECT_FALSE(go->IsSelfActive());
    EXPECT_FALSE(go->IsActive());
    EXPECT_FALSE(go->GetActiveListLink().IsLinked());
    // The owner is set even while the link is in no list; LinkedObjects depends on it to get from
    // a link to its game object.
    EXPECT_EQ(go->GetActiveListLink().owner, go);
    EXPECT_EQ(go->GetTransform(), nullptr);
    DestroySingleObject(go);
}

TEST_F(GameObjectTest, QueriesUseTheStoredClassIDs) {
    GameObject* go = Root("Q");
    TestSilent* silent = AddTestComponent<TestSilent>(*go);
    TestDerivedRecorder* derived = Add<TestDerivedRecorder>(*go, "d");
    TestRecorder* plain = Add<TestRecorder>(*go, "p");

    // The list is now transform 0, silent 1, derived 2, plain 3; the expectations below follow
    // from these positions.
    EXPECT_EQ(go->GetComponentClassIDAt(0), Transform::kClassID);
    EXPECT_EQ(go->GetTransform(), go->GetComponentAt(0));
    // The ordinary query accepts derived classes and stops at index 2, while the exact one goes on
    // to index 3.
    EXPECT_EQ(go->QueryComponent(TestRecorder::kClassID), derived);
    EXPECT_EQ(go->QueryComponentExactClassID(TestRecorder::kClassID), plain);
    EXPECT_EQ(go->QueryComponent<TestSilent>(), silent);
    // Every entry is a Component, so the first one, the transform, is the answer.
    EXPECT_EQ(go->QueryComponent(Component::kClassID), go->GetTransform());
    EXPECT_EQ(go->QueryComponent(GameObject::kClassID), nullptr);
    EXPECT_EQ(go->CountDerivedComponents(TestRecorder::kClassID), 2);
    EXPECT_EQ(go->CountDerivedComponents(Component::kClassID), 4);
    EXPECT_EQ(go->FindComponentIndex(plain), 3);
    EXPECT_EQ(go->FindComponentIndex(nullptr), -1);

    // For each component in list order, each listed class in list order.
    const int32_t conflicts[] = {TestRecorder::kClassID, TestSilent::kClassID};
    // Components form the outer loop: silent at index 1 is met before derived at index 2, although
    // TestRecorder stands first in the array. With a count of 1 TestSilent is not considered, and
    // derived is found.
    EXPECT_EQ(go->FindConflictingComponent(conflicts, 2), silent);
    EXPECT_EQ(go->FindConflictingComponent(conflicts, 1), derived);
    EXPECT_EQ(go->FindConflictingComponent(conflicts, 0), nullptr);
}

// A list read from a file may name an entry's class wrongly; until it is repaired the searches must not hand out an
// object as a class it is not (a transform cast from a plain component crashed the destruction of loaded data).
TEST_F(GameObjectTest, QueriesNeverAnswerAnObjectOfAnotherClassThanItsEntryNames) {
    GameObject* go = Root("Mislabelled");
    TestSilent* silent = AddTestComponent<TestSilent>(*go);
    DynamicArray<ComponentPair>& list = go->GetComponentContainerInternal();
    // These are references into the list itself, so they hold only as long as nothing is added or
    // removed until the entries are put back.
    ComponentPair& transformEntry = list[0];
    Component* transform = transformEntry.component.Get();
    ComponentPair& silentEntry = list[1];
    // Swap the objects under their class IDs, as a damaged file can.
    transformEntry.component = ImmediateRef<Component>(silent);
    silentEntry.component = ImmediateRef<Component>(transform);

    // Entry 0 still says Transform but holds the silent component. The stored ID alone would
    // match, so the query must also look at the object's real class.
    EXPECT_EQ(go->GetTransform(), nullptr);
    EXPECT_EQ(go->QueryComponent(Transform::kClassID), nullptr);
    EXPECT_EQ(go->QueryComponentExactClassID(TestSilent::kClassID), nullptr);
    EXPECT_EQ(go->QueryComponent(Component::kClassID), silent); // any component is a component

    // Put back before the test ends, because TearDown asks each root for its transform to decide
    // how to destroy it.
    transformEntry.component = ImmediateRef<Component>(transform);
    silentEntry.component = ImmediateRef<Component>(silent);
    EXPECT_EQ(go->GetTransform(), transform);
}

TEST_F(GameObjectTest, AttachingAwakensTellsEveryComponentAndCopiesHideFlags) {
    GameObject* active = Root("A");
    TestRecorder* first = Add<TestRecorder>(*active, "first");
    active->SetHideFlags(kHideInHierarchy | kNotEditable);
    // Setting the flags on the game object passes them on to components that are already attached;
    // the second recorder below receives them on being attached.
    EXPECT_EQ(first->GetHideFlags(), uint32_t(kHideInHierarchy | kNotEditable));

    TestEventLog().clear();
    // The first recorder has already been told about its own attachment, which would otherwise
    // show up in the comparison below.
    first->addedComponents.clear();
    TestRecorder* second = NewRecorder("second");
    active->AttachComponent(*second);
    EXPECT_EQ(second->GetGameObject(), active);
    EXPECT_EQ(second->GetHideFlags(), uint32_t(kHideInHierarchy | kNotEditable));
    // Only the new component is awakened. The number in the event is 8 on this active game object
    // and 0 on the inactive one further down.
    EXPECT_EQ(TestEventLog(), std::vector<std::string>{"awake second 8"});
    // "OnDidAddComponent" reaches the earlier component and the new one.
    EXPECT_EQ(first->addedComponents, std::vector<Component*>{second});
    EXPECT_EQ(second->addedComponents, std::vector<Component*>{second});

    GameObject* inactive = Root("I", false);
    TestEventLog().clear();
    // Being inactive does not suppress the awake call; only the number passed with it differs.
    inactive->AttachComponent(*NewRecorder("late"));
    EXPECT_EQ(TestEventLog(), std::vector<std::string>{"awake late 0"});
}

TEST_F(GameObjectTest, AComponentCannotBeAttachedTwiceOrToTwoGameObjects) {
    GameObject* a = Root("A");
    GameObject* b = Root("B");
    TestSilent* silent = AddTestComponent<TestSilent>(*a);

    LogCapture log;
    a->AttachComponent(*silent);
    b->AttachComponent(*silent);
    // The quiet variant skips none of the ownership check: B ends with just its transform, and the
    // component stays with A.
    b->AttachComponentQuietly(*silent);
    EXPECT_TRUE(log.Contains("because it is already attached"));
    EXPECT_TRUE(log.Contains("because it belongs to A"));
    EXPECT_EQ(a->GetComponentCount(), 2);
    EXPECT_EQ(b->GetComponentCount(), 1);
    EXPECT_EQ(silent->GetGameObject(), a);
}

TEST_F(GameObjectTest, DetachingKeepsTheComponentAndRejectsBadIndices) {
    GameObject* go = Root("D");
    TestSilent* silent = AddTestComponent<TestSilent>(*go);
    go->DetachComponentAt(1);
    EXPECT_EQ(go->GetComponentCount(), 1);
    EXPECT_EQ(silent->GetGameObject(), nullptr);
    // Detaching only breaks the link. The component remains a live object that no hierarchy
    // destroys any more, so the test has to do it at the end.
    EXPECT_EQ(Object::IDToPointer(silent->GetInstanceID()), silent);

    LogCapture log;
    // Both indices are out of range, one above and one below. They are logged and leave the list
    // as it is.
    go->DetachComponentAt(5);
    go->DetachComponentAt(-1);
    EXPECT_TRUE(log.Contains("Can't detach component 5 of D"));
    EXPECT_EQ(go->GetComponentCount(), 1);
    DestroySingleObject(silent);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsTheParentAndNeverHoldsForPersistentObjects) {
    GameObject* parent = Root("P", false);
    GameObject* child = MakeTestChild(parent, "C");
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActive());

    parent->SetActive(true);
    EXPECT_TRUE(child->IsActive());

    GameObject* asset = Root("Asset", false);
    asset->SetIsPersistent(true);
    // A persistent object can have its own flag set, but that never makes it active in the
    // hierarchy.
    asset->SetActive(true);
    EXPECT_TRUE(asset->IsSelfActive());
    EXPECT_FALSE(asset->IsActive());
    asset->SetIsPersistent(false);
}

TEST_F(GameObjectTest, DeactivationTellsDescendantsFirstAndActivationAwakensAfterThePass) {
    GameObject* parent = Root("P");
    TestRecorder* p1 = Add<TestRecorder>(*parent, "p1");
    Add<TestRecorder>(*parent, "p2");
    GameObject* child = MakeTestChild(parent, "C");
    Add<TestRecorder>(*child, "c1");
    GameObject* grandChild = MakeTestChild(child, "G");
    Add<TestRecorder>(*grandChild, "g1");

    TestEventLog().clear();
    parent->SetActive(false);
    // Descendants come first: G, then C, then P. Within one game object the components go in list
    // order, so p1 is told before p2.
    EXPECT_EQ(TestEventLog(),
              (std::vector<std::string>{"deactivate g1 0", "deactivate c1 0", "deactivate p1 0", "deactivate p2 0"}));
    EXPECT_FALSE(parent->GetActiveListLink().IsLinked());
    EXPECT_FALSE(grandChild->GetActiveListLink().IsLinked());

    // Nothing is awakened before the whole subtree was evaluated: the first awakened component already sees its
    // parent active and linked.
    bool parentReadyWhenAwakened = false;
    TestRecorder* g1 = grandChild->QueryComponent<TestRecorder>();
    // g1 is the first component to be awakened, so what it sees here shows whether the state of
    // the whole subtree was settled before any callback ran.
    g1->onAwake = [&](TestRecorder&) {
        parentReadyWhenAwakened =
            parent->IsActive() && parent->GetActiveListLink().IsLinked() && child->GetActiveListLink().IsLinked();
    };
    TestEventLog().clear();
    parent->SetActive(true);
    EXPECT_TRUE(parentReadyWhenAwakened);
    // Awakening uses the same order as deactivation, children before parents.
    EXPECT_EQ(TestEventLog(), (std::vector<std::string>{"awake g1 8", "awake c1 8", "awake p1 8", "awake p2 8"}));
    EXPECT_EQ(p1->GetGameObject(), parent);
}

TEST_F(GameObjectTest, SetActiveOnlyRunsAPassWhenTheHierarchyStateChanges) {
    GameObject* parent = Root("P");
    GameObject* child = MakeTestChild(parent, "C");
    Add<TestRecorder>(*child, "c");

    TestEventLog().clear();
    // The child is active already, so there is nothing to evaluate and no component hears of it.
    child->SetActive(true);
    EXPECT_TRUE(TestEventLog().empty());

    parent->SetActive(false);
    TestEventLog().clear();
    child->SetActive(false); // inactive through its parent: only its own flag changes
    EXPECT_TRUE(TestEventLog().empty());
    EXPECT_FALSE(child->IsSelfActive());
    parent->SetActive(true);
    // The flag cleared while the parent was inactive counts now: the child stays off although its
    // parent is on.
    EXPECT_FALSE(child->IsActive());
}

TEST_F(GameObjectTest, ReactivatingFromDeactivateIsRefusedButAwakeMayChangeActivation) {
    GameObject* go = Root("R");
    TestRecorder* recorder = Add<TestRecorder>(*go, "r");
    // Tries to switch the game object back on in the middle of its own deactivation. The request
    // is logged and dropped, so one deactivate event remains.
    recorder->onDeactivate = [](TestRecorder& self) { self.GetGameObject()->SetActive(true); };

    LogCapture log;
    TestEventLog().clear();
    go->SetActive(false);
    EXPECT_TRUE(log.Contains("GameObject is already being activated or deactivated."));
    EXPECT_EQ(TestEventLog(), std::vector<std::string>{"deactivate r 0"});
    // The refused nested call must not leave the game object marked as busy, or later activations
    // would be refused too.
    EXPECT_FALSE(go->IsActivating());

    recorder->onDeactivate = nullptr;
    go->SetActive(false);
    // Awake is called once the pass is over, so the game object is no longer busy and may be
    // switched off from here. The result is an awake event followed by a deactivate event, with no
    // complaint in the log.
    recorder->onAwake = [](TestRecorder& self) {
        self.onAwake = nullptr;
        self.GetGameObject()->SetActive(false);
    };
    log.Clear();
    TestEventLog().clear();
    go->SetActive(true);
    EXPECT_FALSE(log.Contains("already being activated"));
    EXPECT_EQ(TestEventLog(), (std::vector<std::string>{"awake r 8", "deactivate r 0"}));
    EXPECT_FALSE(go->IsActive());
}

TEST_F(GameObjectTest, SetActiveRecursivelySetsEveryOwnFlag) {
    GameObject* parent = Root("P");
    GameObject* child = MakeTestChild(parent, "C");
    GameObject* grandChild = MakeTestChild(child, "G");
    Add<TestRecorder>(*grandChild, "g");

    TestEventLog().clear();
    // Unlike SetActive, this clears the own flag of each descendant. The recorder on G still hears
    // a single deactivation, although three flags change.
    parent->SetActiveRecursively(false);
    EXPECT_FALSE(parent->IsSelfActive());
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_FALSE(grandChild->IsSelfActive());
    EXPECT_EQ(TestEventLog(), std::vector<std::string>{"deactivate g 0"});

    // G can be active only if all three flags were set again; with P's flag alone, C and G would
    // stay off.
    parent->SetActiveRecursively(true);
    EXPECT_TRUE(grandChild->IsActive());
}

TEST_F(GameObjectTest, LayersOutsideZeroToThirtyOneAreRefused) {
    GameObject* go = Root("L");
    TestRecorder* recorder = Add<TestRecorder>(*go, "r");
    go->SetLayer(5);
    EXPECT_EQ(recorder->layersChanged, 1);

    LogCapture log;
    // Covers the first value above the range, a negative one and one far outside. Each leaves the
    // layer at 5 and sends no further message.
    for (int bad : {32, -1, 1000}) {
        go->SetLayer(bad);
        EXPECT_EQ(go->GetLayer(), 5u) << bad;
    }
    EXPECT_TRUE(log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    EXPECT_EQ(recorder->layersChanged, 1);

    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31u);
    // Layer n gives the mask 1 << n, so the highest layer, 31, uses the top bit of the 32-bit
    // value.
    EXPECT_EQ(go->GetLayerMask(), 0x80000000u);
}

TEST_F(GameObjectTest, TagsMoveActiveGameObjectsBetweenTheTwoLists) {
    GameObjectLists* lists = GetGameObjectLists();
    ASSERT_NE(lists, nullptr);
    GameObject* a = Root("A");
    GameObject* b = Root("B");
    GameObject* sleeping = Root("S", false);
    TestRecorder* recorder = Add<TestRecorder>(*a, "r");

    std::vector<GameObject*> untagged = LinkedObjects(lists->untagged);
    ASSERT_GE(untagged.size(), 2u);
    // The list is shared with other active game objects, so only its end is checked. A and B are
    // the last two linked, and S is missing because it is inactive.
    EXPECT_EQ(untagged[untagged.size() - 2], a);
    EXPECT_EQ(untagged.back(), b);

    a->SetTag(5);
    // A change of tag is announced with the same message as a change of layer.
    EXPECT_EQ(recorder->layersChanged, 1);
    EXPECT_TRUE(Contains(LinkedObjects(lists->tagged), a));
    EXPECT_FALSE(Contains(LinkedObjects(lists->untagged), a));

    sleeping->SetTag(0x10007);
    // The stored tag is narrower than the argument: 0x10007 loses its bit 16 and reads back as 7.
    EXPECT_EQ(sleeping->GetTag(), 7u);
    EXPECT_FALSE(sleeping->GetActiveListLink().IsLinked());

    a->SetTag(0);
    // Coming back to tag 0 links A at the end again, now behind B, instead of at its former place.
    EXPECT_EQ(LinkedObjects(lists->untagged).back(), a);
}

TEST_F(GameObjectTest, MessagesReachOnlyHandlingClassesInListOrder) {
    GameObject* go = Root("M");
    TestRecorder* first = Add<TestRecorder>(*go, "first");
    AddTestComponent<TestSilent>(*go);
    TestDerivedRecorder* derived = Add<TestDerivedRecorder>(*go, "derived");

    MessageArgument none;
    first->SendMessageAny(kOnLayersChanged, none); // from a component: the sender hears it too
    EXPECT_EQ(first->layersChanged, 1);
    EXPECT_EQ(derived->layersChanged, 1);

    EXPECT_TRUE(go->WillHandleMessage(kOnTransformParentChanged));
    EXPECT_FALSE(go->WillHandleMessage(kOnTriggerEnter));
    // A message without an ID reaches nobody.
    go->SendMessageAny(kOnDestroyedComponent, none);

    // Sent to one object only: first goes from 1 to 2, without going through the game object's
    // other components.
    GameObject::SendMessageToObject(*first, kOnLayersChanged, none);
    EXPECT_EQ(first->layersChanged, 2);
    GameObject::SendMessageToObject(*go, kOnLayersChanged, none); // GameObject handles nothing
}

TEST_F(GameObjectTest, DeliveryRereadsTheListAfterEveryReceiver) {
    GameObject* go = Root("O");
    TestRecorder* changer = Add<TestRecorder>(*go, "changer");
    TestRecorder* removed = Add<TestRecorder>(*go, "removed");
    TestRecorder* added = nullptr;
    // Changes the list while it is being delivered to. "removed" at index 2 is taken out and
    // "added" moves into the same slot, so a delivery working from a saved list would reach the
    // wrong component.
    changer->onLayersChanged = [&](TestRecorder&) {
        go->DetachComponentAt(go->FindComponentIndex(removed));
        added = Add<TestRecorder>(*go, "added");
    };
    MessageArgument none;
    go->SendMessageAny(kOnLayersChanged, none);
    EXPECT_EQ(removed->layersChanged, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->layersChanged, 1);
    // Detached in the handler, so destroying the game object does not reach it.
    DestroySingleObject(removed);
}

TEST_F(GameObjectTest, WantedMessagesFollowTheComponentsThatTakeTransformChanges) {
    GameObject* go = Root("W");
    Transform* transform = go->GetTransform();
    EXPECT_FALSE(transform->WantsChangeMessage());
    TestRecorder* recorder = Add<TestRecorder>(*go, "r");
    // Compared as integers, because a truth test would also pass if the mask's bit had been turned
    // into some other nonzero value.
    EXPECT_EQ(int(transform->WantsChangeMessage()), int(kWantsTransformChanged)) << "the mask's bit is stored as it is";
    EXPECT_EQ(go->GetSupportedMessages(), uint32_t(kWantsTransformChanged));
    EXPECT_EQ(recorder->wantedMasks.back(), uint32_t(kWantsTransformChanged));

    // Removing the only interested component must withdraw the request, or the transform would go
    // on sending changes that nobody takes.
    go->DetachComponentAt(go->FindComponentIndex(recorder));
    EXPECT_FALSE(transform->WantsChangeMessage());
    DestroySingleObject(recorder);

    Add<TestRecorder>(*go, "again");
    // Once destruction has begun the mask is computed as 0, even though a recorder that wants the
    // message is still attached.
    go->WillDestroyGameObject();
    go->UpdateWantedMessages();
    EXPECT_EQ(go->GetSupportedMessages(), 0u);
}

TEST_F(GameObjectTest, WillDestroyTellsEveryComponentInOrder) {
    GameObject* go = Root("X");
    Add<TestRecorder>(*go, "a");
    Add<TestRecorder>(*go, "b");
    TestEventLog().clear();
    go->WillDestroyGameObject();
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_EQ(TestEventLog(), (std::vector<std::string>{"willDestroy a", "willDestroy b"}));
}

TEST_F(GameObjectTest, NamesAndHooks) {
    static int changed = 0;
    // The counter is static because this lambda captures nothing and can reach only variables of
    // static duration.
    SetGameObjectChangedHook([](GameObject&) { ++changed; });
    GameObject* go = Root("Named");
    // Creating the object may already have counted, so the two renames are measured from here.
    const int before = changed;
    go->SetName("Renamed");
    // A null name is accepted and stored as an empty one, and it counts as a change like any
    // other.
    go->SetName(nullptr);
    EXPECT_STREQ(go->GetName(), "");
    EXPECT_EQ(changed, before + 2);
    SetGameObjectChangedHook(nullptr);

    static GameObject* destroyed = nullptr;
    SetGameObjectDestroyHook([](GameObject& g) { destroyed = &g; });
    RunGameObjectDestroyHook(*go);
    EXPECT_EQ(destroyed, go);
    SetGameObjectDestroyHook(nullptr);
    // With the hook removed the call must simply return.
    RunGameObjectDestroyHook(*go);
}

// --- Repair after loading ----------------------------------------------------------------------------------------

TEST_F(GameObjectTest, CheckConsistencyPutsTheTransformFirst) {
    GameObject* go = Root("C");
    TestSilent* silent = AddTestComponent<TestSilent>(*go);
    Transform* transform = go->GetTransform();
    DynamicArray<ComponentPair>& list = go->GetComponentContainerInternal();
    // Puts the transform second, as a loaded list may have it. Everything is present, so the
    // repair only reorders and logs nothing.
    std::swap(list[0], list[1]);

    LogCapture log;
    go->CheckConsistency();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(go->GetComponentAt(0), transform);
    EXPECT_EQ(go->GetComponentAt(1), silent);
}

TEST_F(GameObjectTest, CheckConsistencyAddsAMissingTransform) {
    GameObject* go = Root("T");
    TestSilent* silent = AddTestComponent<TestSilent>(*go);
    Transform* old = go->GetTransform();
    // Detached before it is destroyed, so that the list keeps no entry for a dead object.
    go->DetachComponentAt(0);
    DestroySingleObject(old);

    LogCapture log;
    go->CheckConsistency();
    EXPECT_TRUE(log.Contains("Transform component could not be found on game object. Adding one!"));
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentClassIDAt(0), Transform::kClassID);
    // The new transform goes in at the front, which moves silent from index 0 back to index 1.
    EXPECT_EQ(go->GetComponentAt(1), silent);
    // The added transform starts with a scale of one on each axis; a zero scale would collapse
    // whatever hangs below it.
    EXPECT_EQ(go->GetTransform()->GetLocalScale(), Vector3f(1.0f, 1.0f, 1.0f));
}

TEST_F(GameObjectTest, CheckConsistencyKeepsARectTransformOverATransform) {
    GameObject* parent = Root("P");
    GameObject* go = MakeTestChild(parent, "C");
    GameObject* child = MakeTestChild(go, "Kid");
    Transform* transform = go->GetTransform();
    transform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    transform->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));

    // A loaded rectangle transform on the same game object, not linked anywhere yet.
    TestRectTransform* rect = static_cast<TestRectTransform*>(
        Object::Produce(kRectTransformClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    rect->Reset();
    go->AttachComponentQuietly(*rect);
    // The repair destroys the old transform, so its ID is kept to show afterwards that it is gone.
    const int32_t transformID = transform->GetInstanceID();

    LogCapture log;
    go->CheckConsistency();
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(go->GetComponentCount(), 1);
    EXPECT_EQ(go->GetComponentAt(0), rect);
    EXPECT_EQ(Object::IDToPointer(transformID), nullptr);
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2.0f, 2.0f, 2.0f));
    // The scale type is derived from the values taken over: 2, 2, 2 is equal on all axes and
    // therefore uniform.
    EXPECT_EQ(rect->GetLocalTransformType(), kUniformScale);
    // The values arrived without the usual setters being called by the test, so the transform must
    // itself mark position, rotation and scale as changed.
    EXPECT_EQ(rect->GetPendingChanges() & (kChangedPosition | kChangedRotation | kChangedScale),
              kChangedPosition | kChangedRotation | kChangedScale);
    // The replacement has to be linked in both directions, upwards and downwards; a link left on
    // the old transform would point to a destroyed object.
    EXPECT_EQ(rect->GetParent(), parent->GetTransform());
    EXPECT_EQ(parent->GetTransform()->GetChild(0), rect);
    ASSERT_EQ(rect->GetChildrenCount(), 1);
    EXPECT_EQ(rect->GetChild(0), child->GetTransform());
    EXPECT_EQ(child->GetTransform()->GetParent(), rect);
}

TEST_F(GameObjectTest, CheckConsistencyRemovesUnloadableAndForeignComponentsAndFixesBrokenLinks) {
    GameObject* go = Root("Broken");
    GameObject* other = Root("Other");
    TestSilent* foreign = AddTestComponent<TestSilent>(*other);
    TestSilent* orphan = AddTestComponent<TestSilent>(*other);
    // Detaching leaves orphan alive with no game object, so the entry added below names a
    // component whose back reference is missing.
    other->DetachComponentAt(other->FindComponentIndex(orphan));

    DynamicArray<ComponentPair>& list = go->GetComponentContainerInternal();
    ComponentPair missing{TestSilent::kClassID, {}};
    // An ID that belongs to no object stands for a component that failed to load.
    missing.component.SetInstanceID(-999990);
    list.push_back(missing);
    list.push_back(ComponentPair{TestSilent::kClassID, ImmediateRef<Component>(foreign)});
    list.push_back(ComponentPair{TestSilent::kClassID, ImmediateRef<Component>(orphan)});

    LogCapture log;
    go->CheckConsistency();
    EXPECT_TRUE(log.Contains("Component TestSilent could not be loaded when loading game object. Cleaning up!"));
    EXPECT_TRUE(log.Contains("Failed to load component (TestSilent)! Removing it!"));
    EXPECT_TRUE(log.Contains("Component (TestSilent) has a broken GameObject reference. Fixing!"));
    // Of the three added entries only orphan survives, next to the transform: a missing back
    // reference can be set, while a component owned by another game object cannot be shared.
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentAt(1), orphan);
    EXPECT_EQ(orphan->GetGameObject(), go);
    // Rejecting the entry must not disturb the real owner: foreign stays attached to Other,
    // although its hide flags read 13 afterwards.
    EXPECT_EQ(foreign->GetGameObject(), other);
    EXPECT_EQ(foreign->GetHideFlags(), 13u);
}

TEST_F(GameObjectTest, ComponentCheckConsistencyReattachesAComponentItsGameObjectForgot) {
    GameObject* go = Root("G");
    TestRecorder* recorder = NewRecorder("lost");
    // Sets only the component's side of the link; the game object's list has no entry for it.
    recorder->SetGameObjectInternal(go);

    LogCapture log;
    TestEventLog().clear();
    recorder->CheckConsistency();
    EXPECT_TRUE(log.Contains("CheckConsistency: GameObject does not reference component TestRecorder. Fixing."));
    EXPECT_EQ(go->FindComponentIndex(recorder), 1);
    // The repair attaches the component properly, so it is also awakened as after a normal
    // attachment.
    EXPECT_EQ(TestEventLog(), std::vector<std::string>{"awake lost 8"});

    log.Clear();
    // A second check finds both sides in agreement and must leave the log empty.
    recorder->CheckConsistency();
    EXPECT_EQ(log.Text(), "");
}

TEST_F(GameObjectTest, ComponentNamesAreTheGameObjectsName) {
    TestSilent* loose = static_cast<TestSilent*>(
        Object::Produce(TestSilent::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // Without a game object there is no name to borrow, so the class name is used and SetName has
    // no effect.
    EXPECT_STREQ(loose->GetName(), "TestSilent");
    loose->SetName("Ignored");
    EXPECT_STREQ(loose->GetName(), "TestSilent");
    MessageArgument none;
    // There is nobody to pass the message on to; the call must just return.
    loose->SendMessageAny(kOnLayersChanged, none);

    GameObject* go = Root("Owner");
    go->AttachComponent(*loose);
    EXPECT_STREQ(loose->GetName(), "Owner");
    // Once attached, the name is written through to the game object, so each of its components
    // reports the new one.
    loose->SetName("Renamed");
    EXPECT_STREQ(go->GetName(), "Renamed");
}
