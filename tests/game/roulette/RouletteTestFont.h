#pragma once

// A font of the printable ASCII letters, each 10 x 20 pixels with an advance of half an em, written in the font
// file's layout: texts get their real widths without the built world's font.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/gui3d/bitmapfont/Data.h"

namespace RouletteTests {

inline Ref<BitmapFont::Data> AsciiFont() {
    std::vector<uint8_t> b;
    auto put = [&](int v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(unsigned(v) >> 8));
    };
    const int count = 0x7f - 0x20;
    put(0), put(0), put(0), put(24), put(20), put(count), put(256), put(256);
    put(0), put(count);
    for (int group = 1; group < 256; ++group)
        put(0), put(0);
    for (int i = 0; i < count; ++i) {
        put(0x20 + i), put(2048), put(i % 16 * 12), put(i / 16 * 22);
        b.insert(b.end(), {0, 20, 10, 20});
    }
    b.push_back(0);
    std::string error;
    Ref<BitmapFont::Data> font = BitmapFont::Data::Read(b, "ascii font", error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

} // namespace RouletteTests
