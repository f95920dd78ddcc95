// Atlas layout: start size and growth, rectangles, the compressed kind, halving of oversized inputs, shrinking when
// the maximum is too small, and the tree's split rule.
#include <gtest/gtest.h>

#include "engine/render/atlas/AtlasPacking.h"

namespace {

AtlasInput Plain(int w, int h) { return AtlasInput{w, h, false, false, false}; }
AtlasInput Dxt(int w, int h, bool dxt5 = false) { return AtlasInput{w, h, true, dxt5, false}; }

TEST(AtlasPackingTest, TwoEqualImagesShareTheStartSize) {
    AtlasLayout layout;
    ASSERT_TRUE(ComputeAtlasLayout({Plain(256, 256), Plain(256, 256)}, 2048, 0, layout));
    EXPECT_EQ(layout.width, 512);
    EXPECT_EQ(layout.height, 256);
    EXPECT_EQ(layout.compressedKind, 0);
    const AtlasRect& a = layout.rects[size_t(layout.order[0])];
    const AtlasRect& b = layout.rects[size_t(layout.order[1])];
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.width, 0.5f);
    EXPECT_EQ(a.height, 1.0f);
    EXPECT_EQ(b.x, 0.5f);
    EXPECT_EQ(b.y, 0.0f);
    EXPECT_EQ(b.width, 0.5f);
}

TEST(AtlasPackingTest, CompressedKindFollowsTheInputs) {
    struct Case {
        std::vector<AtlasInput> inputs;
        int kind;
    };
    AtlasInput mipped = Dxt(64, 64);
    mipped.hasMipMap = true;
    const Case cases[] = {
        {{Dxt(64, 64), Dxt(32, 32), Dxt(16, 16)}, 1},
        {{Dxt(64, 64), Dxt(32, 32), Dxt(16, 16), Dxt(16, 16, true)}, 2},
        {{Dxt(64, 64), Dxt(32, 32), Dxt(16, 16), Plain(16, 16)}, 0},
        {{Dxt(64, 64), mipped}, 0},          // some inputs with mip maps, some without
        {{Dxt(4096, 64), Dxt(64, 64)}, 0},   // a halved input is no longer copied block by block
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        AtlasLayout layout;
        ASSERT_TRUE(ComputeAtlasLayout(cases[i].inputs, 2048, 0, layout)) << i;
        EXPECT_EQ(layout.compressedKind, cases[i].kind) << i;
    }
}

