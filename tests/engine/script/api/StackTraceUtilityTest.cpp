/*
 * Checks how script call stacks and exceptions become text: frames to lines, exception chains to a
 * message and a trace, and raw traces to the shorter form. The formatter shortens paths by a
 * project folder held in static state, so tests that depend on it set it before formatting, and
 * the fixture saves and restores it around each test. Expected texts are compared whole, line
 * breaks included. Frames come either from a hand-built list or from scopes opened on the script
 * stack.
 */
#include "engine/script/api/StackTraceUtility.h"

#include <gtest/gtest.h>

#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace StackTraceUtilityTestCases {

namespace {

using System::Diagnostics::StackFrame;
using System::Diagnostics::StackTrace;
using TavroEngine::StackTraceUtility;

// Converts to a standard string so that a failed comparison prints readable text.
std::string Text(const System::String& text) {
    return ScriptingStringToUTF8(text);
}

// A class without a namespace, for the frame lines.
struct Plain {
    ScriptClass klass;
    Plain() { klass.name = "Plain"; }
};

class StackTraceUtilityTest : public ::testing::Test {
protected:
    // The engine sets the folder once per process; a test that changes it puts the engine's back.
    void SetUp() override { engineFolder = StackTraceUtility::projectFolder; }
    void TearDown() override { StackTraceUtility::SetProjectFolder(engineFolder); }
    System::String engineFolder;
};

TEST_F(StackTraceUtilityTest, FrameLines) {
    static Plain plain;
    const ScriptClass& application = TavroEngine::Application::StaticClass();
    // The lookup takes the name and the parameter count; the method found supplies the parameter
    // types in the expected line, while frames with a null method print empty brackets.
    const ScriptMethod* callback = application.FindMethod("CallLogCallback", 3);
    ASSERT_NE(callback, nullptr);
    // Has to come before formatting: with this folder, /project/Assets/Player.cpp is cut to
    // Assets/Player.cpp.
    StackTraceUtility::SetProjectFolder(u"/project/");
    StackFrame withFile{&application, "CallLogCallback", callback, "/project/Assets/Player.cpp", 12};
    // This frame has a file and a line, yet its expected text has no location, because it is a Log
    // call on Debug.
    StackFrame debugFrame{&TavroEngine::Debug::StaticClass(), "Log", nullptr, "/project/Debug.cpp", 3};
    StackFrame noNamespace{&plain.klass, "Update", nullptr, "", 0};
    // A path outside the project folder is printed in full.
    StackFrame otherFolder{&plain.klass, "Start", nullptr, "/elsewhere/A.cpp", 7};
    // A frame without a class yields no line at all, which is why five frames give four lines.
    StackFrame noType{nullptr, "Lost", nullptr, "x.cpp", 1};
    const std::string text = Text(StackTraceUtility::ExtractFormattedStackTrace(
        StackTrace({withFile, debugFrame, noNamespace, noType, otherFolder})));
    EXPECT_EQ(text, "TavroEngine.Application:CallLogCallback(String, String, LogType) (at Assets/Player.cpp:12)\n"
                    "TavroEngine.Debug:Log()\n"
                    "Plain:Update()\n"
                    "Plain:Start() (at /elsewhere/A.cpp:7)\n");
}

TEST_F(StackTraceUtilityTest, CurrentFramesOfTheScriptStack) {
    static Plain plain;
    EXPECT_EQ(Text(StackTraceUtility::ExtractStackTrace()), "");
    // The scopes put frames on the script stack for as long as they live, and the newest is
    // printed first, so Inner comes before Outer.
    ScriptStackFrameScope outer(&plain.klass, "Outer");
    ScriptStackFrameScope inner(&plain.klass, "Inner");
    EXPECT_EQ(Text(StackTraceUtility::ExtractStackTrace()), "Plain:Inner()\nPlain:Outer()\n");
}

TEST_F(StackTraceUtilityTest, ExceptionChainsGiveTheInnermostMessage) {
    System::InvalidOperationException inner(System::String(u"inner fault"));
    // The trace must be set before std::make_exception_ptr below, which copies the exception; a
    // later change to this object would not reach the copy.
    inner.SetStackTrace("Game.A:Deep()\n");
    System::Exception outer(System::String(u"   "), std::make_exception_ptr(inner));
    outer.SetStackTrace("Game.B:Top()\n");
    System::String message, trace;
    // The chain is written from the innermost exception outwards. The outer message is just
    // spaces, so the inner message is reported, and the rethrow line names the outer type without
    // any message.
    StackTraceUtility::ExtractStringFromExceptionInternal(std::make_exception_ptr(outer), message, trace);
    EXPECT_EQ(Text(message), "InvalidOperationException: inner fault");
    EXPECT_EQ(Text(trace), "Game.A:Deep()\n\nRethrow as Exception\nGame.B:Top()\n\n");

    System::ArgumentException single(System::String(u""));
    single.SetStackTrace("Game.C:Run()");
    // The single-text form joins both parts: the header line first, then the trace beneath it,
    // closed with a line break.
    EXPECT_EQ(Text(StackTraceUtility::ExtractStringFromException(std::make_exception_ptr(single))),
              "ArgumentException\nGame.C:Run()\n");

    try {
        // A default-constructed exception pointer is null. If the call returned normally, FAIL
        // would record the failure and leave the test.
        StackTraceUtility::ExtractStringFromExceptionInternal(std::exception_ptr(), message, trace);
        FAIL();
    } catch (const System::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "ExtractStringFromExceptionInternal called with null exception");
    }
    try {
        // A standard exception outside the System::Exception family raises the same type as the
        // null pointer does, so the message is what tells the two cases apart.
        StackTraceUtility::ExtractStringFromExceptionInternal(std::make_exception_ptr(std::runtime_error("x")), message,
                                                              trace);
        FAIL();
    } catch (const System::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "ExtractStringFromExceptionInternal called with an exceptoin that was not of "
                                       "type System.Exception");
    }
}

