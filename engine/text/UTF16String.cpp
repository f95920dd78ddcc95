/*
 * Manages a UTF-16 buffer that is either allocated here or points into a script string; m_Owns
 * decides whether Free releases it. New text is taken in only after Free has run, directly or by
 * way of Allocate, so owned units are not leaked. Allocate leaves the length at 0, and its caller
 * sets the length once the units are written.
 */
#include "engine/text/UTF16String.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/player/TextConversion.h"
#include "platform/runtime/String.h"

namespace {
// Lengths are 32-bit; longer text is cut there rather than wrapping the count.
constexpr size_t kMaxUnits = size_t(std::numeric_limits<int32_t>::max()) / 2;
} // namespace

UTF16String::UTF16String(const char* utf8) {
    if (utf8 != nullptr)
        InitFromUTF8(utf8, std::strlen(utf8));
}

UTF16String::UTF16String(std::u16string_view units) {
    const size_t count = std::min(units.size(), kMaxUnits);
    if (count == 0)
        return;
    char16_t* text = Allocate(count);
    std::memcpy(text, units.data(), count * sizeof(char16_t));
    m_Length = int32_t(count);
}

UTF16String::UTF16String(const UTF16String& other) {
    CopyFrom(other);
}

UTF16String& UTF16String::operator=(const UTF16String& other) {
    if (this != &other)
        CopyFrom(other);
    return *this;
}

UTF16String::~UTF16String() {
    Free();
}

void UTF16String::Free() {
    if (m_Owns)
        TAVRO_FREE(kMemUTF16String, const_cast<char16_t*>(m_Text));
    m_Text = nullptr;
    m_Length = 0;
    m_Owns = false;
}

char16_t* UTF16String::Allocate(size_t units) {
    Free();
    auto* text = static_cast<char16_t*>(TAVRO_MALLOC_ALIGNED(kMemUTF16String, units * sizeof(char16_t), 16));
    m_Text = text;
    m_Owns = true;
    return text;
}

void UTF16String::InitFromUTF8(const char* utf8, size_t length) {
    length = std::min(length, kMaxUnits);
    if (utf8 == nullptr || length == 0) {
        Free();
        return;
    }
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so as many units as bytes always suffice.
    char16_t* text = Allocate(length);
    int32_t units = 0;
    // A failed conversion is stored as length 0, whatever count the converter left behind.
    if (!ConvertUTF8toUTF16(utf8, int32_t(length), text, units))
        units = 0;
    m_Length = units;
}

void UTF16String::CopyFrom(const UTF16String& other) {
    // Allocate frees the old units first, so copying a buffer onto itself would read released
    // memory.
    if (&other == this)
        return;
    if (other.m_Length == 0 || other.m_Text == nullptr) {
        Free();
        return;
    }
    char16_t* text = Allocate(size_t(other.m_Length));
    std::memcpy(text, other.m_Text, size_t(other.m_Length) * sizeof(char16_t));
    m_Length = other.m_Length;
}

void UTF16String::BorrowScriptString(const System::String& string) {
    Free();
    if (System::String::IsNullOrEmpty(string))
        return;
    // Free has already cleared m_Owns, so these units are never released from here.
    m_Text = string.Data();
    m_Length = string.Length();
}

bool operator==(const UTF16String& a, const UTF16String& b) {
    if (a.m_Length != b.m_Length)
        return false;
    // Length 0 is settled before memcmp because an empty buffer may hold a null pointer. The
    // comparison is bytewise: a precomposed accented letter differs from the letter plus a
    // combining accent.
    return a.m_Length == 0 || std::memcmp(a.m_Text, b.m_Text, size_t(a.m_Length) * sizeof(char16_t)) == 0;
}
