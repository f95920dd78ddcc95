#include <gtest/gtest.h>

#include <cstring>
#include <malloc.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ios/InputScript.h"
#include "platform/ios/JsonValue.h"
#include "tests/support/LogCapture.h"

using namespace ios;

TEST(InputScriptTest, GoodLinesBecomeEvents) {
    InputEvent e;
    std::string error;
    ASSERT_TRUE(InputScript::ParseLine(
        R"({"frame": 12, "type": "touch", "phase": "moved", "x": 10.5, "y": -3, "finger": 2})", e, error))
        << error;
    EXPECT_EQ(e.frame, 12);
    EXPECT_EQ(e.type, InputEvent::Type::kTouch);
    EXPECT_EQ(e.phase, TouchPhase::kMoved);
    EXPECT_EQ(e.finger, 2);
    EXPECT_FLOAT_EQ(e.x, 10.5f);
    EXPECT_FLOAT_EQ(e.y, -3.0f);

    ASSERT_TRUE(InputScript::ParseLine(R"({"type":"touch","frame":0,"phase":"lost"})", e, error)) << error;
    EXPECT_TRUE(e.lost);
    EXPECT_EQ(e.finger, 0);

    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":3,"type":"key","key":"left shift","down":true})", e, error));
    EXPECT_EQ(e.key, "left shift");
    EXPECT_TRUE(e.down);

    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":3,"type":"text","text":"h\u00e9\ud83d\ude00"})", e, error));
    EXPECT_EQ(e.text, "h\xC3\xA9\xF0\x9F\x98\x80");

    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":3,"type":"composition","text":"\u304b"})", e, error)) << error;
    EXPECT_EQ(e.type, InputEvent::Type::kComposition);
    EXPECT_EQ(e.text, "\xE3\x81\x8B");

    ASSERT_TRUE(InputScript::ParseLine(
        R"({"frame":4,"type":"motion","attitude":[0,0,0,2],"userAcceleration":[0.1,0,0]})", e, error));
    EXPECT_EQ(e.motionMask, unsigned(InputEvent::kAttitude | InputEvent::kUserAcceleration));
    EXPECT_FLOAT_EQ(e.attitude[3], 1.0f); // normalised

    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":5,"type":"pad","pad":1,"stick":"left","x":0.5,"y":-1})", e, error));
    EXPECT_EQ(e.action, "stick");
    EXPECT_EQ(e.pad, 1);
    EXPECT_FLOAT_EQ(e.value2, -1.0f);

    ASSERT_TRUE(InputScript::ParseLine(
        R"({"frame":6,"type":"notification","kind":"remote","payload":{"aps":{"alert":"hi","badge":3},"sound":true,"w":0.5,"l":[1]}})",
        e, error));
    EXPECT_TRUE(e.remote);
    // The payload keeps the platform's kinds: nested dictionaries and arrays, texts, numbers with their type codes.
    const PlatformValue* aps = e.payload.Find("aps");
    ASSERT_TRUE(aps != nullptr && aps->kind == PlatformValue::Kind::kDictionary);
    EXPECT_EQ(aps->Find("alert")->text, "hi");
    EXPECT_EQ(aps->Find("badge")->text, "q");
    EXPECT_EQ(aps->Find("badge")->number, 3);
    EXPECT_EQ(e.payload.Find("sound")->text, "c");
    EXPECT_EQ(e.payload.Find("w")->text, "d");
    EXPECT_EQ(e.payload.Find("l")->elements.size(), 1u);

    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":7,"type":"orientation","value":"landscapeRight"})", e, error));
    EXPECT_EQ(e.orientation, 4);
    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":8,"type":"url","url":"tavro://x","source":"com.other"})", e, error));
    EXPECT_EQ(e.text, "tavro://x");
    EXPECT_EQ(e.source, "com.other");
    EXPECT_TRUE(e.annotation.empty());
}

