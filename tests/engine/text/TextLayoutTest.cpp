/*
 * Runs the text layout on a fixed font and checks line breaks, pen positions, quads, index lists
 * and size limits. RunLayout builds a TextLayout over a vertex buffer, calls Prepare and then
 * Layout, and copies what came out into a Result that outlives the layout. The expected numbers
 * rest on the test font: the glyphs used advance by 10, a line is 20 high, and a glyph's quad
 * starts 1 to the right of the pen. Every character owns four vertices, drawn or not, so character
 * n starts at vertex 4 * n.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"

namespace {

// The defaults keep limits out of the way: a wrap width of 0 means no wrapping, and the height
// leaves room for many lines. Tests change only the field they are about.
struct Options {
    float wrapWidth = 0.0f;
    float height = 1000.0f;
    int alignment = 0;
    bool richText = false;
    int tabSize = 4;
    float lineSpacing = 1.0f;
    bool pixelCorrect = true;
    bool outOfBounds = false;
};

// The cursor list has one entry more than there are characters; the last is the pen position after
// the text.
struct Result {
    bool prepared = false;
    bool fits = false;
    std::vector<UIVertex> vertices;
    int vertexCount = 0;
    int characterCount = 0;
    int materialCount = 0;
    std::vector<std::vector<uint16_t>> indices;
    std::vector<Vector2f> cursors;
    std::vector<int> lineStarts;
    std::vector<float> lineHeights;
    float finalY = 0.0f;
    float maxWidth = 0.0f;
    Rectf bounds;
};

Result RunLayout(Font& font, std::u16string_view units, const Options& o) {
    const UTF16String text(units);
    Result r;
    // One quad per character plus one for the closing line break, so even empty text needs four
    // vertices. The size must be settled before the layout is built on this buffer.
    r.vertices.resize(4 * (text.size() + 1));
    TextLayout layout(text, font, ColorRGBA32(255, 255, 255, 255), 0, 1.0f, Vector2f(o.wrapWidth, o.height),
                      o.richText, 0, o.lineSpacing, o.alignment, o.tabSize, o.pixelCorrect, 1.0f, o.outOfBounds,
                      r.vertices);
    // Prepare comes first, and its answer is kept apart from Layout's, since a text can be refused
    // before any line is placed.
    r.prepared = layout.Prepare();
    r.fits = layout.Layout();
    r.vertexCount = layout.GetVertexCount();
    r.characterCount = layout.GetCharacterCount();
    r.materialCount = layout.GetMaterialCount();
    for (int m = 0; m < r.materialCount; ++m)
        r.indices.push_back(layout.GetIndices(m).ToVector());
    r.cursors = layout.GetCursorPositions();
    r.lineStarts = layout.GetLineStarts();
    r.lineHeights = layout.GetLineHeights();
    r.finalY = layout.GetFinalCursorY();
    r.maxWidth = layout.GetMaxWidth();
    r.bounds = layout.GetBounds();
    return r;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs before each test, so kerning set in one test does not reach the next.
    void SetUp() override { m_Font = m_Owner.Keep(MakeFixedTestFont()); }
    ObjectOwner m_Owner;
    Font* m_Font = nullptr;
};

TEST_F(TextLayoutTest, EmptyTextIsOneClosingLine) {
    const Result r = RunLayout(*m_Font, u"", {});
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(r.vertexCount, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(r.vertices[size_t(k)].position.x, 0.0f);
    ASSERT_EQ(r.lineStarts.size(), 1u);
    EXPECT_EQ(r.lineStarts[0], 0);
    EXPECT_FLOAT_EQ(r.lineHeights[0], 20.0f);
    EXPECT_FLOAT_EQ(r.finalY, 20.0f);
    EXPECT_FLOAT_EQ(r.maxWidth, 0.0f);
}

TEST_F(TextLayoutTest, WrapsAtTheSpaceAndAlignsByTheWordWidth) {
    Options o;
    o.wrapWidth = 45.0f; // "ab c" fits, "ab cd" does not
    Result r = RunLayout(*m_Font, u"ab cd", o);
    // The pen would reach 50 after 'd', past 45, so the break goes back to the start of the word
    // at index 3.
    ASSERT_EQ(r.lineStarts.size(), 2u);
    EXPECT_EQ(r.lineStarts[1], 3);
    EXPECT_FLOAT_EQ(r.cursors[3].x, 0.0f);
    EXPECT_FLOAT_EQ(r.cursors[3].y, 20.0f);
    EXPECT_FLOAT_EQ(r.cursors[4].x, 10.0f);
    EXPECT_FLOAT_EQ(r.maxWidth, 30.0f); // the first word and its space
    EXPECT_FLOAT_EQ(r.bounds.width, 30.0f);
    EXPECT_FLOAT_EQ(r.finalY, 40.0f);

    // With alignment 2 lines end at x = 0. Vertex 12 is the first one of 'c', and "cd" is 20 wide
    // as well. The bounds start at -30 because they use the widest line including its space,
    // unlike the placing of the glyphs.
    o.alignment = 2;
    r = RunLayout(*m_Font, u"ab cd", o);
    EXPECT_FLOAT_EQ(r.vertices[0].position.x, -20.0f + 1.0f); // line 1 is 20 wide (no trailing space)
    EXPECT_FLOAT_EQ(r.vertices[12].position.x, -20.0f + 1.0f);
    EXPECT_FLOAT_EQ(r.bounds.x, -30.0f);
}

TEST_F(TextLayoutTest, LongWordsBreakBeforeTheCharacterThatDoesNotFit) {
    Options o;
    o.wrapWidth = 25.0f;
    Result r = RunLayout(*m_Font, u"abcdef", o);
    // Two glyphs take 20 of the 25 units and a third would end at 30, so a new line starts at
    // every second character.
    EXPECT_EQ(r.lineStarts, (std::vector<int>{0, 2, 4}));
    // A first character wider than the wrap width opens with an empty line.
    o.wrapWidth = 5.0f;
    r = RunLayout(*m_Font, u"ab", o);
    ASSERT_GE(r.lineStarts.size(), 2u);
    EXPECT_EQ(r.lineStarts[0], 0);
    EXPECT_EQ(r.lineStarts[1], 0);
}

TEST_F(TextLayoutTest, TabStops) {
    struct Case {
        const char16_t* text;
        float x;
    };
    // Stops lie 4 * 10 = 40 apart, and a tab moves to the next stop strictly after the pen: "aaaa"
    // ends exactly on 40, so its tab goes on to 80.
    const Case cases[] = {{u"\t", 40.0f}, {u"\t\t", 80.0f}, {u"aaaa\t", 80.0f}, {u"a\t", 40.0f}};
    for (const Case& c : cases) {
        const UTF16String text(c.text);
        const Result r = RunLayout(*m_Font, text.View(), {});
        EXPECT_FLOAT_EQ(r.cursors[text.size()].x, c.x) << text.size();
    }
    Options zero;
    zero.tabSize = 0; // no stops: the tab stays where it is
    const Result r = RunLayout(*m_Font, u"a\tb", zero);
    EXPECT_FLOAT_EQ(r.cursors[2].x, 10.0f);
}

TEST_F(TextLayoutTest, KerningJoinsGlyphsAcrossSpacesAndLineBreaks) {
    // The pair stays in force although a space or a line break stands between the two glyphs.
    // Vertex 8 belongs to 'b': after "a " the pen is at 20, and after the break it is at 0.
    m_Font->SetKerningValues({{'a', 'b', -3.0f}});
    Result r = RunLayout(*m_Font, u"a b", {});
    EXPECT_FLOAT_EQ(r.vertices[8].position.x, 20.0f - 3.0f + 1.0f);
    r = RunLayout(*m_Font, u"a\nb", {});
    EXPECT_FLOAT_EQ(r.vertices[8].position.x, -3.0f + 1.0f);
    r = RunLayout(*m_Font, u"ab", {});
    EXPECT_FLOAT_EQ(r.maxWidth, 20.0f); // kerning moves the pen but adds no width
}

TEST_F(TextLayoutTest, MarkupCharactersTakeSlotsAndMaterialsAreBounded) {
    Options o;
    o.richText = true;
    Result r = RunLayout(*m_Font, u"<color=red>x</color>y", o);
    // The text has 21 characters, and the closing break makes 22 quads. The opening tag takes
    // slots 0 to 10, so 'x' is character 11 at vertex 44, and 'y' is character 20. Tags add
    // nothing to the pen, which is why it stands at 10 before 'y'.
    EXPECT_EQ(r.vertexCount, 4 * 22);
    EXPECT_EQ(r.vertices[44].color.r, 255);
    EXPECT_EQ(r.vertices[44].color.g, 0);
    EXPECT_EQ(r.vertices[4 * 20].color.g, 255);
    EXPECT_FLOAT_EQ(r.cursors[20].x, 10.0f);

    LogCapture log;
    r = RunLayout(*m_Font, u"<material=8>x</material>", o);
    EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh."));
    EXPECT_EQ(r.materialCount, 1);
    // The count is the highest material used plus one, so material 2 gives three lists, with list
    // 1 empty and one quad's six indices in list 2.
    r = RunLayout(*m_Font, u"<material=2>x</material>", o);
    EXPECT_EQ(r.materialCount, 3);
    EXPECT_TRUE(r.indices[1].empty());
    EXPECT_EQ(r.indices[2].size(), 6u);
}

// A tag left open at the end of the text runs past it: the closing line break read the line height of a position
// past the table (found by the text-markup fuzz target; the fault shows in a sanitizer build).
TEST_F(TextLayoutTest, ATagLeftOpenAtTheEndClosesTheLastLine) {
    Options o;
    o.richText = true;
    for (const char16_t* text : {u"<quad ", u"ab <quad size=20 ", u"<b>x</b><quad"}) {
        Result r = RunLayout(*m_Font, text, o);
        EXPECT_TRUE(r.fits) << "text " << r.characterCount;
        ASSERT_EQ(r.lineStarts.size(), 1u);
        EXPECT_GT(r.lineHeights[0], 0.0f);
    }
}

TEST_F(TextLayoutTest, HeightLimitStopsAtTheLineThatDoesNotFit) {
    Options o;
    // Lines end at 20, 40 and 60, so the third passes the limit of 50 and only two line starts are
    // recorded.
    o.height = 50.0f;
    Result r = RunLayout(*m_Font, u"a\nb\nc", o);
    EXPECT_FALSE(r.fits);
    EXPECT_EQ(r.lineStarts.size(), 2u);
    o.height = 20.0f;
    r = RunLayout(*m_Font, u"a", o);
    EXPECT_TRUE(r.fits); // the closing line break never fails
    // Less than a single line's height is already refused by Prepare.
    o.height = 10.0f;
    r = RunLayout(*m_Font, u"a", o);
    EXPECT_FALSE(r.prepared);
}

TEST_F(TextLayoutTest, VeryLongTextsStopAt16382Characters) {
    // One character over the limit. With the closing break, 16382 characters make 16383 quads or
    // 65532 vertices, so the highest index, 65531, fits uint16_t.
    const UTF16String text(std::u16string(16383, u'a'));
    const Result r = RunLayout(*m_Font, text.View(), {});
    EXPECT_EQ(r.characterCount, 16382);
    EXPECT_EQ(r.cursors.size(), 16383u);
    for (uint16_t index : r.indices[0])
        ASSERT_LT(index, 4 * 16383);
}

// A list lent storage writes there (no heap list), and one whose storage runs out moves to the heap with what it
// held; the layout writes material 0's indices into storage lent before it runs.
TEST_F(TextLayoutTest, IndexListsWriteIntoLentStorageUntilItRunsOut) {
    uint16_t storage[6] = {};
    TextIndexList list;
    list.UseStorage(storage, 6);
    for (uint16_t i = 0; i < 6; ++i)
        list.push_back(uint16_t(10 + i));
    EXPECT_TRUE(list.UsesStorage(storage));
    EXPECT_EQ(storage[5], 15);
    list.push_back(16);
    EXPECT_FALSE(list.UsesStorage(storage));
    EXPECT_EQ(list.ToVector(), (std::vector<uint16_t>{10, 11, 12, 13, 14, 15, 16}));

    const UTF16String text(u"ab");
    std::vector<UIVertex> vertices(4 * 3);
    TextLayout layout(text, *m_Font, ColorRGBA32(255, 255, 255, 255), 0, 1.0f, Vector2f(0, 1000), false, 0, 1.0f, 0,
                      4, false, 1.0f, false, vertices);
    layout.Prepare();
    // Exactly enough for two glyphs at six indices each; the closing break adds vertices but no
    // indices. The storage is lent before Layout, which is the call that fills the list.
    uint16_t lent[12] = {};
    layout.GetIndicesForWriting(0).UseStorage(lent, 12);
    layout.Layout();
    EXPECT_TRUE(layout.GetIndices(0).UsesStorage(lent));
    // Glyph n uses the corners 4n+1, 4n+2, 4n and then 4n+2, 4n+3, 4n, two triangles sharing a
    // diagonal.
    EXPECT_EQ(layout.GetIndices(0).ToVector(), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
}

} // namespace
