#pragma once

#include "engine/serialize/CacheWriterBase.h"

template <typename T> class DynamicArray;

// Writes into one contiguous byte array (not owned by the writer) that grows in 256-byte blocks, doubling its
// capacity; the array holds a multiple of 256 bytes until SetLength trims it to what was written. Storage the
// array only borrows is written in place as far as its capacity reaches; growing past it moves the bytes into owned
// storage, and only owned storage is trimmed.
class MemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheWriter(DynamicArray<uint8_t>& buffer) : m_Buffer(buffer), m_LockCount(0) {}

    bool SetLength(size_t length) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    size_t GetFileLength() const override;

private:
    DynamicArray<uint8_t>& m_Buffer;
    int m_LockCount;
};
