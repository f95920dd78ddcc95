#include "engine/core/object/base/ObjectDestruction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "engine/core/object/hooks/IPersistentManager.h"
#include "tests/engine/core/object/ComponentTestFixture.h"
#include "tests/engine/core/object/FakeScriptHost.h"
#include "tests/support/TestObjectClasses.h"

namespace {

using Names = std::vector<std::string>;

// Tests match these texts as a part of a logged entry or as the whole message, so they must agree
// with the logged wording to the letter.
constexpr char kMultipleTimes[] =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr char kBeingActivated[] = "Cannot destroy GameObject while it is being activated or deactivated.";

class ObjectDestructionTest : public ComponentTestFixture {
protected:
    // Records "detached <label>" in the event log when the object leaves the registry.
    void Watch(Object* object, const std::string& label) {
        // The event receives the address of the label inside the map. A std::map does not move its
        // elements when others are added, so earlier addresses stay valid while a hierarchy is
        // being watched. A vector would not give that guarantee.
        m_Labels[object] = label;
        object->AddEvent(&OnEvent, &m_Labels[object]);
    }
    // Every component as "<game object>.<class>" and the game object as its name, for a whole hierarchy.
    void WatchHierarchy(GameObject& go) {
        for (int i = 0; i < go.GetComponentCount(); ++i)
            Watch(go.GetComponentAt(i), std::string(go.GetName()) + "." + go.GetComponentAt(i)->GetClassName());
        Watch(&go, go.GetName());
        Transform* transform = go.GetTransform();
        // The null test covers a game object without a transform, which ends the walk at that
        // object.
        for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
            WatchHierarchy(*transform->GetChild(i)->GetGameObject());
    }
    static Names Lines(const char* prefix) {
        Names lines;
        for (const std::string& line : TestEventLog()) {
            // rfind with position 0 can match at the start of the line alone, so "destroyed" does
            // not pick up a line that merely contains the word further on.
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    // The logged messages without the file and line the log appends.
    static Names Messages(const LogCapture& log) {
        Names messages;
        // When the marker is absent, find returns npos and substr keeps the whole text, so
        // messages without an appended location pass through unchanged.
        for (const LogCapture::Entry& entry : log.Entries())
            messages.push_back(entry.text.substr(0, entry.text.find("\n \n(Filename:")));
        return messages;
    }
    // Counts entries that contain the text, not occurrences: an entry that holds it twice adds
    // one.
    static int Count(const LogCapture& log, const std::string& text) {
        int count = 0;
        for (const LogCapture::Entry& entry : log.Entries())
            count += entry.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    // The registered callback has to be a plain function, so the label arrives through userData.
    // Other event types are ignored.
    static void OnEvent(void* userData, Object*, int eventType) {
        if (eventType == kWillDestroyEvent)
            TestEventLog().push_back("detached " + *static_cast<std::string*>(userData));
    }
    std::map<Object*, std::string> m_Labels;
};

TEST_F(ObjectDestructionTest, AComponentIsDeactivatedToldDetachedAndDeleted) {
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    Component* light = go->GetComponentAt(1);
    // Building and activating the object may already have written lines, so the log is emptied to
    // leave just those of the destruction.
    TestEventLog().clear();
    DestroyObjectImmediate(light);
    // The trailing number is 2 when a component is destroyed alone and 3 when its game object goes
    // with it, as the hierarchy test below expects.
    EXPECT_EQ(TestEventLog(), (Names{"deactivate AudioReverbZone 2", "willDestroy AudioReverbZone", "destroyed AudioReverbZone"}));
    EXPECT_EQ(ClassNames(*go), (Names{"Transform"}));

    // Inactive game object: no deactivation notice.
    go->SetActive(false);
    Component* camera = AddComponentByName(*go, "AudioListener");
    TestEventLog().clear();
    DestroyObjectImmediate(camera);
    EXPECT_EQ(TestEventLog(), (Names{"willDestroy AudioListener", "destroyed AudioListener"}));
}

TEST_F(ObjectDestructionTest, RequiredComponentsAndTheTransformAreNotRemoved) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "HingeJoint"});
    // Make was given just Transform and HingeJoint. The Rigidbody was added because HingeJoint
    // requires it, and it sits in front of the joint.
    Component* rigidbody = go->QueryComponentExactClassID(Object::StringToClassID("Rigidbody"));
    DestroyObjectImmediate(rigidbody);
    EXPECT_EQ(Messages(log), Names{"Can't remove Rigidbody because HingeJoint depends on it"});
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "Rigidbody", "HingeJoint"}));
    // The second argument skips the dependency check, so the same call now succeeds and leaves the
    // joint without its Rigidbody.
    DestroyObjectImmediate(rigidbody, true);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "HingeJoint"}));

    log.Clear();
    // Two components depend on the Camera that was added for them, and the message names both,
    // separated by a comma.
    GameObject* cam = Make("Cam", {"Transform", "FlareLayer", "GUILayer"});
    DestroyObjectImmediate(cam->QueryComponentExactClassID(Object::StringToClassID("Camera")));
    EXPECT_EQ(Messages(log), Names{"Can't remove Camera because FlareLayer, GUILayer depends on it"});

    // The filter requires AudioBehaviour, not AudioSource exactly.
    GameObject* audio = Make("Audio", {"Transform", "AudioSource", "AudioLowPassFilter"});
    DestroyObjectImmediate(audio->GetComponentAt(1));
    EXPECT_EQ(ClassNames(*audio), (Names{"Transform", "AudioLowPassFilter"}));

    // A second component of the same kind stays to satisfy the dependant.
    GameObject* twice = Make("Twice", {"Transform", "HingeJoint"});
    // The object now has two Rigidbody components, so removing the first still leaves one for the
    // joint. The null error pointer shows that a caller may ask without wanting the reason.
    ASSERT_NE(AddComponentInternal(*twice, Object::StringToClassID("Rigidbody"), nullptr, nullptr), nullptr);
    EXPECT_TRUE(CanRemoveComponent(*twice->GetComponentAt(1), nullptr));

    log.Clear();
    // A plain Transform is refused on this path for being a transform, whether or not something
    // depends on it.
    DestroyObjectImmediate(go->GetTransform());
    EXPECT_EQ(Messages(log), Names{"Can't destroy Transform component of 'Go'. If you want to destroy the game object, "
                                   "please call 'Destroy' on the game object instead. Destroying the transform "
                                   "component is not allowed."});
    EXPECT_NE(go->GetTransform(), nullptr);

    // The error text starts out filled to show that a successful check empties it. Index 1 is now
    // the HingeJoint, because the Rigidbody in front of it was removed above.
    std::string error = "stale";
    EXPECT_TRUE(CanRemoveComponent(*go->GetComponentAt(1), &error));
    EXPECT_EQ(error, "");
}

