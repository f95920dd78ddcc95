#pragma once

// The content builder: turns the project's readable sources (content/: JSON descriptions, small PNG files, texts)
// into the files the player and the asset server read, with the engine's own writers:
//
//   <out>/server/iOS/<md5>     one web stream per bundle ("TavroWeb" through liblzma, or "TavroRaw"), named by
//                              the MD5 of its versioned file name ("Resident" -> "Resident_10700.tavro3d")
//   <out>/server/iOS/<md5>     also the loose files of "files" (PNG images the game fetches by name), as they are,
//                              named by the MD5 of their file name without its folder ("a/b.png" -> "b.png")
//   <out>/server/manifest.json name, file, md5, version, size, CRC-32 of every bundle (and, apart, of every loose
//                              file), the application version and the store-review switch; the asset server and the
//                              test game server answer from it
//   <out>/player/Data/...      the player's data folder (global managers, scenes, built-in resources)
//
// Every bundle carries an "AssetList" text asset (the object-graph array of its asset paths) and a lower-cased
// container; the "version" bundle's main asset is the name-to-version map. The same sources give the same bytes.
// A bundle whose bytes differ from the previous build's manifest under the same version is refused, so a change
// always raises its version.
//
// Needs the engine started far enough to write files (class registry, serialization, persistent manager): the
// program (main.cpp) and the tests do that. Main thread only.

#include <cstdint>

#include "platform/ios/JsonValue.h"
#include "tools/assetserver/AssetManifest.h"
#include <string>
#include <vector>

struct ContentBuildReport {
    std::vector<std::string> written;      // paths below the output folder, in writing order
    std::vector<std::string> placeholders; // what stands in for a subsystem that is not built yet
    std::vector<std::string> warnings;
};

// False with the reason when a source is missing or malformed, a name is unsafe, a header or directory would not
// fit the reader's limits, or a bundle changed without a raised version. Nothing is left half-written: files go
// through ".part" names.
bool BuildContent(const std::string& sourceFolder, const std::string& outFolder, ContentBuildReport& report,
                  std::string& error);

// Adds the description parts of <sourceFolder>/parts (their bundles, files and player entries) to `desc`, read
// from content.json, as the build does before it checks and builds anything.
bool MergeContentParts(const std::string& sourceFolder, ios::JsonValue& desc, std::string& error);

// Starts the engine as far as building needs (once per process) and stops it again.
void ContentBuilderStartEngine();
void ContentBuilderStopEngine();
