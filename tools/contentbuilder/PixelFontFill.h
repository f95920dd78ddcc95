#pragma once

// Glyphs a pixel font lacks, drawn at build time from a pixel-exact outline font of the machine (read from
// /usr/share/fonts/truetype, never copied into content/), so every character of the game's texts has a glyph.
// FreeType renders each character in one-bit mode at `pixels` per em; the cell's rows from the face's ascender
// down become the glyph's `rows` rows ('#' inked, '.' clear), as wide as the character's advance less the one-pixel
// gap the layout adds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using PixelGlyphRows = std::vector<std::string>;

// The characters of UTF-8 text below 0x10000, control characters left out, each once and in order; false for text
// that is not UTF-8 of the Basic Multilingual Plane.
bool TextCharacters(const std::string& utf8, std::vector<int32_t>& out);

// The code units of a pixel-font source's glyphs; false (with `error`) when the source does not parse.
bool PixelFontCodes(const std::string& sourceJson, std::vector<int32_t>& out, std::string& error);

// Draws `codes` from the font bytes; characters the face has no glyph for go to `lacking`.
bool RenderFillGlyphs(const std::vector<uint8_t>& fontBytes, int pixels, int rows, const std::vector<int32_t>& codes,
                      std::map<int32_t, PixelGlyphRows>& out, std::vector<int32_t>& lacking, std::string& error);

namespace ios {
struct JsonValue;
}

// A pixel font's "pixelFill" member, {"machineFont": "misaki/misaki_gothic.ttf", "pixels": 8, "textsOf":
// ["text/Localization.csv", ...]}: every character of the named texts (paths inside `contentDir`) that the source
// does not draw, drawn from the machine font into the source's rows. False with `error` for a bad member or an
// unreadable text; `fontMissing` is set (and false returned) when the machine font is not installed.
bool FillPixelFont(const std::string& contentDir, const ios::JsonValue& spec, const std::string& sourceJson,
                   std::map<int32_t, PixelGlyphRows>& fill, std::vector<int32_t>& lacking, bool& fontMissing,
                   std::string& error);

// The characters `wanted` that the pixel-font source does not draw, drawn from the machine font `machineFont`
// ("folder/file.ttf" under /usr/share/fonts/truetype) at `pixels` per em into the source's rows. `fontMissing` is set
// (and false returned) when that font is not installed.
bool FillPixelFontCodes(const std::string& machineFont, int pixels, const std::string& sourceJson,
                        std::vector<int32_t> wanted, std::map<int32_t, PixelGlyphRows>& fill,
                        std::vector<int32_t>& lacking, bool& fontMissing, std::string& error);

// A font name under /usr/share/fonts/truetype: "folder/file.ttf", one folder, no "..", printable; its full path.
bool MachineFontPath(const std::string& name, std::string& full);
