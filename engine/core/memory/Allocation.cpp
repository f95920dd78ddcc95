// The labelled entry points: the memory manager behind them.
#include "engine/core/memory/Allocation.h"

#include "engine/core/memory/MemoryManager.h"

// Every request goes to the memory manager, which routes it by label.
void* MallocInternal(size_t size, size_t alignment, MemLabelId label, int options, const char* file, int line) {
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void* ReallocInternal(void* ptr, size_t size, size_t alignment, MemLabelId label, int options, const char* file,
                      int line) {
    return GetMemoryManager().Reallocate(ptr, size, alignment, label, options, file, line);
}

void FreeAllocInternal(void* ptr, MemLabelId label) { GetMemoryManager().Deallocate(ptr, label); }

// Takes no label because it is fixed to kMemTempAlloc; a block of another label must go through
// FreeAllocInternal.
void FreeTempMemory(void* ptr) { GetMemoryManager().Deallocate(ptr, kMemTempAlloc); }

// Must run on a thread before CleanupMemoryForThread does, since the pair brackets the thread's
// use of temporary memory.
void InitializeMemoryForThread() { GetMemoryManager().ThreadInitialize(0); }

void CleanupMemoryForThread() { GetMemoryManager().ThreadCleanup(); }

// Being noexcept matters: the language then checks the result, and a null skips the constructor
// instead of running it on no memory.
void* operator new(size_t size, MemLabelId label, bool, size_t align, const char* file, int line) noexcept {
    return GetMemoryManager().Allocate(size, align, label, kAllocateOptionNone, file, line);
}

// The language calls this form only when a constructor throws inside the matching new expression.
// Ordinary destruction goes through TavroDeleteObject.
void operator delete(void* ptr, MemLabelId label, bool, size_t, const char*, int) noexcept {
    GetMemoryManager().Deallocate(ptr, label);
}
