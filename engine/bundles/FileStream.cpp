/*
 * Receives web streams piece by piece and makes the files inside them readable. A compressed
 * stream is decoded through one output buffer whose contents go to WriteOutput, while a plain one
 * is copied as it comes; the in-memory variants keep the bytes in fixed-size blocks.
 * RefreshDirectory parses the first block again and lists the files that have fully arrived, and
 * Finish does so a last time before checking the CRC. m_Mutex guards the file list and
 * m_ErrorMutex the error text, and where both are held, m_Mutex is taken first. Progress counts
 * are stored after the bytes they cover.
 */
#include "engine/bundles/FileStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <lzma.h>

#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

// Upper bound of the piece that one WriteOutput call receives.
constexpr size_t kDecodeOutputSize = 262144;

// The decoder's state for an 8 MiB dictionary, the common one, is one block shared by all streams: made by the
// first request, lent to one decoder at a time, and freed only at the engine's shut-down.
constexpr size_t kSharedDictionarySize = 8388608;

// The mutex guards both the pointer and the flag; the block stays allocated while it is not lent.
struct SharedDictionary {
    Mutex mutex;
    void* block = nullptr;
    bool inUse = false;
};

// Never deleted, so it is still valid for decoders released and clean-up run while the process
// exits.
SharedDictionary& Shared() {
    static SharedDictionary* shared = new SharedDictionary();
    return *shared;
}

// Only a request for exactly the shared size can borrow the block. When it is already lent, or
// could not be made, the request gets an allocation of its own, so several decoders can run side
// by side. The division test refuses a count * size that would wrap; liblzma takes null as out of
// memory.
void* LzmaAllocate(void*, size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    const size_t bytes = count * size;
    if (bytes == kSharedDictionarySize) {
        SharedDictionary& shared = Shared();
        Mutex::AutoLock lock(shared.mutex);
        if (!shared.inUse) {
            if (shared.block == nullptr)
                shared.block = TAVRO_MALLOC_ALIGNED(kMemFile, bytes, 16);
            if (shared.block != nullptr) {
                shared.inUse = true;
                return shared.block;
            }
        }
    }
    return TAVRO_MALLOC_ALIGNED(kMemFile, bytes, 16);
}

// The address tells the two kinds apart: the shared block is only marked as free to lend, and
// anything else is really freed, after the lock has been given up.
void LzmaFree(void*, void* block) {
    if (block == nullptr)
        return;
    {
        SharedDictionary& shared = Shared();
        Mutex::AutoLock lock(shared.mutex);
        if (block == shared.block) {
            shared.inUse = false;
            return;
        }
    }
    TAVRO_FREE(kMemFile, block);
}

// Streams keep a pointer to this table and use it until lzma_end, so it must outlive them.
const lzma_allocator kLzmaAllocator = {&LzmaAllocate, &LzmaFree, nullptr};

void FreeSharedLzmaDictionary() {
    SharedDictionary& shared = Shared();
    Mutex::AutoLock lock(shared.mutex);
    // A decoder still holding it at shut-down keeps it; the process ends with it.
    if (shared.block != nullptr && !shared.inUse) {
        TAVRO_FREE(kMemFile, shared.block);
        // With null here, a later request would allocate a new block instead of lending the freed
        // one.
        shared.block = nullptr;
    }
}

[[maybe_unused]] const bool gLzmaDictionaryRegistered =
    RuntimeInitCleanupRegistry::Register(0, nullptr, &FreeSharedLzmaDictionary);

} // namespace

// A snapshot: another thread may borrow or return the block right after the answer.
bool IsSharedLzmaDictionaryInUse() {
    SharedDictionary& shared = Shared();
    Mutex::AutoLock lock(shared.mutex);
    return shared.inUse;
}

// --- FileStream ------------------------------------------------------------------------------------------------

FileStream::~FileStream() = default;

std::string FileStream::GetError() const {
    Mutex::AutoLock lock(m_ErrorMutex);
    return m_Error;
}

bool FileStream::HasError() const {
    Mutex::AutoLock lock(m_ErrorMutex);
    return !m_Error.empty();
}

// The first error wins, so the cause is not replaced by the failures that follow from it.
void FileStream::SetError(const std::string& text) {
    Mutex::AutoLock lock(m_ErrorMutex);
    if (m_Error.empty())
        m_Error = text;
}

// Meant for the error of a directory that is still incomplete; callers make sure that no earlier
// error is wiped with it.
void FileStream::ClearError() {
    Mutex::AutoLock lock(m_ErrorMutex);
    m_Error.clear();
}

// The copy is of the list only. Its block pointers still refer to the stream's own table and are
// dead after ReleaseData.
std::vector<FileStream::FileEntry> FileStream::GetFiles() const {
    Mutex::AutoLock lock(m_Mutex);
    return m_Files;
}

