/*
 * Runs script coroutines through a simulated frame loop and checks when they resume, who may stop
 * them and when their records are freed. Script bodies write to the shared ScriptEvents log, and
 * the tests compare its order with the expected one. The first step of a coroutine runs inside
 * StartCoroutine, so a test that cares only about resumes clears the log after the start. The
 * fixture counts live records before and after a test, so a coroutine that leaks its record fails
 * the test even when its events are right.
 */
#include "engine/script/NativeCoroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/WWW.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/DetachedWrapper.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace NativeCoroutineTestCases {

namespace CoroutineTest {

// Appends to the log that the tests read. As script methods and coroutine bodies write to the same
// list, the position of an entry shows when a resume ran within the frame.
void Note(const std::string& text) {
    ScriptEvents().push_back(text);
}

// A stand-in for the player's asynchronous operations, driven by the test.
struct FakeOperation {
    bool done = false;
    // The one reference at the start is the test's own, so a count of 2 means that a waiting
    // coroutine holds the operation too.
    int refCount = 1;
    // Null means that nobody waits. The test's hasCoroutineCallback answers from this field alone.
    void (*function)(Object*, void*) = nullptr;
    Object* behaviour = nullptr;
    void* data = nullptr;
    void (*cleanup)(void*) = nullptr;

    // Ends the operation as the player would. The callback and cleanup are copied out and cleared
    // before either runs, so a second Complete runs nothing, and code called from here finds the
    // operation finished and free of a waiter. The cleanup gets the same record as the callback
    // and runs after it.
    void Complete() {
        done = true;
        auto run = function;
        auto clean = cleanup;
        Object* target = behaviour;
        void* record = data;
        function = nullptr;
        cleanup = nullptr;
        if (run != nullptr)
            run(target, record);
        if (clean != nullptr)
            clean(record);
    }
};

// A game's own wait: the engine reads the base class's seconds.
class WaitTwice : public TavroEngine::WaitForSeconds {
    // The doubling happens before the base class stores the value: WaitTwice(0.05f) is a wait of
    // 0.1 seconds.
    TAVRO_SCRIPT_CLASS(WaitTwice, TavroEngine::WaitForSeconds)
    explicit WaitTwice(float seconds) : WaitForSeconds(seconds * 2.0f) {}
};
TAVRO_REGISTER_SCRIPT_CLASS(WaitTwice, "CoroutineTest", "Tovrin1.dll") {}

// The script side of an operation: the engine reads its m_Ptr.
class OperationRequest : public TavroEngine::YieldInstruction {
    TAVRO_SCRIPT_CLASS(OperationRequest, TavroEngine::YieldInstruction)
    intptr_t m_Ptr = 0;
};

// The script under test. Its three loop methods only log their names, as marks between which the
// resumes show up; the coroutine bodies below are the material for the tests.
class Runner : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Runner, TavroEngine::ScriptBehaviour)

    void Update() { Note("Update"); }
    void LateUpdate() { Note("LateUpdate"); }
    void FixedUpdate() { Note("FixedUpdate"); }

    // Waits once on whatever it is given. The parameters are taken by value, so they live in the
    // coroutine's frame until the body ends. A missing "end" entry means that the wait was
    // cancelled or dropped.
    IEnumerator Wait(Ref<System::Object> instruction, std::string name) {
        Note(name + " begin");
        co_yield instruction;
        Note(name + " end");
    }
    // Never ends by itself: a test has to stop it or let its owner go. The start logs step 1 and
    // each later resume logs one more number, so the count of entries is the number of resumes
    // plus one.
    IEnumerator Steps(std::string name) {
        for (int i = 1;; ++i) {
            Note(name + " " + std::to_string(i));
            co_yield nullptr;
        }
    }
    IEnumerator Named() {
        Note("Named begin");
        co_yield nullptr;
        Note("Named end");
    }
    // The co_return makes this a coroutine although it never yields; it finishes within its first
    // step.
    IEnumerator Immediate() {
        Note("Immediate");
        co_return;
    }
    // Throws in its second step, not its first, so the start succeeds and hands out a handle that
    // another coroutine can wait for.
    IEnumerator Throws() {
        Note("Throws begin");
        co_yield nullptr;
        throw System::InvalidOperationException(System::String(u"broken coroutine"));
    }
    // Notes only after each wait, so the start logs nothing and every entry stands for one resume.
    IEnumerator FixedTimes() {
        for (int i = 0; i < 3; ++i) {
            co_yield TavroEngine::WaitForFixedUpdate();
            Note("fixed " + std::to_string(i));
        }
    }
    // Holds a reference to the inner handle for as long as this body lives, so the inner record
    // cannot go while it is being waited for.
    IEnumerator Outer(Ref<TavroEngine::Coroutine> inner, std::string name) {
        Note(name + " waits");
        co_yield inner;
        Note(name + " resumed");
    }
    // Steps once more after its action, which runs at its second step.
    IEnumerator Acts(std::string name, std::function<void()> action) {
        Note(name + " 1");
        co_yield nullptr;
        Note(name + " 2");
        // Called in the middle of a resume pass, so the action can stop or destroy coroutines
        // whose own resumes are still to come in that pass.
        action();
        co_yield nullptr;
        Note(name + " 3");
    }
    IEnumerator TakesText(System::String text) {
        Note("text " + text.ToUTF8());
        co_yield nullptr;
    }
};

