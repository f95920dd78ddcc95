#include "engine/render/image/ETC2Decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/gfx/TextureFormats.h"
#include "engine/render/texture/TextureImageLoading.h"

namespace {

// Builds a block field by field (bit numbers of the 64-bit big-endian block value, as the format defines them).
struct BlockBits {
    uint64_t value = 0;
    BlockBits& Set(int high, int low, uint64_t v) {
        const uint64_t mask = ((uint64_t(1) << (high - low + 1)) - 1) << low;
        value = (value & ~mask) | ((v << low) & mask);
        return *this;
    }
    // Pixel (x, y) gets the 2-bit index (msb at bit 16 + i, lsb at bit i, i = x * 4 + y).
    BlockBits& Index(int x, int y, int index) {
        const int i = x * 4 + y;
        Set(16 + i, 16 + i, uint64_t(index >> 1));
        return Set(i, i, uint64_t(index & 1));
    }
    std::array<uint8_t, 8> Bytes() const {
        std::array<uint8_t, 8> bytes{};
        for (int i = 0; i < 8; ++i)
            bytes[size_t(i)] = uint8_t(value >> (56 - 8 * i));
        return bytes;
    }
};

struct Rgb {
    int r, g, b;
};

Rgb ColorAt(const uint8_t colors[48], int x, int y) {
    const uint8_t* p = colors + (y * 4 + x) * 3;
    return Rgb{p[0], p[1], p[2]};
}

void ExpectColor(const uint8_t colors[48], int x, int y, Rgb expected) {
    const Rgb got = ColorAt(colors, x, y);
    EXPECT_EQ(got.r, expected.r) << "(" << x << ", " << y << ")";
    EXPECT_EQ(got.g, expected.g) << "(" << x << ", " << y << ")";
    EXPECT_EQ(got.b, expected.b) << "(" << x << ", " << y << ")";
}

} // namespace

TEST(ETC2DecoderTest, IndividualAndDifferentialModes) {
    // Individual: base colours (0xA, 0x0, 0x3) and (0x5, 0xF, 0x0) as 4 bits each, tables 0 and 7, halves side by side.
    BlockBits individual;
    individual.Set(63, 60, 0xA).Set(59, 56, 0x5).Set(55, 52, 0x0).Set(51, 48, 0xF).Set(47, 44, 0x3).Set(43, 40, 0x0);
    individual.Set(39, 37, 0).Set(36, 34, 7).Set(33, 33, 0).Set(32, 32, 0);
    individual.Index(1, 0, 1).Index(0, 1, 2).Index(1, 1, 3).Index(3, 3, 3);
    uint8_t colors[48], alphas[16];
    DecodeETC2ColorBlock(individual.value, colors, alphas, false);
    ExpectColor(colors, 0, 0, {170 + 2, 0 + 2, 51 + 2});
    ExpectColor(colors, 1, 0, {170 + 8, 8, 51 + 8});
    ExpectColor(colors, 0, 1, {168, 0, 49});
    ExpectColor(colors, 1, 1, {162, 0, 43});
    ExpectColor(colors, 2, 0, {85 + 47, 255, 47});
    ExpectColor(colors, 3, 3, {0, 255 - 183, 0});
    for (uint8_t a : alphas)
        EXPECT_EQ(a, 255);

    // Differential: (16, 8, 31) and deltas (+1, -4, 0), tables 1 and 2, halves stacked (flip).
    BlockBits differential;
    differential.Set(63, 59, 16).Set(58, 56, 1).Set(55, 51, 8).Set(50, 48, 4).Set(47, 43, 31).Set(42, 40, 0);
    differential.Set(39, 37, 1).Set(36, 34, 2).Set(33, 33, 1).Set(32, 32, 1);
    differential.Index(0, 2, 1);
    DecodeETC2ColorBlock(differential.value, colors, nullptr, false);
    ExpectColor(colors, 0, 0, {132 + 5, 66 + 5, 255});
    ExpectColor(colors, 0, 2, {140 + 29, 33 + 29, 255});
}

TEST(ETC2DecoderTest, TAndHModes) {
    // T mode: red overflows (31 + 1); colours (13, 2, 4) and (8, 8, 8), distance index 3 (16).
    BlockBits t;
    t.Set(63, 61, 7).Set(60, 59, 3).Set(58, 58, 0).Set(57, 56, 1).Set(55, 52, 2).Set(51, 48, 4);
    t.Set(47, 44, 8).Set(43, 40, 8).Set(39, 36, 8).Set(35, 34, 1).Set(33, 33, 1).Set(32, 32, 1);
    t.Index(1, 0, 1).Index(2, 0, 2).Index(3, 0, 3);
    uint8_t colors[48], alphas[16];
    DecodeETC2ColorBlock(t.value, colors, nullptr, false);
    ExpectColor(colors, 0, 0, {221, 34, 68});
    ExpectColor(colors, 1, 0, {152, 152, 152});
    ExpectColor(colors, 2, 0, {136, 136, 136});
    ExpectColor(colors, 3, 0, {120, 120, 120});

    // The same block with punch-through alpha and the opaque flag clear: index 2 is transparent black.
    t.Set(33, 33, 0);
    DecodeETC2ColorBlock(t.value, colors, alphas, true);
    ExpectColor(colors, 2, 0, {0, 0, 0});
    EXPECT_EQ(alphas[2], 0);
    EXPECT_EQ(alphas[1], 255);
    ExpectColor(colors, 1, 0, {152, 152, 152});

    // H mode: green overflows (31 + 1) while red does not; colours (8, 7, 10) and (2, 2, 2); the first colour is
    // larger, so the distance index is (0, 1, 1) = 3 (16).
    BlockBits h;
    h.Set(63, 63, 0).Set(62, 59, 8).Set(58, 56, 3).Set(55, 53, 7).Set(52, 52, 1).Set(51, 51, 1).Set(50, 50, 0);
    h.Set(49, 47, 2).Set(46, 43, 2).Set(42, 39, 2).Set(38, 35, 2).Set(34, 34, 0).Set(33, 33, 1).Set(32, 32, 1);
    h.Index(1, 0, 1).Index(2, 0, 2).Index(3, 0, 3);
    DecodeETC2ColorBlock(h.value, colors, nullptr, false);
    ExpectColor(colors, 0, 0, {152, 135, 186});
    ExpectColor(colors, 1, 0, {120, 103, 154});
    ExpectColor(colors, 2, 0, {50, 50, 50});
    ExpectColor(colors, 3, 0, {18, 18, 18});
}

