#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/core/memory/Allocation.h"

// A temporary UTF-8 string: the script-field converters' strings, which live for one operation on one thread. Its
// text comes from the thread's temporary memory (label TempAlloc, 16-byte aligned, given back with FreeTempMemory),
// is reference-counted and copied on write: a copy shares the text, and the first change to a shared text gives
// the changed string text of its own. The empty string is one shared representation that takes no memory. The
// count is not atomic: a temporary string never leaves its thread.
class TempString {
public:
    TempString() : m_Rep(EmptyRep()) {}
    TempString(const TempString& other) : m_Rep(other.m_Rep) { Share(m_Rep); }
    TempString(TempString&& other) noexcept : m_Rep(other.m_Rep) { other.m_Rep = EmptyRep(); }
    explicit TempString(std::string_view text) : m_Rep(EmptyRep()) { Assign(text); }
    ~TempString() { Drop(m_Rep); }

    TempString& operator=(const TempString& other) {
        Share(other.m_Rep);
        Drop(m_Rep);
        m_Rep = other.m_Rep;
        return *this;
    }
    TempString& operator=(TempString&& other) noexcept {
        if (this != &other) {
            Drop(m_Rep);
            m_Rep = other.m_Rep;
            other.m_Rep = EmptyRep();
        }
        return *this;
    }

    size_t size() const { return m_Rep->length; }
    size_t length() const { return m_Rep->length; }
    bool empty() const { return m_Rep->length == 0; }
    const char* data() const { return m_Rep->Text(); }
    const char* c_str() const { return m_Rep->Text(); }
    // Writable text (size() + 1 bytes, the last one the terminator): the text becomes this string's own first. The
    // empty string keeps the shared representation, whose one byte, the terminator, must stay 0.
    char* data() {
        if (m_Rep == EmptyRep())
            return m_Rep->Text();
        MakeOwn(m_Rep->length);
        return m_Rep->Text();
    }
    char& operator[](size_t index) { return data()[index]; }
    const char& operator[](size_t index) const { return data()[index]; }
    operator std::string_view() const { return std::string_view(data(), size()); }

    // New characters are zero bytes.
    void resize(size_t length) {
        if (length == m_Rep->length)
            return;
        if (length == 0) {
            clear();
            return;
        }
        MakeOwn(length);
        if (length > m_Rep->length)
            std::memset(m_Rep->Text() + m_Rep->length, 0, length - m_Rep->length);
        m_Rep->length = length;
        m_Rep->Text()[length] = 0;
    }
    void clear() {
        Drop(m_Rep);
        m_Rep = EmptyRep();
    }
    void Assign(std::string_view text) {
        resize(0);
        resize(text.size());
        if (!text.empty())
            std::memcpy(data(), text.data(), text.size());
    }

    // True when both strings hold the same text storage (the empty representation included).
    bool SharesTextWith(const TempString& other) const { return m_Rep == other.m_Rep; }

    friend bool operator==(const TempString& a, std::string_view b) { return std::string_view(a) == b; }

private:
    struct Rep {
        size_t references;
        size_t length;
        size_t capacity; // characters the text can hold, not counting the terminator
        char* Text() { return reinterpret_cast<char*>(this + 1); }
        const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static_assert(sizeof(Rep) % 8 == 0, "the text follows the header");

    static Rep* EmptyRep() {
        // The shared empty representation: never counted, never freed, its text one terminator.
        alignas(16) static struct {
            Rep rep{0, 0, 0};
            char terminator = 0;
        } s_Empty;
        return &s_Empty.rep;
    }
    static void Share(Rep* rep) {
        if (rep != EmptyRep())
            ++rep->references;
    }
    static void Drop(Rep* rep) {
        if (rep != EmptyRep() && --rep->references == 0)
            FreeTempMemory(rep);
    }
    // Gives this string text of its own that can hold `length` characters, keeping the characters it has (up to
    // that length).
    void MakeOwn(size_t length) {
        if (m_Rep != EmptyRep() && m_Rep->references == 1 && m_Rep->capacity >= length)
            return;
        const size_t capacity = length > m_Rep->capacity || m_Rep == EmptyRep() ? length : m_Rep->capacity;
        // An impossible size asks for the largest size, which fails with the out-of-memory report.
        const size_t bytes = capacity > static_cast<size_t>(-1) - sizeof(Rep) - 1 ? static_cast<size_t>(-1)
                                                                                   : sizeof(Rep) + capacity + 1;
        Rep* own = static_cast<Rep*>(MallocInternal(bytes, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
        own->references = 1;
        own->capacity = capacity;
        own->length = m_Rep->length < length ? m_Rep->length : length;
        std::memcpy(own->Text(), m_Rep->Text(), own->length);
        own->Text()[own->length] = 0;
        Drop(m_Rep);
        m_Rep = own;
    }

    Rep* m_Rep;
};
