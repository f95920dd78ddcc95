// PVRTC and EAC decoding against blocks encoded here field by field: block addressing in twiddled order, colour
// interpolation between block centres, the modulation modes (punch-through alpha, the 2 bpp direct mode), the
// minimum of two blocks per axis, EAC 11-bit values and their channels, and data too short refused.
#include "engine/render/image/PVRTCDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/gfx/TextureFormats.h"
#include "engine/render/image/ETC2Decoder.h"
#include "engine/render/image/ImagePixels.h"

namespace {

// A PVRTC colour word: A opaque in the low half (5, 5, 4 bits; bit 0 the mode flag), B opaque in the high half.
uint32_t PvrColors(int ar, int ag, int ab4, int br, int bg, int bb, bool modeFlag = false) {
    const uint32_t a = 0x8000u | uint32_t(ar) << 10 | uint32_t(ag) << 5 | uint32_t(ab4) << 1 | (modeFlag ? 1u : 0u);
    const uint32_t b = 0x8000u | uint32_t(br) << 10 | uint32_t(bg) << 5 | uint32_t(bb);
    return a | b << 16;
}

// `count` identical blocks (the order does not matter then).
std::vector<uint8_t> UniformBlocks(int count, uint32_t modulation, uint32_t colors) {
    std::vector<uint8_t> data(size_t(count) * 8);
    for (int i = 0; i < count; ++i) {
        std::memcpy(&data[size_t(i) * 8], &modulation, 4);
        std::memcpy(&data[size_t(i) * 8 + 4], &colors, 4);
    }
    return data;
}

struct PvrPixel {
    int r, g, b, a;
    bool operator==(const PvrPixel&) const = default;
};
PvrPixel PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const uint8_t* p = &pixels[size_t((y * width + x) * 4)];
    return PvrPixel{p[0], p[1], p[2], p[3]};
}

