/*
 * Checks how script exceptions are described, logged, raised from native code and given readable
 * stack traces. Exceptions come from a script call or are built directly, are taken apart by
 * ExtractExceptionInfo, and are compared with exact expected text. Description and postprocessing
 * both go through method entries in the table that GetCommonScriptingClasses returns, so some
 * tests swap or clear an entry and have to put it back for whatever uses the table next. The log
 * hook is handled in the same way: installed for one log line and then removed.
 */
#include "engine/script/ScriptingExceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/StackTraceUtility.h"
#include "engine/script/api/TavroException.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptingExceptionsTestCases {

namespace {

using ScriptHostTest::Player;

TEST(ScriptingExceptionsTest, ExceptionLogEntryHasTheFixedFormat) {
    auto player = MakeDetached<Player>();
    ScriptingInvocationNoArgs boom(&Player::StaticClass(), "Boom");
    boom.target = player.Get();
    boom.logContext = 42;
    LogCapture capture;
    // Runs the method, logs what it throws and keeps the exception in boom.exception, from which
    // the checks below extract the parts again.
    boom.InvokeNoExceptionOut();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "NullReferenceException: boom\nGame.Player:Boom()\n\n \n"
                                         "(Filename: currently not available on kodrel Line: -1)\n\n");

    ScriptingExceptionInfo info;
    ExtractExceptionInfo(boom.exception, info);
    EXPECT_EQ(info.message, "NullReferenceException: boom");
    // The two traces differ only in their tail: the full one ends with an extra empty line that
    // the stripped one lacks.
    EXPECT_EQ(info.stackTrace, "Game.Player:Boom()\n\n");
    EXPECT_EQ(info.strippedStackTrace, "Game.Player:Boom()\n");
    EXPECT_EQ(info.file, "currently not available on kodrel");
    EXPECT_EQ(info.line, -1);
}

TEST(ScriptingExceptionsTest, ChainsAndEmptyMessagesAndPrefixes) {
    // Created outside the frame scope below, so the inner exception adds no frames of its own; the
    // expected trace therefore starts with a bare newline.
    std::exception_ptr inner = std::make_exception_ptr(System::FormatException(System::String(u"  ")));
    std::exception_ptr outer;
    {
        // The frame has to be alive when the outer exception is constructed. The scope has ended
        // by the time of the extraction, yet Game.Player:Load() is in the trace, so it was
        // recorded at construction.
        ScriptStackFrameScope frame(&Player::StaticClass(), "Load");
        outer = std::make_exception_ptr(System::InvalidOperationException(System::String(u"failed"), inner));
    }
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(outer, info);
    EXPECT_EQ(info.message, "FormatException") << "the innermost exception, bare type for a blank message";
    EXPECT_EQ(info.stackTrace, "\nRethrow as InvalidOperationException: failed\nGame.Player:Load()\n\n");

    LogCapture capture;
    LogScriptingException(std::make_exception_ptr(System::ArgumentException()), 0, "Prefix: ");
    EXPECT_TRUE(capture.Contains("Prefix: ArgumentException: Value does not fall within the expected range."));
}

// The exception is described through the table's StackTraceUtility entry; without the entry nothing is extracted,
// and the entry cannot be called by name (its parameters are no script values).
TEST(ScriptingExceptionsTest, ExtractionGoesThroughTheTableEntry) {
    const std::string key = "TavroEngine.StackTraceUtility.ExtractStringFromExceptionInternal";
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptMethod* entry = common.methods[key];
    ASSERT_NE(entry, nullptr);
    EXPECT_THROW(entry->Invoke(nullptr, nullptr, 0), System::NotSupportedException);
    EXPECT_EQ(ScriptMethodNativeFunction<void(int)>(entry), nullptr) << "another signature gets nothing";
    const std::exception_ptr thrown = std::make_exception_ptr(System::FormatException(System::String(u"bad")));
    // Clearing the entry makes extraction yield empty strings rather than fail. The pointer saved
    // in entry goes back before the last check, which needs it.
    common.methods[key] = nullptr;
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(thrown, info);
    EXPECT_EQ(info.message, "");
    EXPECT_EQ(info.stackTrace, "");
    common.methods[key] = entry;
    ExtractExceptionInfo(thrown, info);
    EXPECT_EQ(info.message, "FormatException: bad");
}

TEST(ScriptingExceptionsTest, RaiseOperations) {
    try {
        // The 6000 characters exceed the buffer: 5119 of them fit beside the terminating null,
        // 5119 + 1 = 5120.
        RaiseArgumentException("%s", std::string(6000, 'x').c_str());
        FAIL();
    } catch (const System::ArgumentException& exception) {
        EXPECT_EQ(std::string(exception.what()).size(), 5119u) << "cut to the 5120-byte buffer";
    }
    try {
        RaiseManagedException("System", "IndexOutOfRangeException", "index %d", 3);
        FAIL();
    } catch (const System::IndexOutOfRangeException& exception) {
        EXPECT_STREQ(exception.what(), "index 3");
    }
    try {
        RaiseTavroException("Tag: %s is not defined!", "Foo");
        FAIL();
    } catch (const TavroEngine::TavroException& exception) {
        EXPECT_STREQ(exception.what(), "Tag: Foo is not defined!");
        EXPECT_EQ(exception.GetScriptClass().fullName, "TavroEngine.TavroException");
    }
    EXPECT_THROW(RaiseManagedException("TavroEngine", "TavroException", "x"), TavroEngine::TavroException);
    EXPECT_THROW(RaiseSecurityException("denied"), System::Security::SecurityException);
    int value = 5;
    EXPECT_EQ(NullCheckArgument(&value), &value);
    try {
        NullCheckArgument(static_cast<int*>(nullptr));
        FAIL();
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "(null)");
    }
}

