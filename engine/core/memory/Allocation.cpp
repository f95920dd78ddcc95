// The labelled entry points: the memory manager behind them, with a fast path for small default-heap blocks.
#include "engine/core/memory/Allocation.h"

#include "engine/core/memory/MemoryManager.h"

namespace {
using DefaultHeap = TavroDefaultAllocator<LowLevelAllocator>;

// The default allocator behind a label, when the manager would hand a request of this label straight to it.
inline DefaultHeap* DirectDefaultAllocator(MemLabelId label) {
    if (label == kMemTempAlloc)
        return nullptr;
    MemoryManager* manager = MemoryManagerDetail::g_Instance.load(std::memory_order_acquire);
    if (manager == nullptr || !manager->IsActive())
        return nullptr;
    BaseAllocator* allocator = manager->GetAllocator(label);
    if (allocator == nullptr || allocator->GetKind() != BaseAllocator::Kind::kDefault)
        return nullptr;
    return static_cast<DefaultHeap*>(allocator);
}

[[gnu::noinline]] void* MallocInFull(size_t size, size_t alignment, MemLabelId label, int options, const char* file,
                                     int line) {
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

[[gnu::noinline]] void FreeInFull(void* ptr, MemLabelId label) { GetMemoryManager().Deallocate(ptr, label); }

[[gnu::noinline]] void FinishReleaseInFull(DefaultHeap* heap, void* ptr) { heap->FinishRelease(ptr); }
} // namespace

// Small requests of the default allocators are served from the thread's block cache without the manager's full
// routing; everything else (and anything the cache cannot serve) takes the full path, in tail position.
void* MallocInternal(size_t size, size_t alignment, MemLabelId label, int options, const char* file, int line) {
    if (DefaultHeap* heap = DirectDefaultAllocator(label)) {
        if (void* p = heap->AllocateFromCache(size, MemoryManager::RoundAlignment(alignment))) {
            ++tl_MemoryManagerHeapAllocations;
            return p;
        }
    }
    return MallocInFull(size, alignment, label, options, file, line);
}

void* ReallocInternal(void* ptr, size_t size, size_t alignment, MemLabelId label, int options, const char* file,
                      int line) {
    return GetMemoryManager().Reallocate(ptr, size, alignment, label, options, file, line);
}

void FreeAllocInternal(void* ptr, MemLabelId label) {
    if (DefaultHeap* heap = DirectDefaultAllocator(label)) {
        switch (heap->ReleaseToCache(ptr)) {
        case DefaultHeap::CacheRelease::kDone:
            return;
        case DefaultHeap::CacheRelease::kFinishInFull:
            FinishReleaseInFull(heap, ptr);
            return;
        case DefaultHeap::CacheRelease::kNotOwned:
            break;
        }
    }
    FreeInFull(ptr, label);
}

void FreeTempMemory(void* ptr) { GetMemoryManager().Deallocate(ptr, kMemTempAlloc); }

void InitializeMemoryForThread() { GetMemoryManager().ThreadInitialize(0); }

void CleanupMemoryForThread() { GetMemoryManager().ThreadCleanup(); }

void* operator new(size_t size, MemLabelId label, bool, size_t align, const char* file, int line) noexcept {
    return GetMemoryManager().Allocate(size, align, label, kAllocateOptionNone, file, line);
}

void operator delete(void* ptr, MemLabelId label, bool, size_t, const char*, int) noexcept {
    GetMemoryManager().Deallocate(ptr, label);
}
