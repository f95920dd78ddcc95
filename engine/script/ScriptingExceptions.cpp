/*
 * Throws script exceptions from engine code and turns exceptions and script calls into readable
 * stack traces. The frames come from the per-thread t_Frames array, which ScriptStackFrameScope
 * fills and the trace functions read from the innermost frame outwards. For a report,
 * LogScriptingException has ExtractExceptionInfo get the message and trace, through the script
 * side's StackTraceUtility for script exceptions, then hands both to ReportLogMessage. Traces pass
 * through PostprocessStacktrace on the way, which itself calls script code, so failures inside it
 * must not be logged by a path that leads back into it while its one-time setup runs.
 */
#include "engine/script/ScriptingExceptions.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/StackTraceUtility.h"
#include "engine/script/api/TavroException.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/StackTrace.h"

namespace {

// The project folder the script side removes from stack-trace paths; the engine sets this fixed text once.
constexpr const char* kProjectFolder = "KodrelTOBEIMPLEMENTED";

// Longer text is cut to the buffer less its terminator. A negative result means the formatting
// failed and the buffer can't be relied on, so the message becomes empty.
System::String FormatMessage(const char* format, va_list args) {
    char buffer[kRaiseMessageBufferSize];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        buffer[0] = '\0';
    return System::String(buffer);
}

using ScriptStackDetail::kMaxRecordedFrames;
using ScriptStackDetail::ScriptFrame;
using ScriptStackDetail::t_Depth;
using ScriptStackDetail::t_Frames;

// A frame pushed for a method alone names the method's declaring class and name.
const ScriptClass* FrameClass(const ScriptFrame& frame) {
    // The method stands in only when both class and name are null. A frame pushed with a name but
    // no class stays without a class, and its line starts with ":".
    if (frame.klass == nullptr && frame.methodName == nullptr && frame.method != nullptr)
        return frame.method->declaringClass;
    return frame.klass;
}
const char* FrameMethodName(const ScriptFrame& frame) {
    if (frame.methodName != nullptr)
        return frame.methodName;
    // Never null, so the result can go straight into a string. A frame with a class but no method
    // name gives an empty name, even if it has a method.
    return frame.klass == nullptr && frame.method != nullptr ? frame.method->name.c_str() : "";
}

std::string FormatFrame(const ScriptFrame& frame) {
    std::string line;
    AppendScriptFrameSignature(line, FrameClass(frame), FrameMethodName(frame), frame.method);
    line += "\n";
    return line;
}

// Text made of whitespace alone becomes empty, which is how PostprocessStacktrace recognises blank
// lines. It also takes off the "\r" that splitting at "\n" leaves behind.
std::string Trim(std::string_view text) {
    const char* whitespace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = text.find_last_not_of(whitespace);
    return std::string(text.substr(first, last - first + 1));
}

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part is found at every position and erases nothing, so without this return the loop
    // below would never end.
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

// Each thread has its own stack, so no lock is needed. The constant initialisation lets code that
// includes the header reach these variables without a run-time initialisation check. Popping
// lowers t_Depth and leaves the old entry in place, so entries at or above the depth are stale and
// must not be read.
constinit thread_local ScriptStackDetail::ScriptFrame
    ScriptStackDetail::t_Frames[ScriptStackDetail::kMaxRecordedFrames] = {};
constinit thread_local int ScriptStackDetail::t_Depth = 0;

// --- Raising -----------------------------------------------------------------------------------------------------

void AppendScriptFrameSignature(std::string& text, const ScriptClass* klass, std::string_view methodName,
                                const ScriptMethod* method) {
    // Every part but the punctuation may be missing: no class, empty name and no method give
    // ":()". The class name follows its namespace only if there is one, so a global class gives
    // "Player:Hit()".
    if (klass != nullptr) {
        if (!klass->namespaceName.empty())
            text += klass->namespaceName + ".";
        text += klass->name;
    }
    text += ":";
    text += methodName;
    text += "(";
    if (method != nullptr) {
        for (size_t i = 0; i < method->parameters.size(); ++i) {
            if (i != 0)
                text += ", ";
            const ScriptType* type = method->parameters[i];
            // The short name is used, without a namespace. A parameter whose type or class record
            // is null is written as "Object" so that the parameter count still shows.
            text += type != nullptr && type->klass != nullptr ? type->klass->name : "Object";
        }
    }
    text += ")";
}

// Names the exception class at run time, for types that have no throw function of their own here.
// "System.IO" and "IOException" give "System.IO.IOException"; a null or empty namespace gives the
// class name alone, and a null class name gives "Exception".
void RaiseManagedException(const char* namespaceName, const char* className, const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
    // The argument list has to be closed before the throw, since nothing after the throw runs. The
    // message is therefore formatted completely first, here and in the functions below.
    va_end(args);
    std::string fullName = namespaceName != nullptr && namespaceName[0] != '\0' ? std::string(namespaceName) + "." : "";
    fullName += className != nullptr ? className : "Exception";
    System::ThrowScriptException(fullName, std::move(message));
}

void RaiseNullException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
    va_end(args);
    throw System::NullReferenceException(std::move(message));
}

