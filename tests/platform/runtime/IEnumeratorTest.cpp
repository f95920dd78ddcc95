/*
 * Drives coroutine bodies by hand through MoveNext and Current to pin down when a body runs, what
 * a yield leaves in Current and how an enumerator ends. The bodies write into a shared Trace or
 * set a flag, and the tests compare that record with what the caller gets back. Other tests cover
 * copies, exceptions, a body that steps itself, and the way through ScriptValue and back.
 */
#include "platform/runtime/IEnumerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Exception.h"

namespace {

struct Wait : System::Object {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
};

// What the bodies did; coroutines take it as a reference object, since their parameters are values.
struct Trace : System::Object {
    std::vector<std::string> lines;
};

IEnumerator Steps(Ref<Trace> trace, std::string label) {
    trace->lines.push_back(label + " start");
    co_yield nullptr;
    trace->lines.push_back(label + " after null");
    co_yield Wait(0.5f);
    trace->lines.push_back(label + " after wait");
    // The literal 0 is also a null pointer constant in C++, yet it has to arrive as a boxed int
    // and not as an empty Current.
    co_yield 0;
    Ref<Wait> kept = MakeRef<Wait>(2.0f);
    co_yield kept;
    trace->lines.push_back(label + " end");
}

IEnumerator Failing() {
    co_yield nullptr;
    throw System::FormatException(System::String(u"bad"));
}

TEST(IEnumeratorTest, SteppingThroughYields) {
    Ref<Trace> trace = MakeRef<Trace>();
    IEnumerator routine = Steps(trace, std::string("r"));
    EXPECT_TRUE(trace->lines.empty()) << "the body waits for the first MoveNext";
    EXPECT_EQ(routine.Current(), nullptr);

    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current(), nullptr);
    ASSERT_TRUE(routine.MoveNext());
    auto* wait = dynamic_cast<Wait*>(routine.Current().Get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->seconds, 0.5f);
    ASSERT_TRUE(routine.MoveNext());
    auto* zero = dynamic_cast<System::Boxed<int>*>(routine.Current().Get());
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->value, 0);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(dynamic_cast<Wait*>(routine.Current().Get())->seconds, 2.0f);
    // Four yields gave four true results. The fifth call runs the tail that logs "r end" and
    // returns false.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext()) << "finished stays finished";
    EXPECT_EQ(routine.Current(), nullptr);
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"r start", "r after null", "r after wait", "r end"}));
}

TEST(IEnumeratorTest, CopiesShareOneEnumeratorAndParametersAreKeptByValue) {
    Ref<Trace> trace = MakeRef<Trace>();
    // The label is a temporary that dies with this statement, while the body first reads it in
    // MoveNext, so the coroutine has to hold its own copy.
    IEnumerator first = Steps(trace, std::string("temporary label"));
    IEnumerator second = first;
    EXPECT_EQ(first, second);
    // Equal arguments still make a different enumerator, since equality is about identity. This
    // one is not stepped, so it adds no line to the trace.
    EXPECT_NE(first, Steps(trace, "other"));
    first.MoveNext();
    second.MoveNext();
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"temporary label start", "temporary label after null"}));
}

TEST(IEnumeratorTest, ExceptionsEndTheBodyAndReachTheCaller) {
    IEnumerator routine = Failing();
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_THROW(routine.MoveNext(), System::FormatException);
    // A body that threw counts as finished: the next step returns false and does not throw again.
    EXPECT_FALSE(routine.MoveNext());
    IEnumerator none;
    EXPECT_THROW(none.MoveNext(), System::NullReferenceException);
}

struct SelfStepper : System::Object {
    IEnumerator Run() {
        try {
            // By now self is the enumerator running this very body, so the call re-enters it.
            // Catching the refusal here lets the body end normally, and the outer MoveNext returns
            // false.
            self.MoveNext();
        } catch (const System::InvalidOperationException&) {
            refused = true;
        }
        co_return;
    }
    IEnumerator self;
    bool refused = false;
};

TEST(IEnumeratorTest, StepFromInsideItsOwnBodyIsRefused) {
    Ref<SelfStepper> stepper = MakeRef<SelfStepper>();
    // Run does not execute yet, which leaves time to store its result in self before the first
    // step reads it.
    stepper->self = stepper->Run();
    EXPECT_FALSE(stepper->self.MoveNext());
    EXPECT_TRUE(stepper->refused);
}

TEST(IEnumeratorTest, CrossesAsAnObjectValue) {
    IEnumerator routine = Steps(MakeRef<Trace>(), "v");
    ScriptValue value = ToScriptValue(routine);
    EXPECT_EQ(value.GetKind(), ScriptValueKind::Object);
    EXPECT_EQ(FromScriptValue<IEnumerator>(value), routine);
    // A null value converts to an empty enumerator, while a value of another kind is an error.
    EXPECT_EQ(FromScriptValue<IEnumerator>(ScriptValue()), nullptr);
    EXPECT_THROW(FromScriptValue<IEnumerator>(ScriptValue::FromInt32(1)), System::ArgumentException);
}

} // namespace
