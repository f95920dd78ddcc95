#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/threads/Mutex.h"

// The data area of one web stream as its loading thread receives it (WebStream.h): decompressed when it is LZMA
// data, kept in memory blocks of kWebStreamBlockSize bytes (or, in the disk-cache kinds of DiskCacheFileStream.h,
// written into cache files), with the list of the directory's files that are complete so far.
//
// Feed, Finish and Abort run on the loading thread; the directory refresh and the file list are used on the main
// thread meanwhile, under the stream's mutex. Only bytes below the processed size are read from the blocks, and the
// blocks are allocated as data reaches them, so a size announced by the stream reserves no memory by itself.
class FileStream {
public:
    enum Kind : int { kCompressedMemory = 0, kCompressedDiskCache = 1, kUncompressedMemory = 2, kUncompressedDiskCache = 3 };

    struct FileEntry {
        std::string name;
        uint32_t start = 0;
        uint32_t end = 0;
        uint8_t* const* blocks = nullptr; // the stream's block table; null for the disk-cache kinds
    };

    FileStream() = default;
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Keeps the entry when the stream can serve it (memory kinds: once its last byte arrived).
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    virtual void Finish() = 0;
    virtual void Abort() = 0;
    virtual void Feed(const uint8_t* data, size_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint32_t GetTotalSize() const = 0;
    virtual uint32_t GetProcessedSize() const = 0;
    // Memory kinds: parses the directory again from the first block (a refresh during the download clears an error
    // that the parse set, since the directory may not be complete yet). The disk kinds keep their list.
    virtual bool RefreshDirectory(bool final) { (void)final; return true; }

    bool IsInMemory() const { return GetKind() == kCompressedMemory || GetKind() == kUncompressedMemory; }
    // Memory kinds: frees the blocks and empties the file list, for a stream that failed and will never open, so a
    // refused download holds nothing while its request lives on. Main thread, once the loading thread is done.
    virtual void ReleaseData() {}

    // Re-fills the file list from the directory at the start of `data`.
    bool ParseDirectory(const uint8_t* data, size_t length);
    // Memory kinds, when all data arrived: the CRC-32 of the listed files against the expected one (0: no check).
    void VerifyCrc();

    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    // Empty while all is well; the first error is kept.
    std::string GetError() const;
    bool HasError() const;
    void SetError(const std::string& text);

    Mutex& GetMutex() { return m_Mutex; }
    // A copy of the file list, taken under the mutex.
    std::vector<FileEntry> GetFiles() const;

protected:
    void AppendFile(const std::string& name, uint32_t start, uint32_t end, uint8_t* const* blocks);
    void ClearError();
    // The memory kinds' refresh: the directory over min(processed, one block) bytes of the first block.
    bool RefreshFromFirstBlock(const uint8_t* first, bool final);

    mutable Mutex m_Mutex;
    std::vector<FileEntry> m_Files;
    uint32_t m_ExpectedCrc = 0;

private:
    mutable Mutex m_ErrorMutex;
    std::string m_Error;
};

// Memory blocks of the data area; each block is allocated when the first byte is written into it.
class StreamBlocks {
public:
    ~StreamBlocks();
    // Sizes the table for `size` bytes (size / block size + 1 entries); called once.
    void Reserve(uint32_t size);
    bool IsReserved() const { return !m_Table.empty(); }
    // Copies at `position`, allocating blocks as needed; false when a block cannot be allocated or the range passes
    // the reserved size.
    bool Write(uint64_t position, const uint8_t* data, size_t length);
    uint8_t* const* Table() const { return m_Table.empty() ? nullptr : m_Table.data(); }
    // Frees every block and the table (the reservation too).
    void Clear();
    const uint8_t* Block(size_t index) const { return index < m_Table.size() ? m_Table[index] : nullptr; }

private:
    std::vector<uint8_t*> m_Table;
};

// Classic LZMA data behind a 13-byte header (five property bytes, the size as 64-bit little-endian), decoded with
// liblzma's raw LZMA1 decoder.
class CompressedFileStream : public FileStream {
public:
    CompressedFileStream();
    ~CompressedFileStream() override;
    void Feed(const uint8_t* data, size_t length) override;
    void Finish() override { ReleaseDecoder(); }
    void Abort() override { ReleaseDecoder(); }
    uint32_t GetTotalSize() const override { return m_DecompressedSize; }
    uint32_t GetProcessedSize() const override { return m_Decompressed.load(std::memory_order_acquire); }
    // The most the LZMA header may announce (WebStreamDataAreaLimit); set before the first Feed.
    void SetSizeLimit(uint32_t bytes) { m_SizeLimit = bytes; }
    // The data area's size as the container's header gives it (0: not given); more bytes than that are refused as
    // they arrive ("Bad file length."). Set before the first Feed.
    void SetPackedSizeLimit(uint32_t bytes) { m_PackedLimit = bytes; }

protected:
    // The output piece [m_Decompressed, + length) is in m_Output.
    virtual void WriteOutput(size_t length) = 0;
    void ReleaseDecoder();
    const uint8_t* Output() const { return m_Output.data(); }

private:
    bool ReadLzmaHeader(const uint8_t*& data, size_t& length);
    void Decode(const uint8_t* data, size_t length);

    struct Decoder;
    Decoder* m_Decoder = nullptr;
    std::vector<uint8_t> m_Output;
    uint32_t m_DecompressedSize = 0;
    uint32_t m_SizeLimit = kDefaultWebStreamSizeLimit;
    uint32_t m_PackedLimit = 0;
    uint64_t m_PackedFed = 0;
    WebStreamExpansionLimit m_Expansion = GetWebStreamExpansionLimit();
    std::atomic<uint32_t> m_Decompressed{0};
};

class CompressedFileStreamMemory final : public CompressedFileStream {
public:
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    int GetKind() const override { return kCompressedMemory; }
    bool RefreshDirectory(bool final) override;
    void ReleaseData() override;
    const StreamBlocks& Blocks() const { return m_Blocks; }

protected:
    void WriteOutput(size_t length) override;

private:
    StreamBlocks m_Blocks;
};

class UncompressedFileStream : public FileStream {
public:
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Abort() override {}
    void Feed(const uint8_t* data, size_t length) override;
    int GetKind() const override { return kUncompressedMemory; }
    uint32_t GetTotalSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_Received.load(std::memory_order_acquire); }
    bool RefreshDirectory(bool final) override;
    void ReleaseData() override;
    void SetExpectedSize(uint32_t size) { m_ExpectedSize = size; }

protected:
    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_Received{0};

private:
    StreamBlocks m_Blocks;
};

// Whether a decoder holds the shared state block of an 8 MiB dictionary (the LZMA memory is served through the
// decoders' allocator: exactly 8388608 bytes come from that one block while it is free, anything else is an ordinary
// 16-byte-aligned allocation under the File label).
bool IsSharedLzmaDictionaryInUse();

// Copies [start, end) of the blocks into `out`.
void CopyFromBlocks(uint8_t* const* blocks, uint32_t start, uint32_t end, uint8_t* out);
