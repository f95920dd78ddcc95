#pragma once

// Textures of the content builder: source images (PNG or JPEG files of the content folder, or generated
// rectangles) and the import settings a description gives them, turned into `Texture2D` objects.
//
//   {"texture": {"file": "icons/a.png", "format": "RGBA32", "mipmaps": true, "filter": "Bilinear",
//                "wrap": "Clamp", "readable": true, "maxSize": 256, "aniso": 1}}
//   {"texture": {"image": {"size": [32, 16], "color": "#ff8000ff", "frame": "#000000ff", "frameWidth": 2}}}
//   {"texture": {"image": {"size": [96, 32], "color": "#404850ff", "text": "BACK", "icon": "arrowLeft"}}}
//
// A generated image may carry a face, a word and/or an icon drawn over its fill (ImageDrawing.h).
//
// Formats: "RGBA32", "ARGB32", "RGB24", "Alpha8", "RGB565", "RGBA4444" (compressed formats are not written).
// Filter "Point", "Bilinear", "Trilinear"; wrap "Repeat", "Clamp". A side over `maxSize` is scaled down (bilinear,
// aspect kept). Without "readable" the player drops the pixels after upload.

#include <cstdint>
#include <string>

#include "engine/render/image/Image.h"

class Texture2D;
struct AssetMakeContext;
namespace ios {
struct JsonValue;
} // namespace ios

struct TextureImportSettings {
    int format = 4; // RGBA32
    bool mipmaps = false;
    int filter = 1;
    int wrap = 0;
    int aniso = 1;
    bool readable = false;
    int maxSize = 2048;
};

// The settings members of `desc` (missing members keep their defaults); false with the reason for a wrong one.
bool ReadTextureImportSettings(const ios::JsonValue& desc, TextureImportSettings& settings, std::string& error);

// An RGBA32 image, rows bottom-up as textures keep them, from a source: a file path (string) or a generated image
// (object). Failures name the file.
bool LoadSourceImage(AssetMakeContext& ctx, const ios::JsonValue& source, Image& rgba);

// Fills `texture` from an RGBA32 image with the settings (format, size, mip maps, sampler, readable flag).
bool FillTexture(Texture2D& texture, const Image& rgba, const TextureImportSettings& settings, std::string& error);

// "#rrggbb" or "#rrggbbaa" into RGBA bytes; false for anything else (or null).
bool ParseColour(const ios::JsonValue* value, uint8_t out[4]);

// Draws `source` into `page` with its top-left corner at (x, y) counted from the page's top (both bottom-up images).
void PasteFromTop(Image& page, const Image& source, int x, int y);
