#include <gtest/gtest.h>

#include "game/uikit/BMFont.h"

namespace BMFontTestCases {

Ref<BMGlyph> Glyph(int32_t index, int32_t advance) {
    Ref<BMGlyph> g = MakeRef<BMGlyph>();
    g->index = index;
    g->advance = advance;
    return g;
}

// The index is built from the stored list on the first lookup; creating appends once and then finds the same glyph;
// of two stored glyphs with one code the first answers; empty slots are skipped; Clear forgets everything.
TEST(BMFont, GlyphLookupCreationAndClear) {
    BMFont font;
    EXPECT_FALSE(font.isValid());
    EXPECT_EQ(font.glyphCount(), 0);
    font.glyphs()->Add(Glyph(65, 7));
    font.glyphs()->Add(nullptr);
    font.glyphs()->Add(Glyph(65, 9));
    EXPECT_TRUE(font.isValid());

    ASSERT_NE(font.GetGlyph(65), nullptr);
    EXPECT_EQ(font.GetGlyph(65)->advance, 7);
    EXPECT_EQ(font.GetGlyph(300), nullptr);
    EXPECT_EQ(font.glyphs()->Count(), 3) << "a lookup without creating adds nothing";

    BMGlyph* made = font.GetGlyph(300, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->index, 300);
    EXPECT_EQ(made->advance, 0);
    EXPECT_EQ(font.glyphs()->Count(), 4);
    EXPECT_EQ(font.GetGlyph(300, true), made) << "the second call finds the first one's glyph";
    EXPECT_EQ(font.glyphs()->Count(), 4);

    font.Clear();
    EXPECT_FALSE(font.isValid());
    EXPECT_EQ(font.GetGlyph(65), nullptr);
}

TEST(BMFont, DefaultsAndTrimOfEveryGlyph) {
    BMFont font;
    EXPECT_EQ(font.charSize(), 16);
    EXPECT_EQ(font.texWidth(), 0);
    EXPECT_TRUE(font.spriteName().IsNull());
    font.Trim(0, 0, 1, 1); // no glyphs: nothing to do
    BMGlyph* a = font.GetGlyph(65, true);
    BMGlyph* b = font.GetGlyph(66, true);
    a->width = b->width = 10;
    a->height = b->height = 10;
    b->x = 20;
    font.Trim(2, 0, 25, 100);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(b->width, 5);
}

} // namespace BMFontTestCases
