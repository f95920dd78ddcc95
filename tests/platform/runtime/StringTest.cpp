/*
 * Checks String from construction to conversion: how null differs from empty, the bounds of
 * indexing and slicing, culture ordering, UTF-8 and UTF-16 conversion, and the editing methods.
 * Simple cases are single expectations, while ordering and conversion run through tables whose
 * rows pair an input with its exact result. Expected failures are matched by exception type, so
 * changing which exception a method throws breaks these tests even if it still throws. Each test
 * builds its own strings and depends on no other.
 */
#include "platform/runtime/String.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Exception.h"

namespace {

using System::String;

TEST(StringTest, NullAndEmptyAreDifferent) {
    // A default-constructed String is null, not empty. Asking a null for its length throws, while
    // ToUTF8 and Concat accept it.
    String null;
    String empty = String::Empty();
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(String::IsNullOrEmpty(null));
    EXPECT_TRUE(String::IsNullOrEmpty(empty));
    EXPECT_NE(null, empty);
    EXPECT_EQ(null, String(static_cast<const char*>(nullptr)));
    EXPECT_EQ(null.ToUTF8(), "");
    EXPECT_THROW(null.Length(), System::NullReferenceException);
    EXPECT_EQ(String::Concat(null, String(u"a")), String(u"a"));
    EXPECT_EQ(String::Concat(String(u"a"), null), String(u"a"));
    EXPECT_EQ(String::Concat(null, null), empty) << "null joins as empty";
    // A default string_view has a null data pointer, yet it makes an empty String; a null const
    // char* makes a null one.
    EXPECT_EQ(String(std::u16string_view()), empty);
    EXPECT_EQ(empty.Length(), 0);
}

TEST(StringTest, MembersFollowTheScriptRuntime) {
    const String text(u"Hello, world");
    EXPECT_EQ(text.Length(), 12);
    EXPECT_EQ(text[4], u'o');
    EXPECT_THROW(text[12], System::IndexOutOfRangeException);
    EXPECT_THROW(text[-1], System::IndexOutOfRangeException);
    EXPECT_EQ(text.Substring(7), String(u"world"));
    EXPECT_EQ(text.Substring(0, 5), String(u"Hello"));
    // A start equal to the length is still valid and gives the empty string; 13 is the first start
    // that throws.
    EXPECT_EQ(text.Substring(12), String::Empty());
    EXPECT_THROW(text.Substring(13), System::ArgumentOutOfRangeException);
    // The end is checked as well as the start: 5 + 8 = 13 is past the length of 12.
    EXPECT_THROW(text.Substring(5, 8), System::ArgumentOutOfRangeException);
    EXPECT_EQ(text.IndexOf(u','), 5);
    EXPECT_EQ(text.IndexOf(String(u"world")), 7);
    EXPECT_EQ(text.IndexOf(String(u"x")), -1);
    EXPECT_TRUE(text.StartsWith(String(u"Hell")));
    EXPECT_TRUE(text.EndsWith(String(u"ld")));
    EXPECT_THROW(text.StartsWith(String()), System::ArgumentNullException);
    EXPECT_EQ(text + String(u"!"), String(u"Hello, world!"));
    // Equal text must hash alike whether it was built from UTF-16 or from narrow characters.
    EXPECT_EQ(String(u"abc").GetHashCode(), String("abc").GetHashCode());
    EXPECT_LT(String(u"abc"), String(u"abd"));
}

TEST(StringTest, CultureComparisonOrdersLettersBeforeCase) {
    const struct {
        const char16_t *a, *b;
        int32_t expected;
    } rows[] = {
        {u"btn", u"BTN", -1},     // lower case first, but only when the letters tie
        {u"BTN", u"btn_ok", -1},  // a shorter text that the other begins with comes first, whatever the case
        {u"Apple", u"banana", -1}, // the letter decides before the case
        {u"a_b", u"a-b", -1},     // punctuation in the collation's order, not by code
        {u"a b", u"a_b", -1},     // white space before punctuation
        {u"a~", u"a1", -1},       // symbols before digits
        {u"a9", u"aa", -1},       // digits before letters
        {u"\u00e9", u"f", -1},    // an accented letter beside its base letter, not after the alphabet
        {u"e", u"\u00e9", -1},    // and after the letter without the accent
        {u"ab", u"a\u0001b", 0},  // control characters are ignored
        {u"Ab", u"aB", 1},        // the first case difference decides
        {u"same", u"same", 0},
    };
    for (const auto& r : rows) {
        // The result must be exactly -1, 0 or 1, not just any value of the right sign.
        EXPECT_EQ(String::CompareCulture(String(r.a), String(r.b)), r.expected)
            << String(r.a).ToUTF8() << " : " << String(r.b).ToUTF8();
        // Swapping the arguments must flip the sign, which a sort needs from its comparison; rows
        // that expect 0 stay 0.
        EXPECT_EQ(String::CompareCulture(String(r.b), String(r.a)), -r.expected) << "the same, reversed";
    }
    EXPECT_EQ(String::CompareCulture(String(), String(u"")), -1);
    EXPECT_EQ(String::CompareCulture(String(), String()), 0);
}

TEST(StringTest, UTF8ConversionsHandleEveryInput) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } valid[] = {
        {"", u""},
        {"plain", u"plain"},
        {"\xC3\xA9t\xC3\xA9", u"\u00e9t\u00e9"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65e5\u672c"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& item : valid) {
        // Sizes are passed explicitly, so the row with a NUL in the middle is converted in full:
        // three units in, three bytes out.
        EXPECT_EQ(System::UTF8ToUTF16(item.utf8.data(), item.utf8.size()), item.utf16) << item.utf8;
        EXPECT_EQ(System::UTF16ToUTF8(item.utf16.data(), item.utf16.size()), item.utf8) << item.utf8;
        EXPECT_EQ(String::FromUTF8(item.utf8).ToUTF8(), item.utf8);
    }

    // Malformed UTF-8: one replacement character per maximal invalid subpart.
    const struct {
        std::string utf8;
        std::u16string utf16;
    } malformed[] = {
        {"\x80", u"\ufffd"},
        {"a\xC3", u"a\ufffd"},
        {"\xC0\xAF", u"\ufffd\ufffd"},                     // overlong
        {"\xED\xA0\x80", u"\ufffd\ufffd\ufffd"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"}, // past U+10FFFF
        {"\xE6\x97x", u"\ufffdx"},                         // truncated, then a valid byte
        {"\xFF", u"\ufffd"},
    };
    for (const auto& item : malformed)
        EXPECT_EQ(System::UTF8ToUTF16(item.utf8.data(), item.utf8.size()), item.utf16);

    // Lone surrogates become U+FFFD; the output is sized exactly (room for the terminator is the string's).
    const std::u16string lone = {u'a', char16_t(0xd800), u'b', char16_t(0xdc00)};
    EXPECT_EQ(System::UTF16ToUTF8(lone.data(), lone.size()), "a\xEF\xBF\xBD"
                                                             "b\xEF\xBF\xBD");
    // A high surrogate as the last unit has no partner to look at, so the converter must not read
    // on to find one.
    const std::u16string highAtEnd = {char16_t(0xd83d)};
    EXPECT_EQ(System::UTF16ToUTF8(highAtEnd.data(), highAtEnd.size()), "\xEF\xBF\xBD");
    // Two letters of one byte and two replacements of three bytes: 1 + 3 + 1 + 3 = 8.
    EXPECT_EQ(System::UTF8LengthOfUTF16(lone.data(), lone.size()), 8u);
    const std::u16string many(1000, char16_t(0xdfff));
    // Each lone surrogate takes three bytes, so 1000 units give 3000, the largest growth per unit
    // in this conversion.
    EXPECT_EQ(System::UTF16ToUTF8(many.data(), many.size()).size(), 3000u);
}

} // namespace

