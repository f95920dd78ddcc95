#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Records which allocator owns the block whose user pointer lies in each
// 16-byte unit of the whole 64-bit address space: one byte per unit holding
// the owner's tag (0: none). Ownership is then a constant-time table walk that
// never touches the block itself.
//
// One byte per unit (rather than one bit) lets every update be a plain byte
// store: blocks of different threads may share a table word, and a locked
// read-modify-write per allocation would cost more than the allocation. Two
// live blocks never share a unit, as user pointers are 16-byte aligned and
// distinct. The allocators of the memory manager share one map (tags tell
// them apart), so its cost (1/16 of the address range that holds blocks) is
// paid once.
//
// Addresses below 2^48 (all user-space addresses on current 64-bit Linux) go
// through a three-level radix tree: root (bits 47..32), middle (bits 31..16)
// and leaf (bits 15..4). The few roots for higher addresses hang off a short
// list. Tables are created on first use (under a lock) and kept until
// ReleaseTables, which lets every query run without a lock. All tables are
// anonymous mappings: the big upper tables are reserved address space whose
// pages only become memory once written, and leaves are cut from mapped
// chunks. None of it comes from the heap it describes.
class PointerPageMap {
public:
    constexpr PointerPageMap()
        : m_LowRoot(nullptr), m_HighRoots(nullptr), m_TableBytes(0), m_LeafChunks(nullptr), m_LeafChunkUsed(0) {}
    PointerPageMap(const PointerPageMap&) = delete;
    PointerPageMap& operator=(const PointerPageMap&) = delete;

    // The map shared by the memory manager's allocators; never destroyed.
    static PointerPageMap& GetShared();
    // A tag for a new owner in the shared map; 0 once all 255 are taken.
    static uint8_t AcquireSharedTag();

    // False when a table could not be created (the unit is then not recorded).
    // The bytes of tables created on the way are added to *createdTableBytes.
    bool Set(const void* p, uint8_t tag, size_t* createdTableBytes = nullptr) {
        std::atomic<uint8_t>* unit = FindUnit(reinterpret_cast<uintptr_t>(p));
        if (unit == nullptr && (unit = CreateUnit(reinterpret_cast<uintptr_t>(p), createdTableBytes)) == nullptr)
            return false;
        unit->store(tag, std::memory_order_release);
        return true;
    }
    // Clears the unit when tag owns it; true when it did.
    bool Clear(const void* p, uint8_t tag) {
        std::atomic<uint8_t>* unit = FindUnit(reinterpret_cast<uintptr_t>(p));
        if (unit == nullptr || tag == 0 || unit->load(std::memory_order_acquire) != tag)
            return false;
        unit->store(0, std::memory_order_release);
        return true;
    }
    uint8_t Get(const void* p) const {
        const std::atomic<uint8_t>* unit = FindUnit(reinterpret_cast<uintptr_t>(p));
        return unit != nullptr ? unit->load(std::memory_order_acquire) : 0;
    }
    bool Test(const void* p, uint8_t tag) const { return tag != 0 && Get(p) == tag; }

    // Bytes of the tables created so far.
    size_t GetTableBytes() const { return m_TableBytes.load(std::memory_order_relaxed); }
    // Frees every table (the owner of a private map calls it when done).
    void ReleaseTables();

    static constexpr size_t kLeafTableBytes = 4096;
    static constexpr size_t kUpperTableBytes = 65536 * sizeof(void*);

private:
    static constexpr int kUnitShift = 4;
    static constexpr int kLeafShift = 16;
    static constexpr int kMiddleShift = 32;
    static constexpr int kRootShift = 48;

