/*
 * Runs small script classes through the engine's behaviour code and compares the messages they
 * receive, in order, with literal lists. The script classes append strings to the shared
 * ScriptEvents() list, while gPlan or fields on an instance tell them to throw, destroy, disable
 * or nest a pass in the middle of a message. The fixture resets gPlan before each test, and tests
 * that look at one phase clear the event list first. Tests that swap global hooks, passes or list
 * accessors put the previous ones back, since these outlive a single test.
 */
#include "engine/script/ScriptBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptObjectHolds.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/serialize/CloneObject.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptBehaviourTestCases {

namespace BehaviourTest {

// What the next Lifecycle instances do besides recording.
struct Plan {
    bool throwInAwake = false;
    // Stays set until the fixture resets the plan, unlike the two pointers below, which the Update
    // that uses them clears.
    bool destroyGameObjectInUpdate = false;
    ::ScriptBehaviour* disableInUpdate = nullptr; // an UpdateOnly's Update disables this component, once
    // Compared with the tag by content, not by address, so any string with the same characters
    // selects the instance.
    const char* nestPassFrom = nullptr;            // the UpdateOnly of this tag runs the update pass itself, once
    bool throwInConstructor = false;
};
// Shared by all script classes here. It must be filled in before the message it affects: for Awake
// and the constructor that means before AddScript, because both run inside that call.
Plan gPlan;

// Notes each message it receives as "tag:message", so a test can read the whole sequence from one
// list. It declares the full set of loop messages, which makes a missing or extra call show up as
// a difference in that list.
class Lifecycle : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Lifecycle, TavroEngine::ScriptBehaviour)
    void Note(const char* message) { ScriptEvents().push_back(std::string(tag) + ":" + message); }
    void Awake() {
        // Noted before the throw, so the list shows that Awake was entered even when it fails.
        Note("Awake");
        if (gPlan.throwInAwake)
            throw System::InvalidOperationException(System::String(u"awake failed"));
    }
    void OnEnable() { Note("OnEnable"); }
    void Start() { Note("Start"); }
    void FixedUpdate() { Note("FixedUpdate"); }
    void Update() {
        Note("Update");
        if (gPlan.destroyGameObjectInUpdate) {
            // OnDisable and OnDestroy run inside this call, so their notes come before "after
            // destroy". From here on the component is gone, and only members of the script
            // instance, such as tag, may be used.
            DestroyObjectImmediate(NativeOf(this)->GetGameObject());
            Note("after destroy"); // the instance outlives its component until the end of the frame
        }
    }
    void LateUpdate() { Note("LateUpdate"); }
    void OnDisable() { Note("OnDisable"); }
    void OnDestroy() { Note("OnDestroy"); }
    // 2.5 has an exact binary form, so comparing the float with == is reliable. Any other value is
    // noted with a question mark and fails the comparison of the lists.
    void OnJointBreak(float force) { Note(force == 2.5f ? "OnJointBreak 2.5" : "OnJointBreak ?"); }
    void OnWillRenderObject() { Note("OnWillRenderObject"); }
    const char* tag = "L";
};

// A script object that notes its disable messages; it can destroy its own engine object from OnDisable.
class Data : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(Data, TavroEngine::ScriptableObject)
    void OnDisable() {
        ScriptEvents().push_back("D:OnDisable");
        if (destroyInDisable)
            DestroyObjectImmediate(NativeOf(this));
    }

public:
    // A field of the instance rather than part of gPlan, so that one Data object can destroy
    // itself while others in the same test merely note the message.
    bool destroyInDisable = false;
};

class GUIUser : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GUIUser, TavroEngine::ScriptBehaviour)
    void OnGUI() { ScriptEvents().push_back("G:OnGUI"); }
};

// OnGUI and OnRenderObject, for the order of the two lists (Late's script asset gets a later execution order).
class Drawer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Drawer, TavroEngine::ScriptBehaviour)
    void OnGUI() {}
    // The bodies are empty because the list test looks at which lists a Drawer joins and in what
    // order, and never needs the messages to do anything.
    void OnRenderObject() {}
};
// A class of its own, so that it can have a script asset with a different execution order from
// Drawer's. It inherits both drawing messages and therefore belongs in the same two lists.
class LateDrawer : public Drawer {
    TAVRO_SCRIPT_CLASS(LateDrawer, Drawer)
};

// Has Update and no other message, which lets tests count update passes without the noise of Start
// or the fixed and late updates. Its two hooks into gPlan change the running pass from inside.
class UpdateOnly : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UpdateOnly, TavroEngine::ScriptBehaviour)
    void Update() {
        ScriptEvents().push_back(std::string(tag) + ":Update");
        if (::ScriptBehaviour* other = gPlan.disableInUpdate) {
            // Cleared before it is acted on, so one Update of one instance uses it; the next
            // UpdateOnly in the same pass finds null and only notes its call.
            gPlan.disableInUpdate = nullptr;
            other->SetEnabled(false);
        }
        if (gPlan.nestPassFrom != nullptr && std::string(tag) == gPlan.nestPassFrom) {
            // Must be cleared before the nested pass: that pass calls this same Update again, and
            // with the field still set it would start another pass each time without end.
            gPlan.nestPassFrom = nullptr;
            GetBehaviourManager()->Update();
        }
    }
    // The default also identifies a fresh instance: after a test has renamed the tag, seeing "U"
    // again means that the script was replaced.
    const char* tag = "U";
};
// Adds nothing but a distinct class, so it can carry its own script asset and execution order.
// Update is inherited and is not registered again for it below.
class Early : public UpdateOnly {
    TAVRO_SCRIPT_CLASS(Early, UpdateOnly)
};

