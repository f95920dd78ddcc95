/*
 * Formats values through String::Format and DateTime::ToString and compares the results as UTF-8
 * with plain literals. The first test covers formats that succeed, the second malformed formats
 * and a null format that must throw, the third date patterns. The tests share no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/String.h"

namespace {

using System::String;

struct Point {
    int x = 1;
    String ToString() const { return String(u"P"); }
};

TEST(StringFormatTest, ItemsAlignmentAndBraces) {
    EXPECT_EQ(String::Format(u"{0:D3}", 1).ToUTF8(), "001");
    EXPECT_EQ(String::Format(u"Char/{0:D3}/char{0:D3}{1:D3}.prefab", 1, 1).ToUTF8(), "Char/001/char001001.prefab");
    EXPECT_EQ(String::Format(u"[{0,-8}]", u"ab").ToUTF8(), "[ab      ]");
    EXPECT_EQ(String::Format(u"[{0,5}]", 42).ToUTF8(), "[   42]");
    EXPECT_EQ(String::Format(u"{0,20}:", u"name").ToUTF8(), "                name:");
    EXPECT_EQ(String::Format(u"{{{0}}}", 3).ToUTF8(), "{3}");
    // A null String and a nullptr argument both print as nothing, so the result ends with the two
    // spaces that stood between the items.
    EXPECT_EQ(String::Format(u"{0} {1} {2} {3}", true, u'c', String(), nullptr).ToUTF8(), "True c  ");
    EXPECT_EQ(String::Format(u"{0}{1}", Point(), 2.5f).ToUTF8(), "P2.5");
    // The pattern applies before the width: 12.345 becomes "12.3", and two spaces then fill it to
    // six characters.
    EXPECT_EQ(String::Format(u"{0,6:0.0}MB", 12.345).ToUTF8(), "  12.3MB");
    EXPECT_EQ(String::Format(u"\t{0}:{1}", 3, u"x").ToUTF8(), "\t3:x");
    EXPECT_EQ(String::Format(u"{0:#,0}", int64_t(1234567890123)).ToUTF8(), "1,234,567,890,123");
    EXPECT_EQ(String::Format(u"{0:d2}", 5).ToUTF8(), "05");
    EXPECT_EQ(String::Format(u"{0:00}.prefab", 20).ToUTF8(), "20.prefab");
    EXPECT_EQ(String::Format(u"[c#FFC600]{0:00}", 5).ToUTF8(), "[c#FFC600]05");
    // uint16_t must print as a number, although char16_t, of the same width, prints as a character
    // above.
    EXPECT_EQ(String::Format(u"{0}", uint16_t(65535)).ToUTF8(), "65535");
}

TEST(StringFormatTest, MalformedFormatsThrowWithoutReadingPastTheText) {
    const char16_t* bad[] = {u"{",     u"}",       u"{0",     u"{0,",  u"{0,-",  u"{0:",    u"{a}",
                             u"{1}",   u"{0,x}",   u"{0:{}",  u"x}y",  u"{ 0}",  u"{0,5",   u"{-1}",
                             u"{0 x}", u"{99999999999}"};
    for (const char16_t* format : bad)
        EXPECT_THROW(String::Format(format, 1), System::FormatException) << String(format).ToUTF8();
    EXPECT_THROW(String::Format(String(), 1), System::ArgumentNullException);
    // A format cut right after an item's opening: the text's own length bounds every read.
    const char16_t cut[] = {u'{', u'0', u':', u'D'};
    // The array has no terminator, so the length of 4 is the only thing that marks its end.
    EXPECT_THROW(String::Format(String(cut, 4), 1), System::FormatException);
}

TEST(StringFormatTest, DatesFormatWithCustomAndStandardPatterns) {
    const System::DateTime when(2014, 3, 7, 9, 5, 4, 120);
    EXPECT_EQ(String::Format(u"{0:yyyy/MM/dd HH-mm-ss}", when).ToUTF8(), "2014/03/07 09-05-04");
    EXPECT_EQ(when.ToString(u"yyyy/MM/dd").ToUTF8(), "2014/03/07");
    EXPECT_EQ(when.ToString(u"dddd ddd MMMM MMM d M yy h tt fff FF").ToUTF8(),
              "Friday Fri March Mar 7 3 14 9 AM 120 12");
    EXPECT_EQ(when.ToString().ToUTF8(), "03/07/2014 09:05:04");
    EXPECT_EQ(when.ToString(u"s").ToUTF8(), "2014-03-07T09:05:04");
    // The C++ literal holds one backslash, which makes the h after it plain text instead of the
    // hour.
    EXPECT_EQ(when.ToString(u"'at' HH\\h").ToUTF8(), "at 09h");
    EXPECT_THROW(when.ToString(u"Q"), System::FormatException);
    EXPECT_THROW(when.ToString(u"'open"), System::FormatException);
}

} // namespace
