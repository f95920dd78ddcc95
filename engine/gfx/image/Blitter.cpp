#include "engine/gfx/image/Blitter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/image/RowBlitter.h"

namespace {

int TopOf(uint32_t mask) {
    uint8_t w, t;
    GetMaskWidthAndTop(mask, w, t);
    return t;
}

// 16.16 steps of a scaling along one axis.
void ScaleSteps(int dst, int src, bool bilinear, uint32_t& start, uint32_t& step) {
    if (!bilinear) {
        step = uint32_t((int64_t(src) * 65536) / dst);
        start = step / 2;
    } else if (dst < src) {
        step = uint32_t((int64_t(src) * 65536) / dst);
        start = step / 2 - 32768;
    } else {
        step = uint32_t((int64_t(src) * 65536 - 65536) / std::max(dst - 1, 1));
        start = 0;
    }
}

// Between two packed formats: one kernel chosen for the pair, then one row job per destination row.
void BlitPacked(const BlitSurface& d, const BlitSurface& s, int operation) {
    RowBlitter blitter;
    RowBlitter::Setup(blitter, d.format, s.format, operation);
    if (!blitter.kernel)
        return;
    BlitRow row;
    row.sourceCount = s.width;
    if ((operation & 1) == 0) {
        row.count = std::min(d.width, s.width);
        for (int y = 0; y < std::min(d.height, s.height); ++y) {
            row.destination = d.pixels + int64_t(y) * d.rowBytes;
            row.source = row.nextSource = s.pixels + int64_t(y) * s.rowBytes;
            blitter.kernel(blitter, row);
        }
        return;
    }
    const bool bilinear = (operation & 4) != 0;
    uint32_t yStart, yStep;
    ScaleSteps(d.width, s.width, bilinear, row.xStart, row.xStep);
    ScaleSteps(d.height, s.height, bilinear, yStart, yStep);
    row.count = d.width;
    for (int i = 0; i < d.height; ++i) {
        const uint32_t y = yStart + uint32_t(i) * yStep;
        const int sy = std::min(int(y >> 16), s.height - 1);
        row.destination = d.pixels + int64_t(i) * d.rowBytes;
        row.source = s.pixels + int64_t(sy) * s.rowBytes;
        row.nextSource = sy + 1 < s.height ? row.source + s.rowBytes : row.source;
        row.yFraction = y & 0xFFFF;
        blitter.kernel(blitter, row);
    }
}

// Float path: pixels go through four floats (red, green, blue, alpha) per pixel.
float ByteToFloat(uint32_t v) {
    return float(v) * 0.003921569f;
}

uint8_t FloatToByte(float v) {
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        return 255;
    return uint8_t(v * 255.0f + 0.5f);
}

// Luminance of a colour, in single precision.
float Luminance(float red, float green, float blue) {
    return 0.299f * red + 0.587f * green + 0.114f * blue;
}

// One channel of a half or float pixel as a float; the mask's top bit is the element's index. An absent channel
// (mask 0) reads as 1.0.
float ReadElement(const PixelFormatDesc& f, const uint8_t* pixel, uint32_t mask) {
    if (!mask)
        return 1.0f;
    const int element = TopOf(mask);
    if (f.IsHalf()) {
        uint16_t h;
        std::memcpy(&h, pixel + element * 2, 2);
        return BlitHalfToFloat(h);
    }
    float v;
    std::memcpy(&v, pixel + element * 4, 4);
    return v;
}

void WriteElement(const PixelFormatDesc& f, uint8_t* pixel, uint32_t mask, float value) {
    const int element = TopOf(mask);
    if (f.IsHalf()) {
        const uint16_t h = BlitFloatToHalf(value);
        std::memcpy(pixel + element * 2, &h, 2);
    } else {
        std::memcpy(pixel + element * 4, &value, 4);
    }
}

// The packed layouts whose channels are whole bytes: the float kernels read and write them in place, at byte
// offset top bit / 8. Every other packed layout goes through one BGRA32 scratch surface.
const PixelFormatDesc kBGRA32(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelKindPacked);
const PixelFormatDesc kDirectByteFormats[4] = {
    kBGRA32,
    PixelFormatDesc(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kPixelKindPacked), // ARGB32
    PixelFormatDesc(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelKindPacked),                // BGR24
    PixelFormatDesc(24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kPixelKindPacked),                // RGB24
};

bool IsDirectByteFormat(const PixelFormatDesc& f) {
    return std::find(std::begin(kDirectByteFormats), std::end(kDirectByteFormats), f) != std::end(kDirectByteFormats);
}

// A channel's byte in a direct byte pixel; an absent channel reads as 255.
uint8_t ReadByteChannel(const uint8_t* pixel, uint32_t mask) {
    return mask ? pixel[TopOf(mask) / 8] : 255;
}

constexpr const char* kFloatBilinearOnlyRGBA =
    "Bilinear floating-point blitter is only supported for RGBA float formats";
constexpr const char* kFloatBilinearDifferent =
    "Bilinear floating-point blitter is not supported for different pixel formats";

// Both messages are logged without a source file and with a fixed line of their own (488, 493), so that a log
// filter keyed on them does not move with this file.
void ReportFloatBilinear(const char* message) {
    DebugStringToFile(message, 0, "", message == kFloatBilinearDifferent ? 488 : 493, kError, 0);
}

} // namespace

