/*
 * Tests the searches that run over the game object hierarchy and over the tag lists, together with
 * the broadcast to many game objects, the text form of an object and the lookup of tag names. The
 * tests build small hierarchies through the fixture, run a search and often compare the result as
 * an ordered list of tags or names, because the order is part of what is promised. The fixture
 * remembers roots by instance ID and destroys them after each test. Script hooks live outside the
 * fixture, so the test that installs them also removes them.
 */
#include "engine/core/object/gameobject/GameObjectSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ScriptCallHooks.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestBehaviours.h"
#include "tests/support/TestComponents.h"

namespace {

class GameObjectSearchTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestComponentClassesRegistered(); }
    void TearDown() override {
        // Looked up by ID because a root may be gone by now, as Doomed is in the broadcast test; a
        // kept pointer would dangle.
        for (int32_t id : m_Roots)
            DestroyTestHierarchy(dynamic_object_cast<GameObject>(Object::IDToPointer(id)));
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

    std::vector<int32_t> m_Roots;
};

// Casts without a check, so the list may hold only TestRecorder objects or objects derived from
// it. A search for plain Component also yields transforms and must be checked by its size instead.
std::vector<std::string> Tags(const DynamicArray<Component*>& components) {
    std::vector<std::string> tags;
    for (Component* component : components)
        tags.push_back(static_cast<TestRecorder*>(component)->tag);
    return tags;
}

std::vector<std::string> NamesOf(const DynamicArray<GameObject*>& gameObjects) {
    std::vector<std::string> names;
    for (GameObject* go : gameObjects)
        names.push_back(go->GetName());
    return names;
}

} // namespace

// Root { r, d:derived } / { A (inactive) { a } / { A1 { a1 } }, B { b } }
TEST_F(GameObjectSearchTest, ComponentsInChildrenComeInPreOrderAndStopBelowInactiveGameObjects) {
    GameObject* root = Root("Root");
    Add<TestRecorder>(*root, "r");
    Add<TestDerivedRecorder>(*root, "d");
    GameObject* a = MakeTestChild(root, "A");
    Add<TestRecorder>(*a, "a");
    GameObject* a1 = MakeTestChild(a, "A1");
    Add<TestRecorder>(*a1, "a1");
    GameObject* b = MakeTestChild(root, "B");
    Add<TestRecorder>(*b, "b");
    // Clears only A's own flag. A1 keeps its own flag and is inactive through its parent alone,
    // which is how the search is shown to skip the whole branch.
    a->Deactivate(kNormalDeactivate);
    ASSERT_TRUE(a1->IsSelfActive());

    // The starting game object is subject to the same activity check as its descendants, so a
    // search from inactive A finds nothing unless inactive ones are included.
    struct Case {
        GameObject* from;
        bool includeInactive;
        std::vector<std::string> expected;
    } cases[] = {
        {root, false, {"r", "d", "b"}},
        {root, true, {"r", "d", "a", "a1", "b"}},
        {a, false, {}},
        {a, true, {"a", "a1"}},
    };
    for (const Case& c : cases) {
        DynamicArray<Component*> result;
        GetComponentsInChildren(*c.from, c.includeInactive, TestRecorder::kClassID, result);
        EXPECT_EQ(Tags(result), c.expected) << c.from->GetName() << " " << c.includeInactive;
    }

    // The exact class: no derived classes, activity ignored; a class no component has exactly finds nothing.
    DynamicArray<Component*> exact;
    GetComponentsInChildrenExactClass(*root, TestRecorder::kClassID, exact);
    EXPECT_EQ(Tags(exact), (std::vector<std::string>{"r", "a", "a1", "b"}));
    DynamicArray<Component*> none;
    GetComponentsInChildrenExactClass(*root, Component::kClassID, none);
    EXPECT_TRUE(none.empty());
    DynamicArray<Component*> derived;
    GetComponentsInChildren(*root, true, Component::kClassID, derived);
    EXPECT_EQ(derived.size(), 4u + 5u) << "four transforms and five recorders";
}

