#pragma once

#include "engine/serialize/CacheWriterBase.h"

class ObjectBuffer;

// Writes into one contiguous byte buffer (not owned) that grows in 256-byte blocks, doubling its capacity; the
// buffer holds a multiple of 256 bytes until SetLength trims it to what was written.
class MemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheWriter(ObjectBuffer& buffer) : m_Buffer(buffer), m_LockCount(0) {}

    bool SetLength(size_t length) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    size_t GetFileLength() const override;

private:
    ObjectBuffer& m_Buffer;
    int m_LockCount;
};
