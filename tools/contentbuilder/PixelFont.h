#pragma once

// The game's bitmap font from a pixel-font source (JSON): the glyph sheet (RGBA, white glyphs on clear, rows
// bottom-up as textures keep them) and the font data file the 2D layer's text renderer reads: a 16-byte header,
// 256 index entries by the code unit's high byte, 12-byte glyph records sorted by code unit within each group,
// then the sheet's name closed by a zero byte. All fields little-endian.
//
// Source: {"size": 8, "ascent": 7, "glyphs": {"A": ["..#..", ".#.#.", ...], ...}}; every glyph has `size` rows
// of equal width ('#' set, anything else clear); keys are single characters of the Basic Multilingual Plane.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PixelFontOutput {
    std::vector<uint8_t> data;
    std::vector<uint8_t> rgba;
    int sheetWidth = 0;
    int sheetHeight = 0;
};

// `scale` draws every source pixel as scale x scale sheet pixels (the em and the metrics grow with it), so that
// a renderer sampling half a texel past a glyph's edge stays inside the glyph's look. `fill` adds glyphs (of `size`
// rows each) for characters the source does not draw; the source's own glyphs win.
bool BuildPixelFont(const std::string& sourceJson, const std::string& sheetName, PixelFontOutput& out,
                    std::string& error, int scale = 1,
                    const std::map<int32_t, std::vector<std::string>>* fill = nullptr);
