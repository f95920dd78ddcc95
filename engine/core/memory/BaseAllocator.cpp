/*
 * Default behaviour for allocators that lack an optional feature, along with the numbering that
 * gives each instance its identifier. Queries answer zero or null and maintenance hooks do
 * nothing, so a derived class overrides just what it supports.
 */
#include "engine/core/memory/BaseAllocator.h"

namespace {
// Identifiers start above the range reserved for fixed ones; the first allocator gets 17.
std::atomic<int32_t> s_NextAllocatorIdentifier{16};
} // namespace

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorIdentifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_seq_cst) + 1),
      m_UsedBytes(0), m_ReservedBytes(0), m_OverheadBytes(0), m_PeakUsedBytes(0), m_LiveBlocks(0) {}

BaseAllocator::~BaseAllocator() = default;

// Null here means that resizing is not supported; the old block is neither freed nor changed.
void* BaseAllocator::Reallocate(void*, size_t, size_t) { return nullptr; }

void BaseAllocator::GetFreeBlockCounts(int*, int) {}

void BaseAllocator::GetUsedBlockCounts(int*, int) {}

size_t BaseAllocator::GetPtrSize(const void*) const { return 0; }

void* BaseAllocator::GetAllocationRoot(const void*) { return nullptr; }

void BaseAllocator::ThreadInitialize(BaseAllocator*) {}

void BaseAllocator::ThreadCleanup() {}

void BaseAllocator::FrameMaintenance(bool) {}

// Ownership is tested before Deallocate, which may assume that the block is its own.
bool BaseAllocator::TryDeallocate(void* p) {
    if (!Contains(p))
        return false;
    Deallocate(p);
    return true;
}
