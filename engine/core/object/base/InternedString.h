#pragma once

#include <cstdint>

#include "engine/core/memory/MemoryLabels.h"

// The one-word string objects use for their names. The word is either
// - a pointer (lowest bit 0) to an entry of the common-strings table, shared and never freed here, or
// - a pointer, plus 1, to the characters of an owned copy with a reference count, shared by copies.
// A cleared string holds 0 and reads as ""; a reset one points at the common empty string.
class InternedString {
public:
    InternedString() = default;
    InternedString(const char* text, MemLabelId label) { Assign(text, label); }
    InternedString(const InternedString& other) { Copy(other); }
    InternedString(InternedString&& other) noexcept : m_Word(other.m_Word) { other.m_Word = 0; }
    InternedString& operator=(const InternedString& other) {
        Copy(other);
        return *this;
    }
    InternedString& operator=(InternedString&& other) noexcept;
    ~InternedString() { Release(); }

    // Points at the common table's copy when there is one, else makes an owned copy under the label.
    void Assign(const char* text, MemLabelId label);
    // Drops this reference (freeing an owned copy with its last reference) and clears the word.
    void Release();
    // Release, then point at the common empty string.
    void Reset();
    // Shares the other's text: one atomic increment for an owned copy, nothing for a common string.
    void Copy(const InternedString& other);

    const char* c_str() const;
    bool IsOwned() const { return (m_Word & 1u) != 0; }
    bool IsCleared() const { return m_Word == 0; }
    // The owned copy's reference count and label (0 and -1 for shared common strings and cleared ones).
    uint32_t GetOwnedRefCount() const;
    MemLabelId GetOwnedLabel() const;

private:
    uintptr_t m_Word = 0;
};
