/*
 * Builds argument lists for calls into script code, makes the calls and turns a thrown exception
 * into a stored, optionally logged one with a null result. The typed adders funnel into Add, which
 * keeps values, tags and count in step. Both Invoke versions end in InvokeWith, so the method,
 * target and arguments must be set before them. CallScriptMethodNoArgs is a separate path that
 * needs no invocation object and answers only whether the call completed.
 */
#include "engine/script/ScriptingInvocation.h"

#include "engine/script/ScriptingBackend.h"

#include <cxxabi.h>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingExceptions.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptTraits.h"

// --- Arguments ---------------------------------------------------------------------------------------------------

bool ScriptingArguments::Add(const ScriptValue& value, Tag tag) {
    // The test comes before either array is written: with ten arguments stored the next index
    // would be 10, one past the last slot.
    if (m_Count >= kMaxArguments) {
        ErrorString("Too many arguments for a script call: at most 10 can be passed; the argument is dropped");
        return false;
    }
    m_Values[m_Count] = value;
    m_Tags[m_Count] = tag;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddBoolean(bool value) {
    return Add(ScriptValue::FromBool(value), kBoolean);
}

bool ScriptingArguments::AddInt(int32_t value) {
    return Add(ScriptValue::FromInt32(value), kInt);
}

bool ScriptingArguments::AddFloat(float value) {
    return Add(ScriptValue::FromFloat(value), kFloat);
}

bool ScriptingArguments::AddDouble(double value) {
    return Add(ScriptValue::FromDouble(value), kDouble);
}

bool ScriptingArguments::AddInt64(int64_t value) {
    return Add(ScriptValue::FromInt64(value), kInt64);
}

// Answers a count, not success: on a list of 3 it gives 4, on a full list it stays 10. A refusal
// shows only by comparing with the count before.
int ScriptingArguments::AddString(const char* utf8) {
    AddString(System::String(utf8));
    return m_Count;
}

bool ScriptingArguments::AddString(System::String value) {
    return Add(ScriptValue::FromString(std::move(value)), kString);
}

bool ScriptingArguments::AddObject(Ref<System::Object> object) {
    return Add(ScriptValue::FromObject(std::move(object)), kObject);
}

bool ScriptingArguments::AddStruct(const void* address, const ScriptClass* klass) {
    return Add(ScriptValue::FromStruct(address, klass), kStruct);
}

bool ScriptingArguments::AddArray(Ref<System::Object> array) {
    return Add(ScriptValue::FromObject(std::move(array)), kArray);
}

void ScriptingArguments::SetCount(int count) {
    if (count < 0)
        count = 0;
    // Going from 5 to 3 resets slots 4 and 3 to empty values, so they no longer hold what was
    // added. The tags stay behind, but the next Add overwrites them.
    while (m_Count > count)
        m_Values[--m_Count] = ScriptValue();
}

// --- Invocations -------------------------------------------------------------------------------------------------

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(const ScriptClass* klass, const char* methodName)
    : method(ScriptingFindMethod(klass, methodName, -1)) {}

// The engine's named lookup (the class in the core library, then in every loaded assembly; the method with any
// parameter count, base classes searched), answered through the script host's hooks as the registry's record.
ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(const char* assembly, const char* namespaceName,
                                                     const char* className, const char* methodName)
    : method(reinterpret_cast<const ScriptMethod*>(
          ScriptingFindMethodByClassName(assembly, namespaceName, className, methodName).method)) {}

ScriptingInvocationNoArgs::~ScriptingInvocationNoArgs() = default;

bool ScriptingInvocationNoArgs::Check() const {
    return true;
}

ScriptValue ScriptingInvocationNoArgs::Invoke(std::exception_ptr* exceptionOut) {
    return InvokeWith(nullptr, 0, exceptionOut);
}

ScriptValue ScriptingInvocationNoArgs::InvokeWith(const ScriptValue* arguments, int count,
                                                  std::exception_ptr* exceptionOut) {
    // Both exception slots are cleared before the method test, so the early return can not leave
    // the exception of an earlier call visible.
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    exception = nullptr;
    if (method == nullptr) {
        ErrorString("A script call was made without a method; nothing is called");
        return ScriptValue();
    }
    ScriptValue result;
    std::exception_ptr thrown;
    {
        // The inner block ends the frame scope before the exception is stored and logged below.
        ScriptStackFrameScope frame(method);
        result = ScriptingInvokeMethod(method, target, arguments, count, &thrown);
    }
    if (thrown) {
        exception = thrown;
        if (exceptionOut != nullptr)
            *exceptionOut = thrown;
        if (logException)
            LogScriptingException(thrown, logContext, "");
        return ScriptValue();
    }
    return result;
}

// The out pointer is discarded, yet a failure can still be read from the exception member, which
// InvokeWith sets.
ScriptValue ScriptingInvocationNoArgs::InvokeNoExceptionOut() {
    std::exception_ptr ignored;
    return Invoke(&ignored);
}

bool ScriptingInvocationNoArgs::InvokeReturningBool(std::exception_ptr* exceptionOut) {
    std::exception_ptr thrown;
    const ScriptValue result = Invoke(&thrown);
    if (exceptionOut != nullptr)
        *exceptionOut = thrown;
    if (thrown)
        return false;
    // The result may be a plain boolean or an object holding one. Any other kind, or an object
    // that does not unbox to a boolean, counts as false.
    if (result.GetKind() == ScriptValueKind::Boolean)
        return result.GetBool();
    bool boxed = false;
    return result.GetKind() == ScriptValueKind::Object && TryUnbox(result, boxed) && boxed;
}

// Check is virtual, so a missing method ends differently: ScriptingInvocation returns null
// silently, while the base class passes the check and InvokeWith logs the error.
ScriptValue ScriptingInvocationNoArgs::InvokeIfArgumentsMatch() {
    if (!Check())
        return ScriptValue();
    std::exception_ptr ignored;
    return Invoke(&ignored);
}

ScriptValue ScriptingInvocation::Invoke(std::exception_ptr* exceptionOut) {
    return InvokeWith(arguments.GetArguments(), arguments.GetCount(), exceptionOut);
}

bool ScriptingInvocation::Check() const {
    return method != nullptr && arguments.GetCount() == method->GetParameterCount();
}

// With one parameter and three arguments, the first argument is kept. Too few arguments are not
// filled up, so Check still fails for them.
void ScriptingInvocation::TrimArguments() {
    if (method != nullptr && method->GetParameterCount() < arguments.GetCount())
        arguments.SetCount(method->GetParameterCount());
}

bool CallScriptMethodNoArgs(const ScriptMethod& method, System::Object* target, int32_t logContext) {
    if (method.directCall != nullptr && !method.IsStatic())
        return CallScriptMethodDirect(method, target, logContext);
    ScriptStackFrameScope frame(&method);
    try {
        method.Invoke(method.IsStatic() ? nullptr : target, nullptr, 0);
        return true;
    } catch (abi::__forced_unwind&) {
        // This exception type carries thread cancellation. It must be rethrown, because the C++
        // runtime ends the process when a catch-all swallows it.
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(), logContext, "");
        return false;
    }
}
