#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/contentbuilder/ContentBuilder.h"

// The game's world built from content/ once per test program (it takes seconds), with its manifest read: the
// asset server's folder is `server`. A failed build leaves `built` false and says why in `error`.
struct BuiltContentWorld {
    TempDirectory folder;
    std::filesystem::path server;
    ContentManifest manifest;
    std::string error;
    bool built = false;
};

inline BuiltContentWorld& TheBuiltContentWorld() {
    static BuiltContentWorld* world = [] {
        namespace fs = std::filesystem;
        auto* w = new BuiltContentWorld;
        const fs::path out = fs::path(w->folder.Path()) / "world";
        ContentBuildReport report;
        w->built = BuildContent((fs::path(TAVRO_SOURCE_DIR) / "content").string(), out.string(), report, w->error) &&
                   ReadContentManifest((out / "server" / "manifest.json").string(), w->manifest, w->error);
        w->server = out / "server";
        return w;
    }();
    return *world;
}
