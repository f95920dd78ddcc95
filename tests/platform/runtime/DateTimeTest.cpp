/*
 * Checks dates and time spans: calendar arithmetic, parsing, formatting and range errors. Most
 * results are compared with values built from plain fields, so a failure points at the arithmetic
 * or the text handling. Times with a zone are turned back to universal time before the comparison,
 * which keeps the machine's zone out of the result. One test replaces the current format info,
 * which is shared state, and has to put it back.
 */
#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"

namespace {

using System::DateTime;
using System::String;
using System::TimeSpan;

TEST(DateTimeTest, CalendarArithmetic) {
    const DateTime leap(2016, 2, 29);
    // 31 days of January plus 29 make 60.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.DayOfWeek(), System::DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2016, 1, 31).AddMonths(1), leap); // cut to the month's length
    EXPECT_EQ(leap.AddYears(1), DateTime(2017, 2, 28));
    // Thirteen months back from January 2016 crosses two year ends and lands in December 2014.
    EXPECT_EQ(DateTime(2016, 1, 15).AddMonths(-13), DateTime(2014, 12, 15));
    EXPECT_EQ(DateTime(2014, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2015, 1, 1));
    EXPECT_EQ((DateTime(2014, 3, 2) - DateTime(2014, 3, 1, 12, 0, 0)).TotalHours(), 12.0);
    EXPECT_EQ(DateTime(1, 1, 1).AddMilliseconds(0.4).Ticks(), 0); // rounded to whole milliseconds
    EXPECT_THROW(DateTime(2015, 2, 29), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2014, 13, 1), System::ArgumentOutOfRangeException);
    // Going past either end of the range throws instead of wrapping round.
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), System::ArgumentOutOfRangeException);
    const DateTime utc(2014, 6, 1, 12, 0, 0, System::DateTimeKind::Utc);
    // The local value depends on the machine's zone, so only the way there and back is compared.
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
}

TEST(DateTimeTest, GeneralParseReadsWhatTheGameWrites) {
    EXPECT_EQ(DateTime::Parse(u"2000/1/1 0:0:0"), DateTime(2000, 1, 1));
    EXPECT_EQ(DateTime::Parse(u"2014/03/07 09:05:04"), DateTime(2014, 3, 7, 9, 5, 4));
    // With the year last, the month comes first: 03/07 is 7 March.
    EXPECT_EQ(DateTime::Parse(u"03/07/2014 21:05"), DateTime(2014, 3, 7, 21, 5, 0));
    EXPECT_EQ(DateTime::Parse(u"3/7/2014 9:05:04 PM"), DateTime(2014, 3, 7, 21, 5, 4));
    // The fraction is a part of a second, so .5 means 500 milliseconds and not 5.
    EXPECT_EQ(DateTime::Parse(u"2014-03-07T09:05:04.5"), DateTime(2014, 3, 7, 9, 5, 4, 500));
    EXPECT_EQ(DateTime::Parse(u"7 March 2014"), DateTime(2014, 3, 7));
    const DateTime written(2014, 3, 7, 9, 5, 4);
    // The written value has whole seconds, so nothing is lost if the default text carries no
    // fraction.
    EXPECT_EQ(DateTime::Parse(written.ToString()), written);
    EXPECT_EQ(DateTime::Parse(u"2014-03-07T09:05:04Z").ToUniversalTime(),
              DateTime(2014, 3, 7, 9, 5, 4, System::DateTimeKind::Utc));
    // Begins at 5 ticks so that the reset to the default value on failure can be seen.
    DateTime out(5);
    // Covers a day that February lacks, an hour above 23, too many fields, a missing minute and
    // text left over after a good date.
    for (const char16_t* bad : {u"", u"2014/02/30", u"hello", u"2014/3/7 25:00", u"1/2/3/4/5", u"12:", u"2014/3/7 x"}) {
        EXPECT_FALSE(DateTime::TryParse(bad, out)) << String(bad).ToUTF8();
        EXPECT_EQ(out, DateTime());
    }
    EXPECT_THROW(DateTime::Parse(u"nope"), System::FormatException);
    EXPECT_THROW(DateTime::Parse(String()), System::ArgumentNullException);
}

