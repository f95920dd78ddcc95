/*
 * Checks how rich text markup turns into a list of format changes, and how colour and integer
 * values are read. ParseFormatTags receives UTF-16 units with a length and fills a vector in text
 * order, one record for an opening tag and one for its closing tag. Markup that does not pair up
 * leaves the vector empty instead of partly filled.
 */
#include "engine/text/FormatTags.h"

#include <gtest/gtest.h>

namespace {

std::vector<TextFormatChange> Parse(const char16_t* text) {
    std::vector<TextFormatChange> changes;
    const UTF16String s(text);
    ParseFormatTags(s.data(), int(s.size()), changes);
    return changes;
}

bool SameColor(ColorRGBA32 a, ColorRGBA32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(FormatTags, BoldTagsRecordPositionAndLength) {
    // Positions and lengths count UTF-16 units of the whole text, tags included: "<b>" covers 2 to
    // 4, "bold" 5 to 8, and "</b>" starts at 9.
    const auto changes = Parse(u"a <b>bold</b>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].startPosition, 2);
    EXPECT_EQ(changes[0].length, 3);
    EXPECT_EQ(changes[0].flags, kFormatBold);
    EXPECT_EQ(changes[1].startPosition, 9);
    EXPECT_EQ(changes[1].length, 4);
    EXPECT_EQ(changes[1].flags, kFormatBold | kFormatClosing);
}

TEST(FormatTags, MarkupThatDoesNotNestOrIsNotATagKeepsNoChanges) {
    struct Case {
        const char16_t* text;
        size_t changes;
    };
    const Case cases[] = {
        {u"<B>x</B><COLOR=red>y</COLOR>", 4}, // capitals are tags too
        {u"<b><i>x</b></i>", 0},              // crossed
        {u"<b>never closed", 0},
        {u"<x=1>a</x>", 0},     // x, y, width, height outside a quad name no format
        {u"</b=1>text", 0},     // a closing tag with a value is text
        {u"<br>line</br>", 0},  // a longer name is not a tag
        {u"<size=20 >x</size>", 2},
    };
    for (const Case& c : cases) {
        // Narrows the text unit by unit for the trace, which works because the cases are plain
        // ASCII; the temporary UTF16String only supplies the length.
        SCOPED_TRACE(std::string(c.text, c.text + UTF16String(c.text).size()));
        EXPECT_EQ(Parse(c.text).size(), c.changes);
    }
}

TEST(FormatTags, ColourValues) {
    struct Case {
        std::string value;
        ColorRGBA32 color;
    };
    // Four digits are red, green, blue and alpha, each digit doubled, so "#ff00" is yellow with
    // alpha 0. Three or six digits imply alpha 255. Seven digits, or an unknown name, fall back to
    // opaque white, and names match in any case.
    const Case cases[] = {
        {"#f00", {255, 0, 0, 255}},     {"#ff000080", {255, 0, 0, 128}}, {"#ff00", {255, 255, 0, 0}},
        {"#ff0000f", {255, 255, 255, 255}}, {"darkblue", {0, 0, 160, 255}},  {"MAGENTA", {255, 0, 255, 255}},
        {"light blue", {255, 255, 255, 255}}, {"nosuch", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(SameColor(ParseColor(c.value), c.color));
    }
    const auto quoted = Parse(u"<color='#00ff00'>g</color><color=\"red\">r</color>");
    // Entries 0 and 2 are the opening tags; 1 and 3 are their closings.
    ASSERT_EQ(quoted.size(), 4u);
    EXPECT_TRUE(SameColor(quoted[0].color, ColorRGBA32(0, 255, 0, 255)));
    EXPECT_TRUE(SameColor(quoted[2].color, ColorRGBA32(255, 0, 0, 255)));
}

TEST(FormatTags, SizesAndNumbersSaturate) {
    EXPECT_EQ(Parse(u"<size=20>x</size>")[0].size, 20);
    EXPECT_EQ(Parse(u"<size=big>x</size>")[0].size, 0);
    EXPECT_EQ(ParseMarkupInteger("99999999999999999999"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    EXPECT_EQ(ParseMarkupInteger("-99999999999999999999"), -2147483647 - 1);
    EXPECT_EQ(ParseMarkupInteger(" -12px"), -12);
}

TEST(FormatTags, QuadOpensAndClosesAtOnce) {
    // The tag has no closing partner in the text, so both records come from it. It starts at 1 and
    // is 54 units long, which puts 'b' at 55. The position and extent values are stored without
    // flags of their own.
    const auto changes = Parse(u"a<quad material=1 size=32 x=0.5 y=0 width=0.5 height=1>b");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].flags, kFormatQuad | kFormatSize | kFormatMaterial);
    EXPECT_EQ(changes[0].material, 1);
    EXPECT_EQ(changes[0].size, 32);
    EXPECT_FLOAT_EQ(changes[0].x, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].width, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].height, 1.0f);
    EXPECT_EQ(changes[1].flags, kFormatQuad | kFormatSize | kFormatMaterial | kFormatClosing);
    EXPECT_EQ(changes[1].length, 0);
    EXPECT_EQ(changes[0].startPosition + changes[0].length, 55); // the tag ends before the last character
}

} // namespace
