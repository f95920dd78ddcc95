/*
 * Cleaning a cache must empty its folder yet leave the folder itself and whatever its links lead
 * to. The free-space figure must follow the used figure of the current cache, which is shared by
 * the whole process and so is set back to 0 at the end.
 */
#include "engine/player/CachingManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

TEST(CachingManagerTest, CleanCacheEmptiesTheFolderOnly) {
    TempDirectory root;
    const fs::path folder = fs::path(root.Path()) / "cache";
    const fs::path outside = fs::path(root.Path()) / "outside.txt";
    fs::create_directories(folder / "bundle" / "v1");
    std::ofstream(folder / "bundle" / "v1" / "data") << "bytes";
    std::ofstream(folder / "index") << "index";
    std::ofstream(outside) << "kept";
    // The link points at the parent of the cache folder, so a recursive delete that followed it
    // would take outside.txt along.
    fs::create_directory_symlink(root.Path(), folder / "link");

    Cache cache("Test", 1000);
    cache.SetPath(folder.string());
    cache.SetUsedDiskSpace(600);
    EXPECT_EQ(cache.GetUsedDiskSpace(), 600);
    EXPECT_TRUE(cache.CleanCache());
    EXPECT_EQ(cache.GetUsedDiskSpace(), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside)) << "a link is removed, not followed";

    // A folder that was never created counts as cleaned, and the used figure still drops from 5 to
    // 0.
    Cache missing("Missing", 10);
    missing.SetPath((fs::path(root.Path()) / "never-made").string());
    missing.SetUsedDiskSpace(5);
    EXPECT_TRUE(missing.CleanCache());
    EXPECT_EQ(missing.GetUsedDiskSpace(), 0);
}

TEST(CachingManagerTest, SharedCacheFigures) {
    CachingManager& manager = GetCachingManager();
    EXPECT_EQ(&manager, &GetCachingManager());
    EXPECT_TRUE(manager.GetEnabled());
    EXPECT_EQ(manager.GetCurrentCache().GetName(), "Shared");
    EXPECT_EQ(manager.GetMaximumDiskSpaceAvailable(), INT64_MAX);
    manager.GetCurrentCache().SetUsedDiskSpace(100);
    EXPECT_EQ(manager.GetCachingDiskSpaceFree(), INT64_MAX - 100);
    manager.GetCurrentCache().SetUsedDiskSpace(0);
}

} // namespace
