#include "game/uikit/LoomText.h"

#include <random>
#include <string>
#include <vector>

#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/text/StrokeFont.h"
#include "platform/runtime/Exception.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/support/DeviceCapsScope.h"

// The test font (KitTextFixture): every glyph 8 x 12 pixels drawn 1 right of and 2 below the pen, advance 10, on a
// 256 x 128 texture; font size 16 unless a test sets another.

namespace LoomTextTestCases {

using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Align = LoomText::Alignment;

System::String S(const char16_t* text) {
    return System::String(text);
}
std::u16string U(const System::String& s) {
    return std::u16string(s.View());
}

std::vector<Vector3> Items(const BetterList<Vector3>& list) {
    std::vector<Vector3> out;
    for (int32_t i = 0; i < list.size; ++i)
        out.push_back(list[i]);
    return out;
}

class LoomTextTest : public KitTextTest {
protected:
    void UseFont(const Obj<UIFont>& font) {
        LoomText::bitmapFont = font;
        LoomText::Update();
    }
    void Print(const char16_t* text) {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        LoomText::Print(S(text), verts, &uvs, &cols);
    }
    // The x of the left edge of each quad, and of its right edge.
    std::vector<float> Lefts() const {
        std::vector<float> out;
        for (int32_t i = 0; i + 3 < verts.size; i += 4)
            out.push_back(verts[i].x);
        return out;
    }
    BetterList<Vector3> verts;
    BetterList<TavroEngine::Vector2> uvs;
    BetterList<Color32> cols;
};

// --- markup

// Each code at the start of the text: whether it is one, where parsing goes on, and what it changes. The first test
// that succeeds decides the kind: "[FF]" is an alpha code, "[url=x]" a link.
TEST_F(LoomTextTest, MarkupCodes) {
    const struct {
        const char16_t* text;
        bool code;
        int32_t next;
        int32_t colours; // stack size after (the stack starts with white)
        float alpha;     // mAlpha after (starts at 0.25)
        int32_t sub;     // starts at 5
        int32_t styles;  // bold 1, italic 2, underline 4, strike 8 (start: italic and strike set)
    } rows[] = {
        {u"[FF0000]red", true, 8, 2, 0.25f, 5, 10}, {u"[ff0000]", true, 8, 2, 0.25f, 5, 10},
        {u"[GG0000]", false, 0, 1, 0.25f, 5, 10},   {u"[FF000080]", true, 10, 2, 0.25f, 5, 10},
        {u"[FF00008G]", false, 0, 1, 0.25f, 5, 10}, {u"[-]", true, 3, 1, 0.25f, 5, 10},
        {u"[80]", true, 4, 1, 128.0f / 255, 5, 10}, {u"[/x]", true, 4, 1, 1.0f, 5, 10},
        {u"[zz]", true, 4, 1, 1.0f, 5, 10},         {u"[FF]", true, 4, 1, 1.0f, 5, 10},
        {u"[b]", true, 3, 1, 0.25f, 5, 11},         {u"[u]", true, 3, 1, 0.25f, 5, 14},
        {u"[/i]", true, 4, 1, 0.25f, 5, 8},         {u"[/s]", true, 4, 1, 0.25f, 5, 2},
        {u"[B]x", false, 0, 1, 0.25f, 5, 10},       {u"[x]", false, 0, 1, 0.25f, 5, 10},
        {u"[sub]", true, 5, 1, 0.25f, 1, 10},       {u"[sup]", true, 5, 1, 0.25f, 2, 10},
        {u"[/sub]", true, 6, 1, 0.25f, 0, 10},      {u"[/sup]", true, 6, 1, 0.25f, 0, 10},
        {u"[/url]", true, 6, 1, 0.25f, 5, 10},      {u"[url=http]click[/url]", true, 10, 1, 0.25f, 5, 10},
        {u"[url=x]", true, 7, 1, 0.25f, 5, 10},     {u"[url=abc", true, 8, 1, 0.25f, 5, 10},
        {u"[", false, 0, 1, 0.25f, 5, 10},          {u"a[b]", false, 0, 1, 0.25f, 5, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(System::String(row.text).ToUTF8()));
        BetterList<Color> colors;
        colors.Add(Color::white());
        LoomText::mAlpha = 0.25f;
        int32_t index = 0, sub = 5;
        bool bold = false, italic = true, underline = false, strike = true;
        EXPECT_EQ(LoomText::ParseSymbol(S(row.text), index, &colors, false, sub, bold, italic, underline, strike),
                  row.code);
        EXPECT_EQ(index, row.next);
        EXPECT_EQ(colors.size, row.colours);
        EXPECT_FLOAT_EQ(LoomText::mAlpha, row.alpha);
        EXPECT_EQ(sub, row.sub);
        EXPECT_EQ(int(bold) | int(italic) << 1 | int(underline) << 2 | int(strike) << 3, row.styles);
    }
}

// Colours on the stack: a 24-bit code takes the alpha of the colour below it, a 32-bit code brings its own;
// premultiplied codes store (r·a, g·a, b·a, a·a); "[-]" never pops the first entry.
TEST_F(LoomTextTest, ColourStack) {
    int32_t sub = 0;
    bool b = false, i = false, u = false, s = false;
    auto push = [&](BetterList<Color>& stack, const char16_t* code, bool premultiply) {
        int32_t index = 0;
        EXPECT_TRUE(LoomText::ParseSymbol(S(code), index, &stack, premultiply, sub, b, i, u, s));
        return stack[stack.size - 1];
    };
    BetterList<Color> stack;
    stack.Add(Color::white());
    const Color red = push(stack, u"[FF0000]", false);
    EXPECT_EQ(red, Color(1, 0, 0, 1));
    const Color half = push(stack, u"[FF000080]", false);
    EXPECT_NEAR(half.a, 128.0f / 255, 1e-6);
    const Color green = push(stack, u"[00FF00]", false);
    EXPECT_NEAR(green.g, 1.0f, 1e-6);
    EXPECT_NEAR(green.a, 128.0f / 255, 1e-6) << "alpha of the colour below";

    BetterList<Color> pma;
    pma.Add(Color::white());
    const Color p = push(pma, u"[FF000080]", true);
    EXPECT_NEAR(p.r, 0.502f, 1e-3);
    EXPECT_NEAR(p.a, 0.252f, 1e-3);

    int32_t index = 0;
    for (int k = 0; k < 3; ++k) {
        index = 0;
        EXPECT_TRUE(LoomText::ParseSymbol(S(u"[-]"), index, &pma, false, sub, b, i, u, s));
    }
    EXPECT_EQ(pma.size, 1);
    EXPECT_EQ(pma[0], Color::white());
}

TEST_F(LoomTextTest, StripEncodeAndDecode) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } rows[] = {
        {u"a[b]b[-]c[zz]d", u"abcd"},
        {u"[FF0000]red[-] [GG0000]x", u"red [GG0000]x"},
        {u"[url=http]click[/url]", u"click"},
        {u"plain", u"plain"},
        {u"", u""},
        {u"tail[", u"tail["},
    };
    for (const auto& row : rows)
        EXPECT_EQ(U(LoomText::StripSymbols(S(row.in))), row.out) << System::String(row.in).ToUTF8();
    EXPECT_TRUE(LoomText::StripSymbols(System::String()).IsNull());

    EXPECT_EQ(U(LoomText::EncodeColor24(Color(1, 0, 0, 1))), u"FF0000");
    EXPECT_EQ(U(LoomText::EncodeColor(Color(0, 0.5f, 1, 1))), u"0080FF");
    EXPECT_EQ(U(LoomText::EncodeColor32(Color(1, 0, 0, 0.5f))), u"FF000080");
    EXPECT_EQ(U(LoomText::EncodeAlpha(0.5f)), u"80") << "127.5 rounds up";
    EXPECT_EQ(U(LoomText::EncodeAlpha(2.0f)), u"FF");
    EXPECT_EQ(U(LoomText::EncodeAlpha(-1.0f)), u"00");
    const Color c = LoomText::ParseColor32(S(u"x12345678"), 1);
    EXPECT_EQ(U(LoomText::EncodeColor32(c)), u"12345678");
    EXPECT_FLOAT_EQ(LoomText::ParseAlpha(S(u"[80]"), 0), 128.0f / 255);
    EXPECT_FLOAT_EQ(LoomText::ParseColor(S(u"#zz0000"), 1).r, 1.0f) << "non-hex digits count 15";
    EXPECT_THROW(LoomText::ParseColor24(S(u"#FF00"), 1), System::IndexOutOfRangeException);
    EXPECT_THROW(LoomText::ParseColor32(S(u"FF0000FF"), 1), System::IndexOutOfRangeException);
    EXPECT_THROW(LoomText::ParseAlpha(S(u"[8"), 0), System::IndexOutOfRangeException);

    const struct {
        int32_t ch;
        bool space;
    } spaces[] = {{32, true}, {0x200A, true}, {0x200B, true}, {0x3000, false}, {9, false}, {u'a', false}};
    for (const auto& row : spaces)
        EXPECT_EQ(LoomText::IsSpace(row.ch), row.space) << row.ch;
}