TEST(InputScriptTest, MalformedLinesAreRejectedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"frame": 1, "type": "touch", "phase": "began", "x": 1, "y": 2)", "expected ',' or '}'"},
        {R"({"frame": 1, "type": "touch", "phase": "began", "x": 1, "y": 2} trailing)", "unexpected text"},
        {R"([1, 2, 3])", "must be a JSON object"},
        {R"({"type": "key", "key": "a", "down": true})", "missing \"frame\""},
        {R"({"frame": -1, "type": "key", "key": "a", "down": true})", "out of range"},
        {R"({"frame": 1.5, "type": "key", "key": "a", "down": true})", "whole number"},
        {R"({"frame": "1", "type": "key", "key": "a", "down": true})", "must be a number"},
        {R"({"frame": 1, "type": "warp"})", "unknown event type"},
        {R"({"frame": 1, "type": "touch", "phase": "began", "x": 1})", "missing \"y\""},
        {R"({"frame": 1, "type": "touch", "phase": "pressed", "x": 1, "y": 1})", "must be one of"},
        {R"({"frame": 1, "type": "touch", "phase": "began", "x": 1, "y": 1, "finger": 5000})", "out of range"},
        {R"({"frame": 1, "type": "touch", "phase": "began", "x": 1, "y": 1, "phse": 1})", "unknown field \"phse\""},
        {R"({"frame": 1, "type": "key", "key": "a", "down": "yes"})", "true or false"},
        {R"({"frame": 1, "frame": 2, "type": "key", "key": "a", "down": true})", "duplicate member"},
        {R"({"frame": 1, "type": "motion"})", "needs attitude"},
        {R"({"frame": 1, "type": "motion", "gravity": [0, 1]})", "array of 3"},
        {R"({"frame": 1, "type": "motion", "attitude": [0, 0, 0, 0]})", "zero quaternion"},
        {R"({"frame": 1, "type": "pad", "button": "a"})", "missing \"pressed\""},
        {R"({"frame": 1, "type": "pad", "event": "connect", "stick": "left"})", "exactly one"},
        {R"({"frame": 1, "type": "notification", "kind": "local", "payload": {"a": [null]}})", "must not be null"},
        {R"({"frame": 1, "type": "scroll", "x": 1, "y": 2})", "needs \"dx\" or \"dy\""},
        {R"({"frame": 1, "type": "scroll", "dy": 1})", "missing \"x\""},
        {R"({"frame": 1, "type": "text", "text": "\ud800"})", "surrogate"},
        {R"({"frame": 1e999, "type": "text", "text": ""})", "out of range"},
        // Past the bound on frames: a headless run goes on until its last event.
        {R"({"frame": 9007199254740992, "type": "key", "key": "a", "down": true})", "out of range"},
        {R"({"frame": 10000001, "type": "key", "key": "a", "down": true})", "out of range"},
        {R"({"frame": 1, "type": "text", "text": "a)", "unterminated string"},
        {"", "a value was expected"},
    };
    for (const Case& c : cases) {
        InputEvent e;
        std::string error;
        EXPECT_FALSE(InputScript::ParseLine(c.line, e, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

// A file that is no input file at all logs its first 100 bad lines and then one count, not a line per line; its
// good lines still load.
TEST(InputScriptTest, AGarbageFileLogsItsFirstBadLinesAndThenACount) {
    LogCapture log;
    InputScript script;
    std::string text;
    for (int i = 0; i < 250; ++i)
        text += "garbage " + std::to_string(i) + "\n";
    text += "{\"frame\": 3, \"type\": \"key\", \"key\": \"a\", \"down\": true}\n";
    script.LoadText(text, "noise.bin");
    EXPECT_EQ(script.ErrorCount(), 250u);
    ASSERT_EQ(script.Errors().size(), InputScript::kShownErrors);
    EXPECT_EQ(script.Errors().back().rfind("noise.bin:100:", 0), 0u) << script.Errors().back();
    size_t logged = 0;
    for (const LogCapture::Entry& entry : log.Entries())
        logged += entry.text.find("Input script") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 101u) << "100 lines and the count";
    EXPECT_TRUE(log.Contains("noise.bin: 150 more bad lines not shown"));
    EXPECT_FALSE(log.Contains("noise.bin:101:"));
    EXPECT_EQ(script.PendingCount(), 1u);
}

TEST(InputScriptTest, LoadingKeepsGoodLinesInFrameOrderAndReportsBadOnes) {
    LogCapture log;
    InputScript script;
    script.LoadText("# comment\n"
                    "{\"frame\": 5, \"type\": \"key\", \"key\": \"a\", \"down\": true}\r\n"
                    "\n"
                    "{\"frame\": 2, \"type\": \"key\", \"key\": \"b\", \"down\": true}\n"
                    "{\"frame\": 2, \"type\": broken\n"
                    "{\"frame\": 2, \"type\": \"key\", \"key\": \"c\", \"down\": false}\n"
                    "   # indented comment\n"
                    "{\"frame\": 9, \"type\": \"capture\"}",
                    "script.jsonl");
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_EQ(script.Errors()[0].rfind("script.jsonl:5: malformed JSON: column 22: unexpected character", 0), 0u)
        << script.Errors()[0];
    EXPECT_TRUE(log.Contains("script.jsonl:5:"));
    ASSERT_EQ(script.PendingCount(), 4u);
    EXPECT_EQ(script.NextFrame(), 2);

    std::vector<InputEvent> due = script.TakeDue(4);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].key, "b"); // same frame: file order
    EXPECT_EQ(due[0].line, 4);
    EXPECT_EQ(due[1].key, "c");
    EXPECT_EQ(script.NextFrame(), 5);
    EXPECT_TRUE(script.TakeDue(4).empty());
    EXPECT_EQ(script.TakeDue(100).size(), 2u);
    EXPECT_EQ(script.NextFrame(), -1);
}

