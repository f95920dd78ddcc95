#pragma once

// What an asset-kind maker of the content builder gets: one function per JSON member name ("texture", "atlas",
// "bitmapFont", "ttfFont", "audio") turns that member's value into the object stored under the asset's path. The
// builder owns the objects (they are destroyed after their bundle or the player's data is written); a maker only
// produces them through the context. Main thread only, like the builder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Object;
namespace ios {
struct JsonValue;
} // namespace ios

struct AssetMakeContext {
    // The content folder: every file a description names lies inside it.
    std::filesystem::path source;
    // Makes an object of the class, reset and named, owned by the builder. Null when the class is not registered.
    std::function<Object*(int32_t classID, const std::string& name)> produce;
    // Hands an object made elsewhere (a script asset the script host made) to the builder, to be destroyed with
    // the others.
    std::function<void(Object*)> adopt;
    // Further objects the container lists under the asset's own path (an atlas's texture, material and sprites),
    // after the main object. Every object here is also in the maker's `extra` list.
    std::vector<Object*> alsoAtPath;
    // What is left out because a class is not registered in this program.
    std::vector<std::string> placeholders;
    // What an asset left out and says so (the build's report lists them).
    std::vector<std::string> warnings;
    std::string error;
    // A shader the build already made, by its name (the player's shaders while its resources are made); may be
    // empty, or answer null.
    std::function<Object*(const std::string& name)> shaderByName;

    bool Fail(const std::string& why) {
        if (error.empty())
            error = why;
        return false;
    }
    template <class T> T* Make(const std::string& name) { return static_cast<T*>(produce(T::kClassID, name)); }
    // A file named by a description: relative, no "..", inside the content folder after links are followed, a
    // regular file of at most `maxBytes`. False with the reason (naming the file) otherwise.
    bool ReadSourceFile(const std::string& relative, std::vector<uint8_t>& out, uint64_t maxBytes = 64u << 20);
};

// The last part of an asset path without its extension: the name its objects get.
std::string AssetNameOf(const std::string& path);

// value: the member's value; path: the asset's path (for messages and names); extra: objects written with it.
using AssetKindMaker = Object* (*)(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                                   std::vector<Object*>& extra);

// The media kinds, each in its own source file.
Object* MakeTextureAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                         std::vector<Object*>& extra);
Object* MakeAtlasAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                       std::vector<Object*>& extra);
Object* MakeBitmapFontAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra);
Object* MakeTtfFontAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                         std::vector<Object*>& extra);
Object* MakeAudioAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                       std::vector<Object*>& extra);
// A generated reflection environment (CubemapAsset.cpp).
Object* MakeCubemapAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                         std::vector<Object*>& extra);
// The 2D layer's bitmap-string font sheets (StringFontBuilder.cpp).
Object* MakeStringFontAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra);

struct AssetKindEntry {
    const char* member;
    AssetKindMaker make;
};
// The table above, in a fixed order.
const std::vector<AssetKindEntry>& MediaAssetKinds();
