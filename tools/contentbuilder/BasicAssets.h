#pragma once

// The builder's plain asset kinds (texts, string lists, PNG textures, generated tones and shapes), made through the
// same maker interface as the media kinds (AssetKindMaker.h). The builder tries this table first, then the media
// table; a new kind is a maker in its own file and one line in one of the tables.

#include <vector>

#include "tools/contentbuilder/AssetKindMaker.h"

Object* MakeTextAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                      std::vector<Object*>& extra);
Object* MakeTextFileAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                          std::vector<Object*>& extra);
Object* MakeStringsAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                         std::vector<Object*>& extra);
Object* MakePngTexture(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                       std::vector<Object*>& extra);
Object* MakeToneClip(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                     std::vector<Object*>& extra);
Object* MakeShapeMesh(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                      std::vector<Object*>& extra);

// "text", "textFile", "strings", "png", "tone", "mesh".
const std::vector<AssetKindEntry>& BasicAssetKinds();
