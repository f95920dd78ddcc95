#pragma once

// The asset server program's command line, read into one record. Every option is checked: an unknown option, a
// missing or malformed value, or a stray argument is an error with a message, so a mistyped option can never be taken
// for the folder to serve.

#include <string>
#include <utility>
#include <vector>

#include "tools/assetserver/AssetServer.h"

struct AssetServerOptions {
    std::string folder; // the served folder, or the server folder holding manifest.json
    bool manifest = false;
    int port = 0; // 0: chosen by the system
    bool strict = false;
    long lifetime = 3600; // seconds; 0: until the process that started the server ends
    std::string logPath;  // "" echoes to standard output unlogged; "-" logs to standard output
    std::vector<std::pair<std::string, AssetServer::Fault>> faults;
};

// Reads argv[1..argc-1]; on failure returns false with `error` set (the caller prints it with the usage line).
bool ParseAssetServerOptions(int argc, const char* const* argv, AssetServerOptions& options, std::string& error);
// "NAME=KIND[:ARG][xCOUNT]" as the program's usage line describes it.
bool ParseAssetServerFault(const std::string& text, std::string& name, AssetServer::Fault& fault);