TEST_F(LoomTextTest, UpdateDerivesSizes) {
    const struct {
        int32_t fontSize;
        float pixelDensity, fontScale, spacingX, spacingY;
        int32_t finalSize;
        float finalSpacingX, finalLineHeight;
    } rows[] = {
        {20, 0.5f, 1, 0, 0, 40, 0, 20},
        {20, 3.0f, 1, 0, 0, 7, 0, 20},
        {16, 1.0f, 2, 1.5f, 4, 16, 3, 40},
        {5, 2.0f, 1, 0, 0, 3, 0, 5}, // 2.5 rounds away from zero
    };
    for (const auto& row : rows) {
        LoomText::fontSize = row.fontSize;
        LoomText::pixelDensity = row.pixelDensity;
        LoomText::fontScale = row.fontScale;
        LoomText::spacingX = row.spacingX;
        LoomText::spacingY = row.spacingY;
        LoomText::Update(false);
        EXPECT_EQ(LoomText::finalSize, row.finalSize) << row.fontSize << " / " << row.pixelDensity;
        EXPECT_FLOAT_EQ(LoomText::finalSpacingX, row.finalSpacingX);
        EXPECT_FLOAT_EQ(LoomText::finalLineHeight, row.finalLineHeight);
    }

    // Symbols are used only with a font that has some, encoding on and a symbol style.
    Obj<UIFont> font = MakeFont();
    Obj<UIAtlas> atlas = MakeAtlas(32, 32, {{"s", 0, 0, 4, 4}});
    font->set_atlas(atlas);
    LoomText::bitmapFont = font;
    LoomText::encoding = true;
    LoomText::symbolStyle = LoomText::SymbolStyle::Normal;
    LoomText::Update();
    EXPECT_FALSE(LoomText::useSymbols) << "no symbols yet";
    font->AddSymbol(S(u":)"), S(u"s"));
    LoomText::Update();
    EXPECT_TRUE(LoomText::useSymbols);
    LoomText::encoding = false;
    LoomText::Update();
    EXPECT_FALSE(LoomText::useSymbols);
}

