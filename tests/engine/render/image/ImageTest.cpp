/*
 * Checks format facts, size arithmetic, image views, owned images and pixel access, mostly against
 * values worked out by hand. The DXT rectangle and bilinear reads are instead compared with
 * GetImagePixel32, whose own block addressing is pinned by a separate test with a hand-made block.
 * Views point at buffers the tests own, so a change made through a view is read back straight from
 * the vector or array. Order matters inside a test: the block pointer is followed through
 * successive SetImage calls, pixel writes build up in one buffer, and the log is cleared between
 * expected messages.
 */
#include "engine/render/image/Image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/ImagePixels.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "tests/support/LogCapture.h"

TEST(TextureFormatTest, FormatTable) {
    struct Row {
        int format;
        bool valid;
        bool compressed;
        int bytesPerPixel;
        int blockSize;
        int granularity;
    };
    // Compressed and invalid formats both report 0 bytes per pixel, so a size cannot be had by
    // multiplying without checking the format first. Block size and granularity are separate
    // facts: formats 30 and 33 have block size 1 but granularity 16 and 8. Invalid formats still
    // report 1 for both, which keeps divisions by them defined.
    const Row rows[] = {
        {0, false, false, 0, 1, 1},   {1, true, false, 1, 1, 1},    {3, true, false, 3, 1, 1},
        {5, true, false, 4, 1, 1},    {6, true, false, 16, 1, 1},   {8, true, false, 3, 1, 1},
        {9, true, false, 2, 1, 1},    {10, true, true, 0, 4, 4},    {12, true, true, 0, 4, 4},
        {15, false, false, 0, 1, 1},  {17, true, false, 8, 1, 1},   {30, true, true, 0, 1, 16},
        {33, true, true, 0, 1, 8},    {34, true, true, 0, 4, 4},    {37, false, false, 0, 1, 1},
        {38, true, true, 0, 1, 1},    {45, true, true, 0, 4, 4},    {47, true, true, 0, 4, 4},
        {48, true, true, 0, 1, 1},    {59, true, true, 0, 1, 1},    {60, false, false, 0, 1, 1},
    };
    for (const Row& r : rows) {
        // The streamed format number identifies the failing row, since the source line is the same
        // for the whole table.
        EXPECT_EQ(IsValidTextureFormat(r.format), r.valid) << r.format;
        EXPECT_EQ(IsCompressedTextureFormat(r.format), r.compressed) << r.format;
        EXPECT_EQ(GetBytesPerPixel(r.format), r.bytesPerPixel) << r.format;
        EXPECT_EQ(GetTextureFormatBlockSize(r.format), r.blockSize) << r.format;
        EXPECT_EQ(GetTextureFormatSizeGranularity(r.format), r.granularity) << r.format;
    }
    EXPECT_TRUE(IsDepthRenderTextureFormat(1));
    EXPECT_TRUE(IsDepthRenderTextureFormat(3));
    EXPECT_FALSE(IsDepthRenderTextureFormat(2));
    // The depth formats 1 and 3 must pass this wider test too; 2, 13 and 15 pass only here or are
    // not asked of the depth test.
    for (int f : {1, 2, 3, 13, 15})
        EXPECT_TRUE(IsHalfOrDepthRenderTextureFormat(f)) << f;
    EXPECT_FALSE(IsHalfOrDepthRenderTextureFormat(0));
}

