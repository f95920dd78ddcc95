#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/contentbuilder/ContentBuilder.h"

// The game's world built from content/, with its manifest read: the asset server's folder is `server`, the player's
// data `server.parent_path() / "player" / "Data"`. Under ctest it is the world the BuiltWorld fixture built once for
// the whole test run from the same content/ (TAVRO_TEST_WORLD, tests/CMakeLists.txt), which the tests only read;
// a test program run by hand builds its own once (it takes seconds). A failed build leaves `built` false and says why
// in `error`.
struct BuiltContentWorld {
    TempDirectory folder;
    std::filesystem::path server;
    ContentManifest manifest;
    std::string error;
    bool built = false;
    bool shared = false; // read from the test run's shared world, not built by this program
};

// The test run's shared world (TAVRO_TEST_WORLD), or empty when there is none.
inline std::filesystem::path SharedTestWorld() {
    const char* world = std::getenv("TAVRO_TEST_WORLD");
    if (world == nullptr || *world == '\0')
        return {};
    return std::filesystem::path(world);
}

inline BuiltContentWorld& TheBuiltContentWorld() {
    // A static object, not a leaked one: its folder (about 18 MB) goes with the test program at exit.
    static BuiltContentWorld world;
    static const bool once = [] {
        namespace fs = std::filesystem;
        fs::path out = SharedTestWorld();
        if (!out.empty()) {
            // Named but not built is the fixture's failure, not a reason to build another world here.
            world.shared = true;
            world.built = ReadContentManifest((out / "server" / "manifest.json").string(), world.manifest, world.error);
            if (!world.built)
                world.error = "the shared world " + out.string() + " is not built: " + world.error;
        } else {
            out = fs::path(world.folder.Path()) / "world";
            ContentBuildReport report;
            world.built =
                BuildContent((fs::path(TAVRO_SOURCE_DIR) / "content").string(), out.string(), report, world.error) &&
                ReadContentManifest((out / "server" / "manifest.json").string(), world.manifest, world.error);
        }
        world.server = out / "server";
        return true;
    }();
    (void)once;
    return world;
}
