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
    // A static object, not a leaked one: its folder (about 18 MB) goes with the test program at exit, since every
    // test case of a program runs in a process of its own.
    static BuiltContentWorld world;
    static const bool once = [] {
        namespace fs = std::filesystem;
        const fs::path out = fs::path(world.folder.Path()) / "world";
        ContentBuildReport report;
        world.built =
            BuildContent((fs::path(TAVRO_SOURCE_DIR) / "content").string(), out.string(), report, world.error) &&
            ReadContentManifest((out / "server" / "manifest.json").string(), world.manifest, world.error);
        world.server = out / "server";
        return true;
    }();
    (void)once;
    return world;
}