TEST(DateTimeTest, ExactParseAndCultureReplacement) {
    EXPECT_EQ(DateTime::ParseExact(u"2014/03/07 09-05-04", u"yyyy/MM/dd HH-mm-ss"), DateTime(2014, 3, 7, 9, 5, 4));
    // MM wants exactly two digits, and in the next line a single trailing space is enough to
    // refuse the text.
    EXPECT_THROW(DateTime::ParseExact(u"2014/3/07 09-05-04", u"yyyy/MM/dd HH-mm-ss"), System::FormatException);
    EXPECT_THROW(DateTime::ParseExact(u"2014/03/07 09-05-04 ", u"yyyy/MM/dd HH-mm-ss"), System::FormatException);

    System::DateTimeFormatInfo japanese = System::DateTimeFormatInfo::InvariantInfo();
    // Days count from Sunday as 0, so index 5 is Friday, the weekday of 7 March 2014.
    japanese.dayNames[5] = u"\u91d1\u66dc\u65e5";
    japanese.dateSeparator = u"-";
    System::DateTimeFormatInfo::SetCurrentInfo(japanese);
    EXPECT_EQ(DateTime(2014, 3, 7, 9, 5, 0).ToString(u"MM\u6708dd\u65e5(dddd) HH:mm").ToUTF8(),
              "03\xe6\x9c\x88" "07\xe6\x97\xa5(\xe9\x87\x91\xe6\x9b\x9c\xe6\x97\xa5) 09:05");
    // The slash in a format stands for the current date separator, so it comes out as the hyphen
    // set above.
    EXPECT_EQ(DateTime(2014, 3, 7).ToString(u"yyyy/MM/dd").ToUTF8(), "2014-03-07");
    // Later formatting would keep the Japanese day name and the hyphen without this.
    System::DateTimeFormatInfo::SetCurrentInfo(System::DateTimeFormatInfo::InvariantInfo());
}

TEST(TimeSpanTest, TextAndParse) {
    // The fields are days, hours, minutes, seconds and milliseconds. The fraction has seven
    // digits, one for each power of ten down to a tick.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString().ToUTF8(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, 90).ToString().ToUTF8(), "00:01:30");
    EXPECT_EQ((-TimeSpan(0, 0, 90)).ToString().ToUTF8(), "-00:01:30");
    // The smallest value has no positive counterpart in 64 bits, so its text cannot be made by
    // negating it first.
    EXPECT_EQ(TimeSpan(INT64_MIN).ToString().ToUTF8(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan(0, 5, 7).ToString(u"mm\\:ss").ToUTF8(), "05:07");
    EXPECT_EQ(TimeSpan::Parse(u" 1.02:03:04.5 "), TimeSpan(1, 2, 3, 4, 500));
    // Two fields are hours and minutes, and the sign covers the whole value. A lone number, as in
    // the next line, is days.
    EXPECT_EQ(TimeSpan::Parse(u"-0:30"), -TimeSpan(0, 30, 0));
    EXPECT_EQ(TimeSpan::Parse(u"3"), TimeSpan(3, 0, 0, 0));
    TimeSpan out;
    EXPECT_FALSE(TimeSpan::TryParse(u"1:60", out));
    // Days are set apart by a dot, so four fields joined by colons are refused.
    EXPECT_FALSE(TimeSpan::TryParse(u"1:2:3:4", out));
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), System::OverflowException);
    // 1000.5 milliseconds become 1001, and the part beyond the whole second is 1.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Milliseconds(), 1); // rounded to whole milliseconds
    EXPECT_EQ(TimeSpan(0, 0, 0, 1, 500).Milliseconds(), 500);
}

} // namespace
