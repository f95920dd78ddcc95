#include "engine/gfx/image/Blitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/math/HalfConverter.h"
#include "engine/gfx/image/PixelFormat.h"
#include "engine/gfx/image/RowBlitter.h"
#include "tests/support/LogCapture.h"

namespace {

BlitSurface Surface(std::vector<uint8_t>& bytes, int width, int height, int format) {
    const PixelFormatDesc desc = GetPixelFormatDesc(format);
    bytes.resize(size_t(width) * height * desc.BytesPerPixel());
    return BlitSurface(width, height, width * desc.BytesPerPixel(), desc, bytes.data());
}

BlitSurface Custom(std::vector<uint8_t>& bytes, int width, const PixelFormatDesc& desc) {
    bytes.resize(size_t(width) * desc.BytesPerPixel());
    return BlitSurface(width, 1, width * desc.BytesPerPixel(), desc, bytes.data());
}

// One pixel converted by a copy between two formats.
struct ConversionCase {
    const char* name;
    PixelFormatDesc source;
    std::vector<uint8_t> in;
    PixelFormatDesc destination;
    std::vector<uint8_t> out;
};

const PixelFormatDesc kRGB565(16, 0xF800, 0x07E0, 0x001F, 0, kPixelKindPacked);
const PixelFormatDesc kARGB1555(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelKindPacked);
const PixelFormatDesc kARGB4444(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelKindPacked);
const PixelFormatDesc kARGB8888(32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, kPixelKindPacked);
const PixelFormatDesc kRGB888(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelKindPacked);

} // namespace

TEST(PixelFormatTest, MasksDescriptorsAndEquality) {
    uint8_t w, t;
    GetMaskWidthAndTop(0xFF00, w, t);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(t, 15);
    GetMaskWidthAndTop(0x07E0, w, t);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(t, 10);
    GetMaskWidthAndTop(0, w, t);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(t, 255);

    for (int format : {9, 10, 11, 12, 15, 16})
        EXPECT_TRUE(GetPixelFormatDesc(format) == PixelFormatDesc()) << format;
    EXPECT_EQ(GetPixelFormatDesc(6).format, 128u | kPixelKindFloat | kPixelLayoutRGBA);
    EXPECT_EQ(GetPixelFormatDesc(17).format, 64u | kPixelKindHalf | kPixelLayoutRGBA);
    EXPECT_EQ(GetPixelFormatDesc(14).format, 32u | kPixelKindPacked | kPixelLayoutRGBA);
    EXPECT_EQ(GetPixelFormatDesc(1).format, 0x88000008u);
    PixelFormatDesc a = GetPixelFormatDesc(4), b = a;
    b.widths[0] = 99;
    b.tops[3] = 1;
    EXPECT_TRUE(a == b);

    ScratchSurface scratch(3, 2, GetPixelFormatDesc(4));
    EXPECT_EQ(scratch.rowBytes, 12);
}