// What a loaded input holds stays near the size of its lines: a parsed event is many times its line (its strings
// and payload), and a 63 MB file of short touch lines once took more than a gigabyte. Events taken over several
// turns, with a second load between them, still come whole and in frame order.
TEST(InputScriptTest, PendingEventsHoldLittleMoreThanTheirLines) {
    std::string text;
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        text += "{\"frame\": " + std::to_string(i / 4) + R"(, "type": "touch", "phase": "moved", "x": )" +
                std::to_string(i % 500) + ", \"y\": 200}\n";
    const size_t before = mallinfo2().uordblks;
    InputScript script;
    script.LoadText(text, "many.jsonl");
    const size_t grown = mallinfo2().uordblks - before;
    ASSERT_EQ(script.PendingCount(), size_t(count));
    EXPECT_EQ(script.LastFrame(), (count - 1) / 4);
    EXPECT_LT(script.HeldBytes(), text.size() * 2);
    // Under AddressSanitizer the heap is the sanitizer's and the C library's count stays still.
    if (before != 0) {
        EXPECT_LT(grown, text.size() * 2) << "heap grown for " << text.size() << " bytes of lines";
    }

    std::vector<InputEvent> due = script.TakeDue(6000);
    ASSERT_EQ(due.size(), 24004u);
    EXPECT_EQ(due.back().frame, 6000);
    EXPECT_FLOAT_EQ(due.back().x, 3.0f); // line 24004: i = 24003
    EXPECT_EQ(due.back().line, 24004);
    script.LoadText("{\"frame\": 6000, \"type\": \"key\", \"key\": \"late\", \"down\": true}\n"
                    "{\"frame\": 20000, \"type\": \"key\", \"key\": \"last\", \"down\": true}",
                    "more.jsonl");
    EXPECT_EQ(script.LastFrame(), 20000);
    due = script.TakeDue(6001);
    ASSERT_EQ(due.size(), 5u);
    EXPECT_EQ(due[0].key, "late") << "pending before the frames after it";
    EXPECT_EQ(due[0].line, 1);
    EXPECT_FLOAT_EQ(due[4].x, 7.0f); // i = 24007
    due = script.TakeDue(20000);
    ASSERT_EQ(due.size(), size_t(count - 24008 + 1));
    EXPECT_EQ(due.back().key, "last");
    EXPECT_EQ(script.PendingCount(), 0u);
    EXPECT_EQ(script.NextFrame(), -1);
    EXPECT_LT(script.HeldBytes(), 4096u) << "taken events are let go";
}

