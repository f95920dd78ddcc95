/*
 * Checks conversion between UTF-16 strings and bytes, through the encoding objects and through the
 * function that fills a fixed buffer. The inputs mix one-, two- and four-byte characters with
 * unpaired surrogates, so lengths, replacements and cut-off points can be counted by hand.
 */
#include "platform/runtime/Encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Exception.h"

namespace {

TEST(EncodingTest, RoundTripsAndReplacements) {
    using System::Text::Encoding;
    const System::String text(u"caf\u00e9 \U0001F600");
    const Ref<System::ByteArray> utf8 = Encoding::UTF8()->GetBytes(text);
    // Four ASCII characters take one byte each, the accented letter two and the emoji four, ten in
    // total.
    EXPECT_EQ(utf8->Length(), 10);
    EXPECT_EQ(Encoding::UTF8()->GetString(utf8), text);
    EXPECT_EQ(Encoding::UTF8()->GetByteCount(text), 10);
    // There is no terminator, so the length 3 has to be passed along. The middle unit is half a
    // surrogate pair and becomes the replacement character.
    const char16_t lone[] = {u'a', 0xd800, u'b'};
    const Ref<System::ByteArray> replaced = Encoding::UTF8()->GetBytes(System::String(lone, 3));
    EXPECT_EQ(std::string(replaced->begin(), replaced->end()), "a\xef\xbf\xbd" "b");
    // ASCII puts one question mark for each UTF-16 unit, so the emoji gives two.
    EXPECT_EQ(Encoding::ASCII()->GetString(Encoding::ASCII()->GetBytes(text)).ToUTF8(), "caf? ??");
    const Ref<System::ByteArray> utf16 = Encoding::Unicode()->GetBytes(u"A");
    EXPECT_EQ((*utf16)[0], 0x41);
    EXPECT_EQ((*utf16)[1], 0x00);
    EXPECT_EQ(Encoding::Unicode()->GetString(utf16), System::String(u"A"));
    EXPECT_EQ(Encoding::UTF8()->WebName().ToUTF8(), "utf-8");
    EXPECT_THROW(Encoding::UTF8()->GetBytes(System::String()), System::ArgumentNullException);
    // Eight plus three goes past the ten bytes.
    EXPECT_THROW(Encoding::UTF8()->GetString(utf8, 8, 3), System::ArgumentOutOfRangeException);
}

TEST(EncodingTest, BufferConversionKeepsRoomForTheTerminatorAndWholeCharacters) {
    const char16_t text[] = {u'a', 0xe9, 0xd83d, 0xde00};
    char buffer[8];
    size_t written = 0;
    EXPECT_TRUE(System::UTF16ToUTF8Buffer(text, 4, buffer, sizeof(buffer), &written));
    // The bytes are 1 + 2 + 4. The terminator takes the eighth place and is not counted.
    EXPECT_EQ(written, 7u);
    EXPECT_EQ(buffer[7], 0);
    // With one byte kept for the terminator, five remain. The first two characters use three, and
    // the other two cannot hold four bytes.
    char small[6];
    EXPECT_FALSE(System::UTF16ToUTF8Buffer(text, 4, small, sizeof(small), &written));
    EXPECT_EQ(std::string(small), "a\xc3\xa9"); // the four-byte character is left out whole
    const char16_t loneLow[] = {0xdc00};
    // A replaced unit still counts as success. False is for text that did not fit.
    EXPECT_TRUE(System::UTF16ToUTF8Buffer(loneLow, 1, buffer, sizeof(buffer), &written));
    EXPECT_EQ(std::string(buffer), "\xef\xbf\xbd");
}

} // namespace
