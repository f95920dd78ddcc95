#include "engine/bundles/CachingManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundles/WebStreamFormat.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kDay = 24 * 60 * 60;

std::string Sha1(const std::string& text) {
    return Sha1HexDigest(text.data(), text.size());
}

// Points the caching root at a fresh folder and starts a new "Shared" cache over it.
class CachingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetCachingRootPath(m_Root.Path());
        GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }
    void TearDown() override { GetCachingManager().GetCurrentCache().WaitForIndex(); }

    std::string SharedPath(const std::string& name = "") const {
        return (fs::path(m_Root.Path()) / "Shared" / name).string();
    }
    void MakeEntry(const std::string& name, int64_t time, size_t bytes) {
        fs::create_directories(SharedPath(name));
        std::ofstream(SharedPath(name) + "/CAB-x") << std::string(bytes, 'x');
        ASSERT_GT(WriteCacheInfo(SharedPath(name), {"CAB-x"}, time), 0u);
    }
    Cache& Rescan(int64_t maximum = INT64_MAX) {
        GetCachingManager().SetCurrentCache("Shared", maximum, false);
        Cache& cache = GetCachingManager().GetCurrentCache();
        cache.WaitForIndex();
        return cache;
    }

    TempDirectory m_Root;
};

TEST_F(CachingManagerTest, FolderNamesComeFromTheLastPathComponentAndVersion) {
    Cache& cache = GetCachingManager().GetCurrentCache();
    EXPECT_EQ(cache.URLToFolderName("http://a.example/x/bundle_a.tavro3d", 5), Sha1("bundle_a.tavro3d@5"));
    EXPECT_EQ(cache.URLToFolderName("https://b.example/y/z/bundle_a.tavro3d?0000000005", 5),
              Sha1("bundle_a.tavro3d@5"));
    EXPECT_EQ(cache.URLToFolderName("http://a.example/bundle_a.tavro3d", 0), Sha1("bundle_a.tavro3d"));
    EXPECT_EQ(cache.URLToFolderName("http://a.example/b?q=1/c", 0), Sha1("c"));
    EXPECT_EQ(cache.URLToFolderName("http://a.example/dir/", 3), Sha1("@3"));
    EXPECT_EQ(cache.URLToFolderName("bundle", -2), Sha1("bundle@-2"));
}

TEST_F(CachingManagerTest, EntryInfoFilesAreCheckedBeforeTheirNamesAreUsed) {
    struct Case {
        const char* text;
        bool withNames;
        bool valid;
    };
    const Case cases[] = {
        {"-1\n100\n1\nCAB-a\n", true, true},
        {"1\n100\n1\nCAB-a\n", true, false},       // no format marker
        {"-1\n100\n2\nCAB-a\n", true, false},      // one name short
        {"-1\n100\n2\nCAB-a\n", false, true},      // the time alone
        {"-1\n100\n0\n", true, false},             // names wanted: a further line must exist
        {"-1\n100\n1\n../up\n", true, false},      // a name that climbs out
        {"-1\n100\n1\n__lock\n", true, false},
        {"-1\n100\n2\nCAB-a\nCAB-a\n", true, false}, // the same file twice
        {"-1\n100\n-5\nx\n", true, false},
        {"-1\n\n\n100\n\n1\nCAB-a\nextra\n", true, true}, // empty lines skipped, later lines ignored
        {"-1x\n500x\n1 name\nCAB-a\n", true, true},         // each piece's decimal value: its leading digits
        {"x\n100\n1\nCAB-a\n", true, false},                // a first piece without digits is 0: not negative
    };
    for (const Case& c : cases) {
        CacheEntryInfo info;
        EXPECT_EQ(ParseCacheEntryInfo(c.text, c.withNames, info), c.valid) << c.text;
    }
    CacheEntryInfo lenient;
    ASSERT_TRUE(ParseCacheEntryInfo("-1\n500x\n1\nCAB-a\n", false, lenient));
    EXPECT_EQ(lenient.time, 500);
    fs::create_directories(SharedPath("e"));
    const size_t written = WriteCacheInfo(SharedPath("e"), {"CAB-a", "CAB-a.resS"}, 1234);
    EXPECT_EQ(written, std::string("-1\n1234\n2\nCAB-a\nCAB-a.resS\n").size());
    int64_t time = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadCacheInfo(SharedPath("e"), &time, &names));
    EXPECT_EQ(time, 1234);
    EXPECT_EQ(names, (std::vector<std::string>{"CAB-a", "CAB-a.resS"}));
    EXPECT_EQ(fs::status(SharedPath("e") + "/__info").permissions() & fs::perms::group_all, fs::perms::none);
}

