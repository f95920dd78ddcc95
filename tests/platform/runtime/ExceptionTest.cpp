/*
 * Checks that exceptions carry the expected messages, script class names and stack text. They are
 * made directly or thrown by name, then examined through what(), their properties or an exception
 * pointer. The stack text comes from a provider function that is installed for all exceptions, so
 * the test that sets it also removes it.
 */
#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/ScriptClass.h"

namespace {

using System::String;

TEST(ExceptionTest, MessagesAndClassesFollowTheScriptRuntime) {
    EXPECT_STREQ(System::NullReferenceException().what(), "Object reference not set to an instance of an object");
    // The parameter name goes on a second line of the message, while ParamName below returns it
    // alone.
    EXPECT_STREQ(System::ArgumentNullException(String(u"key")).what(), "Argument cannot be null.\nParameter name: key");
    EXPECT_STREQ(System::ArgumentException(String(u"Bad"), String(u"x")).what(), "Bad\nParameter name: x");
    EXPECT_EQ(System::ArgumentException(String(u"Bad"), String(u"x")).ParamName(), String(u"x"));
    EXPECT_STREQ(System::ArgumentOutOfRangeException().what(), "Argument is out of range.");
    // Made without arguments, so the message is the default text of its class.
    System::InvalidCastException cast;
    EXPECT_EQ(cast.GetScriptClass().fullName, "System.InvalidCastException");
    EXPECT_EQ(cast.Message(), String(u"Cannot cast from source type to destination type."));
}

TEST(ExceptionTest, ThrownByNameAndNamedWhenCaught) {
    try {
        // The name alone must select the C++ type, since the handler below accepts only that class
        // and anything else would escape and fail the test.
        System::ThrowScriptException("System.IndexOutOfRangeException", String(u"at 3"));
    } catch (const System::IndexOutOfRangeException& exception) {
        EXPECT_STREQ(exception.what(), "at 3");
    }
    // An unknown name must still throw something that derives from the base exception.
    EXPECT_THROW(System::ThrowScriptException("No.Such", String(u"x")), System::Exception);

    // The flag chooses between the short name and the one with its namespace.
    EXPECT_EQ(System::GetExceptionTypeName(std::make_exception_ptr(System::KeyNotFoundException()), false),
              "KeyNotFoundException");
    EXPECT_EQ(System::GetExceptionTypeName(std::make_exception_ptr(System::KeyNotFoundException()), true),
              "System.Collections.Generic.KeyNotFoundException");
    // A standard exception has no script class and is reported under its C++ name, prefix
    // included, even when the short form is asked for.
    EXPECT_EQ(System::GetExceptionTypeName(std::make_exception_ptr(std::runtime_error("x")), false),
              "std::runtime_error");
}

std::string FixedTrace() {
    return "Game.Player:Update()\n";
}

TEST(ExceptionTest, StackTraceComesFromTheInstalledProvider) {
    // Without a provider the stack text is empty, which is the state the other tests expect.
    EXPECT_EQ(System::FormatException().StackTrace(), "");
    System::SetExceptionStackTraceProvider(&FixedTrace);
    EXPECT_EQ(System::FormatException().StackTrace(), "Game.Player:Update()\n");
    // Takes the provider out again, or exceptions in later tests would report this fixed text.
    System::SetExceptionStackTraceProvider(nullptr);
}

} // namespace
