/*
 * Serves temporary-memory calls from the calling thread's own allocator, found through one
 * thread-local pointer, and links the threads' allocators into a list guarded by m_RegistryMutex.
 * ThreadInitialize sets the pointer and adds the list entry; ThreadCleanup undoes both, or leaves
 * the entry behind as an orphan while blocks remain. A free from a foreign thread walks the list:
 * with a live owner the block is only marked, with an orphan it is freed at once, and the call
 * that empties the orphan also deletes it.
 */
#include "engine/core/memory/TLSAllocator.h"

#include <atomic>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/StackAllocator.h"

namespace TLSAllocatorDetail {
thread_local constinit void* t_ThreadAllocator = nullptr;
} // namespace TLSAllocatorDetail

using TLSAllocatorDetail::t_ThreadAllocator;

namespace {
std::atomic<int> s_InstanceCount{0};
} // namespace

template <class U> TLSAllocator<U>::TLSAllocator(const char* name) : BaseAllocator(name), m_Registered(nullptr) {
    // fetch_add gives the count before the increment: the first instance sees 0, a second one
    // alive at the same time sees 1 and is reported.
    if (s_InstanceCount.fetch_add(1, std::memory_order_relaxed) != 0)
        ErrorString("Only one instance of the TLS allocator is allowed because of TLS implementation");
}

template <class U> TLSAllocator<U>::~TLSAllocator() { s_InstanceCount.fetch_sub(1, std::memory_order_relaxed); }

template <class U> void* TLSAllocator<U>::Reallocate(void* p, size_t size, size_t align) {
    U* allocator = GetCurrentAllocator();
    // Null here means that p was not touched: the calling thread's allocator does not own it.
    if (allocator == nullptr || !allocator->OwnsBlock(p))
        return nullptr;
    return allocator->Reallocate(p, size, align);
}

template <class U> void TLSAllocator<U>::Deallocate(void* p) {
    if (U* allocator = GetCurrentAllocator())
        allocator->Deallocate(p);
}

template <class U> bool TLSAllocator<U>::Contains(const void* p) {
    U* allocator = GetCurrentAllocator();
    return allocator != nullptr && allocator->Contains(p);
}

template <class U> bool TLSAllocator<U>::IsActive() { return GetCurrentAllocator() != nullptr; }

template <class U> size_t TLSAllocator<U>::GetPtrSize(const void* p) const {
    U* allocator = GetCurrentAllocator();
    if (allocator != nullptr)
        return allocator->GetPtrSize(p);
    // On a thread without its own allocator, p is taken to be a block of kMemTempOverflow.
    return GetMemoryManager().GetAllocator(kMemTempOverflow)->GetPtrSize(p);
}

template <class U> void TLSAllocator<U>::ThreadInitialize(BaseAllocator* allocator) {
    U* threadAllocator = static_cast<U*>(allocator);
    t_ThreadAllocator = threadAllocator;
    Mutex::AutoLock lock(m_RegistryMutex);
    // The entry goes in at the head under the lock, because other threads may be walking the list.
    threadAllocator->m_NextRegistered = m_Registered;
    m_Registered = threadAllocator;
}

// The caller holds m_RegistryMutex. link is the address of the pointer that leads to an entry, so
// the head needs no special case: in A, B, C, removing B writes C into A's m_NextRegistered.
template <class U> void TLSAllocator<U>::Unregister(U* allocator) {
    for (U** link = &m_Registered; *link != nullptr; link = &(*link)->m_NextRegistered) {
        if (*link == allocator) {
            *link = allocator->m_NextRegistered;
            allocator->m_NextRegistered = nullptr;
            return;
        }
    }
}

template <class U> void TLSAllocator<U>::ThreadCleanup() {
    U* allocator = GetCurrentAllocator();
    if (allocator == nullptr)
        return;
    // Cleared first, so the thread finds no allocator from here on, even if the buffer stays
    // behind as an orphan.
    t_ThreadAllocator = nullptr;
    {
        Mutex::AutoLock lock(m_RegistryMutex);
        // This comes before the GetTop test, so that blocks already marked as freed by other
        // threads do not keep the buffer alive.
        allocator->ReleaseFreedTops();
        if (allocator->GetTop() != nullptr) {
            // Blocks of this buffer are still held elsewhere: keep it until they
            // are freed, so that freeing them never touches released memory.
            allocator->m_Orphaned = true;
            return;
        }
        Unregister(allocator);
    }
    // The allocator is off the list by now, so no other thread can reach it and the lock is not
    // needed.
    TAVRO_DELETE(allocator, kMemManager);
}

template <class U> bool TLSAllocator<U>::TryDeallocateFromOtherThread(void* p) {
    U* current = GetCurrentAllocator();
    U* emptiedOrphan = nullptr;
    {
        Mutex::AutoLock lock(m_RegistryMutex);
        U* owner = m_Registered;
        // The calling thread's own allocator is passed over: this path is for blocks in other
        // buffers.
        while (owner != nullptr && (owner == current || !owner->InBuffer(p)))
            owner = owner->m_NextRegistered;
        if (owner == nullptr)
            return false;
        if (owner->m_Orphaned) {
            // Its thread is gone: this thread may act as the owner, under the lock.
            owner->Deallocate(p);
            if (owner->GetTop() == nullptr) {
                Unregister(owner);
                emptiedOrphan = owner;
            }
        } else if (!owner->MarkFreedByOtherThread(p)) {
            ErrorString("A temporary block was freed that is not allocated");
        }
    }
    // Deletion waits until the lock is released; Unregister has already hidden the orphan from
    // other threads.
    if (emptiedOrphan != nullptr)
        TAVRO_DELETE(emptiedOrphan, kMemManager);
    return true;
}

template <class U> bool TLSAllocator<U>::GetSizeFromOtherThread(const void* p, size_t& size) const {
    Mutex::AutoLock lock(m_RegistryMutex);
    for (U* owner = m_Registered; owner != nullptr; owner = owner->m_NextRegistered) {
        // An allocator without a top block holds nothing, so there is no size to read from its
        // buffer.
        if (owner->InBuffer(p) && owner->GetTop() != nullptr) {
            size = owner->GetPtrSize(p);
            return true;
        }
    }
    return false;
}

template <class U> int TLSAllocator<U>::GetRegisteredAllocatorCount() const {
    Mutex::AutoLock lock(m_RegistryMutex);
    int count = 0;
    for (U* owner = m_Registered; owner != nullptr; owner = owner->m_NextRegistered)
        ++count;
    return count;
}

template <class U> size_t TLSAllocator<U>::SumOverRegistered(size_t (BaseAllocator::*statistic)() const) const {
    // The lock keeps entries from being unlinked and deleted during the walk. Orphans are still
    // listed and so are part of the sum.
    Mutex::AutoLock lock(m_RegistryMutex);
    size_t sum = 0;
    for (U* owner = m_Registered; owner != nullptr; owner = owner->m_NextRegistered)
        sum += (owner->*statistic)();
    return sum;
}

template <class U> size_t TLSAllocator<U>::GetUsedSize() const { return SumOverRegistered(&BaseAllocator::GetUsedSize); }

template <class U> size_t TLSAllocator<U>::GetUsedSizeWithOverhead() const {
    return SumOverRegistered(&BaseAllocator::GetUsedSizeWithOverhead);
}

template <class U> size_t TLSAllocator<U>::GetReservedSize() const {
    return SumOverRegistered(&BaseAllocator::GetReservedSize);
}

// The member bodies are in this source file, so this instantiation supplies the code that the
// header declares extern.
template class TLSAllocator<StackAllocator>;