    struct Leaf {
        std::atomic<uint8_t> units[4096];
    };
    struct Middle {
        std::atomic<Leaf*> leaves[65536];
    };
    struct Root {
        std::atomic<Middle*> middles[65536];
    };
    struct HighRoot {
        uintptr_t key;
        Root* root;
        HighRoot* next;
    };

public:
    // Looks a unit up (null when its tables do not exist yet).
    std::atomic<uint8_t>* FindUnit(uintptr_t address) const {
        Root* root = (address >> kRootShift) == 0 ? m_LowRoot.load(std::memory_order_acquire) : FindHighRoot(address);
        if (root == nullptr)
            return nullptr;
        Middle* middle = root->middles[(address >> kMiddleShift) & 0xFFFF].load(std::memory_order_acquire);
        if (middle == nullptr)
            return nullptr;
        Leaf* leaf = middle->leaves[(address >> kLeafShift) & 0xFFFF].load(std::memory_order_acquire);
        if (leaf == nullptr)
            return nullptr;
        return &leaf->units[(address >> kUnitShift) & 0xFFF];
    }
    static constexpr size_t UnitIndex(uintptr_t address) { return (address >> kUnitShift) & 0xFFF; }
    static constexpr uintptr_t LeafKey(uintptr_t address) { return address >> kLeafShift; }

private:
    void FreeRootTables(Root* root);
    Root* FindHighRoot(uintptr_t address) const;
    Root* GetOrCreateRoot(uintptr_t address, size_t* createdBytes);
    std::atomic<uint8_t>* CreateUnit(uintptr_t address, size_t* createdBytes);
    void* NewLeafMemory();

    std::atomic<Root*> m_LowRoot;
    std::atomic<HighRoot*> m_HighRoots;
    std::atomic<size_t> m_TableBytes;
    // Mapped chunks that leaves are cut from (changed under the creation lock).
    void* m_LeafChunks;
    size_t m_LeafChunkUsed;
};

namespace PointerPageMapDetail {
// The last leaf of the shared map that this thread used: most requests of a
// thread fall in the same 64 KiB as its previous one. Leaves of the shared map
// are never freed, so a remembered one stays valid.
struct LeafCache {
    uintptr_t key;
    std::atomic<uint8_t>* units;
};
extern thread_local constinit LeafCache t_SharedLeafCache;
extern constinit PointerPageMap g_SharedMap;
} // namespace PointerPageMapDetail

// An allocator's place in the shared map: its tag there, or a private map of
// its own once the 255 shared tags are taken.
class PointerOwnership {
public:
    PointerOwnership();
    ~PointerOwnership();
    PointerOwnership(const PointerOwnership&) = delete;
    PointerOwnership& operator=(const PointerOwnership&) = delete;

    bool Set(const void* p, size_t* createdTableBytes = nullptr) {
        if (m_Private)
            return m_Map->Set(p, m_Tag, createdTableBytes);
        std::atomic<uint8_t>* unit = FindSharedUnit(reinterpret_cast<uintptr_t>(p));
        if (unit == nullptr)
            return PointerPageMapDetail::g_SharedMap.Set(p, m_Tag, createdTableBytes);
        unit->store(m_Tag, std::memory_order_release);
        return true;
    }
    // Records p only when its tables exist already (false otherwise).
    __attribute__((always_inline)) bool SetExisting(const void* p) {
        std::atomic<uint8_t>* unit = m_Private ? m_Map->FindUnit(reinterpret_cast<uintptr_t>(p))
                                               : FindSharedUnit(reinterpret_cast<uintptr_t>(p));
        if (unit == nullptr)
            return false;
        unit->store(m_Tag, std::memory_order_release);
        return true;
    }
    __attribute__((always_inline)) bool Clear(const void* p) {
        if (m_Private)
            return m_Map->Clear(p, m_Tag);
        std::atomic<uint8_t>* unit = FindSharedUnit(reinterpret_cast<uintptr_t>(p));
        if (unit == nullptr || m_Tag == 0 || unit->load(std::memory_order_acquire) != m_Tag)
            return false;
        unit->store(0, std::memory_order_release);
        return true;
    }
    bool Test(const void* p) const {
        if (m_Private)
            return m_Map->Test(p, m_Tag);
        std::atomic<uint8_t>* unit = FindSharedUnit(reinterpret_cast<uintptr_t>(p));
        return unit != nullptr && m_Tag != 0 && unit->load(std::memory_order_acquire) == m_Tag;
    }

private:
    static std::atomic<uint8_t>* FindSharedUnit(uintptr_t address) {
        PointerPageMapDetail::LeafCache& cache = PointerPageMapDetail::t_SharedLeafCache;
        uintptr_t key = PointerPageMap::LeafKey(address);
        if (cache.key == key && cache.units != nullptr)
            return cache.units + PointerPageMap::UnitIndex(address);
        std::atomic<uint8_t>* unit = PointerPageMapDetail::g_SharedMap.FindUnit(address);
        if (unit != nullptr) {
            cache.key = key;
            cache.units = unit - PointerPageMap::UnitIndex(address);
        }
        return unit;
    }

    PointerPageMap* m_Map;
    uint8_t m_Tag;
    bool m_Private;
};
