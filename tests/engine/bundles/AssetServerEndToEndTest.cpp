#include "tools/assetserver/AssetServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStream.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
#include "engine/player/iPhoneWWW.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Fault = AssetServer::Fault;
using FaultKind = AssetServer::FaultKind;

// Frames of the transport, the web streams and the preload queue until the request is done (bounded: the server is
// on this machine). A settle time before each look lets the web streams' threads get ahead of the main thread, the
// order a loaded machine may give.
bool RunUntilDone(WWW& request, int settleMs = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        WWWTransportUpdate();
        UpdateWebRequests();
        GetPreloadManager().UpdatePreloadingSingleStep(false);
        if (settleMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        if (WWW::IsDone(request))
            return true;
        WWWTransportWait(5);
    }
    return false;
}

Fault MakeFault(FaultKind kind, size_t bytes, int status = 500, int delayMs = 0) {
    Fault fault;
    fault.kind = kind;
    fault.bytes = bytes;
    fault.status = status;
    fault.delayMs = delayMs;
    return fault;
}

class AssetServerEndToEndTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ASSERT_TRUE(m_Server.IsRunning());
        m_Bytes = BuildSampleBundle("e2e");
        ASSERT_TRUE(m_Server.SetBundle("e2e.tavro3d", m_Bytes));
        WebStreamHeader header;
        std::vector<WebStreamFile> files;
        std::string error;
        ASSERT_TRUE(ReadWebStream(m_Bytes.data(), m_Bytes.size(), 0, header, files, error));
        m_Crc = ComputeWebStreamFilesCrc(files);
    }
    void TearDown() override {
        UpdateWebRequests();
        BundleFixture::TearDown();
    }

    // A finished request's bundle: its hero is checked, then it is unloaded with its objects.
    static void ExpectHeroAndUnload(WWW& request) {
        AssetBundle* bundle = dynamic_object_cast<AssetBundle>(request.GetAssetBundle());
        ASSERT_NE(bundle, nullptr) << (request.GetError() ? request.GetError() : "");
        const std::vector<Object*> heroes = bundle->LoadAssets("Assets/Hero");
        ASSERT_EQ(heroes.size(), 1u);
        EXPECT_EQ(static_cast<BTAsset*>(heroes[0])->m_Value, 42);
        UnloadAssetBundle(*bundle, true);
    }

    WWW* Cached(uint32_t version, uint32_t crc, const std::string& name = "e2e.tavro3d", int settleMs = 0) {
        WWW* request =
            TAVRO_NEW(WWWCached, kMemNetwork)(m_Server.BundleUrl(name, version).c_str(), int32_t(version), crc);
        EXPECT_TRUE(RunUntilDone(*request, settleMs));
        return request;
    }

    AssetServer m_Server;
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Crc = 0;
};

TEST_F(AssetServerEndToEndTest, DownloadsOpenAsBundlesAlsoWhenDeliveredSlowly) {
    for (const Fault& fault : {Fault(), MakeFault(FaultKind::kSlow, 3000, 500, 2)}) {
        m_Server.InjectFault("e2e.tavro3d", fault);
        WWW* request = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1);
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->GetError(), nullptr) << request->GetError();
        EXPECT_NE(request->GetWebStream(), nullptr);
        // Every byte in: nothing left to wait for.
        EXPECT_EQ(request->GetETA(), 0.0);
        ExpectHeroAndUnload(*request);
        request->Release();
    }
    const std::vector<AssetServer::LogEntry> log = m_Server.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].version, "0000000001");
    EXPECT_EQ(log[1].fault, "slow");
}

// The transport's end makes the request's bytes usable; the bundle then waits for the stream's thread, which ends by
// itself once everything was fed (the per-frame step that marks the stream ready has not run: the request the script
// sees is not done yet). Without a length in the response the total size is the one the stream's header gives.
// The bundle property answers afresh on every read: a second download of the same files gives null while the first
// one's bundle is open, and its bundle once that was unloaded; the first request's bundle, unloaded, opens again.
TEST_F(AssetServerEndToEndTest, TheBundlePropertyAnswersAfreshOnEveryRead) {
    WWW* first = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1);
    WWW* second = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1);
    ASSERT_TRUE(RunUntilDone(*first));
    ASSERT_TRUE(RunUntilDone(*second));
    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(first->GetAssetBundle());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(first->GetAssetBundle(), bundle) << "the stream's bundle again";
    {
        LogCapture log;
        EXPECT_EQ(second->GetAssetBundle(), nullptr);
        EXPECT_TRUE(log.Contains("another asset bundle with the same files are already loaded")) << log.Text();
    }
    UnloadAssetBundle(*bundle, true);
    ExpectHeroAndUnload(*second);
    ExpectHeroAndUnload(*first);
    first->Release();
    second->Release();
}

