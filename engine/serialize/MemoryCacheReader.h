/*
 * Presents a byte array through the block interface of CacheReaderBase. The array is held by
 * reference, so it must outlive the reader, and its length and address are read anew on each call.
 */
#pragma once

#include "engine/serialize/CacheReaderBase.h"

template <typename T> class DynamicArray;

// Reads one contiguous byte buffer (not owned) as 256-byte blocks.
class MemoryCacheReader : public CacheReaderBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheReader(const DynamicArray<uint8_t>& buffer) : m_Buffer(buffer), m_LockCount(0) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override;
    // The buffer is contiguous, so this address covers all GetFileLength() bytes.
    const uint8_t* GetAddressOfMemory() const override;

private:
    const DynamicArray<uint8_t>& m_Buffer;
    int m_LockCount;
};
