/*
 * Serves blocks from the system heap with a size header in front, and records each user pointer as
 * one bit in a radix tree keyed by address. Allocate gets the heap block first, then sets the bit
 * and adds the statistics under the mutex; TryDeallocate goes the other way, clearing the bit
 * before the heap gets the block back. That order matters, because the heap may hand a freed
 * address straight to another thread. Reallocate holds the mutex across the whole exchange for the
 * same reason.
 */
#include "engine/core/memory/TavroDefaultAllocator.h"

#include <cstring>

#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/SizeHeader.h"

namespace {
constexpr int kRootShift = 40;
constexpr int kLevel2Shift = 30;
constexpr int kLevel3Shift = 20;
constexpr int kLevel4Shift = 13;
constexpr size_t kLevelEntries = 1024;
constexpr size_t kLevel4Entries = size_t(1) << (kLevel3Shift - kLevel4Shift);
// A leaf covers 8 KiB of address space (512 bits, 16 words): one that empties is cheap to free and to make again.
constexpr size_t kLeafBits = size_t(1) << (kLevel4Shift - 4);
constexpr size_t kLeafWords = kLeafBits / 32;

// The count lets ClearBit notice an empty leaf without scanning its words, so it must change
// together with them.
struct MapLeaf {
    uint32_t words[kLeafWords];
    uint32_t count; // bits set
};
struct MapLevel4 {
    MapLeaf* leaves[kLevel4Entries];
};
struct MapLevel3 {
    MapLevel4* tables[kLevelEntries];
};
struct MapLevel2 {
    MapLevel3* tables[kLevelEntries];
};

inline uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
// The index helpers cut one address into table positions. For 0x10000102030 the root key is 1, the
// level 2 index 0, the level 3 index 1, the level 4 index 1 and the leaf bit 3. Addresses within
// the same 16 bytes share a bit.
inline size_t Level2Index(uintptr_t a) { return (a >> kLevel2Shift) & (kLevelEntries - 1); }
inline size_t Level3Index(uintptr_t a) { return (a >> kLevel3Shift) & (kLevelEntries - 1); }
inline size_t Level4Index(uintptr_t a) { return (a >> kLevel4Shift) & (kLevel4Entries - 1); }
inline size_t LeafBit(uintptr_t a) { return (a >> 4) & (kLeafBits - 1); }
} // namespace

// The key holds all address bits from 40 up, and the roots form a list that is searched in order.
template <class LLAllocator> struct TavroDefaultAllocator<LLAllocator>::MapRoot {
    uintptr_t key; // address >> 40
    MapRoot* next;
    MapLevel2 table;
};

template <class LLAllocator>
TavroDefaultAllocator<LLAllocator>::TavroDefaultAllocator(const char* name)
    : BaseAllocator(name), m_Roots(nullptr), m_MapBytes(0), m_SpareLeaf(nullptr) {
    m_Kind = Kind::kDefault;
}

// The tables go with the allocator (the memory manager destroys its built-in ones at shut-down).
template <class LLAllocator> TavroDefaultAllocator<LLAllocator>::~TavroDefaultAllocator() {
    // The spare leaf hangs in no table, so the walk below would not reach it. Only the map is
    // freed here, not blocks that are still held.
    LLAllocator::Free(m_SpareLeaf);
    for (MapRoot* root = m_Roots; root != nullptr;) {
        for (MapLevel3* level3 : root->table.tables) {
            if (level3 == nullptr)
                continue;
            for (MapLevel4* level4 : level3->tables) {
                if (level4 == nullptr)
                    continue;
                for (MapLeaf* leaf : level4->leaves)
                    LLAllocator::Free(leaf);
                LLAllocator::Free(level4);
            }
            LLAllocator::Free(level3);
        }
        // Read before the root is freed, since the link lives inside it.
        MapRoot* next = root->next;
        LLAllocator::Free(root);
        root = next;
    }
}

template <class LLAllocator> void TavroDefaultAllocator<LLAllocator>::CountMapBytes(size_t bytes, bool added) {
    if (added) {
        m_MapBytes += bytes;
        AddSerialized(m_OverheadBytes, bytes);
    } else {
        m_MapBytes -= bytes;
        // The unsigned value 0 - bytes wraps round, so adding it subtracts bytes from the
        // overhead.
        AddSerialized(m_OverheadBytes, 0 - bytes);
    }
}

