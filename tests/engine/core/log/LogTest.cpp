/*
 * Pins down the exact text, console type and file copy that a report produces. Messages go in
 * through the report functions, the macros or a plain print, and come out through a console
 * callback, the log file, or both. Most tests read the callback side with LogCapture; those
 * concerned with the file swap in a temporary one and read it back. The callbacks, the log file,
 * detail logging and the repeat limit are settings that outlive a call, so a test that changes one
 * puts it back before it ends. The callback tests also report from inside a callback, to hold the
 * rules on nesting and on threads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/log/LogCallbacks.h"
#include "tests/support/LogCapture.h"

namespace {

// Reads back everything written to a temporary log file.
std::string ReadAll(FILE* file) {
    // The stream was last written to, so it has to be flushed and repositioned before the first
    // read; the reading then starts at the first byte.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    // Only the n bytes actually read are appended, so a last, partly filled block adds no
    // leftovers from the block before.
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, n);
    return text;
}

// Redirects the log file to a temporary file for one test.
struct LogFileRedirect {
    // The initializer runs before the constructor body, so the file is already open when
    // SetLogFile receives it.
    FILE* file = std::tmpfile();
    LogFileRedirect() { SetLogFile(file); }
    ~LogFileRedirect() {
        // The log lets go of the file before it is closed; in the other order a print in between
        // would write to a closed stream. Closing also deletes the temporary file.
        SetLogFile(nullptr);
        std::fclose(file);
    }
};

} // namespace

// The empty trace still takes its place: the message line is followed by a line holding one space,
// then the position and a blank line. ReportLogMessage with a null trace would put the same
// message on one line.
TEST(Log, DebugStringToFileAlwaysUsesTheTwoLineFormat) {
    LogCapture capture;
    DebugStringToFile("abc", 0, "f", 7, kError);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].consoleType, kConsoleError);
    EXPECT_EQ(entries[0].text, "abc\n \n(Filename: f Line: 7)\n\n");
}

TEST(Log, ReportLogMessageFormats) {
    struct Case {
        const char* message;
        const char* stackTrace;
        int errorNum;
        const char* expected;
    };
    // One line is used only for a message without a line break and with a null trace. An empty
    // trace is not a null one: it selects the long form, as "abc" with "" shows. A line break in
    // the message does so too, but then no trace line is added and the space follows the message
    // directly, as in "a\nb \n". The error number is left out when it is 0, while -1 is printed.
    const Case cases[] = {
        {"abc", nullptr, 5, "abc (Error: 5 Filename: f Line: 7)\n"},
        {"abc", nullptr, 0, "abc (Filename: f Line: 7)\n"},
        {"abc", "trace", 5, "abc\ntrace \n(Error: 5 Filename: f Line: 7)\n\n"},
        {"abc", "", 0, "abc\n \n(Filename: f Line: 7)\n\n"},
        {"a\nb", nullptr, 0, "a\nb \n(Filename: f Line: 7)\n\n"},
        {"-1", nullptr, -1, "-1 (Error: -1 Filename: f Line: 7)\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so Text() holds the output of that row alone.
        LogCapture capture;
        ReportLogMessage(c.message, nullptr, c.stackTrace, c.errorNum, "f", 7, kError, 0, 0);
        EXPECT_EQ(capture.Text(), c.expected) << c.message << " / " << c.errorNum;
    }
}

TEST(Log, APlainRunPrintsTheSameDecoratedLine) {
    // Detail logging off (the player without --verbose) changes nothing in a reported message: the trace and the
    // source position are printed as always.
    SetDetailLogging(false);
    // The same three kinds of trace as above: null gives one line, empty gives the long form with
    // a bare space, and a real trace is printed in front of that space.
    const struct {
        const char* trace;
        const char* expected;
    } cases[] = {
        {nullptr, "the screen is gone (Error: 3 Filename: f Line: 7)\n"},
        {"", "the screen is gone\n \n(Error: 3 Filename: f Line: 7)\n\n"},
        {"Menu:Start()", "the screen is gone\nMenu:Start() \n(Error: 3 Filename: f Line: 7)\n\n"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        ReportLogMessage("the screen is gone", nullptr, c.trace, 3, "f", 7, kWarning, 0, 0);
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].consoleType, kConsoleWarning);
        EXPECT_EQ(entries[0].text, c.expected) << (c.trace != nullptr ? c.trace : "no trace");
    }
    // The setting would otherwise stay off for the tests that run after this one.
    SetDetailLogging(true);
}

TEST(Log, ModeFlagsChooseThePrinter) {
    // Rows with several bits show which one wins. 0x2, 0x4 and 0x200 alone give assert, log and
    // warning; together, as 0x206, they give log, and 0x202 gives warning. A mode that picks no
    // other printer, such as 0x0 or 0x1000, ends up as an error.
    const std::pair<int, int> cases[] = {
        {0x1, kConsoleError},    {0x2, kConsoleAssert},     {0x4, kConsoleLog},       {0x11, kConsoleError},
        {0x8011, kConsoleError}, {0x200, kConsoleWarning},  {0x80, kConsoleWarning},  {0x804, kConsoleLog},
        {0x4400, kConsoleLog},   {0x4200, kConsoleWarning}, {0x4100, kConsoleError},  {0x20104, kConsoleLog},
        {0x1000, kConsoleError}, {0x0, kConsoleError},      {0x202, kConsoleWarning}, {0x206, kConsoleLog},
    };
    for (auto [mode, type] : cases) {
        LogCapture capture;
        DebugStringToFile("m", 0, "f", 1, mode);
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        // The mode is shown in hexadecimal on failure, so it can be found in the table as written
        // there.
        EXPECT_EQ(entries[0].consoleType, type) << std::hex << mode;
    }
    // Ties the named constants to rows tested above, so changing a constant can't silently move it
    // to an untested combination.
    EXPECT_EQ(kScriptingLog, 0x4400);
    EXPECT_EQ(kScriptingWarning, 0x4200);
    EXPECT_EQ(kScriptingError, 0x4100);
}

// The four calls run in order on one thread, so the index of an entry tells which macro made it.
TEST(Log, MacrosReportWithTheirModes) {
    LogCapture capture;
    ErrorString("e");
    WarningString("w");
    LogString("l");
    AssertString("a");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].consoleType, kConsoleError);
    EXPECT_EQ(entries[1].consoleType, kConsoleWarning);
    EXPECT_EQ(entries[2].consoleType, kConsoleLog);
    EXPECT_EQ(entries[3].consoleType, kConsoleAssert);
    EXPECT_NE(entries[0].text.find("(Filename: "), std::string::npos);
    // Only the end of the path is looked for, since the directory part depends on how the compiler
    // was called, and the line number is left open because it moves with every edit. Finding this
    // file's name shows that the position comes from the place of the call.
    EXPECT_NE(entries[0].text.find("LogTest.cpp Line: "), std::string::npos);
}

TEST(Log, ConsoleCallbackResultDecidesTheFileCopy) {
    {
        LogFileRedirect redirect;
        // With passThrough off the callback sees the text, but its result keeps the print out of
        // the file.
        LogCapture capture(/*passThrough=*/false);
        PrintfConsole("hidden %d\n", 1);
        EXPECT_EQ(capture.Text(), "hidden 1\n");
        EXPECT_EQ(ReadAll(redirect.file), "");
    }
    {
        LogFileRedirect redirect;
        LogCapture capture(/*passThrough=*/true);
        PrintfConsole("shown %d\n", 2);
        EXPECT_EQ(capture.Text(), "shown 2\n");
        EXPECT_EQ(ReadAll(redirect.file), "shown 2\n");
    }
    {
        LogFileRedirect redirect;
        // No capture is installed here, so no callback can hold the report back and it reaches the
        // file in full.
        DebugStringToFile("abc", 3, "f", 7, kWarning);
        EXPECT_EQ(ReadAll(redirect.file), "abc\n \n(Error: 3 Filename: f Line: 7)\n\n");
    }
}

