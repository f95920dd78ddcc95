#pragma once

// The bitmap font's data file: a 16-byte header (three words the reader skips, then the em size the sheet was
// drawn at, the ascent, the glyph record count and the sheet size), 256 index entries (first record and record
// count of the code units with each high byte), 12-byte glyph records sorted by code unit within each group, and
// the sheet's name closed by a zero byte; all little-endian. Read checks every count, group and size before use:
// a file that does not hold what it claims is refused with an error naming the field, and nothing of it is kept.

#include "platform/runtime/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace BitmapFont {

class Header : public System::Object {
public:
    Header() = default;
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

struct Indecies {
    int16_t offset = 0;
    int16_t size = 0;
};

struct Metric {
    uint16_t kanjicode = 0;
    int16_t advance = 0;  // 1/4096 of the em
    int16_t u = 0, v = 0; // pixels from the sheet's top left
    int8_t bearingX = 0, bearingY = 0;
    uint8_t width = 0, height = 0;
};

class Data : public System::Object {
public:
    static constexpr size_t kHeaderSize = 16, kIndexCount = 256, kIndexSize = 4, kMetricSize = 12;
    static constexpr size_t kMetricsAt = kHeaderSize + kIndexCount * kIndexSize;

    // The font in `bytes`, or null with `error` naming the field that does not fit (`what` names the file).
    static Ref<Data> Read(const uint8_t* bytes, size_t length, const std::string& what, std::string& error);
    static Ref<Data> Read(const std::vector<uint8_t>& bytes, const std::string& what, std::string& error) {
        return Read(bytes.data(), bytes.size(), what, error);
    }

    // The glyph of code unit c: its group by high byte, then a binary search within it; null when there is none.
    const Metric* SearchMetric(char16_t c) const;

    Header header;
    std::array<Indecies, kIndexCount> indecies{};
    std::vector<Metric> metrics;
    std::string textureName;
};

} // namespace BitmapFont
