/*
 * Serves fixed-size blocks by popping a free list that runs through the unused blocks themselves,
 * so the pool needs no memory per block beyond the bubbles. When the list is empty, Allocate
 * fetches a bubble, threads its blocks onto the list and pops the first; Deallocate pushes a block
 * back on the front. Free blocks stay poisoned, so each access to a link must fall before
 * poisoning or after unpoisoning. A separate process-wide list holds the static pools that the
 * registered clean-up callback destroys.
 */
#include "engine/core/memory/MemoryPool.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/AsanPoison.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {
// A free block holds the address of the next one, so a block is at least a pointer.
constexpr int kMinBlockSize = static_cast<int>(sizeof(void*));

// Blocks need not be pointer-aligned (any block size is allowed), so the link is copied bytewise.
inline void* ReadLink(const void* block) {
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}
inline void WriteLink(void* block, void* next) { std::memcpy(block, &next, sizeof(next)); }

using StaticPoolList = std::vector<MemoryPool*, StlAllocator<MemoryPool*, kMemPoolAlloc, 16>>;
// A plain pointer with a constant initialiser, so a static constructor elsewhere can register a
// pool before this file's own constructors run.
StaticPoolList* s_StaticPools = nullptr;

// The static pool list is created by the engine's start-up callbacks and its
// pools destroyed by the matching clean-up.
struct StaticPoolRegistration {
    StaticPoolRegistration() {
        RuntimeInitCleanupRegistry::Register(0, &MemoryPool::InitializeStaticPools, &MemoryPool::CleanupStaticPools);
    }
} s_StaticPoolRegistration;
} // namespace

// No bubble is fetched here; the first Allocate does that. With 8-byte pointers, a requested block
// size of 3 becomes 8.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemLabelId label)
    : m_BlockSize(blockSize < kMinBlockSize ? kMinBlockSize : blockSize), m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(0), m_Bubbles(nullptr), m_BubbleCount(0), m_BubbleCapacity(0), m_HeadOfFreeList(nullptr),
      m_AllowGrowth(true), m_Label(label) {
    // A bubble smaller than a block would hold none: it holds one instead.
    if (m_BubbleSize < m_BlockSize)
        m_BubbleSize = m_BlockSize;
    // The division rounds down: 100-byte bubbles of 24-byte blocks hold 4 blocks, and the last 4
    // bytes go unused.
    m_BlocksPerBubble = static_cast<int>(static_cast<unsigned>(m_BubbleSize) / static_cast<unsigned>(m_BlockSize));
}

// Blocks still handed out die with their bubbles, so no user may outlive the pool.
MemoryPool::~MemoryPool() {
    for (size_t i = 0; i < m_BubbleCount; ++i) {
        TAVRO_UNPOISON_BLOCK(m_Bubbles[i], static_cast<size_t>(m_BubbleSize));
        FreeAllocInternal(m_Bubbles[i], m_Label);
    }
    FreeAllocInternal(m_Bubbles, m_Label);
    m_Bubbles = nullptr;
    m_BubbleCount = m_BubbleCapacity = 0;
    m_HeadOfFreeList = nullptr;
}

// A smaller request, even of size 0, still takes a whole block. The contents are not cleared.
void* MemoryPool::Allocate(size_t size) {
    if (size > static_cast<size_t>(m_BlockSize)) {
        char text[128];
        std::snprintf(text, sizeof(text), "requested larger amount than block size! requested: %d, blocksize: %d",
                      static_cast<int>(size), m_BlockSize);
        ErrorString(text);
        return nullptr;
    }
    if (m_HeadOfFreeList == nullptr) {
        AllocNewBubble();
        // AllocNewBubble returns nothing, so the list itself shows whether it worked; it stays
        // empty when growth is off or memory ran out.
        if (m_HeadOfFreeList == nullptr)
            return nullptr;
    }
    void* block = m_HeadOfFreeList;
    // Must come before ReadLink, because the link lies inside the poisoned block.
    TAVRO_UNPOISON_BLOCK(block, static_cast<size_t>(m_BlockSize));
    m_HeadOfFreeList = ReadLink(block);
    return block;
}

// The block must come from this pool, which is not checked here. The last block freed is the next
// one handed out.
void MemoryPool::Deallocate(void* block) {
    if (block == nullptr)
        return;
    WriteLink(block, m_HeadOfFreeList);
    m_HeadOfFreeList = block;
    // The link too: only Allocate reads it, after unpoisoning.
    TAVRO_POISON_BLOCK(block, static_cast<size_t>(m_BlockSize));
}