// Update records the script stack it sees; a Thrower's throws when `fail` is set.
class Thrower : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Thrower, TavroEngine::ScriptBehaviour)
    void Update() {
        // The trace is taken before the throw, so the frame is recorded for failing and succeeding
        // calls alike.
        ScriptEvents().push_back(std::string(tag) + ":" + ExtractStackTrace());
        if (fail)
            throw System::InvalidOperationException(System::String(u"update failed"));
    }
    const char* tag = "T";
    bool fail = false;
};
// Records its trace like Thrower but cannot fail. Placed between two failing scripts, it shows
// whether a frame left behind by the first one leaks into the next call.
class Bystander : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Bystander, TavroEngine::ScriptBehaviour)
    void Update() { ScriptEvents().push_back(std::string(tag) + ":" + ExtractStackTrace()); }
    const char* tag = "B";
};

class CoroutineStart : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CoroutineStart, TavroEngine::ScriptBehaviour)
    IEnumerator Start() {
        ScriptEvents().push_back("C:Start 1");
        // Suspends Start here. The test expects the rest to run in the second frame, after that
        // frame's Update.
        co_yield nullptr;
        ScriptEvents().push_back("C:Start 2");
    }
    void Update() { ScriptEvents().push_back("C:Update"); }
};

// Its constructor body notes whether it already reaches its component, and throws when planned.
class Assembling : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Assembling, TavroEngine::ScriptBehaviour)

public:
    // NativeOf(this) is null unless the instance has already been attached to its component, so
    // the note tells the two orders apart. It is written before the planned throw and is therefore
    // present in both cases.
    void ScriptConstructor() {
        ScriptEvents().push_back(NativeOf(this) != nullptr ? "A:constructed on its component" : "A:constructed alone");
        if (gPlan.throwInConstructor)
            throw System::InvalidOperationException(System::String(u"constructor failed"));
    }
    void Awake() { ScriptEvents().push_back("A:Awake"); }
    void Update() { ScriptEvents().push_back("A:Update"); }
};

// One method per parameter kind. Each notes the type it was called with and the value it received,
// so a conversion that picks the wrong type or value is visible in the text.
class Receiver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Receiver, TavroEngine::ScriptBehaviour)
    void TakeInt(int32_t value) { ScriptEvents().push_back("int " + std::to_string(value)); }
    // std::to_string prints a float with six decimals, so 3 is noted as "float 3.000000".
    void TakeFloat(float value) { ScriptEvents().push_back("float " + std::to_string(value)); }
    void TakeString(System::String value) { ScriptEvents().push_back("string " + value.ToUTF8()); }
    void TakeObject(Ref<System::Object> value) { ScriptEvents().push_back(value != nullptr ? "object" : "null"); }
    void TakeNothing() { ScriptEvents().push_back("nothing"); }
    void TakeTwo(int32_t, int32_t) { ScriptEvents().push_back("two"); }
};

// No method is listed in this body or in GUIUser's, yet the tests below expect Data's OnDisable
// and GUIUser's OnGUI to be delivered.
TAVRO_REGISTER_SCRIPT_CLASS(Data, "BehaviourTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIUser, "BehaviourTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Lifecycle, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&Lifecycle::Awake>();
    klass.Method<&Lifecycle::OnEnable>();
    klass.Method<&Lifecycle::Start>();
    klass.Method<&Lifecycle::FixedUpdate>();
    klass.Method<&Lifecycle::Update>();
    klass.Method<&Lifecycle::LateUpdate>();
    klass.Method<&Lifecycle::OnDisable>();
    klass.Method<&Lifecycle::OnDestroy>();
    klass.Method<&Lifecycle::OnJointBreak>();
    klass.Method<&Lifecycle::OnWillRenderObject>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Drawer, "BehaviourTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(LateDrawer, "BehaviourTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UpdateOnly, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&UpdateOnly::Update>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Early, "BehaviourTest", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Thrower, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&Thrower::Update>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Bystander, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&Bystander::Update>();
}
TAVRO_REGISTER_SCRIPT_CLASS(CoroutineStart, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&CoroutineStart::Start>();
    klass.Method<&CoroutineStart::Update>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Assembling, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&Assembling::Awake>();
    klass.Method<&Assembling::Update>();
}
// The argument test looks these methods up by name through FindMethod, so a method added to its
// table has to be registered here as well.
TAVRO_REGISTER_SCRIPT_CLASS(Receiver, "BehaviourTest", "Tovrin1.dll") {
    klass.Method<&Receiver::TakeInt>();
    klass.Method<&Receiver::TakeFloat>();
    klass.Method<&Receiver::TakeString>();
    klass.Method<&Receiver::TakeObject>();
    klass.Method<&Receiver::TakeNothing>();
    klass.Method<&Receiver::TakeTwo>();
}

} // namespace BehaviourTest

