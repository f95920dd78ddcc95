/*
 * Assembles the bytes of a serialized file from plain fields, with no check that they agree, so
 * that a test can describe a broken file as easily as a sound one. Build asks Metadata for the
 * tables, places them before the data from version 9 on and after it in older versions, and fills
 * in the header last, when the sizes are known. The byte order setting applies to the metadata
 * only: the header is always big-endian and the data is copied as given.
 */
#pragma once

// Hand-built serialized files, for the layouts and faults the engine's own writer never produces (other versions,
// big-endian metadata, wide IDs, broken tables).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One row of the object table. It takes 20 bytes, or 24 with wide IDs; without them only the low
// 32 bits of localID are written.
struct RawEntry {
    int64_t localID = 0;
    int32_t start = 0;
    int32_t size = 0;
    int32_t typeCode = 0;
    uint16_t classID = 0;
    uint16_t destroyed = 0;
};

struct RawSerializedFile {
    uint32_t version = 9;
    bool bigEndian = false;
    std::string engineVersion = "4.6.5f1";
    int32_t platform = 9;
    int32_t typeTreeFlag = 0;
    // Widens the local ID in each entry. The flag word that announces it is written only from
    // version 7 on.
    bool wideIDs = false;
    std::vector<RawEntry> entries;
    std::vector<std::string> externals;
    std::vector<uint8_t> data;
    // Raw overrides of the header words (-1 keeps the computed value).
    int64_t headerFileSize = -1;
    // Changes the header word only, not where Build puts the data. It has no effect before version
    // 9, where the word is 0.
    int64_t headerDataOffset = -1;
    int64_t headerMetadataSize = -1;
    uint8_t endiannessByte = 0xff; // 0xff: from bigEndian
    // Metadata count overrides (-1: the real counts).
    int64_t objectCountOverride = -1;
    // The table still holds the real entries, so an override makes the count and the table
    // disagree.
    int64_t externalsCountOverride = -1;

    std::vector<uint8_t> Metadata() const {
        std::vector<uint8_t> m;
        if (version >= 7)
            Text(m, engineVersion);
        if (version >= 8)
            U32(m, uint32_t(platform));
        U32(m, uint32_t(typeTreeFlag));
        if (version >= 7)
            U32(m, wideIDs ? 1 : 0);
        U32(m, objectCountOverride >= 0 ? uint32_t(objectCountOverride) : uint32_t(entries.size()));
        for (const RawEntry& e : entries) {
            if (wideIDs) {
                // U32 swaps bytes within one word only, so the order of the two halves is chosen
                // here. Local ID 0x100000002 is written as the words 1, 2 in big-endian and 2, 1
                // in little-endian.
                if (bigEndian) {
                    U32(m, uint32_t(uint64_t(e.localID) >> 32));
                    U32(m, uint32_t(e.localID));
                } else {
                    U32(m, uint32_t(e.localID));
                    U32(m, uint32_t(uint64_t(e.localID) >> 32));
                }
            } else {
                U32(m, uint32_t(e.localID));
            }
            U32(m, uint32_t(e.start));
            U32(m, uint32_t(e.size));
            U32(m, uint32_t(e.typeCode));
            U16(m, e.classID);
            U16(m, e.destroyed);
        }
        U32(m, externalsCountOverride >= 0 ? uint32_t(externalsCountOverride) : uint32_t(externals.size()));
        for (const std::string& path : externals) {
            if (version >= 6)
                Text(m, "ignored");
            if (version >= 5) {
                // Four different filler words, 0x11111111 to 0x44444444, so that a misplaced read
                // can be recognised by its value.
                for (int i = 0; i < 4; ++i)
                    U32(m, 0x11111111u * uint32_t(i + 1));
                U32(m, 3);
            }
            Text(m, path);
        }
        if (version >= 5)
            Text(m, "");
        return m;
    }

    std::vector<uint8_t> Build() const {
        const std::vector<uint8_t> metadata = Metadata();
        // Reserves the header. Its four words fill bytes 0 to 15; from version 9 byte 16 holds the
        // endianness, and the rest stay zero.
        std::vector<uint8_t> out(20, 0);
        const uint8_t endianness = endiannessByte != 0xff ? endiannessByte : uint8_t(bigEndian ? 1 : 0);
        if (version >= 9) {
            // Rounds up to a multiple of 16. With 50 bytes of metadata, (20 + 50 + 15) / 16 * 16
            // gives 80, and the resize below fills bytes 70 to 79 with zeros.
            const uint32_t dataOffset = uint32_t((20 + metadata.size() + 15) / 16 * 16);
            out.insert(out.end(), metadata.begin(), metadata.end());
            out.resize(dataOffset, 0);
            out.insert(out.end(), data.begin(), data.end());
            // Has to follow the insertion of the data, because out.size() is the file size written
            // here.
            Header(out, headerMetadataSize >= 0 ? uint32_t(headerMetadataSize) : uint32_t(metadata.size()),
                   headerFileSize >= 0 ? uint32_t(headerFileSize) : uint32_t(out.size()),
                   headerDataOffset >= 0 ? uint32_t(headerDataOffset) : dataOffset);
            out[16] = endianness;
        } else {
            // Data from position 0 (the header's 20 bytes included), metadata with its endianness byte at the end.
            out.insert(out.end(), data.begin(), data.end());
            out.push_back(endianness);
            out.insert(out.end(), metadata.begin(), metadata.end());
            // The size includes the endianness byte in front of the metadata, hence the + 1. Entry
            // offsets count from the file's start, so the first data byte is at 20.
            Header(out, headerMetadataSize >= 0 ? uint32_t(headerMetadataSize) : uint32_t(metadata.size() + 1),
                   headerFileSize >= 0 ? uint32_t(headerFileSize) : uint32_t(out.size()), 0);
        }
        return out;
    }

private:
    // Expects a little-endian host: the copy takes the value's bytes in memory order, and the swap
    // alone makes them big-endian.
    void U32(std::vector<uint8_t>& m, uint32_t v) const {
        if (bigEndian)
            v = __builtin_bswap32(v);
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        m.insert(m.end(), b, b + 4);
    }
    void U16(std::vector<uint8_t>& m, uint16_t v) const {
        if (bigEndian)
            v = __builtin_bswap16(v);
        uint8_t b[2];
        std::memcpy(b, &v, 2);
        m.insert(m.end(), b, b + 2);
    }
    static void Text(std::vector<uint8_t>& m, const std::string& text) {
        m.insert(m.end(), text.begin(), text.end());
        m.push_back(0);
    }
    // Overwrites the first 16 bytes in place, so `out` must already hold them. Shifting makes the
    // result independent of the host and of bigEndian.
    void Header(std::vector<uint8_t>& out, uint32_t metadataSize, uint32_t fileSize, uint32_t dataOffset) const {
        const uint32_t words[4] = {metadataSize, fileSize, version, dataOffset};
        for (int i = 0; i < 4; ++i) {
            out[size_t(i * 4)] = uint8_t(words[i] >> 24);
            out[size_t(i * 4 + 1)] = uint8_t(words[i] >> 16);
            out[size_t(i * 4 + 2)] = uint8_t(words[i] >> 8);
            out[size_t(i * 4 + 3)] = uint8_t(words[i]);
        }
    }
};

// Little-endian bytes of 32-bit values, for object data.
inline std::vector<uint8_t> Words(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values) {
        uint8_t b[4];
        // Copies in host order, which is little-endian on the hosts U32 expects: the value 1
        // becomes 01 00 00 00.
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}
