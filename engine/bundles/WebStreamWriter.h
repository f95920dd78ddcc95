#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/WebStreamFormat.h"

// Our own writer of web streams (the engine itself only reads them), used by the bundle builder, the local asset
// server and the tests. The output is deterministic: the same files and options give the same bytes, and reading a
// written stream (ReadWebStream) gives back the same files.
//
// Layout written: header (format version 3 by default), the level table, then the data area: the directory (files
// in the given order) and each file's bytes at an offset rounded up to 16. "TavroWeb" streams hold the data area as
// classic LZMA: five property bytes, the exact size as 64-bit little-endian, then raw LZMA1 from liblzma.
struct WebStreamFile {
    std::string name;
    std::vector<uint8_t> data;
};

struct WebStreamWriteOptions {
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string versionText1 = "1";
    std::string versionText2 = "4.6.5f1";
    uint32_t fifthField = 0;
    // Files per level, in order; empty: one level holding every file. The counts must add up to the file count.
    std::vector<uint32_t> filesPerLevel;
    // Leading levels needed before the stream is ready; clamped to the level count.
    uint32_t levelsNeeded = 1;
    uint32_t lzmaPreset = 6;
};

// False (with the reason) for unsafe or repeated names, counts that do not add up or sizes past 4 GiB.
bool WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options,
                    std::vector<uint8_t>& out, std::string* error = nullptr);

// Classic LZMA: 13-byte header holding the exact size, then raw LZMA1.
bool EncodeLzma(const uint8_t* data, size_t length, uint32_t preset, std::vector<uint8_t>& out);

// Reads a whole stream through the engine's own readers (header parser, file streams, directory, CRC, the length
// check the loading thread makes), fed in `pieceSize` pieces; false with the stream's error text. Tools and the fuzz
// target use it; the engine reads downloads through WebStream.
bool ReadWebStream(const uint8_t* data, size_t size, uint32_t expectedCrc, WebStreamHeader& header,
                   std::vector<WebStreamFile>& files, std::string& error, size_t pieceSize = kWebStreamChunkSize);

// The CRC the engine checks for these files (the directory's files in order, each from its first to its last byte).
uint32_t ComputeWebStreamFilesCrc(const std::vector<WebStreamFile>& files);
