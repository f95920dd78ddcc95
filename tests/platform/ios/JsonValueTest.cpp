// The platform's JSON reader reads numbers as the server replies' reader does (one number reader serves both): the
// smallest doubles are numbers, an underflow reads as 0, and forms outside the JSON grammar are refused.
#include "platform/ios/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

TEST(JsonValueTest, NumbersFollowTheJsonGrammarDownToTheSmallestDouble) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"1e-310", 1e-310}, Case{"4.9e-324", 4.9e-324}, Case{"2.2250738585072011e-308", 2.2250738585072011e-308},
          Case{"1e-400", 0.0}, Case{"-1e-400", -0.0}, Case{"123", 123.0}, Case{"-0.5E+1", -5.0}}) {
        ios::JsonValue value;
        std::string error;
        ASSERT_TRUE(ios::ParseJson(c.text, value, error)) << c.text << ": " << error;
        ASSERT_EQ(value.type, ios::JsonValue::Type::kNumber) << c.text;
        EXPECT_EQ(value.number, c.value) << c.text;
    }
    for (const char* bad : {"012", "-01", ".123", "1.", "-2.", "0.e1", "2.e3", "2.e+3", ".2e-3", "1e400", "-1e400"}) {
        ios::JsonValue value;
        std::string error;
        EXPECT_FALSE(ios::ParseJson(std::string("[") + bad + "]", value, error)) << bad;
    }
}

TEST(JsonValueTest, AnUnexpectedByteThatWouldNotPrintIsNamedByItsValue) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"d", "column 1: unexpected character 'd'"},
        {std::string("[\x01]"), "column 2: unexpected byte \\x01"},
        {"[\xff]", "column 2: unexpected byte \\xFF"},
        {"\x7f", "column 1: unexpected byte \\x7F"},
    };
    for (const auto& c : cases) {
        ios::JsonValue value;
        std::string error;
        EXPECT_FALSE(ios::ParseJson(c.text, value, error));
        EXPECT_EQ(error, c.error);
    }
}
