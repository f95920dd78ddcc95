#include "engine/script/api/events/InvokableCall.h"

#include "platform/runtime/ScriptType.h"

namespace TavroEngine::Events {

namespace EventDetail {

namespace {

// Whether a parameter of this type takes an argument of that class, as the runtime's binder decides for reference
// conversions: the same class, a base class or interface of it, or object. Value types need their own type.
bool Takes(const ScriptType& parameter, const ScriptClass* argument) {
    if (parameter.code == ScriptTypeCode::Object)
        return true;
    if (parameter.klass == nullptr || argument == nullptr)
        return false;
    if (parameter.klass == argument)
        return true;
    return !argument->IsValueType() && argument->IsSubclassOf(parameter.klass);
}

} // namespace

bool AcceptsArguments(const ScriptMethod& method, const ScriptClass* const* argumentClasses, int32_t count) {
    if (method.GetParameterCount() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (method.parameters[size_t(i)] == nullptr || !Takes(*method.parameters[size_t(i)], argumentClasses[i]))
            return false;
    return true;
}

void InvokeMethod(const ScriptMethod& method, System::Object* target, const ScriptValue* arguments, int32_t count) {
    method.Invoke(target, arguments, count);
}

} // namespace EventDetail

InvokableCall<>::InvokableCall(System::Object* target, MethodInfo theFunction)
    : BaseInvokableCall(target, theFunction) {
    Delegate += CreateMethodDelegate<>(target, theFunction);
}

InvokableCall<>::InvokableCall(const TavroAction<>& action) {
    Delegate += action;
}

void InvokableCall<>::Invoke(ObjectArray*) {
    if (AllowInvoke(Delegate))
        Delegate.Invoke();
}

bool InvokableCall<>::Find(const void* targetObj, const MethodIdentity& method) {
    if (Delegate.IsNull())
        throw System::NullReferenceException();
    return Delegate.TargetIdentity() == targetObj && *Delegate.Method() == method;
}

} // namespace TavroEngine::Events