TEST(TextureFormatTest, ImageSizesAndMipCounts) {
    struct Size {
        int w, h, format;
        int64_t bytes;
    };
    // Block formats round each side up to whole blocks: 5x5 in format 12 is 2x2 blocks of 16
    // bytes, 64 in all, and 6x6 in format 45 costs the same 32 bytes as 8x8. In format 49 a single
    // 16-byte block covers 5x5. Format 40 yields 0 even for a real 8x8 size.
    const Size sizes[] = {{1, 1, 30, 32}, {1, 1, 32, 32},  {1, 1, 34, 8},      {1, 1, 47, 16},  {5, 5, 12, 64},
                          {5, 5, 49, 16}, {3, 2, 3, 18},   {8, 8, 40, 0},      {8, 8, 45, 32},  {6, 6, 45, 32},
                          {4, 4, 17, 128}, {2, 2, 6, 64}, {10000, 10000, 6, 1600000000},
                          // No size: PVRTC counts its minimum area, ETC and EAC one block; the others nothing.
                          {0, 0, 30, 32}, {0, 0, 33, 32}, {0, 0, 34, 8}, {0, 0, 47, 16}, {0, 0, 10, 0},
                          {0, 0, 4, 0}, {-4, 8, 48, 0}};
    for (const Size& s : sizes)
        EXPECT_EQ(CalculateImageSize(s.w, s.h, s.format), s.bytes) << s.w << "x" << s.h << " format " << s.format;
    // The upload size is not the storage size: 3x2 in format 3 is 18 bytes in the table above but
    // 24 here. Four bytes per pixel and rows padded from 9 to 12 bytes both give 24, so this case
    // does not tell them apart.
    EXPECT_EQ(CalculateUploadImageSize(3, 2, 3), 24);
    EXPECT_EQ(CalculateMipMapCount3D(1, 1, 1), 1);
    // The longest side sets the count, halving and rounding down: 5, 2, 1 is three levels. Depth
    // counts as a side, so 1x1x16 has five, and an empty image has none.
    EXPECT_EQ(CalculateMipMapCount3D(5, 3, 1), 3);
    EXPECT_EQ(CalculateMipMapCount3D(1, 1, 16), 5);
    EXPECT_EQ(CalculateMipMapCount3D(0, 0, 0), 0);
    // 4x4, 2x2 and 1x1 at 4 bytes per pixel: 64 + 16 + 4 = 84.
    EXPECT_EQ(CalculateMipMapChainSize(4, 4, 4), 84);
    // 64-bit sizes: past 2^31 they are counted, not wrapped.
    EXPECT_EQ(CalculateImageSize(40000, 40000, 6), int64_t(25600000000));
    // The top level alone is 20000 x 20000 x 16 = 6.4 billion bytes, already past 2^32.
    EXPECT_GT(CalculateMipMapChainSize(20000, 20000, 6), int64_t(1) << 32);
}

TEST(ImageTest, ViewsClipFlipAndPaste) {
    uint8_t block[64] = {};
    // Three ways to get a view without pixels: a compressed format, a zero side, and format 9,
    // which is refused here although the format table calls it valid and uncompressed.
    EXPECT_EQ(MakeImageReference(4, 4, 16, 10, block).data, nullptr);
    EXPECT_EQ(MakeImageReference(0, 4, 16, 4, block).data, nullptr);
    EXPECT_EQ(MakeImageReference(4, 4, 16, 9, block).data, nullptr);
    EXPECT_EQ(MakeImageReference(4, 4, 16, 4, block).width, 4);
    // Every view made with pixels keeps the rule, however it is made: a compressed format carries none, the rest as
    // passed.
    const ImageReference compressed(8, 4, 16, kTexFormatDXT1, block);
    EXPECT_EQ(compressed.data, nullptr);
    EXPECT_EQ(std::vector<int>({compressed.format, compressed.width, compressed.height, compressed.rowBytes}),
              (std::vector<int>{kTexFormatDXT1, 8, 4, 16}));
    EXPECT_EQ(ImageReference(4, 4, 16, kTexFormatRGBA32, block).data, block);

    std::vector<uint8_t> pixels(100);
    for (int i = 0; i < 100; ++i)
        pixels[size_t(i)] = uint8_t(i);
    const ImageReference view = MakeImageReference(10, 10, 10, 1, pixels.data());
    // A negative x is moved to 0 and the width stays 8; it is not cut to the 3 columns that
    // overlap. The height is cut from 20 to the 8 rows left below row 2, and the data starts at 2
    // rows x 10 bytes = 20.
    ImageReference clipped = view.ClipImage(-5, 2, 8, 20);
    EXPECT_EQ(clipped.width, 8);
    EXPECT_EQ(clipped.height, 8);
    EXPECT_EQ(clipped.data, pixels.data() + 20);
    // x = 12 lies past the 10-pixel width, so nothing is left and the pointer is dropped along
    // with the width.
    clipped = view.ClipImage(12, 0, 3, 3);
    EXPECT_EQ(clipped.width, 0);
    EXPECT_EQ(clipped.data, nullptr);

    std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6};
    (MakeImageReference(2, 3, 2, 1, rows.data())).FlipImageY();
    // The flip works in place on the caller's buffer: rows 0 and 2 swap and the middle row of an
    // odd height stays.
    EXPECT_EQ(rows, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));

    // At (3, -1) the 2x2 patch hangs over the top and right edges, so just one of its pixels falls
    // on the canvas. The count of 15 zeros shows that the others are dropped, not wrapped to a
    // neighbouring row.
    std::vector<uint8_t> canvas(16, 0), patch = {1, 2, 3, 4};
    (MakeImageReference(4, 4, 4, 1, canvas.data())).PasteImage(3, -1, MakeImageReference(2, 2, 2, 1, patch.data()));
    EXPECT_EQ(canvas[3], 3); // source row 1, column 0 lands at (3, 0)
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), 0), 15);
}

