// The game-object kit over the script API: prefab copies, unique objects, child removal and the alert dialog's
// button message. Destruction itself is the engine's (deferred); these tests check what holds at once.
#include "game/data/util/GameObjectUtils.h"

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Alarm.h"
#include "game/data/util/DebugUtils.h"
#include "platform/ios/AlertView.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/support/ScriptHostTestSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameObjectUtilsProbe {

// Drives the prefab, alert, loader and alarm helpers against a live script runtime and checks
// their immediate effects. The fixture builds a runtime manager before a case and takes it down
// afterwards; Make and Keep record objects in one list, which TearDown destroys before the manager
// goes. Button messages take a longer path: a tap queues a message, delivering the queue calls the
// probe component on the named object, and the probe appends the text to a list that lives as long
// as the program. A test using that list must therefore empty it first.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

class AlertReceiver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AlertReceiver, TavroEngine::ScriptBehaviour)
public:
    // The button index arrives as text, so a tap on button 1 is recorded as "1".
    void OnButton(System::String index) { Received().push_back(index.ToUTF8()); }
};

// The assembly name is one of the two that SetUp gives the runtime manager, so the two places
// change together. OnButton is listed because the alert names its method by text.
TAVRO_REGISTER_SCRIPT_CLASS(AlertReceiver, "GameObjectUtilsProbe", "Tovrin1.dll") {
    klass.Method<&AlertReceiver::OnButton>();
}

} // namespace GameObjectUtilsProbe

