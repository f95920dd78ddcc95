#include "engine/script/ScriptingExceptions.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/TavroException.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/StackTrace.h"

namespace {

// The project folder removed from stack-trace paths; the engine sets this fixed text once.
constexpr const char* kProjectFolder = "KodrelTOBEIMPLEMENTED";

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
    if (frame.klass == nullptr && frame.methodName == nullptr && frame.method != nullptr)
        return frame.method->declaringClass;
    return frame.klass;
}
const char* FrameMethodName(const ScriptFrame& frame) {
    if (frame.methodName != nullptr)
        return frame.methodName;
    return frame.klass == nullptr && frame.method != nullptr ? frame.method->name.c_str() : "";
}

std::string FormatFrame(const ScriptFrame& frame) {
    std::string line;
    AppendScriptFrameSignature(line, FrameClass(frame), FrameMethodName(frame), frame.method);
    line += "\n";
    return line;
}

std::string Trim(std::string_view text) {
    const char* whitespace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = text.find_last_not_of(whitespace);
    return std::string(text.substr(first, last - first + 1));
}

void RemoveAll(std::string& text, std::string_view part) {
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

constinit thread_local ScriptStackDetail::ScriptFrame
    ScriptStackDetail::t_Frames[ScriptStackDetail::kMaxRecordedFrames] = {};
constinit thread_local int ScriptStackDetail::t_Depth = 0;

// --- Raising -----------------------------------------------------------------------------------------------------

void AppendScriptFrameSignature(std::string& text, const ScriptClass* klass, std::string_view methodName,
                                const ScriptMethod* method) {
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
            text += type != nullptr && type->klass != nullptr ? type->klass->name : "Object";
        }
    }
    text += ")";
}

void RaiseManagedException(const char* namespaceName, const char* className, const char* format, ...) {
    va_list args;
    va_start(args, format);
    System::String message = FormatMessage(format, args);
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
    const int recorded = t_Depth < kMaxRecordedFrames ? t_Depth : kMaxRecordedFrames;
    for (int i = recorded - 1; i >= 0; --i)
        trace += FormatFrame(t_Frames[i]);
    return trace;
}

System::Diagnostics::StackTrace CaptureScriptStackTrace(int skipFrames) {
    std::vector<System::Diagnostics::StackFrame> frames;
    const int recorded = t_Depth < kMaxRecordedFrames ? t_Depth : kMaxRecordedFrames;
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

void ExtractExceptionInfo(const std::exception_ptr& exception, ScriptingExceptionInfo& info) {
    info = ScriptingExceptionInfo();
    if (!exception)
        return;
    try {
        std::string message;
        std::string trace;
        std::exception_ptr current = exception;
        while (current) {
            std::string ownTrace;
            std::string ownMessage;
            std::exception_ptr inner;
            try {
                std::rethrow_exception(current);
            } catch (const System::Exception& scriptException) {
                ownTrace = scriptException.StackTrace();
                ownMessage = scriptException.what();
                inner = scriptException.InnerException();
            } catch (const std::exception& other) {
                ownMessage = other.what();
            } catch (...) {
            }
            trace = trace.empty() ? ownTrace : ownTrace + "\n" + trace;
            std::string description = System::GetExceptionTypeName(current, false);
            if (!IsBlank(ownMessage))
                description += ": " + ownMessage;
            message = description;
            if (inner)
                trace = "Rethrow as " + description + "\n" + trace;
            current = inner;
        }
        info.message = message;
        info.stackTrace = trace + "\n" + ExtractStackTrace();
        info.strippedStackTrace = PostprocessStacktrace(info.stackTrace, true);
    } catch (...) {
        const std::string className = System::GetExceptionTypeName(std::current_exception(), false);
        info = ScriptingExceptionInfo();
        const std::string text = "Couldn't extract exception string from exception (another exception of class '" +
                                 className + "' was thrown while processing the stack trace)";
        ErrorString(text.c_str());
    }
}

void LogScriptingException(const std::exception_ptr& exception, int32_t contextInstanceID, const char* prefix) {
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    if (prefix != nullptr && prefix[0] != '\0')
        info.message = prefix + info.message;
    ReportLogMessage(info.message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNumber,
                     info.file.c_str(), info.line, kScriptingException, contextInstanceID, 0);
}

bool IsSystemStacktraceType(const std::string& line) {
    for (const char* prefix : {"TavroEditor.", "TavroEngine.", "System.", "TavroScript.Lang.", "Boo.Lang."})
        if (BeginsWith(line, prefix))
            return true;
    return false;
}

std::string PostprocessStacktrace(const std::string& stackTrace, bool strip) {
    return PostprocessStacktrace(stackTrace, strip, kProjectFolder);
}

std::string PostprocessStacktrace(const std::string& stackTrace, bool strip, const std::string& projectFolder) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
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
            if (BeginsWith(line, "TavroEditor.EditorGUIUtility:RenderGameViewCameras"))
                break;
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
        if (strip && BeginsWith(line, "[") && line.back() == ']')
            continue;
        if (BeginsWith(line, "at "))
            line.erase(0, 3);
        const size_t offset = line.find("[0x");
        if (offset != std::string::npos) {
            const size_t close = line.find(']', offset);
            if (close != std::string::npos)
                line.erase(offset, close - offset + 1);
        }
        RemoveAll(line, "  in <filename unknown>:0");
        RemoveAll(line, projectFolder);
        for (char& c : line)
            if (c == '\\')
                c = '/';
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
    std::string trace;
    try {
        trace = ExtractStackTrace();
    } catch (...) {
        PrintfConsole("Failed to extract kodrel stacktrace from Log message\n");
        return;
    }
    stackTrace = trace;
    if (trace.empty())
        return;
    if ((mode & kDontAppendFileLineToStacktrace) == 0)
        stackTrace = trace + "\n[" + file + " line " + std::to_string(line) + "]";
    strippedStackTrace = PostprocessStacktrace(stackTrace, true);
}
