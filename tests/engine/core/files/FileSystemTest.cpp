#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/files/File.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { SetBaseDirectory(m_Temp.Path()); }
    void TearDown() override { ClearBaseDirectory(); }

    std::string Abs(const std::string& name) const { return m_Temp.Path() + "/" + name; }
    void Touch(const std::string& name, const std::string& content = "x") const { std::ofstream(Abs(name)) << content; }

    TempDirectory m_Temp;
};
} // namespace

TEST_F(FileSystemTest, ExistenceTestsAndCreateDirectory) {
    Touch("file");
    EXPECT_TRUE(IsFileCreated("file"));
    EXPECT_FALSE(IsDirectoryCreated("file"));
    EXPECT_FALSE(IsFileCreated("nothing"));

    EXPECT_FALSE(CreateDirectory("file")); // a file of that name: nothing created
    EXPECT_TRUE(fs::is_regular_file(Abs("file")));

    EXPECT_TRUE(CreateDirectory("dir"));
    EXPECT_TRUE(IsDirectoryCreated("dir"));
    EXPECT_FALSE(IsFileCreated("dir"));
    EXPECT_TRUE(CreateDirectory("dir")); // already there
    EXPECT_EQ(fs::status(Abs("dir")).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec);
    EXPECT_FALSE(CreateDirectory("no/parents")); // one level only

    fs::create_symlink(Abs("file"), Abs("link"));
    EXPECT_TRUE(IsFileCreated("link")); // links are followed
}

TEST_F(FileSystemTest, IgnoredDirectoryEntries) {
    const char* ignored[] = {"", ".svn", ".DS_Store", "CVS", "cvs", "x~", "y.TMP", "z.tmp", "..tmp"};
    for (const char* name : ignored)
        EXPECT_TRUE(IsIgnoredDirectoryEntry(name)) << name;
    const char* kept[] = {"tmp", "cvsroot", "a.tmpx", "file.txt", "~x", "Xtmp"};
    for (const char* name : kept)
        EXPECT_FALSE(IsIgnoredDirectoryEntry(name)) << name;
}

TEST_F(FileSystemTest, ListingSkipsIgnoredNamesAndDeletionRemovesThem) {
    ASSERT_TRUE(CreateDirectory("dir"));
    for (const char* name : {"dir/b", "dir/a", "dir/CVS", "dir/x~", "dir/y.TMP", "dir/tmp", "dir/B"})
        Touch(name);
    fs::create_directory(Abs("dir/.svn"));
    Touch("dir/.svn/entries");
    fs::create_directory(Abs("dir/sub"));
    Touch("dir/line\nfeed"); // only the ignored names are left out: control characters are listed like any other

    std::set<std::string> entries;
    ASSERT_TRUE(ListDirectoryEntries("dir", entries));
    EXPECT_EQ(entries, (std::set<std::string>{"dir/B", "dir/a", "dir/b", "dir/line\nfeed", "dir/sub", "dir/tmp"}));

    entries.clear();
    ASSERT_TRUE(ListDirectoryEntries("dir/", entries)); // the path as given, joined once
    EXPECT_EQ(entries.count("dir/a"), 1u);
    EXPECT_FALSE(ListDirectoryEntries("missing", entries));

    EXPECT_TRUE(DeleteFileOrDirectory("dir"));
    EXPECT_FALSE(fs::exists(Abs("dir")));
    EXPECT_FALSE(DeleteFileOrDirectory("dir"));
}

TEST_F(FileSystemTest, DeletionDoesNotFollowLinks) {
    fs::create_directory(Abs("outside"));
    Touch("outside/keep");
    fs::create_directory(Abs("tree"));
    fs::create_directory_symlink(Abs("outside"), Abs("tree/link"));
    EXPECT_TRUE(DeleteFileOrDirectory("tree"));
    EXPECT_FALSE(fs::exists(Abs("tree")));
    EXPECT_TRUE(fs::exists(Abs("outside/keep")));

    Touch("single");
    EXPECT_TRUE(DeleteFileOrDirectory(Abs("single"))); // absolute paths too
    EXPECT_FALSE(fs::exists(Abs("single")));
}

TEST_F(FileSystemTest, DeletingTheEmptyPathIsRefused) {
    Touch("keep");
    LogCapture capture;
    EXPECT_FALSE(DeleteFileOrDirectory(""));
    EXPECT_TRUE(capture.Contains("Refusing to delete an empty path"));
    EXPECT_TRUE(fs::exists(Abs("keep")));
}

TEST_F(FileSystemTest, InUseFollowsAdvisoryLocks) {
    fs::create_directory(Abs("cache"));
    Touch("cache/a");
    Touch("cache/b");
    EXPECT_FALSE(IsFileOrDirectoryInUse("cache"));
    EXPECT_FALSE(IsFileOrDirectoryInUse("cache/b"));
    EXPECT_FALSE(IsFileOrDirectoryInUse("missing"));

    const int holder = open(Abs("cache/b").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileOrDirectoryInUse("cache/b"));
    EXPECT_TRUE(IsFileOrDirectoryInUse("cache"));
    EXPECT_FALSE(IsFileOrDirectoryInUse("cache/a"));
    flock(holder, LOCK_UN);
    close(holder);
    EXPECT_FALSE(IsFileOrDirectoryInUse("cache"));
}

TEST_F(FileSystemTest, RenameUsesPathsAsGiven) {
    Touch("from");
    // Relative names are not resolved against the base directory.
    EXPECT_FALSE(RenameFile("from-that-does-not-exist-here", "to"));
    EXPECT_TRUE(RenameFile(Abs("from"), Abs("to")));
    EXPECT_TRUE(IsFileCreated("to"));
    EXPECT_FALSE(IsFileCreated("from"));
}
