#pragma once

#include <cstddef>
#include <cstdint>

// A source of bytes seen as a row of equal-sized blocks that a CachedStreamReader locks one at a time.
class CacheReaderBase {
public:
    virtual ~CacheReaderBase() = default;

    // Copies `size` bytes from an absolute position, bypassing the block cache.
    virtual void DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes block `index` addressable: [*begin, *end) are its valid bytes until the matching unlock. A block past
    // the data gives begin == end (possibly both null).
    virtual void LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    // A name for messages: a file path, "MemoryStream" or "none".
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The data when it is one piece of memory, else null.
    virtual const uint8_t* GetAddressOfMemory() const = 0;
};

// Copies [position, position + size) out of a reader block by block; needs no stream.
void ReadFromCacheReader(CacheReaderBase& source, void* destination, size_t position, size_t size);
