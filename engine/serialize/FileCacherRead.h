#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/files/File.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/serialize/CacheReaderBase.h"

// Reads a file on disk through a few cached blocks loaded on demand. Unlocked blocks beyond `maxBlocks` are
// evicted least recently used first; locked blocks are never evicted.
//
// Not locked: the block map and the use counter belong to one reader at a time. The persistent manager, which owns
// every serialized file's cacher, reads its files only under its own lock, so the loading thread and the main thread
// never reach one cacher at once; any other owner must keep to one thread per file the same way.
class FileCacherRead : public CacheReaderBase {
public:
    // A path not starting with "/" is taken relative to the base directory.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maxBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return m_Path.c_str(); }
    size_t GetFileLength() const override { return m_FileSize; }
    const uint8_t* GetAddressOfMemory() const override;

    size_t GetCachedBlockCount() const;

private:
    struct CacheBlock {
        uint8_t* data = nullptr;
        int lockCount = 0;
        uint64_t lastUsed = 0;
    };

    void EvictOneBlock();

    // The map's nodes are charged to the File label, as the blocks' data is.
    std::map<size_t, CacheBlock, std::less<size_t>, StlAllocator<std::pair<const size_t, CacheBlock>, kMemFile>>
        m_Blocks;
    size_t m_BlockSize;
    size_t m_MaxBlocks;
    size_t m_FileSize;
    uint64_t m_UseCounter;
    std::string m_Path;
    File m_File;
};
