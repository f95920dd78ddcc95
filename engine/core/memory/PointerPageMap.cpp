/*
 * Builds and frees the radix tables that give each 16-byte unit of address space an owner tag.
 * Lookups walk the tables without a lock; when Set finds a level absent it calls CreateUnit, which
 * fills in root, middle and leaf under one mutex. A table is linked in with a release store, so a
 * concurrent reader sees either null or a usable table. PointerOwnership takes a tag in the shared
 * map, or a private map once the tags run out, and frees only the private one.
 */
#include "engine/core/memory/PointerPageMap.h"

#include <mutex>
#include <new>
#include <sys/mman.h>


namespace {
// Anonymous mappings start zero-filled, so a new table already reads as null slots or tag 0 and
// needs no initialisation.
void* MapZeroed(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void Unmap(void* p, size_t bytes) { munmap(p, bytes); }

// Leaves come in chunks of 64 behind a one-page header.
constexpr size_t kPageBytes = 4096;
constexpr size_t kLeavesPerChunk = 64;
// The header takes a whole page so that leaves stay page-aligned: 4096 + 64 * 4096 = 266240 bytes
// per chunk.
constexpr size_t kLeafChunkBytes = kPageBytes + kLeavesPerChunk * PointerPageMap::kLeafTableBytes;

struct LeafChunk {
    LeafChunk* next;
};

// Tables are created rarely (once per 64 KiB of address space that holds
// blocks): one lock for every map serialises it.
std::mutex s_CreateMutex;

// Starts at 1 because 0 marks a unit without an owner.
std::atomic<int> s_NextSharedTag{1};
} // namespace

namespace PointerPageMapDetail {
// Null units mark the cache as empty; key 0 alone could not, as it is the real key of addresses
// below 64 KiB.
thread_local constinit LeafCache t_SharedLeafCache{0, nullptr};
// Never released: threads remember its leaves.
constinit PointerPageMap g_SharedMap;
} // namespace PointerPageMapDetail

PointerPageMap& PointerPageMap::GetShared() { return PointerPageMapDetail::g_SharedMap; }

// Tags are not handed back and the counter runs on: the 255th call gets 255, the 256th gets 0.
uint8_t PointerPageMap::AcquireSharedTag() {
    int tag = s_NextSharedTag.fetch_add(1, std::memory_order_relaxed);
    return tag <= 255 ? static_cast<uint8_t>(tag) : 0;
}

// Leaves are not unmapped one by one: they are parts of chunks, which ReleaseTables unmaps whole.
void PointerPageMap::FreeRootTables(Root* root) {
    for (auto& middleSlot : root->middles) {
        if (Middle* middle = middleSlot.load(std::memory_order_relaxed))
            Unmap(middle, sizeof(Middle));
    }
    Unmap(root, sizeof(Root));
}

// No other thread may query the map meanwhile: lookups do not take this lock and would walk
// unmapped memory.
void PointerPageMap::ReleaseTables() {
    std::lock_guard<std::mutex> lock(s_CreateMutex);
    if (Root* root = m_LowRoot.exchange(nullptr, std::memory_order_acq_rel))
        FreeRootTables(root);
    HighRoot* high = m_HighRoots.exchange(nullptr, std::memory_order_acq_rel);
    while (high != nullptr) {
        HighRoot* next = high->next;
        FreeRootTables(high->root);
        Unmap(high, kPageBytes);
        high = next;
    }
    auto* chunk = static_cast<LeafChunk*>(m_LeafChunks);
    while (chunk != nullptr) {
        LeafChunk* next = chunk->next;
        Unmap(chunk, kLeafChunkBytes);
        chunk = next;
    }
    m_LeafChunks = nullptr;
    m_LeafChunkUsed = 0;
    m_TableBytes.store(0, std::memory_order_relaxed);
}

PointerPageMap::Root* PointerPageMap::FindHighRoot(uintptr_t address) const {
    uintptr_t key = address >> kRootShift;
    // A node is filled in before it becomes the head and keeps its fields while listed, so plain
    // reads of key, root and next are enough.
    for (HighRoot* high = m_HighRoots.load(std::memory_order_acquire); high != nullptr; high = high->next) {
        if (high->key == key)
            return high->root;
    }
    return nullptr;
}

// Needs the creation lock, which guards the chunk fields. If mapping fails they stay unchanged, so
// a later call can try again.
void* PointerPageMap::NewLeafMemory() {
    if (m_LeafChunks == nullptr || m_LeafChunkUsed == kLeavesPerChunk) {
        auto* chunk = static_cast<LeafChunk*>(MapZeroed(kLeafChunkBytes));
        if (chunk == nullptr)
            return nullptr;
        chunk->next = static_cast<LeafChunk*>(m_LeafChunks);
        m_LeafChunks = chunk;
        m_LeafChunkUsed = 0;
    }
    // Skips the header page: with two leaves used, the third starts at 4096 + 2 * 4096 = 12288.
    char* leaf = static_cast<char*>(m_LeafChunks) + kPageBytes + m_LeafChunkUsed * kLeafTableBytes;
    ++m_LeafChunkUsed;
    return leaf;
}

// Called with the creation lock held.
PointerPageMap::Root* PointerPageMap::GetOrCreateRoot(uintptr_t address, size_t* createdBytes) {
    uintptr_t key = address >> kRootShift;
    Root* root = key == 0 ? m_LowRoot.load(std::memory_order_acquire) : FindHighRoot(address);
    if (root != nullptr)
        return root;
    root = static_cast<Root*>(MapZeroed(sizeof(Root)));
    if (root == nullptr)
        return nullptr;
    if (key != 0) {
        auto* high = static_cast<HighRoot*>(MapZeroed(kPageBytes));
        if (high == nullptr) {
            Unmap(root, sizeof(Root));
            return nullptr;
        }
        high->key = key;
        high->root = root;
        high->next = m_HighRoots.load(std::memory_order_relaxed);
        // Published last, or a reader without the lock could follow a node whose root is not set
        // yet.
        m_HighRoots.store(high, std::memory_order_release);
    } else {
        m_LowRoot.store(root, std::memory_order_release);
    }
    m_TableBytes.fetch_add(sizeof(Root), std::memory_order_relaxed);
    if (createdBytes != nullptr)
        *createdBytes += sizeof(Root);
    return root;
}

// Checks each level again under the lock, since another thread may have created it after the
// caller's lookup missed. If a lower table fails, the upper ones stay linked and counted, and the
// next attempt continues from them.
std::atomic<uint8_t>* PointerPageMap::CreateUnit(uintptr_t address, size_t* createdBytes) {
    std::lock_guard<std::mutex> lock(s_CreateMutex);
    Root* root = GetOrCreateRoot(address, createdBytes);
    if (root == nullptr)
        return nullptr;
    // Address 0x7F1234565678 takes root slot 0x7F12, middle slot 0x3456 and unit 0x567.
    std::atomic<Middle*>& middleSlot = root->middles[(address >> kMiddleShift) & 0xFFFF];
    Middle* middle = middleSlot.load(std::memory_order_acquire);
    if (middle == nullptr) {
        middle = static_cast<Middle*>(MapZeroed(sizeof(Middle)));
        if (middle == nullptr)
            return nullptr;
        middleSlot.store(middle, std::memory_order_release);
        m_TableBytes.fetch_add(sizeof(Middle), std::memory_order_relaxed);
        if (createdBytes != nullptr)
            *createdBytes += sizeof(Middle);
    }
    std::atomic<Leaf*>& leafSlot = middle->leaves[(address >> kLeafShift) & 0xFFFF];
    Leaf* leaf = leafSlot.load(std::memory_order_acquire);
    if (leaf == nullptr) {
        leaf = static_cast<Leaf*>(NewLeafMemory());
        if (leaf == nullptr)
            return nullptr;
        leafSlot.store(leaf, std::memory_order_release);
        m_TableBytes.fetch_add(sizeof(Leaf), std::memory_order_relaxed);
        if (createdBytes != nullptr)
            *createdBytes += sizeof(Leaf);
    }
    return &leaf->units[(address >> kUnitShift) & 0xFFF];
}

PointerOwnership::PointerOwnership() : m_Map(&PointerPageMap::GetShared()), m_Tag(0), m_Private(false) {
    m_Tag = PointerPageMap::AcquireSharedTag();
    if (m_Tag != 0)
        return;
    void* memory = MapZeroed(sizeof(PointerPageMap));
    if (memory == nullptr) {
        // Without any map nothing is ever recorded: allocations fail cleanly.
        m_Tag = 0;
        return;
    }
    m_Map = new (memory) PointerPageMap();
    // A private map has a single owner, so any non-zero tag would do.
    m_Tag = 1;
    m_Private = true;
}

PointerOwnership::~PointerOwnership() {
    // Entries in the shared map stay behind: the blocks of a destroyed allocator are lost anyway.
    if (m_Private) {
        // The tables go first, because the map object holds the only pointers to them.
        m_Map->ReleaseTables();
        Unmap(m_Map, sizeof(PointerPageMap));
    }
}
