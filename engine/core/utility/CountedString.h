#pragma once

#include <cstdint>
#include <string_view>

// An owned copy of a byte string with its length, so the caller's buffer may go away before the copy is read (the
// native message queue keeps its texts in these). The block is length + 1 bytes ending in a zero; bytes inside the
// length are kept as they are, zeros too. No text at all is length 0 without a block.
class CountedString {
public:
    CountedString() = default;
    // A length of -1 takes the text up to its first zero byte; a null text gives no block whatever the length.
    CountedString(const char* text, int32_t length);
    ~CountedString();
    CountedString(const CountedString& other);
    CountedString& operator=(const CountedString& other);
    CountedString(CountedString&& other) noexcept;
    CountedString& operator=(CountedString&& other) noexcept;

    int32_t GetLength() const { return m_Length; }
    // Null when there is no text.
    const char* GetCharacters() const { return m_Characters; }
    // Never null: the text, or an empty string when there is none (for callers that print or look names up).
    const char* c_str() const { return m_Characters != nullptr ? m_Characters : ""; }
    std::string_view View() const { return std::string_view(c_str(), size_t(m_Length)); }

private:
    int32_t m_Length = 0;
    char* m_Characters = nullptr;
};