// The slot of the leaf that holds p's bit; null when a table above it does not exist.
template <class LLAllocator> void* TavroDefaultAllocator<LLAllocator>::FindLeafSlot(const void* p) const {
    // Lookup only: it makes no tables, and the slot it returns may itself hold null. The caller
    // holds the mutex.
    const uintptr_t a = Address(p);
    MapRoot* root = m_Roots;
    while (root != nullptr && root->key != (a >> kRootShift))
        root = root->next;
    if (root == nullptr)
        return nullptr;
    MapLevel3* level3 = root->table.tables[Level2Index(a)];
    MapLevel4* level4 = level3 != nullptr ? level3->tables[Level3Index(a)] : nullptr;
    return level4 != nullptr ? &level4->leaves[Level4Index(a)] : nullptr;
}

template <class LLAllocator> bool TavroDefaultAllocator<LLAllocator>::SetBit(const void* p) {
    const uintptr_t a = Address(p);
    MapRoot* root = m_Roots;
    while (root != nullptr && root->key != (a >> kRootShift))
        root = root->next;
    // Each missing table is made zeroed on the way down.
    auto make = [this]<class Table>(Table*& slot) {
        // Bytes are counted only for a table made now. If Calloc fails, the slot stays null and
        // SetBit gives up.
        if (slot == nullptr && (slot = static_cast<Table*>(LLAllocator::Calloc(1, sizeof(Table)))) != nullptr)
            CountMapBytes(sizeof(Table), true);
        return slot != nullptr;
    };
    if (root == nullptr) {
        MapRoot* added = nullptr;
        if (!make(added))
            return false;
        added->key = a >> kRootShift;
        added->next = m_Roots;
        m_Roots = root = added;
    }
    // Taken by reference, so that make stores a new table directly in its parent's slot. Tables
    // made before a later failure stay in the map for the next call.
    MapLevel3*& level3 = root->table.tables[Level2Index(a)];
    if (!make(level3))
        return false;
    MapLevel4*& level4 = level3->tables[Level3Index(a)];
    if (!make(level4))
        return false;
    MapLeaf*& leaf = level4->leaves[Level4Index(a)];
    if (leaf == nullptr && m_SpareLeaf != nullptr) {
        // An emptied leaf has every word and its count at zero already: it is as a new one.
        leaf = static_cast<MapLeaf*>(m_SpareLeaf);
        m_SpareLeaf = nullptr;
        // ClearBit took these bytes off when the leaf emptied. With the slot filled, make below
        // finds it set and does not count them twice.
        CountMapBytes(sizeof(MapLeaf), true);
    }
    if (!make(leaf))
        return false;
    const size_t bit = LeafBit(a);
    // bit >> 5 picks the word and bit & 31 the place in it: bit 70 is place 6 of word 2.
    const uint32_t mask = uint32_t(1) << (bit & 31);
    // Setting a bit that is already set must not raise the count, or the leaf would never be seen
    // as empty.
    if ((leaf->words[bit >> 5] & mask) == 0) {
        leaf->words[bit >> 5] |= mask;
        ++leaf->count;
    }
    return true;
}

template <class LLAllocator> bool TavroDefaultAllocator<LLAllocator>::ClearBit(const void* p) {
    // The slot is needed, not just the leaf, so that the parent's entry can be nulled when the
    // leaf goes.
    MapLeaf** slot = static_cast<MapLeaf**>(FindLeafSlot(p));
    MapLeaf* leaf = slot != nullptr ? *slot : nullptr;
    if (leaf == nullptr)
        return false;
    const size_t bit = LeafBit(Address(p));
    const uint32_t mask = uint32_t(1) << (bit & 31);
    // A block that was already freed ends here too, as long as its address has not been given out
    // again.
    if ((leaf->words[bit >> 5] & mask) == 0)
        return false;
    leaf->words[bit >> 5] &= ~mask;
    if (--leaf->count == 0) {
        if (m_SpareLeaf == nullptr)
            m_SpareLeaf = leaf;
        else
            LLAllocator::Free(leaf);
        *slot = nullptr;
        // The bytes come off whether the leaf was freed or kept as the spare.
        CountMapBytes(sizeof(MapLeaf), false);
    }
    return true;
}

template <class LLAllocator> bool TavroDefaultAllocator<LLAllocator>::TestBit(const void* p) const {
    MapLeaf* const* slot = static_cast<MapLeaf* const*>(FindLeafSlot(p));
    const MapLeaf* leaf = slot != nullptr ? *slot : nullptr;
    if (leaf == nullptr)
        return false;
    const size_t bit = LeafBit(Address(p));
    return (leaf->words[bit >> 5] & (uint32_t(1) << (bit & 31))) != 0;
}