#include "platform/runtime/Array.h"

namespace {

using System::String;

TEST(StringTest, SplitTrimReplaceAndPad) {
    // Each character of the view is a separator of its own, and the two adjacent commas leave an
    // empty part: "a", "", "b", "c".
    const Ref<System::Array<String>> parts = String(u"a,,b;c").Split(std::u16string_view(u",;"));
    ASSERT_EQ(parts->Length(), 4);
    EXPECT_EQ((*parts)[1], String::Empty());
    // The true argument drops the empty part between the commas, leaving "a" and "b".
    EXPECT_EQ(String(u"a,,b").Split(std::u16string_view(u","), true)->Length(), 2);
    EXPECT_EQ(String(u"a b").Split(u' ')->Length(), 2);
    const Ref<System::Array<String>> cuts = MakeRef<System::Array<String>>(std::initializer_list<String>{u"==", u"="});
    const Ref<System::Array<String>> pairs = String(u"k==v=w").Split(cuts);
    // "==" has to match as one separator, giving "k", "v", "w". Cutting at each "=" would leave an
    // empty part and a count of 4.
    ASSERT_EQ(pairs->Length(), 3);
    EXPECT_EQ((*pairs)[1], String(u"v"));
    EXPECT_EQ(String(u"\t x \u3000").Trim(), String(u"x"));
    EXPECT_EQ(String(u"xxaxx").Trim(u"x"), String(u"a"));
    // A null replacement deletes the matches, but the text searched for may be neither null nor
    // empty, and each of those has its own exception below.
    EXPECT_EQ(String(u"a.b.c").Replace(String(u"."), String()), String(u"abc"));
    EXPECT_THROW(String(u"a").Replace(String(), String(u"b")), System::ArgumentNullException);
    EXPECT_THROW(String(u"a").Replace(String::Empty(), String(u"b")), System::ArgumentException);
    EXPECT_EQ(String(u"7").PadLeft(3, u'0'), String(u"007"));
    EXPECT_EQ(String(u"ab").PadRight(4), String(u"ab  "));
    EXPECT_EQ(String(u"\u00c9cole").ToLower(), String(u"\u00e9cole"));
    // Insert gives "aXbc", then Remove takes one character at index 2, the "b".
    EXPECT_EQ(String(u"abc").Insert(1, String(u"X")).Remove(2, 1), String(u"aXc"));
    EXPECT_EQ(String(u"abcabc").LastIndexOf(u'b'), 4);
    // A null item adds no text but keeps its separators, hence the two commas in a row.
    EXPECT_EQ(String::Join(u", ", {String(u"a"), String(), String(u"c")}), String(u"a, , c"));
    EXPECT_TRUE(String::IsNullOrWhiteSpace(String(u" \n")));
    EXPECT_EQ(String::Concat(String(u"a"), String(u"b"), String(u"c")), String(u"abc"));
    EXPECT_THROW(String().Trim(), System::NullReferenceException);
}

} // namespace