namespace {

using namespace BehaviourTest;
using Events = std::vector<std::string>;

class ScriptBehaviourTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        // gPlan is a global, so a plan that one test set and did not use up, such as throwInAwake,
        // would otherwise change the scripts of the next test.
        gPlan = Plan();
    }
};

TEST_F(ScriptBehaviourTest, MessagesFollowTheLifecycleOrder) {
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), 0);
    EXPECT_EQ(behaviour->GetScriptFullClassName(), "BehaviourTest.Lifecycle");
    // Awake and OnEnable have already run when AddScript returns; Start waits for the first frame.
    EXPECT_EQ(ScriptEvents(), (Events{"L:Awake", "L:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"L:Awake", "L:OnEnable", "L:Start", "L:FixedUpdate", "L:Update", "L:LateUpdate",
                                      "L:FixedUpdate", "L:Update", "L:LateUpdate"}));
    // After the clear, the frame run while disabled must add nothing. Enabling again sends
    // OnEnable but no second Start, and destroying an enabled behaviour sends OnDisable before
    // OnDestroy.
    ScriptEvents().clear();
    behaviour->SetEnabled(false);
    Frame();
    behaviour->SetEnabled(true);
    DestroyObjectImmediate(behaviour->GetGameObject());
    EXPECT_EQ(ScriptEvents(), (Events{"L:OnDisable", "L:OnEnable", "L:OnDisable", "L:OnDestroy"}));
}

// Unloading unused assets tells a script object with a script asset that it goes, with "OnDisable" (awoken or not)
// and no "OnDestroy"; script components, and script objects made without an asset, hear nothing. The answer is
// whether the instance outlived the messages.
TEST_F(ScriptBehaviourTest, UnloadingTellsOnlyScriptObjectsWithAScriptAsset) {
    // Restored afterwards: later tests (the unused-asset sweep) rely on the hooks the script host installed.
    const ScriptLivenessHooks previous = GetScriptLivenessHooks();
    InstallScriptLivenessHooks();
    const ScriptLivenessHooks& hooks = GetScriptLivenessHooks();
    ASSERT_NE(hooks.notifyDisableForUnload, nullptr);
    ScriptBehaviour* component = AddScript(Lifecycle::StaticClass());
    ASSERT_NE(component, nullptr);
    ScriptAsset* asset = CreateScriptAssetForClass(&Data::StaticClass());
    ASSERT_NE(asset, nullptr);
    // Builds a script object without a game object. The two branches reach the same class by
    // different routes: through the asset, which the object then refers to, or directly from the
    // class, which leaves it without one.
    auto makeData = [&](bool withAsset) {
        auto* data = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        data->Reset();
        if (withAsset)
            data->SetScript(PPtr<ScriptAsset>(asset));
        else
            data->SetScriptByClass(&Data::StaticClass());
        return data;
    };
    ScriptBehaviour* asleep = makeData(true);
    ScriptBehaviour* withoutAsset = makeData(false);
    ScriptBehaviour* selfDestroying = makeData(true);
    ASSERT_NE(asleep->GetInstance(), nullptr);
    ASSERT_NE(withoutAsset->GetInstance(), nullptr);
    ASSERT_TRUE(asleep->IsScriptableObject());
    // The cast holds because makeData gave this object the Data class. Setting the flag on the
    // instance leaves asleep and withoutAsset unaffected.
    static_cast<Data*>(selfDestroying->GetInstance())->destroyInDisable = true;
    ScriptEvents().clear();

    EXPECT_TRUE(hooks.notifyDisableForUnload(*component));
    EXPECT_TRUE(ScriptEvents().empty()) << "a script component is not told";
    EXPECT_TRUE(hooks.notifyDisableForUnload(*withoutAsset));
    EXPECT_TRUE(ScriptEvents().empty()) << "nor a script object without a script asset";
    EXPECT_TRUE(hooks.notifyDisableForUnload(*asleep));
    EXPECT_EQ(ScriptEvents(), (Events{"D:OnDisable"})) << "did awake is not asked";
    // This call has already destroyed selfDestroying, so it is missing from the clean-up below;
    // touching the pointer again would be a use after free.
    EXPECT_FALSE(hooks.notifyDisableForUnload(*selfDestroying)) << "destroyed by its own OnDisable";
    DestroyObjectImmediate(asleep);
    DestroyObjectImmediate(withoutAsset);
    DestroyObjectImmediate(asset);
    SetScriptLivenessHooks(&previous);
}

