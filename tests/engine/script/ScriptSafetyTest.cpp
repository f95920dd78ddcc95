// The script layer's guarantees that come from its types: messages found without registration lines, references
// that never reach freed memory, callback wiring that does not leak (run under LeakSanitizer in the sanitizer
// build), and per-call paths that do not allocate.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/events/TavroEvent.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptSafetyTestCases {

namespace SafetyTest {

void Note(const std::string& text) {
    ScriptEvents().push_back(text);
}

// Every message by its own name, one of them private, and no registration line for any.
class Walker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Walker, TavroEngine::ScriptBehaviour)

    void Awake() { Note("Awake"); }
    void OnEnable() { Note("OnEnable"); }
    void Start() { Note("Start"); }
    void FixedUpdate() { Note("FixedUpdate"); }
    void Update() { Note("Update"); }
    void LateUpdate() { Note("LateUpdate"); }
    void OnDisable() { Note("OnDisable"); }
    void OnDestroy() { Note("OnDestroy"); }
    void OnJointBreak(float force) { Note("OnJointBreak " + std::to_string(int(force))); }
    void OnTriggerEnter(Obj<TavroEngine::Object>) {}
    void OnCollisionEnter2D(Obj<TavroEngine::Object>) {}
    void Ping() { ++pings; }
    IEnumerator Steps(std::string name) {
        for (int i = 1;; ++i) {
            Note(name + " " + std::to_string(i));
            co_yield nullptr;
        }
    }

    // Destroys its own object and flushes the frame's releases inside its first step, then uses its fields.
    IEnumerator DestroySelfAndFlush() {
        DestroyObjectImmediate(NativeOf(this)->GetGameObject());
        FlushDeferredScriptReleases();
        ++pings;
        co_yield nullptr;
    }

    int pings = 0;

private:
    void OnWillRenderObject() { Note("OnWillRenderObject"); }
};
TAVRO_REGISTER_SCRIPT_CLASS(Walker, "SafetyTest", "Tovrin1.dll") {
    klass.Method<&Walker::Ping>();
}

// Overrides one message and inherits the rest; its record holds only its own.
class Runner : public Walker {
    TAVRO_SCRIPT_CLASS(Runner, Walker)
    void Update() { Note("Runner Update"); }
};
TAVRO_REGISTER_SCRIPT_CLASS(Runner, "SafetyTest", "Tovrin1.dll") {}

// A registration line for a message is still accepted and not doubled.
class Listed : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Listed, TavroEngine::ScriptBehaviour)
    void Update() {}
};
TAVRO_REGISTER_SCRIPT_CLASS(Listed, "SafetyTest", "Tovrin1.dll") {
    klass.Method<&Listed::Update>();
}

int gDestroyed = 0;

// A UI element that listens to its own events, through a method and through a lambda bound to itself.
class Button : public System::Object {
    TAVRO_SCRIPT_CLASS(Button, System::Object)
    Button() {
        onClick->AddListener(TavroEngine::Events::TavroAction<>(this, &Button::Flash));
        onClick->AddListener(TavroEngine::Events::TavroAction<>(this, [](Button& self) { ++self.flashes; }));
    }
    ~Button() override { ++gDestroyed; }
    void Flash() { ++flashes; }

    Ref<TavroEngine::Events::TavroEvent<>> onClick = MakeRef<TavroEngine::Events::TavroEvent<>>();
    int flashes = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Button, "SafetyTest", "Tovrin1.dll") {}

// A request facade that keeps its own completion callback and chains the caller's.
class Request : public System::Object {
    TAVRO_SCRIPT_CLASS(Request, System::Object)
    ~Request() override { ++gDestroyed; }
    void Send(System::Action<int32_t> done) {
        callerDone = done;
        onResponse = System::Action<int32_t>(this, &Request::Complete);
    }
    void Complete(int32_t status) {
        last = status;
        if (callerDone)
            callerDone(status);
    }

