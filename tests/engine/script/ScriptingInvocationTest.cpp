/*
 * Script calls are built by hand against the Player test class, and what they return, store and
 * log is checked. An invocation finds its method when it is constructed, from a class or from
 * assembly, namespace and class names, then gets a target and, in the form with arguments, a
 * bounded argument list. What a called method throws comes back through an out pointer and the
 * invocation's exception field instead of unwinding into the test. One test swaps the shared
 * script call hooks and has to put them back before it goes on.
 */
#include "engine/script/ScriptingInvocation.h"

#include <gtest/gtest.h>

#include "engine/core/object/hooks/ScriptCallHooks.h"
#include "engine/script/ScriptingExceptions.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptingInvocationTestCases {

namespace {

using ScriptHostTest::Player;

TEST(ScriptingInvocationTest, ArgumentsAreBoundedAndKeepTheirValues) {
    ScriptingArguments arguments;
    EXPECT_TRUE(arguments.AddInt(1));
    EXPECT_TRUE(arguments.AddInt(2));
    EXPECT_TRUE(arguments.AddInt64(int64_t(1) << 40));
    // AddString answers with a count, not a bool: 4 because the text is the fourth argument, and
    // the unchanged maximum when it is refused below.
    EXPECT_EQ(arguments.AddString("text"), 4);
    // Four arguments are in, so this fills indexes 4 to 9, each with its own index as value;
    // argument 9 therefore reads 9.0f at the end.
    for (int i = 4; i < ScriptingArguments::kMaxArguments; ++i)
        EXPECT_TRUE(arguments.AddFloat(float(i)));
    // Capturing starts once the list is full, so the message checked below can only come from a
    // refused add.
    LogCapture capture;
    EXPECT_FALSE(arguments.AddBoolean(true)) << "an eleventh argument is refused";
    EXPECT_EQ(arguments.AddString("more"), ScriptingArguments::kMaxArguments);
    EXPECT_EQ(arguments.GetCount(), ScriptingArguments::kMaxArguments);
    EXPECT_TRUE(capture.Contains("Too many arguments for a script call"));
    EXPECT_EQ(arguments.GetArgument(0).GetInt32(), 1);
    EXPECT_EQ(arguments.GetArgument(1).GetInt32(), 2);
    // This value needs more than 32 bits, so storing it as a plain int would show here.
    EXPECT_EQ(arguments.GetArgument(2).GetInt64(), int64_t(1) << 40);
    EXPECT_EQ(arguments.GetArgument(3).GetString(), System::String(u"text"));
    EXPECT_EQ(arguments.GetTypeTag(2), ScriptingArguments::kInt64);
    EXPECT_EQ(arguments.GetTypeTag(3), ScriptingArguments::kString);
    EXPECT_EQ(arguments.GetArgument(9).GetFloat(), 9.0f);
}

TEST(ScriptingInvocationTest, CallsWithArgumentsAndChecksTheirCount) {
    auto player = MakeDetached<Player>();
    ScriptingInvocation hit(&Player::StaticClass(), "Hit");
    hit.target = player.Get();
    hit.arguments.AddInt(3);
    // Hit takes two arguments and has one so far. InvokeIfArgumentsMatch then answers null without
    // calling, which lastHit still being 0 confirms.
    EXPECT_FALSE(hit.Check());
    EXPECT_TRUE(hit.InvokeIfArgumentsMatch().IsNull());
    EXPECT_EQ(player->lastHit, 0.0f) << "not called with too few arguments";
    hit.arguments.AddFloat(1.5f);
    // One argument too many: TrimArguments cuts the list from the end to the two Hit takes, so 3
    // and 1.5 stay and 99 goes.
    hit.arguments.AddInt(99);
    hit.TrimArguments();
    EXPECT_EQ(hit.arguments.GetCount(), 2);
    hit.InvokeIfArgumentsMatch();
    // 3 + 1.5 = 4.5, so both remaining arguments reached the method.
    EXPECT_EQ(player->lastHit, 4.5f);

    ScriptingInvocation sum("Tovrin1.dll", "Game", "Player", "Sum3");
    sum.target = player.Get();
    for (int i = 1; i <= 3; ++i)
        sum.arguments.AddInt(i);
    EXPECT_EQ(sum.InvokeNoExceptionOut().GetInt32(), 6);
}

// An invocation built from names finds its method through the engine's named lookup, whatever the script host
// answers there.
const ScriptMethod* g_RedirectedMethod = nullptr;
// Ignores the class, name and count it is asked for and answers with g_RedirectedMethod, which
// must be set before a lookup runs. The casts change only the pointer's type, so the test can
// compare addresses.
ScriptingMethod RedirectedFind(ScriptingClass*, const char*, int) {
    ScriptingMethod found;
    found.method = reinterpret_cast<ScriptingMethodHandle*>(const_cast<ScriptMethod*>(g_RedirectedMethod));
    return found;
}

TEST(ScriptingInvocationTest, NamesAreLookedUpThroughTheEnginesNamedMethodSearch) {
    // A copy by value, untouched by the swap; the redirected table starts from it so that the
    // other hooks go on working.
    const ScriptCallHooks saved = GetScriptCallHooks();
    ScriptCallHooks redirected = saved;
    redirected.findMethod = &RedirectedFind;
    g_RedirectedMethod = Player::StaticClass().FindMethod("Sum3", -1);
    // Asserted before the swap, because a failed ASSERT leaves the test at once and would
    // otherwise leave the redirected hook installed.
    ASSERT_NE(g_RedirectedMethod, nullptr);
    SetScriptCallHooks(&redirected);
    // Player has no method of this name, so a method found here can only come from the hook. The
    // lookup happens in the constructor, so the saved hooks can return right after it.
    ScriptingInvocationNoArgs named("Tovrin1.dll", "Game", "Player", "NoSuchMethod");
    SetScriptCallHooks(&saved);
    EXPECT_EQ(named.method, g_RedirectedMethod);
    ScriptingInvocationNoArgs missing("Tovrin1.dll", "Game", "NoSuchClass", "Sum3");
    EXPECT_EQ(missing.method, nullptr);
}

TEST(ScriptingInvocationTest, ExceptionsAreCaughtKeptAndLoggedOnce) {
    auto player = MakeDetached<Player>();
    ScriptingInvocationNoArgs boom(&Player::StaticClass(), "Boom");
    boom.target = player.Get();
    boom.logContext = 1234;
    {
        LogCapture capture;
        std::exception_ptr thrown;
        EXPECT_TRUE(boom.Invoke(&thrown).IsNull());
        EXPECT_TRUE(thrown);
        EXPECT_TRUE(boom.exception);
        // One entry only, although the exception is also handed out through the pointer and kept
        // in the field.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains("NullReferenceException: boom"));
    }
    {
        LogCapture capture;
        // Switching the log off silences the entry but still keeps the exception.
        boom.logException = false;
        boom.InvokeNoExceptionOut();
        EXPECT_TRUE(boom.exception);
        EXPECT_TRUE(capture.Entries().empty());
    }
    // Too many arguments never reach the method: the call fails as a logged exception.
    ScriptingInvocation update(&Player::StaticClass(), "Update");
    update.target = player.Get();
    // Update takes no argument, so this one is enough to make the counts differ.
    update.arguments.AddInt(1);
    LogCapture capture;
    std::exception_ptr thrown;
    update.Invoke(&thrown);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(player->updates, 0);
    EXPECT_TRUE(capture.Contains("TargetParameterCountException: Parameter count mismatch."));
}

TEST(ScriptingInvocationTest, BooleanResultsAndEmptyMethods) {
    auto player = MakeDetached<Player>();
    ScriptingInvocationNoArgs ready(&Player::StaticClass(), "IsReady");
    ready.target = player.Get();
    std::exception_ptr thrown;
    EXPECT_TRUE(ready.InvokeReturningBool(&thrown));
    player->ready = false;
    EXPECT_FALSE(ready.InvokeReturningBool(&thrown));
    ScriptingInvocationNoArgs boom(&Player::StaticClass(), "Boom");
    boom.target = player.Get();
    boom.logException = false;
    // A throwing method also answers false; only the exception pointer tells that apart from a
    // method that returned false.
    EXPECT_FALSE(boom.InvokeReturningBool(&thrown));
    EXPECT_TRUE(thrown);

    ScriptingInvocationNoArgs missing(&Player::StaticClass(), "NoSuchMethod");
    EXPECT_EQ(missing.method, nullptr);
    LogCapture capture;
    // Invoking without a method gives null and a log entry, so a failed lookup does not have to be
    // checked before the call.
    EXPECT_TRUE(missing.InvokeNoExceptionOut().IsNull());
    EXPECT_TRUE(capture.Contains("without a method"));
}

TEST(ScriptingInvocationTest, CoroutineMethodsReturnEnumeratorsThatStep) {
    auto player = MakeDetached<Player>();
    ScriptingInvocationNoArgs start(&Player::StaticClass(), "Start");
    start.target = player.Get();
    const ScriptValue result = start.InvokeNoExceptionOut();
    IEnumerator routine = FromScriptValue<IEnumerator>(result);
    ASSERT_TRUE(routine);
    // False on the first step means Start's routine ends without yielding anything.
    EXPECT_FALSE(routine.MoveNext());
}

} // namespace

} // namespace ScriptingInvocationTestCases
