#pragma once

#include <cstdint>
#include <limits>

#include "platform/runtime/String.h"

namespace System {

// Text forms of the script runtime's numbers (invariant culture: "." decimal point, "," groups of three, "NaN",
// "Infinity", "-Infinity"). Formats are the runtime's standard ones (a letter and up to two digits: C, D, E, F,
// G, N, P, R, X) or custom patterns ("0", "#", ".", ",", "%", "E+0", quoted text, "\\", sections split by ";").
// A format the runtime rejects throws FormatException. The default text of a float or double is the shortest text
// that reads back as the same value, laid out like "G" (scientific from 1E+07 for floats, 1E+15 for doubles, and
// below 1E-04: 0.1 -> "0.1", 0.00001 -> "1E-05", 1e10 -> "1E+10"); explicit formats first round floats to 7 and
// doubles to 15 significant digits, then to the format's digits, halves away from zero.
namespace Number {
String FormatInt64(int64_t value, const String& format, int bits);
String FormatUInt64(uint64_t value, const String& format, int bits);
String FormatDouble(double value, const String& format, bool isSingle);
} // namespace Number

struct Int32 {
    static constexpr int32_t MaxValue = std::numeric_limits<int32_t>::max();
    static constexpr int32_t MinValue = std::numeric_limits<int32_t>::min();
    static String ToString(int32_t value);
    static String ToString(int32_t value, const String& format) { return Number::FormatInt64(value, format, 32); }
    // Leading and trailing white space and one sign are allowed. A null text throws ArgumentNullException, a bad
    // one FormatException, one out of range OverflowException.
    static int32_t Parse(const String& text);
    static bool TryParse(const String& text, int32_t& result);
};

struct Int64 {
    static constexpr int64_t MaxValue = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MinValue = std::numeric_limits<int64_t>::min();
    static String ToString(int64_t value);
    static String ToString(int64_t value, const String& format) { return Number::FormatInt64(value, format, 64); }
    static int64_t Parse(const String& text);
    static bool TryParse(const String& text, int64_t& result);
};

struct UInt32 {
    static String ToString(uint32_t value) { return Number::FormatUInt64(value, String(), 32); }
    static String ToString(uint32_t value, const String& format) { return Number::FormatUInt64(value, format, 32); }
};

struct UInt64 {
    static String ToString(uint64_t value) { return Number::FormatUInt64(value, String(), 64); }
    static String ToString(uint64_t value, const String& format) { return Number::FormatUInt64(value, format, 64); }
};

struct Single {
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float MaxValue = std::numeric_limits<float>::max();
    static constexpr float MinValue = -std::numeric_limits<float>::max();
    static constexpr float PositiveInfinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    static bool IsNaN(float value) { return value != value; }
    static bool IsInfinity(float value) { return value == PositiveInfinity || value == NegativeInfinity; }
    static String ToString(float value) { return Number::FormatDouble(value, String(), true); }
    static String ToString(float value, const String& format) { return Number::FormatDouble(value, format, true); }
    // White space, a sign, digits with "," groups, a fraction, an exponent, or "Infinity", "-Infinity", "NaN".
    // A value past the float range throws OverflowException.
    static float Parse(const String& text);
    static bool TryParse(const String& text, float& result);
};

struct Double {
    static constexpr double Epsilon = std::numeric_limits<double>::denorm_min();
    static constexpr double MaxValue = std::numeric_limits<double>::max();
    static constexpr double MinValue = -std::numeric_limits<double>::max();
    static constexpr double PositiveInfinity = std::numeric_limits<double>::infinity();
    static constexpr double NegativeInfinity = -std::numeric_limits<double>::infinity();
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static bool IsNaN(double value) { return value != value; }
    static bool IsInfinity(double value) { return value == PositiveInfinity || value == NegativeInfinity; }
    static String ToString(double value) { return Number::FormatDouble(value, String(), false); }
    static String ToString(double value, const String& format) { return Number::FormatDouble(value, format, false); }
    static double Parse(const String& text);
    static bool TryParse(const String& text, double& result);
};

struct Boolean {
    static String ToString(bool value) { return String(value ? u"True" : u"False"); }
    // "True" or "False" in any case, with white space around; anything else throws FormatException.
    static bool Parse(const String& text);
    static bool TryParse(const String& text, bool& result);
};

} // namespace System
