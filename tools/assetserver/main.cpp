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
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/assetserver/AssetServer.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

bool ParseFault(const std::string& text, std::string& name, AssetServer::Fault& fault) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    name = text.substr(0, eq);
    std::string kind = text.substr(eq + 1);
    const size_t x = kind.find('x');
    if (x != std::string::npos) {
        fault.count = std::atoi(kind.c_str() + x + 1);
        kind.resize(x);
    }
    std::string arg;
    const size_t colon = kind.find(':');
    if (colon != std::string::npos) {
        arg = kind.substr(colon + 1);
        kind.resize(colon);
    }
    if (kind == "404" || kind == "500") {
        fault.kind = AssetServer::FaultKind::kStatus;
        fault.status = std::atoi(kind.c_str());
    } else if (kind == "slow") {
        fault.kind = AssetServer::FaultKind::kSlow;
        fault.bytes = arg.empty() ? 1024 : std::strtoul(arg.c_str(), nullptr, 10);
        fault.delayMs = 50;
    } else if (kind == "truncate") {
        fault.kind = AssetServer::FaultKind::kTruncate;
        fault.bytes = arg.empty() ? 16 : std::strtoul(arg.c_str(), nullptr, 10);
    } else if (kind == "corrupt-header" || kind == "corrupt-data" || kind == "corrupt-file") {
        fault.kind = AssetServer::FaultKind::kCorrupt;
        fault.region = kind == "corrupt-header" ? AssetServer::CorruptRegion::kHeader
                       : kind == "corrupt-data" ? AssetServer::CorruptRegion::kData
                                                : AssetServer::CorruptRegion::kFile;
    } else {
        return false;
    }
    return fault.count != 0;
}
} // namespace

int main(int argc, char** argv) {
    std::string folder, logPath;
    int port = 0;
    bool manifest = false, strict = false;
    long lifetime = 3600;
    std::vector<std::pair<std::string, AssetServer::Fault>> faults;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--manifest") {
            const char* v = next();
            if (!v)
                break;
            folder = v;
            manifest = true;
        } else if (arg == "--port" || arg == "--lifetime" || arg == "--log" || arg == "--fault") {
            const char* v = next();
            if (!v) {
                std::fprintf(stderr, "assetserver: %s needs a value\n", arg.c_str());
                return 2;
            }
            if (arg == "--port")
                port = std::atoi(v);
            else if (arg == "--lifetime")
                lifetime = std::atol(v);
            else if (arg == "--log")
                logPath = v;
            else {
                std::string name;
                AssetServer::Fault fault;
                if (!ParseFault(v, name, fault)) {
                    std::fprintf(stderr, "assetserver: bad fault \"%s\"\n", v);
                    return 2;
                }
                faults.emplace_back(name, fault);
            }
        } else if (arg == "--strict") {
            strict = true;
        } else {
            positional.push_back(arg);
        }
    }
    if (!manifest) {
        if (positional.empty() || positional.size() > 2) {
            std::fprintf(stderr, "usage: %s <folder> [port] | --manifest <server folder> [options]\n", argv[0]);
            return 2;
        }
        folder = positional[0];
        if (positional.size() == 2)
            port = std::atoi(positional[1].c_str());
    }
    if (port < 0 || port > 65535 || lifetime <= 0) {
        std::fprintf(stderr, "assetserver: bad port or lifetime\n");
        return 2;
    }
    AssetServer server(port, manifest ? "" : folder);
    if (!server.IsRunning()) {
        std::fprintf(stderr, "assetserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::string error;
    if (manifest && !server.LoadManifest(folder, &error)) {
        std::fprintf(stderr, "assetserver: %s\n", error.c_str());
        return 1;
    }
    server.SetStrict(strict);
    for (const auto& [name, fault] : faults)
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
    while (!gStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.SetLogFile(nullptr);
    if (log && log != stdout)
        std::fclose(log);
    return 0;
}