TEST_F(ObjectDestructionTest, ARectTransformIsRefusedEvenWithoutTheDependencyCheck) {
    LogCapture log;
    GameObject* go = Make("Ui", {"RectTransform"});
    // Skipping the check does not help here, while the next test destroys a plain Transform with
    // the same argument.
    DestroyObjectImmediate(go->GetTransform(), true);
    EXPECT_EQ(Messages(log), Names{"Can't destroy RectTransform component of 'Ui'. If you want to destroy the game "
                                   "object, please call 'Destroy' on the game object instead. Destroying the "
                                   "RectTransform component is not allowed."});
    EXPECT_EQ(go->GetComponentCount(), 1);
}

// Destroying a transform on its own (dependency check skipped) leaves no link to it behind.
TEST_F(ObjectDestructionTest, ATransformDestroyedAloneLeavesNoDanglingLinks) {
    GameObject* parent = Make("Parent");
    GameObject* go = MakeChild(parent, "Go");
    GameObject* child = MakeChild(go, "Child");
    DestroyObjectImmediate(go->GetTransform(), true);
    // The game object itself survives without a transform. Its former parent no longer lists a
    // child, and its former child has become a root.
    EXPECT_EQ(go->GetTransform(), nullptr);
    EXPECT_EQ(parent->GetTransform()->GetChildrenCount(), 0);
    EXPECT_EQ(child->GetTransform()->GetParent(), nullptr);
}

