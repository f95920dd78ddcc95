/*
 * Serves a byte buffer as copies or as pointers straight into it; a locked block is valid only
 * while the buffer keeps its storage.
 */
#include "engine/serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/utility/DynamicArray.h"

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size) {
    // Bytes past the buffer come out as zeros; the stream's bounds check has reported them already.
    const size_t length = m_Buffer.size();
    // Comparing first keeps the subtraction from wrapping. With 300 bytes, reading 100 at 250
    // copies 50 and zeroes 50.
    const size_t available = position < length ? std::min(size, length - position) : 0;
    if (available > 0)
        std::memcpy(destination, m_Buffer.data() + position, available);
    if (available < size)
        std::memset(static_cast<uint8_t*>(destination) + available, 0, size - available);
}

void MemoryCacheReader::LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) {
    ++m_LockCount;
    const size_t length = m_Buffer.size();
    // Rounds up, so 300 bytes make two blocks, the second 44 bytes long.
    if (index >= (length + kBlockSize - 1) / kBlockSize) {
        *begin = *end = nullptr;
        return;
    }
    const size_t start = index * kBlockSize;
    *begin = m_Buffer.data() + start;
    *end = *begin + std::min(length - start, kBlockSize);
}

void MemoryCacheReader::UnlockCacheBlock(size_t) { --m_LockCount; }

size_t MemoryCacheReader::GetFileLength() const { return m_Buffer.size(); }

const uint8_t* MemoryCacheReader::GetAddressOfMemory() const { return m_Buffer.data(); }
