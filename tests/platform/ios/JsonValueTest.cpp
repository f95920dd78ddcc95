// The platform's JSON reader reads numbers as the server replies' reader does (one number reader serves both): the
// smallest doubles are numbers, an underflow reads as 0, and forms outside the JSON grammar and integers beyond 64
// bits are refused.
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
          Case{"1e-400", 0.0}, Case{"-1e-400", -0.0}, Case{"123", 123.0}, Case{"-0.5E+1", -5.0},
          Case{"9223372036854775807", 9223372036854775807.0}, Case{"-9223372036854775808", -9223372036854775808.0},
          Case{"1e30", 1e30}}) {
        ios::JsonValue value;
        std::string error;
        ASSERT_TRUE(ios::ParseJson(c.text, value, error)) << c.text << ": " << error;
        ASSERT_EQ(value.type, ios::JsonValue::Type::kNumber) << c.text;
        EXPECT_EQ(value.number, c.value) << c.text;
    }
    // Digits alone beyond the 64-bit range are refused, not read as the nearest double, as in the replies' reader.
    for (const char* bad : {"012", "-01", ".123", "1.", "-2.", "0.e1", "2.e3", "2.e+3", ".2e-3", "1e400", "-1e400",
                            "9223372036854775808", "-9223372036854775809", "100000000000000000000"}) {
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

// A member name is unique within its object however large the object: a duplicate is found among the first few
// members (searched) and past them (kept in a set), next to its twin or 100,000 members away; the same name in
// another object is no duplicate.
TEST(JsonValueTest, DuplicateMembersAreFoundInObjectsOfAnySize) {
    auto object = [](int count, const std::string& tail) {
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
        return text + tail + "}";
    };
    struct Case {
        std::string text;
        const char* duplicate; // nullptr: parses
    } cases[] = {
        {object(3, "\"k0\": 1"), "k0"},
        {object(15, "\"k14\": 1"), "k14"}, // the last searched
        {object(16, "\"k3\": 1"), "k3"},   // the first from the set
        {object(100000, "\"k0\": 1"), "k0"},
        {object(100000, "\"k99999\": 1"), "k99999"},
        {object(100000, "\"last\": {\"k0\": 0, \"k1\": {\"k0\": 1}}"), nullptr},
    };
    for (const Case& c : cases) {
        ios::JsonValue value;
        std::string error;
        const bool parsed = ios::ParseJson(c.text, value, error);
        EXPECT_EQ(parsed, c.duplicate == nullptr) << c.text.substr(0, 60) << ": " << error;
        if (c.duplicate != nullptr) {
            EXPECT_NE(error.find("duplicate member \"" + std::string(c.duplicate) + "\""), std::string::npos) << error;
        }
    }
    ios::JsonValue value;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(object(100000, "\"last\": 7"), value, error)) << error;
    ASSERT_EQ(value.object.size(), 100001u);
    EXPECT_EQ(value.object[99999].first, "k99999"); // document order kept
    EXPECT_EQ(value.object.back().second.number, 7.0);
}
