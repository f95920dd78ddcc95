/*
 * Serves a byte range by locking each block it touches in turn, copying the part that overlaps and
 * unlocking it before the next, so the loop holds at most one block at a time.
 */
#include "engine/serialize/CacheReaderBase.h"

#include <algorithm>
#include <cstring>

void ReadFromCacheReader(CacheReaderBase& source, void* destination, size_t position, size_t size) {
    if (size == 0)
        return;
    const size_t blockSize = source.GetCacheSize();
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (blockSize == 0) {
        std::memset(out, 0, size);
        return;
    }
    const uint64_t end = static_cast<uint64_t>(position) + size;
    // end - 1 keeps a range that stops on a block boundary from locking the next block; the early
    // return for size 0 keeps it from wrapping. With 256-byte blocks, position 200 and size 100
    // take 56 bytes from block 0 and 44 from block 1.
    for (size_t index = position / blockSize; index <= (end - 1) / blockSize; ++index) {
        const uint8_t* begin = nullptr;
        const uint8_t* blockEnd = nullptr;
        source.LockCacheBlock(index, &begin, &blockEnd);
        const uint64_t blockStart = static_cast<uint64_t>(index) * blockSize;
        const uint64_t from = std::max<uint64_t>(blockStart, position);
        const uint64_t to = std::min<uint64_t>(blockStart + blockSize, end);
        const uint64_t valid = begin != nullptr && blockEnd > begin ? static_cast<uint64_t>(blockEnd - begin) : 0;
        // Bytes the block does not have (past the data) come out as zeros.
        const uint64_t copyTo = std::min(to, blockStart + valid);
        if (copyTo > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), copyTo - from);
        if (to > std::max(from, copyTo))
            std::memset(out + (std::max(from, copyTo) - position), 0, to - std::max(from, copyTo));
        source.UnlockCacheBlock(index);
    }
}
