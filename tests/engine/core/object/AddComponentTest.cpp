/*
 * Checks adding components to game objects by class name, class ID and script class. An addition
 * collects the missing requirements and tests them against what the object holds, then creates,
 * attaches and awakens them in dependency order, so a refusal leaves the object as it was. Tests
 * build an object with Make, add to it, and compare ClassNames, the exact error text or the shared
 * event log. The script tests work against a fake host, whose records say which classes exist,
 * what they require and which script a component received. Static hooks run code inside an awake
 * to destroy things halfway.
 */
#include "engine/core/object/gameobject/AddComponent.h"

#include <gtest/gtest.h>

#include "engine/core/utility/DynamicArray.h"
#include "tests/engine/core/object/ComponentTestFixture.h"
#include "tests/engine/core/object/FakeScriptHost.h"

namespace {

using Names = std::vector<std::string>;

class AddComponentTest : public ComponentTestFixture {
protected:
    // Adds by name and returns the message (empty on success).
    static std::string Refusal(GameObject& go, const char* className) {
        std::string error;
        Component* component = AddComponentByName(go, className, &error);
        // Failure and message must go together here. An addition whose component destroys itself
        // returns null with no message, so such cases can't go through this helper.
        EXPECT_EQ(component == nullptr, !error.empty()) << className << ": " << error;
        return error;
    }
};

TEST_F(AddComponentTest, MissingRequirementsAreCreatedFirstInDependencyOrder) {
    struct Case {
        const char* added;
        std::initializer_list<const char*> start;
        Names result;
    };
    const Case cases[] = {
        {"HingeJoint", {"Transform"}, {"Transform", "Rigidbody", "HingeJoint"}},
        // Transform through Renderer and InteractiveCloth; the transform always ends first.
        {"ClothRenderer", {}, {"Transform", "InteractiveCloth", "ClothRenderer"}},
        {"SpringJoint2D", {}, {"Transform", "Rigidbody2D", "SpringJoint2D"}},
        {"FlareLayer", {"Transform"}, {"Transform", "Camera", "FlareLayer"}},
        // Satisfied by a derived class already present.
        {"AudioLowPassFilter", {"Transform", "AudioListener"}, {"Transform", "AudioListener", "AudioLowPassFilter"}},
    };
    // A requirement already met adds nothing: with Transform present, HingeJoint brings just
    // Rigidbody, while ClothRenderer on an empty object brings Transform and InteractiveCloth as
    // well. Since results are compared in component order, a requirement placed behind the
    // component that needs it fails the test.
    for (const Case& c : cases) {
        GameObject* go = Make("Go", c.start);
        std::string error;
        Component* added = AddComponentByName(*go, c.added, &error);
        ASSERT_NE(added, nullptr) << c.added << ": " << error;
        EXPECT_EQ(added->GetClassName(), std::string(c.added));
        EXPECT_EQ(ClassNames(*go), c.result) << c.added;
        EXPECT_TRUE(error.empty());
    }
}

TEST_F(AddComponentTest, ComponentsAreProducedResetAttachedAndAwakenedAsCreatedFromCode) {
    GameObject* go = Make("Go");
    // Drops whatever Make logged, so the comparison below covers the addition alone.
    TestEventLog().clear();
    Component* joint = AddComponent(*go, Object::StringToClassID("HingeJoint"));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetGameObject(), go);
    // Attached to an active game object (8), then awakened as created from code (4); the requirement first.
    EXPECT_EQ(TestEventLog(),
              (Names{"awake Rigidbody 8", "awake Rigidbody 4", "awake HingeJoint 8", "awake HingeJoint 4"}));
}

