/*
 * Implements a reference-counted UTF-16 string, its searching and editing methods, and the
 * conversions to and from UTF-8. A String points to one Buffer holding the count, the length and
 * the units with a closing zero; a null pointer is the null string, which is distinct from an
 * empty one. Copies share the buffer, so no method writes to it once its string is built: edits
 * work on a std::u16string or a fresh buffer and return a new String. Methods that need text call
 * CheckNotNull first, while code that accepts null strings reads them through View as empty.
 */
#include "platform/runtime/String.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/runtime/Array.h"
#include "platform/runtime/Collation.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Ref.h"

namespace System {

namespace {

// Takes the place of malformed UTF-8 and of lone surrogates. It needs three bytes in UTF-8, a size
// UTF8LengthOfUTF16 counts on.
constexpr char16_t kReplacement = 0xfffd;

// Gives atomic access to a count stored as a plain integer. Changes to the count of a shared
// buffer must go through here; the plain write in Allocate needs no atomic because no other thread
// has the buffer yet.
std::atomic_ref<int32_t> CountOf(const int32_t& count) {
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(count));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// The view of a null or default string has no data pointer, which memcpy must never be given.
void CopyUnits(char16_t* to, std::u16string_view from) {
    std::copy(from.begin(), from.end(), to);
}

} // namespace

// One block holds the header, the units and one extra unit for the closing zero: a length of 5
// adds 12 bytes to the header. The caller owns the initial count of 1 and must fill all the units
// before the terminator, which are left uninitialised.
String::Buffer* String::Allocate(int32_t length) {
    if (length < 0)
        throw ArgumentOutOfRangeException(u"length");
    const size_t bytes = offsetof(Buffer, units) + (size_t(length) + 1) * sizeof(char16_t);
    // Pairs with the bare operator delete in ~String. No Buffer constructor runs, so the header
    // fields are set by hand below.
    void* memory = ::operator new(bytes);
    Buffer* buffer = static_cast<Buffer*>(memory);
    buffer->refCount = 1;
    buffer->length = length;
    buffer->units[length] = 0;
    return buffer;
}

String::String(const char16_t* text) {
    // A null pointer leaves the string null rather than making one of length zero.
    if (text == nullptr)
        return;
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    *this = String(text, int32_t(length));
}

// Needs length readable units but no terminator, and zero units inside the text are kept. With a
// null text the length is not looked at; otherwise a negative one throws in Allocate before
// anything is copied.
String::String(const char16_t* text, int32_t length) {
    if (text == nullptr)
        return;
    m_Buffer = Allocate(length);
    std::memcpy(m_Buffer->units, text, size_t(length) * sizeof(char16_t));
}

String::String(std::u16string_view text) {
    // Tested before the narrowing cast, which could otherwise turn a huge size into a negative or
    // much smaller length.
    if (text.size() > size_t(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeException(u"length");
    // Allocates even for a view without data, so the result is never null. Editing methods that
    // return through this constructor rely on that.
    m_Buffer = Allocate(int32_t(text.size()));
    CopyUnits(m_Buffer->units, text);
}

String::String(const char* utf8) {
    if (utf8 != nullptr)
        *this = FromUTF8(utf8, std::strlen(utf8));
}

String String::FromUTF8(const char* bytes, size_t length) {
    // Null bytes give the null string; a zero length with a real pointer gives an empty one.
    if (bytes == nullptr)
        return String();
    return String(std::u16string_view(UTF8ToUTF16(bytes, length)));
}

String String::Empty() {
    return String(u"", 0);
}

String::String(const String& other) noexcept : m_Buffer(other.m_Buffer) {
    // Relaxed order is enough for an increment: the source already holds a reference, so the count
    // cannot fall to zero meanwhile.
    if (m_Buffer != nullptr)
        CountOf(m_Buffer->refCount).fetch_add(1, std::memory_order_relaxed);
}

String& String::operator=(const String& other) noexcept {
    // The new buffer gains its reference before the old one is released by the destructor of copy.
    // Assigning a string to itself therefore takes the count from 1 to 2 and back, and never frees
    // the buffer in use.
    String copy(other);
    std::swap(m_Buffer, copy.m_Buffer);
    return *this;
}

String& String::operator=(String&& other) noexcept {
    // The temporary ends up with the old buffer and releases it on return, so it does not linger
    // in the moved-from string.
    String moved(std::move(other));
    std::swap(m_Buffer, moved.m_Buffer);
    return *this;
}

String::~String() {
    // fetch_sub returns the count before the decrement, so 1 means the last owner is leaving. The
    // acquire and release order makes other threads' earlier uses of the buffer happen before the
    // delete.
    if (m_Buffer != nullptr && CountOf(m_Buffer->refCount).fetch_sub(1, std::memory_order_acq_rel) == 1)
        ::operator delete(m_Buffer);
}

// Guards the reads through m_Buffer: a method called on a null string raises the script exception
// instead of dereferencing a null pointer.
void String::CheckNotNull() const {
    if (m_Buffer == nullptr)
        ThrowNullReferenceException();
}

int32_t String::Length() const {
    CheckNotNull();
    return m_Buffer->length;
}

char16_t String::operator[](int32_t index) const {
    CheckNotNull();
    // The unsigned comparison rejects negative indexes as well: -1 becomes 4294967295, which is
    // above any length. An index equal to the length throws too, although the terminator is stored
    // there.
    if (uint32_t(index) >= uint32_t(m_Buffer->length))
        throw IndexOutOfRangeException();
    return m_Buffer->units[index];
}

std::string String::ToUTF8() const {
    // Null and empty strings both give an empty result, so the difference does not survive a trip
    // through UTF-8.
    if (m_Buffer == nullptr)
        return std::string();
    return UTF16ToUTF8(m_Buffer->units, size_t(m_Buffer->length));
}

bool operator==(const String& a, const String& b) noexcept {
    // Covers two null strings as well as a shared buffer, without reading any units.
    if (a.m_Buffer == b.m_Buffer)
        return true;
    // Past the first test at most one side is null here, and a null string does not equal an empty
    // one.
    if (a.m_Buffer == nullptr || b.m_Buffer == nullptr)
        return false;
    return a.View() == b.View();
}

// Null sorts before any string and equals null. Units are compared by value, not code points by
// value, so a pair starting with 0xd83d sorts before the single unit 0xfffd although its code
// point is higher.
int32_t String::CompareOrdinal(const String& a, const String& b) noexcept {
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    const int result = a.View().compare(b.View());
    // compare promises only the sign of its result, so it is brought down to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int32_t String::CompareCulture(const String& a, const String& b) noexcept {
    // The same null order as CompareOrdinal, so the two agree whenever a null is involved.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    return Collate(a.View(), b.View());
}

int32_t String::GetHashCode() const {
    CheckNotNull();
    // FNV-1a over the units: stable across runs, which keeps hashed containers reproducible.
    uint32_t hash = 2166136261u;
    // Each unit goes in as its low byte and then its high byte, whatever the byte order of the
    // machine. The multiplication wraps modulo 2^32, and the final cast can give a negative
    // number, so code that picks a bucket from it must allow for the sign.
    for (char16_t unit : View()) {
        hash = (hash ^ uint32_t(unit & 0xff)) * 16777619u;
        hash = (hash ^ uint32_t(unit >> 8)) * 16777619u;
    }
    return int32_t(hash);
}

// Null operands count as empty, so joining two null strings gives an empty string, not null.
String String::Concat(const String& a, const String& b) {
    const std::u16string_view left = a.View();
    const std::u16string_view right = b.View();
    // Added as size_t, before the cast: two strings of 1,500,000,000 units would overflow an
    // int32_t sum.
    if (left.size() + right.size() > size_t(std::numeric_limits<int32_t>::max()))
        throw OutOfMemoryException();
    String result;
    result.m_Buffer = Allocate(int32_t(left.size() + right.size()));
    CopyUnits(result.m_Buffer->units, left);
    CopyUnits(result.m_Buffer->units + left.size(), right);
    return result;
}

String String::Substring(int32_t startIndex) const {
    CheckNotNull();
    // A start equal to the length is allowed and gives an empty string.
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    return Substring(startIndex, m_Buffer->length - startIndex);
}

String String::Substring(int32_t startIndex, int32_t length) const {
    CheckNotNull();
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    // Subtracting avoids the overflow that startIndex + length could have. With 10 units and a
    // start of 8, a length of 2 passes, while 3 or 2147483647 throws.
    if (length < 0 || length > m_Buffer->length - startIndex)
        throw ArgumentOutOfRangeException(u"length");
    // Copies the units into a new buffer, so a short piece does not keep a long string alive.
    return String(m_Buffer->units + startIndex, length);
}

int32_t String::IndexOf(char16_t unit) const {
    CheckNotNull();
    const size_t at = View().find(unit);
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

// Compares units exactly, without collation. An empty value is found at 0.
int32_t String::IndexOf(const String& value) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    const size_t at = View().find(value.View());
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

bool String::StartsWith(const String& value) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    // substr cuts its count to what is there, so a value longer than this string compares unequal
    // instead of throwing.
    return View().substr(0, value.View().size()) == value.View();
}

bool String::EndsWith(const String& value) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    const std::u16string_view self = View();
    const std::u16string_view tail = value.View();
    // The size test has to come first: with 2 units and a tail of 5 the subtraction would wrap,
    // and substr would throw for a start beyond the end.
    return tail.size() <= self.size() && self.substr(self.size() - tail.size()) == tail;
}

// --- Conversions -------------------------------------------------------------------------------------------------

std::u16string UTF8ToUTF16(const char* bytes, size_t length) {
    std::u16string result;
    // Enough room for any input, because no sequence gives more units than it has bytes: four
    // bytes become two units, and a malformed part becomes one.
    result.reserve(length);
    // Plain char may be signed, which would make lead bytes such as 0xe2 negative in the
    // comparisons below.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            result.push_back(char16_t(lead));
            ++i;
            continue;
        }
        // The allowed range of the second byte narrows for E0, ED, F0 and F4 (no overlong forms, no encoded
        // surrogates, nothing past U+10FFFF); a failing byte ends the maximal subpart, which becomes one U+FFFD.
        int count = 0;
        uint32_t value = 0;
        unsigned char low = 0x80, high = 0xbf;
        // 0xc0 and 0xc1 could start only overlong forms of ASCII, so they are left out here and
        // reach the last branch, as do stray continuation bytes and leads above 0xf4.
        if (lead >= 0xc2 && lead <= 0xdf) {
            count = 1;
            value = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            count = 2;
            value = lead & 0x0f;
            if (lead == 0xe0)
                low = 0xa0;
            else if (lead == 0xed)
                high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            count = 3;
            value = lead & 0x07;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        } else {
            result.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t at = i + 1;
        bool valid = true;
        for (int k = 0; k < count; ++k, ++at) {
            // Also catches a sequence cut off by the end of the input, before reading past it.
            if (at >= length || in[at] < low || in[at] > high) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82
            // and then to 0x20ac.
            value = (value << 6) | (in[at] & 0x3f);
            // Only the second byte has a narrowed range, so the full one is restored for those
            // that follow.
            low = 0x80;
            high = 0xbf;
        }
        if (!valid) {
            result.push_back(kReplacement);
            // The failing byte is not consumed but decoded again as a possible lead: E2 82 41
            // gives one U+FFFD and then 'A'. at is at least i + 1, so the loop still advances.
            i = at;
            continue;
        }
        if (value >= 0x10000) {
            // Splits the code point into a surrogate pair. For U+1F600 the remainder is 0xf600;
            // its upper bits 0x3d and lower ten bits 0x200 give D83D DE00.
            value -= 0x10000;
            result.push_back(char16_t(0xd800 + (value >> 10)));
            result.push_back(char16_t(0xdc00 + (value & 0x3ff)));
        } else {
            result.push_back(char16_t(value));
        }
        i = at;
    }
    return result;
}

// Has to make the same choices as the loop in UTF16ToUTF8, which writes through a raw pointer into
// a buffer of exactly this size. If one changes alone, that loop overruns the buffer or leaves
// zero bytes at its end.
size_t UTF8LengthOfUTF16(const char16_t* units, size_t length) {
    size_t bytes = 0;
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (IsHighSurrogate(unit) && i + 1 < length && IsLowSurrogate(units[i + 1])) {
            // Both halves are counted at once, and the extra step keeps the low half from being
            // counted again as a lone surrogate.
            bytes += 4;
            ++i;
        } else
            bytes += 3; // other units, and a lone surrogate as U+FFFD
    }
    return bytes;
}

