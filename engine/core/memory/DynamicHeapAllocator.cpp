/*
 * A general-purpose heap that carves blocks out of TLSF pools obtained from a low-level allocator,
 * and passes requests the pools can't serve straight to that allocator. Small and large requests
 * use separate pool lists, each with its most recently successful pool in front. Each block
 * carries a size header, from which Deallocate and Reallocate recover the raw address; an address
 * inside no pool is looked up in the list of large allocations. The mutex is held for whole
 * operations when LocksEverything() says so, otherwise mainly around changes to the lists.
 */
#include "engine/core/memory/DynamicHeapAllocator.h"

#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/SizeHeader.h"
#include "engine/core/memory/Tlsf.h"
#include "engine/core/threads/Thread.h"

namespace {
// Takes the mutex only when asked to.
class OptionalLock {
public:
    // A null m_Mutex records that nothing is held, so the destructor does nothing after an early
    // Release. Methods that hold this lock also take m_Mutex again further in, so the mutex must
    // allow its owner to lock it repeatedly.
    OptionalLock(Mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr) {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~OptionalLock() { Release(); }
    void Release() {
        if (m_Mutex)
            m_Mutex->Unlock();
        m_Mutex = nullptr;
    }

private:
    Mutex* m_Mutex;
};

// Zero is answered separately because __builtin_clzll is undefined for it. 100 gives 6.
int FloorLog2(size_t x) { return x == 0 ? 0 : 63 - __builtin_clzll(static_cast<unsigned long long>(x)); }

// Rounds a size above 32 up to a 32nd of its highest power of two, so that
// sizes that differ a little share free lists.
size_t RoundRequest(size_t s) {
    if (s <= 32)
        return s;
    // For 1000 the highest power is 512, so the step is 16 and the result 1008. Sizes below 64
    // have a step of 1 and stay as they are. The caller bounds s so that the addition can't wrap.
    size_t step = size_t(1) << (FloorLog2(s) - 5);
    return (s + step - 1) & ~(step - 1);
}
} // namespace

template <class LLAllocator>
DynamicHeapAllocator<LLAllocator>::DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking,
                                                        const char* name)
    : BaseAllocator(name), m_SplitSize(splitSize), m_UseLocking(useLocking), m_PoolSize(poolSize),
      m_LargeAllocations(nullptr) {
    // Each list is circular with its head as sentinel: an empty list points to itself, and walks
    // end on reaching the head's address. The heads thus tie the lists to this object's location.
    m_SmallPools = PoolElement{&m_SmallPools, &m_SmallPools, nullptr, nullptr, 0, 0, 0};
    m_LargePools = PoolElement{&m_LargePools, &m_LargePools, nullptr, nullptr, 0, 0, 0};
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::FreePools(PoolElement& head) {
    while (!ListEmpty(head)) {
        PoolElement* element = head.next;
        Unlink(element);
        // The TLSF control data lives inside the pool's memory, so the pool is destroyed before
        // that memory is released. Blocks still in use go with it.
        tlsf_destroy(element->pool);
        LLAllocator::Free(element->memory);
        LLAllocator::Free(element);
    }
}

template <class LLAllocator> DynamicHeapAllocator<LLAllocator>::~DynamicHeapAllocator() {
    Mutex::AutoLock lock(m_Mutex);
    FreePools(m_SmallPools);
    FreePools(m_LargePools);
    // The next pointer is saved first because the record holding it is freed in the same pass.
    while (m_LargeAllocations != nullptr) {
        LargeAllocation* next = m_LargeAllocations->next;
        LLAllocator::Free(m_LargeAllocations->raw);
        LLAllocator::Free(m_LargeAllocations);
        m_LargeAllocations = next;
    }
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::Unlink(PoolElement* element) {
    element->prev->next = element->next;
    element->next->prev = element->prev;
    // Linking the element to itself leaves no pointers into the list it came from.
    element->prev = element->next = element;
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::PushFront(PoolElement& head, PoolElement* element) {
    element->next = head.next;
    element->prev = &head;
    // Must come before head.next is overwritten, as it reaches the old first element through it.
    // In an empty list that is the head itself, which thereby gets its prev set.
    head.next->prev = element;
    head.next = element;
}

template <class LLAllocator>
typename DynamicHeapAllocator<LLAllocator>::PoolElement*
DynamicHeapAllocator<LLAllocator>::FindPoolContaining(const void* raw) const {
    const char* p = static_cast<const char*>(raw);
    for (const PoolElement* head : {&m_SmallPools, &m_LargePools}) {
        for (PoolElement* element = head->next; element != head; element = element->next) {
            // The end is exclusive, so an address just past one pool is not mistaken for part of
            // it. A null result tells the callers that the block is a large allocation.
            if (p >= element->memory && p < element->memory + element->size)
                return element;
        }
    }
    return nullptr;
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::AllocateFromPools(PoolElement& head, size_t adjusted, size_t size,
                                                           PoolElement*& servedBy) {
    // The most recently successful pool first.
    if (!ListEmpty(head)) {
        if (void* raw = tlsf_malloc(head.next->pool, adjusted)) {
            servedBy = head.next;
            return raw;
        }
    }
    // Requests of a quarter pool or more get one try at the front pool and never cause a new pool.
    // With 1 MiB pools, 300 KiB that doesn't fit there becomes a large allocation.
    if (size >= m_PoolSize / 4)
        return nullptr;

    // Runs from the back, where the pools that have gone longest without being moved to the front
    // are. The one that serves the request moves to the front, so the next request starts with it.
    for (PoolElement* element = head.prev; element != &head; element = element->prev) {
        if (void* raw = tlsf_malloc(element->pool, adjusted)) {
            Mutex::AutoLock lock(m_Mutex);
            Unlink(element);
            PushFront(head, element);
            servedBy = element;
            return raw;
        }
    }

    if (2 * size >= m_PoolSize)
        return nullptr;
    size_t poolSize = m_PoolSize;
    char* memory = static_cast<char*>(LLAllocator::Malloc(poolSize));
    // Under memory pressure smaller pools are tried, but never one of twice the request or less:
    // for 100 KiB and a 1 MiB pool size, 512 and then 256 KiB are tried, not 128.
    while (memory == nullptr && 2 * size < poolSize / 2) {
        poolSize /= 2;
        memory = static_cast<char*>(LLAllocator::Malloc(poolSize));
    }
    if (memory == nullptr)
        return nullptr;
    auto* element = static_cast<PoolElement*>(LLAllocator::Malloc(sizeof(PoolElement)));
    void* pool = element != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (pool == nullptr) {
        LLAllocator::Free(element);
        LLAllocator::Free(memory);
        return nullptr;
    }
    // The element is raw memory that no constructor has run on, so this is what starts its live
    // counters at zero.
    std::memset(static_cast<void*>(element), 0, sizeof(PoolElement));
    element->pool = pool;
    element->memory = memory;
    element->size = poolSize;
    // Reserved bytes are counted per pool, not per block, which is why blocks report a reserved
    // size of 0 to AddBlockStats.
    m_ReservedBytes.fetch_add(poolSize, std::memory_order_relaxed);
    {
        Mutex::AutoLock lock(m_Mutex);
        PushFront(head, element);
    }
    void* raw = tlsf_malloc(pool, adjusted);
    if (raw != nullptr)
        servedBy = element;
    return raw;
}

template <class LLAllocator> void* DynamicHeapAllocator<LLAllocator>::Allocate(size_t size, size_t align) {
    OptionalLock lock(m_Mutex, LocksEverything());
    size_t rawSize;
    // rawSize covers the header and alignment padding as well as the user bytes. Capping it at
    // half the range keeps the rounding below from overflowing.
    if (!SizeHeader::GetRawSize(size, align, rawSize) || rawSize > SIZE_MAX / 2)
        return nullptr;
    size_t adjusted = RoundRequest(rawSize);
    PoolElement& head = adjusted < m_SplitSize ? m_SmallPools : m_LargePools;

    PoolElement* servedBy = nullptr;
    void* raw = AllocateFromPools(head, adjusted, size, servedBy);
    LargeAllocation* large = nullptr;
    if (raw != nullptr) {
        // Deallocate releases a pool when this count returns to zero, so each block served from a
        // pool must be counted here.
        servedBy->liveBlocks++;
        servedBy->liveBytes += size;
    } else {
        large = static_cast<LargeAllocation*>(LLAllocator::Malloc(sizeof(LargeAllocation)));
        raw = large != nullptr ? LLAllocator::Malloc(adjusted) : nullptr;
        if (raw == nullptr) {
            LLAllocator::Free(large);
            PrintfConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
            return nullptr;
        }
        large->raw = raw;
        large->size = size;
        // Counts the requested size, not the rounded one; Deallocate subtracts the same figure
        // from large->size.
        m_ReservedBytes.fetch_add(size, std::memory_order_relaxed);
        Mutex::AutoLock listLock(m_Mutex);
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
    }
    void* p = SizeHeader::Write(raw, size, align);
    AddBlockStats(size, SizeHeader::kOverheadPerBlock, 0);
    if (large != nullptr)
        large->user = p;
    return p;
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::Deallocate(void* p) {
    if (p == nullptr)
        return;
    OptionalLock lock(m_Mutex, LocksEverything());
    // The header is read before ownership is known, so p must be a block of this allocator. It
    // must also be read before the block is freed, since the memory may be gone afterwards.
    size_t size = SizeHeader::GetSize(p);
    void* raw = SizeHeader::GetRaw(p);
    if (PoolElement* element = FindPoolContaining(raw)) {
        RemoveBlockStats(size, SizeHeader::kOverheadPerBlock, 0);
        element->liveBlocks--;
        element->liveBytes -= size;
        tlsf_free(element->pool, raw);
        if (element->liveBlocks == 0) {
            // An emptied pool goes back to the system at once.
            {
                Mutex::AutoLock listLock(m_Mutex);
                Unlink(element);
            }
            tlsf_destroy(element->pool);
            LLAllocator::Free(element->memory);
            // Needs element->size, so it has to precede the release of the element.
            m_ReservedBytes.fetch_sub(element->size, std::memory_order_relaxed);
            LLAllocator::Free(element);
        }
        return;
    }

    Mutex::AutoLock listLock(m_Mutex);
    // Walking the address of the link rather than the record lets the first and later entries be
    // removed by the same assignment.
    LargeAllocation** link = &m_LargeAllocations;
    while (*link != nullptr && (*link)->raw != raw)
        link = &(*link)->next;
    // An unknown block is reported and left alone, with the statistics unchanged.
    if (*link == nullptr) {
        ErrorString("Could not find reallocpointer in LargeAllocationlist");
        return;
    }
    LargeAllocation* large = *link;
    RemoveBlockStats(size, SizeHeader::kOverheadPerBlock, 0);
    LLAllocator::Free(large->raw);
    m_ReservedBytes.fetch_sub(large->size, std::memory_order_relaxed);
    *link = large->next;
    LLAllocator::Free(large);
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::Reallocate(void* p, size_t size, size_t align) {
    if (p == nullptr)
        return Allocate(size, align);
    size_t rawSize;
    // On failure the old block stays valid and still belongs to the caller.
    if (!SizeHeader::GetRawSize(size, align, rawSize))
        return nullptr;

    OptionalLock lock(m_Mutex, LocksEverything());
    size_t oldSize = SizeHeader::GetSize(p);
    size_t oldPad = SizeHeader::GetPad(p);
    void* raw = SizeHeader::GetRaw(p);
    if (PoolElement* element = FindPoolContaining(raw)) {
        // tlsf_realloc may extend the block where it stands or move it within the same pool, and
        // on failure it leaves the old one intact for the copying path below. Large allocations
        // always take that path.
        if (char* newRaw = static_cast<char*>(tlsf_realloc(element->pool, raw, rawSize))) {
            size_t newPad = SizeHeader::GetPadFor(newRaw, align);
            // The bytes were carried over with the old padding, but a new raw address or alignment
            // can need a different one. The user data is then shifted to its new place; the ranges
            // can overlap, hence memmove.
            if (newPad != oldPad) {
                size_t keep = oldSize < size ? oldSize : size;
                std::memmove(newRaw + newPad + SizeHeader::kWordSize, newRaw + oldPad + SizeHeader::kWordSize, keep);
            }
            // Removing and adding again replaces the old size with the new one while the number of
            // live blocks stays the same.
            RemoveBlockStats(oldSize, SizeHeader::kOverheadPerBlock, 0);
            AddBlockStats(size, SizeHeader::kOverheadPerBlock, 0);
            // The pool's own live count and bytes stay as they were.
            return SizeHeader::Write(newRaw, size, align);
        }
    }
    // Allocate and Deallocate take the lock for themselves, so it isn't held during the copy.
    lock.Release();

    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    // Copies the smaller size: growing from 100 to 300 bytes copies 100, shrinking from 300 to 50
    // copies 50. The old block is freed only afterwards.
    std::memcpy(moved, p, oldSize < size ? oldSize : size);
    Deallocate(p);
    return moved;
}

template <class LLAllocator> bool DynamicHeapAllocator<LLAllocator>::Contains(const void* p) {
    // Skipping the lock on the main thread relies on that thread being the one that changes the
    // lists when LocksEverything() is false.
    OptionalLock lock(m_Mutex, LocksEverything() || !Thread::CurrentThreadIsMainThread());
    const char* c = static_cast<const char*>(p);
    for (const PoolElement* head : {&m_SmallPools, &m_LargePools}) {
        for (PoolElement* element = head->next; element != head; element = element->next) {
            if (c >= element->memory && c < element->memory + element->size)
                return true;
        }
    }
    // Large blocks match by their exact user pointer, whereas any address inside a pool counts as
    // contained.
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next) {
        if (large->user == p)
            return true;
    }
    return false;
}

// Answers from the block's header without a lock or an ownership check, so p must be a live block.
template <class LLAllocator> size_t DynamicHeapAllocator<LLAllocator>::GetPtrSize(const void* p) const {
    return SizeHeader::GetSize(p);
}

template <class LLAllocator> void* DynamicHeapAllocator<LLAllocator>::GetAllocationRoot(const void* p) {
    return const_cast<void*>(p);
}

template <class LLAllocator> bool DynamicHeapAllocator<LLAllocator>::CheckIntegrity() {
    Mutex::AutoLock lock(m_Mutex);
    bool consistent = true;
    // Goes on after a failed pool so that the state of all pools is printed. Large allocations are
    // not examined.
    for (const PoolElement* head : {&m_SmallPools, &m_LargePools}) {
        for (PoolElement* element = head->next; element != head; element = element->next) {
            if (tlsf_check_heap(element->pool) != 0)
                consistent = false;
            // The walk without a visitor prints every block: the state a failed check is read from.
            tlsf_walk_heap(element->pool, nullptr, nullptr);
        }
    }
    return consistent;
}

namespace {
struct BlockCountWalk {
    int* counts;
    int n;
    bool used;
};

void CountBlock(void*, size_t size, int used, void* user) {
    BlockCountWalk* walk = static_cast<BlockCountWalk*>(user);
    if ((used != 0) != walk->used)
        return;
    // Bucket i counts blocks from 2^i up to just under 2^(i+1) bytes, and the last one also takes
    // everything bigger. With n = 8, 100 bytes fall in bucket 6 and 5000 in bucket 7.
    int bucket = FloorLog2(size);
    walk->counts[bucket < walk->n - 1 ? bucket : walk->n - 1]++;
}
} // namespace

// Covers pool blocks only, not large allocations. It takes no lock itself; both callers hold
// m_Mutex during the walk.
template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::CountBlocks(int* counts, int n, bool used) {
    if (counts == nullptr || n <= 0)
        return;
    BlockCountWalk walk{counts, n, used};
    for (const PoolElement* head : {&m_SmallPools, &m_LargePools}) {
        for (PoolElement* element = head->next; element != head; element = element->next)
            tlsf_walk_heap(element->pool, &CountBlock, &walk);
    }
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::GetFreeBlockCounts(int* counts, int n) {
    Mutex::AutoLock lock(m_Mutex);
    for (int i = 0; i < n; ++i)
        counts[i] = 0;
    CountBlocks(counts, n, false);
}

template <class LLAllocator> void DynamicHeapAllocator<LLAllocator>::GetUsedBlockCounts(int* counts, int n) {
    Mutex::AutoLock lock(m_Mutex);
    CountBlocks(counts, n, true);
}

template <class LLAllocator> int DynamicHeapAllocator<LLAllocator>::GetPoolCount() const {
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (const PoolElement* head : {&m_SmallPools, &m_LargePools}) {
        for (PoolElement* element = head->next; element != head; element = element->next)
            ++count;
    }
    return count;
}

// Counts by walking the list under the lock, so the cost grows with the number of large blocks.
template <class LLAllocator> int DynamicHeapAllocator<LLAllocator>::GetLargeBlockCount() const {
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        ++count;
    return count;
}

// The member bodies are defined here and not in a header, so this instantiation is what makes them
// available to other code. A different low-level allocator needs a line of its own.
template class DynamicHeapAllocator<LowLevelAllocator>;