TEST_F(AssetServerEndToEndTest, TheBundleWaitsForTheStreamOnceTheTransportIsDone) {
    WWW* request = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1, false, 0,
                               m_Crc);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        WWWTransportUpdate();
        WWWTransportWait(5);
    }
    ASSERT_TRUE(request->IsDone()) << "the transport finished";
    ASSERT_NE(request->GetWebStream(), nullptr);
    EXPECT_FALSE(WWW::IsDone(*request)) << "the stream is not marked ready yet";
    EXPECT_TRUE(request->HasDownloaded());
    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(GetAssetBundleFromWWW(*request));
    ASSERT_NE(bundle, nullptr) << (request->GetError() ? request->GetError() : "");
    EXPECT_TRUE(WWW::IsDone(*request));
    UnloadAssetBundle(*bundle, true);

    auto& download = static_cast<iPhoneWWW&>(*request);
    EXPECT_EQ(download.GetTotalSize(), m_Bytes.size()) << "the response's length";
    download.OnResponse(200, 0, nullptr);
    EXPECT_EQ(download.GetTotalSize(), request->GetWebStream()->GetHeader().completeFileSize);
    EXPECT_NE(download.GetTotalSize(), 0u);
    request->Release();
}

// A cancel while a web stream downloads tells the stream that no more bytes come: the request the script sees ends,
// and asking for its bundle waits on nothing (the stream's thread would otherwise wait for bytes for ever).
TEST_F(AssetServerEndToEndTest, CancelledRequestIsDoneSoAWaitingCoroutineResumesAlsoWithAWebStream) {
    m_Server.InjectFault("e2e.tavro3d", MakeFault(FaultKind::kSlow, m_Bytes.size() / 8, 500, 30));
    WWW* request = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request->GetWebStream() == nullptr && std::chrono::steady_clock::now() < deadline) {
        WWWTransportUpdate();
        WWWTransportWait(5);
    }
    ASSERT_NE(request->GetWebStream(), nullptr);
    ASSERT_FALSE(request->IsDone());
    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_STREQ(request->GetError(), "Request cancelled");
    LogCapture log;
    EXPECT_EQ(GetAssetBundleFromWWW(*request), nullptr);
    EXPECT_TRUE(log.Contains("Request cancelled")) << log.Text();
    request->Release();
}

// The time-remaining estimate: at least 0.1 seconds count as elapsed (a start in the future is right after it), no
// bytes yet give +infinity, or not a number when nothing is expected either; otherwise what is left at the rate so far.
TEST(WWWEstimate, TimeRemainingFollowsTheRateSoFar) {
    const double now = GetTimeSinceStartup();
    EXPECT_DOUBLE_EQ(WWW::EstimateTimeRemaining(50, 150, now + 1000), 0.2);
    EXPECT_EQ(WWW::EstimateTimeRemaining(0, 150, now + 1000), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(WWW::EstimateTimeRemaining(0, 0, now + 1000)));
    EXPECT_EQ(WWW::EstimateTimeRemaining(200, 150, now + 1000), 0.0) << "more than announced: nothing left";
    EXPECT_NEAR(WWW::EstimateTimeRemaining(100, 300, now - 10), 20.0, 0.5);
}

TEST_F(AssetServerEndToEndTest, FaultyDeliveriesReportTheStreamErrorSoACrcFailureIsNoSuccess) {
    struct Case {
        const char* what;
        Fault fault;
        uint32_t crc;
        std::string error; // how the error text begins
    };
    const std::vector<Case> cases = {
        {"server error", MakeFault(FaultKind::kStatus, 0, 503), 0, "503: "},
        {"truncated", MakeFault(FaultKind::kTruncate, m_Bytes.size() / 2), 0, ""},
        {"corrupted, with a CRC", MakeFault(FaultKind::kCorrupt, m_Bytes.size() - 30), m_Crc, ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        m_Server.InjectFault("e2e.tavro3d", c.fault);
        WWW* request =
            WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1, false, 0, c.crc);
        ASSERT_TRUE(RunUntilDone(*request)) << c.what;
        ASSERT_NE(request->GetError(), nullptr) << c.what;
        EXPECT_EQ(std::string(request->GetError()).rfind(c.error, 0), 0u) << c.what << ": " << request->GetError();
        EXPECT_EQ(request->GetAssetBundle(), nullptr) << c.what;
        request->Release();
        // The next, clean delivery of the same bundle opens.
        WWW* retry =
            WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), 1, false, 0, m_Crc);
        ASSERT_TRUE(RunUntilDone(*retry)) << c.what;
        ExpectHeroAndUnload(*retry);
        retry->Release();
    }
}

