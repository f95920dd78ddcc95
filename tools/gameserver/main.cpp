// The local test game server as a program, for running the player against loopback servers (scripts/run-world.sh).
//
//   gameserver [--manifest <server folder>] [--lifetime SECONDS]
// With a manifest, the launch reply lists its bundles' server file names and versions and its store-review switch,
// so the versions the player is told agree with what the asset server serves. The payload key is
// $TAVRO_PAYLOAD_KEY or the shipped one. Prints "listening on <base address>" first; stops on a signal or when its
// lifetime (default 3600 seconds) ends.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/network/NetworkSettings.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/gameserver/TestGameServer.h"

namespace {
volatile std::sig_atomic_t gGameServerStop = 0;
void OnGameServerSignal(int) {
    gGameServerStop = 1;
}
} // namespace

int main(int argc, char** argv) {
    std::string manifestFolder;
    long lifetime = 3600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--manifest" || arg == "--lifetime") && i + 1 < argc) {
            if (arg == "--manifest")
                manifestFolder = argv[++i];
            else
                lifetime = std::atol(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--manifest <server folder>] [--lifetime SECONDS]\n", argv[0]);
            return 2;
        }
    }
    if (lifetime <= 0) {
        std::fprintf(stderr, "gameserver: bad lifetime\n");
        return 2;
    }
    TestGameServer server(NetworkSettings::PayloadKey());
    if (server.Port() == 0) {
        std::fprintf(stderr, "gameserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!manifestFolder.empty()) {
        ContentManifest manifest;
        std::string error;
        if (!ReadContentManifest(manifestFolder + "/manifest.json", manifest, error)) {
            std::fprintf(stderr, "gameserver: %s\n", error.c_str());
            return 1;
        }
        std::vector<std::pair<std::string, int32_t>> bundles;
        for (const ContentManifestEntry& e : manifest.bundles)
            bundles.emplace_back(e.md5, e.version);
        server.SetLaunchBundles(std::move(bundles), manifest.appleJudging);
    }
    std::signal(SIGINT, OnGameServerSignal);
    std::signal(SIGTERM, OnGameServerSignal);
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
    while (!gGameServerStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
