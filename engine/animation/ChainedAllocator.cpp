/*
 * Serves requests by moving a cursor through the current block and appends a new block when the
 * worst-case padding might not fit. m_First and m_Current are either both null or both set; the
 * first leads to every block for Reset, the second is the tail where the cursor moves.
 */
#include "engine/animation/ChainedAllocator.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryLabels.h"

namespace kinetra::memory {

namespace {
constexpr size_t kChainHeaderRoom = 32; // the header (three pointer-wide words), rounded up to a 16-byte boundary
}

ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t dataSize) {
    // Keeps the sum passed to the memory manager from wrapping round to a tiny block.
    if (dataSize > SIZE_MAX - kChainHeaderRoom)
        return nullptr;
    void* memory = TAVRO_MALLOC_ALIGNED(kMemAnimation, dataSize + kChainHeaderRoom, 16);
    if (memory == nullptr)
        return nullptr;
    auto* block = static_cast<Block*>(memory);
    static_assert(sizeof(Block) <= kChainHeaderRoom);
    block->next = nullptr;
    // The block is 16-aligned and the header room is a multiple of 16, so the data area starts
    // 16-aligned as well; Allocate's padding sum depends on this.
    block->dataStart = static_cast<uint8_t*>(memory) + kChainHeaderRoom;
    block->dataSize = dataSize;
    return block;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment) {
    // Clearing the lowest set bit leaves zero only for a power of two: 16 & 15 is 0, but 12 & 11
    // is 8. The rounding mask below works only for such values.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (m_Current == nullptr) {
        Block* first = NewBlock(m_BlockSize);
        if (first == nullptr)
            return nullptr;
        m_First = m_Current = first;
        m_Cursor = first->dataStart;
    }
    // Compared as offsets, so a huge size cannot wrap a pointer sum.
    const size_t used = static_cast<size_t>(m_Cursor - m_Current->dataStart);
    const size_t room = m_Current->dataSize - used;
    // Assumes the largest possible padding, not the actual one. With 4090 of 4096 bytes used, 4
    // bytes aligned to 4 count as 7 against 6 left and open a new block, although 4092 to 4096
    // would have held them.
    if (size > SIZE_MAX - alignment || size + alignment - 1 > room) {
        // A block's data starts 16-aligned, so a wider alignment may pad the start by up to alignment - 16 bytes:
        // the new block makes room for that as well.
        const size_t needed = size + (alignment > 16 ? alignment - 16 : 0);
        Block* block = NewBlock(needed > m_BlockSize ? needed : m_BlockSize);
        // Nothing has been changed yet, so after a failure the current block still serves smaller
        // requests.
        if (block == nullptr)
            return nullptr;
        m_Current->next = block;
        m_Current = block;
        m_Cursor = block->dataStart;
    }
    const uintptr_t cursor = reinterpret_cast<uintptr_t>(m_Cursor);
    // Rounds up to the next multiple: 0x1005 with alignment 8 becomes 0x100C, then 0x1008.
    const uintptr_t result = (cursor + alignment - 1) & ~(uintptr_t(alignment) - 1);
    m_Cursor = reinterpret_cast<uint8_t*>(result + size);
    return reinterpret_cast<void*>(result);
}

void ChainedAllocator::Reset() {
    Block* block = m_First;
    while (block != nullptr) {
        // The link lives inside the block, so it must be read before the block is freed.
        Block* next = block->next;
        TAVRO_FREE(kMemAnimation, block);
        block = next;
    }
    m_First = m_Current = nullptr;
    m_Cursor = nullptr;
}

void ChainedAllocator::Reserve(size_t size) {
    if (size == 0)
        return;
    if (m_Current == nullptr) {
        Block* first = NewBlock(size);
        // Failure is not reported; the next Allocate simply tries to get a block itself.
        if (first == nullptr)
            return;
        m_First = m_Current = first;
        m_Cursor = first->dataStart;
        return;
    }
    Block* block = NewBlock(size > m_BlockSize ? size : m_BlockSize);
    if (block == nullptr)
        return;
    m_Current->next = block;
    m_Current = block;
    m_Cursor = block->dataStart;
}

int ChainedAllocator::GetBlockCount() const {
    int count = 0;
    for (Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}

uint8_t* ChainedAllocator::GetCurrentBlockData() const {
    return m_Current != nullptr ? m_Current->dataStart : nullptr;
}

// The full data size of the block, not the space still left in it.
size_t ChainedAllocator::GetCurrentBlockSize() const {
    return m_Current != nullptr ? m_Current->dataSize : 0;
}

} // namespace kinetra::memory
