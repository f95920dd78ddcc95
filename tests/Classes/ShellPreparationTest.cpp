// The entry's first steps: the uncaught-exception report's text, and the print sink that standard output whose
// position cannot be asked (a pipe or a terminal, not a file) brings in.

#include <gtest/gtest.h>

#include "Classes/ShellPreparation.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/log/Log.h"
#include "platform/ios/SystemLog.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// A file-level string, because the writer is installed as a plain function pointer and so cannot
// capture the fixture.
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
        // The console callback and the log writer outlive a single test, so both are cleared here;
        // a sink left in place would feed later tests' prints into this string.
        SetConsoleCallback(nullptr);
        ios::SetSystemLogWriter(nullptr);
    }
};

TEST_F(ShellPreparationTest, AnUncaughtExceptionIsReportedByItsTypeAndReason) {
    EXPECT_EQ(DescribeUncaughtException(std::make_exception_ptr(std::runtime_error("no road"))),
              "Uncaught exception: std::runtime_error: no road");
    // A thrown int carries no message, so the reason is empty and the text ends right after the
    // colon and space.
    EXPECT_EQ(DescribeUncaughtException(std::make_exception_ptr(7)), "Uncaught exception: int: ");
    EXPECT_EQ(DescribeUncaughtException(nullptr), "Uncaught exception: none");
}

TEST_F(ShellPreparationTest, APipeGetsTheSystemLogSinkAFileDoesNot) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(InstallSystemLogPrintSinkUnlessFile(file));
    std::fclose(file);
    PrintfConsole("before the sink\n");
    // The print comes after the refused install: an empty log shows that no sink was put in for
    // the file.
    EXPECT_EQ(g_SystemLog, "");

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    FILE* pipe = ::fdopen(fds[1], "w");
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(InstallSystemLogPrintSinkUnlessFile(pipe));
    // The stream is closed before the print below, which shows that the installed sink no longer
    // needs it.
    std::fclose(pipe);
    ::close(fds[0]);
    PrintfConsole("lap %d\n", 3);
    EXPECT_EQ(g_SystemLog, "lap 3\n");
    // An empty argument list is enough here, since "kept" has no conversions that would read from
    // it.
    va_list none{};
    EXPECT_EQ(SystemLogPrintSink(3, "kept", none), 1) << "standard output keeps its copy";
}

TEST_F(ShellPreparationTest, ATerminalGetsTheSystemLogSinkToo) {
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal. The
    // other end, named by ptsname, can be opened only after grantpt and unlockpt.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    FILE* terminal = std::fopen(::ptsname(master), "w");
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(InstallSystemLogPrintSinkUnlessFile(terminal));
    std::fclose(terminal);
    ::close(master);
    PrintfConsole("lap %d\n", 4);
    EXPECT_EQ(g_SystemLog, "lap 4\n");
}

} // namespace
