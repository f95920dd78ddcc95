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
    const int64_t w = width, h = height;
    // PVRTC counts its bits over at least its minimum area (16 x 8 or 8 x 8 pixels), whatever the size asked; ETC and
    // EAC are counted in whole 4 x 4 blocks, at least one (their minimum area): the device takes exactly that many
    // bytes for a level whose side is not a multiple of 4, as the data holds them.
    switch (format) {
    case 30:
    case 31:
        return (std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 + 7) / 8;
    case 32:
    case 33:
        return (std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return std::max<int64_t>((w + 3) / 4, 1) * std::max<int64_t>((h + 3) / 4, 1) * 8;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return std::max<int64_t>((w + 3) / 4, 1) * std::max<int64_t>((h + 3) / 4, 1) * 16;
    default:
        break;
    }
    if (width <= 0 || height <= 0)
        return 0;
    switch (format) {
    case kTexFormatDXT1:
    case 35:
        return ((w + 3) / 4) * ((h + 3) / 4) * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return ((w + 3) / 4) * ((h + 3) / 4) * 16;
    case 38:
    case 39:
    case 40:
        return 0;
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

ImageReference::ImageReference(int width_, int height_, int rowBytes_, int format_, void* pixels)
    : format(format_), width(width_), height(height_), rowBytes(rowBytes_) {
    if (pixels != nullptr && width_ > 0 && height_ > 0 && IsPixelAddressableFormat(format_))
        data = static_cast<uint8_t*>(pixels);
}
