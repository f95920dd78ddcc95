/*
 * Holds the non-template part of the event call records: the null checks on construction and the
 * exceptions that the header templates raise when an argument or delegate does not fit.
 */
#include "engine/script/api/events/BaseInvokableCall.h"

#include "engine/script/api/TavroString.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"

namespace TavroEngine::Events {

namespace EventDetail {

void ThrowInvalidCast(const System::Object& value, const ScriptClass& expected) {
    throw System::InvalidCastException(System::String::FromUTF8("Cannot cast from source type " +
                                                                value.GetScriptClass().fullName +
                                                                " to destination type " + expected.fullName + "."));
}

// Reached when a value type is unboxed from null: ThrowOnInvalidArg lets null through, so a null
// for an int argument fails only here, still before the delegate runs.
void ThrowNullValue() {
    throw System::NullReferenceException();
}

} // namespace EventDetail

MethodIdentity MethodIdentityOf(MethodInfo method) {
    return MethodIdentity::Of(method);
}

// Stores neither argument; derived records bind them after these checks.
BaseInvokableCall::BaseInvokableCall(const System::Object* target, MethodInfo function) {
    if (target == nullptr)
        throw System::ArgumentNullException(System::String(u"target"));
    if (function == nullptr)
        throw System::ArgumentNullException(System::String(u"function"));
}

void BaseInvokableCall::ThrowWrongArgumentType(const System::Object& arg, const ScriptClass& expected, int32_t index) {
    // Only the index is joined in here, so index 1 gives 'args[1]', while {0} and {1} stay for
    // Format to fill with the class names.
    const System::String format = System::String::FromUTF8("Passed argument 'args[" + std::to_string(index) +
                                                           "]' is of the wrong type. Type:{0} Expected:{1}");
    throw System::ArgumentException(TavroString::Format(format, System::String::FromUTF8(arg.GetScriptClass().fullName),
                                                        System::String::FromUTF8(expected.fullName)));
}

void BaseInvokableCall::ThrowWrongArgumentCount(int32_t expected) {
    throw System::ArgumentException(System::String::FromUTF8(
        "Passed argument 'args' is invalid size. Expected size is " + std::to_string(expected)));
}

// A method that does not match the action's arguments leaves its record with an empty delegate, so
// the mismatch surfaces here at the raise, not at construction.
void BaseInvokableCall::ThrowNullDelegate() {
    throw System::NullReferenceException();
}

} // namespace TavroEngine::Events