TEST_F(GameObjectSearchTest, ComponentInParentsLooksAtTheGameObjectFirst) {
    GameObject* root = Root("Root");
    TestRecorder* top = Add<TestRecorder>(*root, "top");
    GameObject* middle = MakeTestChild(root, "Middle");
    Add<TestDerivedRecorder>(*middle, "derived");
    GameObject* leaf = MakeTestChild(middle, "Leaf");
    TestRecorder* own = Add<TestRecorder>(*leaf, "own");

    EXPECT_EQ(GetComponentInParents(*leaf, TestRecorder::kClassID), own);
    // Middle's own recorder is of the derived class, so the exact comparison passes over it and
    // the walk goes on to Root.
    EXPECT_EQ(GetComponentInParents(*middle, TestRecorder::kClassID), top) << "exact class only";
    EXPECT_EQ(GetComponentInParents(*leaf, TestSilent::kClassID), nullptr);

    // Produced directly, so it lacks the transform that the fixture's game objects have and there
    // is no hierarchy to walk. It is not in m_Roots either, hence the explicit destruction below.
    GameObject* bare = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_EQ(GetComponentInParents(*bare, Transform::kClassID), nullptr) << "no transform";
    DynamicArray<Component*> result;
    GetComponentsInChildrenExactClass(*bare, Transform::kClassID, result);
    EXPECT_TRUE(result.empty());
    DestroySingleObject(bare);
}

