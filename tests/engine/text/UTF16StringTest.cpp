// The UTF-16 buffer: owned text from UTF-8 (none for malformed input), owned copies, and script strings borrowed
// without a copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/UTF16String.h"
#include "platform/runtime/String.h"

namespace {

TEST(UTF16StringTest, FromUTF8) {
    const struct {
        const char* utf8;
        std::u16string units;
        bool owned;
    } cases[] = {
        {"", u"", false},                            // the empty buffer: nothing allocated
        {"\xC3\xA9", u"\u00E9", true},               // one accented letter: one unit
        {"a\xF0\x9F\x98\x80", u"a\U0001F600", true}, // a surrogate pair
        {"ab\xE2\x82", u"ab", true},                 // ends inside a character: what came before it
        {"a\xFF"
         "bcdefg",
         u"", true},             // not well-formed: length 0, the buffer stays owned
        {"\xC0\xAF", u"", true}, // an overlong form
    };
    for (const auto& c : cases) {
        const UTF16String text(c.utf8);
        EXPECT_EQ(std::u16string(text.View()), c.units) << c.utf8;
        EXPECT_EQ(text.IsOwned(), c.owned) << c.utf8;
        EXPECT_EQ(text.data() != nullptr, c.owned) << c.utf8;
    }
    EXPECT_TRUE(UTF16String(static_cast<const char*>(nullptr)).empty());
}

TEST(UTF16StringTest, BorrowedScriptStringsAndCopies) {
    const System::String script(u"GUI text");
    UTF16String borrowed;
    borrowed.BorrowScriptString(script);
    EXPECT_FALSE(borrowed.IsOwned());
    EXPECT_EQ(borrowed.data(), script.Data()) << "no copy";
    EXPECT_EQ(borrowed.size(), 8u);

    // A copy owns its own units; the source still borrows.
    const UTF16String copy(borrowed);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(copy.data(), script.Data());
    EXPECT_EQ(copy, borrowed);
    EXPECT_FALSE(borrowed.IsOwned());
    UTF16String assigned(u"other");
    assigned = borrowed;
    EXPECT_TRUE(assigned.IsOwned());
    EXPECT_EQ(assigned.View(), u"GUI text");
    assigned = assigned; // keeps its text
    EXPECT_EQ(assigned.View(), u"GUI text");
    EXPECT_NE(assigned, UTF16String(u"GUI texT"));

    // Borrowing a null or empty script string frees the owned text and leaves the buffer empty.
    for (const System::String& none : {System::String(), System::String::Empty()}) {
        UTF16String held("owned text");
        ASSERT_TRUE(held.IsOwned());
        held.BorrowScriptString(none);
        EXPECT_TRUE(held.empty());
        EXPECT_FALSE(held.IsOwned());
        EXPECT_EQ(held.data(), nullptr);
    }
    // An empty source copies to the empty buffer.
    const UTF16String empty;
    const UTF16String copyOfEmpty(empty);
    EXPECT_FALSE(copyOfEmpty.IsOwned());
    EXPECT_EQ(copyOfEmpty.data(), nullptr);
}

} // namespace
