/*
 * Calls a script method by name with at most one argument. The instance and static entry points
 * differ only in the class they search, the target they pass and the kind of method they skip;
 * both then share Invoke, which finds the method, unwraps a boxed argument and turns the result
 * back into an object.
 */
#include "engine/script/api/SetupCoroutine.h"

#include <cstdint>

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// A boxed number, flag or text as its plain value, so the call converts it to the parameter type the way the
// runtime's binder would (an int for a float parameter).
ScriptValue Unboxed(const Ref<System::Object>& variable) {
    System::Object* object = variable.Get();
    // Each boxed type is a distinct class, so at most one of these casts succeeds and their order
    // does not affect the result.
    if (auto* box = dynamic_cast<System::Boxed<int32_t>*>(object))
        return ScriptValue::FromInt32(box->value);
    if (auto* box = dynamic_cast<System::Boxed<float>*>(object))
        return ScriptValue::FromFloat(box->value);
    if (auto* box = dynamic_cast<System::Boxed<double>*>(object))
        return ScriptValue::FromDouble(box->value);
    if (auto* box = dynamic_cast<System::Boxed<bool>*>(object))
        return ScriptValue::FromBool(box->value);
    if (auto* box = dynamic_cast<System::Boxed<int64_t>*>(object))
        return ScriptValue::FromInt64(box->value);
    if (auto* box = dynamic_cast<System::Boxed<System::String>*>(object))
        return ScriptValue::FromString(box->value);
    // Everything else, including boxes of types not listed above, is passed on as the object it
    // is.
    return ScriptValue::FromObject(variable);
}

Ref<System::Object> Invoke(const ScriptClass& klass, System::Object* target, const System::String& name,
                           const Ref<System::Object>& variable, int searchFlags) {
    const std::string methodName = name.ToUTF8();
    // The count is part of the lookup: a null variable searches for a method without parameters, a
    // box holding 5 for one with a single parameter.
    const int count = variable != nullptr ? 1 : 0;
    const ScriptMethod* method = klass.FindMethod(methodName, count, searchFlags);
    if (method == nullptr)
        throw System::MissingMethodException(
            System::String::FromUTF8("Method not found: '" + klass.fullName + "." + methodName + "'."));
    // With a count of 0 this is only an empty placeholder whose address is passed along.
    const ScriptValue argument = count != 0 ? Unboxed(variable) : ScriptValue();
    // An argument that does not convert raises ArgumentException from the call, as reflection does.
    return method->Invoke(target, &argument, count).ToObject();
}

} // namespace

Ref<System::Object> SetupCoroutine::InvokeMember(const Ref<System::Object>& behaviour, System::String name,
                                                 const Ref<System::Object>& variable) {
    return Invoke(behaviour->GetScriptClass(), behaviour.Get(), name, variable, kSearchSkipStatic);
}

Ref<System::Object> SetupCoroutine::InvokeStatic(const ScriptClass* klass, System::String name,
                                                 const Ref<System::Object>& variable) {
    // Checked before the dereference below, since binding a reference through a null pointer is
    // undefined behaviour in C++.
    if (klass == nullptr)
        throw System::NullReferenceException();
    return Invoke(*klass, nullptr, name, variable, kSearchSkipInstance);
}

TAVRO_REGISTER_SCRIPT_CLASS(SetupCoroutine, "TavroEngine", kEngineAssembly) {
    klass.Method<&SetupCoroutine::InvokeMember>();
    klass.Method<&SetupCoroutine::InvokeStatic>();
}

} // namespace TavroEngine