TEST_F(GameObjectSearchTest, TagSearchesWalkTheTaggedActiveList) {
    const uint32_t tag = 4321;
    GameObject* first = Root("First");
    first->SetTag(tag);
    GameObject* hidden = Root("Hidden", false);
    hidden->SetTag(tag);
    Root("Untagged");
    GameObject* second = Root("Second");
    second->SetTag(tag);
    // The neighbouring tag 4322 must not be matched by a search for 4321, and 4323 below belongs
    // to nobody.
    Root("Other")->SetTag(tag + 1);

    // Hidden has the tag but is inactive, so it is not in the list; First is the earliest tagged
    // of the active ones.
    EXPECT_EQ(FindGameObjectWithTag(tag), first);
    DynamicArray<GameObject*> all;
    FindGameObjectsWithTag(tag, all);
    EXPECT_EQ(NamesOf(all), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr) << "untagged game objects are never found";
    EXPECT_EQ(FindGameObjectWithTag(tag + 2), nullptr);

    // Re-tagging moves a game object to the end of the list.
    first->SetTag(tag);
    all.clear();
    FindGameObjectsWithTag(tag, all);
    EXPECT_EQ(NamesOf(all), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(GameObjectSearchTest, ObjectDescriptions) {
    GameObject* go = Root("Main");
    EXPECT_EQ(ObjectToString(nullptr), "null");
    EXPECT_EQ(ObjectToString(go), "Main (TavroEngine.GameObject)");
    // A component has no name of its own here: the text combines its game object's name with the
    // component's class.
    EXPECT_EQ(ObjectToString(go->GetTransform()), "Main (TavroEngine.Transform)");
}

TEST_F(GameObjectSearchTest, MessagesToEveryoneGoInAscendingInstanceIDToAFixedSetOfReceivers) {
    // Made in this order, so their run-time IDs fall: delivery runs newest first.
    GameObject* oldest = Root("Oldest");
    GameObject* doomed = Root("Doomed");
    GameObject* sleeper = Root("Sleeper", false);
    GameObject* newest = Root("Newest");
    // Taken while Doomed is alive, since the handler below runs once more after the object has
    // been destroyed and may then use only the ID.
    const int32_t doomedID = doomed->GetInstanceID();
    std::vector<std::string> received;
    for (GameObject* go : {oldest, doomed, sleeper, newest}) {
        TestRecorder* recorder = Add<TestRecorder>(*go, go->GetName());
        recorder->onLayersChanged = [&received](TestRecorder& self) { received.push_back(self.tag); };
    }
    // Index 0 is the transform, so the recorder sits at index 1. Its handler is replaced by one
    // that changes the set of game objects during delivery: it activates one and destroys another,
    // both of which come after Newest in the order.
    static_cast<TestRecorder*>(newest->GetComponentAt(1))->onLayersChanged = [&](TestRecorder& self) {
        received.push_back(self.tag);
        sleeper->Activate();
        DestroyTestHierarchy(dynamic_object_cast<GameObject>(Object::IDToPointer(doomedID)));
    };

    MessageArgument argument;
    SendMessageToEveryone(kOnLayersChanged, argument);
    // The receivers were fixed before the first delivery. Sleeper was inactive then and is left
    // out although it is active now, and Doomed is skipped because it no longer exists.
    EXPECT_EQ(received, (std::vector<std::string>{"Newest", "Oldest"}));
    received.clear();
    SendMessageToEveryone(kOnLayersChanged, argument);
    // The second broadcast collects its receivers anew, so Sleeper takes its place between Newest
    // and Oldest.
    EXPECT_EQ(received, (std::vector<std::string>{"Newest", "Sleeper", "Oldest"}));
}

TEST_F(GameObjectSearchTest, TheFirstEnabledComponentOnTaggedGameObjects) {
    EnsureTestBehaviourClassRegistered();
    const uint32_t tag = 4400;
    const int32_t classID = TestBehaviour::kClassID;
    GameObject* untagged = Root("Untagged");
    AttachTestBehaviour(*untagged, "untagged");
    GameObject* first = Root("First");
    first->SetTag(tag);
    // First has a disabled behaviour ahead of an enabled one. The search gives up on First after
    // the disabled one, finds no behaviour on None and answers with the one on Later.
    AttachTestBehaviour(*first, "disabled")->SetEnabled(false);
    AttachTestBehaviour(*first, "second on first");
    GameObject* none = Root("None");
    none->SetTag(tag);
    GameObject* later = Root("Later");
    later->SetTag(tag);
    TestBehaviour* enabled = AttachTestBehaviour(*later, "enabled");

    // Only each game object's first such component is looked at.
    EXPECT_EQ(FindEnabledComponentWithTag(tag, classID), enabled);
    enabled->SetEnabled(false);
    // Still nothing, although "second on first" is enabled: it is not the first of its class on
    // its game object.
    EXPECT_EQ(FindEnabledComponentWithTag(tag, classID), nullptr);
    // A component that cannot be switched off counts as enabled.
    TestRecorder* recorder = Add<TestRecorder>(*none, "recorder");
    EXPECT_EQ(FindEnabledComponentWithTag(tag, TestRecorder::kClassID), recorder);
    EXPECT_EQ(FindMainCamera(), nullptr);
}

TEST_F(GameObjectSearchTest, TagNamesFromScripts) {
    RegisterBuiltinTagsAndLayers();
    EXPECT_EQ(TagFromScriptString("MainCamera"), 5);
    EXPECT_EQ(TagFromScriptString("Untagged"), 0);
    {
        LogCapture log;
        // Without script hooks the failure is logged and reported as -1, which stays distinct from
        // 0, the valid result for "Untagged".
        EXPECT_EQ(TagFromScriptString("Nope"), -1);
        EXPECT_TRUE(log.Contains("Tag: Nope is not defined!"));
    }

    struct ScriptException {
        std::string message;
    };
    ScriptCallHooks hooks;
    // Throwing from the hook leaves TagFromScriptString at the point of the error, so the line
    // after the call is reached only if the exception was not raised.
    hooks.raiseException = [](const char* message) { throw ScriptException{message}; };
    SetScriptCallHooks(&hooks);
    try {
        TagFromScriptString("Nope");
        ADD_FAILURE() << "the script exception does not return";
    } catch (const ScriptException& exception) {
        EXPECT_EQ(exception.message, "Tag: Nope is not defined!");
    }
    // The hooks object is local to this test and was handed over by address, so it must be
    // unregistered before it goes out of scope.
    SetScriptCallHooks(nullptr);
}