// Links only loaded data makes: a transform without a game object, and a game object with a second transform that
// has a child. What survives its parent becomes a root instead of keeping a link to freed memory.
TEST_F(ObjectDestructionTest, TransformsThatOutliveTheirParentBecomeRoots) {
    GameObject* child = Make("Child");
    auto* loose = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    loose->Reset();
    // The parent link and the child list are two separate records, so both are filled in by hand
    // to form a consistent pair.
    child->GetTransform()->GetParentInternal().SetObject(loose);
    loose->GetChildrenInternal().push_back(ImmediateRef<Transform>(child->GetTransform()));
    DestroyObjectImmediate(loose, true);
    EXPECT_EQ(child->GetTransform()->GetParent(), nullptr);

    GameObject* owner = Make("Owner");
    auto* second = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    second->Reset();
    owner->AttachComponent(*second); // a second transform, as a damaged file may list
    child->GetTransform()->GetParentInternal().SetObject(second);
    second->GetChildrenInternal().push_back(ImmediateRef<Transform>(child->GetTransform()));
    // Both transforms go with the owner. The child hangs under the second one and is expected to
    // outlive it, so its parent link has to be cleared.
    DestroyObjectImmediate(owner);
    EXPECT_EQ(child->GetTransform()->GetParent(), nullptr);
}

// A component whose loaded game-object link names a game object that does not list it is destroyed alone, and
// destroying that game object afterwards touches nothing freed.
TEST_F(ObjectDestructionTest, AComponentItsGameObjectDoesNotListIsDestroyedAlone) {
    GameObject* owner = Make("Owner");
    Object* stray = Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    auto* strayTransform = static_cast<Transform*>(stray);
    strayTransform->Reset();
    // Sets one side of the link: the stray names the owner, but the owner's component list stays
    // as it was.
    strayTransform->SetGameObjectInternal(owner);
    const int32_t strayID = stray->GetInstanceID();
    DestroyObjectImmediate(stray);
    EXPECT_EQ(Object::IDToPointer(strayID), nullptr);
    EXPECT_EQ(ClassNames(*owner), (Names{"Transform"}));
    // Fails if the owner had kept a reference to the stray that was freed above.
    DestroyObjectImmediate(owner);
}

// P holds A and B, and A holds A1. The three kinds of log line are compared separately because
// each follows its own order through this tree.
TEST_F(ObjectDestructionTest, AHierarchyIsToldTopDownAndDeletedBottomUp) {
    GameObject* root = Make("Root", {"Transform"});
    TestRecorder* rootRecorder = static_cast<TestRecorder*>(AddTestComponent(*root, TestRecorder::kClassID));
    GameObject* parent = MakeChild(root, "P", {"Transform", "AudioListener"});
    GameObject* a = MakeChild(parent, "A", {"Transform", "AudioReverbZone"});
    MakeChild(a, "A1", {"Transform", "Rigidbody"});
    MakeChild(parent, "B", {"Transform", "AudioSource"});
    WatchHierarchy(*parent);
    TestEventLog().clear();
    // Attaching P to the root already counted as a change. After the reset, the removal of the
    // whole subtree must be reported to the root once, not once per descendant.
    rootRecorder->childrenChanged = 0;

    const int32_t parentID = parent->GetInstanceID();
    DestroyObjectImmediate(parent);
    EXPECT_EQ(Object::IDToPointer(parentID), nullptr);
    // Deactivation bottom-up, then the notices top-down while the hierarchy is intact.
    EXPECT_EQ(Lines("deactivate"), (Names{"deactivate Rigidbody 3", "deactivate AudioReverbZone 3", "deactivate AudioSource 3",
                                          "deactivate AudioListener 3"}));
    // A parent is told before its children and a subtree is finished before the next sibling: P,
    // A, A1, B. A component can therefore still reach its whole hierarchy from its notice.
    EXPECT_EQ(Lines("willDestroy"),
              (Names{"willDestroy AudioListener", "willDestroy AudioReverbZone", "willDestroy Rigidbody", "willDestroy AudioSource"}));
    // Children leave the registry before their parent: A1, A, B, P. Within one game object the
    // components go first in list order and the game object last.
    EXPECT_EQ(Lines("detached"),
              (Names{"detached A1.Transform", "detached A1.Rigidbody", "detached A1", "detached A.Transform",
                     "detached A.AudioReverbZone", "detached A", "detached B.Transform", "detached B.AudioSource", "detached B",
                     "detached P.Transform", "detached P.AudioListener", "detached P"}));
    EXPECT_EQ(Lines("destroyed"),
              (Names{"destroyed Rigidbody", "destroyed AudioReverbZone", "destroyed AudioSource", "destroyed AudioListener"}));
    EXPECT_EQ(root->GetTransform()->GetChildrenCount(), 0);
    EXPECT_EQ(rootRecorder->childrenChanged, 1);
}