TEST(AtlasPackingTest, OversizedSidesAreHalvedAndFullAtlasesShrinkTheImages) {
    AtlasLayout layout;
    ASSERT_TRUE(ComputeAtlasLayout({Plain(4096, 16)}, 2048, 0, layout));
    EXPECT_EQ(layout.packedWidth[0], 2048);
    EXPECT_EQ(layout.packedHeight[0], 16);
    EXPECT_EQ(layout.width, 2048);

    // Five 64x64 images cannot share a 128x128 atlas, nor can five 48x48 ones (two per row): two shrink passes
    // give 36x36; the 4x4 one keeps its size.
    std::vector<AtlasInput> inputs(5, Plain(64, 64));
    inputs.push_back(Plain(4, 4));
    ASSERT_TRUE(ComputeAtlasLayout(inputs, 128, 0, layout));
    EXPECT_EQ(layout.width, 128);
    EXPECT_EQ(layout.height, 128);
    EXPECT_EQ(layout.packedWidth[0], 36);
    EXPECT_EQ(layout.packedHeight[4], 36);
    EXPECT_EQ(layout.packedWidth[5], 4);
    // Every placed image lies inside the atlas and no two overlap.
    for (size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_LE(layout.x[i] + layout.packedWidth[i], layout.width);
        EXPECT_LE(layout.y[i] + layout.packedHeight[i], layout.height);
        for (size_t j = i + 1; j < inputs.size(); ++j) {
            const bool apart = layout.x[i] + layout.packedWidth[i] <= layout.x[j] ||
                               layout.x[j] + layout.packedWidth[j] <= layout.x[i] ||
                               layout.y[i] + layout.packedHeight[i] <= layout.y[j] ||
                               layout.y[j] + layout.packedHeight[j] <= layout.y[i];
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
}

TEST(AtlasPackingTest, ImagesThatNeverFitFailAfterTheShrinkPasses) {
    // Many 4x4 images never shrink, so an 8x8 atlas can never hold them.
    AtlasLayout layout;
    EXPECT_FALSE(ComputeAtlasLayout(std::vector<AtlasInput>(20, Plain(4, 4)), 8, 0, layout));
}

TEST(AtlasPackingTest, AlignedSplitsStayOnBlockBoundaries) {
    AtlasNode root;
    root.width = 64;
    root.height = 64;
    AtlasNode* first = root.Insert(10, 30, 1, true);
    ASSERT_NE(first, nullptr);
    AtlasNode* second = root.Insert(10, 30, 1, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(int(second->x) % 4, 0);
    EXPECT_EQ(int(second->y) % 4, 0);
    EXPECT_TRUE(first->x != second->x || first->y != second->y);
    // A used leaf refuses; a too-large image is refused everywhere.
    EXPECT_EQ(root.Insert(65, 1, 0, false), nullptr);
}

} // namespace

// Packing real textures: slots for repeats and nulls, pixels blitted or blocks copied into place, the atlas format.
#include <cstring>

#include "engine/core/math/Rect.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/render/image/Image.h"
#include "engine/render/texture/Texture2D.h"
#include "tests/support/LogCapture.h"

namespace {

struct PackFixture : ::testing::Test {
    std::vector<Texture2D*> made;
    DeviceCaps savedCaps = GetDeviceCaps();

    void SetUp() override {
        GetDeviceCaps().maxTextureSize = 2048;
        GetDeviceCaps().textureFormatSupported[kTexFormatARGB4444] = false;
        GetDeviceCaps().textureFormatSupported[kTexFormatRGBA4444] = true;
    }
    void TearDown() override {
        for (Texture2D* texture : made)
            DestroySingleObject(texture);
        GetDeviceCaps() = savedCaps;
    }
    Texture2D* Make(int w, int h, int format, uint8_t fill) {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        texture->Reset();
        made.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(w, h, format, 0, 1));
        std::memset(texture->GetRawImageData(0), fill, size_t(texture->GetCompleteImageSize()));
        return texture;
    }
    const uint8_t* AtlasPixel(Texture2D& atlas, int x, int y) {
        return atlas.GetRawImageData(0) + (size_t(y) * atlas.GetDataWidth() + x) * 4;
    }
};

TEST_F(PackFixture, RepeatsShareASlotNullsGetEmptyRectsAndPixelsLandInTheirRects) {
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, 0);
    Texture2D* first = Make(256, 256, kTexFormatARGB32, 0x11);
    Texture2D* second = Make(256, 256, kTexFormatARGB32, 0x22);
    Texture2D* inputs[] = {first, nullptr, second, first};
    Rectf rects[4];
    rects[1] = Rectf(9, 9, 9, 9);
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 4096, 4, inputs, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 512);
    EXPECT_EQ(atlas->GetDataHeight(), 256);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(rects[0], Rectf(0, 0, 0.5f, 1));
    EXPECT_EQ(rects[1], Rectf(0, 0, 0, 0));
    EXPECT_EQ(rects[2], Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(rects[3], rects[0]);
    EXPECT_EQ(AtlasPixel(*atlas, 10, 200)[0], 0x11);
    EXPECT_EQ(AtlasPixel(*atlas, 300, 20)[3], 0x22);
}

TEST_F(PackFixture, DxtInputsCopyBlocksAndDxt1BecomesDxt5WithOpaqueAlpha) {
    // 16x8 and 8x8 DXT1: a 16x16 DXT1 atlas; block bytes keep their values.
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, 0);
    Texture2D* wide = Make(16, 8, kTexFormatDXT1, 0x31);
    Texture2D* small = Make(8, 8, kTexFormatDXT1, 0x42);
    Texture2D* inputs[] = {wide, small};
    Rectf rects[2];
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, inputs, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT1);
    const int blocksWide = atlas->GetDataWidth() / 4;
    const uint8_t* blocks = atlas->GetRawImageData(0);
    const int smallBlockX = int(rects[1].x * float(atlas->GetDataWidth())) / 4;
    const int smallBlockY = int(rects[1].y * float(atlas->GetDataHeight())) / 4;
    EXPECT_EQ(blocks[0], 0x31);
    EXPECT_EQ(blocks[(size_t(smallBlockY) * blocksWide + smallBlockX) * 8 + 5], 0x42);

    Texture2D* alpha = Make(8, 8, kTexFormatDXT5, 0x53);
    Texture2D* mixed[] = {wide, alpha};
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, mixed, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    const uint8_t* wideBlock = atlas->GetRawImageData(0) +
                               (size_t(rects[0].y * float(atlas->GetDataHeight())) / 4 * (atlas->GetDataWidth() / 4) +
                                size_t(rects[0].x * float(atlas->GetDataWidth())) / 4) * 16;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(wideBlock[i], 0xFF) << i;
    EXPECT_EQ(wideBlock[8], 0x31);
}