TEST(PixelFormatTest, HalfConversions) {
    EXPECT_EQ(HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(BlitFloatToHalf(1.0f), 0x3C00);
    EXPECT_EQ(BlitFloatToHalf(65504.0f), 0x7BFF);
    EXPECT_EQ(BlitFloatToHalf(65520.0f), 0x7C00);
    EXPECT_EQ(BlitFloatToHalf(std::ldexp(1.0f, -26)), 0);
    EXPECT_EQ(BlitFloatToHalf(std::ldexp(1.0f, -25)), 0x0001);
    EXPECT_EQ(BlitFloatToHalf(-0.0f), 0);
    EXPECT_EQ(BlitFloatToHalf(-std::ldexp(1.0f, -26)), 0);
    EXPECT_EQ(BlitFloatToHalf(-std::ldexp(1.0f, -25)), 0x8001);
    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    // Exactly half of the last kept bit rounds away from zero.
    uint32_t bits = 0x3F801000u;
    float f;
    std::memcpy(&f, &bits, 4);
    EXPECT_EQ(BlitFloatToHalf(f), 0x3C01);
}

// One pixel converted between formats: source bytes in, destination bytes out.
TEST(BlitterTest, ConversionsBetweenFormats) {
    const ConversionCase cases[] = {
        {"RGB565 red to ARGB8888", kRGB565, {0x00, 0xF8}, kARGB8888, {0x00, 0x00, 0xF8, 0xFF}},
        {"ARGB8888 alpha 0x80 to ARGB1555", kARGB8888, {0xFF, 0xFF, 0xFF, 0x80}, kARGB1555, {0xFF, 0xFF}},
        {"ARGB8888 alpha 0x7F to ARGB1555", kARGB8888, {0xFF, 0xFF, 0xFF, 0x7F}, kARGB1555, {0xFF, 0x7F}},
        {"ARGB4444 to ARGB8888 (dedicated)", kARGB4444, {0xF0, 0xF0}, kARGB8888, {0x00, 0xF0, 0x00, 0xFF}},
        {"ARGB4444 to RGBA32 (generic)", kARGB4444, {0xF0, 0xF0}, GetPixelFormatDesc(4), {0x00, 0xF0, 0x00, 0xF0}},
        {"ARGB1555 alpha to ARGB4444", kARGB1555, {0x00, 0x80}, kARGB4444, {0x00, 0xF0}},
        {"ARGB1555 alpha to ARGB8888", kARGB1555, {0x1F, 0x80}, kARGB8888, {0xF8, 0x00, 0x00, 0xFF}},
        {"RGB24 to RGBA32", GetPixelFormatDesc(3), {1, 2, 3}, GetPixelFormatDesc(4), {1, 2, 3, 0xFF}},
        {"Alpha8 to BGRA32", GetPixelFormatDesc(1), {0x42}, GetPixelFormatDesc(14), {0, 0, 0, 0x42}},
        {"RGBA32 to ARGB32", GetPixelFormatDesc(4), {1, 2, 3, 4}, GetPixelFormatDesc(5), {4, 1, 2, 3}},
        {"BGR24 to RGB24", GetPixelFormatDesc(8), {1, 2, 3}, GetPixelFormatDesc(3), {3, 2, 1}},
        {"white RGB888 to luminance", kRGB888, {0xFF, 0xFF, 0xFF}, PixelFormatDesc::LuminanceAlpha(0xFF, 0), {254}},
        {"ARGBFloat to RGBA32", GetPixelFormatDesc(6), {}, GetPixelFormatDesc(4), {255, 0, 128, 255}},
        {"RGBA32 to RGBAHalf",
         GetPixelFormatDesc(4),
         {255, 0, 255, 0},
         GetPixelFormatDesc(17),
         {0x00, 0x3C, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x00}},
    };
    for (const ConversionCase& c : cases) {
        std::vector<uint8_t> in = c.in, out;
        if (in.empty()) {
            // Floats A, R, G, B: alpha 1, red 1.5, green -0.25, blue 0.5.
            const float values[4] = {1.0f, 1.5f, -0.25f, 0.5f};
            in.resize(16);
            std::memcpy(in.data(), values, 16);
        }
        const BlitSurface source = Custom(in, 1, c.source);
        const BlitSurface destination = Custom(out, 1, c.destination);
        BlitPixels(destination, source, kBlitCopy);
        EXPECT_EQ(out, c.out) << c.name;
    }
}

TEST(BlitterTest, CopyKeepsTheRestAndScaleSamples) {
    std::vector<uint8_t> a, b;
    BlitSurface source = Surface(a, 2, 2, 1);
    BlitSurface destination = Surface(b, 3, 3, 1);
    a = {1, 2, 3, 4};
    std::fill(b.begin(), b.end(), 9);
    BlitPixels(destination, source, kBlitCopy);
    EXPECT_EQ(b, (std::vector<uint8_t>{1, 2, 9, 3, 4, 9, 9, 9, 9}));

    // Scale 4 -> 2 takes pixels 1 and 3.
    std::vector<uint8_t> wide, narrow;
    BlitSurface s4 = Surface(wide, 4, 1, 1);
    wide = {10, 20, 30, 40};
    BlitSurface d2 = Surface(narrow, 2, 1, 1);
    BlitPixels(d2, s4, kBlitScale);
    EXPECT_EQ(narrow, (std::vector<uint8_t>{20, 40}));

    // Bilinear 4x4 -> 2x2 averages 2x2 blocks (RGB565 dedicated kernel and the generic window kernel alike).
    std::vector<uint8_t> big, small;
    BlitSurface s = Surface(big, 4, 4, 1);
    for (int i = 0; i < 16; ++i)
        big[i] = uint8_t((i % 4 < 2 ? 0 : 100) + (i / 4 < 2 ? 0 : 40));
    BlitSurface d = Surface(small, 2, 2, 1);
    BlitPixels(d, s, kBlitBilinear);
    EXPECT_EQ(small, (std::vector<uint8_t>{0, 100, 40, 140}));

    // Bilinear 2 -> 4: first pixel is the first source pixel, last samples just short of the second.
    std::vector<uint8_t> two, four;
    BlitSurface s2 = Custom(two, 2, kRGB565);
    const uint16_t reds[2] = {0, 31 << 11};
    std::memcpy(two.data(), reds, 4);
    BlitSurface d4 = Custom(four, 4, kRGB565);
    BlitPixels(d4, s2, kBlitBilinear);
    uint16_t result[4];
    std::memcpy(result, four.data(), 8);
    EXPECT_EQ(result[0] >> 11, 0);
    EXPECT_EQ(result[1] >> 11, 9);  // x = 0x5555: fraction 10/32, 310 >> 5
    EXPECT_EQ(result[3] >> 11, 30); // x = 0xFFFF: fraction 31/32
}

// Float scaling: 128-bit RGBA float pixels only, sampled at the packed blitter's 16.16 bilinear steps; every other
// pairing is reported with its own message and leaves the destination as it was.
TEST(BlitterTest, FloatScalingRunsOnRGBAFloatOnlyAndReportsTheRest) {
    constexpr int kFloat = 6, kHalf = 17, kRGBA32 = 4;
    const struct {
        int destination, source;
        const char* message; // null: scaled
    } cases[] = {
        {kFloat, kFloat, nullptr},
        {kFloat, kRGBA32, nullptr},
        {kRGBA32, kFloat, nullptr},
        {kHalf, kHalf, "is only supported for RGBA float formats"},
        {kHalf, kRGBA32, "is only supported for RGBA float formats"},
        {kRGBA32, kHalf, "is only supported for RGBA float formats"},
        {kFloat, kHalf, "is not supported for different pixel formats"},
        {kHalf, kFloat, "is not supported for different pixel formats"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> src, dst;
        BlitSurface s = Surface(src, 2, 1, c.source);
        BlitSurface d = Surface(dst, 4, 1, c.destination);
        std::fill(dst.begin(), dst.end(), uint8_t(0xAB));
        const std::vector<uint8_t> before = dst;
        LogCapture log;
        BlitPixels(d, s, kBlitBilinear);
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(std::string("Bilinear floating-point blitter ") + c.message))
                << c.destination << " from " << c.source;
            // No source file, and the fixed line of each message.
            const bool different = std::string(c.message).find("different") != std::string::npos;
            EXPECT_TRUE(log.Contains(different ? "(Filename:  Line: 488)" : "(Filename:  Line: 493)"))
                << c.destination << " from " << c.source;
            EXPECT_EQ(dst, before) << c.destination << " from " << c.source;
        } else {
            EXPECT_TRUE(log.Entries().empty()) << c.destination << " from " << c.source;
            EXPECT_NE(dst, before);
        }
    }
    // 2 -> 4 along x: the steps of the packed kernel, x = 0, 0x5555, 0xAAAA, 0xFFFF.
    std::vector<uint8_t> src, dst;
    BlitSurface s = Surface(src, 2, 1, kFloat);
    BlitSurface d = Surface(dst, 4, 1, kFloat);
    const float values[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    std::memcpy(src.data(), values, sizeof values);
    BlitPixels(d, s, kBlitScale);
    float out[16];
    std::memcpy(out, dst.data(), sizeof out);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[4], float(0x5555) / 65536.0f);
    EXPECT_FLOAT_EQ(out[12], float(0xFFFF) / 65536.0f);
}

