// Software decoding of the block-compressed formats for GPUs without them: DXT1 (BC1), DXT3 (BC2), DXT5 (BC3),
// ATC RGB and ATC RGBA with interpolated alpha.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/gfx/AstcDecoder.h"
#include "engine/gfx/TextureFormats.h"

namespace {

void Rgb565(uint16_t c, uint8_t out[3]) {
    const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    out[0] = uint8_t((r << 3) | (r >> 2));
    out[1] = uint8_t((g << 2) | (g >> 4));
    out[2] = uint8_t((b << 3) | (b >> 2));
}

uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// The colour half of a block into 16 RGBA pixels; `fourColors` forces the four-colour mode (DXT3 and DXT5).
void DecodeColorBlock(const uint8_t* block, bool fourColors, uint8_t pixels[16][4]) {
    const uint16_t c0 = ReadU16(block), c1 = ReadU16(block + 2);
    uint8_t palette[4][4];
    Rgb565(c0, palette[0]);
    Rgb565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    if (fourColors || c0 > c1) {
        for (int i = 0; i < 3; ++i) {
            palette[2][i] = uint8_t((2 * palette[0][i] + palette[1][i]) / 3);
            palette[3][i] = uint8_t((palette[0][i] + 2 * palette[1][i]) / 3);
        }
        palette[2][3] = palette[3][3] = 255;
    } else {
        for (int i = 0; i < 3; ++i) {
            palette[2][i] = uint8_t((palette[0][i] + palette[1][i]) / 2);
            palette[3][i] = 0;
        }
        palette[2][3] = 255;
        palette[3][3] = 0;
    }
    const uint32_t bits =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    for (int p = 0; p < 16; ++p)
        std::memcpy(pixels[p], palette[(bits >> (2 * p)) & 3], 4);
}

uint8_t Expand5(int v) {
    return uint8_t((v << 3) | (v >> 2));
}

// An ATC colour block: colour 0 is RGB555 with the mode in its top bit, colour 1 RGB565. Mode 0 interpolates at 3/8
// and 5/8; mode 1 has black, colour 0 less a quarter of colour 1, colour 0 and colour 1.
void DecodeAtcColorBlock(const uint8_t* block, uint8_t pixels[16][4]) {
    const uint16_t q0 = ReadU16(block), q1 = ReadU16(block + 2);
    const uint8_t c0[3] = {Expand5((q0 >> 10) & 31), Expand5((q0 >> 5) & 31), Expand5(q0 & 31)};
    uint8_t c1[3];
    Rgb565(q1, c1);
    uint8_t palette[4][4];
    for (int i = 0; i < 3; ++i) {
        if (q0 & 0x8000u) {
            palette[0][i] = 0;
            palette[1][i] = uint8_t(std::max(0, c0[i] - c1[i] / 4));
            palette[2][i] = c0[i];
        } else {
            palette[0][i] = c0[i];
            palette[1][i] = uint8_t((5 * c0[i] + 3 * c1[i]) / 8);
            palette[2][i] = uint8_t((3 * c0[i] + 5 * c1[i]) / 8);
        }
        palette[3][i] = c1[i];
    }
    for (auto& entry : palette)
        entry[3] = 255;
    const uint32_t bits =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    for (int p = 0; p < 16; ++p)
        std::memcpy(pixels[p], palette[(bits >> (2 * p)) & 3], 4);
}

void DecodeExplicitAlpha(const uint8_t* block, uint8_t pixels[16][4]) {
    for (int p = 0; p < 16; ++p) {
        const int nibble = (block[p / 2] >> (4 * (p & 1))) & 15;
        pixels[p][3] = uint8_t(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t pixels[16][4]) {
    uint8_t a[8];
    a[0] = block[0];
    a[1] = block[1];
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; ++i)
            a[i + 1] = uint8_t(((7 - i) * a[0] + i * a[1]) / 7);
    } else {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = uint8_t(((5 - i) * a[0] + i * a[1]) / 5);
        a[6] = 0;
        a[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int p = 0; p < 16; ++p)
        pixels[p][3] = a[(bits >> (3 * p)) & 7];
}

} // namespace

namespace {
ExtraTextureDecoder g_ExtraTextureDecoder = nullptr;
} // namespace

void SetExtraTextureDecoder(ExtraTextureDecoder decoder) {
    g_ExtraTextureDecoder = decoder;
}

ExtraTextureDecoder GetExtraTextureDecoder() {
    return g_ExtraTextureDecoder;
}

bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int width4, int height4,
                                   void* destination) {
    // Rows are width4 pixels apart. A destination smaller than the image gets the pixels inside it; nothing is
    // written past it, nor right of or below the image's own pixels.
    if (destination == nullptr || width4 <= 0 || height4 <= 0)
        return false;
    const int keptWidth = std::min(width, width4), keptHeight = std::min(height, height4);
    if (format >= kTexFormatASTC_First && format <= kTexFormatASTC_Last) {
        static const int kFootprints[6] = {4, 5, 6, 8, 10, 12};
        const int block = kFootprints[(format - kTexFormatASTC_First) % 6];
        auto* out = static_cast<uint8_t*>(destination);
        // Decoded in place only where its rows are the destination's.
        const bool whole = width4 == width && height4 >= height;
        std::vector<uint8_t> scratch(whole ? 0 : size_t(width) * size_t(height) * 4);
        uint8_t* decoded = whole ? out : scratch.data();
        if (!DecodeASTCImage(static_cast<const uint8_t*>(source), CalculateImageSize(width, height, format), width,
                             height, block, block, decoded))
            return false;
        // The RGB formats are opaque whatever the blocks hold.
        if (format < kTexFormatASTC_First + 6)
            for (int64_t i = 0, n = int64_t(width) * height; i < n; ++i)
                decoded[i * 4 + 3] = 255;
        if (!whole)
            for (int y = 0; y < keptHeight; ++y)
                std::memcpy(out + size_t(y) * size_t(width4) * 4, decoded + size_t(y) * size_t(width) * 4,
                            size_t(keptWidth) * 4);
        return true;
    }
    // ETC1 blocks are ETC2 RGB blocks (ETC1 never uses the code points ETC2 added).
    if (format == kTexFormatETC_RGB4)
        format = kTexFormatETC2_RGB;
    const bool atc = format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8;
    if (format != kTexFormatDXT1 && format != kTexFormatDXT3 && format != kTexFormatDXT5 && !atc)
        return g_ExtraTextureDecoder != nullptr &&
               g_ExtraTextureDecoder(format, width, height, source, width4, height4, destination);
    if (source == nullptr || width <= 0 || height <= 0)
        return false;
    const int blockBytes = format == kTexFormatDXT1 || format == kTexFormatATC_RGB4 ? 8 : 16;
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    const auto* in = static_cast<const uint8_t*>(source);
    auto* out = static_cast<uint8_t*>(destination);
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx, in += blockBytes) {
            uint8_t pixels[16][4];
            if (format == kTexFormatDXT1) {
                DecodeColorBlock(in, false, pixels);
            } else if (format == kTexFormatATC_RGB4) {
                DecodeAtcColorBlock(in, pixels);
            } else if (format == kTexFormatATC_RGBA8) {
                DecodeAtcColorBlock(in + 8, pixels);
                DecodeInterpolatedAlpha(in, pixels);
            } else {
                DecodeColorBlock(in + 8, true, pixels);
                if (format == kTexFormatDXT3)
                    DecodeExplicitAlpha(in, pixels);
                else
                    DecodeInterpolatedAlpha(in, pixels);
            }
            // Pixels of the block past the image's or the destination's edge are dropped.
            for (int y = 0; y < 4; ++y) {
                const int py = by * 4 + y;
                if (py >= keptHeight)
                    break;
                for (int x = 0; x < 4; ++x) {
                    const int px = bx * 4 + x;
                    if (px < keptWidth)
                        std::memcpy(out + (size_t(py) * size_t(width4) + size_t(px)) * 4, pixels[y * 4 + x], 4);
                }
            }
        }
    }
    return true;
}

bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int width4, int height4,
                                   void* destination, int mipLevel) {
    (void)mipLevel;
    return DecompressNativeTextureFormat(format, width, height, source, width4, height4, destination);
}