    System::Action<int32_t> onResponse;
    System::Action<int32_t> callerDone;
    int32_t last = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Request, "SafetyTest", "Tovrin1.dll") {}

// Two peers that listen to each other's events: each event's listener is bound to the other peer and holds it
// weakly, so the pair makes no cycle.
class Peer : public System::Object {
    TAVRO_SCRIPT_CLASS(Peer, System::Object)
    ~Peer() override { ++gDestroyed; }
    void Listen(const Ref<Peer>& other) {
        other->moved->AddListener(
            TavroEngine::Events::TavroAction<int32_t>(this, [](Peer& self, int32_t step) { self.heard += step; }));
    }

    Ref<TavroEngine::Events::TavroEvent<int32_t>> moved = MakeRef<TavroEngine::Events::TavroEvent<int32_t>>();
    int32_t heard = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Peer, "SafetyTest", "Tovrin1.dll") {}

// A plain manager whose routines run on a host behaviour.
class Manager : public System::Object {
    TAVRO_SCRIPT_CLASS(Manager, System::Object)
    ~Manager() override { ++gDestroyed; }
    IEnumerator Tick() {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }
    IEnumerator routine; // kept to stop it later: a handle to its own coroutine
    int ticks = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Manager, "SafetyTest", "Tovrin1.dll") {}

} // namespace SafetyTest

namespace {

using namespace SafetyTest;
using Events = std::vector<std::string>;

class ScriptSafetyTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        ScriptEvents().clear();
        gDestroyed = 0;
        coroutines = GetNativeCoroutineCount();
    }
    void TearDown() override {
        ScriptLoopTest::TearDown();
        EXPECT_EQ(GetNativeCoroutineCount(), coroutines) << "every coroutine record is freed";
    }
    Walker* Add(const ScriptClass& klass, const char* name = "Thing") {
        ::ScriptBehaviour* native = AddScript(klass, name);
        return native != nullptr ? static_cast<Walker*>(native->GetInstance()) : nullptr;
    }
    static void DestroyNow(TavroEngine::Object* instance) {
        DestroyObjectImmediate(NativeOf(instance)->GetGameObject());
        FlushDeferredScriptReleases();
    }

    int coroutines = 0;
};

TEST_F(ScriptSafetyTest, MessagesAreFoundByNameWithoutRegistrationLines) {
    const ScriptClass& walker = Walker::StaticClass();
    for (const char* name : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable",
                             "OnDestroy", "OnJointBreak", "OnTriggerEnter", "OnCollisionEnter2D",
                             "OnWillRenderObject"})
        EXPECT_NE(walker.FindMethod(name, -1, kSearchNoBaseClasses), nullptr) << name;
    EXPECT_EQ(walker.FindMethod("Steps", -1), nullptr) << "a method that is no message still needs its line";

    const ScriptClass& runner = Runner::StaticClass();
    EXPECT_NE(runner.FindMethod("Update", 0, kSearchNoBaseClasses), nullptr);
    EXPECT_EQ(runner.FindMethod("Start", 0, kSearchNoBaseClasses), nullptr) << "inherited: the base's record has it";
    EXPECT_EQ(runner.FindMethod("Start", 0)->declaringClass, &walker);

    int updates = 0;
    for (const ScriptMethod& method : Listed::StaticClass().methods)
        updates += method.name == "Update";
    EXPECT_EQ(updates, 1);
}

TEST_F(ScriptSafetyTest, MessagesFoundByNameAreCalledAtTheirPoints) {
    Walker* walker = Add(Walker::StaticClass());
    ASSERT_NE(walker, nullptr);
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    ScriptEvents().clear();
    MessageArgument force = MessageArgument::FromFloat(3.0f);
    MessageArgument none;
    NativeOf(walker)->GetGameObject()->SendMessageAny(kOnJointBreak, force);
    NativeOf(walker)->GetGameObject()->SendMessageAny(kOnWillRenderObject, none);
    DestroyNow(walker);
    EXPECT_EQ(ScriptEvents(), (Events{"OnJointBreak 3", "OnWillRenderObject", "OnDisable", "OnDestroy"}));

    ScriptEvents().clear();
    Walker* runner = Add(Runner::StaticClass());
    ASSERT_NE(runner, nullptr);
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"Awake", "OnEnable", "Start", "FixedUpdate", "Runner Update", "LateUpdate"}));
}