TEST(BlitterTest, UnhandledPairsLeaveTheDestination) {
    std::vector<uint8_t> a(16, 1), b(16, 7);
    PixelFormatDesc wide(64, 0xFF, 0xFF00, 0xFF0000, 0, kPixelKindPacked);
    BlitPixels(BlitSurface(1, 1, 8, wide, b.data()), BlitSurface(1, 1, 4, GetPixelFormatDesc(4), a.data()), kBlitCopy);
    EXPECT_EQ(b, std::vector<uint8_t>(16, 7));
    // Scaling half surfaces is reported and changes nothing.
    LogCapture log;
    std::vector<uint8_t> half(8 * 4, 0), rgba(4 * 4, 5);
    BlitPixels(BlitSurface(2, 2, 16, GetPixelFormatDesc(17), half.data()),
               BlitSurface(1, 1, 4, GetPixelFormatDesc(4), rgba.data()), kBlitBilinear);
    EXPECT_TRUE(log.Contains("Bilinear floating-point blitter is only supported for RGBA float formats"));
    EXPECT_EQ(half, std::vector<uint8_t>(32, 0));
    // A copy into a larger half surface converts the overlap only; the pixel beyond it keeps its -0 halves.
    std::vector<uint16_t> wider(8, 0x8000);
    BlitPixels(BlitSurface(2, 1, 16, GetPixelFormatDesc(17), wider.data()),
               BlitSurface(1, 1, 4, GetPixelFormatDesc(4), rgba.data()), kBlitCopy);
    EXPECT_EQ(wider[0], BlitFloatToHalf(5 * 0.003921569f));
    EXPECT_EQ(std::vector<uint16_t>(wider.begin() + 4, wider.end()), std::vector<uint16_t>(4, 0x8000));
}

