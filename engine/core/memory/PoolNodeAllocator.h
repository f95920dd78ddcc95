#pragma once

// A standard-library allocator whose nodes come from a pair of free functions, which keep them in a fixed-block pool
// of their own (a node-based container then makes no general allocation). Stateless: any two compare equal.

#include <cstddef>

template <typename T, void* (*Allocate)(size_t), void (*Free)(void*, size_t)> struct PoolNodeAllocator {
    using value_type = T;
    template <typename U> struct rebind {
        using other = PoolNodeAllocator<U, Allocate, Free>;
    };
    PoolNodeAllocator() noexcept = default;
    template <typename U> PoolNodeAllocator(const PoolNodeAllocator<U, Allocate, Free>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* node, size_t count) noexcept { Free(node, count * sizeof(T)); }
    template <typename U> bool operator==(const PoolNodeAllocator<U, Allocate, Free>&) const noexcept { return true; }
    template <typename U> bool operator!=(const PoolNodeAllocator<U, Allocate, Free>&) const noexcept { return false; }
};