TEST_F(AddComponentTest, CanvasGetsARectTransformThatReplacesTheTransform) {
    GameObject* parent = Make("Parent");
    GameObject* go = MakeChild(parent, "Go");
    GameObject* child = MakeChild(go, "Child");
    // A position, a parent and a child are in place first, because the replacement must carry over
    // all three.
    go->GetTransform()->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));

    Component* canvas = AddComponentByName(*go, "Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(ClassNames(*go), (Names{"RectTransform", "Canvas"}));
    // Fetched again after the addition, since the transform returned earlier has been replaced.
    // rect must then point to its parent and child, and the child must point back to rect.
    Transform* rect = go->GetTransform();
    EXPECT_EQ(rect->GetClassID(), kRectTransformClassID);
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rect->GetParent(), parent->GetTransform());
    ASSERT_EQ(rect->GetChildrenCount(), 1);
    EXPECT_EQ(rect->GetChild(0), child->GetTransform());
    EXPECT_EQ(child->GetTransform()->GetParent(), rect);
}

TEST_F(AddComponentTest, RefusalsCarryTheExactTextAndCreateNothing) {
    struct Case {
        std::initializer_list<const char*> start;
        const char* added;
        const char* message;
    };
    // The order of the checks shows in the texts. Collider is refused as abstract next to a lone
    // Transform, but as already added once a BoxCollider is there. AudioLowPassFilter accepts
    // either of two classes, so neither is created for it and the message names both. HingeJoint2D
    // fails through its requirement, yet the message names the class that was asked for. A
    // namespace is cut off before the name is reported.
    const Case cases[] = {
        {{"Transform", "BoxCollider"},
         "Rigidbody2D",
         "Can't add component 'Rigidbody2D' to Go because it conflicts with the existing 'BoxCollider' derived "
         "component!"},
        {{"Transform", "MeshFilter"},
         "SpriteRenderer",
         "Can't add component 'SpriteRenderer' to Go because it conflicts with the existing 'MeshFilter' derived "
         "component!"},
        // The requirement (Rigidbody2D) conflicts with the Rigidbody already there.
        {{"Transform", "Rigidbody"},
         "HingeJoint2D",
         "Can't add component 'HingeJoint2D' to Go because it conflicts with the existing 'Rigidbody' derived "
         "component!"},
        {{"Transform", "Rigidbody"},
         "Rigidbody",
         "Can't add component 'Rigidbody' to Go because such a component is already added to the game object!"},
        {{"Transform"},
         "Collider",
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from "
         "'Collider' instead."},
        // One component per class answers before the abstract check.
        {{"Transform", "BoxCollider"},
         "Collider",
         "Can't add component 'Collider' to Go because such a component is already added to the game object!"},
        {{"Transform"},
         "AudioLowPassFilter",
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game "
         "object 'Go' first."},
        {{"Transform"}, "GameObject", "Can't add component because 'GameObject' is not derived from Component."},
        {{"Transform"}, "NoSuchThing", "Can't add component because class 'NoSuchThing' doesn't exist!"},
        {{"Transform"}, "TavroEngine.NoSuchThing", "Can't add component because class 'NoSuchThing' doesn't exist!"},
    };
    for (const Case& c : cases) {
        GameObject* go = Make("Go", c.start);
        // Taken before the attempt, so a requirement created ahead of the refusal would show up as
        // a difference.
        const Names before = ClassNames(*go);
        EXPECT_EQ(Refusal(*go, c.added), c.message);
        EXPECT_EQ(ClassNames(*go), before) << c.added;
    }
}

TEST_F(AddComponentTest, ClassesThatAllowMultipleInclusionAreAddedAgain) {
    GameObject* go = Make("Go", {"Transform", "BoxCollider", "AudioSource"});
    // Existing instances don't block these classes, and the new ones go to the end of the list.
    // The second call also shows that a name qualified with the engine namespace finds the same
    // class.
    EXPECT_NE(AddComponentByName(*go, "BoxCollider"), nullptr);
    EXPECT_NE(AddComponentByName(*go, "TavroEngine.AudioSource"), nullptr);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "BoxCollider", "AudioSource", "BoxCollider", "AudioSource"}));
}

