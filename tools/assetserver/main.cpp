// Serves asset bundles on 127.0.0.1 by the game's URL scheme and logs every request, until interrupted or until its
// lifetime ends.
//
//   assetserver <folder> [port]                        every file of <folder>/iOS, by file name
//   assetserver --manifest <server folder> [options]   only what <server folder>/manifest.json lists
// Options: --port N (0: chosen by the system), --strict (404 for a version the manifest lacks),
//   --log FILE (JSON lines; "-" for standard output), --lifetime SECONDS (default 3600; the server stops by itself),
//   --fault NAME=KIND[:ARG][xCOUNT] with KIND one of 404, 500, slow (ARG bytes per 50 ms), truncate (ARG bytes),
//   corrupt-header, corrupt-data, corrupt-file; COUNT requests (default 1, -1 for all); NAME "*" for every name.
// The first line printed is "listening on <base URL>".
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/assetserver/AssetServerOptions.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
} // namespace

int main(int argc, char** argv) {
    AssetServerOptions options;
    std::string parseError;
    if (!ParseAssetServerOptions(argc, argv, options, parseError)) {
        std::fprintf(stderr, "assetserver: %s\nusage: %s <folder> [port] | --manifest <server folder> [options]\n",
                     parseError.c_str(), argv[0]);
        return 2;
    }
    const std::string& folder = options.folder;
    const std::string& logPath = options.logPath;
    const bool manifest = options.manifest;
    AssetServer server(options.port, manifest ? "" : folder);
    if (!server.IsRunning()) {
        std::fprintf(stderr, "assetserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::string error;
    if (manifest && !server.LoadManifest(folder, &error)) {
        std::fprintf(stderr, "assetserver: %s\n", error.c_str());
        return 1;
    }
    server.SetStrict(options.strict);
    for (const auto& [name, fault] : options.faults)
        server.InjectFault(name, fault);
    std::FILE* log = nullptr;
    if (logPath == "-") {
        log = stdout;
    } else if (!logPath.empty()) {
        log = std::fopen(logPath.c_str(), "a");
        if (!log) {
            std::fprintf(stderr, "assetserver: cannot open %s\n", logPath.c_str());
            return 1;
        }
    } else {
        server.SetEcho(true);
    }
    server.SetLogFile(log);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.lifetime);
    while (!gStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.SetLogFile(nullptr);
    if (log && log != stdout)
        std::fclose(log);
    return 0;
}
