#pragma once

#include <exception>

#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/StackTrace.h"

namespace TavroEngine {

// The text form of script stack traces the log shows: one line per frame, "Namespace.Class:Method(Type, Type)",
// followed by " (at file:line)" when the frame has a file (never for TavroEngine.Debug).
class StackTraceUtility : public System::Object {
    TAVRO_SCRIPT_CLASS(StackTraceUtility, System::Object)

    // The path prefix removed from file names; empty until the engine sets it.
    static System::String projectFolder;

    static void SetProjectFolder(System::String folder);
    // The current script frames. The host's frames are those of script methods only, so no frame of this call is
    // there to be skipped.
    static System::String ExtractStackTrace();
    static System::String ExtractFormattedStackTrace(const System::Diagnostics::StackTrace& stackTrace);
    // "message\nstackTrace" of ExtractStringFromExceptionInternal.
    static System::String ExtractStringFromException(const std::exception_ptr& exception);
    // The innermost exception's "Type: message" (the type alone for a blank message), and the chain's traces,
    // innermost first, each outer one after a "Rethrow as" line, then the current frames. A null exception, or one
    // that is not a script exception, raises ArgumentException.
    static void ExtractStringFromExceptionInternal(const std::exception_ptr& exceptiono, System::String& message,
                                                   System::String& stackTrace);
    // The runtime's raw trace text in the log's form (see the engine's PostprocessStacktrace), with the project
    // folder removed from every line.
    static System::String PostprocessStacktrace(System::String oldString, bool stripEngineInternalInformation);
    // Whether the text begins with an engine or system namespace. A null text raises NullReferenceException.
    static bool IsSystemStacktraceType(const System::String& name);
};

} // namespace TavroEngine