void RaiseNullExceptionObject(const Object*) {
    throw System::NullReferenceException(System::String::Empty());
}

void RaiseArgumentException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
    va_end(args);
    throw System::ArgumentException(std::move(message));
}

void RaiseSecurityException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
    va_end(args);
    throw System::Security::SecurityException(std::move(message));
}

void RaiseTavroException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
    va_end(args);
    throw TavroEngine::TavroException(std::move(message));
}

void RaiseNullArgument() {
    throw System::NullReferenceException(System::String(u"(null)"));
}

// --- Script call stack -------------------------------------------------------------------------------------------

int GetScriptStackDepth() {
    return t_Depth;
}

std::string ExtractStackTrace() {
    std::string trace;
    // The depth keeps counting past the array's capacity, so it can't be used as an index
    // unclamped. At depth 300 the loop starts at index 255, and the 44 innermost calls are absent
    // from the trace.
    const int recorded = t_Depth < kMaxRecordedFrames ? t_Depth : kMaxRecordedFrames;
    for (int i = recorded - 1; i >= 0; --i)
        trace += FormatFrame(t_Frames[i]);
    return trace;
}

System::Diagnostics::StackTrace CaptureScriptStackTrace(int skipFrames) {
    std::vector<System::Diagnostics::StackFrame> frames;
    const int recorded = t_Depth < kMaxRecordedFrames ? t_Depth : kMaxRecordedFrames;
    // Skipping moves the start index down: with three frames and skipFrames 1 the loop starts at
    // index 1 and gives frames 1 and 0. Negative counts skip nothing, and a count of three or more
    // gives an empty trace.
    for (int i = recorded - 1 - (skipFrames > 0 ? skipFrames : 0); i >= 0; --i) {
        const ScriptFrame& frame = t_Frames[i];
        System::Diagnostics::StackFrame entry;
        entry.declaringType = FrameClass(frame);
        entry.methodName = FrameMethodName(frame);
        entry.method = frame.method;
        frames.push_back(std::move(entry));
    }
    return System::Diagnostics::StackTrace(std::move(frames));
}

// --- Reporting ---------------------------------------------------------------------------------------------------

