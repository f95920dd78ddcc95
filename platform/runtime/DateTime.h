#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/String.h"

namespace System {

// A duration in ticks of 100 ns, as the script runtime keeps it.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t value) : ticks(value) {}
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static TimeSpan Zero() { return TimeSpan(); }
    // Fractions are rounded to the nearest millisecond, as the runtime does; out of range throws OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromTicks(int64_t value) { return TimeSpan(value); }

    int64_t Ticks() const { return ticks; }
    int32_t Days() const { return int32_t(ticks / TicksPerDay); }
    int32_t Hours() const { return int32_t((ticks / TicksPerHour) % 24); }
    int32_t Minutes() const { return int32_t((ticks / TicksPerMinute) % 60); }
    int32_t Seconds() const { return int32_t((ticks / TicksPerSecond) % 60); }
    int32_t Milliseconds() const { return int32_t((ticks / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return double(ticks) / double(TicksPerDay); }
    double TotalHours() const { return double(ticks) / double(TicksPerHour); }
    double TotalMinutes() const { return double(ticks) / double(TicksPerMinute); }
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    double TotalMilliseconds() const;

    TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }
    TimeSpan Negate() const { return TimeSpan(-ticks); }
    TimeSpan Add(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    TimeSpan Subtract(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    TimeSpan operator-() const { return Negate(); }
    friend auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    String ToString() const;
    // "c", "g", "G" or a custom pattern of d, h, m, s, f, F and quoted text.
    String ToString(const String& format) const;
    // "[-][d.]h:m[:s[.f]]" or a number of days; malformed text throws FormatException.
    static TimeSpan Parse(const String& text);
    static bool TryParse(const String& text, TimeSpan& result);
};

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The culture data of date and time texts. The current one starts as the invariant culture's and may be replaced
// (the game's device culture); it is read by every format and parse that takes no format info.
struct DateTimeFormatInfo {
    String dayNames[7];
    String abbreviatedDayNames[7];
    String monthNames[12];
    String abbreviatedMonthNames[12];
    String amDesignator;
    String pmDesignator;
    String dateSeparator;
    String timeSeparator;
    String shortDatePattern;
    String longDatePattern;
    String shortTimePattern;
    String longTimePattern;
    String fullDateTimePattern;
    String monthDayPattern;
    String yearMonthPattern;

    static const DateTimeFormatInfo& InvariantInfo();
    // The holder keeps the data alive for the caller even if another thread replaces it meanwhile.
    static std::shared_ptr<const DateTimeFormatInfo> CurrentInfo();
    static void SetCurrentInfo(const DateTimeFormatInfo& info);
};

// A date and time in ticks of 100 ns since 0001-01-01 00:00, with its kind. Comparisons ignore the kind.
struct DateTime {
    static constexpr int64_t MaxTicks = 3155378975999999999LL;
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks throw ArgumentOutOfRangeException.
    explicit DateTime(int64_t value, DateTimeKind dateKind = DateTimeKind::Unspecified);
    // Fields out of range (month 13, February 30...) throw ArgumentOutOfRangeException.
    DateTime(int32_t year, int32_t month, int32_t day);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind dateKind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind dateKind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // The system clock: local time, universal time, and local midnight today.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t DayOfYear() const;
    System::DayOfWeek DayOfWeek() const { return System::DayOfWeek(int32_t((ticks / TimeSpan::TicksPerDay + 1) % 7)); }
    int32_t Hour() const { return int32_t((ticks / TimeSpan::TicksPerHour) % 24); }
    int32_t Minute() const { return int32_t((ticks / TimeSpan::TicksPerMinute) % 60); }
    int32_t Second() const { return int32_t((ticks / TimeSpan::TicksPerSecond) % 60); }
    int32_t Millisecond() const { return int32_t((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // Results outside the representable range throw ArgumentOutOfRangeException.
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.ticks); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
    DateTime AddMinutes(double value) const { return AddMilliseconds(value * 60000.0); }
    DateTime AddHours(double value) const { return AddMilliseconds(value * 3600000.0); }
    DateTime AddDays(double value) const { return AddMilliseconds(value * 86400000.0); }
    // The day is cut to the target month's length (January 31 + 1 month = February 28 or 29).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const { return AddMonths(years * 12); }
    TimeSpan Subtract(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    DateTime Subtract(TimeSpan value) const { return AddTicks(-value.ticks); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
    static int32_t Compare(const DateTime& a, const DateTime& b) { return a.ticks < b.ticks ? -1 : (a.ticks > b.ticks); }

    // Conversions through the machine's time zone; a value already of the target kind is returned unchanged.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The general form of the current culture (short date, a blank, long time).
    String ToString() const;
    // Standard ("d", "D", "f", "F", "g", "G", "M", "o", "r", "s", "t", "T", "u", "Y") or custom ("yyyy/MM/dd
    // HH-mm-ss", "dddd", quoted text, "\\" escapes) formats; an unknown standard letter throws FormatException.
    String ToString(const String& format) const;
    String ToString(const String& format, const DateTimeFormatInfo& info) const;
    String ToShortDateString() const;
    String ToLongTimeString() const;

    // The general parse: a date of numbers in year/month/day order when the first has four digits, else the
    // culture's month/day/year, separated by "/", "-" or "."; an optional time h:m[:s[.fraction]] with "AM"/"PM";
    // the ISO form with "T", "Z" and offsets; month names. Unrecognised text throws FormatException.
    static DateTime Parse(const String& text);
    static bool TryParse(const String& text, DateTime& result);
    // Text that matches the custom format exactly.
    static DateTime ParseExact(const String& text, const String& format);
    static bool TryParseExact(const String& text, const String& format, DateTime& result);
};

} // namespace System