namespace {
// Counts how often the callback was entered, which is how the test tells a blocked nested call
// from one that came through.
int s_CallbackCalls = 0;
int LoggingCallback(int, const char*, va_list) {
    ++s_CallbackCalls;
    // Both are raised while this thread is printing a report.
    ErrorString("inner report");
    PrintfConsole("inner print\n");
    // Zero keeps the outer report out of the log file, so the file ends up holding only what was
    // written from in here.
    return 0;
}
} // namespace

TEST(Log, ReportingFromInsideTheConsoleCallbackDoesNotRecurse) {
    LogFileRedirect redirect;
    // Reset here because the counter would keep its value if the test were run more than once in
    // one process.
    s_CallbackCalls = 0;
    SetConsoleCallback(LoggingCallback);
    ErrorString("outer");
    // The callback has to go before the test ends, or prints of later tests would land in it.
    SetConsoleCallback(nullptr);
    // One call for "outer" alone. Had the nested report or the nested print come through, each
    // would have entered the callback again.
    EXPECT_EQ(s_CallbackCalls, 1);
    // The nested report is dropped; a nested plain print skips the callback and
    // goes to the file only.
    EXPECT_EQ(ReadAll(redirect.file), "inner print\n");
}

namespace {
// Guards s_ThreadTexts, to which the callback adds from two threads.
std::mutex s_ThreadMutex;
std::vector<std::string> s_ThreadTexts;
int ThreadRecordingCallback(int, const char* format, va_list args) {
    char text[256];
    std::vsnprintf(text, sizeof(text), format, args);
    {
        // The lock is confined to this block. If it were still held at the join below, the other
        // thread's callback would wait for the mutex while this thread waited for it, and neither
        // could go on.
        std::lock_guard<std::mutex> lock(s_ThreadMutex);
        s_ThreadTexts.push_back(text);
    }
    // While this thread is inside its report another thread reports on its own.
    if (std::string(text).rfind("main", 0) == 0) {
        // Only a text starting with "main" starts a thread. The text "other" doesn't, so the chain
        // stops after one.
        std::thread other([] { DebugStringToFile("other", 0, "t", 2, kLog); });
        // Joining here means the second report runs entirely while the first is still in progress.
        // It also lets the test read the texts afterwards without the lock.
        other.join();
    }
    return 0;
}
} // namespace

