#include "engine/gfx/TextureFormats.h"

#include <algorithm>
#include <cstring>

bool IsCompressedTextureFormat(int format) {
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

int GetBytesPerPixel(int format) {
    switch (format) {
    case kTexFormatAlpha8:
        return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case kTexFormatRGBA4444:
    case kTexFormatAlphaLum16:
        return 2;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32:
        return 4;
    case kTexFormatRGBAHalf:
        return 8;
    case kTexFormatARGBFloat:
        return 16;
    default:
        return 0;
    }
}

int64_t CalculateImageSize(int width, int height, int format) {
    if (width <= 0 || height <= 0)
        return 0;
    const int64_t w = width, h = height;
    switch (format) {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case 35:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return ((w + 3) / 4) * ((h + 3) / 4) * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return ((w + 3) / 4) * ((h + 3) / 4) * 16;
    case 38:
    case 39:
    case 40:
        return 0;
    case 30:
    case 31:
        return (std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 + 7) / 8;
    case 32:
    case 33:
        return (std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 + 7) / 8;
    default:
        if (format >= kTexFormatASTC_First && format <= kTexFormatASTC_Last) {
            static const int kFootprints[6] = {4, 5, 6, 8, 10, 12};
            const int64_t b = kFootprints[(format - kTexFormatASTC_First) % 6];
            return ((w + b - 1) / b) * ((h + b - 1) / b) * 16;
        }
        return w * h * GetBytesPerPixel(format);
    }
}

int GetRowBytes(int width, int format) {
    return width * GetBytesPerPixel(format);
}

namespace {

uint8_t Expand4(unsigned v) {
    return uint8_t(v * 17);
}

bool ReadPixel(int format, const uint8_t* p, uint8_t rgba[4]) {
    switch (format) {
    case kTexFormatAlpha8:
        rgba[0] = rgba[1] = rgba[2] = 255;
        rgba[3] = p[0];
        return true;
    case kTexFormatRGB24:
        rgba[0] = p[0];
        rgba[1] = p[1];
        rgba[2] = p[2];
        rgba[3] = 255;
        return true;
    case kTexFormatRGBA32:
        std::memcpy(rgba, p, 4);
        return true;
    case kTexFormatARGB32:
        rgba[0] = p[1];
        rgba[1] = p[2];
        rgba[2] = p[3];
        rgba[3] = p[0];
        return true;
    case kTexFormatBGRA32:
        rgba[0] = p[2];
        rgba[1] = p[1];
        rgba[2] = p[0];
        rgba[3] = p[3];
        return true;
    case kTexFormatRGB565: {
        const unsigned v = unsigned(p[0]) | (unsigned(p[1]) << 8);
        rgba[0] = uint8_t(((v >> 11) & 31) * 255 / 31);
        rgba[1] = uint8_t(((v >> 5) & 63) * 255 / 63);
        rgba[2] = uint8_t((v & 31) * 255 / 31);
        rgba[3] = 255;
        return true;
    }
    case kTexFormatRGBA4444:
    case kTexFormatARGB4444: {
        const unsigned v = unsigned(p[0]) | (unsigned(p[1]) << 8);
        const unsigned n[4] = {(v >> 12) & 15, (v >> 8) & 15, (v >> 4) & 15, v & 15};
        const int first = format == kTexFormatRGBA4444 ? 0 : 1; // ARGB keeps alpha in the top nibble
        for (int c = 0; c < 3; ++c)
            rgba[c] = Expand4(n[(first + c) % 4]);
        rgba[3] = Expand4(format == kTexFormatRGBA4444 ? n[3] : n[0]);
        return true;
    }
    default:
        return false;
    }
}

bool WritePixel(int format, const uint8_t rgba[4], uint8_t* p) {
    switch (format) {
    case kTexFormatAlpha8:
        p[0] = rgba[3];
        return true;
    case kTexFormatRGB24:
        std::memcpy(p, rgba, 3);
        return true;
    case kTexFormatRGBA32:
        std::memcpy(p, rgba, 4);
        return true;
    case kTexFormatARGB32:
        p[0] = rgba[3];
        p[1] = rgba[0];
        p[2] = rgba[1];
        p[3] = rgba[2];
        return true;
    case kTexFormatBGRA32:
        p[0] = rgba[2];
        p[1] = rgba[1];
        p[2] = rgba[0];
        p[3] = rgba[3];
        return true;
    case kTexFormatRGB565: {
        const unsigned v = ((rgba[0] >> 3) << 11) | ((rgba[1] >> 2) << 5) | (rgba[2] >> 3);
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool BlitImage(const ImageReference& source, ImageReference& destination) {
    const int sb = GetBytesPerPixel(source.format), db = GetBytesPerPixel(destination.format);
    uint8_t probe[4] = {};
    uint8_t scratch[8] = {};
    if (sb == 0 || db == 0 || !ReadPixel(source.format, scratch, probe) ||
        !WritePixel(destination.format, probe, scratch))
        return false;
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = source.data + int64_t(y) * source.rowBytes;
        uint8_t* d = destination.data + int64_t(y) * destination.rowBytes;
        for (int x = 0; x < width; ++x) {
            uint8_t rgba[4];
            ReadPixel(source.format, s + x * sb, rgba);
            WritePixel(destination.format, rgba, d + x * db);
        }
    }
    return true;
}
