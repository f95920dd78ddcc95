/*
 * Forwards navigation memory requests to the engine allocator under one label. Empty requests ask
 * for one byte, so null need not stand for an empty block and resizing to zero is not a release.
 */
#include "engine/navigation/runtime/NavMemory.h"

#include "engine/core/memory/Allocation.h"

void* navAlloc(size_t size) {
    return MallocInternal(size == 0 ? 1 : size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                          __LINE__);
}

void* navRealloc(void* ptr, size_t size) {
    return ReallocInternal(ptr, size == 0 ? 1 : size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory,
                           __FILE__, __LINE__);
}

void navFree(void* ptr) {
    if (ptr != nullptr)
        FreeAllocInternal(ptr, kMemNavigation);
}