TEST(Log, ReentryGuardIsPerThread) {
    s_ThreadTexts.clear();
    SetConsoleCallback(ThreadRecordingCallback);
    DebugStringToFile("main", 0, "t", 1, kLog);
    SetConsoleCallback(nullptr);
    // A guard shared by all threads would have dropped "other" as a nested report and left one
    // text.
    ASSERT_EQ(s_ThreadTexts.size(), 2u);
    // "main" comes first because it is stored before the second thread is started.
    EXPECT_EQ(s_ThreadTexts[0], "main\n \n(Filename: t Line: 1)\n\n");
    EXPECT_EQ(s_ThreadTexts[1], "other\n \n(Filename: t Line: 2)\n\n");
}

namespace {
std::string s_SeenMessage;
void StackTracePreprocess(const std::string& message, std::string& stripped, std::string& stackTrace, int,
                          std::string& file, int& line, int mode, int instanceID) {
    // Joins what came in into one string, so a single comparison covers message, mode and
    // instance.
    s_SeenMessage = message + "/" + std::to_string(mode) + "/" + std::to_string(instanceID);
    // The stripped text is handed back but doesn't show up in the console text, which the test
    // expects to start with the original "boom".
    stripped = "short";
    stackTrace = "Foo.Bar ()";
    file = "Script.cpp";
    line = 42;
    // A report raised here (say, by a failing allocation) must not re-enter the callback.
    ErrorString("from the callback");
}
} // namespace

TEST(Log, PreprocessCallbackAddsStackTraceAndPlace) {
    LogCapture capture;
    SetLogPreprocessCallback(StackTracePreprocess);
    DebugStringToFile("boom", 0, "engine.cpp", 3, kError, 1234);
    SetLogPreprocessCallback(nullptr);
    EXPECT_EQ(s_SeenMessage, "boom/1/1234");
    // The comparison is exact, so it also shows that the report raised inside the callback left no
    // text of its own.
    EXPECT_EQ(capture.Text(), "boom\nFoo.Bar () \n(Filename: Script.cpp Line: 42)\n\n");

    capture.Clear();
    // With the callback removed, the caller's position is printed again and the trace is empty.
    DebugStringToFile("plain", 0, "engine.cpp", 3, kError);
    EXPECT_EQ(capture.Text(), "plain\n \n(Filename: engine.cpp Line: 3)\n\n");
}

// Message and trace are longer than a usual fixed buffer, and the comparison covers the whole
// text, so a cut anywhere would show.
TEST(Log, LongMessagesArePrintedWhole) {
    LogCapture capture;
    const std::string message(10000, 'm');
    const std::string trace(5000, 't');
    ReportLogMessage(message.c_str(), nullptr, trace.c_str(), 0, "f", 1, kLog, 0, 0);
    EXPECT_EQ(capture.Text(), message + "\n" + trace + " \n(Filename: f Line: 1)\n\n");
}

TEST(Log, NullTextsAreTreatedAsEmpty) {
    LogCapture capture;
    DebugStringToFile(nullptr, 0, nullptr, 0, kError);
    // The null file name leaves nothing between its label and the next word, hence the two spaces.
    EXPECT_EQ(capture.Text(), "\n \n(Filename:  Line: 0)\n\n");
}

