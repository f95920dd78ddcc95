#pragma once

#include <cstddef>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"

// A standard-library allocator that takes single nodes from one MemoryPool the container's owner keeps (declared
// before the container, so the pool outlives it). A request larger than the pool's block, or for several elements,
// goes to the pool's fallback label instead, so a container whose nodes outgrow the block still works. Copies share
// the pool; a container holding one must not be copied into another owner.
template <typename T> class MemoryPoolAllocator {
public:
    using value_type = T;
    template <typename U> struct rebind {
        using other = MemoryPoolAllocator<U>;
    };

    MemoryPoolAllocator(MemoryPool& pool, MemLabelId fallbackLabel) noexcept
        : m_Pool(&pool), m_FallbackLabel(fallbackLabel) {}
    template <typename U>
    MemoryPoolAllocator(const MemoryPoolAllocator<U>& other) noexcept
        : m_Pool(other.GetPool()), m_FallbackLabel(other.GetFallbackLabel()) {}

    T* allocate(size_t count) {
        if (FitsBlock(count))
            return static_cast<T*>(m_Pool->AllocateBlock());
        const size_t bytes = count > size_t(-1) / sizeof(T) ? size_t(-1) : count * sizeof(T);
        return static_cast<T*>(MallocInternal(bytes, alignof(T) < 16 ? 16 : alignof(T), m_FallbackLabel,
                                              kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* p, size_t count) noexcept {
        if (FitsBlock(count))
            m_Pool->Deallocate(p);
        else
            FreeAllocInternal(p, m_FallbackLabel);
    }

    MemoryPool* GetPool() const noexcept { return m_Pool; }
    MemLabelId GetFallbackLabel() const noexcept { return m_FallbackLabel; }
    template <typename U> bool operator==(const MemoryPoolAllocator<U>& other) const noexcept {
        return m_Pool == other.GetPool();
    }
    template <typename U> bool operator!=(const MemoryPoolAllocator<U>& other) const noexcept {
        return m_Pool != other.GetPool();
    }

private:
    // Pool blocks are 16-byte aligned (bubbles are, and blocks are multiples of 16 here).
    bool FitsBlock(size_t count) const noexcept {
        return count == 1 && sizeof(T) <= size_t(m_Pool->GetBlockSize()) && alignof(T) <= 16;
    }

    MemoryPool* m_Pool;
    MemLabelId m_FallbackLabel;
};
