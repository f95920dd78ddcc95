#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <exception>

#include "engine/script/ScriptingExceptions.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptValue.h"

struct ScriptClass;
struct ScriptMethod;

// The argument list of a call into script code: at most ten arguments, each in its own storage. Adding an
// eleventh is refused with a logged error and leaves the list unchanged (nothing is written past the list).
class ScriptingArguments {
public:
    static constexpr int kMaxArguments = 10;
    // The kind tags of the added arguments.
    enum Tag : int8_t {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kStruct = 5,
        kArray = 6,
        kInt64 = 8,
        kDouble = 9,
    };

    bool AddBoolean(bool value);
    bool AddInt(int32_t value);
    bool AddFloat(float value);
    bool AddDouble(double value);
    bool AddInt64(int64_t value);
    // From UTF-8 (null gives the null string); answers the new count (the old one when refused).
    int AddString(const char* utf8);
    bool AddString(System::String value);
    bool AddObject(Ref<System::Object> object);
    // A value type by address: the caller keeps it alive and unchanged until the call returns.
    bool AddStruct(const void* address, const ScriptClass* klass);
    bool AddArray(Ref<System::Object> array);
    bool Add(const ScriptValue& value, Tag tag);

    int GetCount() const { return m_Count; }
    const ScriptValue* GetArguments() const { return m_Values; }
    const ScriptValue& GetArgument(int index) const { return m_Values[index]; }
    Tag GetTypeTag(int index) const { return m_Tags[index]; }
    // Drops arguments from the end (never raises the count).
    void SetCount(int count);

private:
    ScriptValue m_Values[kMaxArguments];
    Tag m_Tags[kMaxArguments] = {};
    int m_Count = 0;
};

// A call into script code without arguments. A script exception (or any C++ exception) thrown by the method is
// caught here, kept, logged with the log context unless logException is cleared, and reported as a null result;
// it never unwinds into engine code.
class ScriptingInvocationNoArgs {
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(const ScriptMethod* method) : method(method) {}
    // The method of that name with any parameter count, base classes searched; not found leaves it empty.
    ScriptingInvocationNoArgs(const ScriptClass* klass, const char* methodName);
    ScriptingInvocationNoArgs(const char* assembly, const char* namespaceName, const char* className,
                              const char* methodName);
    virtual ~ScriptingInvocationNoArgs();

    virtual ScriptValue Invoke(std::exception_ptr* exceptionOut);
    // Whether the arguments fit the method (always, without arguments).
    virtual bool Check() const;

    ScriptValue InvokeNoExceptionOut();
    // True when nothing was thrown and the result is the boolean true.
    bool InvokeReturningBool(std::exception_ptr* exceptionOut);
    // Calls only when Check passes; else a null result without a call.
    ScriptValue InvokeIfArgumentsMatch();

    const ScriptMethod* method = nullptr;
    System::Object* target = nullptr; // null for a static method
    int32_t logContext = 0;
    const ScriptClass* scriptClass = nullptr; // filled by some callers; not read here
    bool logException = true;
    std::exception_ptr exception; // of the last call

protected:
    ScriptValue InvokeWith(const ScriptValue* arguments, int count, std::exception_ptr* exceptionOut);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs {
public:
    using ScriptingInvocationNoArgs::ScriptingInvocationNoArgs;

    ScriptValue Invoke(std::exception_ptr* exceptionOut) override;
    // True only when the argument count equals the method's parameter count.
    bool Check() const override;
    // Drops arguments the method has no parameters for.
    void TrimArguments();

    ScriptingArguments arguments;
};

// The engine's call of a method without parameters on a target it knows to be of the method's class or a class
// derived from it (a method from the method cache of the target's own class): a method `void Name()` is called
// directly, anything else through its invoke thunk. An exception is caught and logged with the log context, and
// answered false. The caller keeps the target alive (script components keep their instance until the end of the
// frame). Allocates nothing.
bool CallScriptMethodNoArgs(const ScriptMethod& method, System::Object* target, int32_t logContext);
// The same for a method `void Name()` (directCall set, not static), inline for the per-frame passes (forced: with
// several callers in one unit the compiler would otherwise keep one out-of-line copy, a call more per update).
[[gnu::always_inline]] inline bool CallScriptMethodDirect(const ScriptMethod& method, System::Object* target, int32_t logContext) {
    ScriptStackFrameScope frame(&method);
    try {
        method.directCall(method, target);
        return true;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(), logContext, "");
        return false;
    }
}