TEST(ETC2DecoderTest, PlanarMode) {
    // Blue overflows (0 + negative delta). Origin (0, 0, 4), horizontal (63, 0, 0), vertical (0, 127, 0).
    BlockBits p;
    p.Set(62, 57, 0).Set(56, 56, 0).Set(54, 49, 0).Set(48, 48, 0).Set(44, 43, 0).Set(42, 42, 1).Set(41, 39, 4);
    p.Set(38, 34, 31).Set(33, 33, 1).Set(32, 32, 1).Set(31, 25, 0).Set(24, 19, 0).Set(18, 13, 0).Set(12, 6, 127);
    p.Set(5, 0, 0);
    uint8_t colors[48], alphas[16];
    DecodeETC2ColorBlock(p.value, colors, alphas, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int blue = std::max(0, (-16 * x - 16 * y + 4 * 16 + 2) >> 2);
            ExpectColor(colors, x, y, {(255 * x + 2) >> 2, (255 * y + 2) >> 2, blue});
        }
    for (uint8_t a : alphas)
        EXPECT_EQ(a, 255);
}

TEST(ETC2DecoderTest, EACAlphaAndImageTraversal) {
    BlockBits alpha;
    alpha.Set(63, 56, 128).Set(55, 52, 0).Set(51, 48, 5);
    uint8_t alphas[16];
    DecodeEACAlphaBlock(alpha.value, alphas);
    for (uint8_t a : alphas)
        EXPECT_EQ(a, 128);
    // Base 10, multiplier 2, table 13: pixel 0 index 7 (+9), pixel 1 (x 0, y 1) index 3 (-10, clamped to 0).
    alpha.Set(63, 56, 10).Set(55, 52, 2).Set(51, 48, 13).Set(47, 45, 7).Set(44, 42, 3);
    DecodeEACAlphaBlock(alpha.value, alphas);
    EXPECT_EQ(alphas[0], 28);
    EXPECT_EQ(alphas[4], 0);
    EXPECT_EQ(alphas[1], 10 + 2 * -1); // index 0 elsewhere

    // A 6x6 ETC2_RGB texture: 2x2 blocks, all 36 pixels written with alpha 255, nothing past them.
    std::vector<uint8_t> source(4 * 8, 0);
    std::vector<uint8_t> destination(6 * 6 * 4 + 4, 0x11);
    DecodeETC2RGB(destination.data(), source.data(), 6, 6, 6, 6);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(destination[size_t(i) * 4 + 3], 255) << i;
    EXPECT_EQ(destination[36 * 4], 0x11);

    // An 8x8 texture into a 4x4 destination gets only the top-left block.
    std::vector<uint8_t> four(4 * 4 * 4 + 4, 0x11);
    DecodeETC2RGBA8(four.data(), std::vector<uint8_t>(4 * 16, 0).data(), 8, 8, 4, 4);
    EXPECT_EQ(four[4 * 4 * 4], 0x11);
    EXPECT_EQ(four[3], 0); // EAC base 0, multiplier 0
}

// Through the device's one decompression entry (as a device without ETC2 reaches it): a destination smaller than the
// texture gets the top-left block only, not a refusal.
TEST(ETC2DecoderTest, TheDecompressionEntryFillsASmallerDestinationWithTheTopLeftBlock) {
    InstallImageTextureLoader();
    // An 8x8 texture: the top-left block decodes to (2, 2, 2), the other three to red.
    BlockBits red;
    red.Set(63, 60, 0xF).Set(59, 56, 0xF);
    std::vector<uint8_t> source;
    for (int block = 0; block < 4; ++block) {
        const std::array<uint8_t, 8> bytes = (block == 0 ? BlockBits() : red).Bytes();
        source.insert(source.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> destination(4 * 4 * 4 + 4, 0x11);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 8, 8, source.data(), 4, 4, destination.data()));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(destination[size_t(i) * 4 + 0], 2) << i;
        EXPECT_EQ(destination[size_t(i) * 4 + 3], 255) << i;
    }
    EXPECT_EQ(destination[4 * 4 * 4], 0x11);

    // A destination as large as the texture gets all of it, rows tightly packed.
    std::vector<uint8_t> whole(8 * 8 * 4, 0x11);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 8, 8, source.data(), 8, 8, whole.data()));
    EXPECT_EQ(whole[0], 2);
    EXPECT_EQ(whole[4 * 4], 255);           // (4, 0): the second block
    EXPECT_EQ(whole[(4 * 8 + 0) * 4], 255); // (0, 4): the third
}
