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

ObjectCachedInvokableCall::ObjectCachedInvokableCall(TavroEngine::Object* target, MethodInfo theFunction,
                                                     const ScriptClass& argumentType,
                                                     const Obj<TavroEngine::Object>& argument)
    : BaseInvokableCall(target, theFunction), m_Target(target), m_TargetIdentity(target), m_Method(theFunction) {
    TavroEngine::Object* stored = argument.Get();
    // A live object of another class is passed as null; a destroyed one stays (it compares equal to null anyway).
    if (stored != nullptr && !stored->GetScriptClass().IsSubclassOf(&argumentType))
        return;
    m_Argument = argument;
}

void ObjectCachedInvokableCall::Invoke(ObjectArray*) {
    Ref<System::Object> keep;
    System::Object* target = m_Target.Lock(keep);
    if (target == nullptr || m_Method == nullptr)
        return;
    const ScriptValue argument = ScriptValue::FromObject(Ref<System::Object>(m_Argument.Get()));
    EventDetail::InvokeMethod(*m_Method, target, &argument, 1);
}

bool ObjectCachedInvokableCall::Find(const void* targetObj, const MethodIdentity& method) {
    return m_TargetIdentity == targetObj && MethodIdentityOf(m_Method) == method;
}

} // namespace TavroEngine::Events
