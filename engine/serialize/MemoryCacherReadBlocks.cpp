#include "engine/serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size) {
    ReadFromCacheReader(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) {
    // Blocks past the length are not in the caller's array: give an empty block instead of reading beyond it.
    if (m_Blocks == nullptr || m_BlockSize == 0 || index >= (m_Length + m_BlockSize - 1) / m_BlockSize) {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[index];
    *end = *begin + std::min(m_BlockSize, m_Length - index * m_BlockSize);
}