TEST(BlitSurfaceTest, IntersectRects) {
    struct Case {
        BlitRect a, b;
        bool overlap;
        BlitRect result;
    };
    const Case cases[] = {
        {{0, 0, 8, 8}, {-2, -2, 4, 4}, true, {0, 0, 2, 2}},
        {{0, 0, 8, 8}, {3, 2, 2, 9}, true, {3, 2, 2, 6}},
        {{0, 0, 8, 8}, {8, 0, 4, 4}, false, {}},  // starts at the right edge
        {{0, 0, 8, 8}, {0, 8, 4, 4}, false, {}},  // starts below
        {{0, 0, 8, 8}, {-4, 0, 4, 4}, false, {}}, // ends left of it
        {{0, 0, 8, 8}, {2, 2, 0, 4}, false, {}},  // no columns
        {{0, 0, 8, 8}, {2147483600, 0, 100, 4}, false, {}},
    };
    for (const Case& c : cases) {
        BlitRect r(-1, -1, -1, -1);
        EXPECT_EQ(IntersectBlitRects(r, c.a, c.b), c.overlap) << c.b.x << "," << c.b.y;
        if (c.overlap) {
            EXPECT_EQ(r.x, c.result.x);
            EXPECT_EQ(r.y, c.result.y);
            EXPECT_EQ(r.width, c.result.width);
            EXPECT_EQ(r.height, c.result.height);
        } else {
            EXPECT_EQ(r.x, -1); // untouched
        }
    }
}

TEST(BlitSurfaceTest, FlipSwapsRowsByUnitAndLeavesUnknownKinds) {
    // 3-row RGB24, 2 pixels per row and 2 spare bytes: rows 0 and 2 swap, row 1 and the spare bytes stay.
    std::vector<uint8_t> rgb(24);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i);
    const std::vector<uint8_t> before = rgb;
    FlipSurfaceY(BlitSurface(2, 3, 8, GetPixelFormatDesc(3), rgb.data()));
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(rgb[size_t(x)], before[size_t(16 + x)]);
        EXPECT_EQ(rgb[size_t(16 + x)], before[size_t(x)]);
        EXPECT_EQ(rgb[size_t(8 + x)], before[size_t(8 + x)]);
    }
    for (size_t spare : {6u, 7u, 14u, 15u, 22u, 23u})
        EXPECT_EQ(rgb[spare], before[spare]);

    // Float (16 bytes a pixel) and half (8) kinds swap their whole rows too.
    for (int format : {6, 17}) {
        const int bpp = GetPixelFormatDesc(format).BytesPerPixel();
        std::vector<uint8_t> rows(size_t(4 * bpp));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = uint8_t(i);
        const std::vector<uint8_t> original = rows;
        FlipSurfaceY(BlitSurface(2, 2, 2 * bpp, GetPixelFormatDesc(format), rows.data()));
        EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + 2 * bpp, original.begin() + 2 * bpp)) << format;
        EXPECT_TRUE(std::equal(rows.begin() + 2 * bpp, rows.end(), original.begin())) << format;
    }

    // One row, a packed size the kernels do not cover, or no kind at all: nothing changes.
    std::vector<uint8_t> odd(20, 7);
    odd[0] = 1;
    FlipSurfaceY(BlitSurface(2, 1, 8, GetPixelFormatDesc(4), odd.data()));
    FlipSurfaceY(BlitSurface(2, 2, 10, PixelFormatDesc(40, 0xFF, 0xFF00, 0xFF0000, 0, kPixelKindPacked), odd.data()));
    PixelFormatDesc kindless = GetPixelFormatDesc(4);
    kindless.format &= ~kPixelKindPacked;
    FlipSurfaceY(BlitSurface(2, 2, 8, kindless, odd.data()));
    EXPECT_EQ(odd[0], 1);
    EXPECT_EQ(odd[8], 7);
}

