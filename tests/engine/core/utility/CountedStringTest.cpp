/*
 * Checks which bytes a CountedString stores, and that copying and moving keep them. The length
 * decides where text ends, and a null pointer gives a state without a block that differs from
 * empty text.
 */
#include "engine/core/utility/CountedString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

TEST(CountedStringTest, CopiesTheGivenLengthWithATerminatingZero) {
    struct Case {
        const char* text;
        int32_t length;
        int32_t expectedLength;
        const char* expectedBytes; // expectedLength + 1 bytes, or null for no block
    };
    // A length of -1 measures up to the terminating zero; null text ignores the length given, so 5
    // becomes 0.
    const Case cases[] = {
        {nullptr, 5, 0, nullptr},
        {nullptr, -1, 0, nullptr},
        {"abc", -1, 3, "abc"},
        {"abc", 2, 2, "ab"},
        {"", -1, 0, ""},
        {"a\0b", 3, 3, "a\0b"}, // zeros inside the length are kept
    };
    for (const Case& c : cases) {
        const CountedString s(c.text, c.length);
        EXPECT_EQ(s.GetLength(), c.expectedLength);
        if (c.expectedBytes == nullptr) {
            EXPECT_EQ(s.GetCharacters(), nullptr);
            EXPECT_STREQ(s.c_str(), "");
            continue;
        }
        ASSERT_NE(s.GetCharacters(), nullptr);
        EXPECT_NE(s.GetCharacters(), c.text); // an owned copy
        // The extra byte covers the terminating zero: for "abc" cut to 2, the third byte must be 0
        // and not c. memcmp also looks past zeros inside the text.
        EXPECT_EQ(std::memcmp(s.GetCharacters(), c.expectedBytes, size_t(c.expectedLength) + 1), 0);
    }
}

TEST(CountedStringTest, CopiesAndMovesKeepTheBytesAndTheNoTextState) {
    const CountedString original("a\0bc", 4);
    CountedString copy = original;
    EXPECT_EQ(copy.View(), std::string_view("a\0bc", 4));
    EXPECT_NE(copy.GetCharacters(), original.GetCharacters());
    CountedString moved = std::move(copy);
    EXPECT_EQ(moved.GetLength(), 4);
    EXPECT_EQ(copy.GetCharacters(), nullptr);
    CountedString none(nullptr, -1);
    // Assigning a string without text over one with a block must leave no block, not an empty one.
    moved = none;
    EXPECT_EQ(moved.GetCharacters(), nullptr);
    EXPECT_EQ(moved.GetLength(), 0);
}