// Between two half or float surfaces, by the pair of layouts: a two-channel source gives its luminance to red,
// green and blue; a four-channel source gives a two-channel destination the luminance of its red, green and blue;
// every other channel goes to the same channel. Values copied within one kind keep their bits (a half -0 stays -0,
// a NaN its payload); a channel the source lacks is 1.0. Only the destination's present channels of the overlap are
// written.
void ConvertFloatKinds(const BlitSurface& d, const BlitSurface& s) {
    const PixelFormatDesc& sf = s.format;
    const PixelFormatDesc& df = d.format;
    const bool sameKind = sf.IsHalf() == df.IsHalf();
    const int element = sf.IsHalf() ? 2 : 4;
    const uint32_t one = sf.IsHalf() ? 0x3C00u : std::bit_cast<uint32_t>(1.0f);
    const uint32_t sourceMasks[4] = {sf.redMask, sf.greenMask, sf.blueMask, sf.alphaMask};
    const uint32_t destMasks[4] = {df.redMask, df.greenMask, df.blueMask, df.alphaMask};
    // The source channel each destination channel takes; -1 for the luminance of the source's colour.
    int from[4] = {0, 1, 2, 3};
    if (sf.IsLuminanceAlpha())
        from[0] = from[1] = 2;
    else if (df.IsLuminanceAlpha())
        from[2] = -1;
    const int sb = sf.BytesPerPixel(), db = df.BytesPerPixel();
    const int w = std::min(d.width, s.width), h = std::min(d.height, s.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* in = s.pixels + int64_t(y) * s.rowBytes + int64_t(x) * sb;
            uint8_t* out = d.pixels + int64_t(y) * d.rowBytes + int64_t(x) * db;
            for (int c = 0; c < 4; ++c) {
                if (!destMasks[c])
                    continue;
                if (from[c] < 0) {
                    WriteElement(df, out, destMasks[c],
                                 Luminance(ReadElement(sf, in, sf.redMask), ReadElement(sf, in, sf.greenMask),
                                           ReadElement(sf, in, sf.blueMask)));
                    continue;
                }
                const uint32_t sourceMask = sourceMasks[from[c]];
                if (!sameKind) {
                    WriteElement(df, out, destMasks[c], ReadElement(sf, in, sourceMask));
                    continue;
                }
                uint32_t bits = one;
                if (sourceMask)
                    std::memcpy(&bits, in + TopOf(sourceMask) * element, size_t(element));
                std::memcpy(out + TopOf(destMasks[c]) * element, &bits, size_t(element));
            }
        }
}

