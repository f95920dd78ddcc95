// The entry's first steps: the uncaught-exception report's text, and the print sink that a pipe (not a file or a
// terminal) on standard output brings in.

#include <gtest/gtest.h>

#include "Classes/ShellPreparation.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/log/Log.h"
#include "platform/ios/SystemLog.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

std::string g_SystemLog;
void KeepSystemLog(const char* text) {
    g_SystemLog += text;
}

class ShellPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_SystemLog.clear();
        ios::SetSystemLogWriter(&KeepSystemLog);
    }
    void TearDown() override {
        SetConsoleCallback(nullptr);
        ios::SetSystemLogWriter(nullptr);
    }
};

TEST_F(ShellPreparationTest, AnUncaughtExceptionIsReportedByItsTypeAndReason) {
    EXPECT_EQ(DescribeUncaughtException(std::make_exception_ptr(std::runtime_error("no road"))),
              "Uncaught exception: std::runtime_error: no road");
    EXPECT_EQ(DescribeUncaughtException(std::make_exception_ptr(7)), "Uncaught exception: int: ");
    EXPECT_EQ(DescribeUncaughtException(nullptr), "Uncaught exception: none");
}

TEST_F(ShellPreparationTest, APipeGetsTheSystemLogSinkAFileDoesNot) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(InstallSystemLogPrintSinkUnlessFile(file));
    std::fclose(file);
    PrintfConsole("before the sink\n");
    EXPECT_EQ(g_SystemLog, "");

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    FILE* pipe = ::fdopen(fds[1], "w");
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(InstallSystemLogPrintSinkUnlessFile(pipe));
    std::fclose(pipe);
    ::close(fds[0]);
    PrintfConsole("lap %d\n", 3);
    EXPECT_EQ(g_SystemLog, "lap 3\n");
    va_list none{};
    EXPECT_EQ(SystemLogPrintSink(3, "kept", none), 1) << "standard output keeps its copy";
}

} // namespace
