#include "engine/core/utility/JsonNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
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
    bool integer = true;
    if (at < text.size() && text[at] == '.') {
        integer = false;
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
    const std::string copy(text.substr(start, at - start));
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
    out.text = text.substr(start, at - start);
    pos = at;
    return true;
}