TEST_F(AddComponentTest, ATransformIsNotAddedNextToARectTransform) {
    GameObject* go = Make("Go", {"RectTransform"});
    EXPECT_EQ(Refusal(*go, "Transform"),
              "Can't add component 'Transform' to Go because such a component is already added to the game object!");

    std::string error;
    // Called directly, the inner function skips the check that answered above and refuses a second
    // Transform itself, with a text of its own. Make has already given Other its Transform.
    EXPECT_EQ(AddComponentInternal(*Make("Other"), Transform::kClassID, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
}

TEST_F(AddComponentTest, AGeneratedPrefabIsNotModified) {
    GameObject* go = Make("Prefab");
    go->SetIsPersistent(true);
    go->SetHideFlags(kNotEditable);
    EXPECT_EQ(Refusal(*go, "AudioReverbZone"), "Can't add component 'AudioReverbZone' to Prefab because the game object is a generated "
                                     "prefab and can only be modified through an AssetPostprocessor.");
    go->SetIsPersistent(false);
}

TEST_F(AddComponentTest, CreatingFromComponentNames) {
    GameObject* cam = Make("Cam", {"Transform", "Camera"});
    ASSERT_NE(cam, nullptr);
    EXPECT_STREQ(cam->GetName(), "Cam");
    EXPECT_TRUE(cam->IsActive());
    EXPECT_EQ(ClassNames(*cam), (Names{"Transform", "Camera"}));

    // A failed name is logged and the rest are still added; a null entry ends the list.
    LogCapture log;
    GameObject* partial = Make("Partial", {"Transform", "Nope", "Rigidbody", nullptr, "AudioReverbZone"});
    EXPECT_EQ(ClassNames(*partial), (Names{"Transform", "Rigidbody"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Text().find("Can't add component because class 'Nope' doesn't exist!"), std::string::npos);

    // Each name's message is its own: a later name that fails without one (it destroyed itself) logs nothing, and
    // never the earlier name's message again.
    StandInComponent::s_OnAnyAwake = [](StandInComponent& c) {
        if (std::string(c.GetClassName()) == "Rigidbody")
            DestroyObjectImmediate(&c);
    };
    LogCapture again;
    Make("Again", {"Transform", "Nope", "Rigidbody"});
    EXPECT_EQ(again.Entries().size(), 1u) << again.Text();
    // The hook is static and would otherwise stay in force for the awakes that follow.
    StandInComponent::s_OnAnyAwake = nullptr;

    GameObject* hidden =
        CreateGameObjectWithHideFlags("Hidden", false, kHideAndDontSave, {"Transform", "AudioReverbZone"});
    // Created without Make, so the fixture has to be told of the object here, by its ID.
    m_Made.push_back(hidden->GetInstanceID());
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(hidden->GetComponentAt(1)->GetHideFlags(), uint32_t(kHideAndDontSave));
    // An inactive object still gets the awake for creation from code (4) as its last event.
    EXPECT_EQ(TestEventLog().back(), "awake AudioReverbZone 4");
}

// Code run while a component is attached may destroy it, or the whole game object; nothing after that is touched.
TEST_F(AddComponentTest, DestructionDuringTheAdditionStopsIt) {
    GameObject* go = Make("Go");
    // Rigidbody is removed at its first awake, while AddComponentByName is still at work on it.
    StandInComponent::s_OnAnyAwake = [](StandInComponent& c) {
        if (std::string(c.GetClassName()) == "Rigidbody")
            DestroyObjectImmediate(&c);
    };
    std::string error;
    EXPECT_EQ(AddComponentByName(*go, "Rigidbody", &error), nullptr); // destroyed itself: no result, no message
    EXPECT_EQ(error, "");
    // A requirement that destroyed itself does not stop the component that needed it.
    EXPECT_NE(AddComponentByName(*go, "HingeJoint"), nullptr);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "HingeJoint"}));

    GameObject* doomed = Make("Doomed");
    // Saved up front, because doomed points to a destroyed object after the call and must not be
    // read; the ID can still be looked up.
    const int32_t doomedID = doomed->GetInstanceID();
    // Installed after Make, so the object is complete first. The requirement, Rigidbody, is
    // awakened before HingeJoint, so its awake already destroys the object and the addition ends
    // there with null.
    StandInComponent::s_OnAnyAwake = [](StandInComponent& c) { DestroyObjectImmediate(c.GetGameObject()); };
    EXPECT_EQ(AddComponentByName(*doomed, "HingeJoint"), nullptr);
    EXPECT_EQ(Object::IDToPointer(doomedID), nullptr);
}

TEST_F(AddComponentTest, TheChecksAloneChangeNothing) {
    GameObject* go = Make("Go", {"Transform", "BoxCollider"});
    const int32_t rigidbody2D = Object::StringToClassID("Rigidbody2D");
    // Rigidbody2D conflicts with the BoxCollider, a second BoxCollider is allowed, and Collider is
    // refused although a BoxCollider, which derives from it, could be added again.
    EXPECT_FALSE(CanAddComponentOfClass(*go, rigidbody2D));
    EXPECT_TRUE(CanAddComponentOfClass(*go, Object::StringToClassID("BoxCollider")));
    EXPECT_FALSE(CanAddComponentOfClass(*go, Object::StringToClassID("Collider")));
    EXPECT_TRUE(CheckRequiredComponentCanBeAdded(*go, Object::StringToClassID("Rigidbody"), nullptr));

    // The caller supplies both lists. toAdd receives the classes in creation order, requirements
    // first; Transform is on the object already and so isn't listed.
    DynamicArray<ComponentToAdd> toAdd(kMemTempAlloc);
    DynamicArray<ComponentToAdd> visited(kMemTempAlloc);
    EXPECT_TRUE(CollectComponentsToAdd(*go, Object::StringToClassID("FixedJoint"), nullptr, toAdd, visited, nullptr));
    ASSERT_EQ(toAdd.size(), 2u);
    EXPECT_EQ(toAdd[0].classID, Object::StringToClassID("Rigidbody"));
    EXPECT_EQ(toAdd[1].classID, Object::StringToClassID("FixedJoint"));
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "BoxCollider"}));
}

