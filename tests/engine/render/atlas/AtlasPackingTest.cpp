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