// --- glyphs

TEST_F(LoomTextTest, BitmapGlyphsInLayoutUnits) {
    Obj<UIFont> font = MakeFont();
    BMGlyph* a = font->mFont->GetGlyph('A');
    a->x = 30;
    a->y = 40;
    a->offsetX = 1;
    a->offsetY = 2;
    a->width = 5;
    a->height = 7;
    a->advance = 6;
    a->channel = 4;
    a->SetKerning('V', -1);
    UseFont(font);

    const LoomText::GlyphInfo* g = LoomText::GetGlyph('A', 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g, &LoomText::glyph) << "the shared record";
    EXPECT_EQ(g->v0, Vector2(1, -9));
    EXPECT_EQ(g->v1, Vector2(6, -2));
    EXPECT_EQ(g->u0, Vector2(30, 47)) << "texture pixels, y down";
    EXPECT_EQ(g->u1, Vector2(35, 40));
    EXPECT_FLOAT_EQ(g->advance, 6);
    EXPECT_EQ(g->channel, 4);
    EXPECT_FALSE(g->rotatedUVs);

    g = LoomText::GetGlyph('A', 'V');
    EXPECT_EQ(g->v0.x, 0);
    EXPECT_EQ(g->v1.x, 5);
    EXPECT_FLOAT_EQ(g->advance, 5);
    EXPECT_FLOAT_EQ(LoomText::GetGlyphWidth('A', 'V'), 5);

    LoomText::fontScale = 2;
    g = LoomText::GetGlyph('A', 0);
    EXPECT_EQ(g->v0, Vector2(2, -18));
    EXPECT_EQ(g->v1, Vector2(12, -4));
    EXPECT_FLOAT_EQ(g->advance, 12);
    EXPECT_EQ(g->u0, Vector2(30, 47)) << "texture positions are not scaled";
    EXPECT_EQ(g->channel, 4);
    EXPECT_FLOAT_EQ(LoomText::GetGlyphWidth('A', 0), 12);

    EXPECT_EQ(LoomText::GetGlyph(0x4E00, 0), nullptr);
    EXPECT_FLOAT_EQ(LoomText::GetGlyphWidth(0x4E00, 0), 0);
    LoomText::bitmapFont = nullptr;
    EXPECT_EQ(LoomText::GetGlyph('A', 0), nullptr) << "no font: every character is missing";
}