namespace TavroEngine {
namespace {

// Initialised before main starts the tests, so the host is started once for the program; SetUp
// checks the result for each case.
const bool s_GameObjectUtilsHostStarts = StartScriptHostForTestProgram();

class GameObjectUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs without a host.
        ASSERT_TRUE(s_GameObjectUtilsHostStarts);
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        LogCapture quiet; // script API classes of modules not linked here are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // The order matters: objects are destroyed and their handles dropped while the manager still
    // exists, and deferred releases are flushed after it. Alerts are not owned by the fixture, and
    // one left open would upset the exact count in the alert test.
    void TearDown() override {
        // An entry can be the child of an earlier one, as B is of A in the hierarchy test, so a
        // handle is tested before its native pointer is fetched.
        for (Obj<GameObject>& gameObject : objects)
            if (gameObject)
                DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
        objects.clear();
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
        ios::DismissAllAlerts();
    }
    Obj<GameObject> Make(const char* name) {
        Obj<GameObject> gameObject = GameObject::Create(System::String::FromUTF8(name));
        objects.push_back(gameObject);
        return gameObject;
    }
    // For objects made by the code under test. It hands its argument back, so a call can be
    // wrapped in place.
    Obj<GameObject> Keep(Obj<GameObject> gameObject) {
        objects.push_back(gameObject);
        return gameObject;
    }
    ScriptRuntimeManager* scripts = nullptr;
    std::vector<Obj<GameObject>> objects;
};

TEST_F(GameObjectUtilsTest, PrefabCopiesAndUniqueObjects) {
    Obj<GameObject> prefab = Make("PanelPrefab");
    // A scale other than one makes the reset visible: x is 2 on the prefab and must read 1 on the
    // copy.
    prefab->transform()->set_localScale(Vector3(2, 3, 4));
    Obj<GameObject> parent = Make("Root");

    // An empty name means the prefab's own name, and the last argument sets whether the copy is
    // active.
    Obj<GameObject> copy = Keep(PrefabFactory::create(prefab, System::String(), parent, false));
    EXPECT_EQ(copy->name().ToUTF8(), "PanelPrefab"); // no suffix
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(copy->transform()->parent() == parent->transform());
    EXPECT_EQ(copy->transform()->localScale().x, 1.0f);
    Obj<GameObject> named = Keep(PrefabFactory::create(prefab, System::String::FromUTF8("Named"), nullptr, true));
    EXPECT_EQ(named->name().ToUTF8(), "Named");
    EXPECT_TRUE(named->activeSelf());
    EXPECT_FALSE(named->transform()->parent());

    Obj<GameObject> unique = Make("UniquePrefab");
    unique->SetActive(false); // a prefab kept inactive is not found by name
    Obj<GameObject> first = Keep(PrefabFactory::createUnique(unique, nullptr, true));
    // Not passed to Keep, because it should be the object already recorded as first.
    Obj<GameObject> second = PrefabFactory::createUnique(unique, nullptr, true);
    EXPECT_TRUE(first == second);
}

// A missing prefab stops the caller with an error instead of handing it no object to go on with.
TEST_F(GameObjectUtilsTest, MissingPrefabsFail) {
    EXPECT_THROW(PrefabFactory::create(Obj<GameObject>(), System::String(), nullptr, true),
                 System::NullReferenceException);
    EXPECT_THROW(PrefabFactory::createUnique(Obj<GameObject>(), nullptr, true), System::NullReferenceException);
    EXPECT_THROW(PrefabFactory::createUnique(System::String::FromUTF8("Assets/none.prefab"), nullptr, true),
                 System::NullReferenceException);
    try {
        PrefabFactory::create(System::String::FromUTF8("Assets/none.prefab"), System::String(), nullptr, true);
        // Reached when nothing was thrown; without it the try block would pass silently.
        ADD_FAILURE() << "a path naming no prefab made an object";
    } catch (const System::Exception& error) {
        // The exact message tells the failed assertion apart from the null reference expected of
        // the other three calls.
        EXPECT_EQ(error.Message().ToUTF8(), "!!!!Assetion Failed!!!!");
    }

    // A loader whose list holds something that is no game object fails its wake-up and keeps nothing.
    Obj<GameObject> holder = Make("BrokenLoader");
    // Switching the holder off first holds back the component's wake-up until its list is filled.
    holder->SetActive(false);
    Obj<UniqueRelationObjectLoader> loader = holder->AddComponent<UniqueRelationObjectLoader>();
    loader->prefabs = MakeRef<System::Collections::Generic::List<Obj<Object>>>();
    loader->prefabs->Add(Obj<Object>());
    {
        LogCapture log; // the host reports the wake-up's exception
        holder->SetActive(true);
        EXPECT_TRUE(log.Contains("NullReferenceException")) << log.Text();
    }
    EXPECT_TRUE(loader->Objects.empty());
}

TEST_F(GameObjectUtilsTest, DestroyAllChildsHidesChildrenAtOnce) {
    Obj<GameObject> parent = Make("List");
    std::vector<Obj<GameObject>> children;
    // Make records the children too, since their destruction is dropped here and TearDown has to
    // do it.
    for (const char* name : {"a", "b", "c"}) {
        Obj<GameObject> child = Make(name);
        child->transform()->set_parent(parent->transform());
        children.push_back(child);
    }
    {
        LogCapture quiet; // no delayed-call manager here: the destruction itself is dropped
        MyScriptBehaviour::destroyAllChilds(parent);
    }
    for (Obj<GameObject>& child : children)
        EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(parent->activeSelf());
}

TEST_F(GameObjectUtilsTest, AlertButtonSendsItsIndexToTheNamedObject) {
    Obj<GameObject> target = Make("AlertTarget");
    // The message finds its receiver through the object's name, so the component must sit on
    // AlertTarget.
    ASSERT_TRUE(target->AddComponent<GameObjectUtilsProbe::AlertReceiver>());
    GameObjectUtilsProbe::Received().clear();

    cAlertView::Open("Title", "Body", "Cancel", "Retry", "AlertTarget", "OnButton");
    cAlertView::Open("Second", "Body", "OK", "AlertTarget", "OnButton");
    ASSERT_EQ(ios::ShownAlertCount(), 2u);
    // The alert opened first is in front and the second waits behind it.
    EXPECT_EQ(ios::FrontAlert()->buttonTitles, (std::vector<std::string>{"Cancel", "Retry"}));
    // Two buttons have the indexes 0 and 1, so 2 is refused and the alert stays for the next tap.
    EXPECT_FALSE(ios::TapAlertButton(2));
    EXPECT_TRUE(ios::TapAlertButton(1));
    // The tap before closed the first alert, so this one presses OK on the second; after it no
    // alert is left to tap.
    EXPECT_TRUE(ios::TapAlertButton(0));
    EXPECT_FALSE(ios::TapAlertButton(0));
    // Taps only queue their messages, so the list is read after this delivery, in tap order.
    DeliverQueuedSendMessages(GetSendMessageQueue());
    EXPECT_EQ(GameObjectUtilsProbe::Received(), (std::vector<std::string>{"1", "0"}));
}

TEST_F(GameObjectUtilsTest, SceneComponentsAndHierarchyDump) {
    Obj<GameObject> root = Make("A");
    Obj<GameObject> b = Make("B");
    Obj<GameObject> c = Make("C");
    b->transform()->set_parent(root->transform());
    c->transform()->set_parent(b->transform());
    // Each depth adds four spaces, so C at depth two has eight. The form without a root is
    // searched rather than compared whole, and there a line feed follows C.
    EXPECT_EQ(DebugUtils::getHierarchyString(root, 1), "A\n    B\n        C");
    EXPECT_NE(DebugUtils::getHierarchyString().find("A\n    B\n        C\n"), std::string::npos);

    // The rate given to create applies, although the component woke up before it was stored.
    ChangeFPS::create(Make("Fps"), 45);
    EXPECT_EQ(Application::targetFrameRate(), 45);
    // The frame rate belongs to the application, not the fixture, so 45 must not stay behind for
    // later cases.
    Application::set_targetFrameRate(0);

    Obj<GameObject> prefab = Make("SharedPanel");
    prefab->SetActive(false);
    auto loaderWith = [&](const char* name) {
        Obj<GameObject> holder = Make(name);
        holder->SetActive(false);
        Obj<UniqueRelationObjectLoader> loader = holder->AddComponent<UniqueRelationObjectLoader>();
        loader->prefabs = MakeRef<System::Collections::Generic::List<Obj<Object>>>();
        loader->prefabs->Add(prefab);
        holder->SetActive(true); // wakes up
        return loader;
    };
    Obj<UniqueRelationObjectLoader> first = loaderWith("Loader1");
    ASSERT_EQ(first->Objects.size(), 1u);
    // The loader made this object, so the fixture has to be told about it.
    Keep(first->Objects[0]);
    EXPECT_EQ(first->Objects[0]->name().ToUTF8(), "SharedPanel");
    Obj<UniqueRelationObjectLoader> second = loaderWith("Loader2");
    ASSERT_EQ(second->Objects.size(), 1u);
    EXPECT_TRUE(second->Objects[0] == first->Objects[0]);
}

// The alarm is a copy of its prefab; its handler belongs to the object's end, however the object goes.
TEST_F(GameObjectUtilsTest, AlarmIsItsPrefabsCopyAndCallsItsHandlerWhenItGoes) {
    TestPrefabStore store;
    store.Install();
    int calls = 0;
    // Holds calls by reference, so the alarms using it must be gone before the test returns.
    auto count = [&calls] { ++calls; };
    EXPECT_THROW(Alarm::create(count, 2, System::String(u"NoPrefab")), System::Exception);
    Obj<GameObject> bare = Make("Alarm");
    store.Register("Prefabs/Utils/Alarm", bare); // no Alarm on it
    EXPECT_THROW(Alarm::create(count, 2, System::String(u"NoComponent")), System::Exception);
    store.Uninstall();

    store.Install();
    store.RegisterAlarm();
    Obj<GameObject> alarm = Alarm::create(count, 2, System::String(u"Wake"));
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->name().ToUTF8(), "Wake");
    EXPECT_TRUE(alarm->activeSelf());
    EXPECT_EQ(alarm->GetComponent<Alarm>()->Timeout, 2.0f);
    // Zero also covers the two failed creations above, which were given the same handler.
    EXPECT_EQ(calls, 0);
    // Cut short (as a scene change does): the handler still runs, once.
    DestroyObjectImmediate(static_cast<::GameObject*>(alarm->GetCachedPtr()), true);
    // The handler has run by the time the immediate destruction returns; flushing the deferred
    // releases must not run it again.
    EXPECT_EQ(calls, 1);
    FlushDeferredScriptReleases();
    EXPECT_EQ(calls, 1);

    // A null handler is an error at the end, not silence.
    Obj<GameObject> silent = Alarm::create(nullptr, 2, System::String(u"Silent"));
    {
        // The exception raised during destruction does not reach the caller, so the log is where
        // it shows.
        LogCapture log;
        DestroyObjectImmediate(static_cast<::GameObject*>(silent->GetCachedPtr()), true);
        EXPECT_TRUE(log.Contains("NullReferenceException")) << log.Text();
    }
    store.Uninstall();
}

TEST(DebugUtilsTest, IndentAndAssert) {
    EXPECT_EQ(DebugUtils::getIndent(0), "");
    EXPECT_EQ(DebugUtils::getIndent(-1), "");
    // Two spaces a level, so 3 gives six; zero and negative levels give none.
    EXPECT_EQ(DebugUtils::getIndent(3), "      ");
    EXPECT_NO_THROW(DebugUtils::Assert(true));
    EXPECT_THROW(DebugUtils::Assert(false), System::Exception);
}

} // namespace
} // namespace TavroEngine
