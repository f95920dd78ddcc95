#pragma once

// The UI kit's fonts in the content builder, two asset kinds:
//
//   {"uiFont": {"pixelFont": "font/font24_x.json", "shader": "shaders/Unlit_TransparentColored.shader"}}
//       the project's pixel font as the kit's bitmap font: a prefab (the main object) carrying the kit's `UIFont`,
//       whose glyph set (`mFont`: size, baseline, sheet size, one glyph per character with its sheet rectangle from
//       the top-left, offsets and advance) and material (`mMat`, the sheet as "_MainTex", drawn with the shader
//       file's shader when one is named) are set through the font's own stored fields, as any description sets
//       them; the sheet texture (RGBA32, white glyphs, point-filtered) and the material are listed under the path.
//   {"strokeFont": {"size": 16, "shader": "shaders/Unlit_Text.shader"}}
//       the engine's built-in typeface as a dynamic `Font` (rasterised on demand, so sizes and styles follow the
//       text), with its glyph texture and a material over it; what a label's TrueType font setting names.
//
// Without the kit's font class (or the script host) the prefab carries no font; that is reported as left out. The
// same sources give the same bytes.

#include <string>

#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/FontBuilder.h"

namespace ios {
struct JsonValue;
}

// The kit's glyph set for a pixel font's glyph data, in the description form of the font's `mFont` field:
// {"mSize": em, "mBase": ascent, "mWidth": sheet width, "mHeight": sheet height, "mSpriteName": "", "mSaved": [{"index",
// "x", "y", "width", "height", "offsetX", "offsetY", "advance", "channel"}, ...]} with the glyphs in code order;
// offsetY counts down from the line top, the advance is whole pixels.
ios::JsonValue UIFontGlyphSet(const GameFontData& font);

Object* MakeUIFontAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                        std::vector<Object*>& extra);
Object* MakeStrokeFontAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra);