TEST(Log, PrintLongTextLines) {
    {
        LogCapture capture;
        // Empty lines are skipped and the carriage return is dropped, so six line-end characters
        // around two words give two prints.
        PrintLongTextLines("\n\nab\r\n\ncd");
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].consoleType, kConsolePlain);
        EXPECT_EQ(entries[0].text, "ab\n");
        EXPECT_EQ(entries[1].text, "cd\n");
    }
    {
        LogCapture capture;
        const std::string line(2000, 'x');
        // With -1 the default limit applies: 1023 characters and a line end for each print. 2000
        // characters become 1023 + 977, so the prints are 1024 and 978 long.
        PrintLongTextLines(line.c_str(), -1);
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        // Compared as a run of x and the line end: GCC 12 misreads a concatenated temporary as an overflow.
        EXPECT_EQ(entries[0].text.size(), 1024u);
        EXPECT_EQ(entries[0].text.find_first_not_of('x'), 1023u);
        EXPECT_EQ(entries[0].text.back(), '\n');
        EXPECT_EQ(entries[1].text.size(), 978u);
        EXPECT_EQ(entries[1].text.find_first_not_of('x'), 977u);
        EXPECT_EQ(entries[1].text.back(), '\n');
    }
    {
        LogCapture capture;
        // The limit counts characters without the line end and starts again at each line:
        // "abcdefg" gives "abc", "def" and "g", and "hi" is not joined to the "g".
        PrintLongTextLines("abcdefg\nhi", 3);
        EXPECT_EQ(capture.Text(), "abc\ndef\ng\nhi\n");
    }
    {
        // A maximum that could not make progress falls back to the default.
        LogCapture capture;
        PrintLongTextLines("abc", 0);
        EXPECT_EQ(capture.Text(), "abc\n");
    }
    {
        const std::string line(3000, 'y');
        LogCapture capture;
        // A limit above the default is honoured: 3000 characters are split into 2500 and 500, each
        // with its line end.
        PrintLongTextLines(line.c_str(), 2500);
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].text.size(), 2501u);
        EXPECT_EQ(entries[1].text.size(), 501u);
    }
}

// With a repeat limit (the fuzz targets' setting) one warning repeated for every input is printed that many times and
// then once more as a note; texts that differ only in their numbers or in what they quote are one text, other texts
// print as before.
TEST(Log, ARepeatLimitQuietsAMessageAfterItsCopies) {
    LogCapture capture;
    SetLogRepeatLimit(3);
    // Rows 0 to 2 are printed, row 3 sets off the note and the rest are silent. The other text
    // comes at every hundredth step with the letters a to j; a letter is neither a number nor
    // quoted, so these count as ten different texts.
    for (int i = 0; i < 1000; ++i) {
        WarningString(("repeat-limit test: row " + std::to_string(i) + " does not parse").c_str());
        if (i % 100 == 0)
            PrintfConsole("repeat-limit test: another text %c\n", char('a' + i / 100));
    }
    // Quoted names and values are alike too: one message, whatever it quotes.
    for (int i = 0; i < 50; ++i)
        PrintfConsole("repeat-limit test: the language '%s' was refused\n", std::string(size_t(i % 7 + 1), 'x').c_str());
    // A limit of 0 switches the counting off, so the next print appears although its text was used
    // up long before.
    SetLogRepeatLimit(0);
    PrintfConsole("repeat-limit test: row 5000 does not parse, printed again\n");
    const std::string text = capture.Text();
    size_t copies = 0;
    // Each search starts one character after the last hit, so every occurrence is counted once.
    for (size_t at = text.find("does not parse"); at != std::string::npos; at = text.find("does not parse", at + 1))
        ++copies;
    EXPECT_EQ(copies, 3u + 1u + 1u) << text; // three copies, the note naming it, and the copy after the limit went
    // The note quotes the message that went over the limit, which is the fourth one, row 3.
    EXPECT_NE(text.find("(printed 3 times, not printed further: repeat-limit test: row 3 does not parse"),
              std::string::npos)
        << text;
    for (char c = 'a'; c <= 'j'; ++c)
        EXPECT_NE(text.find(std::string("another text ") + c), std::string::npos) << c;
    size_t refused = 0;
    for (size_t at = text.find("was refused"); at != std::string::npos; at = text.find("was refused", at + 1))
        ++refused;
    // Three copies and the note, out of fifty prints whose quoted part is 1 to 7 characters long.
    EXPECT_EQ(refused, 4u) << text;
    // A thousand warnings printed in full would come to more than 30,000 characters.
    EXPECT_LT(text.size(), 2500u);
}
