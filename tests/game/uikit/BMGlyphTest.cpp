#include <gtest/gtest.h>

#include "game/uikit/BMGlyph.h"

namespace BMGlyphTestCases {

// Kerning pairs are read two at a time; the first pair naming the previous character answers, character 0 (the
// start of a line) never does, and a cut last pair from damaged data is not read past.
TEST(BMGlyph, KerningLookupAndUpdate) {
    BMGlyph g;
    EXPECT_EQ(g.GetKerning(65), 0) << "no list yet";
    g.kerning = MakeRef<BMGlyph::IntList>(std::initializer_list<int32_t>{65, -2, 86, -3});
    const struct { int32_t previous, amount; } rows[] = {{86, -3}, {65, -2}, {66, 0}, {0, 0}, {-2, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(g.GetKerning(row.previous), row.amount) << row.previous;

    g.SetKerning(65, 1);
    EXPECT_EQ(g.kerning->Count(), 4) << "an existing pair is replaced in place";
    EXPECT_EQ(g.GetKerning(65), 1);
    g.SetKerning(70, 4);
    EXPECT_EQ(g.kerning->Count(), 6);
    EXPECT_EQ(g.GetKerning(70), 4);

    g.kerning->Add(99); // a pair cut in half
    EXPECT_EQ(g.GetKerning(99), 0);
    BMGlyph fresh;
    fresh.SetKerning(65, -1);
    ASSERT_NE(fresh.kerning, nullptr) << "the list is made on first use";
    EXPECT_EQ(fresh.GetKerning(65), -1);
}

// Trimming keeps the visible pixels where they were: what is cut on the left or top moves the draw offset.
TEST(BMGlyph, TrimCutsToThePackedBounds) {
    const struct {
        int32_t x, y, width, height;
        int32_t xMin, yMin, xMax, yMax;
        int32_t ex, ey, ewidth, eheight, eoffsetX, eoffsetY;
    } rows[] = {
        {10, 0, 20, 5, 12, 0, 28, 100, 12, 0, 16, 5, 3, 4},   // both horizontal sides cut
        {10, 4, 20, 10, 0, 6, 100, 12, 10, 6, 20, 6, 1, 6},   // top and bottom cut
        {10, 4, 20, 10, 0, 0, 100, 100, 10, 4, 20, 10, 1, 4}, // inside: unchanged
    };
    for (const auto& row : rows) {
        BMGlyph g;
        g.x = row.x;
        g.y = row.y;
        g.width = row.width;
        g.height = row.height;
        g.offsetX = 1;
        g.offsetY = 4;
        g.Trim(row.xMin, row.yMin, row.xMax, row.yMax);
        SCOPED_TRACE(row.x + row.xMin * 100 + row.yMin * 10000);
        EXPECT_EQ(g.x, row.ex);
        EXPECT_EQ(g.y, row.ey);
        EXPECT_EQ(g.width, row.ewidth);
        EXPECT_EQ(g.height, row.eheight);
        EXPECT_EQ(g.offsetX, row.eoffsetX);
        EXPECT_EQ(g.offsetY, row.eoffsetY);
    }
}

} // namespace BMGlyphTestCases