namespace {

// A method of the script API's StackTraceUtility from the well-known table; null when it is missing.
const ScriptMethod* StackTraceUtilityMethod(const char* name) {
    return GetCommonScriptingClasses().GetMethod("TavroEngine.StackTraceUtility", name);
}

// An exception_ptr can't be asked for its type, so it is rethrown and caught by type. It must not
// be null; ExtractExceptionInfo checks that first.
bool IsScriptException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const System::Exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void ExtractExceptionInfo(const std::exception_ptr& exception, ScriptingExceptionInfo& info) {
    // Clears whatever the caller's struct held, so that the early returns below leave the defaults
    // and not an older exception's text.
    info = ScriptingExceptionInfo();
    if (!exception)
        return;
    if (!IsScriptException(exception)) {
        // A C++ failure of engine or library code that ended a script call is no System.Exception, which the
        // script side refuses to describe; its type and message are kept here rather than lost.
        std::string message = System::GetExceptionTypeName(exception, false);
        // Rethrown to reach what(). Types not derived from std::exception have no text to add, so
        // their message stays the type name alone.
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& other) {
            if (!IsBlank(other.what()))
                message += std::string(": ") + other.what();
        } catch (...) {
        }
        info.message = message;
        // Such an exception brings no script trace, so the frames active at the time of this call
        // are used. They are the throwing code's frames only as far as those haven't been popped
        // yet.
        info.stackTrace = "\n" + ExtractStackTrace();
        info.strippedStackTrace = PostprocessStacktrace(info.stackTrace, true);
        return;
    }
    // The script side describes its exception when the table has its StackTraceUtility entry; without it the info
    // stays empty.
    using ExtractString = void(const std::exception_ptr&, System::String&, System::String&);
    // The entry is called directly as a native function with this exact signature. The signature
    // must agree with the registered method, because the cast can't check it.
    ExtractString* extract =
        ScriptMethodNativeFunction<ExtractString>(StackTraceUtilityMethod("ExtractStringFromExceptionInternal"));
    if (extract == nullptr)
        return;
    System::String message;
    System::String stackTrace;
    try {
        extract(exception, message, stackTrace);
    } catch (abi::__forced_unwind&) {
        // This is the C++ runtime's unwinding for thread cancellation and thread exit. A catch-all
        // that swallowed it would end the process, so it has to be caught first and passed on.
        throw;
    } catch (...) {
        // The class named here is that of the second exception. The info keeps its defaults, so
        // LogScriptingException then reports the prefix alone as the message.
        const std::string className = System::GetExceptionTypeName(std::current_exception(), false);
        const std::string text = "Couldn't extract exception string from exception (another exception of class '" +
                                 className + "' was thrown while processing the stack trace)";
        ErrorString(text.c_str());
        return;
    }
    if (!message.IsNull())
        info.message = ScriptingStringToUTF8(message);
    if (!stackTrace.IsNull())
        info.stackTrace = ScriptingStringToUTF8(stackTrace);
    info.strippedStackTrace = PostprocessStacktrace(info.stackTrace, true);
}

// The prefix is joined without a separator, so it must bring its own. Error number, file and line
// stay at the struct's defaults, as ExtractExceptionInfo fills none of them. A null exception is
// still reported, with empty traces and no message beyond the prefix.
void LogScriptingException(const std::exception_ptr& exception, int32_t contextInstanceID, const char* prefix) {
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    if (prefix != nullptr && prefix[0] != '\0')
        info.message = prefix + info.message;
    ReportLogMessage(info.message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNumber,
                     info.file.c_str(), info.line, kScriptingException, contextInstanceID, 0);
}

// The dot belongs to each prefix: "System.String:Concat()" matches, "SystemInfoPanel:Draw()" does
// not. The test looks at the start of the line, so callers trim it first.
bool IsSystemStacktraceType(const std::string& line) {
    for (const char* prefix : {"TavroEditor.", "TavroEngine.", "System.", "TavroScript.Lang.", "Boo.Lang."})
        if (BeginsWith(line, prefix))
            return true;
    return false;
}

std::string PostprocessStacktrace(const std::string& stackTrace, bool strip) {
    // The script side's project folder is set once, before its first use; a thread that postprocesses meanwhile
    // waits for it. An exception from it is reported after the once-step, whose report postprocesses its own trace.
    static std::once_flag s_ProjectFolderSet;
    // Carries the exception out of the once-step. Logging it inside would enter this function
    // again and wait on a flag that the same thread is still setting.
    std::exception_ptr folderError;
    std::call_once(s_ProjectFolderSet, [&folderError] {
        if (const ScriptMethod* setProjectFolder = StackTraceUtilityMethod("SetProjectFolder")) {
            ScriptingInvocation call(setProjectFolder);
            call.arguments.AddString(kProjectFolder);
            call.logException = false;
            call.Invoke(&folderError);
        }
    });
    if (folderError)
        LogScriptingException(folderError, 0, "");
    // Without the script method the trace goes back as it came, not through the native overload
    // below.
    const ScriptMethod* postprocess = StackTraceUtilityMethod("PostprocessStacktrace");
    if (postprocess == nullptr)
        return stackTrace;
    ScriptingInvocation call(postprocess);
    call.arguments.AddString(stackTrace.c_str());
    call.arguments.AddBoolean(strip);
    // A failure here must not go through LogScriptingException, which postprocesses its own trace
    // and would fail the same way again. It gets a plain console line and the caller keeps the raw
    // trace.
    call.logException = false;
    std::exception_ptr thrown;
    const ScriptValue result = call.Invoke(&thrown);
    if (thrown) {
        PrintfConsole("Failed to postprocess stacktrace\n");
        return stackTrace;
    }
    return ScriptingStringToUTF8(result.GetString());
}