// A dynamic glyph is the engine font's character, moved onto the baseline that centres ")" in a line of the final
// size, with whole-unit corners before the scale by fontScale x pixelDensity.
TEST_F(LoomTextTest, DynamicGlyphsFollowTheEngineFont) {
    ProbedTextureSizeScope caps;
    Font* native = CreateStrokeFont(16);
    ASSERT_NE(native, nullptr);
    created.push_back(native->GetInstanceID());
    if (native->GetTexture() != nullptr)
        created.push_back(native->GetTexture()->GetInstanceID());
    Obj<TavroEngine::Font> font(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    ASSERT_TRUE(font != nullptr);
    LoomText::dynamicFont = font;

    for (float density : {1.0f, 2.0f}) {
        SCOPED_TRACE(density);
        LoomText::fontSize = 20;
        LoomText::pixelDensity = density;
        LoomText::fontScale = 1.5f;
        LoomText::Update();
        const int32_t size = LoomText::finalSize;
        TavroEngine::CharacterInfo info;
        ASSERT_TRUE(font->GetCharacterInfo(u')', info, size, TavroEngine::FontStyle::Normal));
        EXPECT_FLOAT_EQ(LoomText::baseline,
                        std::round(info.vert.yMax() + (size - info.vert.yMax() + info.vert.yMin()) * 0.5f));

        LoomText::Prepare(S(u"Ag"));
        ASSERT_TRUE(font->GetCharacterInfo(u'g', info, size, TavroEngine::FontStyle::Normal));
        const LoomText::GlyphInfo* g = LoomText::GetGlyph('g', 'A');
        ASSERT_NE(g, nullptr);
        const float f = 1.5f * density;
        EXPECT_FLOAT_EQ(g->v0.x, std::round(info.vert.xMin()) * f);
        EXPECT_FLOAT_EQ(g->v0.y, std::round(info.vert.yMax() - LoomText::baseline) * f);
        EXPECT_FLOAT_EQ(g->v1.x, std::round(info.vert.xMin() + info.vert.width()) * f);
        EXPECT_FLOAT_EQ(g->v1.y, std::round(info.vert.yMax() - LoomText::baseline - info.vert.height()) * f);
        EXPECT_FLOAT_EQ(g->v0.x / f, std::round(g->v0.x / f)) << "whole units before scaling";
        EXPECT_EQ(g->u0, Vector2(info.uv.xMin(), info.uv.yMin()));
        EXPECT_EQ(g->u1, Vector2(info.uv.xMax(), info.uv.yMax()));
        EXPECT_FLOAT_EQ(g->advance, info.width * f);
        EXPECT_FLOAT_EQ(LoomText::GetGlyphWidth('g', 0), g->advance);
        EXPECT_EQ(g->channel, 0);
    }
    EXPECT_EQ(LoomText::GetGlyph(0x4E00, 0), nullptr) << "the typeface has no ideographs";
}

// --- measuring

TEST_F(LoomTextTest, PrintedSize) {
    UseFont(MakeFont());
    const struct {
        const char16_t* text;
        int32_t rectWidth;
        float spacingX;
        bool encoding;
        float width, height;
    } rows[] = {
        {u"", 100, 0, false, 0, 0},
        {u"ab", 1000, 2, false, 22, 16},           // the pen ends at 24, less the trailing spacing
        {u"ab\nc", 1000, 2, false, 24, 32},        // a line ended by a line feed keeps its trailing spacing
        {u"aaaaaaaaaaaa", 100, 0, false, 100, 32}, // wrapped after ten
        {u"[FF0000]ab[-]", 1000, 0, true, 20, 16}, // markup takes no room
        {u"[FF0000]ab[-]", 1000, 0, false, 130, 16},
        {u"a", 5, 0, false, 10, 32},       // too wide even alone: the empty line before it counts
        {u"a\tb", 1000, 0, false, 20, 16}, // control characters take no room
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(System::String(row.text).ToUTF8());
        LoomText::rectWidth = row.rectWidth;
        LoomText::spacingX = row.spacingX;
        LoomText::encoding = row.encoding;
        LoomText::Update();
        const Vector2 size = LoomText::CalculatePrintedSize(S(row.text));
        EXPECT_FLOAT_EQ(size.x, row.width);
        EXPECT_FLOAT_EQ(size.y, row.height);
    }
}

// The longest end of a line that fits; a symbol counts as its width and then zeros, so the offset points inside its
// sequence only when the symbol itself does not fit.
TEST_F(LoomTextTest, OffsetToFit) {
    Obj<UIFont> font = MakeFont();
    font->set_atlas(MakeAtlas(64, 64, {{"face", 0, 0, 20, 20}}));
    font->AddSymbol(S(u":-)"), S(u"face"));
    LoomText::encoding = true;
    LoomText::symbolStyle = LoomText::SymbolStyle::Normal;
    UseFont(font);
    const struct {
        const char16_t* text;
        float fontScale;
        int32_t rectWidth;
        int32_t offset;
    } rows[] = {
        {u"abcdef", 3, 100, 3}, // "def" is 90 wide; "cdef" would be 120
        {u"abcdef", 3, 90, 3},  {u"abc", 3, 100, 0},  {u"", 3, 100, 0},     {u"abc", 3, 0, 0},
        {u"ab:-)", 1, 20, 2},   {u"ab:-)", 1, 15, 3}, {u"ab:-)", 1, 30, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(System::String(row.text).ToUTF8() + " " + std::to_string(row.rectWidth));
        LoomText::fontScale = row.fontScale;
        LoomText::rectWidth = row.rectWidth;
        LoomText::Update();
        EXPECT_EQ(LoomText::CalculateOffsetToFit(S(row.text)), row.offset);
        EXPECT_EQ(LoomText::mSizes.size, 0) << "the scratch widths are emptied";
    }
    LoomText::fontScale = 3;
    LoomText::rectWidth = 100;
    LoomText::Update();
    EXPECT_EQ(U(LoomText::GetEndOfLineThatFits(S(u"abcdef"))), u"def");
}

// --- wrapping

TEST_F(LoomTextTest, Wrapping) {
    UseFont(MakeFont());
    const std::u16string kana = u"\u3042\u3043\u3044\u3045\u3042\u3043\u3044\u3045\u3042\u3043\u3044\u3045";
    const struct {
        std::u16string text;
        int32_t rectWidth, rectHeight, maxLines, fontSize;
        float spacingY;
        bool keepCharCount;
        std::u16string wrapped;
        bool fits;
    } rows[] = {
        {u"aaaa bbbbbbbbbb", 100, 1000, 0, 16, 0, false, u"aaaa\nbbbbbbbbbb", true},
        {u"aaaa bbbbbbbbbb", 100, 1000, 0, 16, 0, true, u"aaaa\nbbbbbbbbbb", true},
        {u"aaaaaaaaaaaaaaa", 100, 1000, 0, 16, 0, false, u"aaaaaaaaaa\naaaaa", false},
        {u"aaaaaaaaaaaaaaa", 100, 1000, 0, 16, 0, true, u"aaaaaaaaaaaaaaa", false}, // the printer splits it
        {u"aaaa bbbbbbbbbb", 100, 1000, 1, 16, 0, false, u"aaaa bbbbb", false},
        {u"aaaaaaaaaa bbb", 100, 1000, 1, 16, 0, false, u"aaaaaaaaaa", false}, // the space overflows the last line
        {u"aaaaaaaaaa bbb", 100, 1000, 1, 16, 0, true, u"aaaaaaaaaa", false},  // and is cut with it
        {u"aaaaaaaaaa bbb", 100, 1000, 0, 16, 0, false, u"aaaaaaaaaa\nbbb", true},
        {u"ab\ncd", 100, 1000, 1, 16, 0, false, u"ab", true},
        {u"aa bb cc", 50, 1000, 0, 16, 0, false, u"aa bb\ncc", true},
        {u"aa bb cc", 50, 1000, 0, 16, 0, true, u"aa bb\ncc", true},
        {kana, 100, 1000, 0, 16, 0, false, kana.substr(0, 10) + u"\n" + kana.substr(10), true},
        // A space that ends a full line: dropped for the line feed, or kept as it when the count must stay.
        {kana.substr(0, 10) + u" b", 100, 1000, 0, 16, 0, false, kana.substr(0, 10) + u"\nb", true},
        {kana.substr(0, 10) + u" b", 100, 1000, 0, 16, 0, true, kana.substr(0, 10) + u"\nb", true},
        {u"aaaaaaaaa ", 100, 1000, 1, 16, 0, false, u"aaaaaaaaa", true},
        {u"aaaaaaaaa ", 100, 1000, 1, 16, 0, true, u"aaaaaaaaa ", true},
        {u"a b", 100, 20, 0, 20, 1, false, u"", false},            // a line of 21 does not fit 20
        {u"a\nb\nc", 100, 41, 0, 20, 0.6f, false, u"a\nb", false}, // 41 / 20.6 + 0.01 floors to 2
        {u"a\nb\nc", 100, 40, 0, 20, 0.2f, false, u"a", false},    // 40 / 20.2 + 0.01 floors to 1
        {u"a\nb\nc", 100, 41, 2, 20, 0.6f, false, u"a\nb", true},  // cut at a line feed within maxLines
        {u"ab", 0, 100, 0, 16, 0, false, u"", false},
        {u"", 100, 100, 0, 16, 0, false, u" ", true},
        {u"one\n\ntwo", 1000, 1000, 0, 16, 0, false, u"one\n\ntwo", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(System::String(std::u16string_view(row.text)).ToUTF8() + " in " + std::to_string(row.rectWidth) +
                     "x" + std::to_string(row.rectHeight) + (row.keepCharCount ? " keeping count" : ""));
        LoomText::rectWidth = row.rectWidth;
        LoomText::rectHeight = row.rectHeight;
        LoomText::maxLines = row.maxLines;
        LoomText::fontSize = row.fontSize;
        LoomText::spacingY = row.spacingY;
        LoomText::Update();
        System::String wrapped;
        EXPECT_EQ(LoomText::WrapText(System::String(std::u16string_view(row.text)), wrapped, row.keepCharCount),
                  row.fits);
        EXPECT_EQ(U(wrapped), row.wrapped);
    }
}

// Labels wrap keeping the character count and map indices between the two texts: whenever the whole text fits,
// the wrapped text has every unit of the source in place, line feeds standing only where spaces were. Random texts
// of words, spaces, markup, symbols, ideographs and control characters, over random rectangles and spacings.
TEST_F(LoomTextTest, WrapKeepingTheCountKeepsEveryUnitInPlace) {
    Obj<UIFont> font = MakeFont();
    font->set_atlas(MakeAtlas(64, 64, {{"face", 0, 0, 20, 20}}));
    font->AddSymbol(S(u":)"), S(u"face"));
    LoomText::bitmapFont = font;
    LoomText::symbolStyle = LoomText::SymbolStyle::Normal;
    const std::u16string alphabet = u"ab  []-/F0u=:)\u3042\t\u200B";
    std::mt19937 rng(7);
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        std::u16string text;
        for (uint32_t n = rng() % 24; n > 0; --n)
            text.push_back(alphabet[rng() % alphabet.size()]);
        LoomText::encoding = rng() % 2 == 0;
        LoomText::rectWidth = int32_t(rng() % 120);
        LoomText::rectHeight = int32_t(rng() % 80);
        LoomText::maxLines = int32_t(rng() % 4);
        LoomText::spacingX = float(int(rng() % 5) - 2);
        LoomText::Update();
        const System::String source{std::u16string_view(text)};
        System::String wrapped;
        if (text.empty() || !LoomText::WrapText(source, wrapped, true))
            continue;
        ++checked;
        SCOPED_TRACE(source.ToUTF8() + " -> " + wrapped.ToUTF8() + " in " + std::to_string(LoomText::rectWidth));
        ASSERT_EQ(wrapped.Length(), source.Length());
        for (int32_t i = 0; i < source.Length(); ++i)
            ASSERT_TRUE(wrapped[i] == source[i] || (LoomText::IsSpace(source[i]) && wrapped[i] == u'\n')) << i;
    }
    EXPECT_GT(checked, 1000);
}

// Markup takes no width and travels with its word; symbols are measured by their advance.
TEST_F(LoomTextTest, WrappingWithMarkupAndSymbols) {
    Obj<UIFont> font = MakeFont();
    font->set_atlas(MakeAtlas(64, 64, {{"face", 0, 0, 30, 20}}));
    font->AddSymbol(S(u":)"), S(u"face"));
    LoomText::encoding = true;
    LoomText::symbolStyle = LoomText::SymbolStyle::Normal;
    LoomText::rectWidth = 50;
    UseFont(font);
    System::String wrapped;
    EXPECT_TRUE(LoomText::WrapText(S(u"[FF0000]aa bb[-] cc"), wrapped));
    EXPECT_EQ(U(wrapped), u"[FF0000]aa bb[-]\ncc");
    EXPECT_TRUE(LoomText::WrapText(S(u"a :) bb"), wrapped));
    EXPECT_EQ(U(wrapped), u"a :)\nbb") << "the symbol is 30 wide: 'a :) ' fills 50";
}

// --- printing

TEST_F(LoomTextTest, PrintsQuadsCoordinatesAndColours) {
    Obj<UIFont> font = MakeFont();
    font->mFont->GetGlyph('B')->SetKerning('A', -1);
    UseFont(font);
    Print(u"AB");
    ASSERT_EQ(verts.size, 8);
    ASSERT_EQ(uvs.size, 8);
    ASSERT_EQ(cols.size, 8);
    const std::vector<Vector3> expected = {{1, -14, 0},  {1, -2, 0},  {9, -2, 0},  {9, -14, 0},
                                           {10, -14, 0}, {10, -2, 0}, {18, -2, 0}, {18, -14, 0}};
    EXPECT_EQ(Items(verts), expected) << "B starts at A's advance, kerned by -1";
    // "A" lies at (16, 64) in the 256 x 128 texture: corners in texture coordinates, v upwards.
    EXPECT_EQ(uvs[0], Vector2(16.0f / 256, 1 - 76.0f / 128));
    EXPECT_EQ(uvs[1], Vector2(16.0f / 256, 1 - 64.0f / 128));
    EXPECT_EQ(uvs[2], Vector2(24.0f / 256, 1 - 64.0f / 128));
    EXPECT_EQ(uvs[3], Vector2(24.0f / 256, 1 - 76.0f / 128));
    for (int32_t i = 0; i < cols.size; ++i)
        EXPECT_EQ(cols[i], Color32(255, 255, 255, 255));
    EXPECT_EQ(LoomText::mColors.size, 0) << "the stack is empty between prints";

    // Spacing, a line feed and a control character.
    LoomText::spacingX = 2;
    LoomText::Update();
    Print(u"ab\n\tc");
    EXPECT_EQ(Lefts(), (std::vector<float>{1, 13, 1}));
    EXPECT_FLOAT_EQ(verts[8].y, -14 - 16) << "one line height lower";

    // Without buffers for coordinates and colours only vertices are made.
    verts.Clear();
    LoomText::Print(S(u"ab"), verts, nullptr, nullptr);
    EXPECT_EQ(verts.size, 8);
    LoomText::Print(S(u""), verts, nullptr, nullptr);
    EXPECT_EQ(verts.size, 8);
}

// Style codes change how many vertices a glyph takes and where they lie.
TEST_F(LoomTextTest, PrintsStyles) {
    UseFont(MakeFont());
    LoomText::encoding = true;
    const struct {
        const char16_t* text;
        int32_t verts;
    } counts[] = {
        {u"a", 4},   {u"[b]a", 16},       {u"[b][u]a", 20},   {u"[u]a", 8},         {u"[s]a", 8},      {u"[i]a", 4},
        {u"a b", 8}, {u"[u]a b[/u]", 24}, {u"[b]a[/b]a", 20}, {u"[FF0000]a[-]", 4}, {u"[GG0000]", 32},
    };
    for (const auto& row : counts) {
        Print(row.text);
        EXPECT_EQ(verts.size, row.verts) << System::String(row.text).ToUTF8();
        EXPECT_EQ(uvs.size, row.verts);
        EXPECT_EQ(cols.size, row.verts);
    }

    // An underline spans each character's whole advance, so "a b" gets one continuous line (the space draws too).
    Print(u"[u]a b[/u]");
    const std::vector<float> lefts = Lefts(); // glyph, line, glyph, line, glyph, line
    ASSERT_EQ(lefts.size(), 6u);
    EXPECT_FLOAT_EQ(lefts[1], 0);
    EXPECT_FLOAT_EQ(verts[4 + 2].x, 10);
    EXPECT_FLOAT_EQ(lefts[3], 10);
    EXPECT_FLOAT_EQ(lefts[5], 20);
    EXPECT_FLOAT_EQ(verts[20 + 2].x, 30);
    EXPECT_FLOAT_EQ(uvs[4].x, uvs[6].x) << "the middle column of the dash glyph";

    // Italic slants the quad by a tenth of its height either way; bold draws four shifted copies.
    Print(u"[i]a");
    EXPECT_FLOAT_EQ(verts[0].x, 1 - 1.2f);
    EXPECT_FLOAT_EQ(verts[1].x, 1 + 1.2f);
    EXPECT_FLOAT_EQ(verts[2].x, 9 + 1.2f);
    EXPECT_FLOAT_EQ(verts[3].x, 9 - 1.2f);
    Print(u"[b]a");
    EXPECT_EQ(verts[0], Vector3(1.5f, -14, 0));
    EXPECT_EQ(verts[1], Vector3(0.5f, -2, 0));
    EXPECT_EQ(verts[12], Vector3(1, -13.5f, 0));

    // Subscript: three quarters the size, 0.4 of the font size lower, three quarters the advance.
    Print(u"[sub]2[/sub]3");
    EXPECT_FLOAT_EQ(verts[0].x, 0.75f);
    EXPECT_FLOAT_EQ(verts[0].y, -10.5f - 6.4f);
    EXPECT_FLOAT_EQ(verts[2].x, 6.75f);
    EXPECT_FLOAT_EQ(verts[2].y, -1.5f - 6.4f);
    EXPECT_FLOAT_EQ(verts[4].x, 7.5f + 1);
    Print(u"[sup]2");
    EXPECT_FLOAT_EQ(verts[0].y, -10.5f + 0.8f);
}

TEST_F(LoomTextTest, PrintsColours) {
    UseFont(MakeFont());
    LoomText::encoding = true;
    const struct {
        const char16_t* text;
        bool premultiply;
        Color32 colour; // of the last glyph
    } rows[] = {
        {u"[FF0000]x", false, Color32(255, 0, 0, 255)},
        {u"[FF0000][80]x", false, Color32(255, 0, 0, 128)},
        {u"[FF000080][00FF00]x", false, Color32(0, 255, 0, 128)},
        {u"[FF0000]a[-]x", false, Color32(255, 255, 255, 255)},
        {u"[FF000080]x", true, Color32(128, 0, 0, 64)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(System::String(row.text).ToUTF8());
        LoomText::premultiply = row.premultiply;
        Print(row.text);
        ASSERT_GE(cols.size, 4);
        const Color32 c = cols[cols.size - 1];
        EXPECT_NEAR(c.r, row.colour.r, 1);
        EXPECT_NEAR(c.g, row.colour.g, 1);
        EXPECT_NEAR(c.b, row.colour.b, 1);
        EXPECT_NEAR(c.a, row.colour.a, 1);
    }
    LoomText::premultiply = false;

    // The tint multiplies everything; a gradient runs from bottom to top of each glyph, times the code's colour.
    LoomText::tint = Color(1, 1, 1, 0.5f);
    Print(u"x");
    EXPECT_EQ(cols[0], Color32(255, 255, 255, 127));
    LoomText::tint = Color::white();
    LoomText::gradient = true;
    LoomText::gradientBottom = Color(0, 0, 0, 1);
    LoomText::gradientTop = Color::white();
    Print(u"[FF0000]x");
    // The glyph spans y -14 .. -2 of a 16-unit line: 1/8 and 7/8 of the way up.
    EXPECT_EQ(cols[0], Color32(31, 0, 0, 255));
    EXPECT_EQ(cols[1], Color32(223, 0, 0, 255));
    EXPECT_EQ(cols[2], cols[1]);
    EXPECT_EQ(cols[3], cols[0]);
    EXPECT_EQ(LoomText::s_c0, cols[0]);
}

// A glyph stored in one channel of a packed texture carries that channel in its colour.
TEST_F(LoomTextTest, PackedChannels) {
    Obj<UIFont> font = MakeFont();
    const struct {
        int32_t channel;
        Color32 colour;
    } rows[] = {
        {0, Color32(255, 255, 255, 255)}, {15, Color32(255, 255, 255, 255)}, {1, Color32(124, 124, 255, 124)},
        {2, Color32(124, 255, 124, 124)}, {4, Color32(255, 124, 124, 124)},  {8, Color32(124, 124, 124, 255)},
        {3, Color32(124, 124, 124, 124)},
    };
    UseFont(font);
    for (const auto& row : rows) {
        font->mFont->GetGlyph('a')->channel = row.channel;
        Print(u"a");
        EXPECT_EQ(cols[0], row.colour) << row.channel;
    }
}

// Symbols print as the sprite's quad: its texture rectangle, coloured by the text only in the Colored style, never
// by the gradient.
TEST_F(LoomTextTest, PrintsSymbols) {
    Obj<UIFont> font = MakeFont();
    font->set_atlas(MakeAtlas(64, 64, {{"face", 8, 16, 12, 10, 2, 1, 3, 0}}));
    font->AddSymbol(S(u":)"), S(u"face"));
    LoomText::encoding = true;
    for (LoomText::SymbolStyle style : {LoomText::SymbolStyle::Normal, LoomText::SymbolStyle::Colored}) {
        LoomText::symbolStyle = style;
        UseFont(font);
        Print(u"[FF000080]:)a");
        ASSERT_EQ(verts.size, 8);
        EXPECT_EQ(verts[0], Vector3(2, -13, 0));
        EXPECT_EQ(verts[2], Vector3(14, -3, 0));
        EXPECT_FLOAT_EQ(verts[4].x, 15 + 1) << "the pen moves by the symbol's advance, 2 + 12 + 1";
        EXPECT_EQ(uvs[0], Vector2(8.0f / 64, 1 - 26.0f / 64));
        EXPECT_EQ(uvs[2], Vector2(20.0f / 64, 1 - 16.0f / 64));
        if (style == LoomText::SymbolStyle::Colored)
            EXPECT_EQ(cols[0], cols[4]);
        else
            EXPECT_EQ(cols[0], Color32(255, 255, 255, cols[4].a));
    }
}

// Alignment moves each finished line; a character that does not fit even an empty line ends the print.
TEST_F(LoomTextTest, PrintAlignsLinesAndStopsAtAnImpossibleGlyph) {
    UseFont(MakeFont());
    LoomText::alignment = Align::Right;
    LoomText::rectWidth = 100;
    Print(u"ab\ncde");
    EXPECT_EQ(Lefts(), (std::vector<float>{81, 91, 71, 81, 91}));
    EXPECT_FLOAT_EQ(verts[8].y, -30);

    // A line too long for the rectangle is broken where it fills up, and both parts are aligned.
    LoomText::rectWidth = 35;
    Print(u"abcde");
    EXPECT_EQ(Lefts(), (std::vector<float>{6, 16, 26, 16, 26}));

    LoomText::alignment = Align::Left;
    LoomText::rectWidth = 5;
    LoomText::encoding = true;
    Print(u"[FF0000]ab");
    EXPECT_EQ(verts.size, 0);
    EXPECT_EQ(LoomText::mColors.size, 0);
    LoomText::rectWidth = 100;
    Print(u"a");
    EXPECT_EQ(cols[0], Color32(255, 255, 255, 255)) << "the next print starts with a clean stack";
}

TEST_F(LoomTextTest, AlignByTable) {
    const struct {
        Align alignment;
        int32_t rectWidth;
        float printedWidth, fontScale;
        float shift;
    } rows[] = {
        {Align::Left, 100, 30, 1, 0},    {Align::Automatic, 100, 30, 1, 0},  {Align::Right, 100, 30, 1, 70},
        {Align::Right, 100, 120, 1, 0},  {Align::Center, 101, 50, 1, 25.5f}, {Align::Center, 100, 51, 1, 25},
        {Align::Center, 100, 50, 1, 25}, {Align::Center, 101, 51, 1, 25.5f}, {Align::Center, 101, 51, 2, 26},
        {Align::Center, 100, 120, 1, 0}, {Align::Justified, 100, 60, 1, 0},  {Align::Justified, 100, 99, 1, 0},
    };
    for (const auto& row : rows) {
        LoomText::alignment = row.alignment;
        LoomText::rectWidth = row.rectWidth;
        LoomText::fontScale = row.fontScale;
        BetterList<Vector3> line;
        line.Add(Vector3(0, 0, 0)); // a vertex before the line stays
        for (float x : {0.0f, 0.0f, 8.0f, 8.0f, 10.0f, 10.0f, 18.0f, 18.0f})
            line.Add(Vector3(x, 0, 0));
        LoomText::Align(line, 1, row.printedWidth);
        SCOPED_TRACE(int(row.alignment) * 1000 + row.rectWidth);
        EXPECT_FLOAT_EQ(line[0].x, 0);
        EXPECT_FLOAT_EQ(line[1].x, row.shift);
        EXPECT_FLOAT_EQ(line[8].x, 18 + row.shift);
    }

    // Justified: quads keep their width while the gaps grow; the last one ends at the rectangle's edge.
    LoomText::alignment = Align::Justified;
    LoomText::rectWidth = 40;
    LoomText::fontScale = 1;
    BetterList<Vector3> line;
    for (float x : {0.0f, 0.0f, 8.0f, 8.0f, 10.0f, 10.0f, 18.0f, 18.0f, 20.0f, 20.0f, 28.0f, 28.0f})
        line.Add(Vector3(x, 0, 0));
    LoomText::Align(line, 0, 28);
    const std::vector<float> expected = {0, 0, 8, 8, 16, 16, 24, 24, 32, 32, 40, 40};
    for (int32_t i = 0; i < line.size; ++i)
        EXPECT_FLOAT_EQ(line[i].x, expected[size_t(i)]) << i;
}

// --- character positions, caret and selection

TEST_F(LoomTextTest, CharacterPositionsAndClosestCharacter) {
    UseFont(MakeFont());
    BetterList<Vector3> positions;
    BetterList<int32_t> indices;
    LoomText::PrintCharacterPositions(S(u"ab"), positions, indices);
    const std::vector<Vector3> expected = {{0, -8, 0}, {10, -8, 0}, {10, -8, 0}, {20, -8, 0}};
    EXPECT_EQ(Items(positions), expected);
    ASSERT_EQ(indices.size, 4);
    EXPECT_EQ((std::vector<int32_t>{indices[0], indices[1], indices[2], indices[3]}),
              (std::vector<int32_t>{0, 1, 1, 2}));

    // A wrap keeps the "before" entry at the end of the line and puts the "after" entry on the next.
    positions.Clear();
    indices.Clear();
    LoomText::rectWidth = 25;
    LoomText::encoding = true;
    LoomText::PrintCharacterPositions(S(u"a[b]bc"), positions, indices);
    // a: 0 -> 10; "[" (the code's one entry) at 10; b: 10 -> 20; c: 20, then 10 on the next line.
    ASSERT_EQ(positions.size, 7);
    EXPECT_EQ(indices[2], 1);
    EXPECT_EQ(indices[3], 4);
    EXPECT_EQ(positions[5], Vector3(20, -8, 0));
    EXPECT_EQ(positions[6], Vector3(10, -24, 0));

    // The nearest line wins over a nearer position on the other line; ties go to the earliest.
    const struct {
        Vector2 pos;
        int32_t index;
    } rows[] = {{{9, -20}, 6}, {{21, -9}, 4}, {{10, -8}, 1}, {{-50, 0}, 0}, {{15, -16}, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(LoomText::GetClosestCharacter(positions, row.pos), row.index) << row.pos.x << "," << row.pos.y;
    EXPECT_EQ(LoomText::GetClosestCharacter(BetterList<Vector3>(), Vector2(1, 1)), 0);
}

TEST_F(LoomTextTest, CaretAndSelection) {
    UseFont(MakeFont());
    BetterList<Vector3> caret, highlight;
    auto run = [&](const char16_t* text, int32_t start, int32_t end) {
        caret.Clear();
        highlight.Clear();
        LoomText::PrintCaretAndSelection(S(text), start, end, &caret, &highlight);
    };

    run(u"ab", 0, 0);
    const std::vector<Vector3> atStart = {{-1, -16, 0}, {-1, 0, 0}, {1, 0, 0}, {1, -16, 0}};
    EXPECT_EQ(Items(caret), atStart);
    EXPECT_EQ(highlight.size, 0);

    run(u"ab", 0, 2);
    EXPECT_FLOAT_EQ(caret[0].x, 19) << "at the text's end the caret stands after the last character";

    run(u"abc", 2, 0);
    EXPECT_FLOAT_EQ(caret[0].x, -1) << "the caret is at `end`";
    const std::vector<Vector3> ab = {{0, -16, 0}, {0, 0, 0}, {20, 0, 0}, {20, -16, 0}};
    EXPECT_EQ(Items(highlight), ab);

    run(u"ab\ncd", 0, 5);
    ASSERT_EQ(highlight.size, 8) << "one quad per line";
    EXPECT_FLOAT_EQ(highlight[4].y, -32);
    EXPECT_FLOAT_EQ(highlight[6].x, 20);

    run(u"ab\n\ncd", 1, 6);
    ASSERT_EQ(highlight.size, 12) << "the empty line gets a thin quad";
    EXPECT_EQ(highlight[4], Vector3(0, -32, 0));
    EXPECT_EQ(highlight[6], Vector3(2, -16, 0));

    run(u"ab\n", 0, 3);
    EXPECT_EQ(highlight.size, 8) << "a selection that ends on an empty last line marks it";

    // Centred: the caret moves with the line it stands on.
    LoomText::alignment = Align::Center;
    LoomText::rectWidth = 100;
    run(u"ab\ncdef", 1, 1);
    EXPECT_FLOAT_EQ(caret[0].x, 9 + 40);
    run(u"ab\ncdef", 5, 5);
    EXPECT_FLOAT_EQ(caret[0].x, 19 + 30);

    // Either list may be missing.
    LoomText::PrintCaretAndSelection(S(u"ab"), 0, 1, nullptr, &highlight);
    LoomText::PrintCaretAndSelection(S(u"ab"), 0, 1, &caret, nullptr);
}

} // namespace LoomTextTestCases
