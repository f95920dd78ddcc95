#pragma once

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/threads/Mutex.h"

// Pools carved by the TLSF allocator, plus a list of large blocks that get
// their own system block. Serves the fallback heap of the memory manager.
// Requests whose adjusted size is below the split size use the small-pool
// list, all others the large-pool list (a split size of 0 uses only the latter).
template <class LLAllocator> class DynamicHeapAllocator : public BaseAllocator {
public:
    DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationRoot(const void* p) override;
    bool CheckIntegrity() override;
    void GetFreeBlockCounts(int* counts, int n) override;
    void GetUsedBlockCounts(int* counts, int n) override;

    int GetPoolCount() const;
    int GetLargeBlockCount() const;

private:
    struct PoolElement {
        PoolElement* prev;
        PoolElement* next;
        void* pool;
        char* memory;
        size_t size;
        int32_t liveBlocks;
        size_t liveBytes;
    };
    struct LargeAllocation {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t size;
    };

    static bool ListEmpty(const PoolElement& head) { return head.next == &head; }
    static void Unlink(PoolElement* element);
    static void PushFront(PoolElement& head, PoolElement* element);
    PoolElement* FindPoolContaining(const void* raw) const;
    void* AllocateFromPools(PoolElement& head, size_t adjusted, size_t size, PoolElement*& servedBy);
    void CountBlocks(int* counts, int n, bool used);
    void FreePools(PoolElement& head);
    bool LocksEverything() const { return m_UseLocking; }

    size_t m_SplitSize;
    PoolElement m_SmallPools;
    PoolElement m_LargePools;
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations;
};

class LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
