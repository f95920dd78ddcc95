#include "engine/core/memory/StaticNodePool.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"

namespace static_node_pools {

namespace {
constexpr int kBubbleSize = 32768;
} // namespace

MemoryPool* MakeRegisteredPool(size_t nodeSize) {
    MemoryPool* made =
        TAVRO_NEW(MemoryPool, kMemPoolAlloc)(true, "mempoolalloc", int(nodeSize), kBubbleSize, kMemPoolAlloc);
    MemoryPool::RegisterStaticPool(made);
    return made;
}

void* Allocate(MemoryPool& pool, size_t size) {
    if (size <= size_t(pool.GetBlockSize()))
        return pool.AllocateBlock();
    return TAVRO_MALLOC(kMemPoolAlloc, size);
}

void Free(MemoryPool& pool, void* node, size_t size) {
    if (size <= size_t(pool.GetBlockSize()))
        pool.Deallocate(node);
    else
        TAVRO_FREE(kMemPoolAlloc, node);
}

} // namespace static_node_pools
