#pragma once

// The 2D layer's bitmap-string font sheets from the project's pixel font (StringFontBuilder.cpp says how they are
// drawn): a 512 x 384 RGBA sheet, rows bottom-up as textures keep them, white with coverage as alpha. `table` 0
// is the "nrodin1" glyph table, 1 the "htechno" one; `thick` widens every glyph by one pixel.

#include <cstdint>
#include <string>
#include <vector>

bool BuildStringFontSheet(const std::string& pixelFontJson, int table, bool thick, std::vector<uint8_t>& rgba,
                          std::string& why);
