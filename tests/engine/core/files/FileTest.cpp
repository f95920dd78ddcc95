#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/files/File.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {
class FileTest : public ::testing::Test {
protected:
    void SetUp() override { SetBaseDirectory(m_Temp.Path()); }
    void TearDown() override { ClearBaseDirectory(); }

    std::string ReadBack(const std::string& name) {
        std::string text;
        EXPECT_TRUE(ReadStringFromFile(text, name));
        return text;
    }

    TempDirectory m_Temp;
};
} // namespace

TEST_F(FileTest, WriteAndReadRelativeToTheBaseDirectory) {
    ASSERT_TRUE(WriteBytesToFile("hello", 5, "greeting.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_Temp.Path() + "/greeting.txt"));
    EXPECT_EQ(ReadBack("greeting.txt"), "hello");
    EXPECT_EQ(ReadBack(m_Temp.Path() + "/greeting.txt"), "hello");
    EXPECT_EQ(GetFileLength("greeting.txt"), 5);

    char buffer[8] = {};
    EXPECT_TRUE(ReadFromFile("greeting.txt", buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_FALSE(ReadFromFile("greeting.txt", buffer, 6)); // shorter than asked
}

TEST_F(FileTest, WholeFileHelpersOnMissingEmptyAndOddPaths) {
    LogCapture capture;
    std::string text = "old";
    EXPECT_FALSE(ReadStringFromFile(text, "missing"));
    EXPECT_EQ(GetFileLength("missing"), 0);
    char byte;
    EXPECT_FALSE(ReadFromFile("missing", &byte, 1));
    EXPECT_EQ(capture.Text(), ""); // a missing file is no error here

    ASSERT_TRUE(WriteBytesToFile("", 0, "empty"));
    text = "old";
    EXPECT_TRUE(ReadStringFromFile(text, "empty"));
    EXPECT_EQ(text, "");

    // A directory is no file: no bogus length, no huge read.
    std::filesystem::create_directory(m_Temp.Path() + "/dir");
    EXPECT_FALSE(ReadStringFromFile(text, "dir"));
    EXPECT_EQ(GetFileLength("dir"), 0);
}

TEST_F(FileTest, OpenFailuresAndOptions) {
    File file;
    {
        LogCapture capture;
        EXPECT_FALSE(file.Open("missing.txt", File::kReadMode));
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].consoleType, kConsoleError);
        EXPECT_EQ(entries[0].text.rfind("Failed to open file at path: missing.txt\n \n(Filename: ", 0), 0u);
    }
    {
        LogCapture capture;
        EXPECT_FALSE(file.Open("missing.txt", File::kReadMode, File::kSilentReturnOnOpenFail));
        // Silent and retrying: five attempts, still nothing logged.
        EXPECT_FALSE(file.Open("missing.txt", File::kReadMode, File::kSilentReturnOnOpenFail | File::kRetryOnOpenFail));
        EXPECT_FALSE(file.Open("missing.txt", 4, File::kSilentReturnOnOpenFail)); // no such mode
        EXPECT_EQ(capture.Text(), "");
    }
    {
        LogCapture capture;
        EXPECT_FALSE(file.Open("x.txt", -1));
        EXPECT_TRUE(capture.Contains("Failed to open file at path: x.txt"));
        EXPECT_FALSE(std::filesystem::exists(m_Temp.Path() + "/x.txt"));
    }
}

TEST_F(FileTest, OperationsWithoutAStreamAreLoggedAndFail) {
    File file;
    LogCapture capture;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 0u);
    EXPECT_FALSE(file.Write("abcd", 4));
    EXPECT_FALSE(file.WriteAt(0, "abcd", 4));
    EXPECT_TRUE(file.Close());
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text.rfind("Reading failed because the file was not opened\n", 0), 0u);
    EXPECT_EQ(entries[1].text.rfind("Reading failed because the file was not opened\n", 0), 0u);
    EXPECT_EQ(entries[2].text.rfind("Writing failed because the file was not opened\n", 0), 0u);
    EXPECT_EQ(entries[3].text.rfind("Writing failed because the file was not opened\n", 0), 0u);
}