TEST(ImageTest, SetImageKeepsBigEnoughBlocksAndMipMapsAverage) {
    Image image(8, 8, 4);
    uint8_t* first = image.GetImageData();
    // Owned blocks are the texture label's, 16-byte aligned, whatever the row size.
    MemoryManager& memory = GetMemoryManager();
    EXPECT_EQ(memory.FindAllocatorContaining(first), memory.GetAllocator(kMemTexture));
    // Rows of 3, 9 and 15 bytes, none a multiple of 16, so the alignment cannot come from the row
    // size.
    for (int width : {1, 3, 5}) {
        const Image odd(width, 1, 3);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(odd.GetImageData()) % 16, 0u) << width;
    }
    // With false as the last argument a larger block is kept for a smaller image, so the pointer
    // must not change.
    image.SetImage(4, 4, 4, false);
    EXPECT_EQ(image.GetImageData(), first);
    // The kept block counts as what the 4x4 fields need (68 bytes), so an exact 4x4 request keeps it too.
    image.SetImage(4, 4, 4, true);
    EXPECT_EQ(image.GetImageData(), first);
    // Only the row size (2 pixels x 4 bytes) and the presence of a block are checked here, not
    // whether the block moved.
    image.SetImage(2, 2, 4, true);
    EXPECT_EQ(image.GetRowBytes(), 8);
    ASSERT_NE(image.GetImageData(), nullptr);

    // 4x4x2 Alpha8 volume: level 1 averages the two scaled slices.
    std::vector<uint8_t> volume(32 + 4 + 1, 0);
    // Levels follow one another in the buffer: 32 bytes of 4x4x2, then 2x2x1 at 32 to 35, then one
    // pixel at 36. The mean of 100 and 51 is 75.5 and comes out as 75.
    std::fill(volume.begin(), volume.begin() + 16, 100);
    std::fill(volume.begin() + 16, volume.begin() + 32, 51);
    CreateMipMap(volume.data(), 4, 4, 2, 1);
    EXPECT_EQ(volume[32], 75);
    EXPECT_EQ(volume[35], 75);
    EXPECT_EQ(volume[36], 75);

    Image padded(4, 4, 1);
    for (int i = 0; i < 16; ++i)
        padded.GetImageData()[i] = uint8_t(i);
    // Only the left 2 columns and first 3 rows count as content. Column 1 is repeated to the right
    // and row 2 downwards, so the corner takes pixel (1, 2), which is 9.
    PadImageEdges(padded, 2, 3);
    const std::vector<uint8_t> got(padded.GetImageData(), padded.GetImageData() + 16);
    EXPECT_EQ(got, (std::vector<uint8_t>{0, 1, 1, 1, 4, 5, 5, 5, 8, 9, 9, 9, 8, 9, 9, 9}));
}