TEST_F(StackTraceUtilityTest, RawTracesAreRewritten) {
    // The rewrite drops the leading "at", the bracketed offset and the trailing space, turns "in
    // path:line" into "(at path:line)", and changes backslashes to slashes.
    const System::String raw(u"  at Game.Player.Hit (Int32 amount) [0x0001f] in C:\\Proj\\Assets\\Player.cpp:42 \n");
    // The folder is given with backslashes and still matches the path once that has been
    // converted.
    StackTraceUtility::SetProjectFolder(u"C:\\Proj\\");
    EXPECT_EQ(Text(StackTraceUtility::PostprocessStacktrace(raw, false)),
              "Game.Player.Hit (Int32 amount) (at Assets/Player.cpp:42)\n");
    EXPECT_EQ(Text(StackTraceUtility::PostprocessStacktrace(System::String(), true)), "");

    const System::String engine(u"TavroEngine.A:B() (at x.cpp:1)\nSystem.C:D() (at y.cpp:2)\nGame.E:F() (at z.cpp:3)\n");
    // With true as the second argument, the TavroEngine line disappears, the System line loses its
    // location and the game line stays whole.
    EXPECT_EQ(Text(StackTraceUtility::PostprocessStacktrace(engine, true)), "System.C:D()\nGame.E:F() (at z.cpp:3)\n");

    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(u"System.Object:Foo"));
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(u"Boo.Lang.X"));
    // The word System inside a later part of the name is not enough to make it a system type.
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(u"Game.Systems"));
    // A default-constructed string counts as null here, so the call throws instead of answering
    // false.
    EXPECT_THROW(StackTraceUtility::IsSystemStacktraceType(System::String()), System::NullReferenceException);
}

} // namespace

} // namespace StackTraceUtilityTestCases
