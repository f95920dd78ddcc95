/*
 * Parses the web-stream header and the directory behind it, and supplies the size limits, CRC-32
 * and SHA-1 that go with them. The parsers are built on two cursor readers that check the
 * remaining bytes before touching any, so a parser stops at the first read that fails. Parsed
 * header values then feed the limit functions, which weigh them against process-wide settings held
 * in atomics. The CRC runs as init, update for each piece, then final.
 */
#include "engine/bundles/WebStreamFormat.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>

#include <openssl/evp.h>

bool ReadCString(const uint8_t*& cursor, const uint8_t* end, std::string& out) {
    if (cursor >= end)
        return false;
    const void* nul = std::memchr(cursor, 0, size_t(end - cursor));
    if (nul == nullptr)
        return false;
    const uint8_t* stop = static_cast<const uint8_t*>(nul);
    out.assign(reinterpret_cast<const char*>(cursor), size_t(stop - cursor));
    cursor = stop + 1;
    return true;
}

bool ReadBigEndianU32(const uint8_t*& cursor, const uint8_t* end, uint32_t& out) {
    if (cursor > end || end - cursor < 4)
        return false;
    out = (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) | uint32_t(cursor[3]);
    cursor += 4;
    return true;
}

namespace {
std::atomic<uint32_t> g_WebStreamSizeLimit{kDefaultWebStreamSizeLimit};
// Ratio and floor share one 64-bit word, ratio in the upper half, so a reader can't pair the ratio
// of one setting with the floor of another. The default of 256 and 16 MiB packs to
// 0x0000010001000000.
std::atomic<uint64_t> g_WebStreamExpansionLimit{(uint64_t(kDefaultWebStreamExpansionLimit.ratio) << 32) |
                                                kDefaultWebStreamExpansionLimit.floor};
} // namespace

WebStreamExpansionLimit GetWebStreamExpansionLimit() {
    const uint64_t packed = g_WebStreamExpansionLimit.load(std::memory_order_relaxed);
    return WebStreamExpansionLimit{uint32_t(packed >> 32), uint32_t(packed)};
}

void SetWebStreamExpansionLimit(WebStreamExpansionLimit limit) {
    g_WebStreamExpansionLimit.store((uint64_t(limit.ratio) << 32) | limit.floor, std::memory_order_relaxed);
}

// With the default limit, 1,000 packed bytes allow 16,777,216 + 256,000 = 17,033,216 bytes. The
// product is taken in 64 bits, and for a packed count below 2^32 even the largest ratio and floor
// can't overflow the sum.
uint64_t WebStreamUnpackAllowance(uint64_t packed, WebStreamExpansionLimit limit) {
    return uint64_t(limit.floor) + packed * limit.ratio;
}

uint32_t GetWebStreamSizeLimit() {
    return g_WebStreamSizeLimit.load(std::memory_order_relaxed);
}

void SetWebStreamSizeLimit(uint32_t bytes) {
    g_WebStreamSizeLimit.store(bytes, std::memory_order_relaxed);
}

// The comparison keeps the subtraction from wrapping: below format version 2 the complete size is
// 0, which must give 0 here and not a number near 2^32.
uint32_t WebStreamPackedSize(const WebStreamHeader& header) {
    return header.completeFileSize > header.headerSize ? header.completeFileSize - header.headerSize : 0;
}

uint32_t WebStreamDataAreaLimit(const WebStreamHeader& header) {
    uint32_t limit = GetWebStreamSizeLimit();
    if (!header.levels.empty()) {
        // The header parser doesn't demand that level ends rise, so the maximum is searched for
        // instead of taking the last row.
        uint32_t largest = 0;
        for (const WebStreamLevelEntry& level : header.levels)
            largest = std::max(largest, level.end);
        limit = std::min(limit, largest);
    }
    return limit;
}

// Fields are stored as they are read, so a failure may leave the header partly filled. Pass a
// fresh one: complete is set just before the two OK returns and isn't cleared here.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end) {
    const uint8_t* cursor = begin;
    std::string signature;
    if (!ReadCString(cursor, end, signature))
        return kWebStreamHeaderIncomplete;
    if (signature == kWebStreamSignatureLZMA)
        header.compressed = true;
    else if (signature == kWebStreamSignatureRaw)
        header.compressed = false;
    else
        return kWebStreamNotAWebStream;
    if (!ReadBigEndianU32(cursor, end, header.formatVersion) || !ReadCString(cursor, end, header.versionText1) ||
        !ReadCString(cursor, end, header.versionText2) || !ReadBigEndianU32(cursor, end, header.fifthField) ||
        !ReadBigEndianU32(cursor, end, header.headerSize))
        return kWebStreamHeaderIncomplete;
    if (uint64_t(header.headerSize) > uint64_t(end - begin))
        return kWebStreamHeaderIncomplete;
    uint32_t levelCount = 0;
    if (!ReadBigEndianU32(cursor, end, header.levelsNeeded) || !ReadBigEndianU32(cursor, end, levelCount))
        return kWebStreamHeaderIncomplete;
    if (header.levelsNeeded > levelCount)
        return kWebStreamNotAWebStream;
    // The rows must be at hand before the table is sized by a count read from the bytes.
    if (uint64_t(levelCount) * 8 > uint64_t(end - cursor))
        return kWebStreamHeaderIncomplete;
    header.levels.resize(levelCount);
    for (WebStreamLevelEntry& level : header.levels)
        if (!ReadBigEndianU32(cursor, end, level.first) || !ReadBigEndianU32(cursor, end, level.end))
            return kWebStreamHeaderIncomplete;
    // Below version 2 the header ends at the level table, and 0 marks the complete size as not
    // given.
    if (header.formatVersion < 2) {
        header.completeFileSize = 0;
        header.complete = true;
        return kWebStreamHeaderOK;
    }
    if (!ReadBigEndianU32(cursor, end, header.completeFileSize))
        return kWebStreamHeaderIncomplete;
    if (header.formatVersion >= 3) {
        uint32_t reserved = 0;
        if (!ReadBigEndianU32(cursor, end, reserved))
            return kWebStreamHeaderIncomplete;
    }
    header.complete = true;
    return kWebStreamHeaderOK;
}