TEST_F(PackFixture, FormatsAndLimits) {
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, 0);
    // Only four-bit inputs: the four-bit format the device has.
    Texture2D* a = Make(16, 16, kTexFormatARGB4444, 0xF0);
    Texture2D* b = Make(16, 16, kTexFormatRGBA4444, 0x0F);
    Texture2D* fourBit[] = {a, b};
    Rectf rects[2];
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, fourBit, rects, 0, false, false));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA4444);

    // The device's maximum lowers the given one: two 128x128 inputs in a 128x128 atlas shrink three times (96, 72,
    // 54) and are blitted scaled; a DXT input that shrank is decoded into the uncompressed atlas.
    GetDeviceCaps().maxTextureSize = 128;
    Texture2D* c = Make(128, 128, kTexFormatARGB32, 0x7F);
    Texture2D* d = Make(128, 128, kTexFormatDXT1, 0);
    Texture2D* big[] = {c, d};
    ASSERT_TRUE(Texture2D::PackTextures(*atlas, 2048, 2, big, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FLOAT_EQ(rects[0].width, 54.0f / 128.0f);
    EXPECT_EQ(AtlasPixel(*atlas, int(rects[0].x * 128) + 5, int(rects[0].y * 128) + 5)[1], 0x7F);
    // An all-zero DXT1 block decodes to opaque black (the atlas was cleared to zero alpha).
    const uint8_t* decoded = AtlasPixel(*atlas, int(rects[1].x * 128) + 5, int(rects[1].y * 128) + 5);
    EXPECT_EQ(decoded[0], 255);
    EXPECT_EQ(decoded[1], 0);
}

} // namespace

// Extracting an image: the mip level nearest the destination's size, scaled into it or copied into its corner with
// the last column and row repeated, compressed levels decoded, and a texture without pixels refused.
namespace {
TEST_F(PackFixture, ExtractImagePicksTheNearestLevelPadsOrScalesAndDecodes) {
    Texture2D* mipped = Make(8, 8, kTexFormatRGBA32, 0x10);
    ASSERT_TRUE(mipped->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
    uint8_t* pixels = mipped->GetRawImageData(0);
    std::memset(pixels, 0x10, 8 * 8 * 4);
    std::memset(pixels + mipped->GetMipLevelOffset(1), 0x20, 4 * 4 * 4);
    std::memset(pixels + mipped->GetMipLevelOffset(2), 0x30, 2 * 2 * 4);
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    ASSERT_TRUE(mipped->ExtractImage(MakeImageReference(4, 4, 16, kTexFormatRGBA32, out.data())));
    EXPECT_EQ(out[0], 0x20);
    EXPECT_EQ(out[63], 0x20);

    // A 2x2 image copied into a 4x4 one: the last column and row fill the rest.
    Texture2D* small = Make(2, 2, kTexFormatRGBA32, 0);
    uint8_t* p = small->GetRawImageData(0);
    for (int i = 0; i < 4; ++i)
        std::memset(p + i * 4, 0x40 + i, 4);
    ASSERT_TRUE(small->ExtractImageInternal(MakeImageReference(4, 4, 16, kTexFormatRGBA32, out.data()), false, 0));
    const uint8_t expected[4][4] = {{0x40, 0x41, 0x41, 0x41}, {0x42, 0x43, 0x43, 0x43}, {0x42, 0x43, 0x43, 0x43},
                                    {0x42, 0x43, 0x43, 0x43}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out[size_t(y * 4 + x) * 4], expected[y][x]) << x << "," << y;

    // An all-zero DXT1 block is opaque black.
    Texture2D* dxt = Make(4, 4, kTexFormatDXT1, 0);
    std::fill(out.begin(), out.end(), uint8_t(0x77));
    ASSERT_TRUE(dxt->ExtractImage(MakeImageReference(4, 4, 16, kTexFormatRGBA32, out.data())));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 255);

    auto* empty = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    made.push_back(empty);
    LogCapture log;
    EXPECT_FALSE(empty->ExtractImage(MakeImageReference(4, 4, 16, kTexFormatRGBA32, out.data())));
    EXPECT_TRUE(log.Contains("Texture is not accessible."));
}
} // namespace
