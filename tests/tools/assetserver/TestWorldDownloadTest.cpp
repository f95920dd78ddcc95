/*
 * Downloads four built bundles, one after another, from an asset server object in the test through
 * the engine's cached web request, opens each and then checks the server's log. The test body
 * drives the work itself: a polling helper steps the transport, the web requests and the preload
 * manager until the request reports done or time runs out. Each bundle is unloaded before its
 * request is released, and the log is read last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/memory/Allocation.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/BuiltContentWorld.h"
#include "tools/assetserver/AssetServer.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace {

// Gives up after 20 seconds and returns false, so a stuck download fails the caller's ASSERT_TRUE
// instead of hanging the run.
bool RunRequestUntilDone(WWW& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        WWWTransportUpdate();
        UpdateWebRequests();
        GetPreloadManager().UpdatePreloadingSingleStep(false);
        if (WWW::IsDone(request))
            return true;
        WWWTransportWait(5);
    }
    return false;
}

using TestWorldDownloadTest = BundleFixture;

} // namespace

// The game's way in: the versioned URL of the download service, through the engine's cache, from the server that
// answers from the manifest alone in strict mode.
TEST_F(TestWorldDownloadTest, BundlesDownloadThroughTheEngineCacheAndOpen) {
    const BuiltContentWorld& world = TheBuiltContentWorld();
    ASSERT_TRUE(world.built) << world.error;
    const ContentManifest& manifest = world.manifest;
    std::string error;
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(world.server.string(), &error)) << error;
    server.SetStrict(true);

    for (const char* name : {"Resident", "Localization", "scene_HomeTop.tavro3d", "version"}) {
        SCOPED_TRACE(name);
        const ContentManifestEntry* entry = manifest.FindByName(name);
        ASSERT_NE(entry, nullptr);
        const uint32_t version = uint32_t(entry->version);
        WWW* request =
            TAVRO_NEW(WWWCached, kMemNetwork)(server.BundleUrl(entry->md5, version).c_str(), int32_t(version), 0);
        ASSERT_TRUE(RunRequestUntilDone(*request));
        AssetBundle* bundle = dynamic_object_cast<AssetBundle>(request->GetAssetBundle());
        ASSERT_NE(bundle, nullptr) << (request->GetError() ? request->GetError() : "");
        EXPECT_EQ(bundle->LoadAssets("AssetList").size(), 1u);
        UnloadAssetBundle(*bundle, true);
        request->Release();
    }
    UpdateWebRequests();
    const std::vector<AssetServer::LogEntry> log = server.Log();
    // Four names, one request each: a repeated fetch would raise the count, and a bundle taken
    // from the cache without a request would lower it.
    ASSERT_EQ(log.size(), 4u);
    for (const AssetServer::LogEntry& e : log) {
        EXPECT_EQ(e.status, 200);
        EXPECT_FALSE(e.tavroVersion.empty()) << "the engine names its version in every request";
    }
}
