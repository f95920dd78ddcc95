#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace System {
class String;
}

// Text in UTF-16 code units, as text layout and GUI content need it. The buffer either owns its units (converted from
// UTF-8 or copied, from the engine allocator under the UTF16String label, 16-byte aligned) or borrows them from a
// script string, so that text handed over from scripts is not copied once per frame. A borrowed buffer is valid only
// while that script string lives: users hold one for the duration of one call into the engine. Every copy owns its
// units (there is no move that would keep borrowing), so storing a copy is always safe. Empty: null text, length 0,
// not owned. Main thread or one owner at a time.
class UTF16String {
public:
    UTF16String() = default;
    // UTF-8 text up to its terminator (InitFromUTF8); a null pointer gives the empty buffer.
    explicit UTF16String(const char* utf8);
    // An owned copy of the units.
    explicit UTF16String(std::u16string_view units);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // `length` bytes of UTF-8. Room for as many units as bytes is allocated and owned; text that is not well-formed
    // UTF-8 gives length 0 (the buffer stays allocated and owned), text that ends inside a character converts what
    // came before it.
    void InitFromUTF8(const char* utf8, size_t length);
    // An owned copy of the other buffer's units (a borrowed source too); a source of length 0 gives the empty buffer.
    void CopyFrom(const UTF16String& other);
    // Frees the owned text; a non-null, non-empty script string is then borrowed, any other leaves the buffer empty.
    void BorrowScriptString(const System::String& string);

    const char16_t* data() const { return m_Text; }
    size_t size() const { return size_t(m_Length); }
    bool empty() const { return m_Length == 0; }
    char16_t operator[](size_t index) const { return m_Text[index]; }
    std::u16string_view View() const {
        return m_Text != nullptr ? std::u16string_view(m_Text, size()) : std::u16string_view();
    }
    bool IsOwned() const { return m_Owns; }

    // Equal lengths and equal units.
    friend bool operator==(const UTF16String& a, const UTF16String& b);
    friend bool operator!=(const UTF16String& a, const UTF16String& b) { return !(a == b); }

private:
    void Free();
    char16_t* Allocate(size_t units);

    const char16_t* m_Text = nullptr;
    int32_t m_Length = 0;
    bool m_Owns = false;
};
