#include "engine/serialize/MemoryCacheWriter.h"

#include <algorithm>
#include <utility>

#include "engine/core/utility/DynamicArray.h"

bool MemoryCacheWriter::SetLength(size_t length) {
    // Lent storage holds the length in place; beyond it the bytes move into owned storage first.
    if (!m_Buffer.owns_data() && m_Buffer.resize_uninitialized(length))
        return true;
    m_Buffer.resize(length);
    if (m_Buffer.size() != length)
        return false;
    if (m_Buffer.capacity() == length)
        return true;
    if (length == 0) {
        m_Buffer.clear();
        return true;
    }
    // Trim to exactly the written bytes.
    DynamicArray<uint8_t> exact(m_Buffer.get_label());
    exact.assign(m_Buffer.data(), m_Buffer.data() + length);
    if (exact.size() != length)
        return false;
    m_Buffer = std::move(exact);
    return true;
}

void MemoryCacheWriter::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) {
    ++m_LockCount;
    *begin = *end = nullptr;
    if (index > (SIZE_MAX / 4 - kBlockSize) / kBlockSize)
        return;
    const size_t start = index * kBlockSize;
    const size_t needed = std::max(m_Buffer.size(), start + kBlockSize);
    if (needed > m_Buffer.capacity()) {
        if (!m_Buffer.reserve(std::max(m_Buffer.capacity() * 2, needed)))
            return;
    }
    // Within the capacity the array writes into the storage it has, lent or owned.
    if (m_Buffer.owns_data())
        m_Buffer.resize(needed);
    else
        m_Buffer.resize_uninitialized(needed);
    if (m_Buffer.size() < needed)
        return;
    *begin = m_Buffer.data() + start;
    *end = *begin + kBlockSize;
}

void MemoryCacheWriter::UnlockCacheBlock(size_t) { --m_LockCount; }

size_t MemoryCacheWriter::GetFileLength() const { return m_Buffer.size(); }