TEST(BlitSurfaceTest, PasteClipsToTheDestinationAndConverts) {
    std::vector<uint8_t> canvas(64, 0), patch(16);
    for (size_t i = 0; i < patch.size(); ++i)
        patch[i] = uint8_t(i + 1);
    const PixelFormatDesc alpha = GetPixelFormatDesc(1);
    const BlitSurface destination(8, 8, 8, alpha, canvas.data());
    PasteSurface(destination, -2, -2, BlitSurface(4, 4, 4, alpha, patch.data()));
    EXPECT_EQ(canvas[0], patch[10]); // source (2, 2)
    EXPECT_EQ(canvas[1], patch[11]);
    EXPECT_EQ(canvas[8], patch[14]);
    EXPECT_EQ(canvas[9], patch[15]);
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), 0), 60);

    std::fill(canvas.begin(), canvas.end(), 0);
    PasteSurface(destination, 8, 0, BlitSurface(4, 4, 4, alpha, patch.data()));
    PasteSurface(destination, 0, 0, BlitSurface(0, 4, 4, alpha, patch.data()));
    PasteSurface(destination, 0, 0, BlitSurface(4, 4, 4, alpha, nullptr));
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), 0), 64);

    // RGBA32 into Alpha8 keeps the alpha byte.
    std::vector<uint8_t> rgba = {10, 20, 30, 200};
    PasteSurface(destination, 7, 7, BlitSurface(1, 1, 4, GetPixelFormatDesc(4), rgba.data()));
    EXPECT_EQ(canvas[63], 200);
}

// Every pair of packed formats (the specialised ones, texture formats without an index, two-channel layouts) blitted
// in each mode at equal, smaller, larger and one-pixel-wide sizes: the destinations' bytes, folded per mode and size
// into one digest, stay the known ones (any change to a kernel's arithmetic shows here).
TEST(BlitterTest, EveryPackedPairGivesTheKnownPixels) {
    const PixelFormatDesc formats[] = {
        PixelFormatDesc(8, 0xE0, 0x1C, 0x03, 0, kPixelKindPacked), kRGB565, kRGB888, kARGB1555, kARGB4444,
        kARGB8888, GetPixelFormatDesc(1), GetPixelFormatDesc(2), GetPixelFormatDesc(3), GetPixelFormatDesc(4),
        GetPixelFormatDesc(5), GetPixelFormatDesc(13), PixelFormatDesc::LuminanceAlpha(0xFF, 0),
        PixelFormatDesc::LuminanceAlpha(0xF0, 0x0F)};
    struct Sizes {
        int sw, sh, dw, dh;
    } sizes[] = {{5, 3, 5, 3}, {7, 5, 3, 2}, {3, 2, 7, 5}, {4, 3, 1, 4}};
    uint32_t seed = 12345;
    const auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    std::vector<uint64_t> digests;
    for (const int mode : {kBlitCopy, kBlitScale, kBlitBilinear})
        for (const Sizes& z : sizes) {
            uint64_t digest = 1469598103934665603ull;
            for (const PixelFormatDesc& sf : formats)
                for (const PixelFormatDesc& df : formats) {
                    // Rows padded by 3 bytes, so row starts are not all aligned alike.
                    const int srb = z.sw * sf.BytesPerPixel() + 3, drb = z.dw * df.BytesPerPixel() + 3;
                    std::vector<uint8_t> source(size_t(srb) * z.sh), destination(size_t(drb) * z.dh, 0xAB);
                    for (uint8_t& b : source)
                        b = next();
                    BlitPixels(BlitSurface(z.dw, z.dh, drb, df, destination.data()),
                               BlitSurface(z.sw, z.sh, srb, sf, source.data()), mode);
                    for (const uint8_t b : destination)
                        digest = (digest ^ b) * 1099511628211ull;
                }
            digests.push_back(digest);
        }
    const std::vector<uint64_t> expected = {
        9990675128074183439ull, 10852447381996089874ull, 18212200423971291164ull,
        7689737622651154952ull, 8067360680068387536ull, 2403481521511137253ull,
        15068493246501425147ull, 10528023269662193639ull, 9391891705902959356ull,
        14909444745170744382ull, 300384860026441164ull, 1605811770607074107ull};
    EXPECT_EQ(digests, expected);
}

// Between two 16-bit formats, rows that start alike modulo 4 move two pixels per word (after a leading odd pixel);
// they give the same pixels as rows that start apart, which go pixel by pixel.
TEST(BlitterTest, SixteenBitPairsGiveTheSamePixelsWhateverTheRowAlignment) {
    const PixelFormatDesc formats[] = {kRGB565, kARGB1555, kARGB4444};
    std::vector<uint8_t> source(64);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 37 + 11);
    for (const PixelFormatDesc& sf : formats)
        for (const PixelFormatDesc& df : formats) {
            if (&sf == &df)
                continue;
            for (int width : {1, 2, 5, 8})
                for (size_t sourceOffset : {size_t(0), size_t(2)}) {
                    alignas(4) uint8_t alike[40] = {}, apart[40] = {};
                    BlitPixels(BlitSurface(width, 1, width * 2, df, alike + sourceOffset),
                               BlitSurface(width, 1, width * 2, sf, source.data() + sourceOffset), kBlitCopy);
                    BlitPixels(BlitSurface(width, 1, width * 2, df, apart + (sourceOffset ^ 2)),
                               BlitSurface(width, 1, width * 2, sf, source.data() + sourceOffset), kBlitCopy);
                    EXPECT_EQ(std::memcmp(alike + sourceOffset, apart + (sourceOffset ^ 2), size_t(width) * 2), 0)
                        << width << " " << sourceOffset;
                }
        }
}

