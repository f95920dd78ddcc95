/*
 * Owns a text block through one allocating constructor, which copying reuses, while moves only
 * hand pointers over.
 */
#include "engine/core/utility/CountedString.h"

#include <cstring>
#include <utility>

CountedString::CountedString(const char* text, int32_t length) {
    if (text == nullptr)
        return;
    // Any other negative length is no length a caller can mean; it is read as up to the zero, like -1.
    m_Length = length < 0 ? int32_t(std::strlen(text)) : length;
    m_Characters = new char[size_t(m_Length) + 1];
    // With "abc" and -1, m_Length is 3 and the block 4 bytes. An explicit length is trusted, so
    // text must have that many readable bytes.
    std::memcpy(m_Characters, text, size_t(m_Length));
    m_Characters[m_Length] = '\0';
}

CountedString::~CountedString() {
    delete[] m_Characters;
}

CountedString::CountedString(const CountedString& other)
    : CountedString(other.m_Characters, other.m_Characters != nullptr ? other.m_Length : 0) {}

CountedString& CountedString::operator=(const CountedString& other) {
    // The copy is complete before the swap, so a throwing allocation leaves this text intact; the
    // temporary then frees the old block.
    if (this != &other)
        *this = CountedString(other);
    return *this;
}

CountedString::CountedString(CountedString&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Characters(std::exchange(other.m_Characters, nullptr)) {}

CountedString& CountedString::operator=(CountedString&& other) noexcept {
    std::swap(m_Length, other.m_Length);
    std::swap(m_Characters, other.m_Characters);
    return *this;
}
