#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

class Object;
struct ScriptClass;
struct ScriptMethod;
namespace System::Diagnostics {
class StackTrace;
}

// --- Raising exceptions into script code ------------------------------------------------------------------------
// Each throws a script exception into the script code that called the binding; nothing after it runs, and the
// clean-ups of the unwound native frames run. Formatted messages are cut to 5119 bytes (a 5120-byte buffer).

inline constexpr int kRaiseMessageBufferSize = 5120;

[[noreturn]] void RaiseManagedException(const char* namespaceName, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// NullReferenceException with an empty message (the object is not used).
[[noreturn]] void RaiseNullExceptionObject(const ::Object* object);
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseTavroException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// NullReferenceException "(null)" for a null required argument.
[[noreturn]] void RaiseNullArgument();
template <class T> T NullCheckArgument(T value) {
    if (value == nullptr)
        RaiseNullArgument();
    return value;
}

// --- The script call stack -------------------------------------------------------------------------------------
// Script code is native code here, so the host keeps the script frames itself: every call the engine makes into
// script code (invocations, coroutine steps) pushes one frame for the method it calls. Stack traces of exceptions
// and log messages are made from these frames.

namespace ScriptStackDetail {
// One frame. A frame pushed for a method alone leaves class and name null: they are read from the method when a
// trace is made, so the push on every call into script code is three stores.
struct ScriptFrame {
    const ScriptClass* klass;
    const char* methodName;
    const ScriptMethod* method;
};
// Frames past the capacity are counted but not recorded; traces then show the outer frames only.
inline constexpr int kMaxRecordedFrames = 256;
extern constinit thread_local ScriptFrame t_Frames[kMaxRecordedFrames];
extern constinit thread_local int t_Depth;
inline void PushFrame(const ScriptClass* klass, const char* methodName, const ScriptMethod* method) noexcept {
    const int depth = t_Depth;
    if (depth < kMaxRecordedFrames)
        t_Frames[depth] = {klass, methodName, method};
    t_Depth = depth + 1;
}
} // namespace ScriptStackDetail

class ScriptStackFrameScope {
public:
    ScriptStackFrameScope(const ScriptClass* klass, const char* methodName, const ScriptMethod* method = nullptr) {
        ScriptStackDetail::PushFrame(klass, methodName, method);
    }
    explicit ScriptStackFrameScope(const ScriptMethod* method) {
        ScriptStackDetail::PushFrame(nullptr, nullptr, method);
    }
    ~ScriptStackFrameScope() { --ScriptStackDetail::t_Depth; }
    ScriptStackFrameScope(const ScriptStackFrameScope&) = delete;
    ScriptStackFrameScope& operator=(const ScriptStackFrameScope&) = delete;
};

int GetScriptStackDepth();
// The current thread's script frames, innermost first, one line each: the namespace and ".", the class name,
// ":", the method name and its parameter types' short names in parentheses ("Game.Player:Hit(Int32, Single)").
std::string ExtractStackTrace();
// The same frames as a stack trace object (innermost first), the `skipFrames` innermost ones left out.
System::Diagnostics::StackTrace CaptureScriptStackTrace(int skipFrames);
// One frame's signature as the stack traces write it: "Game.Player:Hit(Int32, Single)" (no line end).
void AppendScriptFrameSignature(std::string& text, const ScriptClass* klass, std::string_view methodName,
                                const ScriptMethod* method);

// --- Reporting ---------------------------------------------------------------------------------------------------

struct ScriptingExceptionInfo {
    std::string message;
    std::string strippedStackTrace;
    std::string stackTrace;
    int errorNumber = 0;
    std::string file = "currently not available on kodrel";
    int line = -1;
};

// The message of the innermost exception ("Type: message", or the type alone for an empty message) and the
// stack trace of the chain (innermost first, each outer one after a "Rethrow as" line), then the current frames.
void ExtractExceptionInfo(const std::exception_ptr& exception, ScriptingExceptionInfo& info);
// Reports the exception as an exception-type log entry (mode 0x20104) with the context object and the prefix in
// front of the message.
void LogScriptingException(const std::exception_ptr& exception, int32_t contextInstanceID, const char* prefix);
// The log form of a stack trace: blank and unmanaged lines dropped, offsets and unknown file names removed,
// locations written " (at file:line)"; with `strip`, engine and system frames that lead into other engine and
// system frames are dropped.
std::string PostprocessStacktrace(const std::string& stackTrace, bool strip);
// The same with another project folder removed from the lines (an empty one removes nothing).
std::string PostprocessStacktrace(const std::string& stackTrace, bool strip, const std::string& projectFolder);
bool IsSystemStacktraceType(const std::string& line);

// The log sink's preprocessing hook: gives entries logged by script code on the main thread the script stack.
void LogStackTraceHook(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                       int errorNum, std::string& file, int& line, int mode, int contextInstanceID);
