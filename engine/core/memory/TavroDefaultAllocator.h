#pragma once

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/PointerPageMap.h"

// The engine's main allocators ("ALLOC_DEFAULT", "ALLOC_GFX", ...): the system
// heap (through LLAllocator) with a size header in front of every block and an
// entry in the shared ownership map for each live block, so that ownership is
// a table walk.
//
// Nothing on the allocation path takes a lock or a locked instruction: the
// used-bytes and block counts are kept per thread and summed when read (a
// block freed on another thread makes one thread's count negative and
// another's positive, which sums right). Each thread also brings a shared
// total up to date when its count has moved by 64 KiB, or when the shared
// total plus its own part passes the peak; the peak is exact for one thread
// and may lag by the other threads' unpublished parts (under 64 KiB each).
template <class LLAllocator> class TavroDefaultAllocator : public BaseAllocator {
public:
    explicit TavroDefaultAllocator(const char* name);
    ~TavroDefaultAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationRoot(const void* p) override;

    size_t GetUsedSize() const override;
    size_t GetPeakSize() const override;
    size_t GetOverheadSize() const override;
    size_t GetReservedSize() const override;
    int32_t GetNumberOfAllocations() const override;

    // Bytes of ownership-map tables created for this allocator's blocks.
    size_t GetPageMapBytes() const { return m_PageMapBytes.load(std::memory_order_relaxed); }

private:
    __attribute__((always_inline)) inline void CountBlock(int64_t bytes, int64_t blocks);
    void CountBlockShared(int64_t bytes, int64_t blocks);
    void FlushCount(int64_t unflushed);

    PointerOwnership m_Ownership;
    int m_CounterSlot;
    std::atomic<size_t> m_PageMapBytes;
};

class LowLevelAllocator;
extern template class TavroDefaultAllocator<LowLevelAllocator>;
