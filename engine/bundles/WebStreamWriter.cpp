/*
 * Builds a web stream from a list of files, and reads one back. The writer checks the names, lays
 * out the directory and file bytes, packs that area if asked, and only then writes the header,
 * because the level table and the size fields depend on the packed result. The reader parses the
 * header, hands the rest in pieces to a compressed or a plain file stream, and copies the files
 * out once that stream has finished without error.
 */
#include "engine/bundles/WebStreamWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include <lzma.h>

#include "engine/bundles/FileStream.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

bool Fail(std::string* error, const char* text) {
    if (error != nullptr)
        *error = text;
    return false;
}

uint64_t Align16(uint64_t value) {
    return (value + 15) & ~uint64_t(15);
}

} // namespace

bool EncodeLzma(const uint8_t* data, size_t length, uint32_t preset, std::vector<uint8_t>& out) {
    lzma_options_lzma options;
    // Unlike the other liblzma calls here, the preset function returns true on failure.
    if (lzma_lzma_preset(&options, preset))
        return false;
    // A dictionary larger than the data buys nothing and costs the reader memory.
    options.dict_size = std::clamp<uint32_t>(uint32_t(std::min<size_t>(length, UINT32_MAX)), LZMA_DICT_SIZE_MIN,
                                             options.dict_size);
    // The property bytes and the encoder both take their settings from this chain, so the
    // dictionary size must be final before either call.
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    uint8_t props[5];
    if (lzma_properties_encode(filters, props) != LZMA_OK)
        return false;
    out.assign(props, props + 5);
    const uint64_t size = length;
    // This size is little-endian, unlike the container's own integers: 300 is stored as 2c 01 and
    // six zero bytes.
    for (int i = 0; i < 8; ++i)
        out.push_back(uint8_t(size >> (8 * i)));
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        return false;
    stream.next_in = data;
    stream.avail_in = length;
    std::vector<uint8_t> buffer(65536);
    lzma_ret result = LZMA_OK;
    // All input is at hand, so each call asks to finish, and LZMA_OK means the encoder has more to
    // do. The buffer is appended before the result is tested, or the last piece would be lost.
    do {
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        result = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
    } while (result == LZMA_OK);
    lzma_end(&stream);
    return result == LZMA_STREAM_END;
}