bool IsSafeWebStreamFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name == "__info" || name == "__lock")
        return false;
    // The unsigned type matters: as a signed char, a UTF-8 byte of 0x80 or more would be negative
    // and be refused as a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

bool ParseWebStreamDirectory(const uint8_t* data, size_t length, uint64_t totalSize,
                             std::vector<WebStreamDirectoryEntry>& entries, std::string* reason) {
    entries.clear();
    auto fail = [&](const char* why) {
        if (reason != nullptr)
            *reason = why;
        entries.clear();
        return false;
    };
    const uint8_t* cursor = data;
    const uint8_t* end = data + length;
    uint32_t count = 0;
    if (!ReadBigEndianU32(cursor, end, count))
        return fail("the file count runs past the data");
    // Each entry takes at least a NUL and two numbers.
    if (uint64_t(count) * 9 > uint64_t(end - cursor))
        return fail("the entries run past the data");
    entries.reserve(count);
    std::set<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        WebStreamDirectoryEntry entry;
        uint32_t size = 0;
        if (!ReadCString(cursor, end, entry.name) || !ReadBigEndianU32(cursor, end, entry.start) ||
            !ReadBigEndianU32(cursor, end, size))
            return fail("an entry runs past the data");
        if (!IsSafeWebStreamFileName(entry.name))
            return fail("a file name is not allowed");
        if (!names.insert(entry.name).second)
            return fail("a file name is listed twice");
        // The sum needs 64 bits: a start of 0xFFFFFFF0 and a size of 0x20 would wrap to an end of
        // 0x10 in 32 bits and pass the check below.
        const uint64_t entryEnd = uint64_t(entry.start) + size;
        if (entryEnd > UINT32_MAX || (totalSize != 0 && entryEnd > totalSize))
            return fail("an entry ends past the data");
        entry.end = uint32_t(entryEnd);
        entries.push_back(std::move(entry));
    }
    // Empty files occupy no byte and are left out, so they may share a start with another file.
    // Once sorted by start, comparing neighbours is enough: 16 to 40 followed by 32 to 50 fails
    // since 32 < 40.
    std::vector<const WebStreamDirectoryEntry*> byStart;
    for (const WebStreamDirectoryEntry& entry : entries)
        if (entry.end > entry.start)
            byStart.push_back(&entry);
    std::sort(byStart.begin(), byStart.end(),
              [](const WebStreamDirectoryEntry* a, const WebStreamDirectoryEntry* b) { return a->start < b->start; });
    for (size_t i = 1; i < byStart.size(); ++i)
        if (byStart[i]->start < byStart[i - 1]->end)
            return fail("two entries overlap");
    return true;
}

namespace {

uint32_t gCrcTable[256];
std::once_flag gCrcTableOnce;

uint32_t Reflect(uint32_t value, int bits) {
    uint32_t result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}

// Each index is bit-reversed, run through the polynomial from the top bit down and reversed back,
// which gives the table that the right-shifting loop in Crc32Update needs. Index 1 gives
// 0x77073096.
void BuildCrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = Reflect(i, 8) << 24;
        for (int step = 0; step < 8; ++step)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        gCrcTable[i] = Reflect(crc, 32);
    }
}

} // namespace

uint32_t Crc32Init() {
    return 0xFFFFFFFFu;
}

uint32_t Crc32Update(uint32_t crc, const void* data, size_t length) {
    // The first calls may come from several threads at once; call_once keeps them from reading a
    // half-built table.
    std::call_once(gCrcTableOnce, BuildCrcTable);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < length; ++i)
        crc = gCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t Crc32Final(uint32_t crc) {
    return ~crc;
}

// Returns an empty string when the digest fails. The high nibble comes first, so the byte 0x3f
// becomes "3f".
std::string Sha1HexDigest(const void* data, size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(data, length, digest, &digestLength, EVP_sha1(), nullptr) != 1)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < digestLength; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}
