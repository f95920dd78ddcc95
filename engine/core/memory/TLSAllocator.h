#pragma once

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/threads/Mutex.h"

// The single allocator the memory manager sees for label TempAlloc: it forwards
// to the calling thread's own allocator (found through a thread-local pointer).
// It also keeps a registry of every thread's allocator so that a block freed
// on a thread other than its owner finds its way back, and a thread that ends
// while its blocks are still held leaves its buffer behind until they are freed.
namespace TLSAllocatorDetail {
// The calling thread's allocator. Plain thread-local storage, one per process:
// hence only one TLSAllocator may exist.
extern thread_local constinit void* t_ThreadAllocator;
} // namespace TLSAllocatorDetail

template <class UnderlyingAllocator> class TLSAllocator final : public BaseAllocator {
public:
    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, size_t align) override {
        UnderlyingAllocator* allocator = GetCurrentAllocator();
        return allocator != nullptr ? allocator->Allocate(size, align) : nullptr;
    }
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    // Frees p when the calling thread's allocator holds it.
    bool TryDeallocate(void* p) override {
        UnderlyingAllocator* allocator = GetCurrentAllocator();
        if (allocator == nullptr)
            return false;
        if (p != allocator->GetTop() && !allocator->OwnsBlock(p))
            return false;
        allocator->Deallocate(p);
        return true;
    }
    bool Contains(const void* p) override;
    bool IsActive() override;
    size_t GetUsedSize() const override;
    size_t GetUsedSizeWithOverhead() const override;
    size_t GetReservedSize() const override;
    size_t GetPeakSize() const override { return 0; }
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationRoot(const void*) override { return nullptr; }
    bool CheckIntegrity() override { return true; }

    // Makes allocator the calling thread's own.
    void ThreadInitialize(BaseAllocator* allocator) override;
    // Destroys the calling thread's allocator (freed with label Manager).
    void ThreadCleanup() override;
    void FrameMaintenance(bool) override {}

    UnderlyingAllocator* GetCurrentAllocator() const {
        return static_cast<UnderlyingAllocator*>(TLSAllocatorDetail::t_ThreadAllocator);
    }
    // Frees a block that the buffer of another thread's allocator holds; false
    // when no such buffer holds p.
    bool TryDeallocateFromOtherThread(void* p);
    // The size of a block in another thread's buffer.
    bool GetSizeFromOtherThread(const void* p, size_t& size) const;
    // Allocators registered, including those of ended threads still holding blocks.
    int GetRegisteredAllocatorCount() const;

private:
    void Unregister(UnderlyingAllocator* allocator);
    size_t SumOverRegistered(size_t (BaseAllocator::*statistic)() const) const;

    mutable Mutex m_RegistryMutex;
    UnderlyingAllocator* m_Registered;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