void ConvertPackedToFloat(const BlitSurface& d, const BlitSurface& s) {
    if (!IsDirectByteFormat(s.format)) {
        ScratchSurface t(s.width, s.height, kBGRA32);
        BlitPixels(t, s, kBlitCopy);
        ConvertPackedToFloat(d, t);
        return;
    }
    const PixelFormatDesc& sf = s.format;
    const PixelFormatDesc& df = d.format;
    const int sb = sf.BytesPerPixel(), db = df.BytesPerPixel();
    const uint32_t destMasks[4] = {df.redMask, df.greenMask, df.blueMask, df.alphaMask};
    const int w = std::min(d.width, s.width), h = std::min(d.height, s.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* in = s.pixels + int64_t(y) * s.rowBytes + int64_t(x) * sb;
            uint8_t* out = d.pixels + int64_t(y) * d.rowBytes + int64_t(x) * db;
            const uint8_t bytes[4] = {ReadByteChannel(in, sf.redMask), ReadByteChannel(in, sf.greenMask),
                                      ReadByteChannel(in, sf.blueMask), ReadByteChannel(in, sf.alphaMask)};
            if (df.IsLuminanceAlpha()) {
                // The luminance inputs and the alpha are divided by 255, not scaled by 0.003921569.
                if (df.blueMask)
                    WriteElement(df, out, df.blueMask,
                                 Luminance(float(bytes[0]) / 255.0f, float(bytes[1]) / 255.0f,
                                           float(bytes[2]) / 255.0f));
                if (df.alphaMask)
                    WriteElement(df, out, df.alphaMask, float(bytes[3]) / 255.0f);
                continue;
            }
            for (int c = 0; c < 4; ++c)
                if (destMasks[c])
                    WriteElement(df, out, destMasks[c], ByteToFloat(bytes[c]));
        }
}

void ConvertFloatToPacked(const BlitSurface& d, const BlitSurface& s) {
    const int w = std::min(d.width, s.width), h = std::min(d.height, s.height);
    if (!IsDirectByteFormat(d.format)) {
        if (w <= 0 || h <= 0)
            return;
        ScratchSurface t(w, h, kBGRA32);
        ConvertFloatToPacked(t, s);
        BlitPixels(d, t, kBlitCopy);
        return;
    }
    const PixelFormatDesc& sf = s.format;
    const PixelFormatDesc& df = d.format;
    const int sb = sf.BytesPerPixel(), db = df.BytesPerPixel();
    const uint32_t destMasks[4] = {df.redMask, df.greenMask, df.blueMask, df.alphaMask};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* in = s.pixels + int64_t(y) * s.rowBytes + int64_t(x) * sb;
            uint8_t* out = d.pixels + int64_t(y) * d.rowBytes + int64_t(x) * db;
            float values[4];
            if (sf.IsLuminanceAlpha()) {
                values[0] = values[1] = values[2] = ReadElement(sf, in, sf.blueMask);
            } else {
                values[0] = ReadElement(sf, in, sf.redMask), values[1] = ReadElement(sf, in, sf.greenMask);
                values[2] = ReadElement(sf, in, sf.blueMask);
            }
            values[3] = ReadElement(sf, in, sf.alphaMask);
            for (int c = 0; c < 4; ++c)
                if (destMasks[c])
                    out[TopOf(destMasks[c]) / 8] = FloatToByte(values[c]);
        }
}

void ReportFloatBilinearUnsupported(const BlitSurface& d, const BlitSurface& s) {
    ReportFloatBilinear(d.format == s.format ? kFloatBilinearOnlyRGBA : kFloatBilinearDifferent);
}

