#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/memory/MemoryLabels.h"

// The labelled entry points. Every engine allocation goes through these so the
// memory manager can route it to the label's allocator.
void* MallocInternal(size_t size, size_t alignment, MemLabelId label, int options, const char* file, int line);
void* ReallocInternal(void* ptr, size_t size, size_t alignment, MemLabelId label, int options, const char* file,
                      int line);
void FreeAllocInternal(void* ptr, MemLabelId label);
// Frees a block of label TempAlloc (the deallocator of temporary strings and containers).
void FreeTempMemory(void* ptr);

// Set up and release the calling thread's temporary memory. The engine's
// start-up calls the first on the main thread once it has recorded the main
// thread (Thread::SetCurrentThreadAsMainThread), which also creates the
// built-in allocators; the exit handler calls the second there, which shuts
// the memory manager down. Every engine thread does the same around its entry.
void InitializeMemoryForThread();
void CleanupMemoryForThread();

// Option bit 0: the request may fail quietly (null, no out-of-memory report).
// Without it a failed request is reported (see MemoryManager::OutOfMemoryError)
// and yields null; nothing throws.
enum AllocateOptions : int { kAllocateOptionNone = 0, kAllocateOptionReturnNullIfOutOfMemory = 1 };

#define TAVRO_MALLOC(label, size) MallocInternal((size), 16, (label), 0, __FILE__, __LINE__)
#define TAVRO_MALLOC_ALIGNED(label, size, align) MallocInternal((size), (align), (label), 0, __FILE__, __LINE__)
#define TAVRO_MALLOC_NULL(label, size)                                                                                \
    MallocInternal((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define TAVRO_REALLOC(label, ptr, size) ReallocInternal((ptr), (size), 16, (label), 0, __FILE__, __LINE__)
#define TAVRO_FREE(label, ptr) FreeAllocInternal((ptr), (label))

// Labelled construction of engine objects: `TAVRO_NEW(Foo, kMemManager)(args)`.
// Non-throwing: when memory runs out the report is made and the expression
// yields null without running the constructor.
void* operator new(size_t size, MemLabelId label, bool, size_t align, const char* file, int line) noexcept;
void operator delete(void* ptr, MemLabelId label, bool, size_t align, const char* file, int line) noexcept;

#define TAVRO_NEW(type, label) new ((label), true, alignof(type) < 16 ? 16 : alignof(type), __FILE__, __LINE__) type
#define TAVRO_NEW_ALIGNED(type, label, align) new ((label), true, (align), __FILE__, __LINE__) type

template <typename T> inline void TavroDeleteObject(T* ptr, MemLabelId label) {
    if (ptr == nullptr)
        return;
    ptr->~T();
    FreeAllocInternal(const_cast<void*>(static_cast<const volatile void*>(ptr)), label);
}
#define TAVRO_DELETE(ptr, label) TavroDeleteObject((ptr), (label))
