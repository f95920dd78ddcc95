// Serves the asset bundles of a folder (its "iOS" subfolder) on 127.0.0.1 by the game's URL scheme and prints every
// request, until interrupted. assetserver <folder> [port]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tools/assetserver/AssetServer.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <folder> [port]\n", argv[0]);
        return 2;
    }
    AssetServer server(argc == 3 ? std::atoi(argv[2]) : 0, argv[1]);
    if (!server.IsRunning()) {
        std::fprintf(stderr, "assetserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.SetEcho(true);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("serving %s/iOS at %siOS/\n", argv[1], server.BaseUrl().c_str());
    std::fflush(stdout);
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
