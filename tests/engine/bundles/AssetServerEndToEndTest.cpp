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
#include "engine/player/PreloadManager.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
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
        if (request.IsDone())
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
        WWW* request = WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap());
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

TEST_F(AssetServerEndToEndTest, FaultyDeliveriesReportFailureAndNeverOpen) {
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
            WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), false, 0, c.crc);
        ASSERT_TRUE(RunUntilDone(*request)) << c.what;
        ASSERT_NE(request->GetError(), nullptr) << c.what;
        EXPECT_EQ(std::string(request->GetError()).rfind(c.error, 0), 0u) << c.what << ": " << request->GetError();
        EXPECT_EQ(request->GetAssetBundle(), nullptr) << c.what;
        request->Release();
        // The next, clean delivery of the same bundle opens.
        WWW* retry =
            WWW::Create(m_Server.BundleUrl("e2e.tavro3d", 1).c_str(), nullptr, 0, WWWHeaderMap(), false, 0, m_Crc);
        ASSERT_TRUE(RunUntilDone(*retry)) << c.what;
        ExpectHeroAndUnload(*retry);
        retry->Release();
    }
}

TEST_F(AssetServerEndToEndTest, CachedRequestsDownloadOncePerVersion) {
    const std::string name = "e2e.tavro3d";
    WWW* first = Cached(3, m_Crc);
    ExpectHeroAndUnload(*first);
    first->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 1);
    EXPECT_EQ(GetCachingManager().GetCurrentCache().GetEntries().size(), 1u);

    WWW* again = Cached(3, m_Crc);
    ExpectHeroAndUnload(*again);
    again->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 1) << "served from the cache";

    // A version bump downloads again and keeps both entries.
    WWW* bumped = Cached(4, 0);
    ExpectHeroAndUnload(*bumped);
    bumped->Release();
    EXPECT_EQ(m_Server.CountRequests(name), 2);
    EXPECT_EQ(GetCachingManager().GetCurrentCache().GetEntries().size(), 2u);

    // A delivery cut short for a new version fails; the retry downloads it.
    m_Server.InjectFault(name, MakeFault(FaultKind::kTruncate, m_Bytes.size() / 3));
    LogCapture log;
    WWW* truncated = Cached(5, m_Crc);
    ASSERT_NE(truncated->GetError(), nullptr);
    EXPECT_EQ(truncated->GetAssetBundle(), nullptr);
    EXPECT_TRUE(log.Contains("You are trying to load data from a www stream which had the following error when "
                             "downloading.\n" + std::string(truncated->GetError())))
        << log.Text();
    truncated->Release();
    WWW* retried = Cached(5, m_Crc);
    ExpectHeroAndUnload(*retried);
    retried->Release();
    // Also when the stream's thread has found the bytes short before the request is looked at: the delivery failed,
    // so the request fails, with no second download that would hide it.
    m_Server.InjectFault(name, MakeFault(FaultKind::kTruncate, m_Bytes.size() / 3));
    const int beforeSettled = m_Server.CountRequests(name);
    WWW* settled = Cached(6, m_Crc, name, 120);
    EXPECT_NE(settled->GetError(), nullptr);
    EXPECT_EQ(settled->GetAssetBundle(), nullptr);
    EXPECT_EQ(m_Server.CountRequests(name), beforeSettled + 1);
    settled->Release();

    // Reading a cached request's bytes is refused; served from the cache it has nothing left to wait for.
    WWW* cached = Cached(5, m_Crc);
    EXPECT_EQ(cached->GetETA(), 0.0);
    EXPECT_EQ(cached->GetProgress(), 1.0f);
    EXPECT_EQ(cached->GetData(), nullptr);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    ExpectHeroAndUnload(*cached);
    cached->Release();
}

// A download that fails its CRC, or whose files do not open, is not served from the cache again: the next request
// downloads anew and caches the good copy in its place. A download that fails its CRC never becomes an entry; files
// that do not open leave the entry for that download to replace.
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
                  c.folderKept ? 1 : 0);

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
