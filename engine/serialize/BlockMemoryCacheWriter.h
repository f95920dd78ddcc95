#pragma once

#include <vector>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/serialize/CacheWriterBase.h"

// Writes into separately allocated 256-byte blocks that it owns; a MemoryCacherReadBlocks over GetBlocks() with
// block size 256 and GetFileLength() bytes reads them back. Lives for one clone operation.
class BlockMemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool SetLength(size_t length) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    size_t GetFileLength() const override { return m_Length; }

    size_t GetBlockCount() const { return m_Blocks.size(); }
    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }

private:
    bool ResizeBlocks(size_t count);

    size_t m_Length;
    int m_LockCount;
    MemLabelId m_Label;
    // The pointer vector is charged to the File label; the blocks themselves to the writer's label.
    std::vector<uint8_t*, StlAllocator<uint8_t*, kMemFile>> m_Blocks;
};