bool BilinearBlitFloat(const BlitSurface& d, const BlitSurface& s) {
    if (!(d.format == s.format)) {
        ReportFloatBilinear(kFloatBilinearDifferent);
        return false;
    }
    if (s.format.BitsPerPixel() != 128 || s.format.IsHalf()) {
        ReportFloatBilinear(kFloatBilinearOnlyRGBA);
        return false;
    }
    // The packed blitter's 16.16 bilinear steps; the next row and the right neighbour are held at the last ones.
    // The four float elements are filtered alike, whatever channel each holds (both sides have one layout).
    uint32_t xStart, xStep, yStart, yStep;
    ScaleSteps(d.width, s.width, true, xStart, xStep);
    ScaleSteps(d.height, s.height, true, yStart, yStep);
    for (int row = 0; row < d.height; ++row) {
        const uint32_t y = yStart + uint32_t(row) * yStep;
        const int y0 = std::min(int(y >> 16), s.height - 1), y1 = std::min(y0 + 1, s.height - 1);
        const float fy = float(y & 0xFFFF) / 65536.0f;
        const uint8_t* top = s.pixels + int64_t(y0) * s.rowBytes;
        const uint8_t* next = s.pixels + int64_t(y1) * s.rowBytes;
        uint8_t* out = d.pixels + int64_t(row) * d.rowBytes;
        for (int j = 0; j < d.width; ++j) {
            const uint32_t x = xStart + uint32_t(j) * xStep;
            const int k = std::min(int(x >> 16), s.width - 1), k1 = std::min(k + 1, s.width - 1);
            const float fx = float(x & 0xFFFF) / 65536.0f;
            float a[4], b[4], c[4], e[4], o[4];
            std::memcpy(a, top + k * 16, 16);
            std::memcpy(b, top + k1 * 16, 16);
            std::memcpy(c, next + k * 16, 16);
            std::memcpy(e, next + k1 * 16, 16);
            for (int i = 0; i < 4; ++i)
                o[i] = fy * (c[i] * (1 - fx) + e[i] * fx) + (1 - fy) * (a[i] * (1 - fx) + b[i] * fx);
            std::memcpy(out + j * 16, o, 16);
        }
    }
    return true;
}

namespace {

void BlitFloatPixels(const BlitSurface& d, const BlitSurface& s, int mode) {
    const bool sizesDiffer = d.width != s.width || d.height != s.height;
    const bool scaling = sizesDiffer && (mode == kBlitScale || mode == kBlitBilinear);
    if (s.format.IsPacked()) {
        if (!scaling) {
            ConvertPackedToFloat(d, s);
            return;
        }
        // Converted at the source's size into the destination's kind, then scaled; half surfaces are not scaled
        // (the report needs only the descriptors, so nothing is converted for it).
        if (d.format.IsHalf()) {
            ReportFloatBilinearUnsupported(d, BlitSurface(s.width, s.height, 0, d.format, nullptr));
            return;
        }
        if (d.format.BitsPerPixel() != 128) {
            ReportFloatBilinear(kFloatBilinearOnlyRGBA);
            return;
        }
        ScratchSurface t(s.width, s.height, d.format);
        ConvertPackedToFloat(t, s);
        BilinearBlitFloat(d, t);
        return;
    }
    if (d.format.IsPacked()) {
        if (!scaling) {
            ConvertFloatToPacked(d, s);
            return;
        }
        // Scaled at the destination's size in the source's kind, then converted. A source the float scaler does
        // not take is reported before the scratch is made: converting an unwritten scratch would write D.
        if (s.format.IsHalf() || s.format.BitsPerPixel() != 128) {
            ReportFloatBilinear(kFloatBilinearOnlyRGBA);
            return;
        }
        ScratchSurface t(d.width, d.height, s.format);
        if (BilinearBlitFloat(t, s))
            ConvertFloatToPacked(d, t);
        return;
    }
    if (!scaling) {
        ConvertFloatKinds(d, s);
        return;
    }
    if (s.format.IsHalf() && d.format.IsHalf())
        ReportFloatBilinearUnsupported(d, s);
    else if (s.format.IsHalf() != d.format.IsHalf())
        ReportFloatBilinear(kFloatBilinearDifferent);
    else
        BilinearBlitFloat(d, s);
}

} // namespace

void BlitPixels(const BlitSurface& destination, const BlitSurface& source, int mode) {
    const BlitSurface& d = destination;
    const BlitSurface& s = source;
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
        const size_t bytes = size_t(std::min(d.width, s.width)) * size_t(s.format.BytesPerPixel());
        for (int y = 0; y < rows; ++y)
            std::memmove(d.pixels + int64_t(y) * d.rowBytes, s.pixels + int64_t(y) * s.rowBytes, bytes);
        return;
    }
    // Bilinear filtering runs between equal formats only; other pairs scale with nearest pixels.
    if (d.format.IsPacked() && s.format.IsPacked()) {
        BlitPacked(d, s, formatsEqual ? operation : operation & ~4);
        return;
    }
    BlitFloatPixels(d, s, mode);
}

