/*
 * Reads a file through a cache of fixed-size blocks that are loaded on demand and counted while
 * locked. LockCacheBlock hands out pointers into a block, which stay valid until the matching
 * UnlockCacheBlock; an unlocked block remains cached until its place is needed. DirectRead goes to
 * the file without touching the cache.
 */
#include "engine/serialize/FileCacherRead.h"

#include <algorithm>
#include <cstring>

#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maxBlocks)
    : m_BlockSize(blockSize), m_MaxBlocks(maxBlocks), m_FileSize(0), m_UseCounter(0),
      m_Path(PathToAbsolutePath(path)) {
    const int64_t length = ::GetFileLength(m_Path);
    // An empty file and a length that could not be obtained both end up as 0, which leaves every
    // block without valid bytes.
    m_FileSize = length > 0 ? static_cast<size_t>(length) : 0;
    if (!m_File.Open(m_Path, File::kReadMode, File::kSilentReturnOnOpenFail)) {
        std::string message = "Could not open file " + m_Path + " for read";
        ErrorString(message.c_str());
    }
}

FileCacherRead::~FileCacherRead() {
    // Buffers are freed whatever their lock count, so no pointer from LockCacheBlock may be used
    // after this.
    for (auto& entry : m_Blocks)
        TAVRO_FREE(kMemFile, entry.second.data);
    m_Blocks.clear();
    if (m_File.IsOpen())
        m_File.Close();
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size) {
    // Testing the position first keeps the subtraction from wrapping. In a 100-byte file, 20 bytes
    // at 90 are reported because only 10 remain; the read is still attempted.
    if (position > m_FileSize || m_FileSize - position < size)
        DebugStringToFile("m_FileSize - position < size", 0, __FILE__, __LINE__, kStartupError);
    const size_t read = m_File.ReadAt(static_cast<int64_t>(position), destination, size);
    // What the file did not give stays defined.
    if (read < size)
        std::memset(static_cast<uint8_t*>(destination) + read, 0, size - read);
}

// Drops the unlocked block used longest ago. When all blocks are locked nothing is dropped, and
// the cache may grow past m_MaxBlocks.
void FileCacherRead::EvictOneBlock() {
    auto oldest = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it) {
        if (it->second.lockCount == 0 && (oldest == m_Blocks.end() || it->second.lastUsed < oldest->second.lastUsed))
            oldest = it;
    }
    if (oldest == m_Blocks.end())
        return;
    TAVRO_FREE(kMemFile, oldest->second.data);
    m_Blocks.erase(oldest);
}

void FileCacherRead::LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) {
    *begin = *end = nullptr;
    if (m_BlockSize == 0)
        return;
    // Widened to 64 bits first, so the product does not wrap where size_t has 32.
    const uint64_t blockStart = static_cast<uint64_t>(index) * m_BlockSize;
    // In a 10000-byte file with 4096-byte blocks, block 2 starts at 8192 and has 1808 valid bytes;
    // block 3 has none, so its begin equals its end without being null.
    const size_t valid = blockStart < m_FileSize ? std::min<size_t>(m_BlockSize, m_FileSize - blockStart) : 0;
    auto found = m_Blocks.find(index);
    if (found == m_Blocks.end()) {
        if (m_Blocks.size() >= m_MaxBlocks)
            EvictOneBlock();
        CacheBlock block;
        block.data = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemFile, m_BlockSize));
        if (block.data == nullptr)
            return;
        const size_t read = valid > 0 ? m_File.ReadAt(static_cast<int64_t>(blockStart), block.data, valid) : 0;
        // A short read (the file shrank, a read error) leaves zeros rather than stale heap bytes.
        std::memset(block.data + read, 0, m_BlockSize - read);
        found = m_Blocks.emplace(index, block).first;
    }
    found->second.lastUsed = ++m_UseCounter;
    // Locks nest: each one needs its own unlock before the block can be evicted.
    ++found->second.lockCount;
    *begin = found->second.data;
    *end = *begin + valid;
}

void FileCacherRead::UnlockCacheBlock(size_t index) {
    auto found = m_Blocks.find(index);
    if (found == m_Blocks.end() || found->second.lockCount == 0)
        return;
    // Shrinks the cache again after it had to exceed its limit; otherwise the block stays for
    // reuse.
    if (--found->second.lockCount == 0 && m_Blocks.size() > m_MaxBlocks)
        EvictOneBlock();
}

const uint8_t* FileCacherRead::GetAddressOfMemory() const {
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

size_t FileCacherRead::GetCachedBlockCount() const {
    return m_Blocks.size();
}