// A begin step of the GUI that throws is logged with the behaviour; OnGUI and the end step still run.
TEST_F(ScriptBehaviourTest, AnExceptionFromTheGUIBeginIsLoggedAndOnGUIRuns) {
    const ScriptBehaviourGUIPass* installed = GetScriptBehaviourGUIPass();
    // Kept as a copy, with an empty pass standing in when none was installed. The pointer is still
    // needed at the end, to decide between restoring the copy and restoring null.
    const ScriptBehaviourGUIPass previous = installed != nullptr ? *installed : ScriptBehaviourGUIPass();
    static int ends = 0;
    // The counter is static because a lambda without captures can reach it. Static initialization
    // happens once per process, so it is set back by hand for repeated runs of the test.
    ends = 0;
    ScriptBehaviourGUIPass pass;
    pass.begin = [](ScriptBehaviour&, int, int) { throw System::InvalidOperationException(System::String(u"begin")); };
    // Counts the call and returns true, since the count is at least 1 after the increment. That
    // true differs from the false of endFromException, so DoGUI's result shows which of the two
    // steps answered.
    pass.end = [](ScriptBehaviour&, int) { return ++ends > 0; };
    pass.endFromException = [](ScriptBehaviour&, const std::exception_ptr&) { return false; };
    pass.eventUsed = [] { return false; };
    SetScriptBehaviourGUIPass(&pass);
    ScriptBehaviour* behaviour = AddScript(GUIUser::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    ScriptEvents().clear();
    LogCapture capture;
    EXPECT_TRUE(behaviour->DoGUI(1, 0)) << "the end step's answer";
    EXPECT_EQ(ScriptEvents(), (Events{"G:OnGUI"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(capture.Contains("InvalidOperationException: begin")) << capture.Text();
    SetScriptBehaviourGUIPass(installed != nullptr ? &previous : nullptr);
}

TEST_F(ScriptBehaviourTest, DisabledBehaviourAwakensWithItsGameObjectAndStartsWhenEnabled) {
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass(), "Off", false);
    ASSERT_NE(behaviour, nullptr);
    // Disabled while its game object is still inactive, so that activating the object later gives
    // Awake alone, without OnEnable or a scheduled Start.
    behaviour->SetEnabled(false);
    EXPECT_TRUE(ScriptEvents().empty()) << "nothing runs on an inactive game object";
    behaviour->GetGameObject()->SetActive(true);
    EXPECT_EQ(ScriptEvents(), (Events{"L:Awake"}));
    behaviour->SetEnabled(true);
    behaviour->SetEnabled(false); // before Start ran: the pending Start is cancelled ...
    // Queried with the behaviour's own instance ID, so it shows that disabling withdrew the
    // delayed Start and not merely that Start has yet to run.
    EXPECT_FALSE(delayed->HasDelayedCall(behaviour->GetInstanceID(), nullptr));
    behaviour->SetEnabled(true); // ... and scheduled again
    Frame();
    // OnEnable ran twice before this frame, yet Start must run once. If the first schedule had
    // survived the disable, it could run twice.
    EXPECT_EQ(ScriptEventsOf("L:Start").size(), 1u);
    EXPECT_EQ(ScriptEvents()[1], "L:OnEnable");
    EXPECT_EQ(ScriptEvents()[2], "L:OnDisable");
    EXPECT_EQ(ScriptEvents()[3], "L:OnEnable");
}

TEST_F(ScriptBehaviourTest, AwakeThatThrowsDisablesTheBehaviour) {
    gPlan.throwInAwake = true;
    LogCapture capture;
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(capture.Contains("awake failed"));
    // The failure inside Awake switches the component off, so the frame that follows has nothing
    // to call. OnDisable is sent even though OnEnable never was.
    EXPECT_FALSE(behaviour->GetEnabled());
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"L:Awake", "L:OnDisable"})) << "no OnEnable, Start or updates";
}

TEST_F(ScriptBehaviourTest, OnlyTheMessagesTheScriptHasAreScheduled) {
    ScriptBehaviour* behaviour = AddScript(UpdateOnly::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(delayed->GetCallCount(), 0u) << "no Start, so no delayed call";
    Frame(3);
    EXPECT_EQ(ScriptEvents(), (Events{"U:Update"})) << "one update pass, no fixed or late ones";
}

TEST_F(ScriptBehaviourTest, StartDeclaredAsCoroutineRunsAsOne) {
    ASSERT_NE(AddScript(CoroutineStart::StaticClass()), nullptr);
    Frame();
    Frame();
    // In the first frame Start runs up to its yield and then Update follows; in the second, Update
    // runs first and the coroutine resumes after it. An ordinary Start would give both of its
    // notes before the first Update.
    EXPECT_EQ(ScriptEvents(), (Events{"C:Start 1", "C:Update", "C:Update", "C:Start 2"}));
}

// Added to an inactive game object, the script never awakes. OnDestroy is paired with Awake, so
// neither it nor OnDisable may appear when the object goes.
TEST_F(ScriptBehaviourTest, DestructionWithoutAwakeSendsNoOnDestroy) {
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass(), "Never", false);
    ASSERT_NE(behaviour, nullptr);
    DestroyObjectImmediate(behaviour->GetGameObject());
    EXPECT_TRUE(ScriptEvents().empty());
}