// Takes no lock itself: ParseDirectory holds m_Mutex while it calls AddFile, which leads here.
void FileStream::AppendFile(const std::string& name, uint32_t start, uint32_t end, uint8_t* const* blocks) {
    m_Files.push_back(FileEntry{name, start, end, blocks});
}

// Rebuilds the list from nothing on each call, so a failed parse leaves it empty and repeated
// calls add no duplicates. AddFile is virtual: the in-memory streams leave out files that have not
// fully arrived, and the disk streams take them all.
bool FileStream::ParseDirectory(const uint8_t* data, size_t length) {
    Mutex::AutoLock lock(m_Mutex);
    m_Files.clear();
    std::vector<WebStreamDirectoryEntry> entries;
    std::string reason;
    if (!ParseWebStreamDirectory(data, length, GetTotalSize(), entries, &reason)) {
        SetError(kWebStreamErrorDirectory);
        return false;
    }
    for (const WebStreamDirectoryEntry& entry : entries)
        AddFile(entry.name, entry.start, entry.end);
    return true;
}

// An expected value of 0 turns the check off. One CRC runs on through the bytes of the listed
// files in list order; the directory itself is not part of it.
void FileStream::VerifyCrc() {
    if (m_ExpectedCrc == 0)
        return;
    uint32_t crc = Crc32Init();
    {
        Mutex::AutoLock lock(m_Mutex);
        for (const FileEntry& file : m_Files) {
            if (file.blocks == nullptr || file.start >= file.end)
                continue;
            // Piece by piece, never across a block boundary.
            uint32_t position = file.start;
            while (position < file.end) {
                // With B as the block size, a file at [B - 10, B + 20) is read as 10 bytes from
                // the end of block 0 and 20 from the start of block 1.
                const uint32_t offset = position % kWebStreamBlockSize;
                const uint32_t piece = std::min(kWebStreamBlockSize - offset, file.end - position);
                crc = Crc32Update(crc, file.blocks[position / kWebStreamBlockSize] + offset, piece);
                position += piece;
            }
        }
    }
    crc = Crc32Final(crc);
    if (crc != m_ExpectedCrc)
        SetError(FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                              m_ExpectedCrc, crc));
}

// --- Blocks ----------------------------------------------------------------------------------------------------

StreamBlocks::~StreamBlocks() {
    Clear();
}

// Leaves pointers handed out through Table() dangling, so ReleaseData empties the file list first,
// under the same lock.
void StreamBlocks::Clear() {
    for (uint8_t* block : m_Table)
        if (block != nullptr)
            TAVRO_FREE(kMemFile, block);
    std::vector<uint8_t*>().swap(m_Table);
}

// Only the first call sizes the table. It must not be reallocated later, because listed files
// point into it. Two and a half blocks give 3 slots, and so do exactly two; the slots stay null
// until Write first reaches them, so memory grows with the data.
void StreamBlocks::Reserve(uint32_t size) {
    if (m_Table.empty())
        m_Table.assign(size_t(size / kWebStreamBlockSize) + 1, nullptr);
}

// The whole range is checked against the table before anything is copied. If an allocation fails
// midway, earlier parts are already in place, but the callers do not count the piece then.
bool StreamBlocks::Write(uint64_t position, const uint8_t* data, size_t length) {
    if (position + length > uint64_t(m_Table.size()) * kWebStreamBlockSize)
        return false;
    while (length > 0) {
        const size_t index = size_t(position / kWebStreamBlockSize);
        const size_t offset = size_t(position % kWebStreamBlockSize);
        if (m_Table[index] == nullptr) {
            m_Table[index] = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemFile, kWebStreamBlockSize));
            if (m_Table[index] == nullptr) {
                PrintfConsole("Could not allocate small decompress buffer block (size %d)\n", int(kWebStreamBlockSize));
                return false;
            }
        }
        const size_t piece = std::min(length, size_t(kWebStreamBlockSize) - offset);
        std::memcpy(m_Table[index] + offset, data, piece);
        position += piece;
        data += piece;
        length -= piece;
    }
    return true;
}

// The caller provides end - start bytes at `out`, and every block the range touches must have been
// written. An empty range copies nothing.
void CopyFromBlocks(uint8_t* const* blocks, uint32_t start, uint32_t end, uint8_t* out) {
    uint32_t position = start;
    while (position < end) {
        const uint32_t offset = position % kWebStreamBlockSize;
        const uint32_t piece = std::min(kWebStreamBlockSize - offset, end - position);
        std::memcpy(out, blocks[position / kWebStreamBlockSize] + offset, piece);
        out += piece;
        position += piece;
    }
}

