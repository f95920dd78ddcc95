/*
 * Checks how an InvokableCall takes an untyped argument array, tests its length and element types,
 * and passes the converted values to a typed listener. Listeners are either lambdas or methods of
 * Receiver found by name through its class registration. Each listener leaves a trace in a vector
 * or counter, so the tests can tell a refused call from a delivered one. Failures are compared by
 * exception type and, for argument errors, often by exact message or parameter name.
 */
#include "engine/script/api/events/InvokableCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/ScriptClassBuilder.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace InvokableCallTestCases {

namespace EventsTest {

// A plain script object whose registered methods listeners are made from by name.
class Receiver : public System::Object {
    TAVRO_SCRIPT_CLASS(Receiver, System::Object)
    void OnFloat(float value) { log.push_back("float " + std::to_string(value)); }
    void OnInt(int32_t value) { log.push_back("int " + std::to_string(value)); }
    void OnText(System::String value) { log.push_back(value.IsNull() ? "text null" : "text " + value.ToUTF8()); }
    void OnFlag(bool value) { log.push_back(value ? "flag true" : "flag false"); }
    void OnPair(float a, System::String b) { log.push_back("pair " + std::to_string(a) + " " + b.ToUTF8()); }
    // Grows by one entry for each call that arrives, so its size also shows that a refused call
    // did not get through.
    std::vector<std::string> log;
};

// MethodOf finds methods by the names registered here, so a new listener method needs its own line
// before a test can use it.
TAVRO_REGISTER_SCRIPT_CLASS(Receiver, "EventsTest", "EventsTest.dll") {
    klass.Method<&Receiver::OnFloat>();
    klass.Method<&Receiver::OnInt>();
    klass.Method<&Receiver::OnText>();
    klass.Method<&Receiver::OnFlag>();
    klass.Method<&Receiver::OnPair>();
}

namespace {

using namespace TavroEngine::Events;

const ScriptMethod* MethodOf(const char* name) {
    return Receiver::StaticClass().FindMethod(name, -1);
}

// A null element is kept as a null entry in the array, which lets the tests pass null as an
// argument.
Ref<ObjectArray> Args(std::initializer_list<Ref<System::Object>> values) {
    auto array = MakeRef<ObjectArray>(int32_t(values.size()));
    int32_t i = 0;
    for (const Ref<System::Object>& value : values)
        (*array)[i++] = value;
    return array;
}

// The static type of the value decides the type of the box, and with it the name in the error
// messages. Callers therefore write int32_t(3) or uint8_t(1) rather than rely on a bare literal.
template <class T> Ref<System::Object> Box(const T& value) {
    return EventArgument<T>::Box(value);
}

// Catches ArgumentException and what derives from it; an exception of another kind leaves the
// helper and fails the test. The fallback text matches no expected message, so a call that raises
// nothing fails the comparison too.
template <class F> std::string ArgumentMessage(F&& call) {
    try {
        call();
    } catch (const System::ArgumentException& exception) {
        return exception.what();
    }
    return "(nothing raised)";
}

TEST(InvokableCallTest, ArgumentArrayIsCheckedBeforeTheListenerRuns) {
    std::vector<float> received;
    // The lambda writes to the vector by reference, so the vector is declared before the call and
    // outlives it.
    InvokableCall<float> call(TavroAction<float>(System::Unbound([&](float value) { received.push_back(value); })));

    call.Invoke(Args({Box(2.5f)}).Get());
    EXPECT_EQ(received, std::vector<float>{2.5f});

    EXPECT_EQ(ArgumentMessage([&] { call.Invoke(Args({Box(int32_t(3))}).Get()); }),
              "Passed argument 'args[0]' is of the wrong type. Type:System.Int32 Expected:System.Single");
    // One too few and one too many: the length must match exactly, and surplus arguments are not
    // ignored.
    for (size_t length : {size_t(0), size_t(2)}) {
        Ref<ObjectArray> args = MakeRef<ObjectArray>(int32_t(length));
        EXPECT_EQ(ArgumentMessage([&] { call.Invoke(args.Get()); }),
                  "Passed argument 'args' is invalid size. Expected size is 1");
    }
    EXPECT_THROW(call.Invoke(nullptr), System::NullReferenceException);
    // Null passes the type check but is no float.
    EXPECT_THROW(call.Invoke(Args({nullptr}).Get()), System::NullReferenceException);
    EXPECT_EQ(received.size(), 1u) << "no failed invocation reached the listener";

    std::vector<std::string> texts;
    InvokableCall<System::String> text(TavroAction<System::String>(
        System::Unbound([&](System::String value) { texts.push_back(value.IsNull() ? "null" : "set"); })));
    // Null is a valid System::String, so here it reaches the listener, while the float call above
    // raises on the same array.
    text.Invoke(Args({nullptr}).Get());
    text.Invoke(Args({Box(System::String(u"x"))}).Get());
    EXPECT_EQ(texts, (std::vector<std::string>{"null", "set"}));
    EXPECT_EQ(ArgumentMessage([&] { text.Invoke(Args({Box(1.0f)}).Get()); }),
              "Passed argument 'args[0]' is of the wrong type. Type:System.Single Expected:System.String");
}

TEST(InvokableCallTest, ValueTypesMatchExactly) {
    int calls = 0;
    InvokableCall<bool> flag(TavroAction<bool>(System::Unbound([&](bool) { ++calls; })));
    // A byte holding 1 is refused although it could be read as true: the box must have the
    // parameter's own type, with no conversion between value types.
    EXPECT_EQ(ArgumentMessage([&] { flag.Invoke(Args({Box(uint8_t(1))}).Get()); }),
              "Passed argument 'args[0]' is of the wrong type. Type:System.Byte Expected:System.Boolean");
    flag.Invoke(Args({Box(true)}).Get());

    InvokableCall<TavroEngine::Vector2> vector(
        TavroAction<TavroEngine::Vector2>(System::Unbound([&](TavroEngine::Vector2 v) {
            EXPECT_EQ(v.y, 2.0f);
            ++calls;
        })));
    vector.Invoke(Args({Box(TavroEngine::Vector2(1.0f, 2.0f))}).Get());
    EXPECT_THROW(vector.Invoke(Args({Box(TavroEngine::Color(1, 2, 3, 4))}).Get()), System::ArgumentException);
    // One delivery to the flag listener and one to the vector listener. The refused byte and the
    // refused colour would each have raised the count.
    EXPECT_EQ(calls, 2);
}

TEST(InvokableCallTest, SeveralArgumentsAreCheckedAndConvertedInOrder) {
    Ref<Receiver> receiver = MakeRef<Receiver>();
    InvokableCall<float, System::String> call(receiver.Get(), MethodOf("OnPair"));
    call.Invoke(Args({Box(1.5f), Box(System::String(u"b"))}).Get());
    // std::to_string prints a float with six decimals, hence 1.500000.
    EXPECT_EQ(receiver->log, std::vector<std::string>{"pair 1.500000 b"});
    EXPECT_EQ(ArgumentMessage([&] {
                  // The first argument is right and the second is not, so the message has to name
                  // index 1. The log size checked below shows that the valid first argument did
                  // not cause a partial call.
                  call.Invoke(Args({Box(1.5f), Box(2.0f)}).Get());
              }),
              "Passed argument 'args[1]' is of the wrong type. Type:System.Single Expected:System.String");
    EXPECT_EQ(ArgumentMessage([&] { call.Invoke(Args({Box(1.5f)}).Get()); }),
              "Passed argument 'args' is invalid size. Expected size is 2");
    EXPECT_EQ(receiver->log.size(), 1u);
}

TEST(InvokableCallTest, RecordsMadeFromMethodsByName) {
    Ref<Receiver> receiver = MakeRef<Receiver>();
    InvokableCall<float> call(receiver.Get(), MethodOf("OnFloat"));
    call.Invoke(Args({Box(0.5f)}).Get());
    EXPECT_EQ(receiver->log, std::vector<std::string>{"float 0.500000"});
    // A match needs both the same target object and the same method. The next two checks change
    // one of them at a time: another method on this receiver, then the same method on a new
    // receiver of the same class.
    EXPECT_TRUE(call.Find(receiver.Get(), MethodIdentityOf(MethodOf("OnFloat"))));
    EXPECT_FALSE(call.Find(receiver.Get(), MethodIdentityOf(MethodOf("OnInt"))));
    EXPECT_FALSE(call.Find(MakeRef<Receiver>().Get(), MethodIdentityOf(MethodOf("OnFloat"))));

    // A method that cannot take the record's argument gives an empty delegate: raising it fails as a null one does.
    InvokableCall<float> mismatched(receiver.Get(), MethodOf("OnText"));
    EXPECT_THROW(mismatched.Invoke(Args({Box(0.5f)}).Get()), System::NullReferenceException);
    // Find reads the delegate as well, so on a record left empty it raises instead of answering
    // false.
    EXPECT_THROW(mismatched.Find(receiver.Get(), MethodIdentityOf(MethodOf("OnText"))), System::NullReferenceException);

    try {
        InvokableCall<float>(nullptr, MethodOf("OnFloat"));
        FAIL();
    } catch (const System::ArgumentNullException& exception) {
        // The parameter name tells the two null checks apart, since both raise the same exception
        // type.
        EXPECT_EQ(exception.ParamName(), System::String(u"target"));
    }
    try {
        InvokableCall<float>(nullptr, nullptr);
        FAIL();
    } catch (const System::ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), System::String(u"target")) << "the target is tested first";
    }
    try {
        // With a valid target the check moves on to the method, and the error names "function".
        InvokableCall<float>(receiver.Get(), nullptr);
        FAIL();
    } catch (const System::ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), System::String(u"function"));
    }
}

} // namespace
} // namespace EventsTest

} // namespace InvokableCallTestCases