TEST_F(FileTest, PositionCacheFollowsReadsWritesAndFailedSeeks) {
    ASSERT_TRUE(WriteBytesToFile("0123456789", 10, "digits"));
    File file;
    ASSERT_TRUE(file.Open("digits", File::kReadMode));
    EXPECT_EQ(file.GetPosition(), 0);
    char buffer[16] = {};
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.GetPosition(), 4);
    EXPECT_EQ(file.ReadAt(4, buffer, 3), 3u); // at the cached position: no seek
    EXPECT_EQ(std::string(buffer, 3), "456");
    EXPECT_EQ(file.ReadAt(8, buffer, 10), 2u); // short read at the end is no error
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.GetPosition(), 10);

    EXPECT_EQ(file.ReadAt(-5, buffer, 1), 0u); // failed seek
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(file.ReadAt(-1, buffer, 1), 0u); // an unknown position never matches
    EXPECT_EQ(file.ReadAt(2, buffer, 2), 2u);  // the next call seeks again
    EXPECT_EQ(std::string(buffer, 2), "23");
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "45");
    EXPECT_EQ(file.GetPosition(), 6);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetPath(), "");
}

TEST_F(FileTest, ReadWriteModeSwitchesDirectionSafely) {
    ASSERT_TRUE(WriteBytesToFile("abcdefgh", 8, "rw"));
    File file;
    ASSERT_TRUE(file.Open("rw", File::kReadWriteMode));
    char buffer[4] = {};
    EXPECT_EQ(file.ReadAt(0, buffer, 2), 2u);
    EXPECT_TRUE(file.WriteAt(2, "XY", 2));    // at the cached position, right after a read
    EXPECT_EQ(file.ReadAt(4, buffer, 2), 2u); // right after a write
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_TRUE(file.WriteAt(0, "Z", 1));
    EXPECT_EQ(file.GetPosition(), 1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBack("rw"), "ZbXYefgh");
}

TEST_F(FileTest, AppendStartsAtTheEnd) {
    ASSERT_TRUE(WriteBytesToFile("abc", 3, "log.txt"));
    File file;
    ASSERT_TRUE(file.Open("log.txt", File::kAppendMode));
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(file.Write("de", 2));
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBack("log.txt"), "abcde");
}

TEST_F(FileTest, ReopeningClosesThePreviousStream) {
    ASSERT_TRUE(WriteBytesToFile("one", 3, "one"));
    File file;
    ASSERT_TRUE(file.Open("two", File::kWriteMode));
    EXPECT_TRUE(file.Write("2", 1));
    ASSERT_TRUE(file.Open("one", File::kReadMode)); // flushes and closes "two"
    EXPECT_EQ(file.GetPath(), "one");
    EXPECT_EQ(ReadBack("two"), "2");
    {
        File forgotten;
        ASSERT_TRUE(forgotten.Open("three", File::kWriteMode));
        EXPECT_TRUE(forgotten.Write("3", 1));
    } // the destructor closes (and flushes) what the owner left open
    EXPECT_EQ(ReadBack("three"), "3");
}

// Data that cannot be flushed is lost: closing must say so, and so must the
// whole-file write.
TEST_F(FileTest, FailedFinalFlushIsReportedAsFailure) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "/dev/full is not available";
    LogCapture capture;
    File file;
    ASSERT_TRUE(file.Open("/dev/full", File::kWriteMode));
    EXPECT_TRUE(file.Write("buffered", 8)); // still in the stream's buffer
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].consoleType, kConsoleError);
    EXPECT_EQ(entries[0].text.rfind("Closing file /dev/full\n", 0), 0u);

    EXPECT_FALSE(WriteBytesToFile("data", 4, "/dev/full"));
}
