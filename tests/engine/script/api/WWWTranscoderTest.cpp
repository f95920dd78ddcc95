/*
 * Checks the byte-level escaping behind URL-encoded and quoted-printable text. Both forms replace
 * a blank with a single mark and a forbidden byte with an escape character plus two hex digits;
 * they differ in the marks, the forbidden set and the case of the digits. The last test calls the
 * shared Encode directly, with these parameters mixed freely, and covers null input.
 */
#include "engine/script/api/WWWTranscoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Encoding.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace WWWTranscoderTestCases {

namespace {

using System::String;
using System::Text::Encoding;
using TavroEngine::WWWTranscoder;

std::string Ascii(const Ref<System::ByteArray>& bytes) {
    return std::string(bytes->begin(), bytes->end());
}

Ref<System::ByteArray> Bytes(const std::string& text) {
    return MakeRef<System::ByteArray>(text.begin(), text.end());
}

TEST(WWWTranscoderTest, UrlEncodingEscapesAllButLettersDigitsAndFewMarks) {
    // The inputs are std::string because one row holds a zero byte; that row passes its length of
    // 4, as a plain literal would end at the zero.
    const struct {
        std::string input;
        std::string encoded;
    } cases[] = {
        {"a b", "a+b"},
        {"1+1", "1%2b1"},
        {"~*()-._", "~*()-._"},
        {"line\nfeed", "line%0afeed"},
        {"\xc3\xa9", "%c3%a9"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {std::string("\0\x1f\x7f\xff", 4), "%00%1f%7f%ff"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ascii(WWWTranscoder::URLEncode(Bytes(c.input))), c.encoded) << c.input;
    EXPECT_EQ(WWWTranscoder::URLEncode(String(u"caf\u00e9 & co"), Encoding::UTF8()).ToUTF8(), "caf%c3%a9+%26+co");
    // The same 25 marks as in the long punctuation row above; a change to the set needs that row
    // changed too.
    EXPECT_EQ(WWWTranscoder::urlForbidden()->Length(), 25);
}

TEST(WWWTranscoderTest, QuotedPrintableUsesUpperCaseAndItsOwnSet) {
    // A blank turns into '_', so a real '_' has to be escaped as =5F or the two could not be told
    // apart when decoding.
    EXPECT_EQ(WWWTranscoder::QPEncode(String(u"a b_c=d"), Encoding::UTF8()).ToUTF8(), "a_b=5Fc=3Dd");
    EXPECT_EQ(WWWTranscoder::QPEncode(String(u"caf\u00e9/x"), Encoding::UTF8()).ToUTF8(), "caf=C3=A9/x");
    EXPECT_EQ(WWWTranscoder::qpForbidden()->Length(), 9);
}

TEST(WWWTranscoderTest, HelpersAndNullInput) {
    // The high half comes first, and a small value keeps its leading zero: 0x0c gives "0c", not
    // "c".
    EXPECT_EQ(Ascii(WWWTranscoder::Byte2Hex(0xa7, WWWTranscoder::ucHexChars())), "A7");
    EXPECT_EQ(Ascii(WWWTranscoder::Byte2Hex(0x0c, WWWTranscoder::lcHexChars())), "0c");
    EXPECT_TRUE(WWWTranscoder::ByteArrayContains(WWWTranscoder::urlForbidden(), '`'));
    EXPECT_FALSE(WWWTranscoder::ByteArrayContains(WWWTranscoder::urlForbidden(), '~'));
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(Bytes("")));
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(Bytes(" ~plain")));
    // A tab is ASCII but lies below the blank, and control bytes do not count as clean here.
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(Bytes("tab\t")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(String(u"\u00e9"), Encoding::UTF8()));
    EXPECT_THROW(WWWTranscoder::URLEncode(Ref<System::ByteArray>()), System::NullReferenceException);
    // The two overloads fail differently on null: the byte version with a null reference, the text
    // version with an argument error.
    EXPECT_THROW(WWWTranscoder::URLEncode(String(), Encoding::UTF8()), System::ArgumentNullException);
    // The forbidden set is read as an array, byte by byte: a null one fails at the first byte that asks it, and
    // only there (a blank, a control byte or no bytes at all never ask).
    const Ref<System::ByteArray> none;
    EXPECT_THROW(WWWTranscoder::Encode(Bytes("a"), '%', '+', none, false), System::NullReferenceException);
    EXPECT_EQ(Ascii(WWWTranscoder::Encode(Bytes(" \n"), '%', '+', none, true)), "+%0A");
    // The escape character and the hex case are independent parameters: '=' with the last flag
    // false gives "=3d", where QPEncode writes "=3D".
    EXPECT_EQ(Ascii(WWWTranscoder::Encode(Bytes("a=b"), '=', '_', WWWTranscoder::qpForbidden(), false)), "a=3db");
}

} // namespace

} // namespace WWWTranscoderTestCases
