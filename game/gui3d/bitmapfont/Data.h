#pragma once

// The bitmap font's data file: a 16-byte header (three words the reader skips, then the em size the sheet was
// drawn at, the ascent, the glyph record count and the sheet size), 256 index entries (first record and record
// count of the code units with each high byte), 12-byte glyph records sorted by code unit within each group, and
// the sheet's name closed by a zero byte; all little-endian, read through ByteReader. Reading checks every count,
// group and size before use: a file that does not hold what it claims is refused with an error naming the field, and
// Read keeps nothing of it.

#include "platform/runtime/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace BitmapFont {

// A little-endian reader over a byte range, positioned at its first byte: each read takes its field's bytes and
// moves past them. A read that would pass the end takes nothing, gives 0 and leaves the reader at the end of data
// (`atEnd`, which stays set), so a record read from too few bytes is known as such once it is read.
class ByteReader {
public:
    ByteReader(const uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(bytes != nullptr ? length : 0) {}

    int16_t ReadInt16() { return int16_t(ReadUInt16()); }
    uint16_t ReadUInt16() {
        const uint8_t* d = take(2);
        return d != nullptr ? uint16_t(d[0] | (d[1] << 8)) : 0;
    }
    int8_t ReadSByte() { return int8_t(ReadByte()); }
    uint8_t ReadByte() {
        const uint8_t* d = take(1);
        return d != nullptr ? d[0] : 0;
    }
    // The bytes up to the next 0 byte (not included), which is consumed; without one, the rest, and atEnd.
    std::string ReadCString();

    size_t position() const { return m_at; }
    size_t remaining() const { return m_length - m_at; }
    bool atEnd() const { return m_atEnd; }

private:
    const uint8_t* take(size_t n) {
        if (m_length - m_at < n) {
            m_at = m_length;
            m_atEnd = true;
            return nullptr;
        }
        const uint8_t* d = m_bytes + m_at;
        m_at += n;
        return d;
    }

    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_at = 0;
    bool m_atEnd = false;
};

class Header : public System::Object {
public:
    Header() = default;
    // The 16-byte header at the reader: three words skipped, then the five fields.
    explicit Header(ByteReader& reader);
    Header(const Header& other) : System::Object() { *this = other; }
    Header& operator=(const Header& other) {
        fontSize = other.fontSize;
        fontAscent = other.fontAscent;
        metricCount = other.metricCount;
        sheetWidth = other.sheetWidth;
        sheetHeight = other.sheetHeight;
        return *this;
    }

    std::vector<int16_t> fontheader; // the skipped words: left empty
    int16_t fontSize = 0, fontAscent = 0, metricCount = 0, sheetWidth = 0, sheetHeight = 0;
};

// Filled field by field by Data.
struct Indecies {
    int16_t offset = 0;
    int16_t size = 0;
};

struct Metric {
    Metric() = default;
    // The 12-byte glyph record at the reader.
    explicit Metric(ByteReader& reader);

    uint16_t kanjicode = 0;
    int16_t advance = 0;  // 1/4096 of the em
    int16_t u = 0, v = 0; // pixels from the sheet's top left
    int8_t bearingX = 0, bearingY = 0;
    uint8_t width = 0, height = 0;
};

// Orders glyph records by character code (unsigned 16-bit), as the lookup's binary search needs.
struct compKanji {
    bool operator()(const Metric& a, const Metric& b) const { return a.kanjicode < b.kanjicode; }
};

class Data : public System::Object {
public:
    static constexpr size_t kHeaderSize = 16, kIndexCount = 256, kIndexSize = 4, kMetricSize = 12;
    static constexpr size_t kMetricsAt = kHeaderSize + kIndexCount * kIndexSize;

    Data() = default;
    // Reads a whole file: the header, exactly 256 index entries, metricCount glyph records, then the sheet's name.
    // A file that does not hold what it claims leaves `error()` naming the field (empty when all was read).
    explicit Data(const uint8_t* bytes, size_t length);
    explicit Data(const std::vector<uint8_t>& bytes) : Data(bytes.data(), bytes.size()) {}

    // The font in `bytes`, or null with `error` naming the field that does not fit (`what` names the file).
    static Ref<Data> Read(const uint8_t* bytes, size_t length, const std::string& what, std::string& error);
    static Ref<Data> Read(const std::vector<uint8_t>& bytes, const std::string& what, std::string& error) {
        return Read(bytes.data(), bytes.size(), what, error);
    }

    // The glyph of code unit c: its group by high byte, then a binary search within it; null when there is none.
    const Metric* SearchMetric(char16_t c) const;
    const std::string& error() const { return m_error; }

    Header header;
    std::array<Indecies, kIndexCount> indecies{};
    std::vector<Metric> metrics;
    std::string textureName;

private:
    bool fail(const std::string& field, const std::string& why);

    std::string m_error;
};

} // namespace BitmapFont