TEST(InputScriptTest, MissingFileIsReported) {
    LogCapture log;
    InputScript script;
    EXPECT_FALSE(script.LoadFile("/nonexistent/input.jsonl"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_NE(script.LoadError().find("/nonexistent/input.jsonl cannot be read"), std::string::npos);
}

namespace {

// A file of `size` bytes that holds no blocks: every byte reads as NUL.
std::string SparseFile(const std::string& name, uint64_t size) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(path, size);
    return path;
}

const char* const kKeyLine = "{\"frame\": 3, \"type\": \"key\", \"key\": \"a\", \"down\": true}";

} // namespace

// Inputs that are no input file are refused whole, with the reason, and add nothing; the size bound is met before
// anything is held: a file past it is refused by its size, a device that never ends at the bound.
TEST(InputScriptTest, FoldersDevicesAndFilesPastTheSizeBoundAreRefused) {
    LogCapture log;
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string big = SparseFile("input-script-65mib.jsonl", InputScript::kMaxFileBytes + 1);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {{folder, "is a folder"}, {big, "is larger than 67108864 bytes"}, {"/dev/zero", "is larger than"}};
    for (const Case& c : cases) {
        if (!std::filesystem::exists(c.path))
            continue;
        InputScript script;
        script.LoadText(kKeyLine);
        EXPECT_FALSE(script.LoadFile(c.path)) << c.path;
        EXPECT_NE(script.LoadError().find(c.path + " " + c.reason), std::string::npos) << script.LoadError();
        EXPECT_TRUE(log.Contains(c.reason)) << c.path;
        EXPECT_EQ(script.PendingCount(), 1u) << "only what was there before " << c.path;
    }
    std::filesystem::remove(big);
}

// At the bound a file still loads: all NULs, it is one line too long to parse (refused as such, not kept whole).
TEST(InputScriptTest, AFileOfExactlyTheSizeBoundLoads) {
    LogCapture log;
    const std::string edge = SparseFile("input-script-64mib.jsonl", InputScript::kMaxFileBytes);
    InputScript script;
    EXPECT_TRUE(script.LoadFile(edge)) << script.LoadError();
    EXPECT_EQ(script.ErrorCount(), 1u);
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_NE(script.Errors()[0].find(":1: line longer than 1 MiB"), std::string::npos) << script.Errors()[0];
    std::filesystem::remove(edge);
}

// Read as a stream, lines are split across the reader's pieces as in memory: a line at the length limit parses, one
// byte more is refused, and the lines after either still load. A stream past a given bound is refused whole.
TEST(InputScriptTest, StreamedLinesKeepTheirLimitsAcrossPieces) {
    LogCapture log;
    std::string atLimit = kKeyLine;
    atLimit.resize(InputScript::kMaxLineLength, ' ');
    std::string text = atLimit + "\n" + atLimit + " \n";
    for (int i = 0; i < 20000; ++i) // many short lines: some straddle the pieces
        text += std::string(kKeyLine) + "\n";
    text += kKeyLine; // no final line feed
    std::istringstream stream(text);
    InputScript script;
    ASSERT_TRUE(script.LoadStream(stream, "piece.jsonl"));
    EXPECT_EQ(script.PendingCount(), 20002u);
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_EQ(script.Errors()[0], "piece.jsonl:2: line longer than 1 MiB");

    std::istringstream over(std::string(kKeyLine) + "\n" + kKeyLine);
    InputScript bounded;
    EXPECT_FALSE(bounded.LoadStream(over, "over.jsonl", std::strlen(kKeyLine) + 1));
    EXPECT_TRUE(bounded.PendingCount() == 0);
    EXPECT_NE(bounded.LoadError().find("over.jsonl is larger than"), std::string::npos) << bounded.LoadError();
    std::istringstream edge(std::string(kKeyLine) + "\n" + kKeyLine);
    EXPECT_TRUE(bounded.LoadStream(edge, "edge.jsonl", 2 * std::strlen(kKeyLine) + 1));
    EXPECT_EQ(bounded.PendingCount(), 2u);
    EXPECT_TRUE(bounded.LoadError().empty());
}

TEST(InputScriptTest, DeepNestingIsRefusedWithoutRecursingForever) {
    std::string deep(100000, '[');
    JsonValue value;
    std::string error;
    EXPECT_FALSE(ParseJson(deep, value, error));
    EXPECT_NE(error.find("nesting too deep"), std::string::npos);
}