TEST_F(ScriptSafetyTest, DestroyedBehavioursReadNullAndAreNeverCalledThroughDelegates) {
    Walker* walker = Add(Walker::StaticClass());
    ASSERT_NE(walker, nullptr);
    System::Action<> ping(walker, &Walker::Ping);
    System::Action<> bound(walker, [](Walker& self) { ++self.pings; });
    Obj<Walker> handle(walker);
    auto list = MakeRef<System::Collections::Generic::List<Obj<Walker>>>();
    list->Add(handle);
    ping();
    bound();
    EXPECT_EQ(walker->pings, 2);

    DestroyNow(walker); // the component was the only holder: the script object is freed
    ping();             // skipped, not a call into freed memory
    bound();
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE((*list)[0] == nullptr);
}

// The listener's target is a destroyed engine object whose script object lives on: it is still a target, so the
// listener runs, on the live script object (reaching the engine side from it would raise, not touch freed memory).
TEST_F(ScriptSafetyTest, ALambdaListenerRunsOnADestroyedBehavioursLiveScriptObject) {
    Walker* walker = Add(Walker::StaticClass());
    ASSERT_NE(walker, nullptr);
    Ref<System::Object> held(walker); // keeps the script object past its engine object
    auto clicked = MakeRef<TavroEngine::Events::TavroEvent<>>();
    clicked->AddListener(TavroEngine::Events::TavroAction<>(walker, [](Walker& self) { ++self.pings; }));
    clicked->Invoke();
    DestroyNow(walker);
    ASSERT_TRUE(held->IsDestroyedEngineObject());
    clicked->Invoke();
    EXPECT_EQ(walker->pings, 2);
    EXPECT_THROW(walker->transform(), System::NullReferenceException);
}

TEST_F(ScriptSafetyTest, ACoroutineNeverResumesOnADestroyedBehaviour) {
    // Its own coroutine, with a handle kept elsewhere and stepped by hand after the destruction.
    Walker* walker = Add(Walker::StaticClass(), "own");
    ASSERT_NE(walker, nullptr);
    IEnumerator steps = walker->Steps("own");
    walker->StartCoroutine(steps);
    DestroyNow(walker);
    ScriptEvents().clear();
    EXPECT_FALSE(steps.MoveNext());
    EXPECT_TRUE(ScriptEvents().empty());

    // A routine of one behaviour started on another, and its owner destroyed while the host lives on.
    Walker* host = Add(Walker::StaticClass(), "host");
    Walker* guest = Add(Walker::StaticClass(), "guest");
    ASSERT_NE(host, nullptr);
    ASSERT_NE(guest, nullptr);
    Frame();
    host->StartCoroutine(guest->Steps("guest"));
    DestroyNow(guest);
    ScriptEvents().clear();
    Frame();
    Frame();
    EXPECT_EQ(ScriptEventsOf("guest").size(), 0u);
    EXPECT_EQ(ScriptEventsOf("Update").size(), 2u) << "the host runs on";
}

// Coroutine steps take no references of their own: the enumerator and the instance are released through the
// frame's deferred releases, which wait while a step runs.
TEST_F(ScriptSafetyTest, AFlushInsideACoroutineStepWaitsForTheStepToEnd) {
    Walker* walker = Add(Walker::StaticClass());
    ASSERT_NE(walker, nullptr);
    System::WeakReference<Walker> weak(walker);
    walker->StartCoroutine(walker->DestroySelfAndFlush()); // the first step runs at once
    EXPECT_TRUE(weak.IsAlive()) << "released by the next flush, not under the running step";
    EXPECT_EQ(walker->pings, 1);
    FlushDeferredScriptReleases();
    EXPECT_FALSE(weak.IsAlive());
}

