#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The web-stream container that carries asset bundles from the asset server: a header ("TavroWeb" for an LZMA data
// area, "TavroRaw" for a plain one), a level table and a data area that begins with the directory of the bundle's
// files. Integers are big-endian u32, strings end with one NUL. Everything here is a pure function over bytes, so the
// loading thread, the WWW request's first look at its bytes, the writer and the fuzz target share it.
//
// Every byte is untrusted: counts are checked against the bytes that remain before anything is allocated, positions
// are computed in 64 bits, and directory names never become paths unchecked (IsSafeWebStreamFileName).

struct WebStreamLevelEntry {
    uint32_t first = 0; // stored, never used by the engine (the writer stores the compressed end)
    uint32_t end = 0;   // end of the level in the (decompressed) data area
};

struct WebStreamHeader {
    uint32_t formatVersion = 0;
    std::string versionText1;
    std::string versionText2;
    uint32_t fifthField = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0; // 0 below format version 2
    uint32_t levelsNeeded = 0;
    std::vector<WebStreamLevelEntry> levels;
    bool complete = false;
    bool compressed = false;
};

enum WebStreamHeaderResult : int { kWebStreamHeaderOK = 0, kWebStreamHeaderIncomplete = 1, kWebStreamNotAWebStream = 2 };

inline constexpr const char* kWebStreamSignatureLZMA = "TavroWeb";
inline constexpr const char* kWebStreamSignatureRaw = "TavroRaw";
// The loading thread's chunk: the header (and the LZMA header behind it) must lie within the first one.
inline constexpr uint32_t kWebStreamChunkSize = 131072;
// Memory streams keep the data area in blocks of this size (the serialized-file reader's block size).
inline constexpr uint32_t kWebStreamBlockSize = 102400;
inline constexpr uint32_t kLzmaHeaderSize = 13;

// The most a compressed data area may announce: the largest level end of the header (the data area's decompressed
// size as the writer records it) and never above the process's ceiling (default 512 MiB; settable, for tools and
// fuzzing). A stream announcing more is refused before anything is reserved for it.
inline constexpr uint32_t kDefaultWebStreamSizeLimit = 512u << 20;
uint32_t GetWebStreamSizeLimit();
void SetWebStreamSizeLimit(uint32_t bytes);
uint32_t WebStreamDataAreaLimit(const WebStreamHeader& header);
// The data area's size as the header gives it (complete file size less header size); 0 when not given.
uint32_t WebStreamPackedSize(const WebStreamHeader& header);

// What LZMA data may unpack to, checked as it unpacks: never more than the floor plus `ratio` times the packed bytes
// consumed so far. An announced size and a level table are the sender's word: a hundred kilobytes of LZMA may
// truthfully announce half a gigabyte of zeros (LZMA packs zeros some 5,000 to 1), and each bundle of a world
// replaced so would hold that much. The world's own bundles, whose generated textures hold large even areas, need at
// most about 100 times beyond the floor (47.8 MB from 322 KB, checked as it unpacks); 256 leaves room for more of
// them. Settable for tools and tests.
struct WebStreamExpansionLimit {
    uint32_t ratio = 0;
    uint32_t floor = 0;
};
inline constexpr WebStreamExpansionLimit kDefaultWebStreamExpansionLimit{256, 16u << 20};
WebStreamExpansionLimit GetWebStreamExpansionLimit();
void SetWebStreamExpansionLimit(WebStreamExpansionLimit limit);
// The most `packed` bytes of LZMA data may have unpacked to under the limit.
uint64_t WebStreamUnpackAllowance(uint64_t packed, WebStreamExpansionLimit limit);

// 0 when parsed (header.complete set), 1 when [begin, end) is too short, 2 when it is no web stream.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
// Each advances the cursor only on success.
bool ReadCString(const uint8_t*& cursor, const uint8_t* end, std::string& out);
bool ReadBigEndianU32(const uint8_t*& cursor, const uint8_t* end, uint32_t& out);

struct WebStreamDirectoryEntry {
    std::string name;
    uint32_t start = 0;
    uint32_t end = 0; // start + size, checked not to pass 2^32
};

// A directory name that may become a file name in a cache folder: not empty, no '/', '\\', control characters or
// DEL, not "." or "..", not "__info" or "__lock".
bool IsSafeWebStreamFileName(const std::string& name);

// Parses the directory at the start of the data area. False when the count or an entry runs past `length`, a name
// is unsafe or repeated, an entry ends past 2^32 or past `totalSize` (when it is not 0), or two non-empty entries
// overlap; `reason` then says which (for logs; the stream's error text stays the container's message).
bool ParseWebStreamDirectory(const uint8_t* data, size_t length, uint64_t totalSize,
                             std::vector<WebStreamDirectoryEntry>& entries, std::string* reason = nullptr);

// Reflected CRC-32 (zlib's value), in pieces.
uint32_t Crc32Init();
uint32_t Crc32Update(uint32_t crc, const void* data, size_t length);
uint32_t Crc32Final(uint32_t crc);

// SHA-1 of the bytes as 40 lower-case hex digits.
std::string Sha1HexDigest(const void* data, size_t length);

// The container's messages.
inline constexpr const char* kWebStreamErrorHeader = "Invalid Tavro Web File (Can't parse header).";
inline constexpr const char* kWebStreamErrorDirectory = "Invalid Tavro Web File (Can't read Directory).";
inline constexpr const char* kWebStreamErrorDecompression = "Invalid Tavro Web File (Decompression Failure).";
inline constexpr const char* kWebStreamErrorLength = "Bad file length.";
inline constexpr const char* kWebStreamErrorMemory = "Could not allocate memory for the web stream.";
