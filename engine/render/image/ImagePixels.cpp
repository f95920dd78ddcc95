/*
 * Reads and writes single pixels, samples with bilinear filtering, copies rectangles out as
 * colours, and decompresses whole block-compressed images. Uncompressed reads go through one
 * format switch, while DXT reads find and decode just the 4x4 blocks they touch. Single-pixel
 * access wraps or clamps its coordinates, whereas rectangle reads demand a rectangle inside the
 * image. The read functions take tightly packed rows of width pixels; only the pixel write uses a
 * view's own row stride. Unsupported formats in pixel access are logged, and single reads and
 * samples then return white.
 */
#include "engine/render/image/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/image/ETC2Decoder.h"
#include "engine/render/image/PVRTCDecoder.h"

namespace {

const char kSetPixelFormatMessage[] = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char kGetPixelFormatMessage[] =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

bool IsDXTFormat(int format) {
    return format >= kTexFormatDXT1 && format <= kTexFormatDXT5;
}
// Formats numbered 30 to 59, except 37, have no per-pixel reader here. Callers test this before
// working out a byte offset.
bool IsOtherCompressed(int format) {
    return (format >= 30 && format <= 59 && format != 37);
}

// Brings a coordinate into 0..size-1. Wrap mode 0 repeats the image and any other value clamps to
// the edge; an empty size gives 0, which also avoids a division by zero.
int FixCoordinate(int v, int size, int wrapMode) {
    if (v >= 0 && v < size)
        return v;
    if (wrapMode != 0)
        return (size <= 0 || v < 0) ? 0 : std::min(v, size - 1);
    if (size <= 0)
        return 0;
    // C++ division rounds toward zero, so a negative value is first lifted to zero or above by
    // whole sizes. With size 4, -1 becomes 3, and -5 becomes -5 + 2 * 4 = 3.
    if (v < 0)
        v += (1 - v / size) * size;
    return v % size;
}

uint8_t ToByte(float v) {
    // Written as a negated comparison so that NaN also gives 0 and never reaches the integer cast.
    if (!(v >= 0.0f))
        return 0;
    if (v > 1.0f)
        return 255;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(v * 255.0f + 0.5f);
}

// Bytes of an uncompressed pixel as a colour; false for formats that cannot be read this way.
bool ReadBytes(int format, const uint8_t* p, ColorRGBA32& c) {
    switch (format) {
    case kTexFormatAlpha8:
        c = ColorRGBA32(255, 255, 255, p[0]);
        return true;
    case kTexFormatARGB4444:
        // A 4-bit value times 17 repeats its digit and fills the byte range: 0 stays 0 and 15
        // becomes 255. The 16-bit word is stored low byte first, so alpha and red sit in p[1].
        c = ColorRGBA32(uint8_t((p[1] & 15) * 17), uint8_t((p[0] >> 4) * 17), uint8_t((p[0] & 15) * 17),
                        uint8_t((p[1] >> 4) * 17));
        return true;
    case kTexFormatRGB24:
        c = ColorRGBA32(p[0], p[1], p[2], 255);
        return true;
    case kTexFormatRGBA32:
        c = ColorRGBA32(p[0], p[1], p[2], p[3]);
        return true;
    case kTexFormatARGB32:
        c = ColorRGBA32(p[1], p[2], p[3], p[0]);
        return true;
    case kTexFormatRGB565: {
        const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        const unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated into the low ones so that full intensity reaches 255: 31 * 8 +
        // 7 for red and blue, 63 * 4 + 3 for green.
        c = ColorRGBA32(uint8_t(r * 8 + r / 4), uint8_t(g * 4 + g / 16), uint8_t(b * 8 + b / 4), 255);
        return true;
    }
    case kTexFormatRGBA4444:
        c = ColorRGBA32(uint8_t((p[1] >> 4) * 17), uint8_t((p[1] & 15) * 17), uint8_t((p[0] >> 4) * 17),
                        uint8_t((p[0] & 15) * 17));
        return true;
    case kTexFormatBGRA32:
        c = ColorRGBA32(p[2], p[1], p[0], p[3]);
        return true;
    default:
        return false;
    }
}

// The decoded 4x4 block that holds pixel (x, y) of a DXT image. Blocks per row are ceil(width / 4), so images whose
// width is not a multiple of 4 address the right block.
bool ReadDXTBlock(const uint8_t* pixels, int width, int format, int x, int y, uint8_t out[16 * 4]) {
    const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
    const int64_t blocksPerRow = std::max((width + 3) / 4, 1);
    // For a width of 10 there are 3 blocks per row, so pixel (9, 5) lies in block 1 * 3 + 2 = 5.
    const uint8_t* block = pixels + ((y / 4) * blocksPerRow + x / 4) * blockBytes;
    return DecompressNativeTextureFormat(format, 4, 4, block, 4, 4, out);
}

// What single-pixel reads return when there are no pixels, the format is unsupported or a block
// cannot be decoded.
ColorRGBA32 kWhite32(255, 255, 255, 255);

// The w x h rectangle at (x, y) of a DXT image, inside the image: the block-aligned area around it is decoded one
// band of block rows at a time (a block row of the area is contiguous in the image), into a work area on the stack
// when it is small.
bool GetDXTPixels(const uint8_t* pixels, int width, int format, int x, int y, int w, int h, ColorRGBAf* destination) {
    constexpr size_t kStackAreaBytes = 1984;
    const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
    const int64_t blocksPerRow = std::max((width + 3) / 4, 1);
    const int x0 = x & ~3, y0 = y & ~3;
    // The span runs from the aligned start to the next multiple of 4 past the rectangle. With x =
    // 3 and w = 2, x0 is 0 and the span is 8, because the two pixels lie in different blocks.
    const int spanWidth = (x + w - x0 + 3) & ~3, spanHeight = (y + h - y0 + 3) & ~3;
    const size_t areaBytes = size_t(spanWidth) * size_t(spanHeight) * 4;
    uint8_t stackArea[kStackAreaBytes];
    // Stays empty while the area fits the stack buffer. 1984 bytes hold 31 decoded blocks of 64
    // bytes, so small reads need no allocation.
    std::vector<uint8_t> heapArea(areaBytes > kStackAreaBytes ? areaBytes : 0);
    uint8_t* area = areaBytes > kStackAreaBytes ? heapArea.data() : stackArea;
    const size_t bandBytes = size_t(spanWidth) * 4 * 4;
    for (int band = 0; band < spanHeight / 4; ++band) {
        // Each band starts a full image block row further on. Decoding several bands in one call
        // would be wrong for a partial-width area, since its block rows are not adjacent in the
        // image.
        const uint8_t* source = pixels + ((y0 / 4 + band) * blocksPerRow + x0 / 4) * blockBytes;
        if (!DecompressNativeTextureFormat(format, spanWidth, 4, source, spanWidth, 4, area + size_t(band) * bandBytes))
            return false;
    }
    for (int k = 0; k < h; ++k)
        for (int l = 0; l < w; ++l) {
            // Skips the pixels that were decoded only because of block alignment; the destination
            // itself is packed, w colours per row.
            const uint8_t* p = area + (size_t(y - y0 + k) * size_t(spanWidth) + size_t(x - x0 + l)) * 4;
            destination[int64_t(k) * w + l] = ColorRGBAf(ColorRGBA32(p[0], p[1], p[2], p[3]));
        }
    return true;
}

} // namespace

