#pragma once

// Bitmap fonts of the content builder, in two kinds that give the same three objects under the asset's path:
// the engine's `Font` (a fixed font: one character rectangle per glyph on the sheet, the sheet as its texture; the
// main object), the game's 2D-layer glyph data (a text asset in the layout PixelFont.h describes) and the glyph
// sheet (RGBA32, white glyphs with their coverage as alpha).
//
//   {"bitmapFont": {"pixelFont": "font/font24_x.json"}}            the project's own pixel font
//   {"ttfFont": {"systemFont": "DejaVuSans.ttf", "size": 24,       rendered by FreeType; "systemFont" is a file name
//                "characters": " !\"#...", "padding": 1}}           of the machine's DejaVu folder, "file" a font
//                                                                   file inside the content folder
//
// "characters" (at most 8192) defaults to printable ASCII and is always given "?" (the 2D layer draws a missing
// character as it).
// The same font file and settings give the same bytes. No font file is ever copied into the output.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentbuilder/AssetKindMaker.h"

// UTF-8 to code points of the Basic Multilingual Plane; false for anything else.
bool DecodeCharacters(const std::string& text, std::vector<int32_t>& out);

// One glyph of the 2D layer's data: sheet position from the top left, advance in 1/4096 of the em size.
struct GameFontGlyph {
    int32_t code = 0, advance = 0, u = 0, v = 0, bearingX = 0, bearingY = 0, width = 0, height = 0;
};
struct GameFontData {
    int32_t em = 0, ascent = 0, sheetWidth = 0, sheetHeight = 0;
    std::vector<GameFontGlyph> glyphs; // sorted by code
};

// Reads the 2D layer's glyph data (bounded by its length); false for data that is short or inconsistent.
bool ReadGameFontData(const std::vector<uint8_t>& data, GameFontData& out);
// Writes it, glyphs sorted by code, closed by the sheet's name.
std::vector<uint8_t> WriteGameFontData(const GameFontData& font, const std::string& sheetName);
