#include "engine/core/utility/ApplicationPlatform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "tests/support/TempDirectory.h"

namespace {

std::string g_Bundle;
std::string g_Documents;
std::string g_Caches;

class ApplicationPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationPlatformHooks hooks;
        hooks.applicationBundlePath = [] { return g_Bundle; };
        hooks.documentsPath = [] { return g_Documents; };
        hooks.cachesPath = [] { return g_Caches; };
        SetApplicationPlatformHooks(hooks);
    }
    void TearDown() override { SetApplicationPlatformHooks(ApplicationPlatformHooks()); }
    TempDirectory temp;
};

TEST_F(ApplicationPlatformTest, DataFoldersFollowTheBundle) {
    g_Bundle = "/apps/Game.app";
    EXPECT_EQ(GetAppDataPath(), "/apps/Game.app/Data");
    EXPECT_EQ(GetStreamingAssetsPath(), "/apps/Game.app/Data/Raw");
}

TEST_F(ApplicationPlatformTest, PersistentFoldersAreMadeOrEmpty) {
    g_Documents = temp.Path() + "/home/Documents";
    g_Caches = temp.Path() + "/home/Library/Caches";
    EXPECT_EQ(GetPersistentDataPath(), g_Documents);
    EXPECT_EQ(GetTemporaryCachePath(), g_Caches);
    EXPECT_TRUE(IsDirectoryCreated(g_Documents));
    EXPECT_TRUE(IsDirectoryCreated(g_Caches));

    // A file in the way, or no folder from the platform: empty text, nothing raised.
    std::ofstream(temp.Path() + "/blocker") << "x";
    g_Documents = temp.Path() + "/blocker/Documents";
    g_Caches.clear();
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");

    SetApplicationPlatformHooks(ApplicationPlatformHooks());
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_FALSE(CreateDirectoryRecursive(""));
}

TEST_F(ApplicationPlatformTest, FoldersAreMadeFromTheFirstExistingParentDown) {
    // x exists; y and then z are made under it. A path that already is a folder stays one.
    ASSERT_TRUE(CreateDirectory(temp.Path() + "/x"));
    EXPECT_TRUE(CreateDirectoryRecursive(temp.Path() + "/x/y/z"));
    EXPECT_TRUE(IsDirectoryCreated(temp.Path() + "/x/y/z"));
    EXPECT_TRUE(CreateDirectoryRecursive(temp.Path() + "/x/y"));

    // A regular file with the folder's own name is not a folder.
    std::ofstream(temp.Path() + "/x/file") << "x";
    EXPECT_FALSE(CreateDirectoryRecursive(temp.Path() + "/x/file"));

}

TEST_F(ApplicationPlatformTest, RelativeFoldersAreMadeUnderTheBaseDirectoryAndNeverAboveIt) {
    const std::string savedBase = GetBaseDirectory();
    ASSERT_TRUE(CreateDirectory(temp.Path() + "/base"));
    SetBaseDirectory(temp.Path() + "/base");

    // A bare name's parent is the base directory; a relative path whose first part is missing builds it first.
    EXPECT_TRUE(CreateDirectoryRecursive("bare"));
    EXPECT_TRUE(CreateDirectoryRecursive("first/second"));
    EXPECT_TRUE(CreateDirectoryRecursive("first/./third/../fourth"));

    // ".." that climbs above the base is refused, and nothing is made outside it.
    for (const char* escaping : {"..", "../out", "first/../../out", "a/../../out/deeper"})
        EXPECT_FALSE(CreateDirectoryRecursive(escaping)) << escaping;

    SetBaseDirectory(savedBase);
    EXPECT_TRUE(IsDirectoryCreated(temp.Path() + "/base/bare"));
    EXPECT_TRUE(IsDirectoryCreated(temp.Path() + "/base/first/second"));
    EXPECT_TRUE(IsDirectoryCreated(temp.Path() + "/base/first/fourth"));
    EXPECT_FALSE(IsDirectoryCreated(temp.Path() + "/out"));
    EXPECT_FALSE(IsDirectoryCreated(temp.Path() + "/base/a"));
}

} // namespace