TEST_F(ScriptSafetyTest, SelfCallbackWiringIsFreedOnceNothingHoldsIt) {
    {
        Ref<Button> button = MakeRef<Button>();
        button->onClick->Invoke();
        EXPECT_EQ(button->flashes, 2);
    }
    EXPECT_EQ(gDestroyed, 1) << "a UI element listening to its own event";

    int32_t seen = 0;
    {
        Ref<Request> request = MakeRef<Request>();
        request->Send(System::Action<int32_t>(System::Unbound([&seen](int32_t status) { seen = status; })));
        request->onResponse(200);
        EXPECT_EQ(request->last, 200);
    }
    EXPECT_EQ(seen, 200);
    EXPECT_EQ(gDestroyed, 2) << "a request facade holding its own completion callback";

    {
        Ref<Peer> a = MakeRef<Peer>();
        Ref<Peer> b = MakeRef<Peer>();
        a->Listen(b);
        b->Listen(a);
        a->moved->Invoke(2);
        b->moved->Invoke(5);
        EXPECT_EQ(a->heard, 5);
        EXPECT_EQ(b->heard, 2);
    }
    EXPECT_EQ(gDestroyed, 4) << "two peers listening to each other's events";

    Walker* host = Add(Walker::StaticClass(), "host");
    ASSERT_NE(host, nullptr);
    Frame();
    {
        Ref<Manager> manager = MakeRef<Manager>();
        manager->routine = manager->Tick();
        host->StartCoroutine(manager->routine);
        Frame();
        EXPECT_EQ(manager->ticks, 2);
    }
    EXPECT_EQ(gDestroyed, 5) << "a manager whose routine runs on a host behaviour";
    Frame(); // the routine ends instead of resuming
}

// The per-call paths allocate nothing once warm. Counted through the memory manager, so only where global new is
// routed to it (not in the sanitizer build).
class ScriptAllocationTest : public ScriptSafetyTest {
protected:
    void SetUp() override {
        ScriptSafetyTest::SetUp();
        const uint64_t before = GetThreadHeapAllocationCount();
        static int* volatile probe; // a volatile store keeps the pair from being elided
        probe = new int(1);
        delete probe;
        if (GetThreadHeapAllocationCount() == before)
            GTEST_SKIP() << "global new is not routed through the memory manager in this build";
    }
};

TEST_F(ScriptAllocationTest, UpdateSendMessageAndCoroutineResumeDoNotAllocate) {
    Walker* walker = Add(Walker::StaticClass());
    ASSERT_NE(walker, nullptr);
    ::ScriptBehaviour* native = NativeOf(walker);
    GameObject& gameObject = *native->GetGameObject();
    Frame();
    native->Update();
    CallScriptMethodOnGameObject(gameObject, "Ping", nullptr);
    ScriptEvents().reserve(4096);

    uint64_t before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 100; ++i)
        native->Update();
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << "Update";

    // The update manager's pass (its walk keeps the last pass's order for fetching ahead, sized once).
    before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 100; ++i)
        GetBehaviourManager()->Update();
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << "update pass";

    before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 100; ++i)
        CallScriptMethodOnGameObject(gameObject, "Ping", nullptr);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << "SendMessage";
    // The script API's SendMessage goes through the core's walk; the method comes from the same cache.
    before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 100; ++i)
        CallScriptMethodOnGameObject(gameObject, "Ping", nullptr);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << "SendMessage through the core";
    EXPECT_EQ(walker->pings, 201);

    walker->StartCoroutine(walker->Steps("s"));
    ScriptEvents().clear();
    ++clock.frame;
    delayed->Update(kRunDynamicFrameRate);
    before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 100; ++i) {
        ++clock.frame;
        delayed->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u) << "coroutine resume";
    EXPECT_EQ(ScriptEventsOf("s ").size(), 101u);
}

} // namespace

} // namespace ScriptSafetyTestCases
