#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Ref.h"

namespace System {

class FormatArg;
template <class T> class Array;

// The script string: immutable UTF-16 text (char16_t units, not necessarily valid UTF-16) that may be null. Copies
// share one reference-counted buffer, so passing strings around costs a count change. Engine text is UTF-8; the
// conversions below are the boundary. Members that the script runtime makes fail on a null string (Length, an
// index) throw NullReferenceException; the static helpers and comparisons accept null.
class String {
public:
    using ScriptHandleTag = void; // a reference type for the script class registry, not a struct
    String() noexcept = default;
    String(std::nullptr_t) noexcept {}
    // UTF-16 text up to its terminator; a null pointer gives the null string.
    String(const char16_t* text);
    String(const char16_t* text, int32_t length);
    String(std::u16string_view text);
    // UTF-8 text up to its terminator (malformed bytes become U+FFFD); a null pointer gives the null string.
    String(const char* utf8);
    static String FromUTF8(const char* bytes, size_t length);
    static String FromUTF8(std::string_view bytes) { return FromUTF8(bytes.data(), bytes.size()); }
    // `count` copies of one unit.
    String(char16_t unit, int32_t count);
    // The empty string (not null).
    static String Empty();

    String(const String& other) noexcept;
    String(String&& other) noexcept : m_Buffer(other.m_Buffer) { other.m_Buffer = nullptr; }
    String& operator=(const String& other) noexcept;
    String& operator=(String&& other) noexcept;
    ~String();

    bool IsNull() const noexcept { return m_Buffer == nullptr; }
    static bool IsNullOrEmpty(const String& value) noexcept {
        return value.m_Buffer == nullptr || value.m_Buffer->length == 0;
    }

    int32_t Length() const;
    char16_t operator[](int32_t index) const;
    // The units followed by a terminator; null for the null string.
    const char16_t* Data() const noexcept { return m_Buffer != nullptr ? m_Buffer->units : nullptr; }
    std::u16string_view View() const noexcept {
        return m_Buffer != nullptr ? std::u16string_view(m_Buffer->units, size_t(m_Buffer->length))
                                   : std::u16string_view();
    }

    // UTF-8 form; the null string gives "". A lone surrogate becomes U+FFFD.
    std::string ToUTF8() const;
    String ToString() const { return *this; }

    // Ordinal comparisons; null equals only null and sorts before every string.
    bool Equals(const String& other) const noexcept { return *this == other; }
    friend bool operator==(const String& a, const String& b) noexcept;
    friend bool operator!=(const String& a, const String& b) noexcept { return !(a == b); }
    friend bool operator<(const String& a, const String& b) noexcept { return CompareOrdinal(a, b) < 0; }
    static int32_t CompareOrdinal(const String& a, const String& b) noexcept;
    int32_t GetHashCode() const;

    // Null operands count as empty, as string concatenation does in the script language.
    static String Concat(const String& a, const String& b);
    friend String operator+(const String& a, const String& b) { return Concat(a, b); }

    // Ranges outside the string throw ArgumentOutOfRangeException.
    String Substring(int32_t startIndex) const;
    String Substring(int32_t startIndex, int32_t length) const;
    // Ordinal searches; -1 when absent.
    int32_t IndexOf(char16_t unit) const;
    int32_t IndexOf(const String& value) const;
    bool StartsWith(const String& value) const;
    bool EndsWith(const String& value) const;
    bool Contains(const String& value) const { return IndexOf(value) >= 0; }
    int32_t IndexOf(char16_t unit, int32_t startIndex) const;
    int32_t IndexOf(const String& value, int32_t startIndex) const;
    int32_t IndexOfAny(std::u16string_view units) const;
    int32_t LastIndexOf(char16_t unit) const;
    int32_t LastIndexOf(const String& value) const;

