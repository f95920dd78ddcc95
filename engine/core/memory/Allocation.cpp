// Placeholder routing until the memory manager lands: the system heap.
#include "engine/core/memory/Allocation.h"

#include <cstdlib>
#include <cstring>

void* MallocInternal(size_t size, size_t alignment, MemLabelId, int, const char*, int) {
    alignment = ((alignment - 1) | 15) + 1;
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0)
        return nullptr;
    return p;
}

void* ReallocInternal(void* ptr, size_t size, size_t alignment, MemLabelId label, int options, const char* file,
                      int line) {
    if (ptr == nullptr)
        return MallocInternal(size, alignment, label, options, file, line);
    return realloc(ptr, size);
}

void FreeAllocInternal(void* ptr, MemLabelId) { free(ptr); }
void FreeTempMemory(void* ptr) { free(ptr); }

void* operator new(size_t size, MemLabelId label, bool, size_t align, const char* file, int line) {
    return MallocInternal(size, align, label, 0, file, line);
}
void operator delete(void* ptr, MemLabelId label, bool, size_t, const char*, int) noexcept {
    FreeAllocInternal(ptr, label);
}
