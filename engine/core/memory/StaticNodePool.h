#pragma once

// Process-wide fixed-block pools for the nodes of node-based containers ("mempoolalloc", 32768-byte bubbles, label
// PoolAlloc), one per tag type: made on first use with the node size of the first request (every later request of a
// container of one type is that size; anything larger goes to the label directly) and registered as a static pool,
// destroyed at the engine's static shut-down. A pool takes no lock: one thread uses it at a time.

#include <cstddef>

#include "engine/core/memory/MemoryPool.h"
#include "engine/core/memory/PoolNodeAllocator.h"

namespace static_node_pools {
MemoryPool* MakeRegisteredPool(size_t nodeSize);
} // namespace static_node_pools

template <class Tag> struct StaticNodePool {
    static MemoryPool& Get(size_t nodeSize) {
        static MemoryPool* pool = static_node_pools::MakeRegisteredPool(nodeSize);
        return *pool;
    }
    static void* Allocate(size_t size) { return MemoryPool::AllocateNode(Get(size), size); }
    static void Free(void* node, size_t size) { MemoryPool::FreeNode(Get(size), node, size); }
};

// A container allocator whose nodes come from the tag's pool.
template <typename T, class Tag>
using StaticNodePoolAllocator = PoolNodeAllocator<T, &StaticNodePool<Tag>::Allocate, &StaticNodePool<Tag>::Free>;

// The shared pool of ordered sets of instance IDs (one set node per block).
struct IntSetNodePoolTag {};
inline MemoryPool& GetIntSetNodePool(size_t nodeSize = 0) {
    return StaticNodePool<IntSetNodePoolTag>::Get(nodeSize);
}
template <typename T> using IntSetNodeAllocator = StaticNodePoolAllocator<T, IntSetNodePoolTag>;
