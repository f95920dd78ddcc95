/*
 * Supplies terrain memory in two ways: pools of equal blocks, created on first use, and a linear
 * allocator that hands out storage in order and frees it in bulk.
 */
#include "engine/terrain/render/TerrainPools.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"

#include <cstdint>

namespace terrain_pools {

namespace {
constexpr int kPatchDrawBubbleSize = 65536;
constexpr int kDetailNodeBubbleSize = 32768;
} // namespace

// The first call fixes the block size; later arguments are ignored.
MemoryPool& PatchDrawPool(size_t blockSize) {
    static MemoryPool* pool =
        TAVRO_NEW(MemoryPool, kMemTerrain)(true, "QuadTreeNodeRenderer", int(blockSize), kPatchDrawBubbleSize,
                                           kMemTerrain);
    return *pool;
}

MemoryPool& DetailNodePool(size_t nodeSize) {
    static MemoryPool* pool = [nodeSize] {
        MemoryPool* made = TAVRO_NEW(MemoryPool, kMemPoolAlloc)(true, "mempoolalloc", int(nodeSize),
                                                                kDetailNodeBubbleSize, kMemPoolAlloc);
        MemoryPool::RegisterStaticPool(made);
        return made;
    }();
    return *pool;
}

void* DetailNodeAllocate(size_t size) {
    // The same size must be given to DetailNodeAllocate and DetailNodeFree for a node.
    return MemoryPool::AllocateNode(DetailNodePool(size), size);
}

void DetailNodeFree(void* node, size_t size) {
    MemoryPool::FreeNode(DetailNodePool(size), node, size);
}

void* LinearBlockAllocator::Allocate(size_t size, size_t alignment) {
    const auto alignedCursor = [alignment](const Block& block) {
        // The address is rounded up, not the offset: from a 16-byte boundary, cursor 10 with
        // alignment 8 gives offset 16.
        const uintptr_t at = uintptr_t(block.storage) + block.cursor;
        return size_t(((at + alignment - 1) & ~uintptr_t(alignment - 1)) - uintptr_t(block.storage));
    };
    // Only the last block is tried, so space left in earlier ones stays unused until Reset. A
    // request above 8192 bytes gets a block of its own size.
    if (m_Blocks.empty() || alignedCursor(m_Blocks.back()) + size > m_Blocks.back().size) {
        Block block;
        block.size = size > kMinimumBlockSize ? size : kMinimumBlockSize;
        block.storage = static_cast<char*>(TAVRO_MALLOC_ALIGNED(m_Label, block.size, 16));
        m_Blocks.push_back(block);
    }
    Block& last = m_Blocks.back();
    const size_t at = alignedCursor(last);
    last.cursor = at + size;
    return last.storage + at;
}

// Destructors of objects placed in the storage must run before this.
void LinearBlockAllocator::Reset(bool keepFirst) {
    const size_t keep = keepFirst && !m_Blocks.empty() ? 1 : 0;
    for (size_t i = keep; i < m_Blocks.size(); ++i)
        TAVRO_FREE(m_Label, m_Blocks[i].storage);
    m_Blocks.resize(keep);
    if (keep == 1)
        m_Blocks.front().cursor = 0;
}

} // namespace terrain_pools