std::string UTF16ToUTF8(const char16_t* units, size_t length) {
    // Sized exactly from the units first: a fixed bytes-per-unit guess either wastes or, without room for the
    // terminator, overruns.
    std::string result;
    result.resize(UTF8LengthOfUTF16(units, length));
    char* out = result.data();
    for (size_t i = 0; i < length; ++i) {
        uint32_t value = units[i];
        if (IsHighSurrogate(char16_t(value)) && i + 1 < length && IsLowSurrogate(units[i + 1])) {
            // The reverse of the split in UTF8ToUTF16: D83D DE00 gives 0x10000 + 0xf400 + 0x200,
            // which is 0x1f600.
            value = 0x10000 + ((value - 0xd800) << 10) + (uint32_t(units[i + 1]) - 0xdc00);
            ++i;
        } else if (IsHighSurrogate(char16_t(value)) || IsLowSurrogate(char16_t(value))) {
            value = kReplacement;
        }
        // Picks the shortest form by value: 0x20ac falls in the third case and is written as E2 82
        // AC.
        if (value < 0x80) {
            *out++ = char(value);
        } else if (value < 0x800) {
            *out++ = char(0xc0 | (value >> 6));
            *out++ = char(0x80 | (value & 0x3f));
        } else if (value < 0x10000) {
            *out++ = char(0xe0 | (value >> 12));
            *out++ = char(0x80 | ((value >> 6) & 0x3f));
            *out++ = char(0x80 | (value & 0x3f));
        } else {
            *out++ = char(0xf0 | (value >> 18));
            *out++ = char(0x80 | ((value >> 12) & 0x3f));
            *out++ = char(0x80 | ((value >> 6) & 0x3f));
            *out++ = char(0x80 | (value & 0x3f));
        }
    }
    return result;
}

} // namespace System