// The set-up picks a kernel per pair and operation and works out the generic terms once; pairs it cannot handle get
// none. The luminance table holds each byte's truncated blue, green and red parts.
TEST(RowBlitterTest, SetupChoosesKernelsAndTerms) {
    const auto& table = GetLuminanceTable();
    EXPECT_EQ(std::vector<int>(table[255], table[255] + 4), (std::vector<int>{29, 149, 76, 0}));
    EXPECT_EQ(std::vector<int>(table[100], table[100] + 4), (std::vector<int>{11, 58, 29, 0}));

    RowBlitter b;
    const PixelFormatDesc rgba32 = GetPixelFormatDesc(4);
    RowBlitter::Setup(b, rgba32, kRGB565, 2);
    ASSERT_NE(b.kernel, nullptr);
    EXPECT_EQ(b.operation, 2);
    // RGB565 red (bits 11-15) to the low byte's top bits; no source alpha: the destination's alpha is filled.
    EXPECT_EQ(b.red.right, 8u);
    EXPECT_EQ(b.red.mask, 0xF8u);
    EXPECT_EQ(b.alphaFill, 0xFF000000u);
    const RowBlitter::Kernel plain = b.kernel;
    RowBlitter::Setup(b, rgba32, kRGB565, 3);
    EXPECT_NE(b.kernel, plain) << "the sampling twin";

    // Two specialised formats: a dedicated kernel, no terms needed.
    RowBlitter::Setup(b, kARGB8888, kARGB4444, 2);
    EXPECT_NE(b.kernel, nullptr);
    EXPECT_EQ(b.red.mask, 0u);
    EXPECT_EQ(GetSpecialisedBlitFormatIndex(GetPixelFormatDesc(14)), 6);
    EXPECT_EQ(GetSpecialisedBlitFormatIndex(rgba32), 0);

    struct Unhandled {
        PixelFormatDesc d, s;
        int operation;
    } unhandled[] = {{PixelFormatDesc(64, 0xFF, 0xFF00, 0xFF0000, 0, kPixelKindPacked), kRGB565, 2},
                     {kRGB565, kARGB4444, 7},
                     {kRGB565, kRGB565, 4}};
    for (const Unhandled& u : unhandled) {
        RowBlitter::Setup(b, u.d, u.s, u.operation);
        EXPECT_EQ(b.kernel, nullptr) << u.operation;
    }
}