TEST_F(ScriptBehaviourTest, ScriptThatDestroysItsGameObjectEndsItsSequence) {
    gPlan.destroyGameObjectInUpdate = true;
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    // Read before the frame because Update destroys the component during it. Afterwards the
    // pointer is dangling, and the ID is the way left to ask whether the object still exists.
    const int32_t id = behaviour->GetInstanceID();
    Frame();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // LateUpdate is missing after Update: the frame goes on, but this behaviour is no longer part
    // of it.
    EXPECT_EQ(ScriptEvents(), (Events{"L:Awake", "L:OnEnable", "L:Start", "L:FixedUpdate", "L:Update", "L:OnDisable",
                                      "L:OnDestroy", "L:after destroy"}));
}

TEST_F(ScriptBehaviourTest, UpdatesFollowTheScriptsExecutionOrder) {
    ScriptManagerScope manager;
    ScriptAsset* late = CreateScriptAssetForClass(&UpdateOnly::StaticClass());
    ScriptAsset* early = CreateScriptAssetForClass(&Early::StaticClass());
    ASSERT_NE(late, nullptr);
    ASSERT_NE(early, nullptr);
    // The orders oppose the order of adding: the script added first gets 10 and the second gets
    // -5. A pass that ignored execution order would give "first" before "second" and fail.
    late->SetExecutionOrder(10);
    early->SetExecutionOrder(-5);
    ScriptBehaviour* first = AddScript(UpdateOnly::StaticClass(), "First");
    ScriptBehaviour* second = AddScript(Early::StaticClass(), "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetScript().GetInstanceID(), late->GetInstanceID()) << "the class's script asset is used";
    static_cast<UpdateOnly*>(first->GetInstance())->tag = "first";
    static_cast<UpdateOnly*>(second->GetInstance())->tag = "second";
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"second:Update", "first:Update"}));
    // The behaviours go before the assets they refer to.
    DestroyObjectImmediate(first->GetGameObject());
    DestroyObjectImmediate(second->GetGameObject());
    DestroySingleObject(late);
    DestroySingleObject(early);
}

// The render-object list takes the execution order (join order within one order); the GUI list is handed each
// behaviour to append, so it stays in registration order whatever the orders.
ScriptBehaviourList gTestGUIList;
// Both lists are at namespace scope because the lambdas installed below capture nothing and still
// have to reach them.
ScriptBehaviourList gTestRenderObjectList;
TEST_F(ScriptBehaviourTest, TheRenderObjectListFollowsExecutionOrderAndTheGUIListRegistration) {
    ScriptManagerScope manager;
    ScriptAsset* late = CreateScriptAssetForClass(&LateDrawer::StaticClass());
    ASSERT_NE(late, nullptr);
    late->SetExecutionOrder(10);
    const ScriptBehaviourListAdder previousGUI = SetScriptBehaviourGUIAdder([](ScriptBehaviourListNode& node) {
        // A list node can be in one list at a time, so it is unlinked before being appended. A
        // behaviour that registers again moves to the end instead of being linked twice.
        node.RemoveFromList();
        gTestGUIList.push_back(node);
    });
    const ScriptBehaviourListGetter previousRender =
        SetScriptBehaviourRenderObjectListGetter([] { return &gTestRenderObjectList; });
    // The script with the latest order is added first, which makes the two rules give different
    // answers: the GUI list starts with "Late", while the render-object list ends with it. "First"
    // and "Second" share an order and keep their order of joining in both.
    std::vector<ScriptBehaviour*> added{AddScript(LateDrawer::StaticClass(), "Late"),
                                        AddScript(Drawer::StaticClass(), "First"),
                                        AddScript(Drawer::StaticClass(), "Second")};
    const auto names = [](ScriptBehaviourList& list) {
        std::vector<std::string> result;
        for (ScriptBehaviourListNode* node = list.begin(); node != list.end(); node = node->GetNext())
            result.push_back(node->GetData()->GetName());
        return result;
    };
    EXPECT_EQ(names(gTestRenderObjectList), (Events{"First", "Second", "Late"}));
    EXPECT_EQ(names(gTestGUIList), (Events{"Late", "First", "Second"}));
    // Destroyed while the test's lists are still installed, so that the checks below can show that
    // each behaviour unlinked its nodes from both.
    for (ScriptBehaviour* behaviour : added)
        DestroyObjectImmediate(behaviour->GetGameObject());
    EXPECT_TRUE(gTestGUIList.empty());
    EXPECT_TRUE(gTestRenderObjectList.empty());
    SetScriptBehaviourGUIAdder(previousGUI);
    SetScriptBehaviourRenderObjectListGetter(previousRender);
    DestroySingleObject(late);
}

