#include "engine/core/memory/IphoneNewLabelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {
// Alignments above this go through posix_memalign, and a reallocation of such a block takes a new one.
constexpr size_t kSystemAlignment = IphoneNewLabelAllocator::kMallocAlignment;

void* SystemAllocate(size_t size, size_t align) {
    if (align <= kSystemAlignment)
        return std::malloc(size);
    void* p = nullptr;
    if (posix_memalign(&p, align, size) != 0)
        return nullptr;
    return p;
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) { m_Kind = Kind::kNewDelete; }

void* IphoneNewLabelAllocator::AllocateAligned(size_t size, size_t align) {
    void* p = SystemAllocate(size, align);
    if (p == nullptr)
        return nullptr;
    if (!m_Blocks.SetExisting(p))
        return OwnBlockSlow(p);
    return p;
}

void* IphoneNewLabelAllocator::OwnBlockSlow(void* p) {
    size_t tableBytes = 0;
    if (!m_Blocks.Set(p, &tableBytes)) {
        std::free(p);
        return nullptr;
    }
    // No statistics are kept for these blocks, only the map's own cost.
    m_OverheadBytes.fetch_add(tableBytes, std::memory_order_relaxed);
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, size_t align) {
    if (p == nullptr)
        return Allocate(size, align);
    if (!m_Blocks.Test(p))
        return nullptr;
    void* moved;
    if (align > kSystemAlignment && size != 0) {
        moved = SystemAllocate(size, align);
        if (moved == nullptr)
            return nullptr;
        size_t oldSize = malloc_usable_size(p);
        std::memcpy(moved, p, oldSize < size ? oldSize : size);
        m_Blocks.Clear(p);
        std::free(p);
    } else {
        // Ownership moves before the system call, so no other thread can see
        // a reused address still marked as ours.
        m_Blocks.Clear(p);
        moved = std::realloc(p, size);
        if (moved == nullptr) {
            if (size == 0)
                return nullptr;
            m_Blocks.Set(p);
            return nullptr;
        }
    }
    // Without a page-map table for the new address the block stays a plain
    // system block: still valid, and freed through the system heap later.
    m_Blocks.Set(moved);
    return moved;
}

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* p) const {
    if (p == nullptr || !m_Blocks.Test(p))
        return 0;
    return malloc_usable_size(const_cast<void*>(p));
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* p) const { return GetSystemBlockSize(p); }