// Between two half layouts the channels keep their bits (-0 stays -0, a NaN its payload); a channel the source lacks
// is 1.0. The tables convert halves exactly and round floats to nearest, ties away from zero.
TEST(BlitterTest, HalfToHalfKeepsBitsAndTheTablesConvert) {
    const PixelFormatDesc rgbaHalf = GetPixelFormatDesc(17);
    const PixelFormatDesc bgrHalf(64, 1u << 2, 1u << 1, 1u << 0, 0, kPixelKindHalf); // no alpha
    const uint16_t source[4] = {0x7E01, 0x3800, 0x8000, 0x1234}; // blue NaN, green 0.5, red -0
    uint16_t destination[4] = {0, 0, 0, 0};
    BlitPixels(BlitSurface(1, 1, 8, rgbaHalf, destination), BlitSurface(1, 1, 8, bgrHalf, const_cast<uint16_t*>(source)),
               kBlitCopy);
    EXPECT_EQ(destination[0], 0x8000) << "red";
    EXPECT_EQ(destination[1], 0x3800) << "green";
    EXPECT_EQ(destination[2], 0x7E01) << "blue";
    EXPECT_EQ(destination[3], 0x3C00) << "alpha the source lacks";

    struct Case {
        float value;
        uint16_t half;
    } cases[] = {{1.0f, 0x3C00}, {65504.0f, 0x7BFF}, {65520.0f, 0x7C00}, {std::ldexp(1.0f, -26), 0},
                 {std::ldexp(1.0f, -25), 0x0001}, {-0.0f, 0}, {1.0f + std::ldexp(1.0f, -11), 0x3C01},
                 {-std::ldexp(1.0f, -14), 0x8400}};
    for (const Case& c : cases)
        EXPECT_EQ(BlitFloatToHalf(c.value), c.half) << c.value;
    EXPECT_EQ(BlitHalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(std::signbit(BlitHalfToFloat(0x8000)), true);
    EXPECT_EQ(BlitHalfToFloat(0x0001), std::ldexp(1.0f, -24));
}

namespace {

// A half or float descriptor of the two-channel layout: luminance in element 0 (the blue slot), alpha in element 1.
PixelFormatDesc TwoChannel(uint32_t kind) {
    PixelFormatDesc desc = PixelFormatDesc::LuminanceAlpha(1u << 0, 1u << 1);
    desc.format = uint32_t(kind == kPixelKindHalf ? 32 : 64) | kind | kPixelLayoutLumAlpha;
    return desc;
}

template <typename T>
std::vector<uint8_t> Bytes(std::initializer_list<T> values) {
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

std::vector<uint8_t> Halves(std::initializer_list<float> values) {
    std::vector<uint16_t> halves;
    for (float v : values)
        halves.push_back(BlitFloatToHalf(v));
    std::vector<uint8_t> bytes(halves.size() * 2);
    std::memcpy(bytes.data(), halves.data(), bytes.size());
    return bytes;
}

float Lum(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

} // namespace

// A two-channel (luminance, alpha) half or float side: a colour source gives it the luminance of red, green and
// blue (packed bytes divided by 255), and as a source it spreads its luminance to red, green and blue.
TEST(BlitterTest, TwoChannelFloatLayoutsUseTheLuminance) {
    const PixelFormatDesc floatLA = TwoChannel(kPixelKindFloat), halfLA = TwoChannel(kPixelKindHalf);
    const PixelFormatDesc argbFloat = GetPixelFormatDesc(6), rgbaHalf = GetPixelFormatDesc(17);
    const ConversionCase cases[] = {
        {"RGB24 to float luminance", GetPixelFormatDesc(3), {10, 20, 30}, floatLA,
         Bytes<float>({Lum(10 / 255.0f, 20 / 255.0f, 30 / 255.0f), 1.0f})},
        {"RGBA32 to half luminance", GetPixelFormatDesc(4), {255, 0, 0, 51}, halfLA,
         Halves({Lum(1.0f, 0.0f, 0.0f), 51 / 255.0f})},
        {"float luminance to RGBA32", floatLA, Bytes<float>({0.5f, 0.25f}), GetPixelFormatDesc(4), {128, 128, 128, 64}},
        {"half luminance to RGB24", halfLA, Halves({0.2f, 0.0f}), GetPixelFormatDesc(3), {51, 51, 51}},
        {"RGBAHalf to float luminance", rgbaHalf, Halves({1.0f, 0.5f, 0.25f, 0.75f}), floatLA,
         Bytes<float>({Lum(1.0f, 0.5f, 0.25f), 0.75f})},
        {"ARGBFloat to float luminance", argbFloat, Bytes<float>({0.75f, 1.0f, 0.5f, 0.25f}), floatLA,
         Bytes<float>({Lum(1.0f, 0.5f, 0.25f), 0.75f})},
        {"float luminance to ARGBFloat", floatLA, Bytes<float>({0.5f, 0.25f}), argbFloat,
         Bytes<float>({0.25f, 0.5f, 0.5f, 0.5f})},
        // Within one kind the luminance keeps its bits, a -0 included.
        {"half luminance to RGBAHalf", halfLA, Bytes<uint16_t>({0x8000, 0x3800}), rgbaHalf,
         Bytes<uint16_t>({0x8000, 0x8000, 0x8000, 0x3800})},
        {"half luminance to float luminance", halfLA, Halves({0.3f, 0.6f}), floatLA,
         Bytes<float>({BlitHalfToFloat(BlitFloatToHalf(0.3f)), BlitHalfToFloat(BlitFloatToHalf(0.6f))})},
    };
    for (const ConversionCase& c : cases) {
        std::vector<uint8_t> in = c.in, out;
        BlitPixels(Custom(out, 1, c.destination), Custom(in, 1, c.source), kBlitCopy);
        EXPECT_EQ(out, c.out) << c.name;
    }
}

// The float blitter's named operations, called on their own: the direct byte formats are read and written in place
// (an absent channel reads 255), others through a scratch with the same values, and the bilinear scaler takes one
// 128-bit float descriptor only, reporting the rest by comparing the descriptors.
TEST(BlitterTest, FloatOperationsConvertDirectlyAndReportByDescriptor) {
    constexpr int kFloat = 6, kHalf = 17, kRGB24 = 3, kARGB32 = 5, kRGBA32 = 4;
    // RGB24 (direct) and RGBA32 (through the scratch) give the same floats; alpha is 1.0 where the source has none.
    for (const int format : {kRGB24, kRGBA32}) {
        std::vector<uint8_t> src, dst;
        BlitSurface s = Surface(src, 1, 1, format);
        BlitSurface d = Surface(dst, 1, 1, kFloat);
        const std::vector<uint8_t> pixel =
            format == kRGB24 ? std::vector<uint8_t>{10, 128, 255} : std::vector<uint8_t>{10, 128, 255, 51};
        std::copy(pixel.begin(), pixel.end(), src.begin());
        ConvertPackedToFloat(d, s);
        float argb[4];
        std::memcpy(argb, dst.data(), 16);
        EXPECT_FLOAT_EQ(argb[1], 10 * 0.003921569f) << format;
        EXPECT_FLOAT_EQ(argb[2], 128 * 0.003921569f) << format;
        EXPECT_FLOAT_EQ(argb[3], 255 * 0.003921569f) << format;
        EXPECT_FLOAT_EQ(argb[0], format == kRGB24 ? 255 * 0.003921569f : 51 * 0.003921569f) << format;
    }
    // Into ARGB32 (direct) and RGBA32 (scratch): clamped and rounded; only the overlap is written.
    for (const int format : {kARGB32, kRGBA32}) {
        std::vector<uint8_t> src, dst;
        BlitSurface s = Surface(src, 1, 1, kFloat);
        BlitSurface d = Surface(dst, 2, 1, format);
        std::fill(dst.begin(), dst.end(), uint8_t(0xAB));
        const float argb[4] = {0.2f, 1.5f, -0.25f, 0.5f};
        std::memcpy(src.data(), argb, 16);
        ConvertFloatToPacked(d, s);
        const std::vector<uint8_t> expected = format == kARGB32
                                                  ? std::vector<uint8_t>{51, 255, 0, 128, 0xAB, 0xAB, 0xAB, 0xAB}
                                                  : std::vector<uint8_t>{255, 0, 128, 51, 0xAB, 0xAB, 0xAB, 0xAB};
        EXPECT_EQ(dst, expected) << format;
    }
    const struct {
        int destination, source;
        bool scaled;
        int line; // of the message; 0 for none
    } cases[] = {
        {kFloat, kFloat, true, 0},
        {kHalf, kHalf, false, 493},
        {kFloat, kHalf, false, 488},
        {kHalf, kFloat, false, 488},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> src, dst;
        BlitSurface s = Surface(src, 2, 2, c.source);
        BlitSurface d = Surface(dst, 3, 3, c.destination);
        std::fill(src.begin(), src.end(), uint8_t(0x3C));
        std::fill(dst.begin(), dst.end(), uint8_t(0xAB));
        const std::vector<uint8_t> before = dst;
        LogCapture log;
        EXPECT_EQ(BilinearBlitFloat(d, s), c.scaled) << c.destination << " from " << c.source;
        if (c.line == 0) {
            EXPECT_TRUE(log.Entries().empty());
            EXPECT_NE(dst, before);
            continue;
        }
        EXPECT_EQ(dst, before) << c.destination << " from " << c.source;
        EXPECT_TRUE(log.Contains("(Filename:  Line: " + std::to_string(c.line) + ")"));
        log.Clear();
        ReportFloatBilinearUnsupported(d, s);
        EXPECT_TRUE(log.Contains("(Filename:  Line: " + std::to_string(c.line) + ")")) << "the same choice";
        EXPECT_EQ(dst, before);
    }
    // A packed destination scaled from a float source the scaler does not take is left as it was: nothing is
    // converted from a scratch the scaler never wrote.
    const PixelFormatDesc kRedFloat(32, 1u << 0, 0, 0, 0, kPixelKindFloat);
    std::vector<uint8_t> src(4 * 4, 0x3C), dst;
    BlitSurface s(4, 1, 16, kRedFloat, src.data());
    BlitSurface d = Surface(dst, 2, 1, kARGB32);
    std::fill(dst.begin(), dst.end(), uint8_t(0xAB));
    LogCapture log;
    BlitPixels(d, s, kBlitBilinear);
    EXPECT_TRUE(log.Contains("(Filename:  Line: 493)"));
    EXPECT_EQ(dst, std::vector<uint8_t>(8, 0xAB));
}
