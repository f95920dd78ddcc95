/*
 * Builds script exceptions, throws them by class name, and reports the class name of a caught one.
 * The constructors shown here end in the Exception constructor that takes a message and an inner
 * exception, which stores the text and asks the installed provider for a stack trace.
 * ThrowScriptException looks a name up in a fixed table of core classes, then in a mutex-guarded
 * table filled by RegisterScriptExceptionThrower, and falls back to System.Exception. Providers
 * and throwers therefore have to be installed before the exceptions that should use them are made.
 */
#include "platform/runtime/Exception.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <typeinfo>

#include "platform/runtime/ScriptClassBuilder.h"

// The stack trace is taken while the exception is constructed here, so the code that met the null
// reference is still on the call stack.
void ThrowNullReferenceException() {
    throw System::NullReferenceException();
}

namespace System {

namespace {

// Atomic because one thread may install a provider while another constructs an exception. Null
// means that no provider is installed, and traces are then empty.
std::atomic<ExceptionStackTraceProvider> s_StackTraceProvider{nullptr};

// The mutex guards the map, so hold it for every lookup or change.
struct ThrowerTable {
    std::mutex mutex;
    std::map<std::string, ScriptExceptionThrower> throwers;
};

// The table is created on first use, so registration also works from static initializers in other
// source files, whatever order they run in. It is not deleted, which keeps it usable while other
// statics are being destroyed at exit.
ThrowerTable& GetThrowerTable() {
    static ThrowerTable* table = new ThrowerTable();
    return *table;
}

// Each instantiation matches ScriptExceptionThrower, so its address can be stored in a table. It
// suits classes whose single String constructor takes the message, not a parameter name.
template <class E> void ThrowWithMessage(String message) {
    throw E(std::move(message));
}

// Turns a compiler type name into readable C++, for example "St13runtime_error" into
// "std::runtime_error". When demangling fails, the name comes back unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : name;
    // With no buffer passed in, __cxa_demangle allocates the result with malloc and the caller
    // must free it. After a failure the pointer is null, which free accepts.
    std::free(demangled);
    return result;
}

} // namespace

void SetExceptionStackTraceProvider(ExceptionStackTraceProvider provider) {
    s_StackTraceProvider.store(provider);
}

std::string CaptureExceptionStackTrace() {
    // The pointer is read once, so the null test and the call see the same provider even if
    // another thread replaces it in between. The provider runs inside the Exception constructor,
    // so one that itself constructs an Exception would call itself again.
    ExceptionStackTraceProvider provider = s_StackTraceProvider.load();
    return provider != nullptr ? provider() : std::string();
}

Exception::Exception() : Exception(String(u"Exception of type 'System.Exception' was thrown.")) {}

Exception::Exception(String message) : Exception(std::move(message), std::exception_ptr()) {}

// The other Exception constructors delegate here and derived classes reach it through their bases,
// so the trace is captured once per new object. It shows where the exception was constructed,
// which need not be where it is thrown.
Exception::Exception(String message, std::exception_ptr innerException) : m_InnerException(std::move(innerException)) {
    SetMessage(std::move(message));
    m_StackTrace = CaptureExceptionStackTrace();
}

// Defined out of line as the first non-inline virtual function, which makes this source file the
// home of the class's vtable and type information.
Exception::~Exception() = default;

// Keeps the UTF-8 copy in step with the message. what() is noexcept and returns a pointer into
// that copy, so the conversion is done here; a pointer obtained from what() before this call must
// not be used afterwards.
void Exception::SetMessage(String message) {
    m_Message = std::move(message);
    m_MessageUTF8 = m_Message.ToUTF8();
}

// Virtual, so a handler that holds a plain Exception reference still gets the record of the class
// actually thrown. GetExceptionTypeName depends on this.
const ScriptClass& Exception::GetScriptClass() const {
    return StaticClass();
}

// --- Argument exceptions -----------------------------------------------------------------------------------------

ArgumentException::ArgumentException() : SystemException(String(u"Value does not fall within the expected range.")) {}

