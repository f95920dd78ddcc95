#pragma once

// The terrain module's fixed-block pools: one for the patch draws, which are made and destroyed every frame, and
// one for the nodes of the detail renderer's patch maps. Both take blocks from bubbles kept for the process's
// life (a draw destroyed late, after the module's clean-up, must still find its pool). Main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/memory/StaticNodePool.h"

class MemoryPool;

namespace terrain_pools {

// The "QuadTreeNodeRenderer" pool (65536-byte bubbles) of blocks of `blockSize` bytes; the size is the first
// caller's, which is always the patch draw's.
MemoryPool& PatchDrawPool(size_t blockSize);
// The detail maps' "mempoolalloc" pool (a static node pool; the block size is the map's node size, learnt from the
// first request).
struct DetailNodePoolTag {};
MemoryPool& DetailNodePool(size_t nodeSize);

// The allocator of the detail renderer's patch maps: nodes from DetailNodePool.
template <typename T> using DetailNodeAllocator = StaticNodePoolAllocator<T, DetailNodePoolTag>;

// Storage handed out in order from blocks of at least 8192 bytes and released only in bulk: the mesh-tree
// renderers of a tree renderer, made once per tree and dropped together.
class LinearBlockAllocator {
public:
    static constexpr size_t kMinimumBlockSize = 8192;
    explicit LinearBlockAllocator(MemLabelId label = kMemTerrain) : m_Label(label) {}
    ~LinearBlockAllocator() { Reset(false); }
    LinearBlockAllocator(const LinearBlockAllocator&) = delete;
    LinearBlockAllocator& operator=(const LinearBlockAllocator&) = delete;

    // `alignment` is a power of two.
    void* Allocate(size_t size, size_t alignment);
    // Frees every block, or every block but the first, whose cursor then goes back to its start.
    void Reset(bool keepFirst);
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    struct Block {
        char* storage = nullptr;
        size_t cursor = 0;
        size_t size = 0;
    };
    std::vector<Block> m_Blocks;
    MemLabelId m_Label;
};

} // namespace terrain_pools
