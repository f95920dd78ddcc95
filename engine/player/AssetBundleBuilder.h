#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/WebStreamWriter.h"

class Object;

// Our own bundle builder (the engine itself only reads bundles): writes the objects of a bundle into one serialized
// file through the engine's serialized-file writer, with an AssetBundle object at local ID 1 whose container names
// the assets (keys lower-cased) and whose preload table lists, for each asset, every object of the bundle it reaches
// through its references; then packs the file into a web stream. Used by the tools and the tests.
//
// Building ties the objects to the file name only while it writes: afterwards they are plain in-memory objects again,
// so the bundle read back from a download is read from the download, not answered from memory.
struct AssetBundleBuildInput {
    // The serialized file's name; a bundle's first file begins with "CAB" (or "CustomAssetBundle").
    std::string fileName;
    struct NamedAsset {
        std::string name;
        Object* asset = nullptr;
    };
    std::vector<NamedAsset> assets;
    Object* mainAsset = nullptr;
    // Every object stored in the file besides the named assets (what they refer to); references to objects of
    // neither list are written as null.
    std::vector<Object*> objects;
    // Compatibility stamps written into the bundle object.
    uint32_t runtimeCompatibility = 1;
    std::vector<std::pair<int32_t, uint32_t>> classCompatibility;
};

// The serialized file alone.
bool BuildAssetBundleFile(const AssetBundleBuildInput& input, std::vector<uint8_t>& file, std::string* error = nullptr);
// The whole web stream (one file).
bool BuildAssetBundle(const AssetBundleBuildInput& input, const WebStreamWriteOptions& options,
                      std::vector<uint8_t>& stream, std::string* error = nullptr);