ArgumentException::ArgumentException(String message) : SystemException(std::move(message)) {}

// The message is copied into the base, not moved, because ComposeMessage reads it again in the
// body.
ArgumentException::ArgumentException(String message, String paramName) : SystemException(message) {
    ComposeMessage(message, paramName);
}

ArgumentException::ArgumentException(String message, std::exception_ptr innerException)
    : SystemException(std::move(message), std::move(innerException)) {}

// With message "Bad size" and parameter "count" the text becomes "Bad size", a line break, then
// "Parameter name: count". A null or empty parameter name leaves the message as it is, without a
// dangling suffix.
void ArgumentException::ComposeMessage(const String& message, const String& paramName) {
    m_ParamName = paramName;
    if (String::IsNullOrEmpty(paramName))
        SetMessage(message);
    else
        SetMessage(message + String(u"\nParameter name: ") + paramName);
}

ArgumentNullException::ArgumentNullException() : ArgumentException(String(u"Argument cannot be null.")) {}

// The default ArgumentException constructor runs first and sets its own general text, which
// ComposeMessage then replaces. The trace captured by the base stays.
ArgumentNullException::ArgumentNullException(String paramName) {
    ComposeMessage(String(u"Argument cannot be null."), paramName);
}

// The parameter name comes first here, the reverse of ArgumentException(message, paramName). Both
// are Strings, so swapped arguments still compile.
ArgumentNullException::ArgumentNullException(String paramName, String message) {
    ComposeMessage(message, paramName);
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException() : ArgumentException(String(u"Argument is out of range.")) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(String paramName) {
    ComposeMessage(String(u"Argument is out of range."), paramName);
}

// Same argument order as the two-text ArgumentNullException constructor: name first, then message.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(String paramName, String message) {
    ComposeMessage(message, paramName);
}

// --- Records -----------------------------------------------------------------------------------------------------

TAVRO_REGISTER_SCRIPT_CLASS(Exception, "System", kCoreLibraryAssembly) {}

} // namespace System

// Built on the first call and shared afterwards. It holds the address of the Exception class
// record, not a copy of it.
const ScriptType& ScriptClassDetail::ExceptionParameterType() {
    static const ScriptType type{ScriptTypeCode::Class, &System::Exception::StaticClass()};
    return type;
}

