#include "engine/terrain/render/TerrainPools.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"

namespace terrain_pools {

namespace {
constexpr int kPatchDrawBubbleSize = 65536;
constexpr int kDetailNodeBubbleSize = 32768;
} // namespace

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
    MemoryPool& pool = DetailNodePool(size);
    if (size <= size_t(pool.GetBlockSize()))
        return pool.AllocateBlock();
    return TAVRO_MALLOC(kMemPoolAlloc, size);
}

void DetailNodeFree(void* node, size_t size) {
    MemoryPool& pool = DetailNodePool(size);
    if (size <= size_t(pool.GetBlockSize()))
        pool.Deallocate(node);
    else
        TAVRO_FREE(kMemPoolAlloc, node);
}

} // namespace terrain_pools