TAVRO_REGISTER_SCRIPT_CLASS(OperationRequest, "CoroutineTest", "Tovrin1.dll") {
    klass.Field<&OperationRequest::m_Ptr>();
}

// Methods listed here can be found by name: the three that the frame loop calls and the three that
// tests start with a string. The other bodies are called directly from C++ and need no entry.
TAVRO_REGISTER_SCRIPT_CLASS(Runner, "CoroutineTest", "Tovrin1.dll") {
    klass.Method<&Runner::Update>();
    klass.Method<&Runner::LateUpdate>();
    klass.Method<&Runner::FixedUpdate>();
    klass.Method<&Runner::Named>();
    klass.Method<&Runner::TakesText>();
    klass.Method<&Runner::Throws>();
}

// An enumerator written by hand, not a coroutine body: the scheduler steps it through its virtual MoveNext and reads
// Current, where a body is stepped in line and its value read in place.
class Countdown final : public System::Collections::EnumeratorObject {
    TAVRO_SCRIPT_STANDS_FOR_BASE(Countdown)
    explicit Countdown(int steps) : left(steps) {}
    // The test is made on the value before the decrement. Countdown(1) logs 1 and returns true,
    // then logs 0 and returns false, so a count of n gives n + 1 calls.
    bool MoveNext() override {
        Note("countdown " + std::to_string(left));
        return left-- > 0;
    }
    // A null value asks for a resume in the next frame, just as co_yield nullptr does in a body.
    Ref<System::Object> Current() const override { return nullptr; }
    int left;
};

// Registers no methods of its own: names are found on its base class.
class DerivedRunner : public Runner {
    TAVRO_SCRIPT_CLASS(DerivedRunner, Runner)
};
TAVRO_REGISTER_SCRIPT_CLASS(DerivedRunner, "CoroutineTest", "Tovrin1.dll") {}

} // namespace CoroutineTest

namespace {

using namespace CoroutineTest;
using Events = std::vector<std::string>;

class NativeCoroutineTest : public ScriptLoopTest {
protected:
    // The count is taken before the script is added, so that anything the script leaves behind
    // shows up in TearDown. Clearing the log last drops whatever was noted while the script was
    // being added.
    void SetUp() override {
        ScriptLoopTest::SetUp();
        baseline = GetNativeCoroutineCount();
        native = AddScript(Runner::StaticClass());
        ASSERT_NE(native, nullptr);
        runner = static_cast<Runner*>(native->GetInstance());
        ScriptEvents().clear();
    }
    // The base class tears the scene down first, since coroutines that still run are freed only
    // with their owners. The test's local handles are already gone by now, as its body has
    // returned.
    void TearDown() override {
        ScriptLoopTest::TearDown();
        EXPECT_EQ(GetNativeCoroutineCount(), baseline) << "every record is freed";
    }
    // Leaves out the entries equal to the given text and keeps the order of the rest. Tests use it
    // to drop "FixedUpdate" and compare only what happens once per frame.
    Events Without(const char* skipped) {
        Events result;
        for (const std::string& event : ScriptEvents())
            if (event != skipped)
                result.push_back(event);
        return result;
    }

