/*
 * Checks conversion between UTF-8 and UTF-16 and the exchange of platform strings. The Steps
 * functions convert until the input ends or something stops them, and give a result code with the
 * amounts read and written; the tables drive them into their different stops. The whole-string
 * functions reduce those codes to success or failure. The directions are not symmetric: a lone
 * 0xD800 is written as ED A0 80, yet those same bytes are refused as illegal when read back.
 */
#include "engine/player/TextConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    size_t room; // target units
    ConversionResult result;
    std::u16string units; // written before the stop
};

TEST(TextConversionTest, UTF8ToUTF16StepsStopWithTheirCodes) {
    // A lead byte's announced length is held against the remaining input before the bytes are
    // judged, so a final FF counts as cut short while F5 with three bytes after it is illegal. F4
    // 90 80 80 would decode to 0x110000, one past the last code point. In the row with two units
    // of room, "x" takes one and the pair needs two, so nothing of the pair is written.
    const Utf8Case cases[] = {
        {"ascii and two-byte", "a\xC3\xA9", 8, kConversionOK, u"a\u00E9"},
        {"pair", "\xF0\x9F\x98\x80", 8, kConversionOK, u"\U0001F600"},
        {"encoded surrogate", "\xED\xA0\x80", 8, kConversionSourceIllegal, u""},
        {"ends inside a character", "ab\xE2\x82", 8, kConversionSourceExhausted, u"ab"},
        {"pair not split in one unit of room", "x\xF0\x9F\x98\x80", 2, kConversionTargetExhausted, u"x"},
        {"target full", "abc", 2, kConversionTargetExhausted, u"ab"},
        {"overlong C0", "a\xC0\xAF", 8, kConversionSourceIllegal, u"a"},
        {"overlong C1", "\xC1\x81z", 8, kConversionSourceIllegal, u""},
        {"lone trailing byte", "a\x80", 8, kConversionSourceIllegal, u"a"},
        {"lead past F4", "\xF5\x80\x80\x80", 8, kConversionSourceIllegal, u""},
        {"five-byte lead cut short", "a\xFF", 8, kConversionSourceExhausted, u"a"},
        {"E0 overlong", "\xE0\x80\x80", 8, kConversionSourceIllegal, u""},
        {"F4 past U+10FFFF", "\xF4\x90\x80\x80", 8, kConversionSourceIllegal, u""},
        {"ED with an ASCII second byte", "\xED\x41\x80", 8, kConversionSourceIllegal, u""},
        {"F4 with an ASCII second byte", "\xF4\x10\x80\x80", 8, kConversionSourceIllegal, u""},
        {"bad trailing byte", "\xE2\x28\xA1", 8, kConversionSourceIllegal, u""},
    };
    for (const Utf8Case& item : cases) {
        // The target has exactly the row's room, and the '?' filling exposes a unit that is
        // counted as written but was not.
        std::u16string target(item.room, u'?');
        size_t used = 0, written = 0;
        const ConversionResult result = ConvertUTF8toUTF16Steps(reinterpret_cast<const uint8_t*>(item.bytes.data()),
                                                                item.bytes.size(), target.data(), target.size(),
                                                                used, written);
        EXPECT_EQ(result, item.result) << item.name;
        EXPECT_EQ(target.substr(0, written), item.units) << item.name;
    }
}