// From its second call on, the pass calls a script's Update through what it recorded of the behaviour, without
// reading the component: a script replaced, a component disabled by an earlier Update of the same pass, enabled
// again, or given a script without Update must all be seen by the next call.
TEST_F(ScriptBehaviourTest, TheUpdatePassFollowsReplacedAndDisabledScripts) {
    ScriptBehaviour* first = AddScript(UpdateOnly::StaticClass(), "First");
    ScriptBehaviour* second = AddScript(UpdateOnly::StaticClass(), "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    static_cast<UpdateOnly*>(first->GetInstance())->tag = "first";
    static_cast<UpdateOnly*>(second->GetInstance())->tag = "old";
    // The first frame calls through the components and the second from the records, so the changes
    // made afterwards test the recorded path.
    Frame();
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"first:Update", "old:Update", "first:Update", "old:Update"}));

    // Returns a copy of the event list, so the result stays valid when the next call clears it.
    const auto frameEvents = [&] {
        ScriptEvents().clear();
        Frame();
        return ScriptEvents();
    };
    second->SetScriptByClass(&UpdateOnly::StaticClass()); // a new instance, tagged "U"
    EXPECT_EQ(frameEvents(), (Events{"first:Update", "U:Update"}));
    // The first script's Update disables the second one before the pass gets to it. The record
    // made for the second script must not be used in that same pass.
    gPlan.disableInUpdate = second;
    EXPECT_EQ(frameEvents(), (Events{"first:Update"}));
    second->SetEnabled(true);
    EXPECT_EQ(frameEvents(), (Events{"first:Update", "U:Update"}));
    // Repeated on purpose: the first frame after enabling calls through the component again, and
    // this one uses the new record.
    EXPECT_EQ(frameEvents(), (Events{"first:Update", "U:Update"}));
    // Receiver has no Update, so the behaviour stays enabled but has to drop out of the pass; its
    // old record would call a method of a replaced script.
    second->SetScriptByClass(&Receiver::StaticClass());
    EXPECT_EQ(frameEvents(), (Events{"first:Update"}));
}

// A script that runs the update pass from its Update (on a later frame, when the pass calls from what it recorded)
// starts a pass of its own over what the running pass has called so far, itself included; the running pass then goes
// on with the rest, each of them called once.
TEST_F(ScriptBehaviourTest, AnUpdatePassRunFromAnUpdateCallsNobodyTwice) {
    const char* tags[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        ScriptBehaviour* behaviour = AddScript(UpdateOnly::StaticClass(), tags[i]);
        ASSERT_NE(behaviour, nullptr);
        static_cast<UpdateOnly*>(behaviour->GetInstance())->tag = tags[i];
    }
    for (const char* calls : {"first calls", "calls from the records"}) {
        SCOPED_TRACE(calls);
        ScriptEvents().clear();
        // Set again for each round because the Update that uses it clears it.
        gPlan.nestPassFrom = "b";
        Frame();
        // The pass calls a and b, b's nested pass calls a and b again, and the outer pass
        // continues with c. The nested pass does not reach c, which would otherwise appear twice.
        EXPECT_EQ(ScriptEvents(), (Events{"a:Update", "b:Update", "a:Update", "b:Update", "c:Update"}));
    }
    // With no plan set, this frame shows that nesting left the pass itself intact: each script is
    // called once and in the same order.
    ScriptEvents().clear();
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"a:Update", "b:Update", "c:Update"}));
}

// Every Update sees its own script frame and nothing else, an exception thrown by one is logged with that frame and
// the pass goes on, whether the failing call comes first, between others or last: on the first pass (calls made
// through the components) and on later ones (calls the pass makes from its records). The pass leaves no frame.
TEST_F(ScriptBehaviourTest, EveryUpdateSeesItsOwnFrameAndOneThatThrowsIsLoggedAndThePassGoesOn) {
    ScriptBehaviour* first = AddScript(Thrower::StaticClass(), "First");
    ScriptBehaviour* middle = AddScript(Bystander::StaticClass(), "Middle");
    ScriptBehaviour* last = AddScript(Thrower::StaticClass(), "Last");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(last, nullptr);
    static_cast<Thrower*>(first->GetInstance())->tag = "first";
    static_cast<Bystander*>(middle->GetInstance())->tag = "middle";
    static_cast<Thrower*>(last->GetInstance())->tag = "last";
    static_cast<Thrower*>(first->GetInstance())->fail = true;
    static_cast<Thrower*>(last->GetInstance())->fail = true;
    // Joins the exception text and the stack line that must follow it directly. A log with the
    // message but another frame, or with extra frames between them, does not match.
    const std::string failure = "InvalidOperationException: update failed\nBehaviourTest.Thrower:Update()\n";
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ScriptEvents().clear();
        LogCapture capture;
        Frame();
        EXPECT_EQ(ScriptEvents(), (Events{"first:BehaviourTest.Thrower:Update()\n",
                                          "middle:BehaviourTest.Bystander:Update()\n",
                                          "last:BehaviourTest.Thrower:Update()\n"}));
        const std::string text = capture.Text();
        size_t failures = 0;
        // Counts the occurrences, because a single Contains could not tell one logged failure from
        // two. The search resumes one character after each match.
        for (size_t at = text.find(failure); at != std::string::npos; at = text.find(failure, at + 1))
            ++failures;
        EXPECT_EQ(failures, 2u) << text;
        // The last script throws too, so a zero depth shows that the frame is removed even when no
        // later call follows to clean up after it.
        EXPECT_EQ(GetScriptStackDepth(), 0);
    }
}

