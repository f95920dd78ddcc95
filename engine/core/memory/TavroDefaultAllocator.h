#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/AsanPoison.h"
#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/PointerPageMap.h"
#include "engine/core/memory/SizeHeader.h"

// Per-thread state of the default allocators. Kept here so that the request
// paths below can be inlined into the labelled entry points.
namespace TavroDefaultAllocatorDetail {
constexpr int kCounterSlots = 32;
// How far a thread's count may move before it brings the shared total (and the peak) up to date.
constexpr int64_t kFlushBytes = 65536;

// Each thread keeps a few recently freed small system blocks for reuse, by
// size class of 16 bytes: the default allocators' blocks are plain system
// blocks, so any of them serves any request of its class. This takes the
// system heap off the path of the small allocations made every frame.
// Sanitizer builds do without, so that every block really goes back (clang
// announces its sanitizers only through __has_feature).
#if !defined(TAVRO_TSAN_BUILD) && defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVRO_TSAN_BUILD 1
#endif
#endif
#if defined(TAVRO_ASAN_POOLS) || defined(__SANITIZE_THREAD__) || defined(TAVRO_TSAN_BUILD)
constexpr int kCacheDepth = 0;
#else
constexpr int kCacheDepth = 16;
#endif
constexpr int kCacheClasses = 16;
constexpr size_t kMaxCachedSize = kCacheClasses * 16;

struct ThreadCounters {
    std::atomic<int64_t> bytes[kCounterSlots];
    std::atomic<int64_t> blocks[kCounterSlots];
    int64_t unflushed[kCounterSlots];
    void* cachedBlocks[kCacheClasses];
    int32_t cachedCounts[kCacheClasses];
    ThreadCounters* next;
    ThreadCounters* prev;
    bool registered;
};

extern thread_local constinit ThreadCounters t_Counters;

// Enters the calling thread in the list that statistics are summed over (and
// arranges for its counts and cached blocks to be handed back when it ends).
void RegisterThreadCounters(ThreadCounters& counters);

// The thread's cached blocks of one 16-byte class: a list linked through each block's first word.
[[gnu::always_inline]] inline void PopCachedBlock(ThreadCounters& counters, size_t index, void* block) {
    std::memcpy(&counters.cachedBlocks[index], block, sizeof(void*));
    counters.cachedCounts[index]--;
}
[[gnu::always_inline]] inline void PushCachedBlock(ThreadCounters& counters, size_t index, void* block) {
    std::memcpy(block, &counters.cachedBlocks[index], sizeof(void*));
    counters.cachedBlocks[index] = block;
    counters.cachedCounts[index]++;
}

// A system block of at least rawSize bytes.
inline void* TakeRawBlock(size_t rawSize) {
    if (kCacheDepth > 0 && rawSize <= kMaxCachedSize) {
        size_t index = rawSize == 0 ? 0 : ((rawSize + 15) >> 4) - 1;
        ThreadCounters& counters = t_Counters;
        void* block = counters.cachedBlocks[index];
        if (block != nullptr) {
            PopCachedBlock(counters, index, block);
            return block;
        }
        // Made to the full size of its class, so that it can serve the whole class later.
        return LowLevelAllocator::Malloc((index + 1) << 4);
    }
    return LowLevelAllocator::Malloc(rawSize);
}

// Keeps a block of a cached class (made by TakeRawBlock) for reuse, or frees it.
inline void GiveRawBlock(void* block) {
    size_t size = LowLevelAllocator::GetSize(block);
    if (kCacheDepth > 0 && size <= kMaxCachedSize && size != 0 && (size & 15) == 0) {
        ThreadCounters& counters = t_Counters;
        size_t index = (size >> 4) - 1;
        // Only a registered thread gives its cache back when it ends.
        if (counters.registered && counters.cachedCounts[index] < kCacheDepth) {
            PushCachedBlock(counters, index, block);
            return;
        }
    }
    LowLevelAllocator::Free(block);
}
} // namespace TavroDefaultAllocatorDetail

