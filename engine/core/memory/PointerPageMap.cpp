#include "engine/core/memory/PointerPageMap.h"

#include <mutex>
#include <new>
#include <sys/mman.h>

#include "engine/core/memory/LowLevelAllocator.h"

namespace {
// The upper tables are large and sparse: anonymous mappings give zero pages
// that cost memory only once written.
void* MapZeroed(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void Unmap(void* p, size_t bytes) { munmap(p, bytes); }

// Serialises the creation of roots for addresses at or above 2^48 (never seen in practice).
std::mutex s_HighRootMutex;

template <typename Table>
Table* InstallTable(std::atomic<Table*>& slot, std::atomic<size_t>& tableBytes, size_t* createdBytes) {
    Table* table = slot.load(std::memory_order_acquire);
    if (table != nullptr)
        return table;
    void* memory = sizeof(Table) >= PointerPageMap::kUpperTableBytes ? MapZeroed(sizeof(Table))
                                                                     : LowLevelAllocator::Calloc(1, sizeof(Table));
    if (memory == nullptr)
        return nullptr;
    Table* created = static_cast<Table*>(memory);
    if (slot.compare_exchange_strong(table, created, std::memory_order_acq_rel, std::memory_order_acquire)) {
        tableBytes.fetch_add(sizeof(Table), std::memory_order_relaxed);
        if (createdBytes != nullptr)
            *createdBytes += sizeof(Table);
        return created;
    }
    // Another thread installed one first: use it.
    if (sizeof(Table) >= PointerPageMap::kUpperTableBytes)
        Unmap(memory, sizeof(Table));
    else
        LowLevelAllocator::Free(memory);
    return table;
}
} // namespace

namespace {
constinit PointerPageMap s_SharedMap;
std::atomic<int> s_NextSharedTag{1};
} // namespace

PointerPageMap& PointerPageMap::GetShared() { return s_SharedMap; }

uint8_t PointerPageMap::AcquireSharedTag() {
    int tag = s_NextSharedTag.fetch_add(1, std::memory_order_relaxed);
    return tag <= 255 ? static_cast<uint8_t>(tag) : 0;
}

void PointerPageMap::FreeRootTables(Root* root) {
    for (auto& middleSlot : root->middles) {
        Middle* middle = middleSlot.load(std::memory_order_relaxed);
        if (middle == nullptr)
            continue;
        for (auto& leafSlot : middle->leaves)
            LowLevelAllocator::Free(leafSlot.load(std::memory_order_relaxed));
        Unmap(middle, sizeof(Middle));
    }
    Unmap(root, sizeof(Root));
}

void PointerPageMap::ReleaseTables() {
    if (Root* root = m_LowRoot.exchange(nullptr, std::memory_order_acq_rel))
        FreeRootTables(root);
    HighRoot* high = m_HighRoots.exchange(nullptr, std::memory_order_acq_rel);
    while (high != nullptr) {
        HighRoot* next = high->next;
        FreeRootTables(high->root);
        LowLevelAllocator::Free(high);
        high = next;
    }
    m_TableBytes.store(0, std::memory_order_relaxed);
}

PointerPageMap::Root* PointerPageMap::FindHighRoot(uintptr_t address) const {
    uintptr_t key = address >> kRootShift;
    for (HighRoot* high = m_HighRoots.load(std::memory_order_acquire); high != nullptr; high = high->next) {
        if (high->key == key)
            return high->root;
    }
    return nullptr;
}

PointerPageMap::Root* PointerPageMap::GetOrCreateRoot(uintptr_t address, size_t* createdBytes) {
    uintptr_t key = address >> kRootShift;
    if (key == 0)
        return InstallTable(m_LowRoot, m_TableBytes, createdBytes);
    if (Root* root = FindHighRoot(address))
        return root;
    std::lock_guard<std::mutex> lock(s_HighRootMutex);
    if (Root* root = FindHighRoot(address))
        return root;
    auto* high = static_cast<HighRoot*>(LowLevelAllocator::Malloc(sizeof(HighRoot)));
    if (high == nullptr)
        return nullptr;
    auto* root = static_cast<Root*>(MapZeroed(sizeof(Root)));
    if (root == nullptr) {
        LowLevelAllocator::Free(high);
        return nullptr;
    }
    m_TableBytes.fetch_add(sizeof(Root), std::memory_order_relaxed);
    if (createdBytes != nullptr)
        *createdBytes += sizeof(Root);
    high->key = key;
    high->root = root;
    high->next = m_HighRoots.load(std::memory_order_relaxed);
    m_HighRoots.store(high, std::memory_order_release);
    return root;
}

std::atomic<uint8_t>* PointerPageMap::CreateUnit(uintptr_t address, size_t* createdBytes) {
    Root* root = GetOrCreateRoot(address, createdBytes);
    if (root == nullptr)
        return nullptr;
    Middle* middle = InstallTable(root->middles[(address >> kMiddleShift) & 0xFFFF], m_TableBytes, createdBytes);
    if (middle == nullptr)
        return nullptr;
    Leaf* leaf = InstallTable(middle->leaves[(address >> kLeafShift) & 0xFFFF], m_TableBytes, createdBytes);
    if (leaf == nullptr)
        return nullptr;
    return &leaf->units[(address >> kUnitShift) & 0xFFF];
}

PointerOwnership::PointerOwnership() : m_Map(&PointerPageMap::GetShared()), m_Tag(0), m_Private(false) {
    m_Tag = PointerPageMap::AcquireSharedTag();
    if (m_Tag != 0)
        return;
    void* memory = LowLevelAllocator::Malloc(sizeof(PointerPageMap));
    if (memory == nullptr) {
        // Without any map nothing is ever recorded: allocations fail cleanly.
        m_Tag = 0;
        return;
    }
    m_Map = new (memory) PointerPageMap();
    m_Tag = 1;
    m_Private = true;
}

PointerOwnership::~PointerOwnership() {
    // Entries in the shared map stay behind: the blocks of a destroyed allocator are lost anyway.
    if (m_Private) {
        m_Map->ReleaseTables();
        LowLevelAllocator::Free(m_Map);
    }
}
