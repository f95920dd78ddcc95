/*
 * Pins down the string helpers by exact results, with the weight on edge cases: embedded NULs,
 * bytes above 0x7F, empty input, truncation and malformed numbers. The float and version parsers
 * run through tables of text and expected value. Version numbers are compared both digit by digit,
 * through a helper that packs eight hex digits, and by their order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/utility/StringUtilities.h"

TEST(StringUtilities, Comparisons) {
    EXPECT_EQ(StrICmp("CVS", "cvs"), 0);
    // Unfolded, 'a' (97) would sort after 'B' (66); folding first puts a before b.
    EXPECT_LT(StrICmp("a", "B"), 0);
    EXPECT_GT(StrICmp("abc", "ab"), 0);
    EXPECT_LT(StrICmp("ab", "abc"), 0);
    // Only ASCII letters fold; other bytes compare as signed values.
    EXPECT_NE(StrICmp("\xC4", "\xE4"), 0);
    // These two lie 32 apart, just like the two cases of a letter, so folding by flipping that bit
    // would wrongly make them equal.
    EXPECT_EQ(StrICmp("[", "{"), '[' - '{');

    EXPECT_EQ(StrCmp("abc", "abc"), 0);
    EXPECT_EQ(StrCmp("abd", "abc"), 1);
    EXPECT_LT(StrCmp("A", "a"), 0);
    EXPECT_LT(StrCmp("\x80", "a"), 0); // signed 8-bit: 0x80 is negative

    EXPECT_TRUE(BeginsWith("anything", ""));
    EXPECT_TRUE(BeginsWith("", ""));
    EXPECT_TRUE(BeginsWith("prefix.rest", "prefix"));
    EXPECT_FALSE(BeginsWith("pre", "prefix"));
    EXPECT_FALSE(BeginsWith("Prefix", "prefix"));
    // The std::string form looks at the whole text, past an embedded NUL too.
    EXPECT_TRUE(BeginsWith(std::string("a\0b", 3), std::string("a\0b", 3)));
    // The texts differ only after the NUL, so a comparison that stopped there would report a
    // match.
    EXPECT_FALSE(BeginsWith(std::string("a\0b", 3), std::string("a\0c", 3)));
}

TEST(StringUtilities, BlankAndLowerCase) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\r\n\v\f"));
    EXPECT_FALSE(IsBlank("  x "));
    // One NUL character is content here, although read as a C string it would look empty.
    EXPECT_FALSE(IsBlank(std::string(1, '\0')));

    EXPECT_EQ(ToLower("Assets/Level ONE.prefab"), "assets/level one.prefab");
    EXPECT_EQ(ToLower("@[`{"), "@[`{") << "the neighbours of the letter ranges stay";
    EXPECT_EQ(ToLower("\xC3\x84X"), "\xC3\x84x") << "bytes of other scripts stay";
    EXPECT_EQ(ToLower(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(StringUtilities, NumberConversions) {
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow.
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(StringToInt("  -42abc"), -42);
    EXPECT_EQ(StringToInt("x"), 0);
    EXPECT_EQ(StringToInt(std::string("+7")), 7);

    struct Case {
        const char* text;
        float value;
        int consumed;
    };
    // The count covers all characters taken, including a lone sign ("-x" gives 1) and a trailing
    // dot ("7." gives 2). Exponents are not understood: "1e3" stops at the e and yields 1.
    const Case cases[] = {
        {"-1.25x", -1.25f, 5}, {".5", 0.5f, 2}, {"1e3", 1.0f, 1}, {"+3", 3.0f, 2},
        {"-x", 0.0f, 1},       {"7.", 7.0f, 2}, {"", 0.0f, 0},    {"12.345", 12.345f, 6},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that the call writes the count even for empty text, where 0 is
        // expected.
        int consumed = -1;
        EXPECT_FLOAT_EQ(SimpleStringToFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(SimpleStringToFloat("2.5"), 2.5f);
}

TEST(StringUtilities, FormatString) {
    EXPECT_EQ(FormatString("%s-%03d-%.2f", "a", 7, 1.5), "a-007-1.50");
    EXPECT_EQ(FormatString("%s", ""), "");
    const std::string big(20000, 'z');
    std::string cut = FormatString("%s", big.c_str());
    // Output longer than 10239 characters is cut without an error; the last check shows that text
    // of exactly that length survives whole.
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, big.substr(0, 10239));
    EXPECT_EQ(FormatString("%s", big.substr(0, 10239).c_str()).size(), 10239u);
}

TEST(StringUtilities, Hexadecimal) {
    const unsigned char bytes[] = {0x00, 0xAB, 0xFF};
    EXPECT_EQ(BytesToHexString(bytes, 3), "00abff");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");

    unsigned char out[3] = {1, 2, 3};
    // The 3 counts bytes to write, not digits to read, so six digits of either case are used.
    HexStringToBytes("00ABff", 3, out);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0xAB);
    EXPECT_EQ(out[2], 0xFF);

    char raw[5] = {'#', '#', '#', '#', '#'};
    BytesToHex(bytes + 1, 2, raw);
    EXPECT_EQ(std::string(raw, 5), "abff#"); // no terminator written
}

TEST(StringUtilities, ConcatenationAndSplitting) {
    EXPECT_EQ(ConcatStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatStrings("", ""), "");
    EXPECT_EQ(AppendToString("ab", "cd"), "abcd");

    // Empty pieces are dropped, both between adjacent separators and after the last one.
    EXPECT_EQ(SplitString("a,,b,", 5, ','), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitString("abc", 0, ',').empty());
    EXPECT_EQ(SplitString("one\ntwo\n\nthree", 14, '\n'), (std::vector<std::string>{"one", "two", "three"}));
    // Only the first `length` characters are cut.
    EXPECT_EQ(SplitString("ab,cd", 4, ','), (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(SplitString(std::string(",,,"), ','), std::vector<std::string>{});
}

namespace {
// Packs from the top digit down: two for the major version, one each for minor, patch and release
// letter, three for the build. Each argument must stay below 16, or it spills into its neighbour.
uint32_t Nibbles(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f, uint32_t g, uint32_t h) {
    return a << 28 | b << 24 | c << 20 | d << 16 | e << 12 | f << 8 | g << 4 | h;
}
} // namespace

TEST(StringUtilities, GetNumericVersion) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    // "12.3.4p56" becomes 0x1234A056. The letters d, a, b, f and p map to 2, 4, 6, 8 and 10; an
    // unknown letter after the patch gives 0 but keeps its number. With no letter there the value
    // is 8, the same as f. Build numbers keep their first three digits, so 1234 becomes 123.
    const Case cases[] = {
        {"", 0},
        {"3.2.1b4", Nibbles(0, 3, 2, 1, 6, 0, 0, 4)},
        {"12.3.4p56", Nibbles(1, 2, 3, 4, 10, 0, 5, 6)},
        {"4.6", Nibbles(0, 4, 6, 0, 8, 0, 0, 0)},
        {"4", Nibbles(0, 4, 0, 0, 8, 0, 0, 0)},
        {"4.6.5f", Nibbles(0, 4, 6, 5, 8, 0, 0, 0)},
        {"19.1", Nibbles(1, 9, 1, 0, 8, 0, 0, 0)},
        {"5.0.0a123", Nibbles(0, 5, 0, 0, 4, 1, 2, 3)},
        {"5.0.0d1234", Nibbles(0, 5, 0, 0, 2, 1, 2, 3)},
        {"5.0.0x1", Nibbles(0, 5, 0, 0, 0, 0, 0, 1)},
        {"5.1.", Nibbles(0, 5, 1, 0, 8, 0, 0, 0)},
        {"5.", Nibbles(0, 5, 0, 0, 8, 0, 0, 0)},
        {"4.6R", Nibbles(0, 4, 6, 0, 8, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNumericVersion(c.text), c.value) << c.text;

    // Versions order as unsigned numbers.
    EXPECT_LT(GetNumericVersion("4.6.5b2"), GetNumericVersion("4.6.5f1"));
    EXPECT_LT(GetNumericVersion("4.6.5f1"), GetNumericVersion("4.6.5p1"));
    EXPECT_LT(GetNumericVersion("4.6.9p3"), GetNumericVersion("5.0.0a1"));
    // 0x09908000 is below 0x10008000, whereas comparing the texts would put "9.9" last.
    EXPECT_LT(GetNumericVersion("9.9"), GetNumericVersion("10.0"));
    // Garbage gives some value, never a crash.
    GetNumericVersion("..x.~");
}
