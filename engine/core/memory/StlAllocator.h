#pragma once

#include <cstddef>

#include "engine/core/memory/Allocation.h"

// Standard-container allocator that charges a memory label:
// std::vector<int, StlAllocator<int, kMemDefault>>.
template <typename T, MemLabelId Label = kMemSTL, size_t Align = 16> class StlAllocator {
public:
    using value_type = T;
    template <typename U> struct rebind {
        using other = StlAllocator<U, Label, Align>;
    };

    StlAllocator() noexcept = default;
    template <typename U> StlAllocator(const StlAllocator<U, Label, Align>&) noexcept {}

    T* allocate(size_t n) {
        // An impossible size asks for the largest size, which fails with the
        // out-of-memory report instead of wrapping round to a small block.
        size_t bytes = n > static_cast<size_t>(-1) / sizeof(T) ? static_cast<size_t>(-1) : n * sizeof(T);
        return static_cast<T*>(MallocInternal(bytes, Align < alignof(T) ? alignof(T) : Align, Label,
                                              kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t) noexcept { FreeAllocInternal(p, Label); }

    template <typename U> bool operator==(const StlAllocator<U, Label, Align>&) const noexcept { return true; }
    template <typename U> bool operator!=(const StlAllocator<U, Label, Align>&) const noexcept { return false; }
};
