#pragma once

// The terrain module's fixed-block pools: one for the patch draws, which are made and destroyed every frame, and
// one for the nodes of the detail renderer's patch maps. Both take blocks from bubbles kept for the process's
// life (a draw destroyed late, after the module's clean-up, must still find its pool). Main thread only.

#include <cstddef>

class MemoryPool;

namespace terrain_pools {

// The "QuadTreeNodeRenderer" pool (65536-byte bubbles) of blocks of `blockSize` bytes; the size is the first
// caller's, which is always the patch draw's.
MemoryPool& PatchDrawPool(size_t blockSize);
// The detail maps' "mempoolalloc" pool (32768-byte bubbles), registered as a static pool; the block size is the
// map's node size, learnt from the first request.
MemoryPool& DetailNodePool(size_t nodeSize);
void* DetailNodeAllocate(size_t size);
void DetailNodeFree(void* node, size_t size);

// The allocator of the detail renderer's patch maps: nodes from DetailNodePool.
template <typename T> struct DetailNodeAllocator {
    using value_type = T;
    DetailNodeAllocator() noexcept = default;
    template <typename U> DetailNodeAllocator(const DetailNodeAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(DetailNodeAllocate(count * sizeof(T))); }
    void deallocate(T* node, size_t count) noexcept { DetailNodeFree(node, count * sizeof(T)); }
    template <typename U> bool operator==(const DetailNodeAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const DetailNodeAllocator<U>&) const noexcept { return false; }
};

} // namespace terrain_pools
