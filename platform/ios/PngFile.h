#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ios {

// An 8-bit RGBA picture, top row first, rows tightly packed.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;
};

// Writes tightly packed RGBA rows as a PNG. `bottomUp`: the rows come bottom row first (GL read-back
// order) and are flipped. False (logged) when the data is short or the file cannot be written; a
// partly written file is removed.
bool WritePngRGBA(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool bottomUp);

// Reads any PNG (palette, grey, 16-bit and alpha-less ones are converted) into 8-bit RGBA.
// False (logged) when the file is missing, not a PNG, corrupt or larger than 16384 pixels a side.
bool ReadPngRGBA(const std::string& path, PngImage& out);

} // namespace ios
