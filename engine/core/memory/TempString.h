#pragma once

#include <cstddef>
#include <string>

#include "engine/core/memory/Allocation.h"

// The allocator of temporary strings: text of label TempAlloc, 16-byte aligned, given back with FreeTempMemory. A
// temporary string lives for one operation on one thread (the script-field converters' strings), so its text comes
// from the thread's temporary stack instead of the heap.
template <typename T> class TempStringAllocator {
public:
    using value_type = T;
    template <typename U> struct rebind {
        using other = TempStringAllocator<U>;
    };

    TempStringAllocator() noexcept = default;
    template <typename U> TempStringAllocator(const TempStringAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        // An impossible size asks for the largest size, which fails with the out-of-memory report.
        const size_t bytes = n > static_cast<size_t>(-1) / sizeof(T) ? static_cast<size_t>(-1) : n * sizeof(T);
        return static_cast<T*>(MallocInternal(bytes, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) noexcept { FreeTempMemory(p); }

    template <typename U> bool operator==(const TempStringAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const TempStringAllocator<U>&) const noexcept { return false; }
};

// Short texts (and the empty string) are held in the string itself and take no memory at all; a copy has text of
// its own, so every text has exactly one owner, which frees it.
using TempString = std::basic_string<char, std::char_traits<char>, TempStringAllocator<char>>;
