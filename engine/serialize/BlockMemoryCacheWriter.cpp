/*
 * Grows and shrinks a list of fixed-size blocks on demand: locking a block beyond the end creates
 * it and those before it, SetLength fits the list to the final length, and the destructor frees
 * what is left.
 */
#include "engine/serialize/BlockMemoryCacheWriter.h"

#include <algorithm>

#include "engine/core/memory/Allocation.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label) : m_Length(0), m_LockCount(0), m_Label(label) {
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter() { ResizeBlocks(0); }

bool BlockMemoryCacheWriter::ResizeBlocks(size_t count) {
    while (m_Blocks.size() > count) {
        TAVRO_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
    if (count > m_Blocks.capacity())
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count) {
        uint8_t* block = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(m_Label, kBlockSize));
        // Blocks obtained before the failure stay in the list and are freed later with the rest.
        if (block == nullptr)
            return false;
        m_Blocks.push_back(block);
    }
    return true;
}

bool BlockMemoryCacheWriter::SetLength(size_t length) {
    m_Length = length;
    // Length 300 asks for 2 blocks, 512 for 3 and 0 for 1.
    return ResizeBlocks(length / kBlockSize + 1);
}

void BlockMemoryCacheWriter::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) {
    ++m_LockCount;
    if (index >= m_Blocks.size() && !ResizeBlocks(index + 1)) {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[index];
    *end = *begin + kBlockSize;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(size_t) { --m_LockCount; }
