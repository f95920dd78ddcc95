#include "engine/serialize/MemoryCacheWriter.h"

#include <algorithm>

#include "engine/serialize/ObjectBuffer.h"

bool MemoryCacheWriter::SetLength(size_t length) {
    if (!m_Buffer.resize_uninitialized(length))
        return false;
    return m_Buffer.shrink_to_fit();
}

void MemoryCacheWriter::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) {
    ++m_LockCount;
    *begin = *end = nullptr;
    if (index > (SIZE_MAX - kBlockSize) / kBlockSize)
        return;
    const size_t start = index * kBlockSize;
    const size_t needed = std::max(m_Buffer.size(), start + kBlockSize);
    if (needed > m_Buffer.capacity()) {
        const size_t doubled = m_Buffer.capacity() > SIZE_MAX / 4 ? needed : m_Buffer.capacity() * 2;
        if (!m_Buffer.reserve(std::max(doubled, needed)))
            return;
    }
    m_Buffer.resize_uninitialized(needed);
    *begin = m_Buffer.data() + start;
    *end = *begin + kBlockSize;
}

void MemoryCacheWriter::UnlockCacheBlock(size_t) { --m_LockCount; }

size_t MemoryCacheWriter::GetFileLength() const { return m_Buffer.size(); }
