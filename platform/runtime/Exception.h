#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/runtime/String.h"

struct ScriptClass;

namespace System {

class Object;

// Script exceptions are C++ exceptions: script code throws and catches them by class, the script host catches
// them at every engine-to-script call and logs them. Each carries its message and the script stack trace text of
// the place where it was made (from the provider the script host installs; empty without one). They are not
// reference objects: a caught exception travels as std::exception_ptr.
class Exception : public std::exception {
public:
    // Exceptions are classes of the script side whose record derives from System.Object, although they are not
    // reference objects here.
    using ScriptSuper = Object;

    Exception();
    explicit Exception(String message);
    Exception(String message, std::exception_ptr innerException);
    ~Exception() override;

    // Script-side members keep their names.
    const String& Message() const { return m_Message; }
    const std::exception_ptr& InnerException() const { return m_InnerException; }
    const std::string& StackTrace() const { return m_StackTrace; }
    void SetStackTrace(std::string stackTrace) { m_StackTrace = std::move(stackTrace); }

    const char* what() const noexcept override { return m_MessageUTF8.c_str(); }

    static const ScriptClass& StaticClass();
    virtual const ScriptClass& GetScriptClass() const;

protected:
    // Derived classes that compose their message (parameter names) replace it here.
    void SetMessage(String message);

private:
    String m_Message;
    std::string m_MessageUTF8;
    std::string m_StackTrace;
    std::exception_ptr m_InnerException;
};

// The stack-trace text given to every new exception. The script host installs its script call stack here.
using ExceptionStackTraceProvider = std::string (*)();
void SetExceptionStackTraceProvider(ExceptionStackTraceProvider provider);
std::string CaptureExceptionStackTrace();

} // namespace System

// A script exception class: its default message and the script runtime's constructor set.
#define TAVRO_SCRIPT_EXCEPTION_BODY(Name, BaseName, defaultMessage)                                                    \
public:                                                                                                                \
    using ScriptSuper = BaseName;                                                                                      \
    Name() : BaseName(::System::String(defaultMessage)) {}                                                             \
    explicit Name(::System::String message) : BaseName(std::move(message)) {}                                          \
    Name(::System::String message, std::exception_ptr innerException)                                                  \
        : BaseName(std::move(message), std::move(innerException)) {}                                                   \
    static const ScriptClass& StaticClass();                                                                           \
    const ScriptClass& GetScriptClass() const override {                                                               \
        return StaticClass();                                                                                          \
    }

namespace System {

class SystemException : public Exception {
    TAVRO_SCRIPT_EXCEPTION_BODY(SystemException, Exception, u"A system exception has occurred.")
};
class NullReferenceException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(NullReferenceException, SystemException,
                                u"Object reference not set to an instance of an object")
};
class InvalidCastException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(InvalidCastException, SystemException,
                                u"Cannot cast from source type to destination type.")
};
class IndexOutOfRangeException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(IndexOutOfRangeException, SystemException, u"Array index is out of range.")
};
class FormatException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(FormatException, SystemException, u"Invalid format.")
};
class InvalidOperationException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(InvalidOperationException, SystemException,
                                u"Operation is not valid due to the current state of the object")
};
class ObjectDisposedException : public InvalidOperationException {
    TAVRO_SCRIPT_EXCEPTION_BODY(ObjectDisposedException, InvalidOperationException,
                                u"The object was used after being disposed.")
};
class NotSupportedException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(NotSupportedException, SystemException, u"Operation is not supported.")
};
class NotImplementedException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(NotImplementedException, SystemException, u"The requested feature is not implemented.")
};
class ArithmeticException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(ArithmeticException, SystemException,
                                u"Overflow or underflow in the arithmetic operation.")
};
class OverflowException : public ArithmeticException {
    TAVRO_SCRIPT_EXCEPTION_BODY(OverflowException, ArithmeticException, u"Number overflow.")
};
class DivideByZeroException : public ArithmeticException {
    TAVRO_SCRIPT_EXCEPTION_BODY(DivideByZeroException, ArithmeticException, u"Attempted to divide by zero.")
};
class OutOfMemoryException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(OutOfMemoryException, SystemException, u"Out of memory.")
};
class MissingMethodException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(MissingMethodException, SystemException, u"Cannot find the requested method.")
};

// The argument family composes "message\nParameter name: name" like the script runtime.
class ArgumentException : public SystemException {
public:
    using ScriptSuper = SystemException;
    ArgumentException();
    explicit ArgumentException(String message);
    ArgumentException(String message, String paramName);
    ArgumentException(String message, std::exception_ptr innerException);
    const String& ParamName() const { return m_ParamName; }
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }

protected:
    void ComposeMessage(const String& message, const String& paramName);

private:
    String m_ParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    using ScriptSuper = ArgumentException;
    ArgumentNullException();
    // As in the script runtime, the single-text form names the parameter.
    explicit ArgumentNullException(String paramName);
    ArgumentNullException(String paramName, String message);
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ScriptSuper = ArgumentException;
    ArgumentOutOfRangeException();
    explicit ArgumentOutOfRangeException(String paramName);
    ArgumentOutOfRangeException(String paramName, String message);
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

namespace Collections::Generic {
class KeyNotFoundException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(KeyNotFoundException, SystemException,
                                u"The given key was not present in the dictionary.")
};
} // namespace Collections::Generic
using Collections::Generic::KeyNotFoundException;

namespace Reflection {
class TargetException : public Exception {
    TAVRO_SCRIPT_EXCEPTION_BODY(TargetException, Exception, u"Non-static method requires a target.")
};
class TargetParameterCountException : public Exception {
    TAVRO_SCRIPT_EXCEPTION_BODY(TargetParameterCountException, Exception, u"Parameter count mismatch.")
};
} // namespace Reflection

namespace Security {
class SecurityException : public SystemException {
    TAVRO_SCRIPT_EXCEPTION_BODY(SecurityException, SystemException, u"A security error has been detected.")
};
} // namespace Security

// Throws the exception class of that full name ("System.ArgumentException") with the message. Classes outside
// the core library register their thrower; an unknown name throws System.Exception with the message.
using ScriptExceptionThrower = void (*)(String message);
void RegisterScriptExceptionThrower(const char* fullName, ScriptExceptionThrower thrower);
[[noreturn]] void ThrowScriptException(const std::string& fullName, String message);

// The short and full class names of any caught exception: script exceptions by their class, other C++
// exceptions by their demangled C++ type name.
std::string GetExceptionTypeName(const std::exception_ptr& exception, bool fullName);

} // namespace System
