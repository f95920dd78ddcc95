#pragma once

#include "engine/serialize/CacheReaderBase.h"

// Reads an array of equal-sized blocks owned by the caller: a file held in memory, or what a
// BlockMemoryCacheWriter wrote.
class MemoryCacherReadBlocks : public CacheReaderBase {
public:
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize)
        : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_Length; }
    const uint8_t* GetAddressOfMemory() const override { return m_Blocks && m_Length > 0 ? m_Blocks[0] : nullptr; }

private:
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