// Does the work natively, line by line. The steps on each line depend on their order, because
// later ones match text that earlier ones leave.
std::string PostprocessStacktrace(const std::string& stackTrace, bool strip, const std::string& projectFolder) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // The text after the last "\n" counts as a line too, so "a\nb\n" gives "a", "b" and an
        // empty line. That empty line gives the last real frame a successor to be compared with
        // below.
        const size_t end = stackTrace.find('\n', start);
        lines.push_back(Trim(
            std::string_view(stackTrace).substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string result;
    result.reserve(stackTrace.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty() || BeginsWith(line, "in (unmanaged)"))
            continue;
        if (strip) {
            // This frame ends the trace: it and everything outside it are left out.
            if (BeginsWith(line, "TavroEditor.EditorGUIUtility:RenderGameViewCameras"))
                break;
            // In a run of engine frames only the last one stays, as the call user code made. For
            // TavroEngine.A:X(), TavroEngine.B:Y() and Game.Player:Hit(), the first is dropped,
            // the second is kept without its " (at ...)" location, and the third stays whole.
            if (i + 1 < lines.size() && IsSystemStacktraceType(line)) {
                if (IsSystemStacktraceType(lines[i + 1]))
                    continue;
                const size_t at = line.find(" (at");
                if (at != std::string::npos)
                    line.erase(at);
            }
        }
        if (line.find("(wrapper managed-to-native)") != std::string::npos ||
            line.find("(wrapper delegate-invoke)") != std::string::npos ||
            line.find("at <0x00000> <unknown method>") != std::string::npos)
            continue;
        // Matches the "[file line N]" line that LogStackTraceHook appends, which belongs in the
        // full trace but not in the stripped one.
        if (strip && BeginsWith(line, "[") && line.back() == ']')
            continue;
        if (BeginsWith(line, "at "))
            line.erase(0, 3);
        // Cutting the offset leaves the spaces from both sides of it: "Game.A:B () [0x00012] in
        // /p/A.cs:7" becomes "Game.A:B ()  in /p/A.cs:7". The location step below looks for
        // exactly those two spaces.
        const size_t offset = line.find("[0x");
        if (offset != std::string::npos) {
            const size_t close = line.find(']', offset);
            if (close != std::string::npos)
                line.erase(offset, close - offset + 1);
        }
        // Must come before the location step, which would otherwise turn the unknown file into an
        // " (at ...)" location.
        RemoveAll(line, "  in <filename unknown>:0");
        // Compared before backslashes are turned into slashes, so the folder has to use the same
        // separators as the incoming trace.
        RemoveAll(line, projectFolder);
        for (char& c : line)
            if (c == '\\')
                c = '/';
        // The last match is taken, as the location stands at the end. Five characters are replaced
        // by five, and the bracket is then closed: "Game.A:B () (at /p/A.cs:7)".
        const size_t in = line.rfind("  in ");
        if (in != std::string::npos) {
            line.replace(in, 5, " (at ");
            line += ")";
        }
        result += line;
        result += "\n";
    }
    return result;
}

void LogStackTraceHook(const std::string&, std::string& strippedStackTrace, std::string& stackTrace, int,
                       std::string& file, int& line, int mode, int) {
    if (!IsScriptingMainThread() || !IsScriptingThreadAttached() || (mode & kDontExtractStacktrace) != 0)
        return;
    const ScriptClass* utility = ScriptingClassFromName(TavroEngine::kEngineAssembly, "TavroEngine", "StackTraceUtility");
    const ScriptMethod* extract = utility != nullptr ? ScriptingFindMethod(utility, "ExtractStackTrace", 0) : nullptr;
    if (extract == nullptr)
        return;
    // Called without a script frame of its own, so the trace holds the frames of the code that logged.
    std::string trace;
    try {
        trace = ScriptingStringToUTF8(extract->Invoke(nullptr, nullptr, 0).GetString());
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        PrintfConsole("Failed to extract kodrel stacktrace from Log message\n");
        return;
    }
    // An empty trace still replaces the caller's stackTrace, while strippedStackTrace keeps the
    // value passed in.
    stackTrace = trace;
    if (trace.empty())
        return;
    if ((mode & kDontAppendFileLineToStacktrace) == 0)
        stackTrace = trace + "\n[" + file + " line " + std::to_string(line) + "]";
    strippedStackTrace = PostprocessStacktrace(stackTrace, true);
}