    int baseline = 0;
    // The engine's side of the behaviour. The script instance that belongs to it is runner, which
    // the fixture does not own: both are unusable once a test destroys the game object, unless it
    // keeps a reference to the instance.
    ScriptBehaviour* native = nullptr;
    Runner* runner = nullptr;
};

TEST_F(NativeCoroutineTest, YieldsResumeAtTheirPointsOfTheFrame) {
    struct Case {
        Ref<System::Object> instruction;
        Events expected; // the first frame after the start
    };
    // Null, zero seconds, negative seconds and a boxed number, which is no wait instruction, all
    // behave alike: they resume in the next frame between Update and LateUpdate. A fixed-update
    // wait comes before Update, and an end-of-frame wait after LateUpdate.
    const Case cases[] = {
        {nullptr, {"FixedUpdate", "Update", "w end", "LateUpdate"}},
        {MakeRef<TavroEngine::WaitForSeconds>(0.0f), {"FixedUpdate", "Update", "w end", "LateUpdate"}},
        {MakeRef<TavroEngine::WaitForSeconds>(-1.0f), {"FixedUpdate", "Update", "w end", "LateUpdate"}},
        {MakeRef<TavroEngine::WaitForFixedUpdate>(), {"FixedUpdate", "w end", "Update", "LateUpdate"}},
        {MakeRef<TavroEngine::WaitForEndOfFrame>(), {"FixedUpdate", "Update", "LateUpdate", "w end"}},
        {MakeRef<System::Boxed<int32_t>>(0), {"FixedUpdate", "Update", "w end", "LateUpdate"}},
    };
    for (const Case& c : cases) {
        Frame(); // Start-free script: the managers have it from here on
        ScriptEvents().clear();
        EXPECT_NE(runner->StartCoroutine(runner->Wait(c.instruction, "w")), nullptr);
        // StartCoroutine has already run the body up to its first yield when it returns.
        EXPECT_EQ(ScriptEvents(), (Events{"w begin"}));
        ScriptEvents().clear();
        Frame();
        EXPECT_EQ(ScriptEvents(), c.expected);
    }
}

// Both kinds of enumerator wait in one order for the next frame, and the hand-written one ends when it answers false.
TEST_F(NativeCoroutineTest, AHandWrittenEnumeratorAndACoroutineBodyResumeInTheirOrder) {
    Frame();
    ScriptEvents().clear();
    Ref<TavroEngine::Coroutine> countdown = runner->StartCoroutine(IEnumerator(MakeRef<Countdown>(1)));
    EXPECT_NE(countdown, nullptr);
    runner->StartCoroutine(runner->Steps("s"));
    Frame();
    Frame();
    Frame();
    // The first two entries come from the starts. In the first frame the countdown is stepped
    // before "s", as it was started first; that step answers false, so the later frames hold only
    // "s" between Update and LateUpdate.
    EXPECT_EQ(Without("FixedUpdate"), (Events{"countdown 1", "s 1", "Update", "countdown 0", "s 2", "LateUpdate",
                                              "Update", "s 3", "LateUpdate", "Update", "s 4", "LateUpdate"}));
    runner->StopAllCoroutines();
    // The countdown ended two frames ago, but its record stays for as long as a handle refers to
    // it.
    countdown = nullptr;
}

TEST_F(NativeCoroutineTest, YieldingAWWWWithoutRequestEndsTheCoroutine) {
    Frame();
    runner->StartCoroutine(runner->Wait(MakeRef<TavroEngine::WWW>(), "w"));
    ScriptEvents().clear();
    Frame();
    Frame();
    // There is no "w end": the body is dropped at its yield and not resumed.
    EXPECT_EQ(Without("FixedUpdate"), (Events{"Update", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(GetNativeCoroutineCount(), baseline);
}

TEST_F(NativeCoroutineTest, NullStartedInsideUpdateWaitsForTheNextFrame) {
    Frame();
    runner->StartCoroutine(runner->Steps("s"));
    ScriptEvents().clear();
    Frame();
    Frame();
    // One step per frame: the null that is yielded during a resume waits for the next frame and is
    // not served again in the same pass.
    EXPECT_EQ(Without("FixedUpdate"), (Events{"Update", "s 2", "LateUpdate", "Update", "s 3", "LateUpdate"}));
}

TEST_F(NativeCoroutineTest, WaitForSecondsCountsGameTime) {
    // The clock starts at 10.00, so the wait is due at 10.05. The frame at 10.04 is too early and
    // the one at 10.06 is the first to pass it.
    runner->StartCoroutine(runner->Wait(MakeRef<TavroEngine::WaitForSeconds>(0.05f), "w"));
    Frame(); // 10.02
    Frame(); // 10.04
    EXPECT_TRUE(ScriptEventsOf("w end").empty());
    Frame(); // 10.06
    EXPECT_EQ(ScriptEventsOf("w end").size(), 1u);
}

TEST_F(NativeCoroutineTest, SeveralFixedStepsResumeSeveralTimesInOneFrame) {
    runner->StartCoroutine(runner->FixedTimes());
    Frame(3);
    EXPECT_EQ(ScriptEventsOf("fixed"), (Events{"fixed 0", "fixed 1", "fixed 2"}));
}

TEST_F(NativeCoroutineTest, CoroutineEndingInItsFirstStepGivesNoHandle) {
    // Null here means that the coroutine is already over, not that it was refused. A refused start
    // returns null as well, so the result alone does not tell the two apart.
    EXPECT_EQ(runner->StartCoroutine(runner->Immediate()), nullptr);
    EXPECT_EQ(ScriptEvents(), (Events{"Immediate"}));
    EXPECT_TRUE(native->GetCoroutines().empty());
}

TEST_F(NativeCoroutineTest, StartByNamePassesTheValueAndReportsUnknownNames) {
    // The argument travels as an object and is turned back into the method's own parameter type, a
    // string.
    EXPECT_NE(runner->StartCoroutine(System::String(u"TakesText"),
                                     ScriptValue::FromString(System::String(u"hello")).ToObject()),
              nullptr);
    EXPECT_EQ(ScriptEvents(), (Events{"text hello"}));
    LogCapture capture;
    // An unknown name is reported in the log and by a null result; no exception is thrown.
    EXPECT_EQ(runner->StartCoroutine(System::String(u"Missing")), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine 'Missing' couldn't be started!"));
}

// The enumerator's methods are the well-known table's: without either entry no coroutine starts.
TEST_F(NativeCoroutineTest, StartNeedsTheTablesEnumeratorMethods) {
    // This table is shared with the other tests, so each block puts back the entry it cleared. The
    // checks inside the blocks are EXPECT, not ASSERT: an ASSERT that fails returns at once and
    // would leave the entry null.
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptMethod* moveNext = common.iEnumeratorMoveNext;
    const ScriptMethod* current = common.iEnumeratorGetCurrent;
    ASSERT_NE(moveNext, nullptr);
    ASSERT_NE(current, nullptr);
    {
        common.iEnumeratorMoveNext = nullptr;
        LogCapture capture;
        EXPECT_EQ(runner->StartCoroutine(runner->Named()), nullptr);
        EXPECT_TRUE(capture.Contains("Coroutine couldn't be started!"));
        EXPECT_EQ(runner->StartCoroutine(System::String(u"Named")), nullptr);
        EXPECT_TRUE(capture.Contains("Coroutine 'Named' couldn't be started!"));
        common.iEnumeratorMoveNext = moveNext;
    }
    {
        // The entries are cleared one at a time, which shows that each of them is needed by
        // itself.
        common.iEnumeratorGetCurrent = nullptr;
        LogCapture capture;
        EXPECT_EQ(runner->StartCoroutine(runner->Named()), nullptr);
        EXPECT_TRUE(capture.Contains("Coroutine couldn't be started!"));
        common.iEnumeratorGetCurrent = current;
    }
    // Calling Named() only creates the enumerator. Its body would have logged "Named begin" at the
    // first step, which was never taken.
    EXPECT_TRUE(ScriptEvents().empty()) << "no body ran";
    EXPECT_NE(runner->StartCoroutine(runner->Named()), nullptr);
}

// The checks of the script-facing start and stop members, each with its exception and message.
TEST_F(NativeCoroutineTest, StartAndStopRefuseNullArgumentsAndOtherObjects) {
    // The behaviour's constructor has a binding of its own, which does nothing.
    using Constructor = void (*)(TavroEngine::ScriptBehaviour*);
    auto constructor = reinterpret_cast<Constructor>(ResolveInternalCall("TavroEngine.ScriptBehaviour::.ctor()"));
    ASSERT_NE(constructor, nullptr);
    // Runs on an instance that is already attached; the check below shows that the link to its
    // behaviour stays as it was.
    constructor(runner);
    EXPECT_EQ(native->GetInstance(), runner);

    // Expects one exception type with one exact text. An exception of another type is not caught
    // here and fails the whole test. Null arguments give the text "(null)", while a destroyed
    // behaviour gives an empty one.
    auto expectNull = [](const char* call, const char* message, const auto& function) {
        try {
            function();
            ADD_FAILURE() << call << " did not throw";
        } catch (const System::NullReferenceException& exception) {
            EXPECT_STREQ(exception.what(), message) << call;
        }
    };
    expectNull("start with a null enumerator", "(null)", [&] { runner->StartCoroutine(IEnumerator()); });
    // Only the start refuses a null name; stopping by a null name, further down, is accepted and
    // does nothing.
    expectNull("start with a null name", "(null)", [&] { runner->StartCoroutine(System::String()); });
    expectNull("stop with a null enumerator", "(null)", [&] { runner->StopCoroutine(IEnumerator()); });
    expectNull("stop with a null coroutine", "(null)", [&] { runner->StopCoroutine(Ref<TavroEngine::Coroutine>()); });
    // A handle made directly has no record behind it and is refused just like a null handle.
    Ref<TavroEngine::Coroutine> empty(new TavroEngine::Coroutine());
    expectNull("stop with a coroutine without a record", "(null)", [&] { runner->StopCoroutine(empty); });

    // Null results of starts that did not start anything are harmless until passed to a stop.
    runner->StopCoroutine(System::String());
    runner->StopAllCoroutines();
    EXPECT_TRUE(native->GetCoroutines().empty());

    // A script behaviour whose engine object is something else.
    auto impostor = MakeDetached<TavroEngine::ScriptBehaviour>();
    // The wrapper is pointed at a live game object. It therefore passes for an existing object,
    // and the calls fail on its kind with an ArgumentException, not with the
    // NullReferenceException of a destroyed one.
    impostor->instanceID = native->GetGameObject()->GetInstanceID();
    impostor->cachedPtr = native->GetGameObject();
    // Unlike expectNull, this looks for the message within the exception's text, which may hold
    // more than the message.
    auto expectArgument = [](const char* call, const char* message, const auto& function) {
        try {
            function();
            ADD_FAILURE() << call << " did not throw";
        } catch (const System::ArgumentException& exception) {
            EXPECT_NE(std::string(exception.what()).find(message), std::string::npos)
                << call << ": " << exception.what();
        }
    };
    const char* notStarted = "Coroutines can only be started from a ScriptBehaviour";
    const char* notStopped = "Coroutines can only be stopped on a ScriptBehaviour";
    expectArgument("start", notStarted, [&] { impostor->StartCoroutine(runner->Immediate()); });
    expectArgument("start by name", notStarted, [&] { impostor->StartCoroutine(System::String(u"Named")); });
    expectArgument("stop by enumerator", notStopped, [&] { impostor->StopCoroutine(runner->Immediate()); });
    Ref<TavroEngine::Coroutine> handle = runner->StartCoroutine(runner->Steps("s"));
    ASSERT_NE(handle, nullptr);
    expectArgument("stop by coroutine", notStopped, [&] { impostor->StopCoroutine(handle); });
    // The game object is destroyed below while the impostor still exists, so the borrowed pointer
    // and ID are cleared first.
    impostor->cachedPtr = nullptr;
    impostor->instanceID = 0;
    EXPECT_TRUE(ScriptEventsOf("Immediate").empty()) << "no enumerator ran";

    // A destroyed behaviour: NullReferenceException without a message.
    Runner* dead = runner;
    // Without this reference the script instance could go together with its game object, and the
    // calls below would run on freed memory. From the destruction on, native must not be used.
    Ref<TavroEngine::Object> keep(dead);
    DestroyObjectImmediate(native->GetGameObject());
    expectNull("start on a destroyed behaviour", "", [&] { dead->StartCoroutine(dead->Immediate()); });
    expectNull("stop all on a destroyed behaviour", "", [&] { dead->StopAllCoroutines(); });
}

TEST_F(NativeCoroutineTest, StartByNameFindsBaseClassMethodsAndChecksTheGameObject) {
    ScriptBehaviour* derived = AddScript(DerivedRunner::StaticClass(), "Derived");
    ASSERT_NE(derived, nullptr);
    auto* instance = static_cast<DerivedRunner*>(derived->GetInstance());
    EXPECT_NE(instance->StartCoroutine(System::String(u"Named")), nullptr);
    EXPECT_EQ(ScriptEvents(), (Events{"Named begin"}));

    ScriptEvents().clear();
    // The check for an active object comes before the method is called, so not even the first step
    // of "Named" runs.
    native->GetGameObject()->SetActive(false);
    LogCapture capture;
    EXPECT_EQ(runner->StartCoroutine(System::String(u"Named")), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine 'Named' couldn't be started because the the game object 'Thing' is "
                                 "inactive!"))
        << capture.Text();
    EXPECT_TRUE(ScriptEvents().empty()) << "the method did not run";
}

TEST_F(NativeCoroutineTest, WaitingForAnotherCoroutine) {
    // Waits on null, so it ends in the first frame after the start. That is what resumes the
    // coroutine waiting for it.
    Ref<TavroEngine::Coroutine> inner = runner->StartCoroutine(runner->Wait(nullptr, "inner"));
    ASSERT_NE(inner, nullptr);
    runner->StartCoroutine(runner->Outer(inner, "first"));
    LogCapture capture;
    // The capture begins after the first waiter has started, so the message can only come from
    // this one. Its body has run up to the yield, hence the "second waits" entry, but it is never
    // resumed.
    runner->StartCoroutine(runner->Outer(inner, "second"));
    EXPECT_TRUE(capture.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                                 "coroutine can wait for another coroutine!"));
    Frame();
    Frame();
    EXPECT_EQ(ScriptEventsOf("first"), (Events{"first waits", "first resumed"}));
    EXPECT_EQ(ScriptEventsOf("second"), (Events{"second waits"})) << "the second waiter is dropped";
    ScriptEvents().clear();
    // A finished coroutine continues its waiter at once, inside the same step.
    runner->StartCoroutine(runner->Outer(inner, "late"));
    EXPECT_EQ(ScriptEvents(), (Events{"late waits", "late resumed"}));
}

TEST_F(NativeCoroutineTest, ExceptionEndsOnlyThatCoroutineAndReleasesItsWaiter) {
    LogCapture capture;
    Ref<TavroEngine::Coroutine> broken = runner->StartCoroutine(System::String(u"Throws"));
    // Waits for a coroutine that is going to fail. The failure frees this waiter without running
    // the rest of its body.
    runner->StartCoroutine(runner->Outer(broken, "waiter"));
    runner->StartCoroutine(runner->Steps("other"));
    Frame();
    Frame();
    EXPECT_TRUE(capture.Contains("broken coroutine"));
    EXPECT_TRUE(
        capture.Contains("InvalidOperationException: broken coroutine\nSystem.Collections.IEnumerator:MoveNext()\n"
                         "CoroutineTest.Runner:Throws()"))
        << "the entry carries the coroutine's stack text: " << capture.Text();
    EXPECT_EQ(ScriptEventsOf("waiter"), (Events{"waiter waits"})) << "released without resuming";
    // Step 1 comes from the start and steps 2 and 3 from the two frames: the exception in the same
    // pass does not hold up the coroutines after it.
    EXPECT_EQ(ScriptEventsOf("other"), (Events{"other 1", "other 2", "other 3"}));
}

TEST_F(NativeCoroutineTest, StoppingByNameHandleEnumeratorAndAll) {
    // Two starts of one name make two separate coroutines. A stop by name ends both, not just the
    // first it finds.
    runner->StartCoroutine(System::String(u"Named"));
    runner->StartCoroutine(System::String(u"Named"));
    Ref<TavroEngine::Coroutine> handle = runner->StartCoroutine(runner->Steps("handle"));
    // The enumerator is kept in a variable because the stop looks for this very object; a second
    // call of Steps would create a different one.
    IEnumerator enumerator = runner->Steps("enumerator");
    runner->StartCoroutine(enumerator);
    runner->StartCoroutine(runner->Steps("rest"));
    EXPECT_EQ(native->GetCoroutines().front() != nullptr, true);

    runner->StopCoroutine(System::String(u"Named"));
    runner->StopCoroutine(handle);
    runner->StopCoroutine(enumerator);
    Frame();
    EXPECT_TRUE(ScriptEventsOf("Named end").empty()) << "both pending continuations of the name are cancelled";
    EXPECT_EQ(ScriptEventsOf("handle").size(), 1u);
    EXPECT_EQ(ScriptEventsOf("enumerator").size(), 1u);
    // In the frame after the stops only "rest" takes its second step. The stopped ones stay at the
    // single entry from their start.
    EXPECT_EQ(ScriptEventsOf("rest").size(), 2u);
    runner->StopAllCoroutines();
    Frame();
    EXPECT_EQ(ScriptEventsOf("rest").size(), 2u);
    EXPECT_TRUE(native->GetCoroutines().empty());

    // A handle of another behaviour's coroutine is taken off that behaviour; the resume it had pending then finds
    // no owner.
    ScriptBehaviour* otherNative = AddScript(Runner::StaticClass(), "Other");
    ASSERT_NE(otherNative, nullptr);
    auto* other = static_cast<Runner*>(otherNative->GetInstance());
    // Owned by the other behaviour, although the stop below is called on runner. The record knows
    // its owner, and it is the owner's list that becomes empty.
    Ref<TavroEngine::Coroutine> foreign = other->StartCoroutine(other->Steps("foreign"));
    ASSERT_NE(foreign, nullptr);
    LogCapture capture;
    runner->StopCoroutine(foreign);
    EXPECT_TRUE(otherNative->GetCoroutines().empty());
    Frame();
    EXPECT_EQ(ScriptEventsOf("foreign").size(), 1u);
    EXPECT_TRUE(capture.Contains("Coroutine continue failure")) << capture.Text();
}

TEST_F(NativeCoroutineTest, DisablingKeepsCoroutinesDeactivatingStopsThem) {
    runner->StartCoroutine(runner->Steps("s"));
    native->SetEnabled(false);
    Frame();
    // One entry from the start and one from the frame in which the behaviour was disabled: a
    // disabled behaviour still has its coroutines resumed.
    EXPECT_EQ(ScriptEventsOf("s").size(), 2u);
    native->SetEnabled(true);
    native->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(ScriptEventsOf("s").size(), 2u);
    // Deactivating the game object removes the coroutines for good, and it also refuses new
    // starts, as the next check shows.
    EXPECT_TRUE(native->GetCoroutines().empty());
    LogCapture capture;
    EXPECT_EQ(runner->StartCoroutine(runner->Steps("t")), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine couldn't be started because the the game object 'Thing' is inactive!"));
}

TEST_F(NativeCoroutineTest, DestroyingTheOwnerFreesWaitingCoroutines) {
    Ref<TavroEngine::Coroutine> inner = runner->StartCoroutine(runner->Steps("inner"));
    ScriptBehaviour* other = AddScript(Runner::StaticClass(), "Other");
    ASSERT_NE(other, nullptr);
    Runner* otherRunner = static_cast<Runner*>(other->GetInstance());
    // This waiter lives on another game object, which outlives the destruction below. Only the
    // coroutine that it waits for goes away.
    otherRunner->StartCoroutine(otherRunner->Outer(inner, "outer"));
    DestroyObjectImmediate(native->GetGameObject());
    Frame();
    EXPECT_EQ(ScriptEventsOf("outer"), (Events{"outer waits"})) << "the waiter is released, not resumed";
    // The waiter is also taken off the list of its own, still living behaviour, so nothing is left
    // there waiting for an event that cannot come.
    EXPECT_TRUE(other->GetCoroutines().empty());
    inner = nullptr; // the handle let go: the record goes
}

namespace {
// A plain delayed call with no coroutine behind it, used to show that coroutine resumes share one
// queue with such calls.
void NoteNativeCall(Object*, void*) {
    Note("native");
}
} // namespace

// The resumes of one pass run in the order they were scheduled, among the frame's other delayed calls, and see what
// the resumes before them did: a coroutine stopped, or a behaviour destroyed, by an earlier one does not resume.
TEST_F(NativeCoroutineTest, ResumesOfOnePassKeepTheirOrderAndSeeEarlierStopsAndDestruction) {
    Frame();
    ScriptBehaviour* other = AddScript(Runner::StaticClass(), "Other");
    ASSERT_NE(other, nullptr);
    Runner* otherRunner = static_cast<Runner*>(other->GetInstance());
    Ref<TavroEngine::Coroutine> stopped;
    ScriptEvents().clear();
    runner->StartCoroutine(runner->Steps("a"));
    // Queued between the starts of "a" and "acts", so its entry has to appear between their
    // resumes.
    CallDelayed(&NoteNativeCall, native->GetInstanceID(), 0.0f, nullptr, 0.0f, nullptr,
                kRunDynamicFrameRate | kWaitForNextFrame);
    // The lambda captures the variable stopped by reference, and "b" is assigned to it only below.
    // That works because the action runs in the second step, a frame later, and not during this
    // start.
    runner->StartCoroutine(runner->Acts("acts", [&] {
        runner->StopCoroutine(stopped);
        DestroyObjectImmediate(other->GetGameObject());
    }));
    stopped = runner->StartCoroutine(runner->Steps("b"));
    otherRunner->StartCoroutine(otherRunner->Steps("c"));
    runner->StartCoroutine(runner->Steps("d"));
    EXPECT_EQ(ScriptEvents(), (Events{"a 1", "acts 1", "b 1", "c 1", "d 1"}));
    ScriptEvents().clear();
    Frame();
    Frame();
    // Both behaviours log Update in the first frame, but only runner does in the second, after the
    // other was destroyed. "b" and "c" were queued behind "acts" and are gone before their turn,
    // while "d", queued last, still resumes.
    EXPECT_EQ(Without("FixedUpdate"), (Events{"Update", "Update", "a 2", "native", "acts 2", "d 2", "LateUpdate",
                                              "Update", "a 3", "acts 3", "d 3", "LateUpdate"}));
    runner->StopAllCoroutines();
    stopped = nullptr;
}

TEST_F(NativeCoroutineTest, ReleasedHandleLetsItsCoroutineRunOnAndTheRecordGoesWhenItEnds) {
    // The wait is 0.1 seconds, twice the value given. A frame of 0.06 seconds is longer than 0.05
    // but shorter than 0.1, so the first frame would already end the wait if the doubled value
    // were not the one used.
    Ref<TavroEngine::Coroutine> handle = runner->StartCoroutine(runner->Wait(MakeRef<WaitTwice>(0.05f), "w"));
    ASSERT_NE(handle, nullptr);
    handle->ReleaseCoroutine();
    EXPECT_EQ(handle->m_Ptr, 0) << "the handle forgets its record";
    handle->ReleaseCoroutine(); // a second release has nothing to let go
    handle = nullptr;
    // The handle is gone, but a coroutine that still waits keeps its own record.
    EXPECT_EQ(GetNativeCoroutineCount(), baseline + 1) << "still waiting";
    Frame(1, 0.06);
    EXPECT_EQ(ScriptEventsOf("w"), (Events{"w begin"})) << "a subclass of WaitForSeconds waits its seconds";
    Frame(1, 0.06);
    EXPECT_EQ(ScriptEventsOf("w"), (Events{"w begin", "w end"}));
    // With no handle left, the record is freed as soon as the body ends, with no further call.
    EXPECT_EQ(GetNativeCoroutineCount(), baseline);
}

TEST_F(NativeCoroutineTest, HandleReleasedOnAnotherThreadIsFreedOnTheMainThread) {
    Ref<TavroEngine::Coroutine> handle = runner->StartCoroutine(runner->Wait(nullptr, "w"));
    ASSERT_NE(handle, nullptr);
    Frame(); // finished: the record lives on for its handle
    EXPECT_EQ(GetNativeCoroutineCount(), baseline + 1);
    // Moving the handle makes the thread hold the last reference, so the release happens there.
    // The join makes sure that it is over before the count is read.
    std::thread([moved = std::move(handle)]() mutable { moved = nullptr; }).join();
    EXPECT_EQ(GetNativeCoroutineCount(), baseline + 1) << "not freed off the main thread";
    // The release made on the other thread was only put aside; this call, on the main thread,
    // carries it out and frees the record.
    FlushDeferredScriptReleases();
    EXPECT_EQ(GetNativeCoroutineCount(), baseline);
}

TEST_F(NativeCoroutineTest, AsynchronousOperationsResumeOnCompletionAndOnlyOneWaiter) {
    CoroutineAsyncOperationFunctions functions;
    // The engine passes these functions an AsyncOperation pointer that is really the address of a
    // FakeOperation. Every function in the table casts it back before use.
    functions.isDone = [](AsyncOperation* op) { return reinterpret_cast<FakeOperation*>(op)->done; };
    functions.hasCoroutineCallback = [](AsyncOperation* op) {
        return reinterpret_cast<FakeOperation*>(op)->function != nullptr;
    };
    functions.setCoroutineCallback = [](AsyncOperation* op, void (*function)(Object*, void*), Object* behaviour,
                                        void* data, void (*cleanup)(void*)) {
        FakeOperation* fake = reinterpret_cast<FakeOperation*>(op);
        fake->function = function;
        fake->behaviour = behaviour;
        fake->data = data;
        fake->cleanup = cleanup;
    };
    functions.retain = [](AsyncOperation* op) { ++reinterpret_cast<FakeOperation*>(op)->refCount; };
    functions.release = [](AsyncOperation* op) { --reinterpret_cast<FakeOperation*>(op)->refCount; };
    SetCoroutineAsyncOperationFunctions(&functions);
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptClass* saved = common.asyncOperation;
    // The engine tells an operation from other yielded objects by this class entry. Pointing it at
    // OperationRequest makes the test's request count as one.
    common.asyncOperation = &OperationRequest::StaticClass();

    FakeOperation operation;
    Ref<OperationRequest> request = MakeRef<OperationRequest>();
    request->m_Ptr = reinterpret_cast<intptr_t>(&operation);
    runner->StartCoroutine(runner->Wait(request, "first"));
    LogCapture capture;
    // The operation has room for one callback, which the first coroutine has taken. This one is
    // reported and then treated as if it had yielded null: it takes no reference, so the count
    // stays at 2, and it resumes in the next frame.
    runner->StartCoroutine(runner->Wait(request, "second"));
    EXPECT_TRUE(capture.Contains("This asynchronous operation is already being yielded from another coroutine."));
    EXPECT_EQ(operation.refCount, 2);
    Frame();
    EXPECT_EQ(ScriptEventsOf("second end").size(), 1u) << "the second resumes next frame";
    EXPECT_TRUE(ScriptEventsOf("first end").empty());
    // The resume runs inside Complete itself, so the entry is there without another frame.
    operation.Complete();
    EXPECT_EQ(ScriptEventsOf("first end").size(), 1u);
    EXPECT_EQ(operation.refCount, 1) << "the wait's hold on the operation is released";

    // Stopping a coroutine that waits on an operation detaches it: a later completion runs nothing.
    FakeOperation pending;
    // The same request object now stands for a new operation; the engine reads the pointer anew at
    // the yield.
    request->m_Ptr = reinterpret_cast<intptr_t>(&pending);
    runner->StartCoroutine(runner->Wait(request, "stopped"));
    runner->StopAllCoroutines();
    // The stop has removed the callback and given back the reference, so the operation no longer
    // points to a coroutine record that may be freed.
    EXPECT_EQ(pending.function, nullptr);
    EXPECT_EQ(pending.refCount, 1);
    pending.Complete();
    EXPECT_TRUE(ScriptEventsOf("stopped end").empty());

    // Both the class entry and the operation functions are shared state, so the engine's own are
    // put back for the tests that follow.
    common.asyncOperation = saved;
    InstallAsyncOperationCoroutineFunctions();
}

} // namespace

} // namespace NativeCoroutineTestCases