TEST_F(ScriptBehaviourTest, EngineMessagesReachScriptsUnlessDisabledForThem) {
    ScriptBehaviour* behaviour = AddScript(Lifecycle::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    GameObject& gameObject = *behaviour->GetGameObject();
    ScriptEvents().clear();
    MessageArgument force = MessageArgument::FromFloat(2.5f);
    MessageArgument none;
    // Both messages go out before and after disabling. The expected list has OnJointBreak twice
    // but OnWillRenderObject once: a disabled script still hears the first and is skipped for the
    // second.
    gameObject.SendMessageAny(kOnJointBreak, force);
    gameObject.SendMessageAny(kOnWillRenderObject, none);
    behaviour->SetEnabled(false);
    gameObject.SendMessageAny(kOnJointBreak, force);
    gameObject.SendMessageAny(kOnWillRenderObject, none);
    EXPECT_EQ(ScriptEvents(),
              (Events{"L:OnJointBreak 2.5", "L:OnWillRenderObject", "L:OnDisable", "L:OnJointBreak 2.5"}));
    EXPECT_EQ(behaviour->GetWantedMessages(), 16u);
}

TEST_F(ScriptBehaviourTest, ArgumentsAreConvertedToTheParameterOrRefused) {
    ScriptBehaviour* behaviour = AddScript(Receiver::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    struct Case {
        const char* method;
        Ref<System::Object> argument;
        const char* expected; // the event, or the error text
    };
    // Numbers are converted between kinds, with 7.9 cut to 7 for an int parameter. A null argument
    // counts as no argument at all, so TakeObject is refused with "requires 1" instead of noting
    // "null". An argument for a method without parameters is dropped, and the method still runs.
    const Case cases[] = {
        {"TakeInt", MakeRef<System::Boxed<int32_t>>(7), "int 7"},
        {"TakeInt", MakeRef<System::Boxed<float>>(7.9f), "int 7"},
        {"TakeFloat", MakeRef<System::Boxed<int32_t>>(3), "float 3.000000"},
        {"TakeFloat", MakeRef<System::Boxed<double>>(0.5), "float 0.500000"},
        {"TakeString", ScriptValue::FromString(System::String(u"hi")).ToObject(), "string hi"},
        {"TakeObject", MakeRef<System::Boxed<int32_t>>(1), "object"},
        {"TakeNothing", MakeRef<System::Boxed<int32_t>>(1), "nothing"},
        {"TakeObject", nullptr, "requires 1"},
        {"TakeTwo", MakeRef<System::Boxed<int32_t>>(1),
         "Calling function TakeTwo with 1 parameter but the function "
         "requires 2."},
        // SetupCoroutine.InvokeMember converts what the engine cannot, and refuses the rest as reflection does.
        {"TakeString", MakeRef<System::Boxed<int32_t>>(1), "cannot be converted to type 'System.String'"},
    };
    for (const Case& c : cases) {
        ScriptEvents().clear();
        LogCapture capture;
        behaviour->InvokeMethodOrCoroutine(behaviour->FindMethod(c.method), c.argument);
        // An event has to match exactly, while an error may be a part of the log text. Both are
        // cleared or renewed for each case, so a result from an earlier row cannot satisfy a later
        // one.
        const bool found = (!ScriptEvents().empty() && ScriptEvents()[0] == c.expected) || capture.Contains(c.expected);
        EXPECT_TRUE(found) << c.method << " expected " << c.expected << ", log: " << capture.Text();
    }
}

TEST_F(ScriptBehaviourTest, TransferKeepsTheScriptAndHandsTheInstanceToTheFieldHook) {
    ScriptManagerScope manager;
    ScriptAsset* asset = CreateScriptAssetForClass(&UpdateOnly::StaticClass());
    ASSERT_NE(asset, nullptr);
    ScriptBehaviour* source = AddScript(UpdateOnly::StaticClass());
    ASSERT_NE(source, nullptr);

    // Collects the instance each hook receives. It is static so that the hooks, which capture
    // nothing, can reach it, and cleared because it keeps its contents between runs.
    static std::vector<System::Object*> seen;
    seen.clear();
    ScriptFieldTransferFunctions hooks;
    hooks.write = [](BinaryWriteTransfer&, System::Object* instance, const ScriptClass*, ScriptAssetCache*) {
        seen.push_back(instance);
    };
    hooks.read = [](BinaryReadTransfer&, System::Object* instance, const ScriptClass*, ScriptAssetCache*) {
        seen.push_back(instance);
    };
    // Taken before the test's hooks go in and put back as soon as the read is done, because hooks
    // is a local object.
    const ScriptFieldTransferFunctions installed = GetScriptFieldTransferFunctions();
    SetScriptFieldTransferFunctions(&hooks);
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));
    auto* copy = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    SetScriptFieldTransferFunctions(&installed);

    EXPECT_EQ(copy->GetScript().GetInstanceID(), asset->GetInstanceID());
    ASSERT_NE(copy->GetInstance(), nullptr) << "reading the script reference builds the instance";
    EXPECT_EQ(&copy->GetInstance()->GetScriptClass(), &UpdateOnly::StaticClass());
    // One write and one read, in that order. The entries must be two different instances: the
    // source's own while writing, and the one newly built for the copy while reading.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], static_cast<System::Object*>(source->GetInstance()));
    EXPECT_EQ(seen[1], static_cast<System::Object*>(copy->GetInstance()));
    DestroySingleObject(copy);
    DestroyObjectImmediate(source->GetGameObject());
    DestroySingleObject(asset);
}

