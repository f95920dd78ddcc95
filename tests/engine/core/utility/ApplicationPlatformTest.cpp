#include "engine/core/utility/ApplicationPlatform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/files/FileSystem.h"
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

} // namespace