TEST(ScriptingExceptionsTest, PostprocessingOfRuntimeStyleTraces) {
    // The leading "at " and the bracketed offset go, the part after "in" becomes "(at ...)", and
    // backslashes turn into slashes.
    EXPECT_EQ(PostprocessStacktrace("at Game.Player.Update () [0x00012] in C:\\Proj\\Assets\\Player.cpp:12\n", true),
              "Game.Player.Update () (at C:/Proj/Assets/Player.cpp:12)\n");
    // Of the two engine lines in a row only the last stays, and without its location; the game's
    // line keeps its own.
    EXPECT_EQ(
        PostprocessStacktrace("TavroEngine.A:B() (at x:1)\nTavroEngine.C:D() (at y:2)\nGame.E:F() (at z:3)\n", true),
        "TavroEngine.C:D()\nGame.E:F() (at z:3)\n");
    // The unmanaged line, the blank one, the bare offset and the wrapper are dropped whole; the
    // line that is left gains the newline it lacked.
    EXPECT_EQ(PostprocessStacktrace("in (unmanaged) foo\n\n[0x1]\n(wrapper managed-to-native) x\nGame.A:B()", true),
              "Game.A:B()\n");
    EXPECT_EQ(PostprocessStacktrace("", true), "");
}

// Postprocessing goes through the script side's StackTraceUtility, whose project folder the engine sets first; a
// postprocess step that throws leaves the text as it was, one that is missing leaves it silently.
class FailingPostprocess : public System::Object {
    TAVRO_SCRIPT_CLASS(FailingPostprocess, System::Object)

public:
    // Takes the text and a flag, the two parameters that FindMethod is asked for below, so that it
    // can be put into the table in place of the engine's entry.
    static System::String PostprocessStacktrace(System::String, bool) {
        throw System::InvalidOperationException(System::String(u"no"));
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(FailingPostprocess, "Game", "Tovrin1.dll") {
    klass.Method<&FailingPostprocess::PostprocessStacktrace>();
}

TEST(ScriptingExceptionsTest, PostprocessingIsTheScriptSidesAfterItsProjectFolderIsSet) {
    // The project folder is cut from the front of the path but the slash after it stays, hence
    // /Assets. The call also sets projectFolder, so the next check has to follow it.
    EXPECT_EQ(PostprocessStacktrace("at Game.A ()  in KodrelTOBEIMPLEMENTED/Assets/A.cpp:3\n", true),
              "Game.A () (at /Assets/A.cpp:3)\n");
    EXPECT_EQ(TavroEngine::StackTraceUtility::projectFolder.ToUTF8(), "KodrelTOBEIMPLEMENTED");

    const std::string key = "TavroEngine.StackTraceUtility.PostprocessStacktrace";
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptMethod* engineMethod = common.methods[key];
    ASSERT_NE(engineMethod, nullptr);
    common.methods[key] = FailingPostprocess::StaticClass().FindMethod("PostprocessStacktrace", 2);
    ASSERT_NE(common.methods[key], nullptr);
    // The real step would rewrite this text, so getting it back unchanged shows that no
    // postprocessing took place.
    const std::string raw = "at Game.A () [0x1] in x:1\n";
    {
        LogCapture capture;
        EXPECT_EQ(PostprocessStacktrace(raw, true), raw);
        EXPECT_EQ(capture.Text(), "Failed to postprocess stacktrace\n");
    }
    common.methods[key] = nullptr;
    {
        LogCapture capture;
        EXPECT_EQ(PostprocessStacktrace(raw, true), raw);
        EXPECT_EQ(capture.Text(), "");
    }
    common.methods[key] = engineMethod;
}

TEST(ScriptingExceptionsTest, LogEntriesOfScriptCodeGetTheScriptStack) {
    ScriptStackFrameScope frame(&Player::StaticClass(), "Update");
    std::string stripped;
    std::string stack;
    std::string file = "Player.cpp";
    int line = 12;
    LogStackTraceHook("m", stripped, stack, 0, file, line, kLog, 0);
    EXPECT_EQ(stack, "Game.Player:Update()\n\n[Player.cpp line 12]");
    EXPECT_EQ(stripped, "Game.Player:Update()\n") << "the bracketed location line is stripped";

    // Cleared before each further call, so that text from the call before cannot pass for a new
    // result.
    stack.clear();
    LogStackTraceHook("m", stripped, stack, 0, file, line, kLog | kDontAppendFileLineToStacktrace, 0);
    EXPECT_EQ(stack, "Game.Player:Update()\n");
    stack.clear();
    LogStackTraceHook("m", stripped, stack, 0, file, line, kLog | kDontExtractStacktrace, 0);
    EXPECT_EQ(stack, "");

    std::thread worker([&] {
        // The worker has a script frame of its own, so the empty result comes from the thread it
        // runs on and not from a lack of frames.
        ScriptStackFrameScope workerFrame(&Player::StaticClass(), "Work");
        std::string workerStack;
        std::string workerStripped;
        LogStackTraceHook("m", workerStripped, workerStack, 0, file, line, kLog, 0);
        EXPECT_EQ(workerStack, "") << "entries of other threads carry no script stack";
    });
    worker.join();

    // Installed as the log's hook (as the script manager does), a log line written by script code carries it.
    SetLogPreprocessCallback(&LogStackTraceHook);
    LogCapture capture;
    LogString("from script");
    // Removed before the check, as the callback is global and would go on adding stacks to later
    // log lines.
    SetLogPreprocessCallback(nullptr);
    EXPECT_TRUE(capture.Contains("from script\nGame.Player:Update()\n"));
}

} // namespace

} // namespace ScriptingExceptionsTestCases