TEST(PVRTCDecoderTest, ModulationPicksBetweenTheTwoColours) {
    // Red A, blue B everywhere; the modulation weight (0, 3, 5, 8 eighths of B) decides each pixel.
    const uint32_t colors = PvrColors(31, 0, 0, 0, 0, 31);
    struct Case {
        uint32_t modulation;
        PvrPixel expected;
    };
    const Case cases[] = {
        {0x00000000u, {255, 0, 0, 255}},
        {0xFFFFFFFFu, {0, 0, 255, 255}},
        {0x55555555u, {255 * 5 / 8, 0, 255 * 3 / 8, 255}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = UniformBlocks(4, c.modulation, colors);
        std::vector<uint8_t> pixels(8 * 8 * 4);
        ASSERT_TRUE(DecodePVRTC(pixels.data(), data.data(), int64_t(data.size()), 8, 8, false, 8, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(PixelAt(pixels, 8, x, y), c.expected) << c.modulation << " at " << x << "," << y;
    }
    // With the mode flag, modulation 2 is half way and clears alpha.
    const std::vector<uint8_t> punch = UniformBlocks(4, 0xAAAAAAAAu, PvrColors(31, 0, 0, 0, 0, 31, true));
    std::vector<uint8_t> pixels(8 * 8 * 4);
    ASSERT_TRUE(DecodePVRTC(pixels.data(), punch.data(), int64_t(punch.size()), 8, 8, false, 8, 8));
    EXPECT_EQ(PixelAt(pixels, 8, 3, 5), (PvrPixel{127, 0, 127, 0}));
}

TEST(PVRTCDecoderTest, BlocksAreTwiddledAndColoursMeetBetweenBlockCentres) {
    // Four blocks of 4 bpp, 2 x 2: block (x, y) is stored at index y + 2x. Block colours A: red, green, blue, white
    // for blocks (0,0), (1,0), (0,1), (1,1); modulation 0 shows A only.
    std::vector<uint8_t> data(32);
    const uint32_t byBlock[4] = {PvrColors(31, 0, 0, 0, 0, 0), PvrColors(0, 31, 0, 0, 0, 0),
                                 PvrColors(0, 0, 15, 0, 0, 0), PvrColors(31, 31, 15, 0, 0, 0)};
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx) {
            const uint32_t zero = 0;
            const int index = by + 2 * bx;
            std::memcpy(&data[size_t(index) * 8], &zero, 4);
            std::memcpy(&data[size_t(index) * 8 + 4], &byBlock[by * 2 + bx], 4);
        }
    std::vector<uint8_t> pixels(8 * 8 * 4);
    ASSERT_TRUE(DecodePVRTC(pixels.data(), data.data(), 32, 8, 8, false, 8, 8));
    // Block centres show their block's colour exactly.
    EXPECT_EQ(PixelAt(pixels, 8, 2, 2), (PvrPixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 6, 2), (PvrPixel{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 2, 6), (PvrPixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 6, 6), (PvrPixel{255, 255, 255, 255}));
    // Half way between the red and green centres: both at half.
    const PvrPixel middle = PixelAt(pixels, 8, 4, 2);
    EXPECT_NEAR(middle.r, 127, 1);
    EXPECT_NEAR(middle.g, 127, 1);
    EXPECT_EQ(middle.b, 0);
    // The edges wrap: pixel 0 lies half way between the right-hand block's centre (x = 6, wrapped) and red.
    EXPECT_EQ(PixelAt(pixels, 8, 0, 2), middle);
}

TEST(PVRTCDecoderTest, SmallImagesUseTwoBlocksAndShortDataIsRefused) {
    // A 4 x 4 image at 4 bpp is decoded from 2 x 2 blocks, of which the destination takes its top-left 4 x 4.
    EXPECT_EQ(PVRTCDataSize(4, 4, false), 32);
    EXPECT_EQ(CalculateImageSize(4, 4, 32), 32);
    const std::vector<uint8_t> data = UniformBlocks(4, 0, PvrColors(0, 31, 0, 0, 0, 0));
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xEE);
    ASSERT_TRUE(DecodePVRTC(pixels.data(), data.data(), 32, 4, 4, false, 4, 4));
    EXPECT_EQ(PixelAt(pixels, 4, 3, 3), (PvrPixel{0, 255, 0, 255}));
    std::vector<uint8_t> untouched(4 * 4 * 4, 0xEE);
    EXPECT_FALSE(DecodePVRTC(untouched.data(), data.data(), 31, 4, 4, false, 4, 4));
    EXPECT_EQ(untouched, std::vector<uint8_t>(4 * 4 * 4, 0xEE)) << "nothing is written";
    // Sides that are not powers of two address blocks past the grid's count: refused, not read past the data.
    const std::vector<uint8_t> twelve = UniformBlocks(12, 0, PvrColors(0, 31, 0, 0, 0, 0));
    std::vector<uint8_t> large(12 * 16 * 4);
    EXPECT_FALSE(DecodePVRTC(large.data(), twelve.data(), int64_t(twelve.size()), 12, 16, false, 12, 16));
    // Through the texture entry: PVRTC decodes, the other compressed formats without a decoder do not.
    std::vector<uint8_t> viaEntry(4 * 4 * 4);
    EXPECT_TRUE(DecompressTextureImage(33, 4, 4, data.data(), 32, 4, 4, viaEntry.data()));
    EXPECT_EQ(viaEntry, pixels);
    EXPECT_FALSE(DecompressTextureImage(34, 4, 4, data.data(), 32, 4, 4, viaEntry.data()));
}

TEST(PVRTCDecoderTest, TwoBitsPerPixelDirectModeTakesOneBitPerPixel) {
    // 16 x 8 at 2 bpp: 2 x 2 blocks of 8 x 4. Modulation bits 0-15 set: rows 0 and 1 of each block show B.
    const std::vector<uint8_t> data = UniformBlocks(4, 0x0000FFFFu, PvrColors(31, 0, 0, 0, 31, 0));
    std::vector<uint8_t> pixels(16 * 8 * 4);
    ASSERT_TRUE(DecodePVRTC(pixels.data(), data.data(), int64_t(data.size()), 16, 8, true, 16, 8));
    EXPECT_EQ(PixelAt(pixels, 16, 3, 1), (PvrPixel{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 16, 3, 2), (PvrPixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 16, 12, 5), (PvrPixel{0, 255, 0, 255}));
}

// An EAC 11-bit block: base, multiplier, table and the 16 indices (pixel i = column-major).
std::vector<uint8_t> EacBlock(int base, int multiplier, int table, const int indices[16]) {
    uint64_t v = uint64_t(uint8_t(base)) << 56 | uint64_t(multiplier) << 52 | uint64_t(table) << 48;
    for (int i = 0; i < 16; ++i)
        v |= uint64_t(indices[i]) << (45 - 3 * i);
    std::vector<uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[size_t(i)] = uint8_t(v >> (56 - 8 * i));
    return bytes;
}

TEST(EACDecoderTest, ElevenBitValuesBecomeChannels) {
    int zeros[16];
    for (int& i : zeros)
        i = 4; // modifier 0 in table 13
    int marked[16];
    std::memcpy(marked, zeros, sizeof(marked));
    marked[1] = 7; // pixel (0, 1): modifier 9
    // Unsigned: base 128 → 128 × 8 + 4 = 1028 → 128; with multiplier 2, modifier 9 adds 9 × 2 × 8.
    std::vector<uint8_t> red = EacBlock(128, 2, 13, marked);
    std::vector<uint8_t> pixels(16 * 4);
    DecodeEAC(pixels.data(), red.data(), 4, 4, false, false, 4, 4);
    EXPECT_EQ(PixelAt(pixels, 4, 3, 3), (PvrPixel{128, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 4, 0, 1).r, ((1028 + 144) * 255 + 1023) / 2047) << "column-major index order";
    // Signed: base -128 reads as -127; -1016 maps near the bottom of the byte range.
    std::vector<uint8_t> low = EacBlock(-128, 0, 13, zeros);
    DecodeEAC(pixels.data(), low.data(), 4, 4, false, true, 4, 4);
    EXPECT_EQ(PixelAt(pixels, 4, 2, 2).r, ((-1016 + 1023) * 255 + 1023) / 2046);
    // Two channels: red then green block; values clamp at 2047.
    std::vector<uint8_t> rg = EacBlock(0, 0, 13, zeros);
    int top[16];
    for (int& i : top)
        i = 7;
    const std::vector<uint8_t> green = EacBlock(255, 15, 0, top);
    rg.insert(rg.end(), green.begin(), green.end());
    DecodeEAC(pixels.data(), rg.data(), 4, 4, true, false, 4, 4);
    EXPECT_EQ(PixelAt(pixels, 4, 1, 1), (PvrPixel{0, 255, 0, 255}));
    // Through the texture entry, with the data checked first.
    EXPECT_TRUE(DecompressTextureImage(43, 4, 4, rg.data(), 16, 4, 4, pixels.data()));
    EXPECT_FALSE(DecompressTextureImage(43, 4, 4, rg.data(), 15, 4, 4, pixels.data()));
}

} // namespace
