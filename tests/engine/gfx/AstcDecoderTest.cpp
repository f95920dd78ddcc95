// The software ASTC decoder's own rules (the driver comparison lives with the GL ES 3 tests) and how the device's
// decompression entry hands ASTC and ETC1 to their decoders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/gfx/AstcDecoder.h"
#include "engine/gfx/TextureFormats.h"

namespace {

// An LDR void-extent block of one UNORM16 colour, no extent coordinates.
std::vector<uint8_t> VoidExtentBlock(uint16_t r, uint16_t g, uint16_t b, uint16_t a) {
    std::vector<uint8_t> block(16, 0xFF);
    block[0] = 0xFC;
    block[1] = 0xFD;
    const uint16_t colour[4] = {r, g, b, a};
    std::memcpy(block.data() + 8, colour, 8);
    return block;
}

bool IsErrorColour(const uint8_t* texel) {
    return texel[0] == 255 && texel[1] == 0 && texel[2] == 255 && texel[3] == 255;
}

} // namespace

TEST(AstcDecoderTest, ConstantBlocksAndTheErrorColour) {
    uint8_t texels[12 * 12 * 4];
    DecodeASTCBlock(VoidExtentBlock(0x1234, 0xABCD, 0x00FF, 0xFF00).data(), 6, 6, texels);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(std::vector<uint8_t>(texels + i * 4, texels + i * 4 + 4),
                  (std::vector<uint8_t>{0x12, 0xAB, 0x00, 0xFF}));

    struct Case {
        const char* what;
        std::vector<uint8_t> block;
    };
    std::vector<Case> cases;
    cases.push_back({"HDR constant", VoidExtentBlock(1, 2, 3, 4)});
    cases.back().block[1] |= 0x02;
    cases.push_back({"reserved void-extent bits clear", VoidExtentBlock(1, 2, 3, 4)});
    cases.back().block[1] = 0x01;
    cases.push_back({"extent low end above its high end", VoidExtentBlock(1, 2, 3, 4)});
    cases.back().block[2] = 0x00; // coordinates no longer all ones: s runs 0x100F..0x1FFF,
    cases.back().block[6] = 0x00; // but t runs 0x3FF..0
    cases.back().block[7] = 0x00;
    cases.push_back({"reserved block mode", std::vector<uint8_t>(16, 0)});
    for (const Case& c : cases) {
        std::memset(texels, 0, sizeof(texels));
        DecodeASTCBlock(c.block.data(), 4, 4, texels);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(IsErrorColour(texels + i * 4)) << c.what << " texel " << i;
    }
}

TEST(AstcDecoderTest, ImagesCropTheirLastBlocksAndRefuseShortData) {
    // 7 x 5 pixels of 6x6 blocks: 2 x 1 blocks, each a different constant.
    std::vector<uint8_t> data = VoidExtentBlock(0xFFFF, 0, 0, 0xFFFF);
    const std::vector<uint8_t> second = VoidExtentBlock(0, 0xFFFF, 0, 0x8000);
    data.insert(data.end(), second.begin(), second.end());
    std::vector<uint8_t> pixels(7 * 5 * 4 + 4, 0xEE);
    ASSERT_TRUE(DecodeASTCImage(data.data(), int64_t(data.size()), 7, 5, 6, 6, pixels.data()));
    EXPECT_EQ(pixels[(4 * 7 + 5) * 4 + 0], 255);
    EXPECT_EQ(pixels[(4 * 7 + 6) * 4 + 1], 255);
    EXPECT_EQ(pixels[(4 * 7 + 6) * 4 + 3], 0x80);
    EXPECT_EQ(pixels[7 * 5 * 4], 0xEE) << "wrote past the image";
    EXPECT_FALSE(DecodeASTCImage(data.data(), 31, 7, 5, 6, 6, pixels.data()));
    EXPECT_FALSE(DecodeASTCImage(data.data(), int64_t(data.size()), 0, 5, 6, 6, pixels.data()));

    // Through the device's entry, in rows of the destination's 8 pixels: ASTC_RGB_6x6 is opaque whatever its blocks
    // say, ASTC_RGBA_6x6 keeps alpha.
    const int rgb6x6 = kTexFormatASTC_First + 2, rgba6x6 = kTexFormatASTC_First + 8;
    std::vector<uint8_t> blocks(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(rgba6x6, 7, 5, data.data(), 8, 8, blocks.data()));
    EXPECT_EQ(blocks[(4 * 8 + 6) * 4 + 3], 0x80);
    EXPECT_EQ(blocks[(4 * 8 + 7) * 4], 0xEE) << "column 7 lies right of the image";
    ASSERT_TRUE(DecompressNativeTextureFormat(rgb6x6, 7, 5, data.data(), 8, 8, blocks.data()));
    EXPECT_EQ(blocks[(4 * 8 + 6) * 4 + 3], 255);
}