void MemoryPool::AllocNewBubble() {
    if (!m_AllowGrowth)
        return;
    // Only the bubble's start is sure to be 16-aligned: with 24-byte blocks the second one starts
    // at offset 24.
    char* bubble = static_cast<char*>(
        MallocInternal(static_cast<size_t>(m_BubbleSize), 16, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
    // Room in the array is secured before the bubble is recorded, with capacity going 1, 2, 4, 8.
    // If that fails, the bubble is given back and the pool stays as it was.
    if (bubble != nullptr && m_BubbleCount == m_BubbleCapacity) {
        size_t capacity = m_BubbleCapacity == 0 ? 1 : m_BubbleCapacity * 2;
        void** bubbles = static_cast<void**>(
            ReallocInternal(m_Bubbles, capacity * sizeof(void*), 4, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
        if (bubbles == nullptr) {
            FreeAllocInternal(bubble, m_Label);
            bubble = nullptr;
        } else {
            m_Bubbles = bubbles;
            m_BubbleCapacity = capacity;
        }
    }
    if (bubble == nullptr) {
        ErrorString("out of memory!");
        return;
    }
    m_Bubbles[m_BubbleCount++] = bubble;

    // Threaded in address order; the last block leads on to the old free list.
    for (int i = 0; i < m_BlocksPerBubble - 1; ++i)
        WriteLink(bubble + static_cast<size_t>(i) * m_BlockSize, bubble + static_cast<size_t>(i + 1) * m_BlockSize);
    WriteLink(bubble + static_cast<size_t>(m_BlocksPerBubble - 1) * m_BlockSize, m_HeadOfFreeList);
    m_HeadOfFreeList = bubble;
    // Comes last, since the links above are written into this memory.
    TAVRO_POISON_BLOCK(bubble, static_cast<size_t>(m_BubbleSize));
}

// True for free blocks, addresses inside a block and the unused tail of a bubble as well.
bool MemoryPool::Contains(const void* block) const {
    const auto address = reinterpret_cast<uintptr_t>(block);
    for (size_t i = 0; i < m_BubbleCount; ++i) {
        const auto start = reinterpret_cast<uintptr_t>(m_Bubbles[i]);
        if (address >= start && address - start < static_cast<uintptr_t>(m_BubbleSize))
            return true;
    }
    return false;
}

void MemoryPool::InitializeStaticPools() {
    if (s_StaticPools == nullptr)
        s_StaticPools = TAVRO_NEW(StaticPoolList, kMemPoolAlloc)();
}

// The pool must have been created with TAVRO_NEW under kMemPoolAlloc, to match the TAVRO_DELETE in
// CleanupStaticPools.
void MemoryPool::RegisterStaticPool(MemoryPool* pool) {
    // Works also before the start-up callbacks have run.
    InitializeStaticPools();
    if (s_StaticPools != nullptr)
        s_StaticPools->push_back(pool);
}

void MemoryPool::CleanupStaticPools() {
    if (s_StaticPools == nullptr)
        return;
    for (MemoryPool* pool : *s_StaticPools)
        TAVRO_DELETE(pool, kMemPoolAlloc);
    TAVRO_DELETE(s_StaticPools, kMemPoolAlloc);
    // Makes a second clean-up do nothing and lets a later registration start a new list.
    s_StaticPools = nullptr;
}

size_t MemoryPool::GetStaticPoolCount() { return s_StaticPools != nullptr ? s_StaticPools->size() : 0; }

// The block size compared is the one after raising. A node that fits gets null when the pool
// cannot supply a block; it does not fall back to the label.
void* MemoryPool::AllocateNode(MemoryPool& pool, size_t size) {
    if (size <= size_t(pool.GetBlockSize()))
        return pool.AllocateBlock();
    return TAVRO_MALLOC(kMemPoolAlloc, size);
}

// Size alone decides where the node goes back, so a different size than at allocation could send
// it to the wrong owner.
void MemoryPool::FreeNode(MemoryPool& pool, void* node, size_t size) {
    if (size <= size_t(pool.GetBlockSize()))
        pool.Deallocate(node);
    else
        TAVRO_FREE(kMemPoolAlloc, node);
}