template <class LLAllocator> void* TavroDefaultAllocator<LLAllocator>::Allocate(size_t size, size_t align) {
    size_t rawSize;
    if (!SizeHeader::GetRawSize(size, align, rawSize))
        return nullptr;
    // The heap call runs without the mutex, which is needed only for the map and the statistics.
    void* raw = LLAllocator::Malloc(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* p = SizeHeader::Write(raw, size, align);
    Mutex::AutoLock lock(m_Mutex);
    if (!SetBit(p)) {
        // Without a map table the block could never be recognised as ours: the system is out of memory anyway.
        LLAllocator::Free(raw);
        return nullptr;
    }
    AddBlockStatsSerialized(size, SizeHeader::kOverheadPerBlock, size + SizeHeader::kOverheadPerBlock);
    return p;
}

template <class LLAllocator> bool TavroDefaultAllocator<LLAllocator>::TryDeallocate(void* p) {
    if (p == nullptr)
        return false;
    {
        Mutex::AutoLock lock(m_Mutex);
        // Clearing the bit is the ownership test.
        if (!ClearBit(p))
            return false;
        // The header is read only once the bit has shown that p is ours; in front of a foreign
        // pointer there may be no header at all.
        const size_t size = SizeHeader::GetSize(p);
        RemoveBlockStatsSerialized(size, SizeHeader::kOverheadPerBlock, size + SizeHeader::kOverheadPerBlock);
    }
    // This must follow the clearing of the bit. Otherwise another thread could be given the same
    // address and set its bit, and the late clear would wipe it out.
    LLAllocator::Free(SizeHeader::GetRaw(p));
    return true;
}

template <class LLAllocator> bool TavroDefaultAllocator<LLAllocator>::Contains(const void* p) {
    if (p == nullptr)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    return TestBit(p);
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetPtrSize(const void* p) const {
    // No ownership test is made: p must be a live block with a size header in front.
    return SizeHeader::GetSize(p);
}

template <class LLAllocator> size_t TavroDefaultAllocator<LLAllocator>::GetPageMapBytes() {
    Mutex::AutoLock lock(m_Mutex);
    return m_MapBytes;
}

template <class LLAllocator>
void* TavroDefaultAllocator<LLAllocator>::Reallocate(void* p, size_t size, size_t align) {
    if (p == nullptr)
        return Allocate(size, align);
    size_t rawSize;
    if (!SizeHeader::GetRawSize(size, align, rawSize))
        return nullptr;
    Mutex::AutoLock lock(m_Mutex);
    if (!TestBit(p))
        return nullptr;
    // Size and pad are read now because the old block may not be touched after Realloc succeeds.
    const size_t oldSize = SizeHeader::GetSize(p);
    const size_t oldPad = SizeHeader::GetPad(p);
    char* newRaw = static_cast<char*>(LLAllocator::Realloc(SizeHeader::GetRaw(p), rawSize));
    if (newRaw == nullptr)
        return nullptr; // the old block stays valid and owned, with its statistics and bit
    // The old block is gone: its bit and statistics go with it (under the lock, so that no other thread sees the
    // address as ours while the system may already hand it out again).
    ClearBit(p);
    RemoveBlockStatsSerialized(oldSize, SizeHeader::kOverheadPerBlock, oldSize + SizeHeader::kOverheadPerBlock);
    // The pad depends on the raw address, so it can change when the heap moves the block. Realloc
    // kept the data at its old offset; if the pad goes from 16 to 0, the data has to move down 16
    // bytes.
    const size_t newPad = SizeHeader::GetPadFor(newRaw, align);
    if (newPad != oldPad) {
        // The smaller size bounds the copy: 100 bytes when growing from 100 to 200, and also when
        // shrinking from 200 to 100. The two ranges can overlap, hence memmove.
        const size_t keep = oldSize < size ? oldSize : size;
        std::memmove(newRaw + newPad + SizeHeader::kWordSize, newRaw + oldPad + SizeHeader::kWordSize, keep);
    }
    // The header is written after the move, since its new place may lie where the old data was.
    void* moved = SizeHeader::Write(newRaw, size, align);
    if (!SetBit(moved)) {
        LLAllocator::Free(newRaw);
        return nullptr;
    }
    AddBlockStatsSerialized(size, SizeHeader::kOverheadPerBlock, size + SizeHeader::kOverheadPerBlock);
    return moved;
}

template class TavroDefaultAllocator<LowLevelAllocator>;