// Writes one pixel in the view's own byte order. Coordinates outside the image are wrapped or
// clamped, not ignored, and a view without pixels is left alone silently.
void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color) {
    if (!image.data)
        return;
    x = FixCoordinate(x, image.width, wrapMode);
    y = FixCoordinate(y, image.height, wrapMode);
    uint8_t* p = image.data + int64_t(y) * image.rowBytes + int64_t(x) * GetBytesPerPixel(image.format);
    switch (image.format) {
    case kTexFormatAlpha8:
        p[0] = ToByte(color.a);
        return;
    case kTexFormatRGB24:
        p[0] = ToByte(color.r), p[1] = ToByte(color.g), p[2] = ToByte(color.b);
        return;
    case kTexFormatRGBA32:
        p[0] = ToByte(color.r), p[1] = ToByte(color.g), p[2] = ToByte(color.b), p[3] = ToByte(color.a);
        return;
    case kTexFormatARGB32:
        p[0] = ToByte(color.a), p[1] = ToByte(color.r), p[2] = ToByte(color.g), p[3] = ToByte(color.b);
        return;
    case kTexFormatRGB565: {
        // Clamps and rounds to the field's range, so no field spills into its neighbour: 0.5 red
        // gives 15.5 + 0.5 = 16, and white packs to 0xFFFF.
        auto field = [](float v, float scale) { return unsigned(std::clamp(v, 0.0f, 1.0f) * scale + 0.5f); };
        const unsigned v = field(color.r, 31) << 11 | field(color.g, 63) << 5 | field(color.b, 31);
        p[0] = uint8_t(v), p[1] = uint8_t(v >> 8);
        return;
    }
    default:
        ErrorString(kSetPixelFormatMessage);
        return;
    }
}