// --- Searching and new strings -----------------------------------------------------------------------------------

namespace System {

namespace {

// Decides what Trim and Split treat as a separator when they get no units, and what
// IsNullOrWhiteSpace accepts. U+200B and U+FEFF are not in the list, so trimming keeps them.
bool IsWhiteSpaceUnit(char16_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Covers basic Latin, Latin-1, Greek, Cyrillic and full-width Latin ranges; other units come back
// unchanged. One unit maps to one unit, so the length stays the same. The exceptions 0xd7, the
// multiplication sign, and 0x3a2, an unassigned code, have no lower case.
char16_t ToLowerUnit(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7) || (c >= 0x391 && c <= 0x3ab && c != 0x3a2) ||
        (c >= 0x410 && c <= 0x42f) || (c >= 0xff21 && c <= 0xff3a))
        return char16_t(c + 0x20); // every cased block here is 0x20 apart
    // This Cyrillic row lies 0x50 from its lower case: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40f)
        return char16_t(c + 0x50);
    return c;
}

// The ranges mirror ToLowerUnit. The division sign 0xf7 and the final sigma 0x3c2 are left alone,
// and so are 0xdf and 0xff, whose capitals are not 0x20 below them.
char16_t ToUpperUnit(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xe0 && c <= 0xfe && c != 0xf7) || (c >= 0x3b1 && c <= 0x3cb && c != 0x3c2) ||
        (c >= 0x430 && c <= 0x44f) || (c >= 0xff41 && c <= 0xff5a))
        return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45f)
        return char16_t(c - 0x50);
    return c;
}

} // namespace

