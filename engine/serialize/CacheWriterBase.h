#pragma once

#include <cstddef>
#include <cstdint>

// A sink of bytes seen as a row of equal-sized blocks that a CachedStreamWriter fills one at a time.
class CacheWriterBase {
public:
    virtual ~CacheWriterBase() = default;

    // Fixes the final length of the written data; the writer calls it once when it completes.
    virtual bool SetLength(size_t length) = 0;
    // Not used by the writer stream, which finishes through SetLength.
    virtual bool CompleteWriting() { return false; }
    // Makes block `index` writable, creating it when needed. A sink that cannot provide it (out of memory) gives
    // null for both, and the writer then fails.
    virtual void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const char* GetPathName() const { return "MemoryStream"; }
    virtual size_t GetFileLength() const = 0;
    // Writers hand out blocks only; this logs an error and gives null.
    virtual uint8_t* GetAddressOfMemory();
};