// The engine's main allocators ("ALLOC_DEFAULT", "ALLOC_GFX", ...): the system
// heap (through LowLevelAllocator) with a size header in front of every block
// and an entry in the shared ownership map for each live block, so that
// ownership is a table walk.
//
// Nothing on the allocation path takes a lock or a locked instruction: the
// used-bytes and block counts are kept per thread and summed when read (a
// block freed on another thread makes one thread's count negative and
// another's positive, which sums right). Each thread also brings a shared
// total up to date when its count has moved by 64 KiB, or when the shared
// total plus its own part passes the peak; the peak is exact for one thread
// and may lag by the other threads' unpublished parts (under 64 KiB each).
template <class LLAllocator> class TavroDefaultAllocator final : public BaseAllocator {
public:
    explicit TavroDefaultAllocator(const char* name);
    ~TavroDefaultAllocator() override;

    void* Allocate(size_t size, size_t align) override {
        size_t rawSize;
        if (!SizeHeader::GetRawSize(size, align, rawSize))
            return nullptr;
        void* raw = TavroDefaultAllocatorDetail::TakeRawBlock(rawSize);
        if (raw == nullptr)
            return nullptr;
        void* p = SizeHeader::Write(raw, size, align);
        if (__builtin_expect(!m_Ownership.SetExisting(p), 0))
            return OwnBlockSlow(p, raw);
        CountBlock(static_cast<int64_t>(size), 1);
        return p;
    }

    bool TryDeallocate(void* p) override {
        // Clearing the entry is the ownership test.
        if (p == nullptr || !m_Ownership.Clear(p))
            return false;
        CountBlock(-static_cast<int64_t>(SizeHeader::GetSize(p)), -1);
        TavroDefaultAllocatorDetail::GiveRawBlock(SizeHeader::GetRaw(p));
        return true;
    }

    // The labelled entry points' fast paths (MallocInternal, FreeAllocInternal). They make no calls, so the entry
    // points around them save no registers; whatever needs more (a cache miss or a full cache, a thread not yet
    // registered, a count to publish, a missing map table) is left to the full path above.

    // A request served from the thread's block cache; null, with nothing changed, when the full path must serve it.
    // align is already rounded as the manager rounds it.
    [[gnu::always_inline]] void* AllocateFromCache(size_t size, size_t align) {
        using namespace TavroDefaultAllocatorDetail;
        const int slot = m_CounterSlot;
        ThreadCounters& counters = t_Counters;
        size_t rawSize;
        if (kCacheDepth == 0 || slot < 0 || !counters.registered || !SizeHeader::GetRawSize(size, align, rawSize) ||
            rawSize > kMaxCachedSize)
            return nullptr;
        const size_t index = ((rawSize + 15) >> 4) - 1;
        void* block = counters.cachedBlocks[index];
        if (block == nullptr)
            return nullptr;
        const int64_t bytes = static_cast<int64_t>(size);
        const int64_t unflushed = counters.unflushed[slot] + bytes;
        const int64_t shared = static_cast<int64_t>(m_UsedBytes.load(std::memory_order_relaxed));
        const bool newPeak =
            bytes > 0 && shared + unflushed > static_cast<int64_t>(m_PeakUsedBytes.load(std::memory_order_relaxed));
        if (newPeak || unflushed >= kFlushBytes)
            return nullptr;
        void* p = static_cast<char*>(block) + SizeHeader::GetPadFor(block, align) + SizeHeader::kWordSize;
        if (!m_Ownership.SetExisting(p))
            return nullptr;
        // The cache's link is in the block's first word, which the header overwrites.
        PopCachedBlock(counters, index, block);
        SizeHeader::Write(block, size, align);
        AddThreadCounts(counters, slot, bytes, 1);
        counters.unflushed[slot] = unflushed;
        return p;
    }

    enum class CacheRelease { kNotOwned, kDone, kFinishInFull };
    // A release into the thread's block cache. kNotOwned: p is not this allocator's (nothing changed); kFinishInFull:
    // p's entry is cleared and FinishRelease must do the rest.
    [[gnu::always_inline]] CacheRelease ReleaseToCache(void* p) {
        using namespace TavroDefaultAllocatorDetail;
        if (p == nullptr || !m_Ownership.Clear(p))
            return CacheRelease::kNotOwned;
        const int slot = m_CounterSlot;
        ThreadCounters& counters = t_Counters;
        if (kCacheDepth == 0 || slot < 0 || !counters.registered)
            return CacheRelease::kFinishInFull;
        const int64_t bytes = -static_cast<int64_t>(SizeHeader::GetSize(p));
        const int64_t unflushed = counters.unflushed[slot] + bytes;
        void* block = SizeHeader::GetRaw(p);
        const size_t size = LowLevelAllocator::GetSize(block);
        if (unflushed <= -kFlushBytes || size > kMaxCachedSize || size == 0 || (size & 15) != 0)
            return CacheRelease::kFinishInFull;
        const size_t index = (size >> 4) - 1;
        if (counters.cachedCounts[index] >= kCacheDepth)
            return CacheRelease::kFinishInFull;
        AddThreadCounts(counters, slot, bytes, -1);
        counters.unflushed[slot] = unflushed;
        PushCachedBlock(counters, index, block);
        return CacheRelease::kDone;
    }
    // The rest of a release after ReleaseToCache cleared the block's entry (TryDeallocate past its ownership test).
    void FinishRelease(void* p) {
        CountBlock(-static_cast<int64_t>(SizeHeader::GetSize(p)), -1);
        TavroDefaultAllocatorDetail::GiveRawBlock(SizeHeader::GetRaw(p));
    }

    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override { TryDeallocate(p); }
    bool Contains(const void* p) override { return p != nullptr && m_Ownership.Test(p); }
    size_t GetPtrSize(const void* p) const override { return SizeHeader::GetSize(p); }
    void* GetAllocationRoot(const void* p) override { return const_cast<void*>(p); }

    size_t GetUsedSize() const override;
    size_t GetPeakSize() const override;
    size_t GetOverheadSize() const override;
    size_t GetReservedSize() const override;
    int32_t GetNumberOfAllocations() const override;

    // Bytes of ownership-map tables created for this allocator's blocks.
    size_t GetPageMapBytes() const { return m_PageMapBytes.load(std::memory_order_relaxed); }

private:
    void CountBlock(int64_t bytes, int64_t blocks) {
        using namespace TavroDefaultAllocatorDetail;
        const int slot = m_CounterSlot;
        if (__builtin_expect(slot < 0, 0)) {
            CountBlockShared(bytes, blocks);
            return;
        }
        ThreadCounters& counters = t_Counters;
        if (__builtin_expect(!counters.registered, 0))
            RegisterThreadCounters(counters);
        AddThreadCounts(counters, slot, bytes, blocks);
        int64_t unflushed = counters.unflushed[slot] + bytes;
        // A new peak, as far as this thread can tell, is published at once.
        bool newPeak = bytes > 0 && static_cast<int64_t>(m_UsedBytes.load(std::memory_order_relaxed)) + unflushed >
                                        static_cast<int64_t>(m_PeakUsedBytes.load(std::memory_order_relaxed));
        if (__builtin_expect(newPeak || unflushed >= kFlushBytes || unflushed <= -kFlushBytes, 0)) {
            FlushCount(unflushed);
            unflushed = 0;
        }
        counters.unflushed[slot] = unflushed;
    }
    // Only the owning thread writes its counters; others only read them.
    [[gnu::always_inline]] static void AddThreadCounts(TavroDefaultAllocatorDetail::ThreadCounters& counters, int slot,
                                                       int64_t bytes, int64_t blocks) {
        counters.bytes[slot].store(counters.bytes[slot].load(std::memory_order_relaxed) + bytes,
                                   std::memory_order_relaxed);
        counters.blocks[slot].store(counters.blocks[slot].load(std::memory_order_relaxed) + blocks,
                                    std::memory_order_relaxed);
    }
    void CountBlockShared(int64_t bytes, int64_t blocks);
    void FlushCount(int64_t unflushed);
    // Records p when its map table had to be created first (or frees the block when that fails).
    void* OwnBlockSlow(void* p, void* raw);

    PointerOwnership m_Ownership;
    int m_CounterSlot;
    std::atomic<size_t> m_PageMapBytes;
};

extern template class TavroDefaultAllocator<LowLevelAllocator>;
