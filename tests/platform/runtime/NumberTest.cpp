/*
 * Compares number text with tables of value, format and expected result, then parses text back
 * into numbers. The tables run through one loop per test, with the expected text as the failure
 * message. Errors fall into separate kinds: a bad format or malformed text, a value out of range,
 * and null text.
 */
#include "platform/runtime/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Exception.h"

namespace {

using System::String;

struct FloatCase {
    float value;
    const char* text;
};

TEST(NumberTest, DefaultFloatTextIsShortestRoundTrip) {
    // Single switches to an exponent above seven integer digits, so 1234567 is written out and
    // 12345678 is not; on the small side 0.0001 stays plain and 0.00001 becomes 1E-05. The sum
    // 0.3f + 0.6f needs eight digits, because "0.9" would read back as a neighbouring float.
    // Negative zero loses its sign.
    const FloatCase cases[] = {
        {0.1f, "0.1"},          {1.0f, "1"},           {-2.5f, "-2.5"},        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},    {1e10f, "1E+10"},      {1234567.0f, "1234567"}, {12345678.0f, "1.2345678E+07"},
        {0.3f + 0.6f, "0.90000004"}, {-0.0f, "0"},     {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"}, {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(System::Single::ToString(c.value).ToUTF8(), c.text) << c.text;
    // Double switches later than Single: 15 integer digits are still written out, and 1e15, which
    // has 16, gets an exponent.
    EXPECT_EQ(System::Double::ToString(0.1).ToUTF8(), "0.1");
    EXPECT_EQ(System::Double::ToString(1e15).ToUTF8(), "1E+15");
    EXPECT_EQ(System::Double::ToString(123456789012345.0).ToUTF8(), "123456789012345");
    EXPECT_EQ(System::Double::ToString(1.0 / 3.0).ToUTF8(), "0.3333333333333333");
}

struct FormatCase {
    double value;
    const char16_t* format;
    const char* text;
};

TEST(NumberTest, StandardAndCustomFormatsOfFloats) {
    // A trailing comma in a custom format divides by 1000, so 1234567 becomes 1234.567 and prints
    // as "1,235". A section for negative values supplies its own sign, which is why -1.5 gives
    // "(1.5)" with no minus. A value that rounds to zero, such as -0.001 under F2, drops its minus
    // too.
    const FormatCase cases[] = {
        {1.005, u"F2", "1.01"},   // rounded to 15 digits first, then halves away from zero
        {2.5, u"F0", "3"},        {-2.5, u"F0", "-3"},      {-0.001, u"F2", "0.00"},
        {1234.5678, u"N2", "1,234.57"}, {0.5, u"P0", "50 %"}, {1234.5, u"E2", "1.23E+003"},
        {12.0, u"0.00", "12.00"}, {0.5, u"#.##", ".5"},     {-1.5, u"0.0;(0.0)", "(1.5)"},
        {0.0, u"0.0;-0.0;zero", "zero"}, {1234567.0, u"#,0", "1,234,567"}, {1234567.0, u"#,##0,", "1,235"},
        {0.25, u"0%", "25%"},     {12345.0, u"0.0E+00", "1.2E+04"}, {3.0, u"'#'0", "#3"},
        {1.5, u"\\#0.0", "#1.5"}, {123.456, u"G4", "123.5"}, {0.000012345, u"G3", "1.23E-05"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(System::Double::ToString(c.value, c.format).ToUTF8(), c.text) << c.text;
    EXPECT_EQ(System::Single::ToString(0.05f, u"F1").ToUTF8(), "0.1");
    EXPECT_EQ(System::Single::ToString(1.0f, u"F5").ToUTF8(), "1.00000");
    EXPECT_EQ(System::Single::ToString(1.0f / 3.0f, u"R").ToUTF8(), "0.33333334");
}

TEST(NumberTest, IntegerFormats) {
    struct IntCase {
        int64_t value;
        const char16_t* format;
        const char* text;
    };
    // The number after D is a minimum digit count that leaves out the sign: -7 under D3 gives
    // "-007", and 1234 under D2 keeps its four digits. After G it limits significant digits
    // instead, so 12345 under G2 is rounded to "1.2E+04".
    const IntCase cases[] = {
        {7, u"D3", "007"},         {-7, u"D3", "-007"},        {7, u"d2", "07"},          {1234, u"D2", "1234"},
        {5, u"00", "05"},          {123, u"00", "123"},        {3, u"0000000000", "0000000003"},
        {1234567, u"#,0", "1,234,567"}, {0, u"#,0", "0"},     {-1234, u"#,0", "-1,234"}, {255, u"X", "FF"},
        {255, u"x4", "00ff"},      {-1, u"X", "FFFFFFFF"},     {1234567, u"N0", "1,234,567"}, {5, u"F2", "5.00"},
        {12345, u"G2", "1.2E+04"}, {1500, u"C", "\u00a41,500.00"},
        {-5, u"C0", "(\u00a45)"},
    };
    // Narrowing to int32_t decides the width of hexadecimal text: -1 gives eight F digits here and
    // sixteen through Int64 below.
    for (const IntCase& c : cases)
        EXPECT_EQ(System::Int32::ToString(int32_t(c.value), c.format).ToUTF8(), c.text) << c.text;
    // The magnitude of INT64_MIN does not fit in int64_t, so the formatter cannot simply negate
    // the value first.
    EXPECT_EQ(System::Int64::ToString(INT64_MIN).ToUTF8(), "-9223372036854775808");
    EXPECT_EQ(System::Int64::ToString(-1, u"X").ToUTF8(), "FFFFFFFFFFFFFFFF");
    // R belongs to floating-point types and D to integers; Q is no standard format for either.
    EXPECT_THROW(System::Int32::ToString(1, u"R"), System::FormatException);
    EXPECT_THROW(System::Int32::ToString(1, u"Q"), System::FormatException);
    EXPECT_THROW(System::Double::ToString(1.0, u"D2"), System::FormatException);
}

TEST(NumberTest, ParsingFollowsTheRuntime) {
    EXPECT_EQ(System::Int32::Parse(u"  -42 "), -42);
    EXPECT_EQ(System::Int32::Parse(u"+7"), 7);
    // The range is lopsided: the digits 2147483648 fit with a minus and overflow without one.
    EXPECT_EQ(System::Int32::Parse(u"-2147483648"), INT32_MIN);
    EXPECT_THROW(System::Int32::Parse(u"2147483648"), System::OverflowException);
    EXPECT_THROW(System::Int32::Parse(u"4x"), System::FormatException);
    EXPECT_THROW(System::Int32::Parse(u""), System::FormatException);
    EXPECT_THROW(System::Int32::Parse(String()), System::ArgumentNullException);
    EXPECT_EQ(System::Int64::Parse(u"9223372036854775807"), INT64_MAX);
    // Starts at 5 to show that a failed TryParse writes zero and does not leave the old value.
    int32_t out = 5;
    EXPECT_FALSE(System::Int32::TryParse(u"99999999999", out));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(System::Int32::TryParse(String(), out));

    EXPECT_EQ(System::Single::Parse(u"0.1"), 0.1f);
    EXPECT_EQ(System::Single::Parse(u"1,234.5"), 1234.5f);
    EXPECT_EQ(System::Single::Parse(u" -1e-3 "), -0.001f);
    EXPECT_TRUE(std::isinf(System::Single::Parse(u"-Infinity")));
    EXPECT_TRUE(std::isnan(System::Double::Parse(u"NaN")));
    // A value too small for the type quietly becomes zero, while one too large throws. 1e39 would
    // fit a double, so the limit checked is that of the requested type.
    EXPECT_EQ(System::Single::Parse(u"1e-50"), 0.0f);
    EXPECT_THROW(System::Single::Parse(u"1e39"), System::OverflowException);
    EXPECT_THROW(System::Double::Parse(u"1e400"), System::OverflowException);
    EXPECT_THROW(System::Double::Parse(u"1.2.3"), System::FormatException);
    EXPECT_THROW(System::Double::Parse(u"e5"), System::FormatException);
    float f = 1;
    EXPECT_FALSE(System::Single::TryParse(u"abc", f));
    EXPECT_TRUE(System::Boolean::Parse(u" true "));
    EXPECT_THROW(System::Boolean::Parse(u"yes"), System::FormatException);
}

} // namespace
