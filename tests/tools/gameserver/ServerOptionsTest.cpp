// The loopback server programs' numeric options: read strictly, refused with the option and the value named.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/gameserver/RequestLineServer.h"

TEST(ServerOptionsTest, NumericOptionsAreReadStrictly) {
    struct Case {
        const char* text;
        int64_t lo, hi;
        bool ok;
        int64_t value;
    } cases[] = {
        {"42", 0, 100, true, 42},
        {"0", 0, 100, true, 0},
        {"100", 0, 100, true, 100},
        {"-7", -10, 10, true, -7},
        {"9223372036854775807", 0, INT64_MAX, true, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, 0, true, INT64_MIN},
        {"abc", 0, 100, false, 0},                       // atoi's 0
        {"12x", 0, 100, false, 0},                       // atoi's 12
        {"", 0, 100, false, 0},                          // nothing
        {"-", -10, 10, false, 0},                        // a sign alone
        {" 5", 0, 100, false, 0},                        // a blank strtol skips
        {"+5", 0, 100, false, 0},                        // a sign strtol takes
        {"101", 0, 100, false, 0},                       // past the range
        {"-1", 0, 100, false, 0},                        // under it
        {"9223372036854775808", 0, INT64_MAX, false, 0}, // one past the type
        {"99999999999999999999", 1, 31536000, false, 0}, // the lifetime that ended the server at once
        {"000000000000000000000001", 0, 100, false, 0},  // too long to be a number written plainly
    };
    for (const Case& c : cases) {
        int64_t out = -99;
        std::string error;
        EXPECT_EQ(ParseNumericOption("--crystals", c.text, c.lo, c.hi, out, error), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        } else {
            EXPECT_EQ(out, -99) << "left as it was: " << c.text;
            EXPECT_NE(error.find("'" + std::string(c.text) + "' for --crystals"), std::string::npos) << error;
        }
    }
}

// The server clock's time: every digit and field checked (a text of the right length and separators but letters, or
// a 13th month, was taken and made every date comparison of the replies wrong).
TEST(ServerOptionsTest, TheServerTimeIsReadWholly) {
    for (const char* good : {"2026/12/17 10:00:00", "2026/12/17T10:00:00", "2028/02/29 23:59:59", "0001/01/01 00:00:00"})
        EXPECT_TRUE(IsServerTimeText(good)) << good;
    for (const char* bad : {"xxxx/xx/xxTxx:xx:xx", "2026/13/01 10:00:00", "2026/02/29 10:00:00", "2026/04/31 10:00:00",
                            "2026/12/17 24:00:00", "2026/12/17 10:60:00", "2026/12/17 10:00:60", "2026-12-17 10:00:00",
                            "2026/12/17 10:00", "2026/12/17 10:00:00 ", "0000/01/01 00:00:00", "2026/12/1a 10:00:00"})
        EXPECT_FALSE(IsServerTimeText(bad)) << bad;
}