// A null block means that no data has been stored yet, which is not a failure. Only bytes already
// counted are parsed, and an error that was there before the parse is kept.
bool FileStream::RefreshFromFirstBlock(const uint8_t* first, bool final) {
    if (first == nullptr)
        return true;
    const bool hadError = HasError();
    const size_t length = std::min<size_t>(GetProcessedSize(), kWebStreamBlockSize);
    const bool parsed = ParseDirectory(first, length);
    // During the download the directory may simply not be complete yet.
    if (!final && !parsed && !hadError)
        ClearError();
    return parsed;
}

// --- Compressed ------------------------------------------------------------------------------------------------

struct CompressedFileStream::Decoder {
    lzma_stream stream = LZMA_STREAM_INIT;
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream() {
    ReleaseDecoder();
}

// May run twice, from Finish and again from the destructor. lzma_end hands a borrowed shared
// dictionary back through LzmaFree, so it must come before the delete.
void CompressedFileStream::ReleaseDecoder() {
    std::vector<uint8_t>().swap(m_Output);
    if (m_Decoder != nullptr) {
        lzma_end(&m_Decoder->stream);
        TAVRO_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
    }
}

// The header must lie whole in the first piece fed, since nothing is collected across calls. It
// begins with 5 property bytes, followed by the unpacked size. `data` and `length` move past it
// only on success.
bool CompressedFileStream::ReadLzmaHeader(const uint8_t*& data, size_t& length) {
    if (length < kLzmaHeaderSize) {
        SetError(FormatString("Invalid Tavro Web File (LZMA header to short, got %d, needed %d).", int(length),
                              int(kLzmaHeaderSize)));
        return false;
    }
    const uint8_t* props = data;
    uint32_t size = 0;
    std::memcpy(&size, data + 5, 4); // the low half of the little-endian 64-bit size
    // A few hundred kilobytes of LZMA data can announce gigabytes: what the header's levels and the ceiling do not
    // allow is refused before a byte is reserved for it. Decoded in full, such a stream would end with its length
    // check, so it reports that; the second line says which bound it broke.
    if (size > m_SizeLimit) {
        SetError(FormatString("%s\nInvalid Tavro Web File (LZMA data announces %u bytes, more than the %u allowed).",
                              kWebStreamErrorLength, size, m_SizeLimit));
        return false;
    }
    lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
    lzma_ret result = lzma_properties_decode(&filter, nullptr, props, 5);
    if (result == LZMA_OK) {
        // No match can reach further back than the output so far: a dictionary larger than the data is cut to
        // it, so a property byte cannot make the decoder reserve gigabytes.
        lzma_options_lzma* options = static_cast<lzma_options_lzma*>(filter.options);
        // For 1 MiB of data a 64 MiB dictionary becomes 1 MiB; for 100 bytes it becomes liblzma's
        // minimum, as a smaller one is not valid.
        options->dict_size = std::min<uint32_t>(options->dict_size, std::max<uint32_t>(size, LZMA_DICT_SIZE_MIN));
        m_Decoder = TAVRO_NEW(Decoder, kMemFile)();
        m_Decoder->stream.allocator = &kLzmaAllocator;
        lzma_filter filters[2] = {filter, {LZMA_VLI_UNKNOWN, nullptr}};
        result = lzma_raw_decoder(&m_Decoder->stream, filters);
        // lzma_properties_decode was given no allocator, so the options came from malloc, and the
        // decoder does not need them after its set-up.
        free(filter.options);
        if (result != LZMA_OK) {
            TAVRO_DELETE(m_Decoder, kMemFile);
            m_Decoder = nullptr;
        }
    }
    if (result != LZMA_OK) {
        SetError(FormatString(
            "Invalid Tavro Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)", int(result),
            props[0], props[1], props[2], props[3], props[4]));
        return false;
    }
    m_DecompressedSize = size;
    m_Output.resize(kDecodeOutputSize);
    data += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

// The packed count includes the LZMA header, and a limit of 0 means none. A null decoder marks the
// first piece, whose header is taken off before the rest is decoded.
void CompressedFileStream::Feed(const uint8_t* data, size_t length) {
    if (HasError())
        return;
    m_PackedFed += length;
    if (m_PackedLimit != 0 && m_PackedFed > m_PackedLimit) {
        SetError(FormatString("%s\nInvalid Tavro Web File (more than the %u bytes of LZMA data its header gives).",
                              kWebStreamErrorLength, m_PackedLimit));
        return;
    }
    if (m_Decoder == nullptr && !ReadLzmaHeader(data, length))
        return;
    Decode(data, length);
}

// One round fills at most one output buffer, and liblzma keeps its place in the input between
// rounds. The room is also cut to what the header announced: 300000 bytes take at least two
// rounds, of up to 262144 and then 37856, and nothing past the announced size is produced.
void CompressedFileStream::Decode(const uint8_t* data, size_t length) {
    lzma_stream& stream = m_Decoder->stream;
    stream.next_in = data;
    stream.avail_in = length;
    for (;;) {
        const uint32_t done = m_Decompressed.load(std::memory_order_relaxed);
        const size_t room = std::min<size_t>(kDecodeOutputSize, m_DecompressedSize - done);
        if (room == 0)
            return; // everything announced is here; what follows (an end marker) is not needed
        stream.next_out = m_Output.data();
        stream.avail_out = room;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        const size_t produced = room - stream.avail_out;
        if (result != LZMA_OK && result != LZMA_STREAM_END) {
            SetError(kWebStreamErrorDecompression);
            return;
        }
        if (produced == 0)
            return; // needs more input (or the data ended early: the length check reports it)
        // Checked before the piece is kept, so a stream refused here never holds more than its allowance.
        const uint64_t allowed = WebStreamUnpackAllowance(stream.total_in, m_Expansion);
        if (uint64_t(done) + produced > allowed) {
            SetError(FormatString("Invalid Tavro Web File (LZMA data unpacks past the %llu bytes allowed for %llu "
                                  "packed bytes).",
                                  static_cast<unsigned long long>(allowed),
                                  static_cast<unsigned long long>(stream.total_in)));
            return;
        }
        WriteOutput(produced);
        if (HasError())
            return;
        // Stored only after WriteOutput has kept the piece: until then the old count serves as its
        // write position, and a reader must not be told of bytes that are not there.
        m_Decompressed.store(done + uint32_t(produced), std::memory_order_release);
        if (result == LZMA_STREAM_END)
            return;
    }
}

void CompressedFileStreamMemory::WriteOutput(size_t length) {
    m_Blocks.Reserve(GetTotalSize());
    if (!m_Blocks.Write(GetProcessedSize(), Output(), length))
        SetError(kWebStreamErrorMemory);
}

// A file at [100, 300) is left out while 250 bytes are processed and appears at the first refresh
// after 300.
void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end) {
    if (GetProcessedSize() >= end)
        AppendFile(name, start, end, m_Blocks.Table());
}

bool CompressedFileStreamMemory::RefreshDirectory(bool final) {
    return RefreshFromFirstBlock(m_Blocks.Block(0), final);
}

void CompressedFileStreamMemory::ReleaseData() {
    Mutex::AutoLock lock(m_Mutex);
    m_Files.clear();
    m_Blocks.Clear();
}

// The CRC is checked only when the directory could be read. The decoder goes now, which frees the
// shared dictionary for another stream, while the blocks stay until ReleaseData.
void CompressedFileStreamMemory::Finish() {
    if (RefreshDirectory(true))
        VerifyCrc();
    ReleaseDecoder();
}

// --- Uncompressed ----------------------------------------------------------------------------------------------

void UncompressedFileStream::Feed(const uint8_t* data, size_t length) {
    m_Blocks.Reserve(m_ExpectedSize);
    const uint32_t before = m_Received.load(std::memory_order_relaxed);
    // Summed in 64 bits so that it cannot wrap. With 1000 bytes expected and 900 received, a piece
    // of 200 gives 1100: none of it is stored, and the count of 1100 shows the surplus.
    const uint64_t after = uint64_t(before) + length;
    if (after > m_ExpectedSize) {
        ErrorString(FormatString("Processing more than expected, %d < %d", int(uint32_t(after)), int(m_ExpectedSize))
                        .c_str());
        // Counted but not stored: the length check at the end fails.
        m_Received.store(uint32_t(std::min<uint64_t>(after, UINT32_MAX)), std::memory_order_release);
        return;
    }
    if (!m_Blocks.Write(before, data, length)) {
        SetError(kWebStreamErrorMemory);
        return;
    }
    m_Received.store(uint32_t(after), std::memory_order_release);
}

// Like the compressed variant, lists a file only once its last byte has been counted.
void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end) {
    if (GetProcessedSize() >= end)
        AppendFile(name, start, end, m_Blocks.Table());
}

bool UncompressedFileStream::RefreshDirectory(bool final) {
    return RefreshFromFirstBlock(m_Blocks.Block(0), final);
}

// The list and the blocks go under one lock, so VerifyCrc, which holds it while reading, cannot
// meet a freed block.
void UncompressedFileStream::ReleaseData() {
    Mutex::AutoLock lock(m_Mutex);
    m_Files.clear();
    m_Blocks.Clear();
}

void UncompressedFileStream::Finish() {
    if (RefreshDirectory(true))
        VerifyCrc();
}
