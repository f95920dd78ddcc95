/*
 * Implements date and duration values held as 64-bit tick counts: building them from calendar
 * parts, doing arithmetic, converting between local and universal time, and turning them to and
 * from text. Calendar parts are not stored; each accessor derives them again from the ticks
 * through GetDateParts, and DateToTicks is the inverse. Formatting expands a one-letter format
 * into a custom pattern, then walks that pattern character by character; exact parsing walks
 * patterns in the same style, while general parsing first collects tokens and then decides what
 * each number means. The names, separators and patterns come from a DateTimeFormatInfo, and the
 * current one is the only state shared between threads, kept behind a mutex and handed out as a
 * shared snapshot.
 */
#include "platform/runtime/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/runtime/Exception.h"

namespace System {

namespace {

// Entry m - 1 is the number of days before month m, so two neighbours give a month's length: for
// February, 59 - 31 = 28 here and 60 - 31 = 29 in the leap table. The thirteenth entry is the
// length of the year, which lets December use the same subtraction.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// One more than the whole milliseconds in the largest tick count, so the strict comparisons in
// AddMilliseconds still admit a shift across the full range. It is a coarse bound that makes the
// later cast and multiplication fit; AddTicks makes the exact check.
constexpr int64_t kMaxMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

[[noreturn]] void ThrowBadDateTime() {
    throw FormatException(u"String was not recognized as a valid DateTime.");
}
[[noreturn]] void ThrowBadTimeSpan() {
    throw FormatException(u"Input string was not in a correct format.");
}
[[noreturn]] void ThrowOutOfRange(const char16_t* name) {
    throw ArgumentOutOfRangeException(String(name));
}

// Counts the whole days since 1 January of year 1, then scales to ticks. The completed years
// contribute 365 days each plus their leap days: for 1 January 2001, y is 2000 and n is 730000 +
// 500 - 20 + 5 = 730485.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        ThrowOutOfRange(u"year");
    // The year must have been checked by now, because IsLeapYear throws on its own for a year
    // outside 1 to 9999. The month check likewise has to come before the table is indexed.
    const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        ThrowOutOfRange(u"day");
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// The result is below one day, so adding it to a DateToTicks value stays within the same date.
// Second 60 is refused, so a leap second cannot be expressed.
int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        ThrowOutOfRange(u"hour");
    return (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TimeSpan::TicksPerSecond;
}

// Year, month and day of a tick count (the runtime's 400/100/4/1-year cycle decomposition).
void GetDateParts(int64_t ticks, int32_t& year, int32_t& month, int32_t& day, int32_t& dayOfYear) {
    // Peels off whole 400-, 100-, 4- and 1-year blocks, leaving the zero-based day within the year
    // in n. For 31 December 2000, n starts at 730484: four 400-year blocks leave 146096, three
    // centuries leave 36524, 24 four-year blocks leave 1460, and three years leave 365, which is
    // day 366 of year 1600 + 300 + 96 + 3 + 1 = 2000.
    int32_t n = int32_t(ticks / TimeSpan::TicksPerDay);
    const int32_t y400 = n / 146097;
    n -= y400 * 146097;
    int32_t y100 = n / 36524;
    // The last century of a 400-year block is one day longer than the others, so its final day
    // divides to 4. Without the cap, 31 December 2000 would spill into the next year; the cap on
    // y1 does the same for the last day of a leap year.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    const int32_t y4 = n / 1461;
    n -= y4 * 1461;
    int32_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * 365;
    dayOfYear = n + 1;
    // The fourth year of a 4-year block is a leap year, except in the last block of a century (y4
    // is 24), where it is one only when that century closes the 400-year block.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so dividing by 32 gives a first guess that is at or before
    // the right month and the loop only has to move forward. Day index 31 guesses month 1, sees 31
    // >= 31 and moves to February, day 31 - 31 + 1 = 1.
    int32_t m = (n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = n - days[m - 1] + 1;
}

// The machine's offset from universal time, in seconds, at a universal instant given as Unix seconds.
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    // The argument has to be a universal instant, because daylight saving makes the offset depend
    // on the moment. The result is positive east of Greenwich, so local time is universal time
    // plus this value. A failed conversion counts as offset 0.
    const time_t t = time_t(unixSeconds);
    struct tm local;
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    return int64_t(local.tm_gmtoff);
}

// Shared by the TimeSpan::From functions. The value is rounded to a whole millisecond, halves away
// from zero: 2.5 milliseconds becomes 3.0 and yields 3, and -2.5 yields -3. Anything finer than a
// millisecond is therefore lost.
TimeSpan FromDouble(double value, int64_t millisecondsPerUnit) {
    // Only NaN differs from itself. It has to be caught here because it would pass both range
    // comparisons below and reach the integer cast, where its result is undefined.
    if (value != value)
        throw ArgumentException(String(u"TimeSpan does not accept floating point Not-a-Number values."));
    const double milliseconds = value * double(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // The limits are in milliseconds, so passing them means that both the cast and the
    // multiplication by TicksPerMillisecond fit in 64 bits. Infinities fail here too.
    if (milliseconds > double(INT64_MAX / TimeSpan::TicksPerMillisecond) ||
        milliseconds < double(INT64_MIN / TimeSpan::TicksPerMillisecond))
        throw OverflowException(u"TimeSpan overflowed because the duration is too long.");
    return TimeSpan(int64_t(milliseconds) * TimeSpan::TicksPerMillisecond);
}

// Pads with leading zeros up to minDigits but does not shorten a longer number: 5 with two digits
// gives "05", and 2024 with two digits gives "2024". Callers that want fewer digits must reduce
// the value first.
void AppendNumber(std::u16string& out, int64_t value, int minDigits) {
    char text[32];
    std::snprintf(text, sizeof(text), "%0*lld", minDigits, static_cast<long long>(value));
    for (const char* p = text; *p != 0; ++p)
        out.push_back(char16_t(*p));
}

// Length of the run of equal characters starting at `at`, which must be a valid index. The run
// length selects the form of a field, so "MMM" is read as one field of three and not as three
// fields.
int RepeatCount(std::u16string_view format, size_t at) {
    const char16_t ch = format[at];
    size_t end = at + 1;
    while (end < format.size() && format[end] == ch)
        ++end;
    return int(end - at);
}

// Copies quoted text, the quote already consumed; returns the index after the closing quote.
size_t AppendQuoted(std::u16string& out, std::u16string_view format, size_t at, char16_t quote) {
    // A backslash inside the quotes makes the next character literal, which is how the quote
    // character itself can be included. Running out of format before the closing quote throws.
    while (at < format.size() && format[at] != quote) {
        if (format[at] == u'\\' && at + 1 < format.size())
            ++at;
        out.push_back(format[at++]);
    }
    if (at >= format.size())
        throw FormatException(String(std::u16string_view(u"Cannot find a matching quote character for the character '" +
                                                         std::u16string(1, quote) + u"'.")));
    return at + 1;
}

// Returns a reference either into `info` or to `storage`, which holds the patterns that have to be
// assembled here. Both must therefore outlive the use of the result, so callers declare `storage`
// beside the place where they use it.
const String& ExpandStandardDateFormat(char16_t letter, const DateTimeFormatInfo& info, String& storage) {
    switch (letter) {
    case u'd':
        return info.shortDatePattern;
    case u'D':
        return info.longDatePattern;
    case u'f':
        storage = String::Concat(info.longDatePattern, String(u" "), info.shortTimePattern);
        return storage;
    case u'F':
        return info.fullDateTimePattern;
    case u'g':
        storage = String::Concat(info.shortDatePattern, String(u" "), info.shortTimePattern);
        return storage;
    case u'G':
        storage = String::Concat(info.shortDatePattern, String(u" "), info.longTimePattern);
        return storage;
    case u'm':
    case u'M':
        return info.monthDayPattern;
    case u'o':
    case u'O':
        storage = String(u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        return storage;
    case u'r':
    case u'R':
        storage = String(u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        return storage;
    case u's':
        storage = String(u"yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        return storage;
    case u't':
        return info.shortTimePattern;
    case u'T':
        return info.longTimePattern;
    case u'u':
        storage = String(u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        return storage;
    case u'y':
    case u'Y':
        return info.yearMonthPattern;
    default:
        throw FormatException(u"Input string was not in a correct format.");
    }
}

// Each case sets `count` to the number of format characters it used, and the end of the loop
// advances by that much. Cases that move `i` themselves use `continue` to skip that step. The
// calendar parts are computed once up front because every accessor call would repeat the
// decomposition.
String FormatCustom(const DateTime& value, std::u16string_view format, const DateTimeFormatInfo& info) {
    std::u16string out;
    int32_t year, month, day, dayOfYear;
    GetDateParts(value.ticks, year, month, day, dayOfYear);
    size_t i = 0;
    while (i < format.size()) {
        const char16_t ch = format[i];
        int count = 1;
        switch (ch) {
        // One or two letters write the year within its century, longer runs the whole year: 2005
        // gives "5" for "y", "05" for "yy" and "2005" for "yyyy".
        case u'y':
            count = RepeatCount(format, i);
            if (count <= 2)
                AppendNumber(out, count == 1 ? year % 100 : year % 100, count);
            else
                AppendNumber(out, year, count);
            break;
        // Up to two letters give the number, three the abbreviated name and more the full name.
        // Months count from 1 while the name arrays count from 0, hence the subtraction.
        case u'M':
            count = RepeatCount(format, i);
            if (count <= 2)
                AppendNumber(out, month, count);
            else
                out += (count == 3 ? info.abbreviatedMonthNames : info.monthNames)[month - 1].View();
            break;
        case u'd':
            count = RepeatCount(format, i);
            if (count <= 2)
                AppendNumber(out, day, count);
            else
                out += (count == 3 ? info.abbreviatedDayNames : info.dayNames)[int(value.DayOfWeek())].View();
            break;
        case u'h': {
            count = RepeatCount(format, i);
            // On the 12-hour clock both midnight and noon leave remainder 0 and are written as 12,
            // while 13 becomes 1.
            const int32_t hour = value.Hour() % 12;
            AppendNumber(out, hour == 0 ? 12 : hour, count >= 2 ? 2 : 1);
            break;
        }
        case u'H':
            count = RepeatCount(format, i);
            AppendNumber(out, value.Hour(), count >= 2 ? 2 : 1);
            break;
        case u'm':
            count = RepeatCount(format, i);
            AppendNumber(out, value.Minute(), count >= 2 ? 2 : 1);
            break;
        case u's':
            count = RepeatCount(format, i);
            AppendNumber(out, value.Second(), count >= 2 ? 2 : 1);
            break;
        case u'f':
        case u'F': {
            count = RepeatCount(format, i);
            if (count > 7)
                throw FormatException(u"Input string was not in a correct format.");
            // The fraction is held as seven digits, and dropping the last 7 - count of them
            // truncates without rounding. With 1234567 ticks into the second, "fff" divides by ten
            // four times and writes 123.
            int64_t fraction = value.ticks % TimeSpan::TicksPerSecond;
            for (int k = count; k < 7; ++k)
                fraction /= 10;
            std::u16string digits;
            AppendNumber(digits, fraction, count);
            // "F" removes trailing zeros, so 1200000 ticks under "FFF" becomes "120" and then
            // "12". The digits are built in a string of their own so that the trimming cannot eat
            // zeros already written by earlier fields.
            if (ch == u'F') {
                while (!digits.empty() && digits.back() == u'0')
                    digits.pop_back();
                // "F" with nothing left drops a decimal point written just before it.
                if (digits.empty() && !out.empty() && out.back() == u'.')
                    out.pop_back();
            }
            out += digits;
            break;
        }
        case u't': {
            count = RepeatCount(format, i);
            const String& designator = value.Hour() < 12 ? info.amDesignator : info.pmDesignator;
            // A single "t" writes just the first character of the designator. The length test is
            // needed because a culture may have an empty designator, which then writes nothing.
            if (count == 1) {
                if (designator.Length() > 0)
                    out.push_back(designator[0]);
            } else {
                out += designator.View();
            }
            break;
        }
        // The suffix depends on the kind: "Z" for universal time, a signed offset for local time,
        // and nothing for a value of unspecified kind.
        case u'K':
            if (value.kind == DateTimeKind::Utc) {
                out.push_back(u'Z');
            } else if (value.kind == DateTimeKind::Local) {
                // LocalOffsetAtUtc expects a universal instant, so the local value is converted
                // before it is asked. The sign is written separately and the digits come from the
                // absolute value: an offset of -12600 seconds gives 3 hours and 210 % 60 = 30
                // minutes, written "-03:30".
                const int64_t offset = LocalOffsetAtUtc((value.ToUniversalTime().ticks - DateTime::UnixEpochTicks) /
                                                        TimeSpan::TicksPerSecond);
                out.push_back(offset < 0 ? u'-' : u'+');
                AppendNumber(out, std::llabs(offset) / 3600, 2);
                out.push_back(u':');
                AppendNumber(out, (std::llabs(offset) / 60) % 60, 2);
            }
            break;
        case u'z': {
            count = RepeatCount(format, i);
            // Unlike "K", this always writes an offset: universal values give zero, and a value of
            // unspecified kind is treated as local. One letter gives unpadded hours, two give
            // padded hours, and three or more add the minutes.
            const DateTime utc = value.kind == DateTimeKind::Utc ? value : value.ToUniversalTime();
            const int64_t offset = value.kind == DateTimeKind::Utc
                                       ? 0
                                       : LocalOffsetAtUtc((utc.ticks - DateTime::UnixEpochTicks) /
                                                          TimeSpan::TicksPerSecond);
            out.push_back(offset < 0 ? u'-' : u'+');
            AppendNumber(out, std::llabs(offset) / 3600, count == 1 ? 1 : 2);
            if (count >= 3) {
                out.push_back(u':');
                AppendNumber(out, (std::llabs(offset) / 60) % 60, 2);
            }
            break;
        }
        case u':':
            out += info.timeSeparator.View();
            break;
        case u'/':
            out += info.dateSeparator.View();
            break;
        case u'\'':
        case u'"':
            // AppendQuoted already returns the index after the closing quote, so the common
            // advance at the end of the loop must be skipped.
            i = AppendQuoted(out, format, i + 1, ch);
            continue;
        case u'%':
            // "%d" is the custom "d" alone; "%%" is refused.
            if (i + 1 < format.size() && format[i + 1] != u'%') {
                // Only the percent sign is consumed, so the next round handles the following
                // letter as an ordinary custom field. It is there for patterns of one field, since
                // a lone letter would be taken for a standard format before reaching this
                // function.
                ++i;
                continue;
            }
            throw FormatException(u"Input string was not in a correct format.");
        case u'\\':
            if (i + 1 >= format.size())
                throw FormatException(u"Input string was not in a correct format.");
            out.push_back(format[i + 1]);
            count = 2;
            break;
        default:
            out.push_back(ch);
            break;
        }
        i += size_t(count);
    }
    return String(std::u16string_view(out));
}

// The day arrays start with Sunday because FormatCustom indexes them with the numeric value of
// DayOfWeek. The month arrays start with January at index 0, and both parsers add 1 to the index
// they find.
DateTimeFormatInfo MakeInvariantInfo() {
    DateTimeFormatInfo info;
    const char16_t* days[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    const char16_t* shortDays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    const char16_t* months[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                  u"July",    u"August",   u"September", u"October", u"November", u"December"};
    const char16_t* shortMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                       u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (int i = 0; i < 7; ++i) {
        info.dayNames[i] = days[i];
        info.abbreviatedDayNames[i] = shortDays[i];
    }
    for (int i = 0; i < 12; ++i) {
        info.monthNames[i] = months[i];
        info.abbreviatedMonthNames[i] = shortMonths[i];
    }
    info.amDesignator = u"AM";
    info.pmDesignator = u"PM";
    info.dateSeparator = u"/";
    info.timeSeparator = u":";
    info.shortDatePattern = u"MM/dd/yyyy";
    info.longDatePattern = u"dddd, dd MMMM yyyy";
    info.shortTimePattern = u"HH:mm";
    info.longTimePattern = u"HH:mm:ss";
    info.fullDateTimePattern = u"dddd, dd MMMM yyyy HH:mm:ss";
    info.monthDayPattern = u"MMMM dd";
    info.yearMonthPattern = u"yyyy MMMM";
    return info;
}

// Holds the formatting data in force for the process, starting as the invariant set. The object
// pointed to is const and is replaced as a whole, so a reader that has copied the pointer can go
// on using it without the lock.
struct CurrentInfoSlot {
    std::mutex mutex;
    std::shared_ptr<const DateTimeFormatInfo> info = std::make_shared<const DateTimeFormatInfo>(MakeInvariantInfo());
};
// Created on first use, with the language making that initialisation thread-safe. It is not
// destroyed at exit, so dates can still be formatted or parsed by destructors that run late in
// shutdown.
CurrentInfoSlot& GetCurrentInfoSlot() {
    static CurrentInfoSlot* slot = new CurrentInfoSlot();
    return *slot;
}

} // namespace

// --- TimeSpan ------------------------------------------------------------------------------------------------------

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : ticks((int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * TicksPerSecond) {}

// The parts need not be within their usual ranges and may be negative; they are simply summed.
// Each is widened to 64 bits before multiplying, since 25 days in milliseconds would already
// overflow 32 bits. One day and 500 milliseconds sums to 86400500 milliseconds.
TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : ticks(((int64_t(days) * 86400 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * 1000 +
             milliseconds) *
            TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double value) {
    return FromDouble(value, 86400000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromDouble(value, 3600000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromDouble(value, 60000);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromDouble(value, 1000);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromDouble(value, 1);
}

// The result keeps its fractional part, but for very long spans a double cannot hold every tick
// exactly.
double TimeSpan::TotalMilliseconds() const {
    return double(ticks) / double(TicksPerMillisecond);
}

// Writes an optional sign, the days if there are any, the time, and the fraction if it is not
// zero. Minus 1 day, 1 hour, 1 minute and 1.5 seconds gives "-1.01:01:01.5000000", and zero gives
// "00:00:00".
String TimeSpan::ToString() const {
    std::u16string out;
    int64_t value = ticks;
    if (value < 0) {
        out.push_back(u'-');
    }
    // Split the magnitude without negating INT64_MIN.
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    const uint64_t days = magnitude / uint64_t(TicksPerDay);
    const uint64_t rest = magnitude % uint64_t(TicksPerDay);
    if (days != 0) {
        AppendNumber(out, int64_t(days), 1);
        out.push_back(u'.');
    }
    AppendNumber(out, int64_t(rest / uint64_t(TicksPerHour)), 2);
    out.push_back(u':');
    // `rest` is less than a day but still contains the hours, so the minute count runs up to 1439
    // and has to be reduced modulo 60. The seconds need the same, while the hours do not.
    AppendNumber(out, int64_t((rest / uint64_t(TicksPerMinute)) % 60), 2);
    out.push_back(u':');
    AppendNumber(out, int64_t((rest / uint64_t(TicksPerSecond)) % 60), 2);
    const uint64_t fraction = rest % uint64_t(TicksPerSecond);
    if (fraction != 0) {
        out.push_back(u'.');
        AppendNumber(out, int64_t(fraction), 7);
    }
    return String(std::u16string_view(out));
}

// An empty format, "c", "t" and "T" all give the plain form, and "g" and "G" the two handled next.
// Any other format, including another single letter such as "d", is read as a custom pattern,
// unlike in DateTime::ToString.
String TimeSpan::ToString(const String& format) const {
    const std::u16string_view pattern = format.View();
    if (pattern.empty() || pattern == u"c" || pattern == u"t" || pattern == u"T")
        return ToString();
    // "g" is the short form and leaves out zero days, hour padding and trailing zeros of the
    // fraction; "G" writes all of them. Minus 1 day, 1 hour, 1 minute and 1.5 seconds gives
    // "-1:1:01:01.5" with "g" and "-1:01:01:01.5000000" with "G".
    if (pattern == u"g" || pattern == u"G") {
        const uint64_t magnitude = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
        std::u16string out;
        if (ticks < 0)
            out.push_back(u'-');
        const uint64_t days = magnitude / uint64_t(TicksPerDay);
        const uint64_t rest = magnitude % uint64_t(TicksPerDay);
        if (days != 0 || pattern == u"G") {
            AppendNumber(out, int64_t(days), 1);
            out.push_back(u':');
        }
        AppendNumber(out, int64_t(rest / uint64_t(TicksPerHour)), pattern == u"G" ? 2 : 1);
        out.push_back(u':');
        AppendNumber(out, int64_t((rest / uint64_t(TicksPerMinute)) % 60), 2);
        out.push_back(u':');
        AppendNumber(out, int64_t((rest / uint64_t(TicksPerSecond)) % 60), 2);
        const uint64_t fraction = rest % uint64_t(TicksPerSecond);
        if (pattern == u"G" || fraction != 0) {
            out.push_back(u'.');
            std::u16string digits;
            AppendNumber(digits, int64_t(fraction), 7);
            // "g" gets here only with a nonzero fraction, so trimming leaves at least one digit
            // after the point.
            if (pattern == u"g")
                while (!digits.empty() && digits.back() == u'0')
                    digits.pop_back();
            out += digits;
        }
        return String(std::u16string_view(out));
    }
    // Custom: d..dddddddd, h/hh, m/mm, s/ss, f.., F.., quoted text and escapes; no sign is written.
    const uint64_t magnitude = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    std::u16string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char16_t ch = pattern[i];
        int count = 1;
        switch (ch) {
        case u'd':
            count = RepeatCount(pattern, i);
            if (count > 8)
                ThrowBadTimeSpan();
            AppendNumber(out, int64_t(magnitude / uint64_t(TicksPerDay)), count);
            break;
        case u'h':
        case u'm':
        case u's': {
            count = RepeatCount(pattern, i);
            if (count > 2)
                ThrowBadTimeSpan();
            const uint64_t unit = ch == u'h' ? TicksPerHour : (ch == u'm' ? TicksPerMinute : TicksPerSecond);
            const uint64_t modulo = ch == u'h' ? 24 : 60;
            // Dividing by the unit gives the total count of it, and the modulo removes what
            // belongs to the next larger unit. For 90 minutes, "h" gives 1 and "m" gives 90 % 60 =
            // 30.
            AppendNumber(out, int64_t((magnitude / unit) % modulo), count);
            break;
        }
        case u'f':
        case u'F': {
            count = RepeatCount(pattern, i);
            if (count > 7)
                ThrowBadTimeSpan();
            int64_t fraction = int64_t(magnitude % uint64_t(TicksPerSecond));
            for (int k = count; k < 7; ++k)
                fraction /= 10;
            std::u16string digits;
            AppendNumber(digits, fraction, count);
            if (ch == u'F')
                while (!digits.empty() && digits.back() == u'0')
                    digits.pop_back();
            out += digits;
            break;
        }
        case u'\'':
        case u'"':
            i = AppendQuoted(out, pattern, i + 1, ch);
            continue;
        case u'\\':
            if (i + 1 >= pattern.size())
                ThrowBadTimeSpan();
            out.push_back(pattern[i + 1]);
            count = 2;
            break;
        case u'%':
            ++i;
            continue;
        // Separators are not implied: a colon or a point has to be quoted or escaped, so "hh':'mm"
        // is accepted where "hh:mm" throws.
        default:
            ThrowBadTimeSpan();
        }
        i += size_t(count);
    }
    return String(std::u16string_view(out));
}

namespace {

// Reads a run of digits and leaves `at` on the first character after it. Both an empty run and one
// longer than maxDigits fail, so "123" with a limit of two is refused and not split. `digits` is
// reported because leading zeros matter to callers that scale fractions or recognise years. The
// limits in use keep the value far below overflow.
bool ReadNumber(std::u16string_view text, size_t& at, int64_t& value, int& digits, int maxDigits = 9) {
    value = 0;
    digits = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        if (digits == maxDigits)
            return false;
        value = value * 10 + (text[at++] - u'0');
        ++digits;
    }
    return digits > 0;
}

// Accepts "[-]d", "[-][d.]h:m" and "[-][d.]h:m:s[.fraction]", with blanks around it. The meaning
// of the first number is known only from what follows it, so it is read first and assigned
// afterwards. `result` is written only on success.
bool TryParseTimeSpan(std::u16string_view text, TimeSpan& result) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && text[at] == u'-') {
        negative = true;
        ++at;
    }
    int64_t first = 0;
    int digits = 0;
    if (!ReadNumber(text, at, first, digits, 8))
        return false;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A number standing alone is a count of days, so "5" is five days, while in "5:30" the same
    // digit is hours.
    if (at == text.size()) {
        days = first;
    } else {
        if (text[at] == u'.') {
            days = first;
            ++at;
            if (!ReadNumber(text, at, hours, digits, 2))
                return false;
        } else {
            hours = first;
        }
        if (at >= text.size() || text[at] != u':')
            return false;
        ++at;
        if (!ReadNumber(text, at, minutes, digits, 2))
            return false;
        if (at < text.size() && text[at] == u':') {
            ++at;
            if (!ReadNumber(text, at, seconds, digits, 2))
                return false;
            if (at < text.size() && text[at] == u'.') {
                ++at;
                if (!ReadNumber(text, at, fraction, digits, 7))
                    return false;
                // The fraction is scaled to seven digits by the number of digits written, not by
                // its value. ".5" is multiplied by ten six times to 5000000 ticks, half a second,
                // whereas ".05" has two digits and ends as 500000.
                for (int k = digits; k < 7; ++k)
                    fraction *= 10;
            }
        }
        // Hours are limited to 23 even when no days are given, so "24:00" is refused and has to be
        // written as "1.00:00".
        if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59)
            return false;
    }
    if (days > 10675199)
        return false;
    const int64_t ticks = ((days * 24 + hours) * 60 + minutes) * 60 * TimeSpan::TicksPerSecond +
                          seconds * TimeSpan::TicksPerSecond + fraction;
    result = TimeSpan(negative ? -ticks : ticks);
    return true;
}

} // namespace

// Null text and malformed text raise different exceptions; callers that want neither use TryParse,
// which shares the same parser.
TimeSpan TimeSpan::Parse(const String& text) {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
    TimeSpan result;
    if (!TryParseTimeSpan(text.View(), result))
        ThrowBadTimeSpan();
    return result;
}

bool TimeSpan::TryParse(const String& text, TimeSpan& result) {
    // Cleared first because the parser leaves its output alone on failure, so a caller sees a
    // default value and not a stale one.
    result = TimeSpan();
    return !text.IsNull() && TryParseTimeSpan(text.View(), result);
}

// --- DateTimeFormatInfo ----------------------------------------------------------------------------------------

const DateTimeFormatInfo& DateTimeFormatInfo::InvariantInfo() {
    // Built once and not freed, so the reference can be kept for as long as the process runs.
    static const DateTimeFormatInfo* info = new DateTimeFormatInfo(MakeInvariantInfo());
    return *info;
}

// Returns shared ownership, not a reference, because SetCurrentInfo may drop the slot's object at
// any moment. A caller must hold the pointer for as long as it uses strings taken from it.
std::shared_ptr<const DateTimeFormatInfo> DateTimeFormatInfo::CurrentInfo() {
    CurrentInfoSlot& slot = GetCurrentInfoSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.info;
}

void DateTimeFormatInfo::SetCurrentInfo(const DateTimeFormatInfo& info) {
    CurrentInfoSlot& slot = GetCurrentInfoSlot();
    // The copy is made before the lock is taken, so readers wait only for the pointer to be
    // replaced. Operations that already hold the earlier pointer finish with consistent data.
    auto replacement = std::make_shared<const DateTimeFormatInfo>(info);
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.info = std::move(replacement);
}

// --- DateTime --------------------------------------------------------------------------------------------------

DateTime::DateTime(int64_t value, DateTimeKind dateKind) : ticks(value), kind(dateKind) {
    // Keeps the invariant that ticks lie between 0 and MaxTicks, on which GetDateParts and the
    // subtraction in AddTicks depend. Code that changes `ticks` directly has to maintain it by
    // itself.
    if (value < 0 || value > MaxTicks)
        ThrowOutOfRange(u"ticks");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day) : ticks(DateToTicks(year, month, day)) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind dateKind)
    : ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind(dateKind) {}

// The checked parts are built first by the other constructor. Adding at most 999 milliseconds then
// stays within the same second, so the sum needs no further range check.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind dateKind)
    : DateTime(year, month, day, hour, minute, second, dateKind) {
    if (millisecond < 0 || millisecond >= 1000)
        ThrowOutOfRange(u"millisecond");
    ticks += int64_t(millisecond) * TimeSpan::TicksPerMillisecond;
}

// Every fourth year, except centuries not divisible by 400: 1900 is not a leap year and 2000 is.
// Years outside the supported range throw, so code that must not throw has to check the year
// before calling this or DaysInMonth.
bool DateTime::IsLeapYear(int32_t year) {
    if (year < 1 || year > 9999)
        ThrowOutOfRange(u"year");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12)
        ThrowOutOfRange(u"month");
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::UtcNow() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 nanoseconds, so the nanosecond part is divided by 100 and the remainder
    // dropped. The real-time clock follows changes to the system time, so two successive readings
    // may go backwards.
    return DateTime(UnixEpochTicks + int64_t(now.tv_sec) * TimeSpan::TicksPerSecond + now.tv_nsec / 100,
                    DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

int32_t DateTime::Year() const {
    int32_t year, month, day, dayOfYear;
    GetDateParts(ticks, year, month, day, dayOfYear);
    return year;
}
int32_t DateTime::Month() const {
    int32_t year, month, day, dayOfYear;
    GetDateParts(ticks, year, month, day, dayOfYear);
    return month;
}
int32_t DateTime::Day() const {
    int32_t year, month, day, dayOfYear;
    GetDateParts(ticks, year, month, day, dayOfYear);
    return day;
}
int32_t DateTime::DayOfYear() const {
    int32_t year, month, day, dayOfYear;
    GetDateParts(ticks, year, month, day, dayOfYear);
    return dayOfYear;
}

// The limits are compared against the distance to each end of the range, so that nothing overflows
// before the check. `ticks` is between 0 and MaxTicks, which makes both subtractions
// representable. The kind is kept.
DateTime DateTime::AddTicks(int64_t value) const {
    if (value > MaxTicks - ticks || value < -ticks)
        throw ArgumentOutOfRangeException(String(u"value"));
    return DateTime(ticks + value, kind);
}

DateTime DateTime::AddMilliseconds(double value) const {
    const double milliseconds = value + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated "inside the range" test so that NaN, for which every comparison is
    // false, is rejected as well. The amount has already been rounded to a whole millisecond,
    // halves away from zero, so adding 1.5 moves the time by 2 milliseconds.
    if (!(milliseconds > -double(kMaxMilliseconds) && milliseconds < double(kMaxMilliseconds)))
        throw ArgumentOutOfRangeException(String(u"value"));
    return AddTicks(int64_t(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int32_t months) const {
    if (months < -120000 || months > 120000)
        ThrowOutOfRange(u"months");
    int32_t year, month, day, dayOfYear;
    GetDateParts(ticks, year, month, day, dayOfYear);
    // Months are counted from January of the current year as 0, so a result outside 0 to 11
    // carries into the year.
    int32_t i = month - 1 + months;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // Integer division truncates towards zero, so negative counts need their own formulas to
        // round down. From January minus one month, i is -1, giving month 12 + 0 = 12 and year
        // change -12 / 12 = -1. With i at -12, the month is 12 - 11 = 1 and the year change -23 /
        // 12 = -1, the January before.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999)
        ThrowOutOfRange(u"months");
    const int32_t days = DaysInMonth(year, month);
    // A day missing from the target month becomes its last day: 31 January 2020 plus one month is
    // 29 February. Steps are therefore not additive, since one more month from there gives 29
    // March, while adding two months at once gives 31 March.
    if (day > days)
        day = days;
    // The time of day is carried over as the remainder of the ticks, so it keeps full precision.
    return DateTime(DateToTicks(year, month, day) + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::ToLocalTime() const {
    // Only a value already marked local is returned unchanged; one of unspecified kind is taken as
    // universal and shifted. Calling this twice is harmless because the result is marked local.
    if (kind == DateTimeKind::Local)
        return *this;
    const int64_t offset = LocalOffsetAtUtc((ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    // Near either end of the range the offset can push the value outside it. Clamping keeps the
    // constructor from throwing, at the price that such a value does not convert back exactly.
    int64_t local = ticks + offset * TimeSpan::TicksPerSecond;
    if (local < 0)
        local = 0;
    if (local > MaxTicks)
        local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

// Mirror of ToLocalTime: a value of unspecified kind is taken as local here. The same value is
// thus shifted in opposite directions by the two methods.
DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc)
        return *this;
    // The offset at the local instant: try the offset at the instant as if it were universal, then correct once.
    const int64_t seconds = (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // For noon at two hours ahead, the first call asks about 12:00 universal and gets 7200
    // seconds; the second asks about 10:00, the actual instant. The second answer matters when a
    // clock change lies between those two moments.
    int64_t offset = LocalOffsetAtUtc(seconds);
    offset = LocalOffsetAtUtc(seconds - offset);
    int64_t utc = ticks - offset * TimeSpan::TicksPerSecond;
    if (utc < 0)
        utc = 0;
    if (utc > MaxTicks)
        utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

String DateTime::ToString() const {
    return ToString(String(u"G"));
}

String DateTime::ToString(const String& format) const {
    // The temporary shared pointer lives until the end of this full expression, so the data stays
    // valid throughout the call even if another thread replaces the current info.
    return ToString(format, *DateTimeFormatInfo::CurrentInfo());
}

// An empty format means "G". Exactly one character is always a standard format letter, and
// anything longer is a custom pattern, so a single custom field has to be written with a percent
// sign, as in "%d".
String DateTime::ToString(const String& format, const DateTimeFormatInfo& info) const {
    std::u16string_view pattern = format.View();
    String storage;
    if (pattern.empty())
        pattern = u"G";
    if (pattern.size() == 1) {
        const String& expanded = ExpandStandardDateFormat(pattern[0], info, storage);
        DateTime value = *this;
        // These patterns write a literal "GMT" or "Z", so a local value is converted first to
        // match that text. A value of unspecified kind is written as it stands.
        if (pattern[0] == u'r' || pattern[0] == u'R' || pattern[0] == u'u')
            value = value.kind == DateTimeKind::Local ? value.ToUniversalTime() : value;
        // The interchange formats use the invariant names and separators, so their output does not
        // change with the current culture. The pattern itself has already been chosen by then;
        // only the names and separators are switched.
        const DateTimeFormatInfo& used = (pattern[0] == u'r' || pattern[0] == u'R' || pattern[0] == u'o' ||
                                          pattern[0] == u'O' || pattern[0] == u's' || pattern[0] == u'u')
                                             ? DateTimeFormatInfo::InvariantInfo()
                                             : info;
        return FormatCustom(value, expanded.View(), used);
    }
    return FormatCustom(*this, pattern, info);
}

String DateTime::ToShortDateString() const {
    return ToString(String(u"d"));
}

String DateTime::ToLongTimeString() const {
    return ToString(String(u"T"));
}

// --- Parsing ---------------------------------------------------------------------------------------------------

namespace {

// Case-insensitive prefix test for ASCII letters; other characters must match exactly. An empty
// word does not match, since it would succeed without advancing the position. `at` must not exceed
// the text length, because the subtraction is unsigned. No word boundary is required after the
// match.
bool MatchWord(std::u16string_view text, size_t at, const String& word) {
    const std::u16string_view w = word.View();
    if (w.empty() || text.size() - at < w.size())
        return false;
    for (size_t i = 0; i < w.size(); ++i) {
        char16_t a = text[at + i], b = w[i];
        if (a >= u'a' && a <= u'z')
            a = char16_t(a - 32);
        if (b >= u'a' && b <= u'z')
            b = char16_t(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

// The comma counts as white space, so "March 5, 2024" and "March 5 2024" produce the same tokens.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u',';
}

// The index of the first of `count` names found at `at` (moving past it), or -1.
int ReadName(std::u16string_view text, size_t& at, const String* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (MatchWord(text, at, names[i])) {
            at += size_t(names[i].Length());
            return i;
        }
    }
    return -1;
}

// Works in two phases: the loop gathers numbers, words and markers, and the rest assigns meaning
// once the count of numbers is known. In "2024-03-05T06:07:08.25Z" the numbers are 2024, 3, 5, 6,
// 7, 8 and 25, the time starts at index 3, and the three before it form the date. `result` is
// written only on success.
bool TryParseGeneral(std::u16string_view text, const DateTimeFormatInfo& info, DateTime& result) {
    // Tokens: numbers (with the separator that follows), month names, AM/PM, T, Z and offsets.
    int64_t numbers[8];
    int numberDigits[8];
    char16_t separators[8];
    int numberCount = 0;
    int monthByName = 0;
    int ampm = 0; // 1 AM, 2 PM
    bool utc = false;
    bool hasOffset = false;
    int64_t offsetMinutes = 0;
    int timeStart = -1; // index of the first number that belongs to the time
    size_t at = 0;
    while (at < text.size()) {
        const char16_t c = text[at];
        if (IsSpace(c)) {
            ++at;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            if (numberCount == 8)
                return false;
            int digits = 0;
            int64_t value = 0;
            if (!ReadNumber(text, at, value, digits, 9))
                return false;
            numbers[numberCount] = value;
            numberDigits[numberCount] = digits;
            // The character after the number is recorded before it is skipped, because it carries
            // meaning later: a colon marks the start of the time, and a point after the seconds
            // marks a fraction.
            separators[numberCount] = at < text.size() ? text[at] : char16_t(0);
            if (separators[numberCount] == u':' && timeStart < 0)
                timeStart = numberCount;
            ++numberCount;
            if (at < text.size() && (text[at] == u'/' || text[at] == u'-' || text[at] == u'.' || text[at] == u':'))
                ++at;
            continue;
        }
        if ((c == u'T' || c == u't') && numberCount == 3) {
            ++at;
            continue;
        }
        if ((c == u'Z' || c == u'z') && (at + 1 == text.size())) {
            utc = true;
            ++at;
            continue;
        }
        if ((c == u'+' || c == u'-') && timeStart >= 0) {
            const int sign = c == u'-' ? -1 : 1;
            ++at;
            int64_t hours = 0, minutes = 0;
            int digits = 0;
            if (!ReadNumber(text, at, hours, digits, 2))
                return false;
            if (at < text.size() && text[at] == u':') {
                ++at;
                if (!ReadNumber(text, at, minutes, digits, 2))
                    return false;
            }
            hasOffset = true;
            offsetMinutes = sign * (hours * 60 + minutes);
            continue;
        }
        if (MatchWord(text, at, info.amDesignator)) {
            ampm = 1;
            at += size_t(info.amDesignator.Length());
            continue;
        }
        if (MatchWord(text, at, info.pmDesignator)) {
            ampm = 2;
            at += size_t(info.pmDesignator.Length());
            continue;
        }
        bool matched = false;
        for (int m = 0; m < 12 && !matched; ++m) {
            // The full name is tried before the abbreviation. Otherwise "March" would match "Mar"
            // and leave "ch" behind, which no token accepts.
            for (const String* name : {&info.monthNames[m], &info.abbreviatedMonthNames[m]}) {
                if (MatchWord(text, at, *name)) {
                    monthByName = m + 1;
                    at += size_t(name->Length());
                    matched = true;
                    break;
                }
            }
        }
        // Day names are recognised so that they can be skipped; they have no influence on the
        // resulting date.
        for (int d = 0; d < 7 && !matched; ++d) {
            for (const String* name : {&info.dayNames[d], &info.abbreviatedDayNames[d]}) {
                if (MatchWord(text, at, *name)) {
                    at += size_t(name->Length());
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            return false;
    }

    // The numbers before the time are the date, so the date has to be written ahead of the time.
    // Without a colon all numbers belong to the date.
    const int dateCount = timeStart < 0 ? numberCount : timeStart;
    int64_t year = 0, month = 0, day = 0;
    if (monthByName != 0) {
        // "dd MMMM yyyy", "MMMM dd, yyyy", "MMMM yyyy" forms.
        if (dateCount == 2) {
            if (numberDigits[0] >= 3) {
                year = numbers[0];
                day = numbers[1];
            } else {
                day = numbers[0];
                year = numbers[1];
            }
        } else if (dateCount == 1) {
            day = numbers[0];
            year = DateTime::Now().Year();
        } else {
            return false;
        }
        month = monthByName;
    } else if (dateCount == 3) {
        // The decision uses the digits written, not the value: a first number of three or more
        // digits is a year, so "2024-03-05" is read as year, month, day in any culture.
        if (numberDigits[0] >= 3) {
            year = numbers[0];
            month = numbers[1];
            day = numbers[2];
        } else {
            // The culture's order; the invariant culture's is month/day/year.
            const std::u16string_view pattern = info.shortDatePattern.View();
            // Only the relative position of the first "d" and the first "M" counts. In
            // "MM/dd/yyyy" they are at 3 and 0, so 3/5/2024 is 5 March; a pattern starting with
            // "dd" would make it 3 May.
            const size_t d = pattern.find(u'd'), m = pattern.find(u'M');
            if (d != std::u16string_view::npos && m != std::u16string_view::npos && d < m) {
                day = numbers[0];
                month = numbers[1];
            } else {
                month = numbers[0];
                day = numbers[1];
            }
            year = numbers[2];
            // A year of one or two digits is placed in the range 1930 to 2029: 24 becomes 2024 and
            // 75 becomes 1975. A year written "0024" has four digits and stays year 24.
            if (numberDigits[2] <= 2)
                year += year < 30 ? 2000 : 1900;
        }
    } else if (dateCount == 2) {
        const DateTime today = DateTime::Now();
        year = today.Year();
        month = numbers[0];
        day = numbers[1];
    } else if (dateCount == 0 && timeStart >= 0) {
        // A time without a date refers to the current local day, so the result depends on when the
        // text is parsed.
        const DateTime today = DateTime::Now();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    } else {
        return false;
    }

    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    if (timeStart >= 0) {
        const int timeCount = numberCount - timeStart;
        if (timeCount < 2 || timeCount > 4)
            return false;
        hour = numbers[timeStart];
        minute = numbers[timeStart + 1];
        if (timeCount >= 3)
            second = numbers[timeStart + 2];
        if (timeCount == 4) {
            // A fourth number is valid only as a fraction of the seconds, so "1:02:03:04" is
            // refused. With ".25" two digits were read, and five multiplications by ten give
            // 2500000 ticks, a quarter of a second.
            if (separators[timeStart + 2] != u'.' || numberDigits[timeStart + 3] > 7)
                return false;
            fraction = numbers[timeStart + 3];
            for (int k = numberDigits[timeStart + 3]; k < 7; ++k)
                fraction *= 10;
        }
    } else if (numberCount != dateCount) {
        return false;
    }
    if (ampm != 0) {
        // With a designator the hour has to be 1 to 12. Taking it modulo 12 handles both special
        // hours: 12 AM becomes 0, 12 PM becomes 0 + 12 = 12, and 3 PM becomes 15. A designator
        // without a time fails here because the hour is still 0.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (ampm == 2 ? 12 : 0);
    }
    // The order matters: DaysInMonth throws for a year or month out of range, and the earlier
    // tests stop the evaluation before it is called. That is what lets TryParse report false for
    // such input.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(int32_t(year), int32_t(month)) || hour > 23 || minute > 59 || second > 59)
        return false;
    DateTime value{int32_t(year), int32_t(month), int32_t(day), int32_t(hour), int32_t(minute), int32_t(second)};
    value.ticks += fraction;
    if (utc || hasOffset) {
        // An offset states how far local time is ahead, so it is subtracted: 10:00 with +02:30 is
        // 150 minutes less, 07:30 universal. After "Z" alone the offset is zero.
        value.ticks -= offsetMinutes * TimeSpan::TicksPerMinute;
        // The ticks were changed directly, bypassing the constructor's check, so the range has to
        // be tested again here.
        if (value.ticks < 0 || value.ticks > DateTime::MaxTicks)
            return false;
        // The kind must be set before the conversion, which relies on it. Text with "Z" or an
        // offset therefore comes back as local time, and its fields may differ from the ones
        // written.
        value.kind = DateTimeKind::Utc;
        value = value.ToLocalTime();
    }
    result = value;
    return true;
}

// Walks the format and the text side by side, `i` in one and `at` in the other, and fails at the
// first mismatch. `at` moves only past characters that matched, so it cannot exceed the text
// length and the substr calls stay valid.
bool TryParseExactImpl(std::u16string_view text, std::u16string_view format, const DateTimeFormatInfo& info,
                       DateTime& result) {
    // Fields absent from the format keep these values, so a format with only a time gives a date
    // of 1 January of year 1, not today as in TryParseGeneral.
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    int ampm = 0;
    bool twelveHour = false;
    size_t at = 0;
    size_t i = 0;
    // Stops after maxDigits even if more digits follow, which lets fields stand side by side:
    // "yyyyMMdd" splits "20240305" into 2024, 03 and 05. ReadNumber would instead refuse the long
    // run.
    auto readFixed = [&](int minDigits, int maxDigits, int64_t& value) {
        int digits = 0;
        value = 0;
        while (at < text.size() && digits < maxDigits && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at++] - u'0');
            ++digits;
        }
        return digits >= minDigits;
    };
    while (i < format.size()) {
        const char16_t ch = format[i];
        int count = 1;
        switch (ch) {
        case u'y':
            count = RepeatCount(format, i);
            // One or two letters accept one or two digits, and "yyy" accepts three or four. Longer
            // runs need exactly as many digits as there are letters.
            if (!readFixed(count <= 2 ? 1 : count, count <= 2 ? 2 : std::max(count, 4), year))
                return false;
            if (count <= 2)
                year += year < 30 ? 2000 : 1900;
            break;
        case u'M':
            count = RepeatCount(format, i);
            if (count <= 2) {
                // The letter count is the minimum and two the maximum: "M" accepts both "3" and
                // "12", while "MM" needs "03".
                if (!readFixed(count, 2, month))
                    return false;
            } else {
                const int m = ReadName(text, at, count == 3 ? info.abbreviatedMonthNames : info.monthNames, 12);
                if (m < 0)
                    return false;
                month = m + 1;
            }
            break;
        case u'd':
            count = RepeatCount(format, i);
            if (count <= 2) {
                if (!readFixed(count, 2, day))
                    return false;
            } else if (ReadName(text, at, count == 3 ? info.abbreviatedDayNames : info.dayNames, 7) < 0) {
                return false;
            }
            break;
        case u'H':
        case u'h':
            count = RepeatCount(format, i);
            if (!readFixed(count >= 2 ? 2 : 1, 2, hour))
                return false;
            twelveHour = ch == u'h';
            break;
        case u'm':
            count = RepeatCount(format, i);
            if (!readFixed(count >= 2 ? 2 : 1, 2, minute))
                return false;
            break;
        case u's':
            count = RepeatCount(format, i);
            if (!readFixed(count >= 2 ? 2 : 1, 2, second))
                return false;
            break;
        case u'f':
        case u'F': {
            count = RepeatCount(format, i);
            if (count > 7 || !readFixed(ch == u'f' ? count : 0, count, fraction))
                return false;
            break;
        }
        case u't':
            count = RepeatCount(format, i);
            if (MatchWord(text, at, info.amDesignator)) {
                ampm = 1;
                at += size_t(info.amDesignator.Length());
            } else if (MatchWord(text, at, info.pmDesignator)) {
                ampm = 2;
                at += size_t(info.pmDesignator.Length());
            } else {
                return false;
            }
            break;
        case u':':
        case u'/': {
            const String& separator = ch == u':' ? info.timeSeparator : info.dateSeparator;
            if (text.substr(at, size_t(separator.Length())) != separator.View())
                return false;
            at += size_t(separator.Length());
            break;
        }
        case u'\'':
        case u'"': {
            std::u16string literal;
            i = AppendQuoted(literal, format, i + 1, ch);
            if (text.substr(at, literal.size()) != literal)
                return false;
            // AppendQuoted has already moved `i` past the closing quote, so only the text position
            // still has to advance before continuing.
            at += literal.size();
            continue;
        }
        case u'\\':
            if (i + 1 >= format.size() || at >= text.size() || text[at] != format[i + 1])
                return false;
            ++at;
            count = 2;
            break;
        case u'%':
            ++i;
            continue;
        default:
            if (at >= text.size() || text[at] != ch)
                return false;
            ++at;
            break;
        }
        i += size_t(count);
    }
    // Text left over after the last format character is a mismatch, so trailing blanks are refused
    // unless the format contains them.
    if (at != text.size())
        return false;
    // Either an "h" field or a designator selects the 12-hour reading. Hour 12 then becomes 0
    // unless PM adds 12, so "12" under "hh" with no designator means midnight.
    if (twelveHour || ampm != 0) {
        if (hour > 12)
            return false;
        hour = hour % 12 + (ampm == 2 ? 12 : 0);
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(int32_t(year), int32_t(month)) || hour > 23 || minute > 59 || second > 59)
        return false;
    DateTime value{int32_t(year), int32_t(month), int32_t(day), int32_t(hour), int32_t(minute), int32_t(second)};
    value.ticks += fraction;
    result = value;
    return true;
}

} // namespace

DateTime DateTime::Parse(const String& text) {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
    DateTime result;
    if (!TryParseGeneral(text.View(), *DateTimeFormatInfo::CurrentInfo(), result))
        ThrowBadDateTime();
    return result;
}

bool DateTime::TryParse(const String& text, DateTime& result) {
    // Resets the output so that null or malformed text leaves a default value behind.
    result = DateTime();
    return !text.IsNull() && TryParseGeneral(text.View(), *DateTimeFormatInfo::CurrentInfo(), result);
}

// Either argument being null is reported by name, whereas an empty format goes through
// TryParseExact and ends as a FormatException.
DateTime DateTime::ParseExact(const String& text, const String& format) {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
    if (format.IsNull())
        throw ArgumentNullException(u"format");
    DateTime result;
    if (!TryParseExact(text, format, result))
        ThrowBadDateTime();
    return result;
}

bool DateTime::TryParseExact(const String& text, const String& format, DateTime& result) {
    result = DateTime();
    if (text.IsNull() || format.IsNull() || format.Length() == 0)
        return false;
    // Held in a named variable because `pattern` may become a view into one of its strings and is
    // used across several statements. `storage` is declared at the same level for the same reason,
    // for patterns assembled on demand.
    const std::shared_ptr<const DateTimeFormatInfo> info = DateTimeFormatInfo::CurrentInfo();
    std::u16string_view pattern = format.View();
    String storage;
    // The one-letter rule is the same as in ToString, so a standard letter is expanded before the
    // walk and a lone custom field needs the percent sign.
    if (pattern.size() == 1)
        pattern = ExpandStandardDateFormat(pattern[0], *info, storage).View();
    return TryParseExactImpl(text.View(), pattern, *info, result);
}

} // namespace System