TEST_F(AssetServerEndToEndTest, CachedRequestsDownloadOncePerVersion) {
    const std::string name = "e2e.tavro3d";
    WWW* first = Cached(3, m_Crc);
    // The request's own fields carry the version and CRC it was asked with, as any request's do.
    EXPECT_EQ(first->GetCacheVersion(), 3);
    EXPECT_EQ(first->GetExpectedCRC(), m_Crc);
    ExpectHeroAndUnload(*first);
    first->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 1);
    EXPECT_EQ(GetCachingManager().GetCurrentCache().GetEntries().size(), 1u);

    WWW* again = Cached(3, m_Crc);
    ExpectHeroAndUnload(*again);
    again->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 1) << "served from the cache";

    // Asked for its bundle at once, a request served from the cache waits, running the preload manager's steps,
    // until the cached load gave it.
    WWW* waited = TAVRO_NEW(WWWCached, kMemNetwork)(m_Server.BundleUrl(name, 3).c_str(), 3, m_Crc);
    AssetBundle* waitedBundle = dynamic_object_cast<AssetBundle>(GetAssetBundleFromWWW(*waited));
    ASSERT_NE(waitedBundle, nullptr);
    EXPECT_TRUE(WWW::IsDone(*waited));
    UnloadAssetBundle(*waitedBundle, true);
    waited->Release();
    // A miss asked at once: the wait stops at the download, which the transport carries between frames.
    WWW* miss = TAVRO_NEW(WWWCached, kMemNetwork)(m_Server.BundleUrl(name, 8).c_str(), 8, m_Crc);
    EXPECT_EQ(GetAssetBundleFromWWW(*miss), nullptr);
    EXPECT_NE(static_cast<WWWCached*>(miss)->GetDownload(), nullptr);
    EXPECT_FALSE(WWW::IsDone(*miss));
    ASSERT_TRUE(RunUntilDone(*miss));
    ExpectHeroAndUnload(*miss);
    miss->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 2);

    // A version bump downloads again and keeps both entries.
    WWW* bumped = Cached(4, 0);
    ExpectHeroAndUnload(*bumped);
    bumped->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 3);
    EXPECT_EQ(GetCachingManager().GetCurrentCache().GetEntries().size(), 3u);

    // A delivery for the cache cut short leaves its web stream with an error: the request downloads once more,
    // kept in memory, and opens from that copy; also when the stream's thread found the bytes short before the
    // request was looked at.
    for (int settleMs : {0, 120}) {
        m_Server.InjectFault(name, MakeFault(FaultKind::kTruncate, m_Bytes.size() / 3));
        const int before = m_Server.CountRequests(name);
        WWW* retried = Cached(uint32_t(5 + settleMs), m_Crc, name, settleMs);
        ExpectHeroAndUnload(*retried);
        EXPECT_EQ(m_Server.CountRequests(name), before + 2);
        const WWW* download = static_cast<WWWCached*>(retried)->GetDownload();
        ASSERT_NE(download, nullptr);
        EXPECT_FALSE(download->IsCached()) << "the bundle came from memory";
        retried->Release();
    }
    // Both deliveries cut short: the request fails with the second one's error, said when its bundle is asked for.
    Fault twice = MakeFault(FaultKind::kTruncate, m_Bytes.size() / 3);
    twice.count = 2;
    m_Server.InjectFault(name, twice);
    LogCapture log;
    WWW* truncated = Cached(7, m_Crc);
    ASSERT_NE(truncated->GetError(), nullptr);
    EXPECT_EQ(truncated->GetAssetBundle(), nullptr);
    EXPECT_TRUE(log.Contains("You are trying to load data from a www stream which had the following error when "
                             "downloading.\n" + std::string(truncated->GetError())))
        << log.Text();
    truncated->Release();
    WWW* fresh = Cached(7, m_Crc);
    ExpectHeroAndUnload(*fresh);
    fresh->Release();

    // Reading a cached request's bytes is refused; served from the cache it has nothing left to wait for.
    WWW* cached = Cached(7, m_Crc);
    EXPECT_EQ(cached->GetETA(), 0.0);
    EXPECT_EQ(cached->GetProgress(), 1.0f);
    EXPECT_EQ(cached->GetData(), nullptr);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    ExpectHeroAndUnload(*cached);
    cached->Release();
}

