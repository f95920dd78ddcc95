/*
 * Builds the text of script stack traces and exceptions for the log. Captured frames are formatted
 * line by line, while raw trace text goes to the engine's own postprocessing functions. Exception
 * extraction walks the chain of inner exceptions, joins their traces and ends with the current
 * frames. The project folder is shared static state read on each formatting call, so a change to
 * it affects only text made afterwards.
 */
#include "engine/script/api/StackTraceUtility.h"

#include <string>

#include "engine/core/utility/StringUtilities.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

System::String StackTraceUtility::projectFolder = System::String::Empty();

namespace {

bool IsEngineDebugClass(const ScriptClass& klass) {
    return klass.name == "Debug" && klass.namespaceName == "TavroEngine";
}

void AppendFrameLine(std::string& text, const System::Diagnostics::StackFrame& frame, const std::string& folder) {
    const ScriptClass& type = *frame.declaringType;
    AppendScriptFrameSignature(text, &type, frame.methodName, frame.method);
    if (!frame.fileName.empty() && !IsEngineDebugClass(type)) {
        std::string file = frame.fileName;
        // Only an exact leading match is cut: with folder "/proj/" the file "/proj/Assets/A.cs"
        // becomes "Assets/A.cs". A folder without its trailing slash would leave that slash in the
        // result.
        if (!folder.empty() && file.compare(0, folder.size(), folder) == 0)
            file.erase(0, folder.size());
        text += " (at " + file + ":" + std::to_string(frame.line) + ")";
    }
    text += "\n";
}

} // namespace

void StackTraceUtility::SetProjectFolder(System::String folder) {
    projectFolder = std::move(folder);
}

System::String StackTraceUtility::ExtractStackTrace() {
    return ExtractFormattedStackTrace(CaptureScriptStackTrace(0));
}

System::String StackTraceUtility::ExtractFormattedStackTrace(const System::Diagnostics::StackTrace& stackTrace) {
    std::string text;
    text.reserve(255);
    const std::string folder = ScriptingStringToUTF8(projectFolder);
    for (const System::Diagnostics::StackFrame& frame : stackTrace.GetFrames()) {
        // AppendFrameLine dereferences the declaring type, so frames without one must be dropped
        // here.
        if (frame.declaringType == nullptr || frame.methodName.empty())
            continue;
        AppendFrameLine(text, frame, folder);
    }
    return System::String::FromUTF8(text);
}

System::String StackTraceUtility::ExtractStringFromException(const std::exception_ptr& exception) {
    System::String message;
    System::String stackTrace;
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    return System::String::FromUTF8(ScriptingStringToUTF8(message) + "\n" + ScriptingStringToUTF8(stackTrace));
}

void StackTraceUtility::ExtractStringFromExceptionInternal(const std::exception_ptr& exceptiono,
                                                           System::String& message, System::String& stackTrace) {
    if (!exceptiono)
        throw System::ArgumentException(
            System::String(u"ExtractStringFromExceptionInternal called with null exception"));
    std::string trace;
    std::string description;
    std::exception_ptr current = exceptiono;
    bool outermost = true;
    // Walks from the outermost exception inwards. For A (message x, trace a) wrapping B (message
    // y, trace b), the first pass gives "Rethrow as A: x", then a; the second puts b in front and
    // leaves "B: y" as the description.
    while (current) {
        std::string ownTrace;
        std::string ownMessage;
        std::exception_ptr inner;
        try {
            // An exception_ptr gives no direct access to its object, so it is rethrown and the
            // needed parts are copied out in the handler.
            std::rethrow_exception(current);
        } catch (const System::Exception& scriptException) {
            ownTrace = scriptException.StackTrace();
            ownMessage = scriptException.what();
            inner = scriptException.InnerException();
        } catch (...) {
            // Only script exceptions are System.Exception; anything else C++ may throw is not one.
            if (outermost)
                throw System::ArgumentException(System::String(u"ExtractStringFromExceptionInternal called with an "
                                                               u"exceptoin that was not of type System.Exception"));
        }
        // From here on a non-script exception no longer raises ArgumentException: it adds just its
        // type name, and the walk ends there because it yields no inner exception.
        outermost = false;
        trace = trace.empty() ? ownTrace : ownTrace + "\n" + trace;
        // Overwritten on each pass, so the innermost exception's description is the one left for
        // the message.
        description = System::GetExceptionTypeName(current, false);
        if (!IsBlank(ownMessage))
            description += ": " + ownMessage;
        if (inner)
            trace = "Rethrow as " + description + "\n" + trace;
        current = inner;
    }
    std::string text;
    text.reserve(trace.empty() ? 512 : trace.size() * 2);
    text += trace;
    text += "\n";
    text += ScriptingStringToUTF8(ExtractStackTrace());
    // The outputs are written only after the walk, so the ArgumentException cases leave the
    // caller's strings untouched.
    message = System::String::FromUTF8(description);
    stackTrace = System::String::FromUTF8(text);
}

System::String StackTraceUtility::PostprocessStacktrace(System::String oldString, bool stripEngineInternalInformation) {
    if (oldString.IsNull())
        return System::String::Empty();
    // The leading :: selects the engine's global function; without it the name would resolve to
    // this class's own method.
    const std::string result = ::PostprocessStacktrace(ScriptingStringToUTF8(oldString), stripEngineInternalInformation,
                                                       ScriptingStringToUTF8(projectFolder));
    return System::String::FromUTF8(result);
}

bool StackTraceUtility::IsSystemStacktraceType(const System::String& name) {
    if (name.IsNull())
        throw System::NullReferenceException();
    return ::IsSystemStacktraceType(ScriptingStringToUTF8(name));
}

TAVRO_REGISTER_SCRIPT_CLASS(StackTraceUtility, "TavroEngine", kEngineAssembly) {
    klass.Method<&StackTraceUtility::SetProjectFolder>();
    klass.Method<&StackTraceUtility::ExtractStackTrace>();
    klass.NativeMethod("ExtractStringFromExceptionInternal", &StackTraceUtility::ExtractStringFromExceptionInternal);
    klass.Method<&StackTraceUtility::PostprocessStacktrace>();
}

} // namespace TavroEngine