// The level loader's lightmap merge asks which script a behaviour runs (terrain scripts shift their own indices).
TEST_F(ScriptBehaviourTest, TheLevelLoaderLearnsWhichScriptABehaviourRuns) {
    ScriptManagerScope manager;
    const auto getScript = GetLevelIntegrationHooks().getBehaviourScriptInstanceID;
    ASSERT_NE(getScript, nullptr);
    ScriptAsset* asset = CreateScriptAssetForClass(&UpdateOnly::StaticClass());
    ScriptBehaviour* behaviour = AddScript(UpdateOnly::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    // Assigned explicitly, so the ID expected below does not depend on which asset a lookup by
    // class would have found.
    behaviour->SetScript(PPtr<ScriptAsset>(asset));
    EXPECT_EQ(getScript(*behaviour), asset->GetInstanceID());
    // The hook accepts an object of another type, here the game object, and answers 0 for it.
    EXPECT_EQ(getScript(*behaviour->GetGameObject()), 0) << "not a script behaviour";
    DestroyObjectImmediate(behaviour->GetGameObject());
    DestroySingleObject(asset);
}

// A clone takes the script asset its source holds, not the first asset found for the source's class.
TEST_F(ScriptBehaviourTest, ACloneTakesItsSourcesScriptAsset) {
    ScriptManagerScope manager;
    ScriptAsset* first = CreateScriptAssetForClass(&UpdateOnly::StaticClass());
    // Two assets for one class make the source of the clone's script visible: a lookup by class
    // could return first, while copying the reference gives second.
    ScriptAsset* second = CreateScriptAssetForClass(&UpdateOnly::StaticClass());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ScriptBehaviour* source = AddScript(UpdateOnly::StaticClass());
    ASSERT_NE(source, nullptr);
    source->SetScript(PPtr<ScriptAsset>(second));
    ASSERT_EQ(source->GetScript().GetInstanceID(), second->GetInstanceID());

    Object* clone = DuplicateObject(source);
    ASSERT_NE(clone, nullptr);
    // Cloning a component duplicates its whole game object, so the copy is looked up on the new
    // object and that object is what has to be destroyed at the end.
    const GameObject* cloneObject = static_cast<Component*>(clone)->GetGameObject();
    ASSERT_NE(cloneObject, nullptr);
    const auto* copy = static_cast<const ScriptBehaviour*>(cloneObject->QueryComponentExactClassID(114));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetScript().GetInstanceID(), second->GetInstanceID());
    ASSERT_NE(copy->GetInstance(), nullptr);
    EXPECT_EQ(&copy->GetInstance()->GetScriptClass(), &UpdateOnly::StaticClass());
    DestroyObjectImmediate(const_cast<GameObject*>(cloneObject));
    DestroyObjectImmediate(source->GetGameObject());
    DestroySingleObject(second);
    DestroySingleObject(first);
}

// The instance is attached before its constructor body runs; a body that throws is logged with the component as
// context and the instance stays, so the script still awakes and updates.
TEST_F(ScriptBehaviourTest, TheConstructorRunsOnTheAttachedInstanceAndItsExceptionKeepsIt) {
    for (bool fail : {false, true}) {
        ScriptEvents().clear();
        // Set before AddScript because the constructor body runs inside that call.
        gPlan.throwInConstructor = fail;
        LogCapture capture;
        ScriptBehaviour* behaviour = AddScript(Assembling::StaticClass());
        ASSERT_NE(behaviour, nullptr);
        ASSERT_NE(behaviour->GetInstance(), nullptr) << fail;
        EXPECT_EQ(capture.Contains("constructor failed"), fail);
        EXPECT_FALSE(capture.Contains("could not be instantiated")) << fail;
        Frame();
        // The same list is expected in both rounds, so a constructor that throws changes the log
        // and nothing else. In particular, it does not disable the script as a throwing Awake
        // does.
        EXPECT_EQ(ScriptEvents(), (Events{"A:constructed on its component", "A:Awake", "A:Update"})) << fail;
        DestroyObjectImmediate(behaviour->GetGameObject());
    }
}

TEST_F(ScriptBehaviourTest, ClassesThatAreNoScriptComponentsGetNoInstance) {
    LogCapture capture;
    auto* behaviour = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // PlainHolder is neither kind of script class, so it is refused with a log entry and the
    // behaviour stays without an instance.
    behaviour->SetScriptByClass(&ScriptHostTest::PlainHolder::StaticClass());
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_TRUE(capture.Contains("is not derived from ScriptBehaviour or ScriptableObject"));
    // A null class is accepted as input, but is reported with a different message from the one for
    // an unsuitable class.
    behaviour->SetScriptByClass(nullptr);
    EXPECT_TRUE(capture.Contains("The referenced script on this Behaviour is missing!"));
    DestroySingleObject(behaviour);
}

} // namespace

} // namespace ScriptBehaviourTestCases
