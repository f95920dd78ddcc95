/*
 * Turns numbers into text and text into numbers by invariant-culture rules. Formatting, apart from
 * hexadecimal and plain integer text, breaks a value into a NumberBuffer of decimal digits, scale
 * and sign, rounds that buffer in place and lays it out by a standard letter format or a custom
 * pattern. Parsing trims the text, reads it and reports a result; the Parse methods turn a failure
 * into an exception, while the TryParse methods answer false. Nothing is kept between calls:
 * buffer and output belong to the call that made them.
 */
#include "platform/runtime/Number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/runtime/Exception.h"

namespace System {

namespace {

// Invariant-culture symbols.
constexpr char16_t kNegativeSign = u'-';
constexpr char16_t kPositiveSign = u'+';
constexpr char16_t kDecimalSeparator = u'.';
constexpr char16_t kGroupSeparator = u',';
constexpr int kGroupSize = 3;
constexpr char16_t kCurrencySymbol = 0x00a4;
constexpr char16_t kPercentSymbol = u'%';
constexpr char16_t kPerMilleSymbol = 0x2030;

constexpr int kMaxDigits = 50;

// A number as significant decimal digits: value = 0.d1d2d3... x 10^scale. No trailing zeros; no digits for 0.
struct NumberBuffer {
    // ASCII digits ended by a zero char, which the layout code reads as "no digits left" and then
    // writes '0' where a place must still be filled. 1200 is held as "12" with scale 4, and 0.05
    // as "5" with scale -1.
    char digits[kMaxDigits + 2] = {};
    int32_t scale = 0;
    bool negative = false;
    int precision = 0; // the type's default "G" precision
    bool isFloat = false;
};

[[noreturn]] void ThrowBadFormatSpecifier() {
    throw FormatException(u"Format specifier was invalid.");
}

void StripTrailingZeros(NumberBuffer& number) {
    int length = int(std::strlen(number.digits));
    while (length > 0 && number.digits[length - 1] == '0')
        --length;
    number.digits[length] = 0;
    if (length == 0) {
        number.scale = 0;
    }
}

void UInt64ToNumber(uint64_t value, NumberBuffer& number) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    const int length = int(result.ptr - text);
    if (value == 0) {
        number.digits[0] = 0;
        number.scale = 0;
        return;
    }
    // The zeros leave the text but not the scale: 1200 is copied as "1200" with length 4 and ends
    // as "12" with scale 4, which reads as 0.12 x 10^4.
    std::memcpy(number.digits, text, size_t(length));
    number.digits[length] = 0;
    number.scale = length;
    StripTrailingZeros(number);
    number.scale = length;
}

// The sign of the value; a zero becomes no digits at scale 0 (and reports it).
bool ZeroToNumber(double value, NumberBuffer& number) {
    // A negative zero gets no sign, so -0.0 prints as 0. A value that becomes zero later, by
    // rounding, loses its sign in RoundNumber.
    number.negative = std::signbit(value) && value != 0.0;
    if (value != 0.0)
        return false;
    number.digits[0] = 0;
    number.scale = 0;
    return true;
}

// The digits and scale of a non-zero value written "d.ddde±x", trailing zeros dropped.
void ScientificTextToNumber(const char* text, NumberBuffer& number) {
    // The point is skipped and the digits run together. The text has its point after the first
    // digit and the buffer has it before, so the scale is one more than the written exponent:
    // "1.25e+02" gives "125" with scale 3.
    int n = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            number.digits[n++] = *p;
    number.digits[n] = 0;
    number.scale = std::atoi(p + 1) + 1;
    const int32_t scale = number.scale;
    StripTrailingZeros(number);
    if (number.digits[0] != 0)
        number.scale = scale;
}

// Correctly rounded digits of the value at `precision` significant digits.
void DoubleToNumber(double value, int precision, NumberBuffer& number) {
    if (ZeroToNumber(value, number))
        return;
    char text[64];
    // The e conversion writes one digit before the point, so precision - 1 digits after it make
    // `precision` significant digits. The sign is already in the buffer, hence the absolute value.
    std::snprintf(text, sizeof(text), "%.*e", precision - 1, std::fabs(value));
    ScientificTextToNumber(text, number);
}

// The shortest digits that read back as the same value of the type.
void ShortestToNumber(double value, bool isSingle, NumberBuffer& number) {
    if (ZeroToNumber(value, number))
        return;
    // A single goes through the float overload: 0.1f then gives the one digit 1, where its value
    // widened to double would give 0.10000000149011612. to_chars writes no terminating zero, so
    // one is stored before the text is scanned.
    char text[64];
    const auto result = isSingle ? std::to_chars(text, text + sizeof(text), std::fabs(float(value)),
                                                 std::chars_format::scientific)
                                 : std::to_chars(text, text + sizeof(text), std::fabs(value),
                                                 std::chars_format::scientific);
    *result.ptr = 0;
    ScientificTextToNumber(text, number);
}

// Rounds to `position` digits, halves away from zero; a result of zero loses its sign.
void RoundNumber(NumberBuffer& number, int position) {
    // `position` counts from the first significant digit; for a fixed number of decimals callers
    // pass the scale plus that number. 19.96 at one decimal is "1996" with scale 2 and position 3:
    // the 6 rounds up, the 9s before it are dropped and the 1 becomes 2, leaving "2" with scale 2,
    // which prints as 20.0.
    char* digits = number.digits;
    int i = 0;
    while (i < position && digits[i] != 0)
        ++i;
    if (i == position && position >= 0 && digits[i] >= '5') {
        while (i > 0 && digits[i - 1] == '9')
            --i;
        if (i > 0) {
            digits[i - 1]++;
        } else {
            // The kept digits were all 9, or none was kept, so the carry makes a new leading digit
            // one place higher. 9.96 at one decimal is "996" with scale 1 and becomes "1" with
            // scale 2; 0.5 at no decimals becomes 1 in the same way.
            number.scale++;
            digits[0] = '1';
            i = 1;
        }
    } else {
        // A negative position means that even the first digit lies too far right to round up into
        // the last place wanted. 0.0001 at two decimals has scale -3 and position -1, so it
        // becomes zero.
        if (i > position && position < 0)
            i = 0;
        while (i > 0 && digits[i - 1] == '0')
            --i;
    }
    if (i <= 0) {
        i = 0;
        number.scale = 0;
        number.negative = false;
    }
    digits[i] = 0;
}

// Reads a standard format ("F2", "D", "x8"); 0 for a custom pattern. `digits` is -1 when none is given.
char16_t ParseFormatSpecifier(std::u16string_view format, int& digits) {
    // At most two digits may follow the letter, and nothing after them. "F2" gives F and 2, "F"
    // gives F and -1, while "F123" and "0.00" answer 0 and are then read as custom patterns.
    digits = -1;
    if (format.empty())
        return u'G';
    const char16_t letter = format[0];
    if (!((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z')))
        return 0;
    size_t i = 1;
    int n = -1;
    if (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        n = format[i++] - u'0';
        if (i < format.size() && format[i] >= u'0' && format[i] <= u'9')
            n = n * 10 + (format[i++] - u'0');
    }
    if (i != format.size())
        return 0;
    digits = n;
    return letter;
}

void AppendDigitsFromAscii(std::u16string& out, const char* text) {
    for (; *text != 0; ++text)
        out.push_back(char16_t(*text));
}

// The sign is written apart from the number, so the zero padding counts digits only. The value 4
// with three digits and a plus sign gives "E+004"; an exponent longer than minDigits is written in
// full.
void FormatExponent(std::u16string& out, int value, char16_t expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back(kNegativeSign);
        value = -value;
    } else if (positiveSign) {
        out.push_back(kPositiveSign);
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%0*d", minDigits, value);
    AppendDigitsFromAscii(out, text);
}

// The integer part with or without group separators, then the fraction padded to `fractionDigits`.
void FormatFixed(std::u16string& out, const NumberBuffer& number, int fractionDigits, bool groups) {
    // digitPosition counts the integer digits still to write and reaches 0 at the decimal point.
    // With a scale of zero or less there are none, and a single 0 is written in their place.
    const char* digit = number.digits;
    int digitPosition = number.scale;
    if (digitPosition > 0) {
        std::u16string integer;
        do {
            integer.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
        } while (--digitPosition > 0);
        if (groups) {
            const size_t length = integer.size();
            for (size_t i = 0; i < length; ++i) {
                // Groups are counted from the right: 12345 has length 5, and at i = 2 the three
                // digits left make a full group, so the text becomes 12,345.
                if (i > 0 && (length - i) % kGroupSize == 0)
                    out.push_back(kGroupSeparator);
                out.push_back(integer[i]);
            }
        } else {
            out += integer;
        }
    } else {
        out.push_back(u'0');
    }
    if (fractionDigits > 0) {
        out.push_back(kDecimalSeparator);
        // A negative scale gives the number of zeros between the point and the first digit: 0.05
        // has scale -1, so one zero goes out before the 5. The minimum keeps these zeros within
        // the requested fraction.
        if (digitPosition < 0) {
            const int zeroes = std::min(-digitPosition, fractionDigits);
            out.append(size_t(zeroes), u'0');
            digitPosition += zeroes;
            fractionDigits -= zeroes;
        }
        while (fractionDigits-- > 0)
            out.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
    }
}

// `digits` includes the digit before the point, so 1 means no point at all. 12345 as E2 arrives as
// "123" with scale 5 and digits = 3 and gives 1.23E+004; the exponent is one less than the scale
// because one digit stands before the point.
void FormatScientific(std::u16string& out, const NumberBuffer& number, int digits, char16_t expChar) {
    const char* digit = number.digits;
    out.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
    if (digits != 1)
        out.push_back(kDecimalSeparator);
    while (--digits > 0)
        out.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
    const int exponent = number.digits[0] == 0 ? 0 : number.scale - 1;
    FormatExponent(out, exponent, expChar, 3, true);
}

void FormatGeneral(std::u16string& out, const NumberBuffer& number, int maxDigits, char16_t expChar) {
    int digitPosition = number.scale;
    bool scientific = false;
    // Scales from -3 up to maxDigits are written out plainly: 0.0001 has scale -3 and stays as it
    // is, while 0.00001 has scale -4 and becomes 1E-05. maxDigits picks the layout only; rounding
    // is up to the caller, and the digits in the buffer are written to the last one.
    if (digitPosition > maxDigits || digitPosition < -3) {
        digitPosition = 1;
        scientific = true;
    }
    const char* digit = number.digits;
    if (digitPosition > 0) {
        do {
            out.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
        } while (--digitPosition > 0);
    } else {
        out.push_back(u'0');
    }
    if (*digit != 0 || digitPosition < 0) {
        out.push_back(kDecimalSeparator);
        while (digitPosition < 0) {
            out.push_back(u'0');
            ++digitPosition;
        }
        while (*digit != 0)
            out.push_back(char16_t(*digit++));
    }
    if (scientific)
        FormatExponent(out, number.scale - 1, expChar, 2, true);
}

// The standard formats shared by integers and floating point (D and X are handled by the integer path).
void NumberToString(std::u16string& out, NumberBuffer& number, char16_t format, int digits) {
    switch (format) {
    case u'C':
    case u'c': {
        if (digits < 0)
            digits = 2;
        RoundNumber(number, number.scale + digits);
        // Invariant patterns: "¤n" and "(¤n)".
        if (number.negative)
            out.push_back(u'(');
        out.push_back(kCurrencySymbol);
        FormatFixed(out, number, digits, true);
        if (number.negative)
            out.push_back(u')');
        return;
    }
    case u'F':
    case u'f':
    case u'N':
    case u'n': {
        if (digits < 0)
            digits = 2;
        // Rounding has to come before the sign is read, because it clears the sign of a value that
        // becomes zero: -0.001 as F2 gives 0.00, not -0.00. The other formats in this switch keep
        // the same order.
        RoundNumber(number, number.scale + digits);
        if (number.negative)
            out.push_back(kNegativeSign);
        FormatFixed(out, number, digits, format == u'N' || format == u'n');
        return;
    }
    case u'E':
    case u'e': {
        if (digits < 0)
            digits = 6;
        ++digits;
        RoundNumber(number, digits);
        if (number.negative)
            out.push_back(kNegativeSign);
        FormatScientific(out, number, digits, format);
        return;
    }
    case u'G':
    case u'g': {
        if (digits < 1)
            digits = number.precision;
        RoundNumber(number, digits);
        if (number.negative)
            out.push_back(kNegativeSign);
        FormatGeneral(out, number, digits, format == u'G' ? u'E' : u'e');
        return;
    }
    case u'P':
    case u'p': {
        if (digits < 0)
            digits = 2;
        // Raising the scale by 2 multiplies by 100 without touching the digits. The rounding
        // position must use the raised scale: 0.1234 goes from scale 0 to 2, keeps four digits and
        // prints as 12.34 %.
        number.scale += 2;
        RoundNumber(number, number.scale + digits);
        // Invariant patterns: "n %" and "-n %".
        if (number.negative)
            out.push_back(kNegativeSign);
        FormatFixed(out, number, digits, true);
        out.push_back(u' ');
        out.push_back(kPercentSymbol);
        return;
    }
    default:
        ThrowBadFormatSpecifier();
    }
}

// --- Custom patterns -------------------------------------------------------------------------------------------

char16_t At(std::u16string_view format, size_t i) {
    // Answering 0 past the end lets the pattern scans look ahead without testing the length. A
    // zero character inside a pattern therefore ends those scans too.
    return i < format.size() ? format[i] : char16_t(0);
}

// The start of section `section` (0 positive, 1 negative, 2 zero); 0 when the pattern has no such section.
size_t FindSection(std::u16string_view format, int section) {
    if (section == 0)
        return 0;
    // Semicolons inside quotes or after a backslash do not separate sections. In "0.0;(0.0);-"
    // section 1 starts at 4 and section 2 at 10. An empty section, like the middle one of "0;;z",
    // answers 0, so the first section serves instead.
    size_t src = 0;
    for (;;) {
        if (src >= format.size())
            return 0;
        const char16_t ch = format[src++];
        switch (ch) {
        case u'\'':
        case u'"':
            while (src < format.size() && format[src++] != ch) {
            }
            break;
        case u'\\':
            if (src < format.size())
                ++src;
            break;
        case u';':
            if (--section != 0)
                break;
            if (src < format.size() && format[src] != u';')
                return src;
            return 0;
        default:
            break;
        }
    }
}

// Goes over the chosen section twice. The first pass counts placeholders and finds the point, the
// commas and the scaling, which tells how many digits to round to. The second writes the text
// while digitPosition runs down from the leftmost integer place to 1, then 0 and below for the
// fraction.
void NumberToStringFormat(std::u16string& out, NumberBuffer& number, std::u16string_view format) {
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos, thousandCount = 0;
    bool scientific, thousandSeps;
    size_t section = FindSection(format, number.digits[0] == 0 ? 2 : (number.negative ? 1 : 0));
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7fffffff;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        char16_t ch;
        while ((ch = At(format, src)) != 0 && ch != u';') {
            ++src;
            switch (ch) {
            case u'#':
                ++digitCount;
                break;
            case u'0':
                if (firstDigit == 0x7fffffff)
                    firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case u'.':
                if (decimalPos < 0)
                    decimalPos = digitCount;
                break;
            case u',':
                // A comma matters only after a placeholder and before the point. Commas directly
                // before the point, or after the last placeholder, divide by 1000 each; elsewhere
                // they turn on group separators. "0,," ends with thousandPos 1 and thousandCount
                // 2, so the scale falls by 6 and 12345678 prints as 12.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case kPercentSymbol:
                scaleAdjust += 2;
                break;
            case kPerMilleSymbol:
                scaleAdjust += 3;
                break;
            case u'\'':
            case u'"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case u'\\':
                if (src < format.size())
                    ++src;
                break;
            case u'E':
            case u'e':
                // An E begins an exponent only when a 0 follows, with or without a sign between
                // them; otherwise it is ordinary text and does not change the rounding.
                if (At(format, src) == u'0' ||
                    ((At(format, src) == u'+' || At(format, src) == u'-') && At(format, src + 1) == u'0')) {
                    while (At(format, ++src) == u'0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (number.digits[0] != 0) {
            // 12.345 with "0.00" has scale 2, digitCount 3 and decimalPos 1, so 2 + 3 - 1 = 4
            // digits are kept and 12.35 comes out. In scientific layout the exponent takes up the
            // scale, so one digit is kept for each placeholder.
            number.scale += scaleAdjust;
            const int position = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, position);
            // The section was chosen before rounding, so a value that has just become zero may
            // need another one. The scan then starts over; with no digits left it takes the other
            // branch, and the loop ends.
            if (number.digits[0] == 0) {
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here on both count from the decimal point, with 1 for the last integer place and 0 for
    // the first fraction place. For "#000.0#" firstDigit goes from 1 to 3 and lastDigit from 5 to
    // -1, so a missing digit is written as 0 from place 3 down to place 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digitPosition, adjust;
    if (scientific) {
        digitPosition = decimalPos;
        adjust = 0;
    } else {
        digitPosition = number.scale > decimalPos ? number.scale : decimalPos;
        // The number of integer digits beyond the integer placeholders. 1234.5 with "0.0" gives 4
        // - 1 = 3, so 123 goes out ahead of the first placeholder. When negative, that many
        // leading placeholders have no digit and write 0 or nothing.
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted from the decimal point) after which a group separator goes.
    int separatorPositions[kMaxDigits * 4];
    int separatorCount = -1;
    if (thousandSeps) {
        // Positions are stored smallest first and used from the end. 1234567 with "#,##0" stores 3
        // and 6: one comma follows the digit at place 7 and the next the digit at place 4, giving
        // 1,234,567.
        const int totalDigits = digitPosition + (adjust < 0 ? adjust : 0);
        const int digitsShown = firstDigit > totalDigits ? firstDigit : totalDigits;
        int groupTotal = kGroupSize;
        while (digitsShown > groupTotal && separatorCount + 1 < int(std::size(separatorPositions))) {
            separatorPositions[++separatorCount] = groupTotal;
            groupTotal += kGroupSize;
        }
    }

    // The minus is added only for the first section. A section for negative numbers brings its own
    // marks, as the brackets in "0;(0)" do.
    if (number.negative && section == 0)
        out.push_back(kNegativeSign);

    bool decimalWritten = false;
    const char* digit = number.digits;
    size_t src = section;
    char16_t ch;
    auto appendSeparator = [&]() {
        if (thousandSeps && digitPosition > 1 && separatorCount >= 0 &&
            digitPosition == separatorPositions[separatorCount] + 1) {
            out.push_back(kGroupSeparator);
            --separatorCount;
        }
    };
    while ((ch = At(format, src)) != 0 && ch != u';') {
        ++src;
        // The point is part of this test so that a pattern without integer placeholders keeps the
        // integer digits: 12.5 with ".00" gives 12.50.
        if (adjust > 0 && (ch == u'#' || ch == u'0' || ch == u'.')) {
            while (adjust > 0) {
                out.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
                appendSeparator();
                --digitPosition;
                --adjust;
            }
        }
        switch (ch) {
        case u'#':
        case u'0': {
            char16_t c;
            if (adjust < 0) {
                ++adjust;
                c = digitPosition <= firstDigit ? u'0' : char16_t(0);
            } else {
                c = *digit != 0 ? char16_t(*digit++) : (digitPosition > lastDigit ? u'0' : char16_t(0));
            }
            if (c != 0) {
                out.push_back(c);
                appendSeparator();
            }
            --digitPosition;
            break;
        }
        case u'.':
            if (digitPosition != 0 || decimalWritten)
                break;
            // The point appears only if a digit will follow it: a 0 placeholder in the fraction,
            // or digits left over and a placeholder to take them. 3 with "#.##" gives plain 3.
            if (lastDigit < 0 || (decimalPos < digitCount && *digit != 0)) {
                out.push_back(kDecimalSeparator);
                decimalWritten = true;
            }
            break;
        case kPerMilleSymbol:
            out.push_back(kPerMilleSymbol);
            break;
        case kPercentSymbol:
            out.push_back(kPercentSymbol);
            break;
        case u',':
            break;
        case u'\'':
        case u'"':
            while (src < format.size() && format[src] != ch)
                out.push_back(format[src++]);
            if (src < format.size())
                ++src;
            break;
        case u'\\':
            if (src < format.size())
                out.push_back(format[src++]);
            break;
        case u'E':
        case u'e': {
            bool positiveSign = false;
            int minDigits = 0;
            if (scientific) {
                if (At(format, src) == u'0')
                    ++minDigits;
                else if (At(format, src) == u'+' && At(format, src + 1) == u'0')
                    positiveSign = true;
                else if (At(format, src) == u'-' && At(format, src + 1) == u'0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                // The first step passes either the sign or the 0 counted above, so "E+00" and
                // "E00" both end with two digits.
                while (At(format, ++src) == u'0')
                    ++minDigits;
                if (minDigits > 10)
                    minDigits = 10;
                // 12345 with "0.00E+00" has scale 5 and decimalPos 1, so the exponent is 4 and the
                // text 1.23E+04. Clearing the flag below makes a later E in the section plain
                // text.
                const int exponent = number.digits[0] == 0 ? 0 : number.scale - decimalPos;
                FormatExponent(out, exponent, ch, minDigits, positiveSign);
                scientific = false;
            } else {
                out.push_back(ch);
                if (At(format, src) == u'+' || At(format, src) == u'-')
                    out.push_back(format[src++]);
                while (At(format, src) == u'0')
                    out.push_back(format[src++]);
            }
            break;
        }
        default:
            out.push_back(ch);
            break;
        }
    }
}

String FormatIntegerNumber(NumberBuffer& number, uint64_t magnitudeBits, const String& format, int bits) {
    const std::u16string_view pattern = format.View();
    int digits;
    const char16_t specifier = ParseFormatSpecifier(pattern, digits);
    std::u16string out;
    switch (specifier) {
    case 0:
        NumberToStringFormat(out, number, pattern);
        break;
    case u'D':
    case u'd': {
        if (number.negative)
            out.push_back(kNegativeSign);
        // The length comes from the scale, which brings back the zeros stripped from the buffer:
        // 1200 is "12" with scale 4. The padding leaves the sign out of its count, so -42 as D5
        // gives -00042.
        std::u16string body;
        const char* digit = number.digits;
        for (int i = 0; i < number.scale; ++i)
            body.push_back(*digit != 0 ? char16_t(*digit++) : u'0');
        if (body.empty())
            body = u"0";
        if (digits > int(body.size()))
            out.append(size_t(digits) - body.size(), u'0');
        out += body;
        break;
    }
    case u'X':
    case u'x': {
        // Hexadecimal shows the two's complement bits cut to the type's width, so -1 at 32 bits
        // gives FFFFFFFF. The mask is left out at 64 bits because shifting a 64-bit value by 64 is
        // undefined.
        uint64_t value = magnitudeBits;
        if (bits < 64)
            value &= (uint64_t(1) << bits) - 1;
        const char* hex = specifier == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::u16string body;
        do {
            body.insert(body.begin(), char16_t(hex[value & 15]));
            value >>= 4;
        } while (value != 0);
        if (digits > int(body.size()))
            out.append(size_t(digits) - body.size(), u'0');
        out += body;
        break;
    }
    case u'R':
    case u'r':
        ThrowBadFormatSpecifier();
    default:
        NumberToString(out, number, specifier, digits);
        break;
    }
    return String(std::u16string_view(out));
}

} // namespace

namespace Number {

String FormatInt64(int64_t value, const String& format, int bits) {
    NumberBuffer number;
    // The digit count of the largest value at each width, so that G without a precision rounds
    // nothing away. The unsigned 64-bit maximum has one digit more, hence 20 in FormatUInt64.
    number.precision = bits == 64 ? 19 : (bits == 32 ? 10 : (bits == 16 ? 5 : 3));
    // Unsigned negation gives the right magnitude even for the smallest int64, whose positive
    // counterpart does not fit the signed type: it becomes 9223372036854775808.
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    UInt64ToNumber(magnitude, number);
    number.negative = value < 0;
    if (format.IsNull() || format.Length() == 0) {
        std::u16string out;
        if (value < 0)
            out.push_back(kNegativeSign);
        char text[24];
        *std::to_chars(text, text + sizeof(text), magnitude).ptr = 0;
        AppendDigitsFromAscii(out, text);
        return String(std::u16string_view(out));
    }
    return FormatIntegerNumber(number, uint64_t(value), format, bits);
}

String FormatUInt64(uint64_t value, const String& format, int bits) {
    NumberBuffer number;
    number.precision = bits == 64 ? 20 : (bits == 32 ? 10 : (bits == 16 ? 5 : 3));
    UInt64ToNumber(value, number);
    return FormatIntegerNumber(number, value, format, bits);
}

String FormatDouble(double value, const String& format, bool isSingle) {
    // NaN and the infinities have no digits to lay out, so they are answered before the format is
    // read, whatever it is.
    if (std::isnan(value))
        return String(u"NaN");
    if (std::isinf(value))
        return String(value > 0 ? u"Infinity" : u"-Infinity");
    const int defaultPrecision = isSingle ? 7 : 15;
    const std::u16string_view pattern = format.View();
    int digits;
    const char16_t specifier = ParseFormatSpecifier(pattern, digits);
    NumberBuffer number;
    number.isFloat = true;
    number.precision = defaultPrecision;
    std::u16string out;
    if (specifier == 0) {
        DoubleToNumber(value, defaultPrecision, number);
        NumberToStringFormat(out, number, pattern);
        return String(std::u16string_view(out));
    }
    switch (specifier) {
    case u'R':
    case u'r':
        digits = -1;
        [[fallthrough]];
    case u'G':
    case u'g':
        if (digits <= 0) {
            // The default text: the shortest round-trip digits, laid out like "G".
            ShortestToNumber(value, isSingle, number);
            if (number.negative)
                out.push_back(kNegativeSign);
            // The precision passed here only chooses between plain and scientific layout. The
            // double sum of 0.1 and 0.2 therefore prints all its digits, 0.30000000000000004.
            FormatGeneral(out, number, defaultPrecision, specifier == u'g' || specifier == u'r' ? u'e' : u'E');
            return String(std::u16string_view(out));
        }
        // Up to the default precision, the value is taken at that precision and NumberToString
        // rounds it further to the digits asked for. A larger request starts from 17 digits, or 9
        // for a single, enough to tell neighbouring values apart.
        DoubleToNumber(value, digits > defaultPrecision ? (isSingle ? 9 : 17) : defaultPrecision, number);
        break;
    case u'D':
    case u'd':
    case u'X':
    case u'x':
        ThrowBadFormatSpecifier();
    default:
        // The value is cut to the default precision first and rounded by the format second. The
        // double nearest to 2.675 lies slightly below it, but at 15 digits it reads as 2.675, so
        // F2 gives 2.68.
        DoubleToNumber(value, defaultPrecision, number);
        break;
    }
    NumberToString(out, number, specifier, digits);
    return String(std::u16string_view(out));
}

} // namespace Number

// --- Parsing -------------------------------------------------------------------------------------------------------

namespace {

bool IsWhite(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0d);
}

std::u16string_view TrimWhite(std::u16string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    // Trailing NULs are accepted like white space, as the runtime does.
    while (!text.empty() && (IsWhite(text.back()) || text.back() == 0))
        text.remove_suffix(1);
    return text;
}

enum class ParseResult { Ok, Format, Overflow };

ParseResult ParseInteger(const String& text, int64_t minimum, int64_t maximum, int64_t& result) {
    std::u16string_view view = TrimWhite(text.View());
    bool negative = false;
    if (!view.empty() && (view.front() == u'-' || view.front() == u'+')) {
        negative = view.front() == u'-';
        view.remove_prefix(1);
    }
    if (view.empty())
        return ParseResult::Format;
    uint64_t magnitude = 0;
    bool overflow = false;
    // The largest magnitude the sign allows: for Int32 that is 2147483647, or 2147483648 after a
    // minus. Unsigned subtraction keeps this right for the smallest Int64 as well.
    const uint64_t limit = negative ? uint64_t(0) - uint64_t(minimum) : uint64_t(maximum);
    for (char16_t c : view) {
        if (c < u'0' || c > u'9')
            return ParseResult::Format;
        const uint64_t digit = uint64_t(c - u'0');
        // Tests magnitude * 10 + digit against the limit without computing a product that could
        // wrap. At the last digit of 2147483648, 214748364 exceeds (2147483647 - 8) / 10 =
        // 214748363, so it overflows; with a minus the limit is one higher and it passes. The loop
        // goes on after an overflow, so a bad character further on still gives Format.
        if (!overflow && (magnitude > (limit - digit) / 10))
            overflow = true;
        if (!overflow)
            magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return ParseResult::Overflow;
    result = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return ParseResult::Ok;
}

// Checks the grammar itself and gathers the accepted characters for from_chars. `result` is
// written only when the answer is Ok, which Double::TryParse relies on.
ParseResult ParseFloating(const String& text, bool isSingle, double& result) {
    const std::u16string_view view = TrimWhite(text.View());
    if (view == u"NaN") {
        result = std::numeric_limits<double>::quiet_NaN();
        return ParseResult::Ok;
    }
    if (view == u"Infinity" || view == u"+Infinity") {
        result = std::numeric_limits<double>::infinity();
        return ParseResult::Ok;
    }
    if (view == u"-Infinity") {
        result = -std::numeric_limits<double>::infinity();
        return ParseResult::Ok;
    }
    // Gathered into plain ASCII for the library conversion, which reads decimal text exactly and rounds once.
    std::string ascii;
    size_t i = 0;
    if (i < view.size() && (view[i] == u'-' || view[i] == u'+'))
        ascii.push_back(char(view[i++]));
    int digitCount = 0;
    // Commas are dropped anywhere after the first integer digit, whatever the group size:
    // "1,234.5" is gathered as "1234.5". A comma in front of the first digit ends the loop
    // instead.
    while (i < view.size() && ((view[i] >= u'0' && view[i] <= u'9') || (view[i] == u',' && digitCount > 0))) {
        if (view[i] != u',') {
            ascii.push_back(char(view[i]));
            ++digitCount;
        }
        ++i;
    }
    if (i < view.size() && view[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < view.size() && view[i] >= u'0' && view[i] <= u'9') {
            ascii.push_back(char(view[i++]));
            ++digitCount;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass this test while "." and
    // an empty text do not.
    if (digitCount == 0)
        return ParseResult::Format;
    if (i < view.size() && (view[i] == u'e' || view[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < view.size() && (view[i] == u'-' || view[i] == u'+'))
            ascii.push_back(char(view[i++]));
        int exponentDigits = 0;
        while (i < view.size() && view[i] >= u'0' && view[i] <= u'9') {
            ascii.push_back(char(view[i++]));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return ParseResult::Format;
    }
    if (i != view.size())
        return ParseResult::Format;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    const char* first = ascii.c_str();
    if (*first == '+')
        ++first;
    const char* last = ascii.c_str() + ascii.size();
    if (isSingle) {
        float value = 0;
        const auto parsed = std::from_chars(first, last, value);
        if (parsed.ec == std::errc::result_out_of_range) {
            // Too small underflows to zero; too large is an overflow.
            double wide = 0;
            std::from_chars(first, last, wide);
            if (std::fabs(wide) >= 1.0 || parsed.ptr == first)
                return ParseResult::Overflow;
            result = *first == '-' ? -0.0 : 0.0;
            return ParseResult::Ok;
        }
        if (parsed.ec != std::errc() || parsed.ptr != last)
            return ParseResult::Format;
        result = value;
        return ParseResult::Ok;
    }
    double value = 0;
    const auto parsed = std::from_chars(first, last, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Decide by the decimal exponent: huge values overflow, tiny ones become zero.
        const size_t e = ascii.find('e');
        const long exponent = e == std::string::npos ? 0 : std::strtol(ascii.c_str() + e + 1, nullptr, 10);
        size_t integerDigits = 0;
        for (const char* p = first; p < last && *p != '.' && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                ++integerDigits;
        if (exponent + long(integerDigits) > 0)
            return ParseResult::Overflow;
        result = *first == '-' ? -0.0 : 0.0;
        return ParseResult::Ok;
    }
    if (parsed.ec != std::errc() || parsed.ptr != last)
        return ParseResult::Format;
    result = value;
    return ParseResult::Ok;
}

[[noreturn]] void ThrowParseFailure(ParseResult result, const char16_t* typeName) {
    if (result == ParseResult::Overflow) {
        throw OverflowException(String::Concat(String::Concat(u"Value was either too large or too small for an ",
                                                              String(typeName)),
                                               u"."));
    }
    throw FormatException(u"Input string was not in a correct format.");
}

// Gives the Parse methods a separate exception for null. The TryParse methods test for null
// themselves and answer false.
void CheckText(const String& text) {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
}

} // namespace

String Int32::ToString(int32_t value) {
    return Number::FormatInt64(value, String(), 32);
}

int32_t Int32::Parse(const String& text) {
    CheckText(text);
    int64_t value = 0;
    // ParseInteger has already checked the value against the Int32 bounds passed here, so the
    // narrowing cast below keeps it unchanged.
    const ParseResult result = ParseInteger(text, MinValue, MaxValue, value);
    if (result != ParseResult::Ok)
        ThrowParseFailure(result, u"Int32");
    return int32_t(value);
}

bool Int32::TryParse(const String& text, int32_t& result) {
    int64_t value = 0;
    // Set before the first test, so the caller finds 0 after a failure.
    result = 0;
    if (text.IsNull() || ParseInteger(text, MinValue, MaxValue, value) != ParseResult::Ok)
        return false;
    result = int32_t(value);
    return true;
}

String Int64::ToString(int64_t value) {
    return Number::FormatInt64(value, String(), 64);
}

int64_t Int64::Parse(const String& text) {
    CheckText(text);
    int64_t value = 0;
    const ParseResult result = ParseInteger(text, MinValue, MaxValue, value);
    if (result != ParseResult::Ok)
        ThrowParseFailure(result, u"Int64");
    return value;
}

bool Int64::TryParse(const String& text, int64_t& result) {
    result = 0;
    // ParseInteger writes its output only together with Ok, so the caller's variable can be passed
    // straight in and keeps the 0 set above on failure.
    return !text.IsNull() && ParseInteger(text, MinValue, MaxValue, result) == ParseResult::Ok;
}

float Single::Parse(const String& text) {
    CheckText(text);
    double value = 0;
    const ParseResult result = ParseFloating(text, true, value);
    if (result != ParseResult::Ok)
        ThrowParseFailure(result, u"Single");
    // ParseFloating has already rounded to a float and merely widened it, so this cast does not
    // round a second time.
    return float(value);
}

bool Single::TryParse(const String& text, float& result) {
    double value = 0;
    result = 0;
    if (text.IsNull() || ParseFloating(text, true, value) != ParseResult::Ok)
        return false;
    result = float(value);
    return true;
}

double Double::Parse(const String& text) {
    CheckText(text);
    double value = 0;
    const ParseResult result = ParseFloating(text, false, value);
    if (result != ParseResult::Ok)
        ThrowParseFailure(result, u"Double");
    return value;
}

bool Double::TryParse(const String& text, double& result) {
    result = 0;
    return !text.IsNull() && ParseFloating(text, false, result) == ParseResult::Ok;
}

namespace {
bool EqualsIgnoreCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the letters A to Z are folded, on both sides; other characters must match exactly.
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        char16_t w = word[i];
        if (w >= u'A' && w <= u'Z')
            w = char16_t(w + 32);
        if (c != w)
            return false;
    }
    return true;
}
} // namespace

bool Boolean::TryParse(const String& text, bool& result) {
    result = false;
    if (text.IsNull())
        return false;
    const std::u16string_view view = TrimWhite(text.View());
    if (EqualsIgnoreCase(view, u"True")) {
        result = true;
        return true;
    }
    // "False" is a success with `result` left false, so the return value alone tells it from text
    // that is neither word.
    return EqualsIgnoreCase(view, u"False");
}

bool Boolean::Parse(const String& text) {
    CheckText(text);
    bool result = false;
    if (!TryParse(text, result))
        throw FormatException(u"String was not recognized as a valid Boolean.");
    return result;
}

} // namespace System
