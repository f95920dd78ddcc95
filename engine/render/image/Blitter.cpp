/*
 * Copies, converts, scales, flips and pastes rectangles of pixels between surfaces of different
 * formats. BlitPixels picks one of three routes: plain row copies when format and scale stay the
 * same, integer shifts and masks when both formats are packed, and four floats per pixel
 * otherwise. The float route calls BlitPixels again to move a packed side through a BGRA scratch
 * surface, and that inner call stays on the first two routes. PasteSurface clips and then uses
 * BlitPixels, while FlipSurfaceY works in place by itself. Conversion and scaling terms are worked
 * out once per blit, and nothing is kept between calls.
 */
#include "engine/render/image/Blitter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/HalfConverter.h"

namespace {

// Indexes of the specialised packed formats (0 = none).
enum {
    // The order must match kList in SpecialisedIndex, whose loop index is returned as one of these
    // values.
    kBlitFmtNone = 0,
    kBlitFmtRGB332,
    kBlitFmtRGB565,
    kBlitFmtRGB888,
    kBlitFmtARGB1555,
    kBlitFmtARGB4444,
    kBlitFmtARGB8888
};

// Matches the whole description exactly, so a format with the same size but other masks counts as
// kBlitFmtNone and takes the generic code.
int SpecialisedIndex(const PixelFormatDesc& desc) {
    static const PixelFormatDesc kList[7] = {
        PixelFormatDesc(),
        PixelFormatDesc(8, 0xE0, 0x1C, 0x03, 0, kPixelKindPacked),
        PixelFormatDesc(16, 0xF800, 0x07E0, 0x001F, 0, kPixelKindPacked),
        PixelFormatDesc(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelKindPacked),
        PixelFormatDesc(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelKindPacked),
        PixelFormatDesc(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelKindPacked),
        PixelFormatDesc(32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, kPixelKindPacked),
    };
    // Starts at 1 because entry 0 is only a placeholder for kBlitFmtNone.
    for (int i = 1; i < 7; ++i)
        if (kList[i] == desc)
            return i;
    return kBlitFmtNone;
}

// Builds the value byte by byte with the lowest address least significant, so bytes 34 12 (hex)
// give 0x1234 on any host. This needs no alignment and never reads past a three-byte pixel.
uint32_t LoadPixel(const uint8_t* p, int bpp) {
    uint32_t v = 0;
    for (int i = 0; i < bpp; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void StorePixel(uint8_t* p, int bpp, uint32_t v) {
    for (int i = 0; i < bpp; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Positive shifts go left, negative ones right. Distances of 32 or more are undefined for a 32-bit
// value in C++, so they are answered with 0 here.
uint32_t ShiftBy(uint32_t v, int shift) {
    if (shift >= 32 || shift <= -32)
        return 0;
    return shift >= 0 ? v << shift : v >> -shift;
}

// One channel's move from the source pixel into its place: (pixel shifted) & mask.
struct ChannelTerm {
    int shift = 0;
    uint32_t mask = 0;
    // A zero mask marks a channel missing on either side; it then adds no bits to the result.
    uint32_t Apply(uint32_t p) const { return mask ? ShiftBy(p, shift) & mask : 0; }
};

struct ConvertTerms {
    ChannelTerm rgba[4];   // red, green, blue, alpha into the destination (four-channel) or into bytes (two-channel)
    ChannelTerm luminance; // where the 8-bit luminance goes (two-channel destinations)
    uint32_t alphaFill = 0;
    bool toLuminance = false;
    int pairRule = 0; // 1: ARGB1555->4444, 2: ARGB1555->8888, 3: ARGB4444->8888
};

// Index of the mask's highest set bit. Packed formats use it to line channels up; the float code
// uses it as the channel's element number within a pixel.
int TopOf(uint32_t mask) {
    uint8_t w, t;
    GetMaskWidthAndTop(mask, w, t);
    return t;
}

// Turns two format descriptions into shifts and masks, so ConvertPixel has no masks to analyse per
// pixel.
ConvertTerms SetupConvert(const PixelFormatDesc& d, const PixelFormatDesc& s) {
    ConvertTerms terms;
    const bool sourceLum = s.IsLuminanceAlpha();
    // A luminance format keeps its grey value in blueMask; feeding it to all three colours gives a
    // grey pixel.
    const uint32_t sourceColor[3] = {sourceLum ? s.blueMask : s.redMask, sourceLum ? s.blueMask : s.greenMask,
                                     s.blueMask};
    const uint32_t destColor[3] = {d.redMask, d.greenMask, d.blueMask};
    // Lines up the top bits of both fields and keeps the bits they share. Red 0xF800 to 0xFF0000
    // shifts by 23 - 15 = 8 with mask 0xF80000, so a full five-bit red becomes 0xF8: the low bits
    // stay zero rather than being filled.
    auto place = [](uint32_t src, uint32_t dst) {
        ChannelTerm term;
        if (src && dst) {
            term.shift = TopOf(dst) - TopOf(src);
            term.mask = dst & ShiftBy(src, term.shift);
        }
        return term;
    };
    if (d.IsLuminanceAlpha()) {
        terms.toLuminance = true;
        for (int c = 0; c < 3; ++c) {
            if (!sourceColor[c])
                continue;
            // Brings each colour's top bit to bit 7 for LuminanceOf. Green 0x07E0 has its top at
            // bit 10, so it shifts by -3 and keeps mask 0xFC.
            terms.rgba[c].shift = 7 - TopOf(sourceColor[c]);
            terms.rgba[c].mask = ShiftBy(sourceColor[c], terms.rgba[c].shift) & 0xFF;
        }
        if (d.blueMask) {
            // Fits the 8-bit luminance under the top bit of its field. With mask 0x0F, n is 4 and
            // the shift is -4, so 0xC8 is stored as 0x0C; with a field ending at bit 15 it moves
            // left by 8.
            const int n = TopOf(d.blueMask) + 1;
            const int left = n > 8 ? n - 8 : 0, right = n > 8 ? 0 : 8 - n;
            terms.luminance.shift = left - right;
            terms.luminance.mask = d.blueMask & ((0xFFu >> right) << left);
        }
    } else {
        for (int c = 0; c < 3; ++c)
            terms.rgba[c] = place(sourceColor[c], destColor[c]);
    }
    terms.rgba[3] = place(s.alphaMask, d.alphaMask);
    // A source without alpha yields an opaque pixel: every alpha bit of the destination is set.
    terms.alphaFill = s.alphaMask ? 0 : d.alphaMask;
    // For these pairs a plain shift would not reach full alpha: the single bit of ARGB1555 would
    // become 8 of 15 in ARGB4444. ConvertPixel therefore widens alpha itself; the colours still
    // use the plain shifts.
    const int si = SpecialisedIndex(s), di = SpecialisedIndex(d);
    if (si == kBlitFmtARGB1555 && di == kBlitFmtARGB4444)
        terms.pairRule = 1;
    else if (si == kBlitFmtARGB1555 && di == kBlitFmtARGB8888)
        terms.pairRule = 2;
    else if (si == kBlitFmtARGB4444 && di == kBlitFmtARGB8888)
        terms.pairRule = 3;
    return terms;
}

// White gives 76 + 149 + 29 = 254 because each product loses its fraction, so 254 and not 255 is
// the brightest result.
uint8_t LuminanceOf(uint32_t r, uint32_t g, uint32_t b) {
    // Each product in single precision, truncated, as the luminance table holds them.
    const uint32_t sum = uint32_t(float(r) * 0.299f) + uint32_t(float(g) * 0.587f) + uint32_t(float(b) * 0.114f);
    return uint8_t(std::min<uint32_t>(sum, 254));
}

// Applies the terms from SetupConvert to one pixel. At most one of alphaFill and the source's
// alpha contributes, since alphaFill is 0 when the source has alpha.
uint32_t ConvertPixel(const ConvertTerms& t, uint32_t p) {
    if (t.toLuminance) {
        const uint32_t lum = LuminanceOf(t.rgba[0].Apply(p), t.rgba[1].Apply(p), t.rgba[2].Apply(p));
        return t.luminance.Apply(lum) | t.rgba[3].Apply(p) | t.alphaFill;
    }
    uint32_t out = t.rgba[0].Apply(p) | t.rgba[1].Apply(p) | t.rgba[2].Apply(p) | t.alphaFill;
    switch (t.pairRule) {
    case 1:
        return out | ((p & 0x8000) ? 0xF000u : 0u);
    case 2:
        return out | ((p & 0x8000) ? 0xFF000000u : 0u);
    case 3:
        // Multiplying by 0x11 repeats the four bits: alpha 0xA becomes 0xAA, and 0xF becomes 0xFF.
        return out | ((p >> 12) & 0xF) * 0x11u << 24;
    default:
        return out | t.rgba[3].Apply(p);
    }
}

// 16.16 steps of a scaling along one axis.
void ScaleSteps(int dst, int src, bool bilinear, uint32_t& start, uint32_t& step) {
    // Nearest sampling starts half a step in, at the centre of each destination pixel. Going from
    // 4 to 2 pixels the step is 2.0 and the start 1.0, which picks source pixels 1 and 3. dst must
    // not be 0; BlitPixels turns empty surfaces away first.
    if (!bilinear) {
        step = uint32_t((int64_t(src) * 65536) / dst);
        start = step / 2;
    } else if (dst < src) {
        step = uint32_t((int64_t(src) * 65536) / dst);
        // Moves back half a source pixel so the fraction blends the two pixels around the centre:
        // 4 to 2 samples at 0.5 and 2.5. The step is above 1.0 here, so the subtraction cannot
        // wrap below zero.
        start = step / 2 - 32768;
    } else {
        // Maps first pixel to first and last to last: 2 to 3 pixels gives a step of 0.5 and
        // positions 0, 0.5 and 1. The max avoids dividing by zero for a single destination pixel.
        step = uint32_t((int64_t(src) * 65536 - 65536) / std::max(dst - 1, 1));
        start = 0;
    }
}

// The 8-bit window of one channel for generic bilinear filtering.
struct WindowTerm {
    // The default right shift of 32 is never carried out, because Read and Write test the mask
    // first.
    int left = 0, right = 32;
    uint32_t mask = 0;
    uint32_t Read(uint32_t p) const { return mask ? ((p >> right) << left) & 0xFF : 0; }
    uint32_t Write(uint32_t v) const { return mask ? ((v >> left) << right) & mask : 0; }
};

WindowTerm MakeWindow(uint32_t mask) {
    WindowTerm w;
    if (!mask)
        return w;
    // Distance from the field's top bit to bit 7. At most one of left and right is nonzero: a
    // field ending at bit 15 gives s = -8 and is read with a right shift of 8.
    const int s = 7 - TopOf(mask);
    w.left = s > 0 ? s : 0;
    w.right = s > 0 ? 0 : -s;
    w.mask = mask & ((0xFFu >> w.left) << w.right);
    return w;
}

// Per-channel field (shift, bits) of the dedicated bilinear kernels.
struct FieldDef {
    int shift, bits;
};

// Needs the same format on both surfaces, since the source's pixel size and fields are used for
// both. Each channel is blended along x in two neighbouring rows, then along y, and truncated
// after each pass.
void BlitPackedBilinear(const BlitSurface& d, const BlitSurface& s) {
    const int bpp = s.format.BytesPerPixel();
    const int index = SpecialisedIndex(s.format);
    uint32_t xStart, xStep, yStart, yStep;
    ScaleSteps(d.width, s.width, true, xStart, xStep);
    ScaleSteps(d.height, s.height, true, yStart, yStep);
    // Dedicated kernels work with k fraction bits on the format's own fields.
    std::vector<FieldDef> fields;
    // Sixteen fraction bits serve the generic windows; the dedicated formats below lower this,
    // which makes their blend weights coarser.
    int k = 16;
    uint32_t keepMask = 0; // bits copied from the top-left neighbour (ARGB1555 alpha)
    switch (index) {
    case kBlitFmtRGB565:
        k = 5, fields = {{11, 5}, {5, 6}, {0, 5}};
        break;
    case kBlitFmtRGB888:
        k = 8, fields = {{16, 8}, {8, 8}, {0, 8}};
        break;
    case kBlitFmtARGB1555:
        // One bit of alpha cannot be blended, so it is left out of the fields and taken whole from
        // the top-left neighbour.
        k = 5, fields = {{10, 5}, {5, 5}, {0, 5}}, keepMask = 0x8000;
        break;
    case kBlitFmtARGB4444:
        k = 4, fields = {{12, 4}, {8, 4}, {4, 4}, {0, 4}};
        break;
    case kBlitFmtARGB8888:
        k = 8, fields = {{24, 8}, {16, 8}, {8, 8}, {0, 8}};
        break;
    default:
        break;
    }
    WindowTerm windows[4];
    // Formats without a dedicated kernel, RGB332 among them, are filtered through 8-bit windows.
    // Unused windows keep mask 0 and are skipped in the pixel loop.
    if (fields.empty()) {
        if (s.format.IsLuminanceAlpha()) {
            windows[0] = MakeWindow(s.format.blueMask);
        } else {
            windows[0] = MakeWindow(s.format.redMask);
            windows[1] = MakeWindow(s.format.greenMask);
            windows[2] = MakeWindow(s.format.blueMask);
        }
        windows[3] = MakeWindow(s.format.alphaMask);
    }
    const uint32_t one = 1u << k;
    for (int row = 0; row < d.height; ++row) {
        const uint32_t y = yStart + uint32_t(row) * yStep;
        const int sy = std::min(int(y >> 16), s.height - 1);
        const uint8_t* src = s.pixels + int64_t(sy) * s.rowBytes;
        // On the last row the row below is the row itself, so nothing past the surface is read; i1
        // does the same at the right edge.
        const uint8_t* next = sy + 1 < s.height ? src + s.rowBytes : src;
        uint8_t* dst = d.pixels + int64_t(row) * d.rowBytes;
        // Keeps the top k bits of the fraction: with k = 5, a half (0x8000) becomes 16 out of 32.
        const uint32_t fy = (y & 0xFFFF) >> (16 - k);
        for (int j = 0; j < d.width; ++j) {
            const uint32_t x = xStart + uint32_t(j) * xStep;
            const int i = std::min(int(x >> 16), s.width - 1);
            const int i1 = std::min(i + 1, s.width - 1);
            const uint32_t fx = (x & 0xFFFF) >> (16 - k);
            const uint32_t p00 = LoadPixel(src + i * bpp, bpp), p01 = LoadPixel(src + i1 * bpp, bpp);
            const uint32_t p10 = LoadPixel(next + i * bpp, bpp), p11 = LoadPixel(next + i1 * bpp, bpp);
            uint32_t out = p00 & keepMask;
            if (!fields.empty()) {
                for (const FieldDef& f : fields) {
                    const uint32_t m = (1u << f.bits) - 1;
                    auto c = [&](uint32_t p) { return uint64_t((p >> f.shift) & m); };
                    // The weights add up to `one`, so a blend cannot leave its field. Values 10
                    // and 21 at fx = 16 of 32 give 496 >> 5 = 15.
                    const uint64_t top = (c(p00) * (one - fx) + c(p01) * fx) >> k;
                    const uint64_t bottom = (c(p10) * (one - fx) + c(p11) * fx) >> k;
                    out |= uint32_t(((top * (one - fy) + bottom * fy) >> k) & m) << f.shift;
                }
            } else {
                for (const WindowTerm& w : windows) {
                    if (!w.mask)
                        continue;
                    const uint64_t top = (uint64_t(w.Read(p00)) * (one - fx) + uint64_t(w.Read(p01)) * fx) >> 16;
                    const uint64_t bottom = (uint64_t(w.Read(p10)) * (one - fx) + uint64_t(w.Read(p11)) * fx) >> 16;
                    out |= w.Write(uint32_t((top * (one - fy) + bottom * fy) >> 16));
                }
            }
            StorePixel(dst + j * bpp, bpp, out);
        }
    }
}

// Bit 0 of the operation asks for scaling and bit 1 for conversion; 5 and 7 are the bilinear forms
// of these and are handled apart.
void BlitPacked(const BlitSurface& d, const BlitSurface& s, int operation, bool formatsEqual) {
    // Pixels travel in a uint32_t, so wider packed formats are left alone and nothing is written.
    if (d.format.BitsPerPixel() > 32 || s.format.BitsPerPixel() > 32)
        return;
    if (operation == 5 || operation == 7) {
        if (formatsEqual)
            BlitPackedBilinear(d, s);
        else
            BlitPacked(d, s, 3, false);
        return;
    }
    const int sb = s.format.BytesPerPixel(), db = d.format.BytesPerPixel();
    const bool scale = (operation & 1) != 0, convert = (operation & 2) != 0;
    ConvertTerms terms;
    if (convert)
        terms = SetupConvert(d.format, s.format);
    uint32_t xStart = 0, xStep = 65536, yStart = 0, yStep = 65536;
    // Without scaling only the overlap from the top-left corner is written; the rest of a larger
    // destination keeps its pixels.
    int rows = std::min(d.height, s.height), count = std::min(d.width, s.width);
    if (scale) {
        ScaleSteps(d.width, s.width, false, xStart, xStep);
        ScaleSteps(d.height, s.height, false, yStart, yStep);
        rows = d.height;
        count = d.width;
    }
    for (int row = 0; row < rows; ++row) {
        // Clamping to the last source row keeps a rounded position inside the surface.
        const int sy = scale ? std::min(int((yStart + uint32_t(row) * yStep) >> 16), s.height - 1) : row;
        const uint8_t* src = s.pixels + int64_t(sy) * s.rowBytes;
        uint8_t* dst = d.pixels + int64_t(row) * d.rowBytes;
        for (int j = 0; j < count; ++j) {
            const int sx = scale ? std::min(int((xStart + uint32_t(j) * xStep) >> 16), s.width - 1) : j;
            uint32_t p = LoadPixel(src + sx * sb, sb);
            if (convert)
                p = ConvertPixel(terms, p);
            StorePixel(dst + j * db, db, p);
        }
    }
}

// Float path: pixels go through four floats (red, green, blue, alpha) per pixel.
float ByteToFloat(uint32_t v) {
    return float(v) * 0.003921569f;
}

uint8_t FloatToByte(float v) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0 instead
    // of reaching the integer cast.
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        return 255;
    // Adding 0.5 rounds to nearest, which brings a value from ByteToFloat back to its original
    // byte.
    return uint8_t(v * 255.0f + 0.5f);
}

bool ReadFloatSurface(const BlitSurface& s, std::vector<float>& out) {
    // The output is tightly packed, four floats per pixel. Starting at 1 means a channel the float
    // format lacks reads as 1, so a missing alpha is opaque.
    out.assign(size_t(s.width) * size_t(s.height) * 4, 1.0f);
    const PixelFormatDesc& f = s.format;
    if (f.IsPacked()) {
        // Through a BGRA32 copy, so only whole bytes are addressed.
        const PixelFormatDesc bgra = GetPixelFormatDesc(14);
        ScratchSurface t(s.width, s.height, bgra);
        BlitPixels(t, s, kBlitCopy);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const uint8_t* p = t.pixels + int64_t(y) * t.rowBytes + x * 4;
                float* o = &out[(size_t(y) * s.width + x) * 4];
                o[0] = ByteToFloat(p[2]), o[1] = ByteToFloat(p[1]), o[2] = ByteToFloat(p[0]), o[3] = ByteToFloat(p[3]);
            }
        return true;
    }
    const uint32_t masks[4] = {f.redMask, f.greenMask, f.blueMask, f.alphaMask};
    const int bpp = f.BytesPerPixel();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const uint8_t* p = s.pixels + int64_t(y) * s.rowBytes + int64_t(x) * bpp;
            float* o = &out[(size_t(y) * s.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                if (!masks[c])
                    continue;
                // In half and float formats a mask bit numbers an element, not a bit: mask 4 has
                // its top at bit 2, meaning the third element, at byte 4 for halves and byte 8 for
                // floats.
                const int element = TopOf(masks[c]);
                if (f.IsHalf()) {
                    uint16_t h;
                    std::memcpy(&h, p + element * 2, 2);
                    o[c] = HalfToFloat(h);
                } else {
                    std::memcpy(&o[c], p + element * 4, 4);
                }
            }
        }
    return true;
}

// Expects four floats for each pixel of `d`. Channels the destination lacks are dropped, and a
// packed destination has its values clamped to 0..1 and rounded to bytes on the way.
void WriteFloatSurface(const BlitSurface& d, const std::vector<float>& in) {
    const PixelFormatDesc& f = d.format;
    if (f.IsPacked()) {
        const PixelFormatDesc bgra = GetPixelFormatDesc(14);
        ScratchSurface t(d.width, d.height, bgra);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                uint8_t* p = t.pixels + int64_t(y) * t.rowBytes + x * 4;
                const float* v = &in[(size_t(y) * d.width + x) * 4];
                p[2] = FloatToByte(v[0]), p[1] = FloatToByte(v[1]), p[0] = FloatToByte(v[2]), p[3] = FloatToByte(v[3]);
            }
        // The scratch surface has the destination's size, so this only converts the format and
        // never scales.
        BlitPixels(d, t, kBlitCopy);
        return;
    }
    const uint32_t masks[4] = {f.redMask, f.greenMask, f.blueMask, f.alphaMask};
    const int bpp = f.BytesPerPixel();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            uint8_t* p = d.pixels + int64_t(y) * d.rowBytes + int64_t(x) * bpp;
            const float* v = &in[(size_t(y) * d.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                if (!masks[c])
                    continue;
                const int element = TopOf(masks[c]);
                if (f.IsHalf()) {
                    const uint16_t h = BlitFloatToHalf(v[c]);
                    std::memcpy(p + element * 2, &h, 2);
                } else {
                    std::memcpy(p + element * 4, &v[c], 4);
                }
            }
        }
}

constexpr const char* kFloatBilinearOnlyRGBA =
    "Bilinear floating-point blitter is only supported for RGBA float formats";
constexpr const char* kFloatBilinearDifferent =
    "Bilinear floating-point blitter is not supported for different pixel formats";

// Whether a scaling between these surfaces can run, reporting why not. Scaling works on 128-bit RGBA float pixels
// only: a packed side goes through a scratch surface of the float side's format, which must be that; half surfaces
// are not scaled, and two float sides must have one format.
bool CanScaleFloat(const PixelFormatDesc& d, const PixelFormatDesc& s) {
    auto rgbaFloat = [](const PixelFormatDesc& f) { return !f.IsHalf() && f.BitsPerPixel() == 128; };
    if (s.IsPacked() || d.IsPacked()) {
        // BlitPixels sends a pair here only when at least one side is not packed, so the other
        // side of a packed one is the float one.
        const PixelFormatDesc& floatSide = s.IsPacked() ? d : s;
        if (!rgbaFloat(floatSide)) {
            ErrorString(kFloatBilinearOnlyRGBA);
            return false;
        }
        return true;
    }
    if (s.IsHalf() != d.IsHalf() || !(d == s)) {
        ErrorString(kFloatBilinearDifferent);
        return false;
    }
    if (!rgbaFloat(s)) {
        ErrorString(kFloatBilinearOnlyRGBA);
        return false;
    }
    return true;
}

void BlitFloatPixels(const BlitSurface& d, const BlitSurface& s, int mode) {
    const bool sizesDiffer = d.width != s.width || d.height != s.height;
    // Both scaling modes end in the same bilinear filter below; nearest sampling exists only for
    // packed pairs.
    const bool scaling = sizesDiffer && (mode == kBlitScale || mode == kBlitBilinear);
    // Checked before any pixel is read, so a refused scaling leaves the destination unchanged.
    if (scaling && !CanScaleFloat(d.format, s.format))
        return;
    std::vector<float> source;
    ReadFloatSurface(s, source);
    if (!scaling) {
        // Only the overlap is written, through a view of the destination's top-left corner: its other pixels are
        // not touched (a round trip through floats would rewrite them, e.g. a half -0 as +0).
        const int w = std::min(d.width, s.width), h = std::min(d.height, s.height);
        std::vector<float> out(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[size_t(y) * w * 4], &source[size_t(y) * s.width * 4], size_t(w) * 16);
        WriteFloatSurface(BlitSurface(w, h, d.rowBytes, d.format, d.pixels), out);
        return;
    }
    // The packed blitter's 16.16 bilinear steps; the next row and the right neighbour are held at the last ones.
    uint32_t xStart, xStep, yStart, yStep;
    ScaleSteps(d.width, s.width, true, xStart, xStep);
    ScaleSteps(d.height, s.height, true, yStart, yStep);
    std::vector<float> out(size_t(d.width) * d.height * 4);
    for (int row = 0; row < d.height; ++row) {
        const uint32_t y = yStart + uint32_t(row) * yStep;
        const int y0 = std::min(int(y >> 16), s.height - 1), y1 = std::min(y0 + 1, s.height - 1);
        const float fy = float(y & 0xFFFF) / 65536.0f;
        const float* top = &source[size_t(y0) * s.width * 4];
        const float* next = &source[size_t(y1) * s.width * 4];
        for (int j = 0; j < d.width; ++j) {
            const uint32_t x = xStart + uint32_t(j) * xStep;
            const int k = std::min(int(x >> 16), s.width - 1), k1 = std::min(k + 1, s.width - 1);
            const float fx = float(x & 0xFFFF) / 65536.0f;
            float* o = &out[(size_t(row) * d.width + j) * 4];
            // Same neighbours as the packed filter, but with the full 16-bit fraction and no
            // truncation between the two passes.
            for (int c = 0; c < 4; ++c)
                o[c] = fy * (next[k * 4 + c] * (1 - fx) + next[k1 * 4 + c] * fx) +
                       (1 - fy) * (top[k * 4 + c] * (1 - fx) + top[k1 * 4 + c] * fx);
        }
    }
    WriteFloatSurface(d, out);
}

} // namespace

// Builds the operation as a sum: 2 for differing formats, plus 1 for nearest or 5 for bilinear
// scaling when the sizes differ. RGB565 at 4x4 into ARGB8888 at 8x8, bilinear, gives 2 + 5 = 7.
void BlitPixels(const BlitSurface& destination, const BlitSurface& source, int mode) {
    const BlitSurface& d = destination;
    const BlitSurface& s = source;
    // The later code relies on this: ScaleSteps divides by the destination size, and the clamps to
    // the last row and column need at least one.
    if (d.IsEmpty() || s.IsEmpty() || d.format.IsEmpty() || s.format.IsEmpty())
        return;
    const bool formatsEqual = d.format == s.format;
    const bool sizesDiffer = d.width != s.width || d.height != s.height;
    int operation = formatsEqual ? 0 : 2;
    if (mode == kBlitBilinear)
        operation += sizesDiffer ? 5 : 0;
    else if (mode == kBlitScale && sizesDiffer)
        operation += 1;
    if (operation == 0) {
        const int rows = std::min(d.height, s.height);
        // Only pixel bytes are copied, so padding at the end of destination rows is untouched.
        // This route also keeps float values bit for bit, as they are never converted.
        const size_t bytes = size_t(std::min(d.width, s.width)) * size_t(s.format.BytesPerPixel());
        for (int y = 0; y < rows; ++y)
            std::memmove(d.pixels + int64_t(y) * d.rowBytes, s.pixels + int64_t(y) * s.rowBytes, bytes);
        return;
    }
    if (d.format.IsPacked() && s.format.IsPacked()) {
        BlitPacked(d, s, operation, formatsEqual);
        return;
    }
    BlitFloatPixels(d, s, mode);
}

// Works with inclusive edges: x 0 and width 4 end at 3, so a rectangle starting at 4 only touches
// and does not overlap. `result` is left as it was when false is returned, and may be the same
// object as `a` or `b`, being written last.
bool IntersectBlitRects(BlitRect& result, const BlitRect& a, const BlitRect& b) {
    // 64-bit edges: a rectangle near the int range must not wrap into an overlap.
    const int64_t aRight = int64_t(a.x) + a.width - 1, aBottom = int64_t(a.y) + a.height - 1;
    const int64_t bRight = int64_t(b.x) + b.width - 1, bBottom = int64_t(b.y) + b.height - 1;
    if (b.x > aRight || b.y > aBottom || bRight < a.x || bBottom < a.y)
        return false;
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int64_t right = std::min(bRight, aRight), bottom = std::min(bBottom, aBottom);
    // Catches empty rectangles lying inside the other one: x 5 with width 0 ends at 4, which
    // passes the first test but is no overlap.
    if (right < x || bottom < y)
        return false;
    result = BlitRect(x, y, int(right - x + 1), int(bottom - y + 1));
    return true;
}

namespace {

// Exchanges `count` units of `Unit` bytes between two rows, one unit at a time.
template <size_t Unit>
void SwapRowUnits(uint8_t* a, uint8_t* b, size_t count) {
    // Each unit is held in a local copy, so no buffer of a whole row is needed.
    for (size_t i = 0; i < count; ++i, a += Unit, b += Unit) {
        uint8_t held[Unit];
        std::memcpy(held, a, Unit);
        std::memcpy(a, b, Unit);
        std::memcpy(b, held, Unit);
    }
}

} // namespace

// Reverses the row order in place by swapping rows from both ends towards the middle.
void FlipSurfaceY(const BlitSurface& surface) {
    if (surface.IsEmpty())
        return;
    const int bpp = surface.format.BytesPerPixel();
    void (*swapRows)(uint8_t*, uint8_t*, size_t) = nullptr;
    size_t count = 0;
    if (surface.format.IsHalf()) {
        swapRows = SwapRowUnits<2>;
        // Counts elements, not pixels: a row of 10 pixels of 8 bytes is 40 halves.
        count = size_t(surface.width) * size_t(bpp) / 2;
    } else if (surface.format.IsFloat()) {
        swapRows = SwapRowUnits<4>;
        count = size_t(surface.width) * size_t(bpp) / 4;
    } else if (surface.format.IsPacked()) {
        count = size_t(surface.width);
        switch (bpp) {
        case 1: swapRows = SwapRowUnits<1>; break;
        case 2: swapRows = SwapRowUnits<2>; break;
        case 3: swapRows = SwapRowUnits<3>; break;
        case 4: swapRows = SwapRowUnits<4>; break;
        default: break;
        }
    }
    // A pixel size without a matching swap leaves the surface unchanged.
    if (!swapRows)
        return;
    uint8_t* top = surface.pixels;
    uint8_t* bottom = surface.pixels + int64_t(surface.rowBytes) * (surface.height - 1);
    // Stops when the pointers meet, so the middle row of an odd height stays put: with 5 rows, 0
    // and 4 swap, then 1 and 3.
    for (; top < bottom; top += surface.rowBytes, bottom -= surface.rowBytes)
        swapRows(top, bottom, count);
}

// Places the source's top-left corner at (x, y), which may be negative or beyond the destination;
// only the part that falls inside is written.
void PasteSurface(const BlitSurface& destination, int x, int y, const BlitSurface& source) {
    // The views below offset the pixel pointers, which would make a surface without pixels look like one with them.
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    BlitRect r;
    if (!IntersectBlitRects(r, BlitRect(0, 0, destination.width, destination.height),
                            BlitRect(x, y, source.width, source.height)))
        return;
    // Both views share the original pixels and keep the full row stride, so a step down still
    // lands on the next row of the whole surface.
    const BlitSurface to(r.width, r.height, destination.rowBytes, destination.format,
                         destination.pixels + int64_t(r.x) * destination.format.BytesPerPixel() +
                             int64_t(r.y) * destination.rowBytes);
    // Moves the clipped corner back into source coordinates. With x = -3 the overlap starts at 0,
    // so reading begins at source pixel 0 - (-3) = 3.
    const BlitSurface from(r.width, r.height, source.rowBytes, source.format,
                           source.pixels + (int64_t(r.x) - x) * source.format.BytesPerPixel() +
                               (int64_t(r.y) - y) * source.rowBytes);
    // The views have equal sizes, so this converts the format if needed but never scales.
    BlitPixels(to, from, kBlitCopy);
}
