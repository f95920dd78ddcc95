#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/IphoneNewLabelAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/memory/TavroDefaultAllocator.h"

// Routes every labelled allocation to the allocator that serves the label,
// owns the per-thread temporary memory (label TempAlloc) and a fallback heap
// that serves everything before the manager is set up and after it is shut
// down, and reports running out of memory.
//
// Lifecycle: constructed by the first GetMemoryManager() (inactive: the
// fallback heap serves all); the main thread's ThreadInitialize creates the
// built-in allocators and activates it; the main thread's ThreadCleanup shuts
// it down again (inactive; the built-in allocators are retired: they still
// take back their own blocks but serve no new requests).
class MemoryManager {
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr size_t kMainThreadTempSize = 524288;
    static constexpr size_t kOtherThreadTempSize = 65536;
    static constexpr size_t kFallbackPoolSize = 1048576;

    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    __attribute__((always_inline)) inline void* Allocate(size_t size, size_t align, MemLabelId label, int options = 0,
                                                         const char* file = "", int line = 0);
    void* Reallocate(void* p, size_t size, size_t align, MemLabelId label, int options = 0, const char* file = "",
                     int line = 0);
    __attribute__((always_inline)) inline void Deallocate(void* p, MemLabelId label);
    // Frees p through whichever allocator owns it.
    void DeallocateFromOwner(void* p);

    // Null for labels without an allocator: negative ones, one past the last built-in, and custom labels (above
    // it) without an entry in the custom-label map.
    BaseAllocator* GetAllocator(MemLabelId label) const {
        if (label >= 0 && label < kMemLabelCount)
            return m_LabelAllocators[label].load(std::memory_order_relaxed);
        if (label > kMemLabelCount)
            return GetCustomLabelAllocator(label);
        return nullptr;
    }
    // Custom labels (above kMemLabelCount) map to allocators the caller owns, which must outlive their use. Nothing
    // in the engine fills the map; false when the label is not custom or the map is full. Null removes the entry.
    static constexpr int kMaxCustomLabels = 16;
    bool SetCustomLabelAllocator(MemLabelId label, BaseAllocator* allocator);
    BaseAllocator* FindAllocatorContaining(const void* p);

    // Per-thread set-up and clean-up of temporary memory; on the main thread
    // the first creates the built-in allocators and the second shuts down.
    void ThreadInitialize(size_t stackSize = 0);
    void ThreadCleanup();
    void FrameMaintenance(bool cleanup);
    // Gives the calling thread's temporary buffer a new size (while it is empty).
    void SetTempAllocatorSize(size_t size);

    void OutOfMemoryError(size_t size, size_t align, MemLabelId label, int line, const char* file);
    // Appends the allocator overview to text, a NUL-terminated buffer of capacity bytes; each line is formatted in a
    // buffer of kReportLineCapacity characters, as the report's other lines are.
    static constexpr size_t kReportLineCapacity = 10240;
    void PrintMemoryOverview(char* text, size_t capacity);

    void OnUnloadScanBegin() {}
    void OnUnloadScanEnd() {}

    bool IsInitialized() const { return m_Initialized; }
    bool IsActive() const { return m_Active.load(std::memory_order_relaxed); }
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocatorAt(int index) const;
    BaseAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    // Null before the built-in allocators exist and after shut-down.
    TLSAllocator<StackAllocator>* GetTempAllocator() const { return m_TempAllocator.load(std::memory_order_relaxed); }

    // Alignments are rounded up to a multiple of 16 (and to a power of two).
    static size_t RoundAlignment(size_t align) {
        if (align <= 16)
            return 16;
        if ((align & (align - 1)) != 0)
            align = size_t(1) << (64 - __builtin_clzll(static_cast<unsigned long long>(align)));
        return align;
    }

private:
    static void KeepBlockAfterShutdown(void* p);

    void* AllocateFailed(size_t size, size_t align, MemLabelId label, int options, const char* file, int line,
                         BaseAllocator* allocator);
    void InitializeDefaultAllocators();
    void Shutdown();
    BaseAllocator* GetAllocatorOrDefault(MemLabelId label);
    BaseAllocator* GetCustomLabelAllocator(MemLabelId label) const;
    // The custom-label allocator owning p (entries in identifier order), or null.
    BaseAllocator* FindCustomLabelAllocatorContaining(const void* p) const;