TEST(TextConversionTest, UTF8ToUTF16FailsOnlyOnIllegalInput) {
    std::vector<char16_t> array;
    // A hex escape runs on through every hex digit that follows. It ends here because "l" is not
    // one; a letter from a to f in that place would become part of the escape.
    EXPECT_TRUE(ConvertUTF8StringToUTF16Array("h\xC3\xA9llo", array));
    EXPECT_EQ(std::u16string(array.begin(), array.end()), u"h\u00E9llo");

    // A character cut off at the end is left out, and the rest stands.
    EXPECT_TRUE(ConvertUTF8StringToUTF16Array("ok\xF0\x9F", array));
    EXPECT_EQ(std::u16string(array.begin(), array.end()), u"ok");

    // Illegal input writes nothing at all, not even what came before it.
    EXPECT_FALSE(ConvertUTF8StringToUTF16Array("ok\xC0\x80", array));
    // The array still held "ok" from the call before, so a failed conversion clears the old
    // contents too.
    EXPECT_TRUE(array.empty());

    char16_t target[4] = {};
    // Starts at 99 so that the check below proves the failing call sets it to 0 itself.
    int32_t length = 99;
    EXPECT_FALSE(ConvertUTF8toUTF16("a\x80", 2, target, length));
    EXPECT_EQ(length, 0);
    // No input also gives length 0, but with success, so the return value is what tells it from
    // illegal input.
    EXPECT_TRUE(ConvertUTF8toUTF16("", 0, target, length));
    EXPECT_EQ(length, 0);
}

TEST(TextConversionTest, UTF16ToUTF8KeepsLoneSurrogatesAndNeverSplits) {
    struct Case {
        const char* name;
        std::u16string units;
        size_t room;
        ConversionResult result;
        std::string bytes;
    } const cases[] = {
        {"one to four bytes", u"a\u00E9\u20AC\U0001F600", 16, kConversionOK, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::u16string(1, char16_t(0xD800)) + u"x", 16, kConversionOK, "\xED\xA0\x80x"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDFFF)), 16, kConversionOK, "\xED\xBF\xBF"},
        {"high surrogate at the end", u"y" + std::u16string(1, char16_t(0xDBFF)), 16, kConversionOK, "y\xED\xAF\xBF"},
        {"no room for the whole character", u"ab\u20AC", 4, kConversionTargetExhausted, "ab"},
    };
    for (const Case& item : cases) {
        std::string target(item.room, '?');
        size_t used = 0, written = 0;
        const ConversionResult result = ConvertUTF16toUTF8Steps(item.units.data(), item.units.size(),
                                                                reinterpret_cast<uint8_t*>(target.data()),
                                                                target.size(), used, written);
        EXPECT_EQ(result, item.result) << item.name;
        EXPECT_EQ(target.substr(0, written), item.bytes) << item.name;
    }
    // This call is not told how large the target is, so the caller must leave enough room: three
    // bytes for each unit is the most it can need. Here two units become 2 + 3 = 5 bytes, and the
    // length marks the end.
    const std::u16string text = u"\u00E9" + std::u16string(1, char16_t(0xDC00));
    char bytes[8] = {};
    int32_t length = 0;
    ASSERT_TRUE(ConvertUTF16toUTF8(text.data(), int32_t(text.size()), bytes, length));
    EXPECT_EQ(std::string(bytes, size_t(length)), "\xC3\xA9\xED\xB0\x80");
}

} // namespace

// A text crosses to or from the platform as its bytes; no text, or bytes that are not UTF-8 (a stray byte, a
// character cut short), become the empty string, both ways.
TEST(TextConversionTest, PlatformTextsAreEmptyForNilAndNonUTF8BothWays) {
    // One bad byte empties the whole text, including the good part before it.
    // ConvertUTF8StringToUTF16Array differs, as it keeps what precedes a character that is cut
    // short.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, ""},          {std::string(), ""},          {std::string("Rider"), "Rider"},
        {std::string("G:\xc3\xa9t\xc3\xa9"), "G:\xc3\xa9t\xc3\xa9"}, {std::string("a\xff"), ""},
        {std::string("cut \xe2\x82"), ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(EngineStringFromNSString(text), expected) << (text ? *text : "<nil>");
        // The way back takes a plain string, so the row without a text is checked in one
        // direction.
        if (text) {
            EXPECT_EQ(NSStringFromStdString(*text), expected) << *text;
        }
    }
}
