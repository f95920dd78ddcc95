#pragma once

#include <cstdint>
#include <string>

// The first bytes of a PNG of the given size: enough for its header, which is all the GameCenter photos are read
// for.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 255);
    return png + std::string("\x08\x06\0\0\0", 5);
}