    int m_AllocatorCount;
    bool m_Initialized;
    std::atomic<bool> m_Active;
    std::atomic<TLSAllocator<StackAllocator>*> m_TempAllocator;
    // The thread-local allocator object itself: it outlives shut-down so that
    // threads still running can release their buffers.
    TLSAllocator<StackAllocator>* m_ThreadAllocators;
    BaseAllocator* m_FallbackAllocator;
    BaseAllocator* m_Allocators[kMaxAllocators];
    std::atomic<BaseAllocator*> m_LabelAllocators[kMemLabelCount];
    struct CustomLabelEntry {
        MemLabelId label;
        BaseAllocator* allocator;
    };
    // The custom-label map, sorted by label; empty (absent) unless someone fills it.
    mutable std::mutex m_CustomLabelMutex;
    CustomLabelEntry m_CustomLabels[kMaxCustomLabels];
    std::atomic<int> m_CustomLabelCount{0};
};

// Heap requests (not served by the temporary stack) made by this thread since it started: tests compare it around
// a path that must not allocate. Per thread, so counting costs no shared cache line.
inline thread_local uint64_t tl_MemoryManagerHeapAllocations = 0;
inline uint64_t GetThreadHeapAllocationCount() {
    return tl_MemoryManagerHeapAllocations;
}

// The request paths are inline: every labelled allocation runs through them.
inline void* MemoryManager::Allocate(size_t size, size_t align, MemLabelId label, int options, const char* file,
                                     int line) {
    align = RoundAlignment(align);
    if (!m_Active.load(std::memory_order_relaxed)) {
        ++tl_MemoryManagerHeapAllocations;
        return m_FallbackAllocator->Allocate(size, align);
    }
    if (label == kMemTempAlloc) {
        if (TLSAllocator<StackAllocator>* temp = m_TempAllocator.load(std::memory_order_relaxed)) {
            if (void* p = temp->Allocate(size, align))
                return p;
        }
        label = kMemDefault;
    }
    ++tl_MemoryManagerHeapAllocations;
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr) {
        void* p;
        switch (allocator->GetKind()) {
        case BaseAllocator::Kind::kDefault:
            p = static_cast<TavroDefaultAllocator<LowLevelAllocator>*>(allocator)->Allocate(size, align);
            break;
        case BaseAllocator::Kind::kNewDelete:
            p = static_cast<IphoneNewLabelAllocator*>(allocator)->Allocate(size, align);
            break;
        default:
            p = allocator->Allocate(size, align);
            break;
        }
        if (p != nullptr)
            return p;
    }
    return AllocateFailed(size, align, label, options, file, line, allocator);
}

inline void MemoryManager::Deallocate(void* p, MemLabelId label) {
    if (p == nullptr)
        return;
    if (m_Active.load(std::memory_order_relaxed)) {
        if (label == kMemTempAlloc) {
            TLSAllocator<StackAllocator>* temp = m_TempAllocator.load(std::memory_order_relaxed);
            if (temp != nullptr && temp->TryDeallocate(p))
                return;
            label = kMemDefault;
        }
        BaseAllocator* allocator = GetAllocator(label);
        if (allocator != nullptr) {
            bool freed;
            switch (allocator->GetKind()) {
            case BaseAllocator::Kind::kDefault:
                freed = static_cast<TavroDefaultAllocator<LowLevelAllocator>*>(allocator)->TryDeallocate(p);
                break;
            case BaseAllocator::Kind::kNewDelete:
                freed = static_cast<IphoneNewLabelAllocator*>(allocator)->TryDeallocate(p);
                break;
            default:
                freed = allocator->TryDeallocate(p);
                break;
            }
            if (freed)
                return;
        }
    }
    DeallocateFromOwner(p);
}

namespace MemoryManagerDetail {
extern std::atomic<MemoryManager*> g_Instance;
MemoryManager& CreateInstance();
} // namespace MemoryManagerDetail

// The process-wide manager, built on first use (usually by a static initialiser's first allocation).
inline MemoryManager& GetMemoryManager() {
    MemoryManager* manager = MemoryManagerDetail::g_Instance.load(std::memory_order_acquire);
    return manager != nullptr ? *manager : MemoryManagerDetail::CreateInstance();
}

// Memory that other subsystems obtain without the manager (driver buffers and
// the like), recorded for the memory reports.
struct OutsideAllocation {
    size_t size;
    const void* owner;
    const char* file;
    int line;
};
void RegisterAllocation(const void* p, size_t size, const void* owner, const char* file, int line);
void UnregisterAllocation(const void* p);
bool FindRegisteredAllocation(const void* p, OutsideAllocation& record);
