#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image/ImageFiles.h"

// A whole PNG of the given size (every pixel opaque orange): the GameCenter photos are read for their header's size,
// and a script's texture of the photo is loaded from the encoding.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) { // ARGB
        pixels[i] = 255;
        pixels[i + 1] = 255;
        pixels[i + 2] = 128;
        pixels[i + 3] = 0;
    }
    ImageReference image(static_cast<int>(width), static_cast<int>(height), static_cast<int>(width) * 4,
                         kTexFormatARGB32, pixels.data());
    DynamicArray<uint8_t> png;
    ConvertImageToPNGBuffer(image, png);
    return std::string(png.begin(), png.end());
}
