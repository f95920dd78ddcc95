/*
 * Compares, converts, formats, joins and splits text byte by byte, and packs version texts into
 * sortable numbers. Case folding and digit tests are written out for ASCII, so the locale does not
 * affect them. Results are built in locals or in the caller's buffer, with no changing state
 * shared between calls.
 */
#include "engine/core/utility/StringUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool BeginsWith(const char* text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return std::strncmp(text, prefix, length) == 0;
}

// The loop stops at the end of `a` or at the first difference, which includes the end of a shorter
// `b`, so neither string is read past its terminator. Bytes from 0x80 up count as negative and
// sort before ASCII, unlike in strcmp.
int StrCmp(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

namespace {
inline char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = ToLowerAscii(c);
    return lower;
}

// Folding to lower case decides where punctuation sorts: '_' (95) comes before 'Z' here, folded to
// 122, but after 'Z' (90) in StrCmp.
int StrICmp(const char* a, const char* b) {
    while (*a != '\0' && ToLowerAscii(*a) == ToLowerAscii(*b)) {
        ++a;
        ++b;
    }
    return static_cast<signed char>(ToLowerAscii(*a)) - static_cast<signed char>(ToLowerAscii(*b));
}

// Stops at the first character that does not fit: "12ab" gives 12, and text without a number gives
// 0. Values out of range clamp to the limits of long.
long StringToInt(const char* text) {
    return std::strtol(text, nullptr, 10);
}

std::string IntToString(int value) {
    char buffer[255];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

// "-2.5x" gives -2.5 with 4 characters consumed. Leading blanks are not skipped, and a lone "-" or
// "." gives 0 with 1 consumed, so a count above 0 does not prove that a digit was read.
float SimpleStringToFloat(const char* text, int* consumed) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (IsDigit(*p)) {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.') {
        ++p;
        double factor = 0.1;
        while (IsDigit(*p)) {
            value += (*p - '0') * factor;
            factor *= 0.1;
            ++p;
        }
    }
    if (negative)
        value = -value;
    if (consumed != nullptr)
        *consumed = static_cast<int>(p - text);
    return static_cast<float>(value);
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatString(format, args);
    va_end(args);
    return result;
}

std::string VFormatString(const char* format, va_list args) {
    char buffer[10240];
    va_list copy;
    // vsnprintf uses up the list it is given; formatting from a copy leaves the caller's list as
    // it was.
    va_copy(copy, args);
    int length = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (length < 0)
        return std::string();
    // vsnprintf returns the length the full text would need, so it must be held to the buffer
    // before it serves as a size.
    return std::string(buffer, static_cast<size_t>(length) < sizeof(buffer) ? length : sizeof(buffer) - 1);
}

// The result is the full length wanted, so a value of `size` or more means the text was cut; a
// negative one means an error.
int VFormatToBuffer(char* buffer, size_t size, const char* format, va_list args) {
    return std::vsnprintf(buffer, size, format, args);
}

void BytesToHex(const void* data, size_t n, char* out) {
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
}

std::string BytesToHexString(const void* data, size_t n) {
    // Sized in full beforehand, as BytesToHex writes through the raw pointer.
    std::string result(2 * n, '\0');
    BytesToHex(data, n, result.data());
    return result;
}

namespace {
inline unsigned HexNibble(char c) {
    int value;
    // 'a' (97) - 87 and 'A' (65) - 55 both give 10. The mask below holds any other character to 4
    // bits, so it cannot spill into the neighbouring nibble.
    if (c > '9')
        value = c >= 'a' ? c - 87 : c - 55;
    else
        value = c - '0';
    return static_cast<unsigned>(value) & 0xF;
}
} // namespace

void HexStringToBytes(const char* text, size_t n, void* out) {
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>((HexNibble(text[2 * i]) << 4) | HexNibble(text[2 * i + 1]));
}

std::string ConcatStrings(const char* a, const char* b) {
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::string AppendToString(const std::string& s, const char* b) {
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(s.size() + lengthB);
    result.append(s);
    result.append(b, lengthB);
    return result;
}

std::vector<std::string> SplitString(const char* text, size_t length, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        // The end acts as a last separator and is tested first, so text[length] is not read.
        // ",a,,b" gives "a" and "b".
        if (i == length || text[i] == separator) {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

namespace {
// Digit value of a version character; characters that are no digits give some
// value in range rather than a meaningful one.
inline uint32_t VersionDigit(char c) {
    return static_cast<uint32_t>(static_cast<unsigned char>(c) - '0') % 10u;
}

// The codes rank the stages in ascending order and must stay below 16 to fit their 4-bit field. An
// unknown letter gives 0 and sorts before them all.
uint32_t ReleaseLetterCode(char c) {
    switch (c) {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}
} // namespace

// Puts one decimal digit in each 4-bit field, the major version highest, so that unsigned order
// follows version order. "3.2.1b4" becomes 0x03216004: major 03, minor 2, fix 1, letter code 6,
// build 004.
uint32_t GetNumericVersion(const char* text) {
    if (text[0] == '\0')
        return 0;
    const char* p = text;
    uint32_t major = VersionDigit(*p++);
    if (IsDigit(*p))
        major = major * 10 + VersionDigit(*p++);
    uint32_t minor = 0;
    uint32_t fix = 0;
    // A text without a letter counts as a release: "3.2.1" gives 0x03218000, equal to "3.2.1f0"
    // and above "3.2.1b4".
    char letter = 'r';
    uint32_t build = 0;

    bool stopped = false;
    if (*p == '.') {
        if (p[1] == '\0') {
            // Keeps a trailing point from being taken as the release letter below.
            stopped = true;
        } else {
            minor = VersionDigit(p[1]);
            p += 2;
            if (*p == '.') {
                if (p[1] == '\0') {
                    stopped = true;
                } else {
                    fix = VersionDigit(p[1]);
                    p += 2;
                }
            }
        }
    }
    if (!stopped && *p != '\0') {
        letter = *p++;
        // Three digits at most, as the build number has three fields.
        for (int i = 0; i < 3 && IsDigit(*p); ++i)
            build = build * 10 + VersionDigit(*p++);
    }

    major %= 100;
    build %= 1000;
    return (major / 10) << 28 | (major % 10) << 24 | minor << 20 | fix << 16 | ReleaseLetterCode(letter) << 12 |
           (build / 100) << 8 | ((build / 10) % 10) << 4 | (build % 10);
}