bool IntersectBlitRects(BlitRect& result, const BlitRect& a, const BlitRect& b) {
    // 64-bit edges: a rectangle near the int range must not wrap into an overlap.
    const int64_t aRight = int64_t(a.x) + a.width - 1, aBottom = int64_t(a.y) + a.height - 1;
    const int64_t bRight = int64_t(b.x) + b.width - 1, bBottom = int64_t(b.y) + b.height - 1;
    if (b.x > aRight || b.y > aBottom || bRight < a.x || bBottom < a.y)
        return false;
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int64_t right = std::min(bRight, aRight), bottom = std::min(bBottom, aBottom);
    if (right < x || bottom < y)
        return false;
    result = BlitRect(x, y, int(right - x + 1), int(bottom - y + 1));
    return true;
}

namespace {

// Exchanges `count` units of `Unit` bytes between two rows, one unit at a time.
template <size_t Unit>
void SwapRowUnits(uint8_t* a, uint8_t* b, size_t count) {
    for (size_t i = 0; i < count; ++i, a += Unit, b += Unit) {
        uint8_t held[Unit];
        std::memcpy(held, a, Unit);
        std::memcpy(a, b, Unit);
        std::memcpy(b, held, Unit);
    }
}

} // namespace

void FlipSurfaceY(const BlitSurface& surface) {
    if (surface.IsEmpty())
        return;
    const int bpp = surface.format.BytesPerPixel();
    void (*swapRows)(uint8_t*, uint8_t*, size_t) = nullptr;
    size_t count = 0;
    if (surface.format.IsHalf()) {
        swapRows = SwapRowUnits<2>;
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
    if (!swapRows)
        return;
    uint8_t* top = surface.pixels;
    uint8_t* bottom = surface.pixels + int64_t(surface.rowBytes) * (surface.height - 1);
    for (; top < bottom; top += surface.rowBytes, bottom -= surface.rowBytes)
        swapRows(top, bottom, count);
}

void PasteSurface(const BlitSurface& destination, int x, int y, const BlitSurface& source) {
    // The views below offset the pixel pointers, which would make a surface without pixels look like one with them.
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    BlitRect r;
    if (!IntersectBlitRects(r, BlitRect(0, 0, destination.width, destination.height),
                            BlitRect(x, y, source.width, source.height)))
        return;
    const BlitSurface to(r.width, r.height, destination.rowBytes, destination.format,
                         destination.pixels + int64_t(r.x) * destination.format.BytesPerPixel() +
                             int64_t(r.y) * destination.rowBytes);
    const BlitSurface from(r.width, r.height, source.rowBytes, source.format,
                           source.pixels + (int64_t(r.x) - x) * source.format.BytesPerPixel() +
                               (int64_t(r.y) - y) * source.rowBytes);
    BlitPixels(to, from, kBlitCopy);
}

bool IsPixelAddressableFormat(int format) {
    return (format >= 1 && format <= 8) || format == 13 || format == 14 || format == 17;
}

BlitSurface GetBlitSurface(const ImageReference& image) {
    return BlitSurface(image.width, image.height, image.rowBytes, GetPixelFormatDesc(image.format), image.data);
}

void ImageReference::BlitImage(const ImageReference& source, int blitMode) const {
    if (!data || !source.data)
        return;
    BlitPixels(GetBlitSurface(*this), GetBlitSurface(source), blitMode);
}

ImageReference ImageReference::ClipImage(int x, int y, int clipWidth, int clipHeight) const {
    if (!data) {
        ImageReference clipped;
        clipped.format = format;
        return clipped;
    }
    const int cx = std::clamp(x, 0, width), cy = std::clamp(y, 0, height);
    const int w = std::max(int(std::min<int64_t>(int64_t(cx) + clipWidth, width) - cx), 0);
    const int h = std::max(int(std::min<int64_t>(int64_t(cy) + clipHeight, height) - cy), 0);
    return ImageReference(w, h, rowBytes, format, data + int64_t(cx) * GetBytesPerPixel(format) + int64_t(cy) * rowBytes);
}

void ImageReference::FlipImageY() const {
    FlipSurfaceY(GetBlitSurface(*this));
}

void ImageReference::PasteImage(int x, int y, const ImageReference& source) const {
    PasteSurface(GetBlitSurface(*this), x, y, GetBlitSurface(source));
}