TEST_F(ObjectDestructionTest, DestroyingAgainFromTheNoticesIsRefused) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone", "AudioListener"});
    GameObject* child = MakeChild(go, "Child", {"Transform", "Rigidbody"});
    // The hooks make three nested requests: the game object, the component being notified, and the
    // AudioListener at index 2. All target objects already marked for destruction, so the message
    // appears three times and nothing is deleted twice.
    Find(*go, "AudioReverbZone")->onWillDestroy = [go](StandInComponent& light) {
        DestroyObjectImmediate(go);
        DestroyObjectImmediate(&light);
    };
    Find(*child, "Rigidbody")->onWillDestroy = [go](StandInComponent&) {
        DestroyObjectImmediate(go->GetComponentAt(2));
    };
    const int32_t goID = go->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    DestroyObjectImmediate(go);
    EXPECT_EQ(Count(log, kMultipleTimes), 3);
    EXPECT_EQ(Object::IDToPointer(goID), nullptr);
    EXPECT_EQ(Object::IDToPointer(childID), nullptr);
    EXPECT_EQ(Lines("destroyed"), (Names{"destroyed Rigidbody", "destroyed AudioReverbZone", "destroyed AudioListener"}));
}

TEST_F(ObjectDestructionTest, DestroyingDuringTheDeactivationIsRefused) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    // The nested call arrives while the outer one is deactivating the object. It is refused with
    // one message, and the outer call then carries on to the end.
    Find(*go, "AudioReverbZone")->onDeactivate = [go](StandInComponent&) { DestroyObjectImmediate(go); };
    const int32_t goID = go->GetInstanceID();
    DestroyObjectImmediate(go);
    EXPECT_EQ(Count(log, kBeingActivated), 1);
    EXPECT_EQ(Object::IDToPointer(goID), nullptr);

    // A sibling under a parent whose activation pass runs, and a component of a game object in its pass.
    log.Clear();
    GameObject* parent = Make("Parent");
    GameObject* first = MakeChild(parent, "First", {"Transform", "AudioReverbZone", "AudioListener"});
    GameObject* second = MakeChild(parent, "Second");
    // The parent's pass reaches First and runs this hook. Destroying the sibling is refused
    // because the parent is in its pass, and destroying the AudioListener because First is, and
    // each case has its own message.
    Find(*first, "AudioReverbZone")->onDeactivate = [first, second](StandInComponent&) {
        DestroyObjectImmediate(second);
        DestroyObjectImmediate(first->GetComponentAt(2));
    };
    parent->SetActive(false);
    EXPECT_EQ(Count(log, kBeingActivated), 1);
    EXPECT_EQ(Count(log, "Cannot destroy Component while GameObject is being activated or deactivated."), 1);
    // Both refusals leave the hierarchy whole: two children under the parent and three components
    // on the first.
    EXPECT_EQ(parent->GetTransform()->GetChildrenCount(), 2);
    EXPECT_EQ(first->GetComponentCount(), 3);
}

// A descendant whose own activation pass runs stays alive as a root of its own.
TEST_F(ObjectDestructionTest, ADescendantInAnActivationPassSurvivesAsARoot) {
    LogCapture log;
    GameObject* parent = Make("Parent", {"Transform", "AudioListener"});
    GameObject* busy = MakeChild(parent, "Busy", {"Transform", "AudioReverbZone"});
    Find(*busy, "AudioReverbZone")->onDeactivate = [parent](StandInComponent& light) {
        light.onDeactivate = nullptr;
        DestroyObjectImmediate(parent);
    };
    const int32_t parentID = parent->GetInstanceID();
    const int32_t busyID = busy->GetInstanceID();
    // Starts the pass on Busy, and its hook destroys the parent from within. The parent goes, but
    // Busy is still in use by the pass further up the call stack and so must not be deleted.
    busy->SetActive(false);
    EXPECT_EQ(Object::IDToPointer(parentID), nullptr);
    ASSERT_EQ(Object::IDToPointer(busyID), busy);
    EXPECT_EQ(busy->GetTransform()->GetParent(), nullptr);
    EXPECT_FALSE(busy->IsDestroying());
    EXPECT_EQ(Count(log, kBeingActivated), 2); // both passes report it
}

