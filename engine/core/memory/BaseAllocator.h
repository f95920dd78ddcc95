#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The interface every allocator of the memory manager implements, with the
// statistics they share. Sizes are byte counts; alignments are powers of two.
// Statistics are atomics so that any thread may read them while others allocate.
class BaseAllocator {
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t align) = 0;
    virtual void* Reallocate(void* p, size_t size, size_t align);
    virtual void Deallocate(void* p) = 0;
    // p is the user pointer of a live block of this allocator.
    virtual bool Contains(const void* p) = 0;
    virtual bool IsActive() { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool Validate() { return true; }

    virtual size_t GetUsedSize() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetUsedSizeWithOverhead() const { return GetUsedSize() + GetOverheadSize(); }
    virtual size_t GetReservedSize() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetPeakSize() const { return m_PeakUsedBytes.load(std::memory_order_relaxed); }
    virtual void GetFreeBlockCounts(int* counts, int n);
    virtual void GetUsedBlockCounts(int* counts, int n);
    // The requested size of a live block.
    virtual size_t GetPtrSize(const void* p) const;
    virtual void* GetAllocationRoot(const void* p);
    virtual const char* GetName() const { return m_Name; }

    virtual void ThreadInitialize(BaseAllocator* allocator);
    virtual void ThreadCleanup();
    virtual void FrameMaintenance(bool cleanup);

    // Frees p when this allocator owns it; false (and nothing freed) otherwise.
    // Allocators that can test and release ownership in one step override it.
    virtual bool TryDeallocate(void* p);

    virtual size_t GetOverheadSize() const { return m_OverheadBytes.load(std::memory_order_relaxed); }

    // The memory manager calls the two kinds that serve most requests directly (inlined), not virtually.
    enum class Kind : uint8_t { kOther, kDefault, kNewDelete };
    Kind GetKind() const { return m_Kind; }
    virtual int32_t GetNumberOfAllocations() const { return m_LiveBlocks.load(std::memory_order_relaxed); }
    int32_t GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

protected:
    // Bookkeeping for one block, safe from any thread.
    void AddBlockStats(size_t size, size_t overhead, size_t reserved) {
        size_t used = m_UsedBytes.fetch_add(size, std::memory_order_relaxed) + size;
        m_OverheadBytes.fetch_add(overhead, std::memory_order_relaxed);
        m_ReservedBytes.fetch_add(reserved, std::memory_order_relaxed);
        m_LiveBlocks.fetch_add(1, std::memory_order_relaxed);
        UpdatePeak(used);
    }
    void RemoveBlockStats(size_t size, size_t overhead, size_t reserved) {
        m_UsedBytes.fetch_sub(size, std::memory_order_relaxed);
        m_OverheadBytes.fetch_sub(overhead, std::memory_order_relaxed);
        m_ReservedBytes.fetch_sub(reserved, std::memory_order_relaxed);
        m_LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    // The same figures for an allocator whose writers hold its own lock: plain reads and writes of the counters
    // (readers on other threads still see whole values), without a locked instruction per counter.
    void AddBlockStatsSerialized(size_t size, size_t overhead, size_t reserved) {
        const size_t used = m_UsedBytes.load(std::memory_order_relaxed) + size;
        m_UsedBytes.store(used, std::memory_order_relaxed);
        AddSerialized(m_OverheadBytes, overhead);
        AddSerialized(m_ReservedBytes, reserved);
        m_LiveBlocks.store(m_LiveBlocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (used > m_PeakUsedBytes.load(std::memory_order_relaxed))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
    }
    void RemoveBlockStatsSerialized(size_t size, size_t overhead, size_t reserved) {
        AddSerialized(m_UsedBytes, 0 - size);
        AddSerialized(m_OverheadBytes, 0 - overhead);
        AddSerialized(m_ReservedBytes, 0 - reserved);
        m_LiveBlocks.store(m_LiveBlocks.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }
    template <class T> static void AddSerialized(std::atomic<T>& counter, T delta) {
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }
    void UpdatePeak(size_t used) {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        while (used > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed)) {
        }
    }

    const char* m_Name;
    int32_t m_AllocatorIdentifier;
    Kind m_Kind = Kind::kOther;
    std::atomic<size_t> m_UsedBytes;
    std::atomic<size_t> m_ReservedBytes;
    std::atomic<size_t> m_OverheadBytes;
    std::atomic<size_t> m_PeakUsedBytes;
    std::atomic<int32_t> m_LiveBlocks;
};