ColorRGBA32 GetImagePixel32(const uint8_t* pixels, int width, int height, int format, int wrapMode, int x, int y) {
    if (!pixels || width <= 0 || height <= 0)
        return kWhite32;
    x = FixCoordinate(x, width, wrapMode);
    y = FixCoordinate(y, height, wrapMode);
    if (IsDXTFormat(format)) {
        uint8_t block[16 * 4];
        if (!ReadDXTBlock(pixels, width, format, x, y, block))
            return kWhite32;
        // The block holds 16 RGBA pixels row by row, so the remainders of x and y pick one: (9, 5)
        // is column 1 of row 1, at byte 20.
        const uint8_t* p = block + ((y % 4) * 4 + x % 4) * 4;
        return ColorRGBA32(p[0], p[1], p[2], p[3]);
    }
    ColorRGBA32 c;
    // The compressed test comes first so that no per-pixel offset is computed for those formats.
    // The offset uses width, not a stride, so rows with padding would be misread.
    if (IsOtherCompressed(format) || !ReadBytes(format, pixels + (int64_t(y) * width + x) * GetBytesPerPixel(format), c)) {
        ErrorString(kGetPixelFormatMessage);
        return kWhite32;
    }
    return c;
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* pixels, int width, int height, int format, int wrapMode, float u,
                                 float v) {
    const ColorRGBAf white(1, 1, 1, 1);
    if (!pixels || width <= 0 || height <= 0)
        return white;
    if (IsOtherCompressed(format) ||
        (!IsDXTFormat(format) && format != kTexFormatAlpha8 && format != kTexFormatRGB24 &&
         format != kTexFormatRGBA32 && format != kTexFormatARGB32 && format != kTexFormatBGRA32)) {
        ErrorString(kGetPixelFormatMessage);
        return white;
    }
    // There is no half-pixel shift: with a width of 4, u = 0.5 gives 2.0, which is exactly pixel 2
    // with no blending.
    const float fx = u * float(width), fy = v * float(height);
    const float flx = std::floor(fx), fly = std::floor(fy);
    const float tx = fx - flx, ty = fy - fly;
    // Bounds huge coordinates before the cast, as converting a float outside the int range is
    // undefined. It also leaves room for the + 1 of the neighbouring corners.
    const int ix = int(std::clamp(flx, -1.0e9f, 1.0e9f)), iy = int(std::clamp(fly, -1.0e9f, 1.0e9f));
    ColorRGBAf corners[4];
    const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    // An interior DXT sample decodes the block rows of its 2 x 2 footprint once, not a block per corner; the
    // rectangle comes back in the corners' order (row iy, then row iy + 1).
    const bool interior = ix >= 0 && iy >= 0 && int64_t(ix) + 1 < width && int64_t(iy) + 1 < height;
    // Samples at an edge need wrapping, which GetImagePixels does not do, so they go corner by
    // corner. The same path takes over when the block decode fails, and then only the unreadable
    // corners turn white.
    if (!(IsDXTFormat(format) && interior && GetImagePixels(pixels, width, height, format, ix, iy, 2, 2, corners)))
        for (int i = 0; i < 4; ++i)
            corners[i] = ColorRGBAf(GetImagePixel32(pixels, width, height, format, wrapMode, ix + dx[i], iy + dy[i]));
    // Blends along x in both rows, then along y between them. With tx = 0.25 and ty = 0 the result
    // is 0.75 of corner 0 plus 0.25 of corner 1.
    auto mix = [&](float ColorRGBAf::*channel) {
        return (corners[0].*channel * (1 - tx) + corners[1].*channel * tx) * (1 - ty) +
               (corners[2].*channel * (1 - tx) + corners[3].*channel * tx) * ty;
    };
    return ColorRGBAf(mix(&ColorRGBAf::r), mix(&ColorRGBAf::g), mix(&ColorRGBAf::b), mix(&ColorRGBAf::a));
}

