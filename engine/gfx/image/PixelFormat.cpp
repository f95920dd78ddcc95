/*
 * Turns texture format numbers into channel-mask descriptors, allocates scratch pixels and
 * converts between float and half. Descriptors keep widths and top bits computed from their masks,
 * so equality compares only the format word and masks. The half conversions read two tables that
 * InitHalfTables must have filled first; floats for which the exponent table holds 0 go through
 * FloatToHalfSlow.
 */
#include "engine/gfx/image/PixelFormat.h"

#include <bit>
#include <cstring>

#include "engine/core/math/HalfConverter.h"

void GetMaskWidthAndTop(uint32_t mask, uint8_t& width, uint8_t& top) {
    if (mask == 0) {
        width = 0;
        top = 255;
        return;
    }
    // For 0x07E0 the highest set bit is 10 and the lowest 5, giving top 10 and width 6. A zero
    // mask has to return earlier, since its high would come out as -1.
    const int high = 31 - std::countl_zero(mask);
    const int low = std::countr_zero(mask);
    top = uint8_t(high);
    width = uint8_t(high - low + 1);
}

PixelFormatDesc::PixelFormatDesc(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                                 uint32_t kind)
    : format(uint32_t(bitsPerPixel) | kind | kPixelLayoutRGBA), redMask(red), greenMask(green), blueMask(blue),
      alphaMask(alpha) {
    GetMaskWidthAndTop(blue, widths[kChannelBlue], tops[kChannelBlue]);
    GetMaskWidthAndTop(green, widths[kChannelGreen], tops[kChannelGreen]);
    GetMaskWidthAndTop(red, widths[kChannelRed], tops[kChannelRed]);
    GetMaskWidthAndTop(alpha, widths[kChannelAlpha], tops[kChannelAlpha]);
}

PixelFormatDesc PixelFormatDesc::LuminanceAlpha(uint32_t luminance, uint32_t alpha) {
    PixelFormatDesc desc;
    // Packed kind, luminance-alpha layout and 8 bits per pixel in one word. The red and green
    // masks stay 0, and luminance travels in the blue slot.
    desc.format = 0x88000008u;
    desc.blueMask = luminance;
    desc.alphaMask = alpha;
    GetMaskWidthAndTop(luminance, desc.widths[kChannelBlue], desc.tops[kChannelBlue]);
    GetMaskWidthAndTop(alpha, desc.widths[kChannelAlpha], desc.tops[kChannelAlpha]);
    return desc;
}

bool PixelFormatDesc::operator==(const PixelFormatDesc& other) const {
    return format == other.format && redMask == other.redMask && greenMask == other.greenMask &&
           blueMask == other.blueMask && alphaMask == other.alphaMask;
}

// RowBlitter applies packed masks to a little-endian integer, so a red mask of 0x0000FF means the
// first byte in memory. Formats 2, 7, 8 and 14 equal entries of its specialised list; altering
// their masks would move them to the generic kernels.
PixelFormatDesc GetPixelFormatDesc(int textureFormat) {
    switch (textureFormat) {
    case 1:
        return PixelFormatDesc::LuminanceAlpha(0, 0xFF);
    case 2:
        return PixelFormatDesc(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelKindPacked);
    case 3:
        return PixelFormatDesc(24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kPixelKindPacked);
    case 4:
        return PixelFormatDesc(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, kPixelKindPacked);
    case 5:
        return PixelFormatDesc(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kPixelKindPacked);
    case 6:
        // Here the masks are single bits, one per channel, not bit fields within the pixel. Their
        // order differs from format 17, where red has bit 0.
        return PixelFormatDesc(128, 1u << 1, 1u << 2, 1u << 3, 1u << 0, kPixelKindFloat);
    case 7:
        return PixelFormatDesc(16, 0xF800, 0x07E0, 0x001F, 0, kPixelKindPacked);
    case 8:
        return PixelFormatDesc(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelKindPacked);
    case 13:
        return PixelFormatDesc(16, 0xF000, 0x0F00, 0x00F0, 0x000F, kPixelKindPacked);
    case 14:
        return PixelFormatDesc(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelKindPacked);
    case 17:
        return PixelFormatDesc(64, 1u << 0, 1u << 1, 1u << 2, 1u << 3, kPixelKindHalf);
    default:
        return PixelFormatDesc();
    }
}

