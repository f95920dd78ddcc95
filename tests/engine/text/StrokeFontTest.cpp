// The project's own typeface: glyphs for printable ASCII only, bold strokes cover more, lower case sits below the cap
// line, and the asked size scales the bitmap.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/StrokeFont.h"

namespace {

struct Glyph {
    bool rendered = false;
    std::vector<uint8_t> pixels;
    int width = 0, rows = 0;
    Rectf vert;
    float advance = 0;
    long Coverage() const { return std::accumulate(pixels.begin(), pixels.end(), 0L); }
    // The first row (from the top) with any coverage.
    int FirstRow() const {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < width; ++c)
                if (pixels[size_t(r) * size_t(width) + size_t(c)] > 0)
                    return r;
        return rows;
    }
};

Glyph Render(Font& font, int code, int size, int style) {
    Font::GlyphBitmap out;
    Glyph g;
    g.rendered = RenderStrokeGlyph(font, code, size, style, out);
    if (out.pixels != nullptr)
        for (int r = 0; r < out.rows; ++r)
            g.pixels.insert(g.pixels.end(), out.pixels + size_t(r) * size_t(out.pitch),
                            out.pixels + size_t(r) * size_t(out.pitch) + size_t(out.width));
    g.width = out.width;
    g.rows = out.rows;
    g.vert = out.vert;
    g.advance = out.advance;
    return g;
}

class StrokeFontTest : public ::testing::Test {
protected:
    void SetUp() override { m_Font = CreateStrokeFont(16); }
    void TearDown() override {
        Texture* texture = m_Font->GetTexture();
        DestroySingleObject(m_Font);
        DestroySingleObject(texture);
    }
    Font* m_Font = nullptr;
};

TEST_F(StrokeFontTest, GlyphsCoverPrintableAsciiAndScaleWithSizeAndStyle) {
    EXPECT_TRUE(m_Font->IsDynamic());
    for (int code = 33; code < 127; ++code) {
        const Glyph g = Render(*m_Font, code, 0, 0);
        EXPECT_TRUE(g.rendered) << code;
        EXPECT_GT(g.Coverage(), 0) << code;
        EXPECT_EQ(g.vert.width, float(g.width)) << code;
        EXPECT_EQ(g.vert.height, -float(g.rows)) << code;
    }
    const Glyph space = Render(*m_Font, ' ', 0, 0);
    EXPECT_TRUE(space.rendered);
    EXPECT_TRUE(space.pixels.empty());
    EXPECT_GT(space.advance, 0.0f);
    for (int code : {0, 9, 127, 0xE9, 0x3042})
        EXPECT_FALSE(Render(*m_Font, code, 0, 0).rendered) << code;

    const Glyph regular = Render(*m_Font, 'H', 16, 0), bold = Render(*m_Font, 'H', 16, 1);
    EXPECT_GT(bold.Coverage(), regular.Coverage() * 5 / 4);
    const Glyph big = Render(*m_Font, 'H', 32, 0);
    EXPECT_GT(big.rows, regular.rows * 3 / 2);
    EXPECT_GT(big.advance, regular.advance * 1.5f);
    const Glyph italic = Render(*m_Font, 'I', 16, 2);
    EXPECT_GT(italic.width, Render(*m_Font, 'I', 16, 0).width) << "italic glyphs lean";

    // Lower case starts lower than the capital of the same letter.
    EXPECT_GT(Render(*m_Font, 'x', 16, 0).FirstRow(), Render(*m_Font, 'X', 16, 0).FirstRow() + 2);
}

// The signs past ASCII that counts and before-and-after figures use are drawn: the times sign smaller than X and
// below the cap line ("Kor ×300" must not read "Kor X300" nor "Kor  300"), the arrow on the middle line.
TEST_F(StrokeFontTest, TheTimesSignAndTheArrowAreDrawn) {
    const Glyph times = Render(*m_Font, 0xD7, 16, 0), x = Render(*m_Font, 'X', 16, 0);
    ASSERT_TRUE(times.rendered);
    EXPECT_GT(times.Coverage(), 0);
    EXPECT_LT(times.Coverage(), x.Coverage() * 3 / 4);
    EXPECT_GT(times.FirstRow(), x.FirstRow() + 2);
    const Glyph arrow = Render(*m_Font, 0x2192, 16, 0);
    ASSERT_TRUE(arrow.rendered);
    EXPECT_GT(arrow.Coverage(), Render(*m_Font, '-', 16, 0).Coverage());
}

// A new player's name field shows the default name "カエロ" until the player types another: its three katakana are
// full-width glyphs (wider than a Latin capital) with ink of their own, not gaps.
TEST_F(StrokeFontTest, TheDefaultNamesKatakanaAreDrawnFullWidth) {
    const Glyph capital = Render(*m_Font, 'H', 16, 0);
    for (const int code : {0x30AB, 0x30A8, 0x30ED}) {
        const Glyph kana = Render(*m_Font, code, 16, 0);
        ASSERT_TRUE(kana.rendered) << std::hex << code;
        EXPECT_GT(kana.Coverage(), capital.Coverage() / 2) << std::hex << code;
        EXPECT_GT(kana.advance, capital.advance) << std::hex << code;
    }
}

} // namespace
