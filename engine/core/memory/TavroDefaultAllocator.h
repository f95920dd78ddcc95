#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/threads/Mutex.h"

// The engine's main allocators ("ALLOC_DEFAULT", "ALLOC_GFX", "ALLOC_GAMEOBJECT", "ALLOC_PROFILER"): the system heap
// (through the low-level allocator) with a size header in front of every block, and a pointer map with one bit per
// 16-byte unit of the address space, set for the user pointer of every live block, so that ownership is a
// constant-time table walk. One recursive mutex guards the statistics and the map (the system heap is thread-safe
// by itself).
//
// The map is a radix tree over 64-bit addresses: a short list of roots, one per 2^40 bytes of address space in use,
// each with two levels of 1024 entries (address bits 39-30 and 29-20) and one of 128 (bits 19-13) above leaves of
// 512 bits (bits 12-4) that carry the number of bits set in them. Tables are made zeroed when first needed and their sizes count as overhead;
// a leaf whose count falls to 0 is freed again (its overhead taken back), the upper tables stay until the allocator
// is destroyed.
template <class LLAllocator> class TavroDefaultAllocator final : public BaseAllocator {
public:
    explicit TavroDefaultAllocator(const char* name);
    ~TavroDefaultAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override { TryDeallocate(p); }
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationRoot(const void* p) override { return const_cast<void*>(p); }

    // Bytes of pointer-map tables that exist now.
    size_t GetPageMapBytes();

    struct MapRoot;

private:
    // The map's operations; the caller holds the mutex. Set answers false when a table could not be had.
    bool SetBit(const void* p);
    // Clears p's bit; false when it was not set.
    bool ClearBit(const void* p);
    bool TestBit(const void* p) const;
    // The slot (a leaf pointer) of the leaf that holds p's bit, or null; opaque here, the map's types are private.
    void* FindLeafSlot(const void* p) const;
    void CountMapBytes(size_t bytes, bool added);

    Mutex m_Mutex;
    MapRoot* m_Roots;
    size_t m_MapBytes;
    // The last leaf that emptied, taken out of the map and counted as freed, kept (all zero) for the next leaf the
    // map makes: a block allocated and freed alone would otherwise make and free a leaf every time.
    void* m_SpareLeaf;
};

extern template class TavroDefaultAllocator<LowLevelAllocator>;
