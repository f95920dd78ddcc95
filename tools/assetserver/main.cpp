// Serves asset bundles on 127.0.0.1 by the game's URL scheme and logs every request, until interrupted or until its
// lifetime ends.
//
//   assetserver <folder> [port]                        every file of <folder>/iOS, by file name
//   assetserver --manifest <server folder> [options]   only what <server folder>/manifest.json lists
// Options: --port N (0: chosen by the system), --strict (404 for a version the manifest lacks),
//   --log FILE (JSON lines; "-" for standard output), --lifetime SECONDS (default 3600; the server stops by itself; 0: it stops
//   when the process that started it ends),
//   --fault NAME=KIND[:ARG][xCOUNT] with KIND one of 404, 500, slow (ARG bytes per 50 ms), truncate (ARG bytes),
//   corrupt-header, corrupt-data, corrupt-file, endless (the file, then filler without end, or to ARG bytes); COUNT requests (default 1, -1 for all); NAME "*" for every name.
// The first line printed is "listening on <base URL>".
#include <cstdio>
#include <string>

#include "tools/ServerStopSignal.h"
#include "tools/assetserver/AssetServerOptions.h"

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
    InstallServerStopSignals();
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    WaitForServerStop(options.lifetime);
    // A request is logged once its reply has gone out, so a client may hold its whole reply before its line is
    // written: the requests still in service finish (bounded) before the log closes, and a script that stops the
    // server once its client has ended reads every line without waiting on a guess.
    server.FinishRequestsInService();
    server.SetLogFile(nullptr);
    if (log && log != stdout)
        std::fclose(log);
    return 0;
}