// A destination smaller than the image gets the top-left pixels that fit, in rows of its own width, and
// nothing past it.
TEST(AstcDecoderTest, ASmallerDestinationGetsOnlyThePixelsInsideIt) {
    // DXT1 8 x 8: four blocks of one colour each (c0 with every index 0), red, green, blue, white.
    std::vector<uint8_t> blocks;
    for (uint16_t colour : {uint16_t(0xF800), uint16_t(0x07E0), uint16_t(0x001F), uint16_t(0xFFFF)})
        blocks.insert(blocks.end(), {uint8_t(colour & 0xFF), uint8_t(colour >> 8), 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> small(4 * 4 * 4 + 8, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 8, 8, blocks.data(), 4, 4, small.data()));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(small[size_t(p) * 4], 255) << "pixel " << p << " is the first block's red";
    EXPECT_EQ(small[64], 0xEE) << "wrote past the destination";
    std::vector<uint8_t> strip(6 * 2 * 4 + 8, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 8, 8, blocks.data(), 6, 2, strip.data()));
    EXPECT_EQ(strip[(0 * 6 + 5) * 4 + 1], 255) << "the sixth pixel of the row is the second block's green";
    EXPECT_EQ(strip[(1 * 6 + 0) * 4 + 0], 255) << "rows are six pixels wide";
    EXPECT_EQ(strip[48], 0xEE);
    // The entry that also names a mip level decodes the same.
    std::vector<uint8_t> leveled(6 * 2 * 4 + 8, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 8, 8, blocks.data(), 6, 2, leveled.data(), 3));
    EXPECT_EQ(leveled, strip);

    // ASTC 7 x 5 kept as its top-left 4 x 4.
    std::vector<uint8_t> data = VoidExtentBlock(0xFFFF, 0, 0, 0xFFFF);
    const std::vector<uint8_t> second = VoidExtentBlock(0, 0xFFFF, 0, 0x8000);
    data.insert(data.end(), second.begin(), second.end());
    const int rgba6x6 = kTexFormatASTC_First + 8;
    std::vector<uint8_t> whole(8 * 8 * 4), part(4 * 4 * 4 + 8, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(rgba6x6, 7, 5, data.data(), 8, 8, whole.data()));
    ASSERT_TRUE(DecompressNativeTextureFormat(rgba6x6, 7, 5, data.data(), 4, 4, part.data()));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(part[size_t(y * 4 + x) * 4], whole[size_t(y * 8 + x) * 4]) << x << ", " << y;
    EXPECT_EQ(part[64], 0xEE);
}

TEST(AstcDecoderTest, EtcOneGoesToTheInstalledDecoderAsEtcTwo) {
    static int s_Format = -1;
    const ExtraTextureDecoder installed = GetExtraTextureDecoder();
    SetExtraTextureDecoder([](int format, int, int, const void*, int, int, void*) {
        s_Format = format;
        return true;
    });
    uint8_t block[8] = {}, out[64] = {};
    EXPECT_TRUE(DecompressNativeTextureFormat(kTexFormatETC_RGB4, 4, 4, block, 4, 4, out));
    EXPECT_EQ(s_Format, kTexFormatETC2_RGB);
    SetExtraTextureDecoder(nullptr);
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatETC_RGB4, 4, 4, block, 4, 4, out));
    SetExtraTextureDecoder(installed);
}
