#include "engine/core/memory/TavroDefaultAllocator.h"

#include <cstring>
#include <mutex>
#include <pthread.h>

#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/SizeHeader.h"

using namespace TavroDefaultAllocatorDetail;

namespace TavroDefaultAllocatorDetail {
thread_local constinit ThreadCounters t_Counters{};
} // namespace TavroDefaultAllocatorDetail

namespace {
// Every registered thread's counters, and what ended threads left behind.
std::mutex s_CountersMutex;
ThreadCounters* s_Threads = nullptr;
std::atomic<int64_t> s_EndedBytes[kCounterSlots];
std::atomic<int64_t> s_EndedBlocks[kCounterSlots];
std::atomic<int> s_NextCounterSlot{0};
pthread_key_t s_ThreadEndKey;
pthread_once_t s_ThreadEndKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread ends: its counts move to the totals of ended threads and
// its cached blocks go back to the system.
void FoldThreadCounters(void* arg) {
    ThreadCounters* counters = static_cast<ThreadCounters*>(arg);
    std::lock_guard<std::mutex> lock(s_CountersMutex);
    for (int i = 0; i < kCounterSlots; ++i) {
        s_EndedBytes[i].fetch_add(counters->bytes[i].exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
        s_EndedBlocks[i].fetch_add(counters->blocks[i].exchange(0, std::memory_order_relaxed),
                                   std::memory_order_relaxed);
    }
    if (counters->prev != nullptr)
        counters->prev->next = counters->next;
    else
        s_Threads = counters->next;
    if (counters->next != nullptr)
        counters->next->prev = counters->prev;
    counters->next = counters->prev = nullptr;
    counters->registered = false;
    for (int i = 0; i < kCacheClasses; ++i) {
        void* block = counters->cachedBlocks[i];
        while (block != nullptr) {
            void* next;
            std::memcpy(&next, block, sizeof(next));
            LowLevelAllocator::Free(block);
            block = next;
        }
        counters->cachedBlocks[i] = nullptr;
        counters->cachedCounts[i] = 0;
    }
}

void CreateThreadEndKey() { pthread_key_create(&s_ThreadEndKey, &FoldThreadCounters); }

template <typename Read> int64_t SumCounters(int slot, Read read) {
    std::lock_guard<std::mutex> lock(s_CountersMutex);
    int64_t sum = 0;
    for (ThreadCounters* counters = s_Threads; counters != nullptr; counters = counters->next)
        sum += read(*counters, slot);
    return sum;
}
} // namespace

void TavroDefaultAllocatorDetail::RegisterThreadCounters(ThreadCounters& counters) {
    pthread_once(&s_ThreadEndKeyOnce, &CreateThreadEndKey);
    {
        std::lock_guard<std::mutex> lock(s_CountersMutex);
        counters.prev = nullptr;
        counters.next = s_Threads;
        if (s_Threads != nullptr)
            s_Threads->prev = &counters;
        s_Threads = &counters;
        counters.registered = true;
    }
    pthread_setspecific(s_ThreadEndKey, &counters);
}

template <class LLAllocator>
TavroDefaultAllocator<LLAllocator>::TavroDefaultAllocator(const char* name)
    : BaseAllocator(name), m_CounterSlot(s_NextCounterSlot.fetch_add(1, std::memory_order_relaxed)),
      m_PageMapBytes(0) {
    m_Kind = Kind::kDefault;
    // Past the per-thread slots, the shared atomics count every block.
    if (m_CounterSlot >= kCounterSlots)
        m_CounterSlot = -1;
}

template <class LLAllocator> TavroDefaultAllocator<LLAllocator>::~TavroDefaultAllocator() = default;

template <class LLAllocator>
void TavroDefaultAllocator<LLAllocator>::CountBlockShared(int64_t bytes, int64_t blocks) {
    size_t used = m_UsedBytes.fetch_add(static_cast<size_t>(bytes), std::memory_order_relaxed) + bytes;
    m_LiveBlocks.fetch_add(static_cast<int32_t>(blocks), std::memory_order_relaxed);
    UpdatePeak(used);
}

template <class LLAllocator> void TavroDefaultAllocator<LLAllocator>::FlushCount(int64_t unflushed) {
    // The shared total may dip below zero for a moment (blocks freed on one
    // thread before their allocating thread has flushed): it is signed here.
    int64_t total = static_cast<int64_t>(m_UsedBytes.fetch_add(static_cast<size_t>(unflushed),
                                                               std::memory_order_relaxed)) +
                    unflushed;
    if (total > 0)
        UpdatePeak(static_cast<size_t>(total));
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetUsedSize() const {
    if (m_CounterSlot < 0)
        return m_UsedBytes.load(std::memory_order_relaxed);
    int64_t sum = s_EndedBytes[m_CounterSlot].load(std::memory_order_relaxed) +
                  SumCounters(m_CounterSlot, [](const ThreadCounters& counters, int slot) {
                      return counters.bytes[slot].load(std::memory_order_relaxed);
                  });
    return sum > 0 ? static_cast<size_t>(sum) : 0;
}

template <class LLAllocator> int32_t TavroDefaultAllocator<LLAllocator>::GetNumberOfAllocations() const {
    if (m_CounterSlot < 0)
        return m_LiveBlocks.load(std::memory_order_relaxed);
    int64_t sum = s_EndedBlocks[m_CounterSlot].load(std::memory_order_relaxed) +
                  SumCounters(m_CounterSlot, [](const ThreadCounters& counters, int slot) {
                      return counters.blocks[slot].load(std::memory_order_relaxed);
                  });
    return sum > 0 ? static_cast<int32_t>(sum) : 0;
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetPeakSize() const {
    size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    size_t used = GetUsedSize();
    return used > peak ? used : peak;
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetOverheadSize() const {
    return static_cast<size_t>(GetNumberOfAllocations()) * SizeHeader::kOverheadPerBlock + GetPageMapBytes();
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetReservedSize() const {
    return GetUsedSize() + static_cast<size_t>(GetNumberOfAllocations()) * SizeHeader::kOverheadPerBlock;
}

template <class LLAllocator> void* TavroDefaultAllocator<LLAllocator>::OwnBlockSlow(void* p, void* raw) {
    size_t tableBytes = 0;
    if (!m_Ownership.Set(p, &tableBytes)) {
        GiveRawBlock(raw);
        return nullptr;
    }
    m_PageMapBytes.fetch_add(tableBytes, std::memory_order_relaxed);
    CountBlock(static_cast<int64_t>(SizeHeader::GetSize(p)), 1);
    return p;
}

template <class LLAllocator>
void* TavroDefaultAllocator<LLAllocator>::Reallocate(void* p, size_t size, size_t align) {
    if (p == nullptr)
        return Allocate(size, align);
    size_t rawSize;
    if (!SizeHeader::GetRawSize(size, align, rawSize))
        return nullptr;
    // The entry goes before the system call, so that a block the system hands
    // to another thread at the old address is never seen as still ours.
    if (!m_Ownership.Clear(p))
        return nullptr;
    size_t oldSize = SizeHeader::GetSize(p);
    size_t oldPad = SizeHeader::GetPad(p);
    char* newRaw = static_cast<char*>(LLAllocator::Realloc(SizeHeader::GetRaw(p), rawSize));
    if (newRaw == nullptr) {
        m_Ownership.Set(p);
        return nullptr;
    }
    size_t newPad = SizeHeader::GetPadFor(newRaw, align);
    if (newPad != oldPad) {
        size_t keep = oldSize < size ? oldSize : size;
        std::memmove(newRaw + newPad + SizeHeader::kWordSize, newRaw + oldPad + SizeHeader::kWordSize, keep);
    }
    void* moved = SizeHeader::Write(newRaw, size, align);
    size_t tableBytes = 0;
    if (!m_Ownership.Set(moved, &tableBytes)) {
        // No map table could be had for the new address, so the block cannot
        // be owned: it is released (the system is out of memory in any case).
        CountBlock(-static_cast<int64_t>(oldSize), -1);
        GiveRawBlock(newRaw);
        return nullptr;
    }
    if (tableBytes != 0)
        m_PageMapBytes.fetch_add(tableBytes, std::memory_order_relaxed);
    CountBlock(static_cast<int64_t>(size) - static_cast<int64_t>(oldSize), 0);
    return moved;
}

template class TavroDefaultAllocator<LowLevelAllocator>;
