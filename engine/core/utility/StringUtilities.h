#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small stateless helpers over 8-bit C strings and std::string, safe on any thread.
// Arguments must be valid (non-null strings, large enough buffers).

// True when text starts with prefix (an empty prefix always matches).
bool BeginsWith(const char* text, const char* prefix);
inline bool BeginsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

// True when text is empty or only white space (space, tab, CR, LF, vertical tab, form feed).
bool IsBlank(std::string_view text);

// A copy with 'A'..'Z' lowered (ASCII only; other bytes, UTF-8 included, stay as they are).
std::string ToLower(std::string_view text);

// Byte-wise comparison; the difference of the first differing characters taken as
// signed 8-bit values, 0 when equal.
int StrCmp(const char* a, const char* b);
// As StrCmp with 'A'..'Z' folded to lower case (ASCII only).
int StrICmp(const char* a, const char* b);

long StringToInt(const char* text);
inline long StringToInt(const std::string& text) {
    return StringToInt(text.c_str());
}
std::string IntToString(int value);
// Sign, digits and an optional fraction; no exponent. `consumed` receives the
// number of characters taken when not null.
float SimpleStringToFloat(const char* text, int* consumed = nullptr);

// printf-style formatting into a new string; output longer than 10239 characters is cut.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatString(const char* format, va_list args);
int VFormatToBuffer(char* buffer, size_t size, const char* format, va_list args);

// Lower-case hexadecimal, high nibble first. BytesToHex writes 2n characters and no terminator.
void BytesToHex(const void* data, size_t n, char* out);
std::string BytesToHexString(const void* data, size_t n);
// Reads 2n hexadecimal characters (either case) into n bytes; other characters are not checked.
void HexStringToBytes(const char* text, size_t n, void* out);

std::string ConcatStrings(const char* a, const char* b);
std::string AppendToString(const std::string& s, const char* b);

// The non-empty pieces of the first `length` characters of text between separators.
std::vector<std::string> SplitString(const char* text, size_t length, char separator);
inline std::vector<std::string> SplitString(const std::string& text, char separator) {
    return SplitString(text.data(), text.size(), separator);
}

// Packs a version text major[.minor[.fix]][letter[build]] (such as 3.2.1b4) into a
// number that orders versions when compared unsigned.
uint32_t GetNumericVersion(const char* text);
inline uint32_t GetNumericVersion(const std::string& text) {
    return GetNumericVersion(text.c_str());
}