bool GetImagePixels(const uint8_t* pixels, int width, int height, int format, int x, int y, int w, int h,
                    ColorRGBAf* destination) {
    if (w < 1 || h < 1) {
        ErrorString("Width and height must be positive");
        return false;
    }
    // The sums are widened to 64 bits so that a large x + w cannot overflow and slip past the
    // test. Each failing check below overwrites the message, so the last one is reported: a bad
    // height hides a bad width.
    if (x < 0 || y < 0 || int64_t(x) + w > width || int64_t(y) + h > height) {
        std::string message;
        if (x < 0)
            message = FormatString("Texture rectangle is out of bounds (%d < 0)", x);
        if (y < 0)
            message = FormatString("Texture rectangle is out of bounds (%d < 0)", y);
        if (int64_t(x) + w > width)
            message = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", x, w, width);
        if (int64_t(y) + h > height)
            message = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", y, h, height);
        ErrorString(message.c_str());
        return false;
    }
    if (!pixels)
        return false;
    const bool dxt = IsDXTFormat(format);
    if (!dxt) {
        ColorRGBA32 probe;
        // A trial read of zero bytes settles once whether the format is readable, which lets the
        // loop below ignore the result of ReadBytes. The two 4444 formats are readable but refused
        // here, unlike in GetImagePixel32.
        uint8_t zero[16] = {};
        if (IsOtherCompressed(format) || !ReadBytes(format, zero, probe) || format == kTexFormatARGB4444 ||
            format == kTexFormatRGBA4444) {
            ErrorString(kGetPixelFormatMessage);
            return false;
        }
    }
    if (dxt)
        return GetDXTPixels(pixels, width, format, x, y, w, h, destination);
    for (int k = 0; k < h; ++k)
        for (int l = 0; l < w; ++l) {
            ColorRGBA32 c;
            ReadBytes(format, pixels + (int64_t(y + k) * width + x + l) * GetBytesPerPixel(format), c);
            // The destination must have room for w * h colours; its row k holds image row y + k.
            destination[int64_t(k) * w + l] = ColorRGBAf(c);
        }
    return true;
}

// Decodes a whole image into the caller's buffer, choosing the decoder by format. Bad arguments,
// too little data and unknown formats return false without a log message.
bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int64_t sourceBytes,
                            int destWidth, int destHeight, uint8_t* destination) {
    if (!source || !destination || width <= 0 || height <= 0 || destWidth <= 0 || destHeight <= 0)
        return false;
    // Whole blocks are read, so the data must hold the block grid.
    const int64_t blocks = int64_t((width + 3) / 4) * ((height + 3) / 4);
    switch (format) {
    case kTexFormatDXT1:
    case kTexFormatDXT3:
    case kTexFormatDXT5: {
        if (sourceBytes < blocks * (format == kTexFormatDXT1 ? 8 : 16))
            return false;
        return DecompressNativeTextureFormat(format, width, height, source, destWidth, destHeight, destination);
    }
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        if (sourceBytes < blocks * 8)
            return false;
        (format == kTexFormatETC2_RGB ? DecodeETC2RGB : DecodeETC2RGBA1)(destination, source, width, height,
                                                                         destWidth, destHeight);
        return true;
    case kTexFormatETC2_RGBA8:
        if (sourceBytes < blocks * 16)
            return false;
        DecodeETC2RGBA8(destination, source, width, height, destWidth, destHeight);
        return true;
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED: {
        // Two-channel EAC stores one 8-byte block per channel, so it needs twice the data of the
        // single-channel form.
        const bool two = format == kTexFormatEAC_RG || format == kTexFormatEAC_RG_SIGNED;
        if (sourceBytes < blocks * (two ? 16 : 8))
            return false;
        DecodeEAC(destination, source, width, height, two,
                  format == kTexFormatEAC_R_SIGNED || format == kTexFormatEAC_RG_SIGNED, destWidth, destHeight);
        return true;
    }
    case 30:
    case 31:
    case 32:
    case 33:
        // The block count above is not applied to these formats; the byte count goes to the
        // decoder, whose result is returned. The flag is true for 30 and 31 and false for 32 and
        // 33.
        return DecodePVRTC(destination, source, sourceBytes, width, height, format <= 31, destWidth, destHeight);
    default:
        return false;
    }
}
