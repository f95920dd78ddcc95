/*
 * Pins how marked-up text is taken apart and how the letters inside a bracket are read. The
 * scanning tests go through one helper, which runs the scanner and gathers its three results: the
 * bare text, the attribute records and the rubies, the last two placed by positions in the bare
 * text. The other tests feed letters straight to an attribute object and look at its flags and
 * values. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gui3d/bitmapfont/cTextAttr.h"
#include "tests/support/LogCapture.h"

using BitmapFont::cAttr;
using BitmapFont::cRubi;
using BitmapFont::cTextAttr;
using TavroEngine::Color;

namespace {

// Takes the bytes from the top down as red, green, blue, alpha: 0xF83E3DFF gives red 248/255,
// green 62/255, blue 61/255 and alpha 1.
Color Rgba(uint32_t v) {
    return Color(float(v >> 24) / 255, float((v >> 16) & 0xFF) / 255, float((v >> 8) & 0xFF) / 255,
                 float(v & 0xFF) / 255);
}

// The indices in attrs and rubis count characters of plain, not of the marked-up input: for "A[c2
// k8]B" the record's aIdx is 1, the place of "B" in "AB".
struct Scanned {
    std::u16string plain;
    std::vector<cAttr> attrs;
    std::vector<cRubi> rubis;
};

// Without ruby the scanner gets a null list, and braces then stay in the plain text as ordinary
// characters.
Scanned Scan(std::u16string_view text, bool ruby = true) {
    Scanned s;
    BitmapFont::ScanMarkup(text, s.plain, s.attrs, ruby ? &s.rubis : nullptr);
    return s;
}

} // namespace

// One bracket's letters become one record at the plain-text position where the bracket stood.
TEST(TextAttrTest, BracketsBecomeRecordsWithTheirLetters) {
    // An edge or shadow has two bits, one for "was given" and one for "is on". "[e-]" leaves only
    // the first, so a switched-off edge differs from one never mentioned.
    constexpr int32_t C = cTextAttr::flag_COLOR_SET, E = cTextAttr::flag_EDGE_SET | cTextAttr::flag_EDGE,
                      K = cTextAttr::flag_KAGE_SET | cTextAttr::flag_KAGE;
    // Flags are compared whole, so a stray bit fails the row. Short hex colours are filled up with
    // F to eight digits: "abcdef" reads as ABCDEFFF, "1234567" as 1234567F.
    struct Case {
        std::u16string text, plain;
        int32_t aIdx, flag;
        Color moji, edge, kage;
    } cases[] = {
        {u"[c#FF0000]AB", u"AB", 0, C, Color(1, 0, 0, 1), {}, {}},
        {u"A[c2 k8]B", u"AB", 1, C | K, Rgba(0xF83E3DFF), {}, Color(0, 0, 0, 1)},
        {u"[c\u8D64e\u9ED2]", u"", 0, C | E, Rgba(0xF83E3DFF), Color(0, 0, 0, 1), {}},
        {u"[e-]x", u"x", 0, cTextAttr::flag_EDGE_SET, Color::white(), Color::white(), {}},
        {u"[k\u7121]", u"", 0, cTextAttr::flag_KAGE_SET, Color::white(), {}, Color::white()},
        {u"[c#00FF0080]", u"", 0, C, Color(0, 1, 0, 128.0f / 255), {}, {}},
        {u"[c#1234567]", u"", 0, C, Rgba(0x1234567F), {}, {}},
        {u"[c#abcdef]", u"", 0, C, Rgba(0xABCDEFFF), {}, {}},
        {u"[c#123456789]", u"", 0, C, Rgba(0x23456789), {}, {}},              // only the last eight digits count
        {u"[c9]", u"", 0, cTextAttr::flag_COLOR_SET, Color::white(), {}, {}}, // past the presets: white
        {u"[e12]", u"", 0, cTextAttr::flag_EDGE_SET, Color::white(), Color::white(), {}},
        {u"[<c#FF0000]x[>]", u"x", 0, C | cTextAttr::flag_BACKUP, Color(1, 0, 0, 1), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(System::String(c.text).ToUTF8());
        const Scanned s = Scan(c.text);
        EXPECT_EQ(s.plain, c.plain);
        // At least one, not exactly one: the last row holds two brackets and only the first one's
        // record is compared. Stopping here also keeps attrs[0] from being read out of an empty
        // list.
        ASSERT_GE(s.attrs.size(), 1u);
        const cAttr& a = s.attrs[0];
        EXPECT_EQ(a.aIdx, c.aIdx);
        EXPECT_EQ(a.m_flag, c.flag);
        EXPECT_EQ(a.m_mojiCol, c.moji);
        EXPECT_EQ(a.m_edgeCol, c.edge);
        EXPECT_EQ(a.m_kageCol, c.kage);
    }
}

TEST(TextAttrTest, NumbersSwitchesAndUnknownLetters) {
    cTextAttr a;
    a.readFromText(u"x-20 w7 l150 f p- i");
    EXPECT_TRUE(a.isLocateX() && a.isWhiteX() && a.isLetterSpacingSet() && a.isFontSizeSet());
    EXPECT_EQ(a.m_locateX, -20);
    EXPECT_EQ(a.m_whiteX, 7);
    // The number after "l" is in hundredths: 150 gives 1.5.
    EXPECT_FLOAT_EQ(a.m_letterSpacing, 1.5f);
    EXPECT_EQ(a.m_fontSize, 0) << "\"f\" with no digits";
    EXPECT_TRUE(a.isProportionalSet() && !a.isProportional());
    EXPECT_TRUE(a.isItalicSet() && a.isItalic()) << "a switch at the end is on";

    cTextAttr end;
    end.readFromText(u"f");
    EXPECT_TRUE(end.isFontSizeSet());
    EXPECT_EQ(end.m_fontSize, 0);
    cTextAttr minus;
    minus.readFromText(u"x-");
    EXPECT_EQ(minus.m_locateX, 0);
    cTextAttr huge; // wraps, never overflows
    // Twenty nines exceed even 64 bits, so only the flag is checked, not the number that is left.
    huge.readFromText(u"f99999999999999999999");
    EXPECT_TRUE(huge.isFontSizeSet());

    // The capture has to exist before the text is read, or the message about "Z" would be missed.
    LogCapture log;
    cTextAttr z;
    z.readFromText(u"cZ");
    EXPECT_TRUE(z.isColorSet());
    EXPECT_EQ(z.m_mojiCol, Color::white());
    EXPECT_TRUE(log.Contains("illegal format:Z")) << log.Text();
}

// The copy keeps everything but the pen moves; setFlag and the state properties work on the bits.
TEST(TextAttrTest, CopiesLeaveThePenMovesBehind) {
    cTextAttr a(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 40);
    a.readFromText(u"x5 w6 k#00FF00 l200");
    const cTextAttr b(a);
    // The flags come over whole, even though the two move values start again at 0 in the copy.
    EXPECT_EQ(b.m_flag, a.m_flag);
    EXPECT_EQ(b.m_mojiCol, Color(1, 0, 0, 1));
    EXPECT_EQ(b.m_kageCol, Color(0, 1, 0, 1));
    EXPECT_EQ(b.m_fontSize, 40);
    EXPECT_FLOAT_EQ(b.m_letterSpacing, 2.0f);
    EXPECT_EQ(b.m_locateX, 0);
    EXPECT_EQ(b.m_whiteX, 0);
    EXPECT_EQ(a.ToString().ToUTF8(), " cRGBA(1.000, 0.000, 0.000, 1.000) kRGBA(0.000, 1.000, 0.000, 1.000) x5 w6 K");
}

// Unclosed brackets and braces stay as text; only the font renderer reads braces; a ruby covers its base.
TEST(TextAttrTest, UnclosedMarkupStaysTextAndRubyCoversItsBase) {
    for (std::u16string text : {u"a[b", u"a{b", u"x{ab:cd", u"]x}", u"[{a:b"}) {
        SCOPED_TRACE(System::String(text).ToUTF8());
        const Scanned s = Scan(text);
        EXPECT_TRUE(s.attrs.empty() && s.rubis.empty());
        EXPECT_EQ(s.plain, text);
    }
    const Scanned ruby = Scan(u"\u6F22\u5B57{\u6F22\u5B57:\u304B\u3093\u3058}!");
    EXPECT_EQ(ruby.plain, u"\u6F22\u5B57\u6F22\u5B57!");
    ASSERT_EQ(ruby.rubis.size(), 1u);
    // Both ends are inclusive: the base is characters 2 and 3 of the plain text, after the two
    // that stand before the brace.
    EXPECT_EQ(ruby.rubis[0].kIdx0, 2);
    EXPECT_EQ(ruby.rubis[0].kIdx1, 3);
    EXPECT_EQ(ruby.rubis[0].rubi, u"\u304B\u3093\u3058");

    const Scanned plainBraces = Scan(u"{0:00}[c2]m", false);
    EXPECT_EQ(plainBraces.plain, u"{0:00}m");
    ASSERT_EQ(plainBraces.attrs.size(), 1u);
    // The six characters of "{0:00}" count towards the position because they stayed in the text.
    EXPECT_EQ(plainBraces.attrs[0].aIdx, 6);

    const Scanned mixed = Scan(u"[c2]{AB:x}[c4]C{:y}D");
    EXPECT_EQ(mixed.plain, u"ABCD");
    ASSERT_EQ(mixed.attrs.size(), 2u);
    EXPECT_EQ(mixed.attrs[1].aIdx, 2);
    ASSERT_EQ(mixed.rubis.size(), 1u) << "a ruby over nothing is dropped";
}
