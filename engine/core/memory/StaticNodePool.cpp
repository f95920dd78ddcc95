/*
 * Makes a node pool of the requested block size and registers it before returning it;
 * StaticNodePool::Get calls this once per tag and keeps the pointer.
 */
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

} // namespace static_node_pools
