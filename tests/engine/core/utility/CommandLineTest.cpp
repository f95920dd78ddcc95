/*
 * Feeds argument lists to the command line functions and checks how options and their values are
 * found. Each fixture test installs a list through SetupCommandLine and then queries it, and a
 * later Set replaces the earlier list. The system copy buffer is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/CommandLine.h"

namespace {
// Installs a command line for one test and restores the empty one afterwards.
class CommandLineTest : public ::testing::Test {
protected:
    // The vector lives in the fixture, so the pointer array handed over stays valid until the next
    // Set or the fixture's end.
    void Set(std::vector<const char*> arguments) {
        m_Arguments = std::move(arguments);
        SetupCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
    }
    void TearDown() override { SetupCommandLine(0, nullptr); }

    std::vector<const char*> m_Arguments;
};
} // namespace

TEST_F(CommandLineTest, BeforeSetupEverythingIsAbsent) {
    SetupCommandLine(0, nullptr);
    EXPECT_EQ(GetCommandLineArgc(), 0);
    EXPECT_FALSE(HasCommandLineArgument("batchmode"));
    EXPECT_TRUE(GetValuesForCommandLineArgument("x").empty());
    EXPECT_EQ(GetFirstValueForCommandLineArgument("x"), "");
    EXPECT_TRUE(IsInteractiveSession());
}

TEST_F(CommandLineTest, OptionsMatchWholeArgumentsIgnoringCase) {
    Set({"program", "-BatchMode"});
    EXPECT_EQ(GetCommandLineArgc(), 2);
    EXPECT_STREQ(GetCommandLineArgv()[1], "-BatchMode");
    EXPECT_TRUE(HasCommandLineArgument("batchmode"));
    EXPECT_FALSE(IsInteractiveSession());

    Set({"program", "-AUTOMATED"});
    EXPECT_FALSE(IsInteractiveSession());

    // None of these equals -batchmode or -automated as a whole: two dashes, an attached value, no
    // dash, an extra letter.
    Set({"program", "--batchmode", "-batchmode=1", "batchmode", "-automatedx"});
    EXPECT_FALSE(HasCommandLineArgument("batchmode"));
    EXPECT_TRUE(IsInteractiveSession());

    // The program path is examined too.
    Set({"-automated"});
    EXPECT_FALSE(IsInteractiveSession());
}

TEST_F(CommandLineTest, ValuesFollowTheFirstOccurrence) {
    // Values run up to the next argument with a leading dash, and the second -fmoddebuglevel is
    // ignored, so 9 does not appear.
    Set({"program", "-fmoddebuglevel", "3", "x", "-other", "4", "-fmoddebuglevel", "9"});
    EXPECT_EQ(GetValuesForCommandLineArgument("fmoddebuglevel"), (std::vector<std::string>{"3", "x"}));
    EXPECT_EQ(GetFirstValueForCommandLineArgument("FMODDEBUGLEVEL"), "3");
    EXPECT_EQ(GetValuesForCommandLineArgument("other"), (std::vector<std::string>{"4"}));
    EXPECT_TRUE(GetValuesForCommandLineArgument("missing").empty());

    // An option without a value gives empty text, both before another option and at the end of the
    // list.
    Set({"program", "-fmodprofiler", "-x", "1", "-last"});
    EXPECT_TRUE(HasCommandLineArgument("fmodprofiler"));
    EXPECT_EQ(GetFirstValueForCommandLineArgument("fmodprofiler"), "");
    EXPECT_EQ(GetFirstValueForCommandLineArgument("last"), "");
}

TEST(SystemCopyBuffer, KeepsTheLastText) {
    SetSystemCopyBuffer("copied text");
    EXPECT_EQ(GetSystemCopyBuffer(), "copied text");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}