// A download that fails its CRC, or whose files do not open, is not served from the cache again: the next request
// downloads anew and caches the good copy in its place. A download that fails its CRC is committed, and the cached
// load that follows deletes its folder (the index keeps its line until eviction finds the folder gone); files that do
// not open leave the entry for that download to replace.
TEST_F(AssetServerEndToEndTest, DamagedCachedDownloadsAreDroppedAndFetchedAgain) {
    const std::string name = "plain.tavro3d";
    const std::vector<uint8_t> plain = BuildSampleBundle("plain", false);
    ASSERT_TRUE(m_Server.SetBundle(name, plain));
    WebStreamHeader header;
    std::vector<WebStreamFile> files;
    std::string error;
    ASSERT_TRUE(ReadWebStream(plain.data(), plain.size(), 0, header, files, error)) << error;
    const uint32_t crc = ComputeWebStreamFilesCrc(files);
    // The first file's serialized header: with its first byte flipped the metadata size exceeds the file.
    const auto firstFile = std::search(plain.begin(), plain.end(), files[0].data.begin(), files[0].data.end());
    ASSERT_NE(firstFile, plain.end());

    struct Case {
        const char* what;
        AssetServer::CorruptRegion region;
        size_t offset;
        uint32_t crc;
        int faultyDeliveries; // the retry in memory within the same request gets a damaged copy too when 2
        bool opens;
        bool folderKept;
    };
    const std::vector<Case> cases = {
        {"first file does not open", AssetServer::CorruptRegion::kOffset, size_t(firstFile - plain.begin()), 0, 1,
         true, true},
        {"CRC mismatch", AssetServer::CorruptRegion::kFile, 0, crc, 1, true, false},
        {"CRC mismatch, retry damaged too", AssetServer::CorruptRegion::kFile, 0, crc, 2, false, false},
    };
    Cache& cache = GetCachingManager().GetCurrentCache();
    uint32_t version = 10;
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++version;
        const std::string entry = cache.GetFolderPath(cache.URLToFolderName(m_Server.BundleUrl(name, version),
                                                                            int32_t(version)), false);
        Fault fault = MakeFault(FaultKind::kCorrupt, c.offset);
        fault.region = c.region;
        fault.count = c.faultyDeliveries;
        m_Server.InjectFault(name, fault);
        const int before = m_Server.CountRequests(name);
        WWW* damaged = Cached(version, c.crc, name);
        // A cached request has no response headers or upload of its own, also while a download in memory carries
        // its bundle.
        EXPECT_EQ(damaged->GetResponseHeaders(), "");
        EXPECT_EQ(damaged->GetUploadProgress(), 0.0f);
        if (c.opens)
            ExpectHeroAndUnload(*damaged); // the second download, kept in memory, was clean
        else
            EXPECT_EQ(damaged->GetAssetBundle(), nullptr);
        damaged->Release();
        EXPECT_EQ(m_Server.CountRequests(name), before + 2);
        EXPECT_EQ(std::filesystem::exists(entry), c.folderKept);
        const std::vector<CacheEntry> listed = cache.GetEntries();
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const CacheEntry& e) { return e.path == entry; }),
                  1);

        // The next request downloads again, into the cache, and the one after that is served from it.
        WWW* fresh = Cached(version, c.crc, name);
        ExpectHeroAndUnload(*fresh);
        fresh->Release();
        EXPECT_EQ(m_Server.CountRequests(name), before + 3);
        EXPECT_TRUE(std::filesystem::exists(entry));
        const std::vector<CacheEntry> relisted = cache.GetEntries();
        EXPECT_EQ(std::count_if(relisted.begin(), relisted.end(), [&](const CacheEntry& e) { return e.path == entry; }),
                  1);
        WWW* fromCache = Cached(version, c.crc, name);
        ExpectHeroAndUnload(*fromCache);
        fromCache->Release();
        EXPECT_EQ(m_Server.CountRequests(name), before + 3) << "served from the cache";
    }
}

} // namespace