TEST(ImagePixelsTest, WrapModesAndFormats) {
    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    const ImageReference view = MakeImageReference(4, 4, 16, 4, pixels.data());
    // The fourth argument picks the wrap mode: 1 clamps, 0 repeats.
    SetImagePixel(view, 5, -1, 1, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(pixels[(0 * 4 + 3) * 4], 255); // clamped to (3, 0)
    SetImagePixel(view, 5, -1, 0, ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(pixels[(3 * 4 + 1) * 4 + 1], 255); // repeated to (1, 3)
    // This hits the same pixel as the clamped write above, so the blue byte is checked: the red
    // write left it 0.
    SetImagePixel(view, -5, 0, 0, ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(pixels[3 * 4 + 2], 255); // -5 on 4 repeats to 3

    std::vector<uint8_t> rgb(3);
    // Channels are clamped to 0..1 before scaling, and 0.5 x 255 = 127.5 rounds up to 128.
    SetImagePixel(MakeImageReference(1, 1, 3, 3, rgb.data()), 0, 0, 1, ColorRGBAf(1.5f, -0.2f, 0.5f, 1));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{255, 0, 128}));

    LogCapture log;
    std::vector<uint8_t> bgra(4, 7);
    // An unsupported format is logged and the pixel left alone, hence the filler value 7 checked
    // afterwards.
    SetImagePixel(MakeImageReference(1, 1, 4, 14, bgra.data()), 0, 0, 1, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
    EXPECT_EQ(bgra, std::vector<uint8_t>(4, 7));

    const uint8_t argb4444[2] = {0xFF, 0xFF};
    EXPECT_EQ(GetImagePixel32(argb4444, 1, 1, 2, 1, 0, 0), ColorRGBA32(255, 255, 255, 255));
    // The bytes form the little-endian word 0xF800: all five red bits set, which widen to 255. The
    // format has no alpha, so it reads as opaque.
    const uint8_t rgb565[2] = {0x00, 0xF8};
    EXPECT_EQ(GetImagePixel32(rgb565, 1, 1, 7, 1, 0, 0), ColorRGBA32(255, 0, 0, 255));
    log.Clear();
    // An unreadable format gives opaque white and a log line. The log is cleared first so that an
    // earlier message cannot satisfy the check.
    EXPECT_EQ(GetImagePixel32(rgb565, 1, 1, 45, 1, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_TRUE(log.Contains("needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT"));

    // Bilinear at (0.25, 0.25) of a 2x2 image averages all four.
    const uint8_t quad[16] = {0, 0, 0, 255, 100, 0, 0, 255, 0, 200, 0, 255, 100, 200, 0, 255};
    // 0.25 x 2 = 0.5 lands half way between pixels 0 and 1 on both axes, with no half-pixel shift,
    // so each weighs a quarter: red is (0 + 100 + 0 + 100) / 4 = 50.
    const ColorRGBAf mid = GetImagePixelBilinear(quad, 2, 2, 4, 1, 0.25f, 0.25f);
    EXPECT_NEAR(mid.r, 50 / 255.0f, 1e-5f);
    EXPECT_NEAR(mid.g, 100 / 255.0f, 1e-5f);

    log.Clear();
    ColorRGBAf out[4];
    // Both axes are out of range, x starting at -1 and rows 3 + 2 passing the height of 4; the
    // message checked is the one for y.
    EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, 4, -1, 3, 2, 2, out));
    EXPECT_TRUE(log.Contains("Texture rectangle is out of bounds (3 + 2 > 4)"));
}

TEST(ImagePixelsTest, DXTReadsUseTheBlockGridOfTheWidth) {
    // A 6x4 DXT1 image has two blocks per row; the second block is solid white (colour 0xFFFF, indices 0).
    uint8_t blocks[16] = {};
    // Colour 0 becomes 0xFFFF and colour 1 stays 0, so index 0 picks white. The zeroed first block
    // gives opaque black.
    blocks[8] = blocks[9] = 0xFF;
    EXPECT_EQ(GetImagePixel32(blocks, 6, 4, 10, 1, 5, 1), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(GetImagePixel32(blocks, 6, 4, 10, 1, 1, 1), ColorRGBA32(0, 0, 0, 255));
}

// Rectangle reads and interior bilinear samples of DXT images decode block bands; they must give the pixels the
// single-pixel read gives, on small (stack) and large (heap) areas and widths that are not multiples of 4.
TEST(ImagePixelsTest, DXTRectanglesAndBilinearSamplesMatchSinglePixelReads) {
    struct Case {
        int format, width, height, x, y, w, h;
    };
    const Case cases[] = {
        {12, 8, 8, 5, 5, 2, 2},    // the 4x4 area from (4, 4)
        {10, 6, 6, 1, 2, 5, 4},    // two block columns of a 6-wide image
        {11, 12, 8, 3, 0, 9, 8},   // three block columns, both block rows
        {10, 32, 32, 1, 1, 30, 30} // a work area past the stack's
    };
    for (const Case& c : cases) {
        const int blockBytes = c.format == 10 ? 8 : 16;
        // Sides round up to whole blocks: 6x6 in format 10 needs 2 x 2 blocks of 8 bytes, 32 in
        // all.
        std::vector<uint8_t> data(size_t((c.width + 3) / 4) * size_t((c.height + 3) / 4) * size_t(blockBytes));
        // Repeatable varied bytes. The product alone repeats every 256 bytes, while the 32x32 case
        // holds 512; the shifted term makes the second half differ.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t((i * 37 + 11) ^ (i >> 3));
        // No decoded channel can be -1, so a pixel the read fails to write shows up in the
        // comparison.
        std::vector<ColorRGBAf> rect(size_t(c.w) * size_t(c.h), ColorRGBAf(-1, -1, -1, -1));
        ASSERT_TRUE(GetImagePixels(data.data(), c.width, c.height, c.format, c.x, c.y, c.w, c.h, rect.data()));
        for (int k = 0; k < c.h; ++k)
            for (int l = 0; l < c.w; ++l)
                EXPECT_EQ(rect[size_t(k * c.w + l)],
                          ColorRGBAf(GetImagePixel32(data.data(), c.width, c.height, c.format, 1, c.x + l, c.y + k)))
                    << c.format << " at " << c.x + l << "," << c.y + k;

        // An interior sample blends its four corners as read one by one.
        const float u = (float(c.x) + 0.3f) / float(c.width), v = (float(c.y) + 0.6f) / float(c.height);
        const ColorRGBAf sample = GetImagePixelBilinear(data.data(), c.width, c.height, c.format, 0, u, v);
        // The fractions are recomputed from u and v instead of taken as 0.3 and 0.6, so rounding
        // in the division enters the expected value as well. In the 12-wide case the corners are
        // columns 3 and 4, on either side of a block border.
        const float fx = u * float(c.width), fy = v * float(c.height);
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        const float tx = fx - float(ix), ty = fy - float(iy);
        auto corner = [&](int dx, int dy) {
            return ColorRGBAf(GetImagePixel32(data.data(), c.width, c.height, c.format, 0, ix + dx, iy + dy));
        };
        // The member pointer lets one formula serve any channel: blend along x on both rows, then
        // along y.
        auto blend = [&](float ColorRGBAf::*channel) {
            return (corner(0, 0).*channel * (1 - tx) + corner(1, 0).*channel * tx) * (1 - ty) +
                   (corner(0, 1).*channel * (1 - tx) + corner(1, 1).*channel * tx) * ty;
        };
        // A small tolerance is needed because the same blend computed in another order can round
        // differently.
        EXPECT_NEAR(sample.r, blend(&ColorRGBAf::r), 1e-6f);
        EXPECT_NEAR(sample.a, blend(&ColorRGBAf::a), 1e-6f);
    }
}
