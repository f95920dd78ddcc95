#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/memory/Allocation.h"

// A scratch array for the length of one call, 16-byte aligned and left unset: inside the holder (so on the caller's
// stack) when its size plus the 15 bytes alignment may take stays under 2000 bytes, otherwise from the temporary
// allocator. Small arrays, the usual case of per-frame work, so cost no allocation. Freed with the holder. Data() is
// null when a large array cannot be had (the allocator has reported it) or its size does not fit a size_t.
template <class T> class AlignedScratch {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "scratch elements are raw memory");
    static_assert(alignof(T) <= 16, "scratch elements are 16-byte aligned at most");

public:
    static constexpr size_t kStackLimit = 2000;

    explicit AlignedScratch(size_t count) : m_Count(count) {
        if (count > SIZE_MAX / sizeof(T) - 15) {
            m_Count = 0;
            return;
        }
        const size_t bytes = count * sizeof(T);
        if (bytes + 15 < kStackLimit)
            m_Data = reinterpret_cast<T*>(m_Stack);
        else
            m_Data = static_cast<T*>(TAVRO_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
        if (m_Data == nullptr)
            m_Count = 0;
    }
    ~AlignedScratch() {
        if (m_Data != nullptr && !OnStack())
            TAVRO_FREE(kMemTempAlloc, m_Data);
    }
    AlignedScratch(const AlignedScratch&) = delete;
    AlignedScratch& operator=(const AlignedScratch&) = delete;

    T* Data() { return m_Data; }
    size_t Count() const { return m_Count; }
    bool OnStack() const { return m_Data == reinterpret_cast<const T*>(m_Stack); }
    T& operator[](size_t i) { return m_Data[i]; }

private:
    alignas(16) unsigned char m_Stack[kStackLimit];
    T* m_Data = nullptr;
    size_t m_Count;
};
