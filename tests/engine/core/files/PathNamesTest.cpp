#include <gtest/gtest.h>

#include <string>

#include "engine/core/files/PathNames.h"

TEST(PathNames, AppendPathName) {
    const char* cases[][3] = {
        {"a/", "/b", "a/b"},  {"a", "b", "a/b"},  {"", "b", "b"},     {"a", "", "a"},
        {"a//", "b", "a//b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"/", "/x", "/x"},
    };
    for (auto& c : cases)
        EXPECT_EQ(AppendPathName(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

TEST(PathNames, Extensions) {
    EXPECT_EQ(GetPathExtension("dir.x/file"), "");
    EXPECT_EQ(GetPathExtension("file.tar.gz"), "gz");
    EXPECT_EQ(GetPathExtension("dir/.hidden"), "hidden");
    EXPECT_EQ(GetPathExtension("name."), "");
    EXPECT_EQ(GetPathExtension(""), "");
    EXPECT_EQ(RemovePathExtension("dir.x/file"), "dir.x/file");
    EXPECT_EQ(RemovePathExtension("file.tar.gz"), "file.tar");
    EXPECT_EQ(RemovePathExtension("a/b.c"), "a/b");
    EXPECT_EQ(AppendPathExtension("a", ""), "a");
    EXPECT_EQ(AppendPathExtension("a", "txt"), "a.txt");
}

TEST(PathNames, Components) {
    EXPECT_EQ(GetLastPathComponent("a/b/c.txt"), "c.txt");
    EXPECT_EQ(GetLastPathComponent("c.txt"), "c.txt");
    EXPECT_EQ(GetLastPathComponent("a/"), "");
    EXPECT_EQ(GetPathDirectory("a/b/c.txt"), "a/b");
    EXPECT_EQ(GetPathDirectory("c.txt"), "");
    EXPECT_EQ(GetPathDirectory("/c"), "");
}

TEST(PathNames, RelativePathsUseTheBaseDirectory) {
    SetBaseDirectory("/data/base");
    EXPECT_EQ(PathToAbsolutePath("mainData"), "/data/base/mainData");
    EXPECT_EQ(PathToAbsolutePath(""), "/data/base");
    EXPECT_EQ(PathToAbsolutePath("/abs/file"), "/abs/file");
    ClearBaseDirectory();
    EXPECT_EQ(GetBaseDirectory(), "");
    EXPECT_EQ(PathToAbsolutePath("rel"), "rel");
}

TEST(PathNames, SafeFileNames) {
    EXPECT_TRUE(IsSafeFileName("cache-01.bin"));
    EXPECT_TRUE(IsSafeFileName(".hidden"));
    const std::string bad[] = {"", ".", "..", "a/b", "/", std::string("a\0b", 3), "tab\tname", "line\n", "del\x7f"};
    for (const std::string& name : bad)
        EXPECT_FALSE(IsSafeFileName(name)) << name;
}