bool WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options,
                    std::vector<uint8_t>& out, std::string* error) {
    std::set<std::string> names;
    for (const WebStreamFile& file : files) {
        if (!IsSafeWebStreamFileName(file.name))
            return Fail(error, "a file name is not allowed");
        if (!names.insert(file.name).second)
            return Fail(error, "a file name is given twice");
    }
    std::vector<uint32_t> perLevel = options.filesPerLevel;
    if (perLevel.empty())
        perLevel.push_back(uint32_t(files.size()));
    // Summed in 64 bits so that large counts can't wrap around to the right total.
    uint64_t counted = 0;
    for (uint32_t count : perLevel)
        counted += count;
    if (counted != files.size())
        return Fail(error, "the files per level do not add up to the file count");

    // The data area: directory, then each file at an offset rounded up to 16.
    uint64_t directorySize = 4;
    for (const WebStreamFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::vector<uint64_t> offsets;
    // Files "a" (5 bytes) and "b" (3 bytes) make a directory of 4 + 10 + 10 = 24 bytes, so the
    // first starts at 32, the second at Align16(37) = 48, and the data ends at 51 with no padding
    // after the last file.
    uint64_t position = Align16(directorySize);
    for (const WebStreamFile& file : files) {
        offsets.push_back(position);
        position = Align16(position + file.data.size());
    }
    const uint64_t dataSize = files.empty() ? directorySize : offsets.back() + files.back().data.size();
    // No offset or file size exceeds dataSize, so this check makes the later casts to 32 bits
    // exact.
    if (dataSize > UINT32_MAX)
        return Fail(error, "the data passes 4 GiB");
    std::vector<uint8_t> data;
    data.reserve(size_t(dataSize));
    PutU32(data, uint32_t(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        PutString(data, files[i].name);
        PutU32(data, uint32_t(offsets[i]));
        PutU32(data, uint32_t(files[i].data.size()));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        // The resize fills the alignment gap with zeros. It never shrinks the data, as each offset
        // is at or past the end of what was written before.
        data.resize(size_t(offsets[i]), 0);
        data.insert(data.end(), files[i].data.begin(), files[i].data.end());
    }

    std::vector<uint8_t> area;
    if (options.compressed) {
        if (!EncodeLzma(data.data(), data.size(), options.lzmaPreset, area))
            return Fail(error, "LZMA encoding failed");
    } else {
        area = data;
    }

    std::vector<WebStreamLevelEntry> levels;
    size_t fileIndex = 0;
    for (uint32_t count : perLevel) {
        fileIndex += count;
        WebStreamLevelEntry level;
        // Level ends are cumulative: a level ends where its last file ends, and one without files
        // repeats the end before it, or takes the directory's end if no file has come yet.
        level.end = fileIndex == 0 ? uint32_t(directorySize)
                                   : uint32_t(offsets[fileIndex - 1] + files[fileIndex - 1].data.size());
        level.first = uint32_t(area.size());
        levels.push_back(level);
    }
    levels.back().end = uint32_t(dataSize);

    std::vector<uint8_t> header;
    PutString(header, options.compressed ? kWebStreamSignatureLZMA : kWebStreamSignatureRaw);
    PutU32(header, options.formatVersion);
    PutString(header, options.versionText1);
    PutString(header, options.versionText2);
    PutU32(header, options.fifthField);
    const size_t headerSizeAt = header.size();
    PutU32(header, 0);
    PutU32(header, std::min<uint32_t>(options.levelsNeeded, uint32_t(levels.size())));
    PutU32(header, uint32_t(levels.size()));
    for (const WebStreamLevelEntry& level : levels) {
        PutU32(header, level.first);
        PutU32(header, level.end);
    }
    // The size has to include the fields still to be appended. With the default version texts and
    // one level, the header holds 47 bytes here and is 55 long at version 3.
    const uint64_t headerSize = header.size() + (options.formatVersion >= 2 ? 4 : 0) +
                                (options.formatVersion >= 3 ? 4 : 0);
    const uint64_t completeSize = headerSize + area.size();
    // ReadWebStream parses the header from the first chunk alone, so a longer one couldn't be read
    // back.
    if (completeSize > UINT32_MAX || headerSize > kWebStreamChunkSize)
        return Fail(error, "the stream passes 4 GiB or its header one chunk");
    if (options.formatVersion >= 2)
        PutU32(header, uint32_t(completeSize));
    if (options.formatVersion >= 3)
        PutU32(header, 0);
    for (int i = 0; i < 4; ++i)
        header[headerSizeAt + size_t(i)] = uint8_t(uint32_t(headerSize) >> (24 - 8 * i));
    // The caller's buffer is first written here, so a failed call leaves it as it was.
    out = std::move(header);
    out.insert(out.end(), area.begin(), area.end());
    return true;
}

bool ReadWebStream(const uint8_t* data, size_t size, uint32_t expectedCrc, WebStreamHeader& header,
                   std::vector<WebStreamFile>& files, std::string& error, size_t pieceSize) {
    files.clear();
    header = WebStreamHeader();
    const size_t firstChunk = std::min<size_t>(size, kWebStreamChunkSize);
    if (ParseWebStreamHeader(header, data, data + firstChunk) != kWebStreamHeaderOK) {
        error = kWebStreamErrorHeader;
        return false;
    }
    std::unique_ptr<FileStream> stream;
    if (header.compressed) {
        auto lzma = std::make_unique<CompressedFileStreamMemory>();
        lzma->SetSizeLimit(WebStreamDataAreaLimit(header));
        lzma->SetPackedSizeLimit(WebStreamPackedSize(header));
        stream = std::move(lzma);
    } else {
        auto plain = std::make_unique<UncompressedFileStream>();
        plain->SetExpectedSize(header.completeFileSize >= header.headerSize
                                   ? header.completeFileSize - header.headerSize
                                   : 0);
        stream = std::move(plain);
    }
    stream->SetExpectedCrc(expectedCrc);
    // A piece size of 0 would keep the loop below from ever advancing.
    pieceSize = std::max<size_t>(pieceSize, 1);
    for (size_t position = header.headerSize; position < size && !stream->HasError();) {
        const size_t piece = std::min(pieceSize, size - position);
        stream->Feed(data + position, piece);
        position += piece;
    }
    // The length check comes before Finish, so a stream whose processed size differs from its
    // total is aborted and never finished.
    if (!stream->HasError() && stream->GetProcessedSize() != stream->GetTotalSize())
        stream->SetError(kWebStreamErrorLength);
    if (stream->HasError()) {
        stream->Abort();
        error = stream->GetError();
        return false;
    }
    stream->Finish();
    if (stream->HasError()) {
        error = stream->GetError();
        return false;
    }
    for (const FileStream::FileEntry& entry : stream->GetFiles()) {
        WebStreamFile file;
        file.name = entry.name;
        file.data.resize(entry.end - entry.start);
        CopyFromBlocks(entry.blocks, entry.start, entry.end, file.data.data());
        files.push_back(std::move(file));
    }
    return true;
}

// One CRC runs across the files' bytes, without the directory or the padding. Their order matters
// but the split between them doesn't: "ab" and "c" give the value of "abc".
uint32_t ComputeWebStreamFilesCrc(const std::vector<WebStreamFile>& files) {
    uint32_t crc = Crc32Init();
    for (const WebStreamFile& file : files)
        crc = Crc32Update(crc, file.data.data(), file.data.size());
    return Crc32Final(crc);
}
