#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/MemoryLabels.h"

// Hands out blocks of one fixed size from larger chunks ("bubbles") allocated
// under a memory label. Blocks go back to a free list; bubbles are kept until
// the pool is destroyed. A pool takes no lock: one thread uses it at a time.
class MemoryPool {
public:
    // threadCheck and name are accepted for the callers' sake and not kept.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemLabelId label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null (with an error for a size above the block size) when no block can be had.
    void* Allocate(size_t size);
    void* AllocateBlock() { return Allocate(static_cast<size_t>(m_BlockSize)); }
    void Deallocate(void* block);
    void AllocNewBubble();

    // The allocation of a node-based container's node (PoolNodeAllocator): a block of the pool when the node fits,
    // else memory of the PoolAlloc label; free with the same size.
    static void* AllocateNode(MemoryPool& pool, size_t size);
    static void FreeNode(MemoryPool& pool, void* node, size_t size);

    void SetAllowGrowth(bool allow) { m_AllowGrowth = allow; }
    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_BubbleCount; }
    // Whether `block` lies in one of the pool's bubbles (a walk over the bubbles).
    bool Contains(const void* block) const;

    // Long-lived pools registered here are destroyed (and freed with label
    // PoolAlloc) by CleanupStaticPools at the engine's clean-up.
    static void RegisterStaticPool(MemoryPool* pool);
    static void InitializeStaticPools();
    static void CleanupStaticPools();
    static size_t GetStaticPoolCount();

private:
    int m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    void** m_Bubbles;
    size_t m_BubbleCount;
    size_t m_BubbleCapacity;
    void* m_HeadOfFreeList;
    bool m_AllowGrowth;
    MemLabelId m_Label;
};