    // New strings; the receiver is never changed. Ranges outside the string throw ArgumentOutOfRangeException.
    String Insert(int32_t startIndex, const String& value) const;
    String Remove(int32_t startIndex) const;
    String Remove(int32_t startIndex, int32_t count) const;
    String Replace(char16_t oldUnit, char16_t newUnit) const;
    // A null or empty `oldValue` throws; a null `newValue` removes.
    String Replace(const String& oldValue, const String& newValue) const;
    String PadLeft(int32_t totalWidth, char16_t padding = u' ') const;
    String PadRight(int32_t totalWidth, char16_t padding = u' ') const;
    // White space as the runtime counts it (Unicode spaces, tabs, line ends); the unit lists trim those units.
    String Trim() const;
    String Trim(std::u16string_view units) const;
    String TrimStart(std::u16string_view units = {}) const;
    String TrimEnd(std::u16string_view units = {}) const;
    // Invariant case mapping (ASCII, Latin-1, Greek, Cyrillic and full-width Latin letters).
    String ToLower() const;
    String ToUpper() const;
    // Splits at any of the units (white space when none are given); empty parts are kept unless removed.
    // (The array type is in Array.h.)
    Ref<Array<String>> Split(std::u16string_view separators = {}, bool removeEmptyEntries = false) const;
    Ref<Array<String>> Split(char16_t separator) const;
    // Splits at any of the texts (the first listed wins where several start at one place); null or empty texts are
    // ignored, and none at all splits at white space.
    Ref<Array<String>> Split(const Ref<Array<String>>& separators, bool removeEmptyEntries = false) const;
    Ref<Array<char16_t>> ToCharArray() const;

    static bool IsNullOrWhiteSpace(const String& value) noexcept;
    static bool Equals(const String& a, const String& b) noexcept { return a == b; }
    // Ordinal comparison as CompareTo gives it (the runtime's culture comparison of the texts the game compares).
    static int32_t Compare(const String& a, const String& b) noexcept { return CompareOrdinal(a, b); }
    int32_t CompareTo(const String& other) const noexcept { return CompareOrdinal(*this, other); }
    // The runtime's default culture-sensitive ordering: the invariant culture's collation (Collation.h: letters
    // alphabetically whatever their case, accents beside their base letter, a lower-case letter before its upper
    // case only when nothing else differs). Null before everything; -1, 0 or 1.
    static int32_t CompareCulture(const String& a, const String& b) noexcept;
    // Null values join as empty texts; a null array throws ArgumentNullException.
    static String Join(const String& separator, const std::vector<String>& values);
    static String Join(const String& separator, const Ref<Array<String>>& values);
    template <class... A> static String Concat(const String& a, const String& b, const A&... rest) {
        return Concat(Concat(a, b), rest...);
    }

    // Composite formatting: "{index[,alignment][:format]}" items replaced by the arguments' texts, "{{" and "}}"
    // for braces. A malformed format or an index past the arguments throws FormatException, a null format
    // ArgumentNullException; nothing is read outside the format text.
    template <class... A> static String Format(const String& format, const A&... args);
    static String FormatArgs(const String& format, const FormatArg* args, int32_t count);

private:
    struct Buffer;
    static Buffer* Allocate(int32_t length);
    void CheckNotNull() const;

    struct Buffer {
        mutable int32_t refCount; // changed atomically
        int32_t length;
        char16_t units[1];
    };
    Buffer* m_Buffer = nullptr;
};

// UTF-8 to UTF-16: each malformed or truncated sequence (overlong forms, encoded surrogates, values past
// U+10FFFF) becomes one U+FFFD per maximal invalid subpart.
std::u16string UTF8ToUTF16(const char* bytes, size_t length);
// UTF-16 to UTF-8: pairs become one four-byte sequence, a lone surrogate becomes U+FFFD.
std::string UTF16ToUTF8(const char16_t* units, size_t length);
// Bytes the UTF-8 form of the units needs, without a terminator.
size_t UTF8LengthOfUTF16(const char16_t* units, size_t length);
// UTF-16 to UTF-8 into a caller's buffer of `capacity` bytes, always terminated when capacity > 0. Characters are
// never cut: what does not fit whole is left out, and the result is then false (true when everything fitted).
// `written` receives the bytes written before the terminator.
bool UTF16ToUTF8Buffer(const char16_t* units, size_t length, char* buffer, size_t capacity, size_t* written = nullptr);

} // namespace System

template <> struct std::hash<System::String> {
    size_t operator()(const System::String& value) const { return size_t(uint32_t(value.GetHashCode())); }
};

#include "platform/runtime/FormatArg.h"