String::String(char16_t unit, int32_t count) {
    // A negative count throws here, and zero gives an empty string.
    m_Buffer = Allocate(count);
    for (int32_t i = 0; i < count; ++i)
        m_Buffer->units[i] = unit;
}

int32_t String::IndexOf(char16_t unit, int32_t startIndex) const {
    CheckNotNull();
    // A start equal to the length is valid and simply finds nothing.
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    const size_t at = View().find(unit, size_t(startIndex));
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

int32_t String::IndexOf(const String& value, int32_t startIndex) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    // An empty value is found at startIndex itself, even when that is the length.
    const size_t at = View().find(value.View(), size_t(startIndex));
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

int32_t String::IndexOfAny(std::u16string_view units) const {
    CheckNotNull();
    // With no units to look for, the result is -1.
    const size_t at = View().find_first_of(units);
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

int32_t String::LastIndexOf(char16_t unit) const {
    CheckNotNull();
    const size_t at = View().rfind(unit);
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

int32_t String::LastIndexOf(const String& value) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    // An empty value is found at the length, one past the last unit.
    const size_t at = View().rfind(value.View());
    return at == std::u16string_view::npos ? -1 : int32_t(at);
}

String String::Insert(int32_t startIndex, const String& value) const {
    CheckNotNull();
    if (value.IsNull())
        throw ArgumentNullException(u"value");
    // A start equal to the length appends the value.
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    std::u16string text(View());
    text.insert(size_t(startIndex), value.View());
    return String(std::u16string_view(text));
}

String String::Remove(int32_t startIndex) const {
    CheckNotNull();
    // Checked here because Substring would receive the bad number as its length and name the wrong
    // argument.
    if (startIndex < 0 || startIndex > m_Buffer->length)
        throw ArgumentOutOfRangeException(u"startIndex");
    return Substring(0, startIndex);
}

String String::Remove(int32_t startIndex, int32_t count) const {
    CheckNotNull();
    if (startIndex < 0)
        throw ArgumentOutOfRangeException(u"startIndex");
    // Written as a subtraction so that a large count cannot overflow. A start beyond the length
    // makes the difference negative, so any count then fails here and is reported as count.
    if (count < 0 || count > m_Buffer->length - startIndex)
        throw ArgumentOutOfRangeException(u"count");
    std::u16string text(View());
    text.erase(size_t(startIndex), size_t(count));
    return String(std::u16string_view(text));
}

String String::Replace(char16_t oldUnit, char16_t newUnit) const {
    CheckNotNull();
    std::u16string text(View());
    for (char16_t& unit : text)
        if (unit == oldUnit)
            unit = newUnit;
    return String(std::u16string_view(text));
}

String String::Replace(const String& oldValue, const String& newValue) const {
    CheckNotNull();
    if (oldValue.IsNull())
        throw ArgumentNullException(u"oldValue");
    // An empty pattern would be found at the current position again and again without moving on,
    // and the loop below would never end.
    if (oldValue.Length() == 0)
        throw ArgumentException(String(u"String cannot be of zero length."), String(u"oldValue"));
    const std::u16string_view self = View();
    const std::u16string_view from = oldValue.View();
    // A null newValue reads as empty, so matches are deleted.
    const std::u16string_view to = newValue.View();
    std::u16string text;
    size_t at = 0;
    for (;;) {
        const size_t found = self.find(from, at);
        if (found == std::u16string_view::npos)
            break;
        text.append(self.substr(at, found - at));
        text.append(to);
        // The search goes on behind the match in the original text, so matches do not overlap and
        // inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
        at = found + from.size();
    }
    text.append(self.substr(at));
    return String(std::u16string_view(text));
}

String String::PadLeft(int32_t totalWidth, char16_t padding) const {
    CheckNotNull();
    if (totalWidth < 0)
        throw ArgumentOutOfRangeException(u"totalWidth");
    // Already wide enough: the result shares this buffer, and the text is never cut down to the
    // width.
    if (totalWidth <= m_Buffer->length)
        return *this;
    // The width is that of the whole result, so "42" padded to 5 gets three units in front.
    std::u16string text(size_t(totalWidth - m_Buffer->length), padding);
    text.append(View());
    return String(std::u16string_view(text));
}

String String::PadRight(int32_t totalWidth, char16_t padding) const {
    CheckNotNull();
    if (totalWidth < 0)
        throw ArgumentOutOfRangeException(u"totalWidth");
    if (totalWidth <= m_Buffer->length)
        return *this;
    std::u16string text(View());
    text.append(size_t(totalWidth - m_Buffer->length), padding);
    return String(std::u16string_view(text));
}

namespace {
// Trims the ends asked for by narrowing a view, with an empty units set meaning white space. The
// view borrows from self, so nothing is copied until the result is built.
String TrimImpl(const String& self, std::u16string_view units, bool start, bool end) {
    std::u16string_view view = self.View();
    auto trimmed = [&](char16_t c) {
        return units.empty() ? IsWhiteSpaceUnit(c) : units.find(c) != std::u16string_view::npos;
    };
    if (start)
        while (!view.empty() && trimmed(view.front()))
            view.remove_prefix(1);
    if (end)
        while (!view.empty() && trimmed(view.back()))
            view.remove_suffix(1);
    // Trimming can only shorten the view, so an equal size means nothing was removed and the
    // buffer can be shared.
    if (view.size() == self.View().size())
        return self;
    return String(view);
}
} // namespace

String String::Trim() const {
    CheckNotNull();
    return TrimImpl(*this, {}, true, true);
}

String String::Trim(std::u16string_view units) const {
    CheckNotNull();
    return TrimImpl(*this, units, true, true);
}

String String::TrimStart(std::u16string_view units) const {
    CheckNotNull();
    return TrimImpl(*this, units, true, false);
}

String String::TrimEnd(std::u16string_view units) const {
    CheckNotNull();
    return TrimImpl(*this, units, false, true);
}

String String::ToLower() const {
    CheckNotNull();
    std::u16string text(View());
    // Works unit by unit without regard to culture or neighbouring letters.
    for (char16_t& unit : text)
        unit = ToLowerUnit(unit);
    return String(std::u16string_view(text));
}

String String::ToUpper() const {
    CheckNotNull();
    std::u16string text(View());
    for (char16_t& unit : text)
        unit = ToUpperUnit(unit);
    return String(std::u16string_view(text));
}

namespace {
Ref<Array<String>> ToArray(const std::vector<String>& parts) {
    return MakeRef<Array<String>>(parts.begin(), parts.end());
}
} // namespace

Ref<Array<String>> String::Split(std::u16string_view separators, bool removeEmptyEntries) const {
    CheckNotNull();
    std::vector<String> parts;
    const std::u16string_view self = View();
    size_t start = 0;
    // Runs one step past the last unit so that the end closes the final piece as a separator
    // would. "a,,b" cut at commas gives "a", "" and "b", or "a" and "b" without empty entries; an
    // empty string gives one empty part, or none.
    for (size_t i = 0; i <= self.size(); ++i) {
        const bool atEnd = i == self.size();
        const bool separator =
            !atEnd && (separators.empty() ? IsWhiteSpaceUnit(self[i]) : separators.find(self[i]) != std::u16string_view::npos);
        if (atEnd || separator) {
            if (!removeEmptyEntries || i > start)
                parts.emplace_back(self.substr(start, i - start));
            start = i + 1;
        }
    }
    return ToArray(parts);
}

Ref<Array<String>> String::Split(char16_t separator) const {
    // The view points at the parameter, which outlives the call; the parts are copies.
    return Split(std::u16string_view(&separator, 1));
}

Ref<Array<String>> String::Split(const Ref<Array<String>>& separators, bool removeEmptyEntries) const {
    CheckNotNull();
    // These views borrow from the strings in the separators array, which must stay unchanged until
    // the loop is done. Null and empty separators are dropped because an empty one would match
    // everywhere with length 0.
    std::vector<std::u16string_view> cuts;
    if (separators.Get() != nullptr)
        for (const String& separator : *separators)
            if (!IsNullOrEmpty(separator))
                cuts.push_back(separator.View());
    // A null array, or one with nothing usable in it, falls back to splitting at white space.
    if (cuts.empty())
        return Split(std::u16string_view(), removeEmptyEntries);
    std::vector<String> parts;
    const std::u16string_view self = View();
    size_t start = 0;
    size_t i = 0;
    while (i < self.size()) {
        size_t matched = 0;
        for (const std::u16string_view cut : cuts) {
            // The first separator in list order wins, not the longest: with "a" listed before
            // "ab", "xaby" gives "x" and "by". Near the end substr returns fewer units, so a
            // longer separator cannot match.
            if (self.substr(i, cut.size()) == cut) {
                matched = cut.size();
                break;
            }
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        if (!removeEmptyEntries || i > start)
            parts.emplace_back(self.substr(start, i - start));
        // Skips the whole separator, so matches do not overlap.
        i += matched;
        start = i;
    }
    // The rest after the last separator counts as a part even when empty: "a," gives "a" and "".
    if (!removeEmptyEntries || self.size() > start)
        parts.emplace_back(self.substr(start));
    return ToArray(parts);
}

Ref<Array<char16_t>> String::ToCharArray() const {
    CheckNotNull();
    const std::u16string_view self = View();
    return MakeRef<Array<char16_t>>(self.begin(), self.end());
}

bool String::IsNullOrWhiteSpace(const String& value) noexcept {
    // A null string has an empty view, so the loop is skipped and the answer is true.
    for (char16_t unit : value.View())
        if (!IsWhiteSpaceUnit(unit))
            return false;
    return true;
}

String String::Join(const String& separator, const std::vector<String>& values) {
    std::u16string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // Separators go between values only. Null values and a null separator add nothing, but a
        // null value still gets its separators.
        if (i > 0)
            text.append(separator.View());
        text.append(values[i].View());
    }
    return String(std::u16string_view(text));
}

String String::Join(const String& separator, const Ref<Array<String>>& values) {
    // A null array is an error, although null strings inside it are not.
    if (values.Get() == nullptr)
        throw ArgumentNullException(u"value");
    return Join(separator, std::vector<String>(values->begin(), values->end()));
}

// Encodes one code point at a time and stops before the first that does not fit, so the output
// never ends in a partial sequence. Returns whether all the text was written.
bool UTF16ToUTF8Buffer(const char16_t* units, size_t length, char* buffer, size_t capacity, size_t* written) {
    size_t used = 0;
    bool complete = true;
    // There is no room even for the terminator, so buffer is not touched; the result is complete
    // only if there was nothing to write.
    if (capacity == 0) {
        if (written != nullptr)
            *written = 0;
        return length == 0;
    }
    for (size_t i = 0; i < length; ++i) {
        // A surrogate pair must be passed on as a whole: encoded separately, its halves would
        // become two U+FFFD.
        size_t step = 1;
        if (IsHighSurrogate(units[i]) && i + 1 < length && IsLowSurrogate(units[i + 1]))
            step = 2;
        const std::string encoded = UTF16ToUTF8(units + i, step);
        // One byte stays free for the terminator.
        if (used + encoded.size() + 1 > capacity) {
            // With a capacity of 4, U+20AC takes 3 bytes and a following 'a' would need 3 + 1 + 1
            // = 5, so the text ends after the first character.
            complete = false;
            break;
        }
        std::memcpy(buffer + used, encoded.data(), encoded.size());
        used += encoded.size();
        i += step - 1;
    }
    // The test in the loop keeps used below capacity, so this write stays inside the buffer. The
    // terminator is not counted in written.
    buffer[used] = 0;
    if (written != nullptr)
        *written = used;
    return complete;
}

} // namespace System