ScratchSurface::ScratchSurface(int w, int h, const PixelFormatDesc& desc) {
    width = w;
    height = h;
    format = desc;
    const int bpp = desc.BytesPerPixel();
    rowBytes = w * bpp;
    // Rows are tightly packed. Widening to size_t before multiplying keeps the byte count from
    // overflowing int.
    pixels = new uint8_t[size_t(bpp) + size_t(w) * size_t(bpp) * size_t(h)];
}

ScratchSurface::~ScratchSurface() {
    delete[] pixels;
}

namespace {

// Half h's float bits, and for a float's sign and exponent (its top 9 bits) the half's sign and exponent where the
// value is a normal half without rounding into the next exponent (0: the slow conversion decides).
uint32_t g_HalfToFloatTable[65536];
uint16_t g_FloatToHalfExponentTable[512];

// Built by the unit's static initialisation, before any blit can run; read-only afterwards.
const bool g_HalfTablesReady = (InitHalfTables(), true);

uint16_t FloatToHalfSlow(uint32_t bits) {
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const int exponent = int((bits >> 23) & 0xFF);
    int e = exponent - 112;
    uint32_t m = bits & 0x7FFFFF;
    if (exponent == 255)
        return uint16_t(sign | 0x7C00 | (m >> 13));
    if (e <= 0) {
        // Too small for the least half subnormal: positive zero, the sign is not kept.
        if (e < -10)
            return 0;
        // Restores the implicit leading one, then shifts by 1 to 11. At e = -10 a bare leading one
        // becomes 0x1000 and rounds up to 1, the least subnormal.
        m = (m | 0x800000) >> (1 - e);
        if (m & 0x1000)
            m += 0x2000;
        return uint16_t(sign | (m >> 13));
    }
    if (m & 0x1000) {
        m += 0x2000;
        // The mantissa overflowed, so the exponent steps up: 65520 has e = 30 and mantissa
        // 0x7FF000, reaches e = 31 and becomes infinity.
        if (m & 0x800000) {
            m = 0;
            ++e;
        }
    }
    if (e >= 31)
        return uint16_t(sign | 0x7C00);
    return uint16_t(sign | (uint32_t(e) << 10) | (m >> 13));
}

} // namespace

void InitHalfTables() {
    for (uint32_t h = 0; h < 65536; ++h)
        g_HalfToFloatTable[h] = std::bit_cast<uint32_t>(HalfToFloat(uint16_t(h)));
    for (uint32_t i = 0; i < 512; ++i) {
        const uint32_t e = i & 0xFF;
        // Exponents 113 to 141 map to half exponents 1 to 29. 142 is left out because rounding
        // there could carry into 31, the infinity exponent.
        g_FloatToHalfExponentTable[i] =
            e >= 113 && e <= 141 ? uint16_t(((e - 112) << 10) | ((i & 0x100) ? 0x8000 : 0)) : 0;
    }
}

float BlitHalfToFloat(uint16_t half) {
    return std::bit_cast<float>(g_HalfToFloatTable[half]);
}

uint16_t BlitFloatToHalf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    // Both zeros give positive zero.
    if ((bits & 0x7FFFFFFF) == 0)
        return 0;
    // The shift leaves sign and exponent as the index. Just below 2.0, 0x3FFFFFFF looks up 0x3C00
    // and its mantissa rounds to 0x400, so the sum is 0x4000, exactly 2.0.
    const uint16_t e = g_FloatToHalfExponentTable[bits >> 23];
    // Rounding carries into the exponent (ties away from zero).
    return e != 0 ? uint16_t(e + (((bits & 0x7FFFFF) + 0x1000) >> 13)) : FloatToHalfSlow(bits);
}