// --- Script components ---------------------------------------------------------------------------------------------

class AddScriptComponentTest : public AddComponentTest {
protected:
    void SetUp() override {
        AddComponentTest::SetUp();
        // Skipping here ends SetUp at once and keeps the test body from running, so the host gets
        // no classes in that case.
        if (!Object::IsDerivedFrom(kScriptBehaviourClassID, Component::kClassID))
            GTEST_SKIP() << "class 114 is registered as a non-component in this process";
        // These seven become known scripts. rigidbodyType, rigidbody2DType and unknownType are
        // left out, so they can be reached as required types but not found as scripts.
        for (FakeScriptClass* c : {&base, &derived, &other, &plain, &needsBody, &needsScript, &needsBoth})
            host.classes.push_back(c);
    }
    // A script component has the engine class ScriptBehaviour; the record passed beside it decides
    // which script it gets.
    Component* AddScript(GameObject& go, FakeScriptClass& scriptClass, std::string* error = nullptr) {
        return AddComponent(go, kScriptBehaviourClassID, scriptClass.Get(), error);
    }

    ScopedFakeScriptHost host;
    // Base carries the one-per-object mark (true). Derived and Other name Base as their parent and
    // so come under its limit without a mark of their own.
    FakeScriptClass base{"Base", "", nullptr, true};
    FakeScriptClass derived{"Derived", "", &base};
    FakeScriptClass other{"Other", "", &base};
    FakeScriptClass plain{"Plain"};
    // The namespace is spelt in lower case here and in mixed case on the next record, and both
    // must resolve to engine classes, so the match ignores case.
    FakeScriptClass rigidbodyType{"Rigidbody", "tavroengine", nullptr, false, {}, false};
    FakeScriptClass rigidbody2DType{"Rigidbody2D", "TavroEngine", nullptr, false, {}, false};
    FakeScriptClass unknownType{"Unknown", "Elsewhere", nullptr, false, {}, false};
    // The two entries that lead nowhere come first, so Rigidbody is added only if the search goes
    // on past them.
    FakeScriptClass needsBody{"NeedsBody", "", nullptr, false, {nullptr, &unknownType, &rigidbodyType}};
    FakeScriptClass needsScript{"NeedsScript", "", nullptr, false, {&plain}};
    FakeScriptClass needsBoth{"NeedsBoth", "", nullptr, false, {&rigidbodyType, &rigidbody2DType}};
};