TEST_F(CachingManagerTest, TheIndexDropsExpiredEntriesAndEvictsTheOldestFirst) {
    const int64_t now = CacheTimeNow();
    MakeEntry("old", now - 151 * kDay, 10);
    MakeEntry("kept", now - 149 * kDay, 20);
    MakeEntry("newer", now - 1 * kDay, 30);
    fs::create_directories(SharedPath("noinfo"));
    std::ofstream(SharedPath("noinfo") + "/f") << "12345";
    Cache& cache = Rescan();
    EXPECT_TRUE(cache.IsReady());
    EXPECT_FALSE(fs::exists(SharedPath("old")));
    const std::vector<CacheEntry> entries = cache.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(fs::path(entries[0].path).filename(), "noinfo"); // time 0: first to go
    EXPECT_EQ(fs::path(entries[1].path).filename(), "kept");
    EXPECT_EQ(fs::path(entries[2].path).filename(), "newer");
    const int64_t used = cache.GetUsedDiskSpace();
    EXPECT_EQ(used, entries[0].size + entries[1].size + entries[2].size);
    std::ifstream info(SharedPath("__info"));
    int64_t expiration = 0, format = 0, oldest = -1;
    info >> expiration >> format >> oldest;
    EXPECT_EQ(format, 1);
    EXPECT_EQ(oldest, 0);

    // A hit moves an entry to the end of the eviction order.
    cache.UpdateTimestamp(entries[1].path, now);
    EXPECT_EQ(fs::path(cache.GetEntries().back().path).filename(), "kept");

    // With the unlimited maximum nothing is deleted; with a limit the oldest unlocked entries go first.
    EXPECT_TRUE(cache.FreeSpace(1000));
    EXPECT_EQ(cache.GetEntries().size(), 3u);
    cache.SetMaximumDiskSpace(used);
    const int lock = ::open((SharedPath("noinfo") + "/f").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_TRUE(cache.FreeSpace(entries[2].size)); // "noinfo" is locked: "newer" goes instead
    EXPECT_TRUE(fs::exists(SharedPath("noinfo")));
    EXPECT_FALSE(fs::exists(SharedPath("newer")));
    EXPECT_FALSE(cache.FreeSpace(used)); // the locked entry stays
    ::close(lock);
}

// The cache's own "__info" is read back whole: expiration and oldest last-use time as the cache wrote them; a file
// whose first line is no number reads as none and leaves the out values alone.
TEST_F(CachingManagerTest, TheCacheInfoFileReadsBackItsExpirationAndOldestTime) {
    const int64_t now = CacheTimeNow();
    MakeEntry("a", now - 3 * kDay, 10);
    MakeEntry("b", now - 1 * kDay, 10);
    Cache& cache = Rescan();
    int64_t expiration = -1, oldest = -1;
    ASSERT_TRUE(Cache::ReadCacheInfoFile(SharedPath(), &expiration, &oldest));
    EXPECT_EQ(oldest, now - 3 * kDay);
    EXPECT_GE(expiration, now);
    EXPECT_EQ(expiration, cache.GetExpirationTime());

    const fs::path folder = fs::path(m_Root.Path()) / "other";
    fs::create_directories(folder);
    const struct {
        const char* text;
        bool read;
        int64_t expiration, oldest;
    } cases[] = {
        {"100\n1\n42\n", true, 100, 42},
        {"100\n1\n", true, 100, 0},
        {"100", true, 100, 0},
        {"100\n1\nnone\n", true, 100, 0},
        {"soon\n1\n42\n", false, -1, -1},
        {"", false, -1, -1},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "__info", std::ios::trunc) << c.text;
        expiration = oldest = -1;
        EXPECT_EQ(Cache::ReadCacheInfoFile(folder.string(), &expiration, &oldest), c.read) << c.text;
        EXPECT_EQ(expiration, c.expiration) << c.text;
        EXPECT_EQ(oldest, c.oldest) << c.text;
    }
    EXPECT_FALSE(Cache::ReadCacheInfoFile((folder / "missing").string(), &expiration, &oldest));

    // An entry's info written without a time is stamped with the current one.
    fs::create_directories(SharedPath("c"));
    ASSERT_GT(WriteCacheInfo(SharedPath("c"), {"CAB-x"}), 0u);
    int64_t stamped = 0;
    ASSERT_TRUE(ReadCacheInfo(SharedPath("c"), &stamped, nullptr));
    EXPECT_GE(stamped, now);
    EXPECT_LE(stamped, CacheTimeNow());
}