namespace System {

// The keys in ThrowScriptException spell these namespaces and class names again as text, so
// renaming a class that has a key there means changing both places.
TAVRO_REGISTER_SCRIPT_CLASS(SystemException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(NullReferenceException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(InvalidCastException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(IndexOutOfRangeException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(FormatException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(InvalidOperationException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ObjectDisposedException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(NotSupportedException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(NotImplementedException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ArithmeticException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(OverflowException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(DivideByZeroException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(OutOfMemoryException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(MissingMethodException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ArgumentException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ArgumentNullException, "System", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ArgumentOutOfRangeException, "System", kCoreLibraryAssembly) {}

namespace Collections::Generic {
// The macro stands inside the class's own C++ namespace, while the text gives the script namespace
// with dots.
TAVRO_REGISTER_SCRIPT_CLASS(KeyNotFoundException, "System.Collections.Generic", kCoreLibraryAssembly) {}
} // namespace Collections::Generic

namespace Reflection {
TAVRO_REGISTER_SCRIPT_CLASS(TargetException, "System.Reflection", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TargetParameterCountException, "System.Reflection", kCoreLibraryAssembly) {}
} // namespace Reflection

namespace Security {
TAVRO_REGISTER_SCRIPT_CLASS(SecurityException, "System.Security", kCoreLibraryAssembly) {}
} // namespace Security

// --- Throwing by name --------------------------------------------------------------------------------------------

void RegisterScriptExceptionThrower(const char* fullName, ScriptExceptionThrower thrower) {
    ThrowerTable& table = GetThrowerTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // A second registration under the same name replaces the first. The name is copied into the
    // map key, so the caller's text need not outlive the call. Registering a name from the
    // built-in table has no effect on throwing, because that table is searched first.
    table.throwers[fullName] = thrower;
}

void ThrowScriptException(const std::string& fullName, String message) {
    // Filled once and then only read, so it needs no lock. The two argument classes use lambdas
    // because their single String constructor would take the message for a parameter name; passing
    // an empty name leaves the message without a suffix.
    static const std::map<std::string, ScriptExceptionThrower> builtIn = {
        {"System.Exception", &ThrowWithMessage<Exception>},
        {"System.SystemException", &ThrowWithMessage<SystemException>},
        {"System.NullReferenceException", &ThrowWithMessage<NullReferenceException>},
        {"System.InvalidCastException", &ThrowWithMessage<InvalidCastException>},
        {"System.IndexOutOfRangeException", &ThrowWithMessage<IndexOutOfRangeException>},
        {"System.FormatException", &ThrowWithMessage<FormatException>},
        {"System.InvalidOperationException", &ThrowWithMessage<InvalidOperationException>},
        {"System.ObjectDisposedException", &ThrowWithMessage<ObjectDisposedException>},
        {"System.NotSupportedException", &ThrowWithMessage<NotSupportedException>},
        {"System.NotImplementedException", &ThrowWithMessage<NotImplementedException>},
        {"System.ArithmeticException", &ThrowWithMessage<ArithmeticException>},
        {"System.OverflowException", &ThrowWithMessage<OverflowException>},
        {"System.DivideByZeroException", &ThrowWithMessage<DivideByZeroException>},
        {"System.OutOfMemoryException", &ThrowWithMessage<OutOfMemoryException>},
        {"System.MissingMethodException", &ThrowWithMessage<MissingMethodException>},
        {"System.ArgumentException", &ThrowWithMessage<ArgumentException>},
        {"System.ArgumentNullException", [](String message) { throw ArgumentNullException(String(), message); }},
        {"System.ArgumentOutOfRangeException",
         [](String message) { throw ArgumentOutOfRangeException(String(), message); }},
        {"System.Collections.Generic.KeyNotFoundException", &ThrowWithMessage<KeyNotFoundException>},
        {"System.Security.SecurityException", &ThrowWithMessage<Security::SecurityException>},
    };
    // The message can be moved into a built-in thrower because every entry above throws, so
    // control does not come back to need it.
    auto found = builtIn.find(fullName);
    if (found != builtIn.end())
        found->second(std::move(message));
    // The pointer is copied out under the lock and called after its release, so a thrower may
    // itself register or throw by name without blocking on the same mutex.
    ScriptExceptionThrower registered = nullptr;
    {
        ThrowerTable& table = GetThrowerTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto entry = table.throwers.find(fullName);
        if (entry != table.throwers.end())
            registered = entry->second;
    }
    // The message is passed as a copy: if a registered thrower returns instead of throwing, the
    // fallback below still has the text.
    if (registered != nullptr)
        registered(message);
    throw Exception(std::move(message));
}

std::string GetExceptionTypeName(const std::exception_ptr& exception, bool fullName) {
    // Rethrowing a null exception_ptr is undefined behaviour, so the empty case has to leave
    // first.
    if (!exception)
        return std::string();
    try {
        // An exception_ptr does not expose its type, so the exception is rethrown and sorted by
        // the handlers. Exception derives from std::exception and must be caught before it, or
        // script classes would be reported by their C++ names.
        std::rethrow_exception(exception);
    } catch (const Exception& scriptException) {
        const ScriptClass& klass = scriptException.GetScriptClass();
        return fullName ? klass.fullName : klass.name;
    } catch (const std::exception& other) {
        // typeid on a reference to a polymorphic class gives the thrown type, not std::exception.
        // The fullName flag plays no part for C++ types.
        return Demangle(typeid(other).name());
    } catch (...) {
        // Covers thrown values outside std::exception: a thrown int has the type name "i" and is
        // reported as "int". The type pointer can be null for an exception that did not come from
        // C++.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type != nullptr ? Demangle(type->name()) : std::string("unknown exception");
    }
}

} // namespace System