TEST_F(ObjectDestructionTest, ImmediateDestructionMayBeForbidden) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    // The setting is process-wide, so it must return to 0 at the end or later tests could not
    // destroy anything immediately.
    SetImmediateDestructionForbidden(1);
    DestroyObjectImmediate(go->GetComponentAt(1));
    DestroyObjectImmediate(go);
    EXPECT_EQ(Messages(log),
              (Names{"Destroying components immediately is not permitted during physics trigger/contact, animation "
                     "event callbacks or OnValidate. You must use Destroy instead.",
                     "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                     "event callbacks or OnValidate. You must use Destroy instead."}));
    EXPECT_EQ(go->GetComponentCount(), 2);

    // A component without a game object is still destroyed.
    Object* loose =
        Object::Produce(Object::StringToClassID("AudioReverbZone"), 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    const int32_t looseID = loose->GetInstanceID();
    TestEventLog().clear();
    DestroyObjectImmediate(loose);
    // The ban is applied to game objects and to components attached to one. This component has no
    // game object, so it gets its notice and is deleted.
    EXPECT_EQ(Object::IDToPointer(looseID), nullptr);
    EXPECT_EQ(TestEventLog(), (Names{"willDestroy AudioReverbZone", "destroyed AudioReverbZone"}));
    SetImmediateDestructionForbidden(0);
}

TEST_F(ObjectDestructionTest, OtherObjectsAndAssetBundles) {
    LogCapture log;
    Object* bundle = Object::Produce(142, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(bundle, nullptr);
    // An asset bundle is refused by this general entry point but can still be removed through
    // DestroySingleObject, which the test uses to clean up.
    DestroyObjectImmediate(bundle);
    EXPECT_EQ(Messages(log), Names{"Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to "
                                   "destroy an asset bundle."});
    EXPECT_EQ(Object::IDToPointer(bundle->GetInstanceID()), bundle);
    DestroySingleObject(bundle);

    TestThing* thing = ProduceTestObject<TestThing>();
    const int32_t thingID = thing->GetInstanceID();
    DestroyObjectImmediate(thing);
    EXPECT_EQ(Object::IDToPointer(thingID), nullptr);
    // Null is accepted and does nothing.
    DestroyObjectImmediate(nullptr);
}

// Components added by the notices are more than the first pass counted: the batch grows and deletes them too.
TEST_F(ObjectDestructionTest, TheBatchGrowsForComponentsAddedDuringTheNotices) {
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    Find(*go, "AudioReverbZone")->onWillDestroy = [go](StandInComponent&) {
        for (int i = 0; i < 40; ++i)
            AddComponentByName(*go, "BoxCollider");
    };
    TestEventLog().clear();
    DestroyObjectImmediate(go);
    EXPECT_EQ(Lines("destroyed BoxCollider").size(), 40u);

    // The batch starts with room for one object and takes five, so Add has to enlarge it without
    // losing the objects already held.
    ObjectDestructionBatch batch(1);
    std::vector<int32_t> ids;
    for (int i = 0; i < 5; ++i) {
        Object* object = ProduceTestObject<TestThing>();
        ids.push_back(object->GetInstanceID());
        batch.Add(object);
    }
    EXPECT_EQ(batch.GetCount(), 5);
    EXPECT_GE(batch.GetCapacity(), 5);
    batch.DestroyAll();
    for (int32_t id : ids)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

// Destructors run once the registry lock is released: one that waits for a thread looking objects up finishes.
TEST_F(ObjectDestructionTest, DestructorsRunOutsideTheRegistryLock) {
    std::atomic<int> lookedUp{0};
    std::vector<std::thread> threads;
    // Runs from inside a destructor. It starts a thread that needs the registry lock, then polls
    // the counter for up to 200 rounds of 10 ms, about two seconds. The thread can finish its
    // lookup during the wait just when the destroying thread does not hold that lock.
    auto waitForLookup = [&lookedUp, &threads] {
        const int before = lookedUp.load();
        threads.emplace_back([&lookedUp] {
            Object::IDToPointerThreadSafe(12);
            ++lookedUp;
        });
        // Bounded: with the lock held the lookup cannot finish, and the test fails instead of hanging.
        for (int i = 0; i < 200 && lookedUp.load() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone", "AudioListener"});
    Find(*go, "AudioReverbZone")->onDestroyed = waitForLookup;
    DestroyObjectImmediate(go->GetComponentAt(1)); // the single-component path
    Find(*go, "AudioListener")->onDestroyed = waitForLookup;
    DestroyObjectImmediate(go); // the batch
    // A std::thread that is still joinable when destroyed ends the process, so both are joined
    // before the vector goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(lookedUp.load(), 2);
}

// Notes which IDs are detached from their file and whether the entry is to be removed. The lookups
// report nothing available, so no object can be loaded through this manager.
class RecordingPersistentManager : public IPersistentManager {
public:
    void MakeObjectUnpersistent(int32_t instanceID, bool remove) override {
        calls.push_back(std::to_string(instanceID) + (remove ? " remove" : " keep"));
    }
    Object* ReadObject(int32_t) override { return nullptr; }
    Object* ReadObjectByInstanceID(int32_t) override { return nullptr; }
    bool IsObjectAvailable(int32_t) override { return false; }
    std::vector<std::string> calls;
};

TEST_F(ObjectDestructionTest, PersistentObjectsLeaveTheirFileOnlyWhenAHierarchyIsDestroyed) {
    RecordingPersistentManager manager;
    // The hook keeps a pointer to a local object, so it has to be cleared before the test returns.
    SetIPersistentManager(&manager);
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    Component* light = go->GetComponentAt(1);
    light->SetIsPersistent(true);
    const int32_t lightID = light->GetInstanceID();
    DestroyGameObjectHierarchy(*go);
    // Only the AudioReverbZone was marked persistent, so the game object and its Transform cause
    // no call.
    EXPECT_EQ(manager.calls, Names{std::to_string(lightID) + " remove"});

    manager.calls.clear();
    Object* unloaded = ProduceTestObject<TestThing>();
    unloaded->SetIsPersistent(true);
    const int32_t ids[] = {unloaded->GetInstanceID(), 424242, unloaded->GetInstanceID()};
    DestroyObjectsByInstanceID(ids, 3); // unknown IDs skipped, a repeated ID deleted once
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
    // The object was persistent, yet deletion by ID does not touch its file entry, unlike the
    // hierarchy path above.
    EXPECT_TRUE(manager.calls.empty());
    SetIPersistentManager(nullptr);
}

TEST_F(ObjectDestructionTest, ScriptComponents) {
    // The class table is shared by the whole process, so another test may already have registered
    // this ID as something that is not a component. The checks below would then have no component
    // to work on.
    if (!Object::IsDerivedFrom(kScriptBehaviourClassID, Component::kClassID))
        GTEST_SKIP() << "class 114 is registered as a non-component in this process";
    ScopedFakeScriptHost host;
    FakeScriptClass mover("Mover");
    GameObject* go = Make("Go");
    Component* script = AddComponent(*go, kScriptBehaviourClassID, mover.Get());
    ASSERT_NE(script, nullptr);
    // A script component is shown under the name of its script class with a suffix, while other
    // components show their own class name.
    EXPECT_EQ(GetComponentDisplayName(*script), "Mover (Script)");
    EXPECT_EQ(GetComponentDisplayName(*go->GetTransform()), "Transform");

    // A detached script component destroying itself from its own notice.
    LogCapture log;
    Object* loose = Object::Produce(kScriptBehaviourClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    // The object is already being destroyed when its notice runs, so the nested call is refused
    // with one message and the outer call deletes the object once.
    AsStandIn(loose)->onWillDestroy = [](StandInComponent& self) { DestroyObjectImmediate(&self); };
    const int32_t looseID = loose->GetInstanceID();
    DestroyObjectImmediate(loose);
    EXPECT_EQ(Messages(log), Names{kMultipleTimes});
    EXPECT_EQ(Object::IDToPointer(looseID), nullptr);
}

TEST_F(ObjectDestructionTest, AComponentThatDestroysItselfFromItsNoticeEndsQuietly) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    Find(*go, "AudioReverbZone")->onDeactivate = [](StandInComponent& light) {
        // The hook is cleared first so that the nested destruction cannot run it again and
        // recurse.
        light.onDeactivate = nullptr;
        DestroyObjectImmediate(&light);
    };
    DestroyObjectImmediate(go->GetComponentAt(1));
    EXPECT_EQ(ClassNames(*go), (Names{"Transform"}));
    // The request comes during deactivation, before the willDestroy notice, so it is not treated
    // as a repeat. The component is deleted once and nothing is logged, although two destroy calls
    // were under way.
    EXPECT_EQ(Lines("destroyed"), (Names{"destroyed AudioReverbZone"}));
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