int gRetryPauses = 0;

TEST_F(CachingManagerTest, InfoFileOpensAreTriedFourMoreTimesAndSizesAreSixtyFourBit) {
    // "__info.part" is a folder, so the open fails every time: five attempts, four pauses, nothing written.
    fs::create_directories(SharedPath("busy") + "/__info.part");
    gRetryPauses = 0;
    SetCacheInfoRetryPause([] { ++gRetryPauses; });
    EXPECT_EQ(WriteCacheInfo(SharedPath("busy"), {"CAB-a"}, 500), 0u);
    SetCacheInfoRetryPause(nullptr);
    EXPECT_EQ(gRetryPauses, 4);
    EXPECT_FALSE(fs::exists(SharedPath("busy") + "/__info"));

    // The folder size counts files in subfolders; a path that is no folder measures 0.
    fs::create_directories(SharedPath("sized/sub"));
    std::ofstream(SharedPath("sized") + "/ten") << std::string(10, 'x');
    std::ofstream(SharedPath("sized") + "/sub/five") << std::string(5, 'x');
    const int64_t now = CacheTimeNow();
    const size_t info = WriteCacheInfo(SharedPath("sized"), {"ten"}, now);
    ASSERT_GT(info, 0u);
    EXPECT_EQ(GetDirectorySize(SharedPath("sized")), info + 15);
    EXPECT_EQ(GetDirectorySize(SharedPath("sized") + "/ten"), 0u);
    EXPECT_EQ(GetDirectorySize(SharedPath("missing")), 0u);

    // An entry of 3 GiB keeps its size and counts whole in the used bytes.
    Cache& cache = GetCachingManager().GetCurrentCache();
    const uint64_t big = uint64_t(3) << 30;
    cache.AddEntry(SharedPath("sized"), big);
    ASSERT_EQ(cache.GetEntries().size(), 1u);
    EXPECT_EQ(cache.GetEntries()[0].size, big);
    EXPECT_EQ(cache.GetUsedDiskSpace(), int64_t(big));
    // Touching a folder that is not indexed changes nothing.
    cache.UpdateTimestamp(SharedPath("elsewhere"), 1);
    EXPECT_EQ(cache.GetEntries()[0].time, now);
}

TEST_F(CachingManagerTest, CleaningRespectsLockedFiles) {
    MakeEntry("a", CacheTimeNow(), 10);
    Cache& cache = Rescan();
    ASSERT_EQ(cache.GetEntries().size(), 1u);
    const int lock = ::open((SharedPath("a") + "/CAB-x").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_FALSE(GetCachingManager().CleanCache());
    EXPECT_EQ(cache.GetEntries().size(), 1u);
    ::close(lock);
    EXPECT_TRUE(GetCachingManager().CleanCache());
    EXPECT_TRUE(cache.GetEntries().empty());
    EXPECT_EQ(cache.GetUsedDiskSpace(), 0);
    EXPECT_FALSE(fs::exists(SharedPath()));
}

TEST_F(CachingManagerTest, StartUpRemovesTemporaryFoldersNoWriterHolds) {
    const std::string held = GetCacheTempFolder();
    const std::string abandoned = GetCacheTempFolder();
    const std::string unlocked = GetCacheTempFolder();
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(fs::path(held).filename().string().size(), 32u);
    const int lock = ::open((held + "/__lock").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::ofstream(unlocked + "/__lock") << "";
    // A writer whose "__lock" is free but that holds another file of its folder keeps the folder too.
    const std::string busy = GetCacheTempFolder();
    std::ofstream(busy + "/__lock") << "";
    const int part = ::open((busy + "/CAB-part").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::flock(part, LOCK_EX), 0);
    CleanCacheTempFolder();
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_FALSE(fs::exists(unlocked));
    ::close(lock);
    ::close(part);
}

} // namespace
