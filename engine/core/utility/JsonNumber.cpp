/*
 * Scans one number out of a text by hand and lets strtod convert exactly the characters the
 * grammar accepted. ReadJsonNumber fills the record first and then, for a plain integer, calls
 * JsonWholeValue on it just as a range check. JsonWholeValue works from the stored text and not
 * from the double, so integers above 2^53 keep their last digits.
 */
#include "engine/core/utility/JsonNumber.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {
// The bounds test comes first, so a position at the end of the text simply reads as no digit and
// callers need no check of their own.
bool IsDigit(std::string_view text, size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}
size_t SkipDigits(std::string_view text, size_t pos) {
    while (IsDigit(text, pos))
        ++pos;
    return pos;
}
} // namespace

bool ReadJsonNumber(std::string_view text, size_t& pos, JsonNumber& out, std::string& error) {
    const size_t start = pos;
    size_t at = pos;
    if (at < text.size() && text[at] == '-')
        ++at;
    if (!IsDigit(text, at)) {
        pos = at;
        error = "bad number";
        return false;
    }
    if (text[at] == '0') {
        ++at;
        if (IsDigit(text, at)) {
            pos = at;
            error = "bad number: a leading zero";
            return false;
        }
    } else {
        at = SkipDigits(text, at);
    }
    bool integer = true, point = false;
    if (at < text.size() && text[at] == '.') {
        integer = false;
        point = true;
        // `at` steps past the point before the test, so on failure pos shows the character where a
        // digit was due.
        if (!IsDigit(text, ++at)) {
            pos = at;
            error = "bad number: digits expected after '.'";
            return false;
        }
        at = SkipDigits(text, at);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        integer = false;
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!IsDigit(text, at)) {
            pos = at;
            error = "bad number: digits expected in the exponent";
            return false;
        }
        at = SkipDigits(text, at);
    }
    // strtod needs a terminator and accepts more than JSON does: run on the whole text, it would
    // take "0x10" as 16 where the grammar stops after the 0.
    const std::string copy(text.substr(start, at - start));
    // strtod sets errno on a range error but does not clear it, so an older ERANGE would be taken
    // for this number's.
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    // The C library reports both ends of the range alike; only the overflow loses the value. A result below the
    // normal range (a subnormal, or 0 after an underflow) is the nearest double there is.
    if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0)) {
        pos = start;
        error = "number out of range";
        return false;
    }
    out.value = value;
    out.integer = integer;
    out.point = point;
    // A view into the caller's text, not a copy: the record must not outlive that buffer.
    out.text = text.substr(start, at - start);
    int64_t whole = 0;
    // Needs out.text and out.point, so the record is already filled when this check fails. The
    // converted value is dropped.
    if (integer && !JsonWholeValue(out, whole)) {
        pos = start;
        error = "integer out of the 64-bit range";
        return false;
    }
    pos = at;
    return true;
}

bool JsonWholeValue(const JsonNumber& number, int64_t& out) {
    if (number.point)
        return false;
    const std::string_view text = number.text;
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    const size_t digitsStart = at;
    at = SkipDigits(text, at);
    std::string digits(text.substr(digitsStart, at - digitsStart));
    if (digits.empty())
        return false;
    if (digits == "0") { // the grammar allows no other leading zero: 0 whatever the exponent
        out = 0;
        return true;
    }
    // The exponent, saturated far beyond any that could still give a 64-bit value.
    int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool minus = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            minus = text[at++] == '-';
        // Clamping at each digit keeps the product small, so an exponent of any length cannot
        // overflow.
        for (; IsDigit(text, at); ++at)
            exponent = std::min<int64_t>(exponent * 10 + (text[at] - '0'), 1000000);
        if (minus)
            exponent = -exponent;
    }
    if (exponent < 0) {
        // Whole only when the digits dropped are zeros; the first digit is never 0 here.
        const uint64_t drop = uint64_t(-exponent);
        // "1200e-2" drops two zeros and leaves "12"; "100e-3" would drop all three digits, a value
        // below 1, and is refused.
        if (drop >= digits.size() || digits.find_first_not_of('0', digits.size() - drop) != std::string::npos)
            return false;
        digits.erase(digits.size() - drop);
    } else if (exponent > 0) {
        // "1e18" makes 19 digits and passes, "1e19" makes 20. The test also bounds the loop below;
        // 19 digits that are still too large fail in from_chars.
        if (digits.size() + uint64_t(exponent) > 19) // the 64-bit range has at most 19 digits
            return false;
        for (int64_t k = 0; k < exponent; ++k)
            digits.push_back('0');
    }
    // The sign goes back before the conversion because the lowest 64-bit value has no positive
    // counterpart to parse first.
    if (negative)
        digits.insert(digits.begin(), '-');
    int64_t value = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        return false;
    out = value;
    return true;
}