TEST_F(AddScriptComponentTest, ScriptsAreAssignedAndMayBeAddedByName) {
    GameObject* go = Make("Go");
    Component* first = AddComponentByName(*go, "Plain");
    Component* second = AddScript(*go, plain);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host.assigned[first], &plain);
    EXPECT_EQ(host.assigned[second], &plain);
    // ClassNames reports the engine class, the same for both, so which script a component runs has
    // to be read from host.assigned.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "ScriptBehaviour", "ScriptBehaviour"}));

    // A record found by its class name but without a class still gives a script component, one without a script.
    FakeScriptClass uncompiled{"Uncompiled"};
    uncompiled.recordHasClass = false;
    host.classes.push_back(&uncompiled);
    std::string error;
    Component* third = AddComponentByName(*go, "Uncompiled", &error);
    ASSERT_NE(third, nullptr) << error;
    EXPECT_EQ(error, "");
    // at() throws when third has no entry, whereas operator[] would insert a null one and pass
    // even if nothing had been assigned.
    EXPECT_EQ(host.assigned.at(third), nullptr);
    EXPECT_EQ(go->GetComponentCount(), 4);
    EXPECT_EQ(AddComponentByName(*go, "Nameless", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nameless' doesn't exist!");
}

TEST_F(AddScriptComponentTest, RequiredTypesAreEngineComponentsOrScripts) {
    GameObject* go = Make("Go");
    Component* added = AddScript(*go, needsBody);
    ASSERT_NE(added, nullptr);
    // The null entry and the type that is neither an engine component nor a known script are passed over.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "Rigidbody", "ScriptBehaviour"}));
    EXPECT_EQ(host.assigned[added], &needsBody);

    GameObject* scripted = Make("Scripted");
    Component* needs = AddScript(*scripted, needsScript);
    ASSERT_NE(needs, nullptr);
    // Transform, Plain, NeedsScript: the required script is created first and sits at index 1.
    ASSERT_EQ(scripted->GetComponentCount(), 3);
    EXPECT_EQ(host.assigned[scripted->GetComponentAt(1)], &plain);
    EXPECT_EQ(scripted->GetComponentAt(2), needs);

    // Present already (its engine counterpart is known): nothing more is added.
    host.engineClasses[Object::StringToClassID("Rigidbody")] = &rigidbodyType;
    GameObject* body = Make("Body", {"Transform", "Rigidbody"});
    ASSERT_NE(AddScript(*body, needsBody), nullptr);
    EXPECT_EQ(ClassNames(*body), (Names{"Transform", "Rigidbody", "ScriptBehaviour"}));
}

TEST_F(AddScriptComponentTest, APendingRequirementConflictsWithTheNextOne) {
    GameObject* go = Make("Go");
    std::string error;
    // No Rigidbody exists yet, it is merely planned, which is why the message lacks the word
    // "existing" used for conflicts with components already present. The plan is dropped whole, so
    // Rigidbody isn't created either.
    EXPECT_EQ(AddScript(*go, needsBoth, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Rigidbody2D' to Go because it conflicts with the 'Rigidbody' derived "
                     "component!");
    EXPECT_EQ(ClassNames(*go), (Names{"Transform"}));
}

TEST_F(AddScriptComponentTest, OnePerGameObjectAttribute) {
    std::string error;
    GameObject* withBase = Make("WithBase");
    ASSERT_NE(AddScript(*withBase, base), nullptr);
    EXPECT_EQ(AddScript(*withBase, derived, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Derived' to WithBase because a 'Base' is already added to the game object!");
    EXPECT_EQ(AddScript(*withBase, base, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Base' to WithBase because a 'Base' is already added to the game object!");

    GameObject* withDerived = Make("WithDerived");
    ASSERT_NE(AddScript(*withDerived, derived), nullptr);
    // Other and Derived are siblings that share the limit through Base. As the component present
    // is not itself of the marked class, a second sentence names Base; above, where a Base was
    // present, that sentence is left out.
    EXPECT_EQ(AddScript(*withDerived, other, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Other' to WithDerived because a 'Derived' is already added to the game object!\nA "
                     "GameObject can only contain one 'Base' component");
    EXPECT_EQ(AddScript(*withDerived, base, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Base' to WithDerived because a 'Derived' is already added to the game object!\nA "
                     "GameObject can only contain one 'Base' component");
    EXPECT_NE(AddScript(*withDerived, plain), nullptr);
}

TEST_F(AddScriptComponentTest, UnusableScriptRecordsAreRefused) {
    struct Case {
        int32_t scriptType;
        bool editor;
        const char* message;
    };
    // The first three rows fix the order of the checks: -3 answers with the file name text even
    // for an editor script, while -5 gives the editor text when the flag is set and the interface
    // text when it isn't. So the file name check comes before the editor check, and that before
    // the interface check.
    const Case cases[] = {
        {-3, true,
         "Can't add script behaviour Broken. The scripts file name does not match the name of the class "
         "defined in the script!"},
        {-5, true,
         "Can't add script behaviour Broken because it is an editor script. To attach a script it needs to "
         "be outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Broken. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Broken. The script class can't be abstract!"},
        {-1, false,
         "Script Broken has not finished compilation yet. Please wait until compilation of the script has "
         "finished and try again."},
        {-6, false, "Can't add script behaviour Broken. Generic ScriptBehaviours are not supported!"},
        {7, false, "Can't add script behaviour Broken. The script needs to derive from ScriptBehaviour!"},
    };
    GameObject* go = Make("Go");
    for (const Case& c : cases) {
        FakeScriptClass broken{"Broken"};
        broken.scriptType = c.scriptType;
        broken.isEditorScript = c.editor;
        std::string error;
        EXPECT_EQ(AddScript(*go, broken, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    // The refusals come before a script is assigned or a component attached; the one component
    // left is the Transform.
    EXPECT_EQ(host.assignCalls, 0);
    EXPECT_EQ(go->GetComponentCount(), 1);
}

TEST_F(AddScriptComponentTest, ComponentMatchesScriptClassUsesTheEngineCounterpart) {
    GameObject* go = Make("Go", {"Transform", "Rigidbody"});
    Component* script = AddScript(*go, derived);
    Component* rigidbody = go->GetComponentAt(1);
    // Derived matches Base because the comparison follows the parents of the component's script.
    EXPECT_TRUE(ComponentMatchesScriptClass(script, base.Get()));
    EXPECT_FALSE(ComponentMatchesScriptClass(script, plain.Get()));
    EXPECT_FALSE(ComponentMatchesScriptClass(rigidbody, rigidbodyType.Get())); // no counterpart registered
    host.engineClasses[Object::StringToClassID("Rigidbody")] = &rigidbodyType;
    EXPECT_TRUE(ComponentMatchesScriptClass(rigidbody, rigidbodyType.Get()));
    EXPECT_FALSE(ComponentMatchesScriptClass(rigidbody, nullptr));
}

} // namespace
