/*
 * Parses the font file into the tables of `Data` and finds glyphs in them. One ByteReader passes
 * through the constructors of Header, Data and Metric, so the order of the reads is the file's
 * layout. The first check that does not hold stores its message through `fail` and ends the
 * reading; `Data::Read` turns that message into a null result. SearchMetric relies on the group
 * checks made here and does not repeat them.
 */
#include "game/gui3d/bitmapfont/Data.h"

#include <algorithm>

namespace BitmapFont {

std::string ByteReader::ReadCString() {
    std::string text;
    while (!m_atEnd) {
        const uint8_t* d = take(1);
        // A failed take has already set atEnd, which is how the caller tells a missing zero byte
        // from a closed string.
        if (d == nullptr || d[0] == 0)
            break;
        text.push_back(char(d[0]));
    }
    return text;
}

Header::Header(ByteReader& reader) {
    for (int i = 0; i < 3; ++i)
        reader.ReadInt16();
    fontSize = reader.ReadInt16();
    fontAscent = reader.ReadInt16();
    metricCount = reader.ReadInt16();
    sheetWidth = reader.ReadInt16();
    sheetHeight = reader.ReadInt16();
}

Metric::Metric(ByteReader& reader) {
    kanjicode = reader.ReadUInt16();
    advance = reader.ReadInt16();
    u = reader.ReadInt16();
    v = reader.ReadInt16();
    bearingX = reader.ReadSByte();
    bearingY = reader.ReadSByte();
    width = reader.ReadByte();
    height = reader.ReadByte();
}

bool Data::fail(const std::string& field, const std::string& why) {
    m_error = field + " " + why;
    return false;
}

Data::Data(const uint8_t* bytes, size_t length) {
    ByteReader reader(bytes, length);
    // kMetricsAt is 16 + 256 * 4 = 1040 bytes, so past this check the header and index reads
    // cannot run short.
    if (bytes == nullptr || length < kMetricsAt) {
        fail("header", "ends before the index table (" + std::to_string(length) + " bytes)");
        return;
    }
    header = Header(reader);
    Header& h = header;
    // Sizes divide the layout and the texture coordinates; counts size the record array.
    if (h.fontSize <= 0) {
        fail("fontSize", std::to_string(h.fontSize) + " is not positive");
        return;
    }
    if (h.sheetWidth <= 0) {
        fail("sheetWidth", std::to_string(h.sheetWidth) + " is not positive");
        return;
    }
    if (h.sheetHeight <= 0) {
        fail("sheetHeight", std::to_string(h.sheetHeight) + " is not positive");
        return;
    }
    if (h.metricCount < 0) {
        fail("metricCount", std::to_string(h.metricCount) + " is negative");
        return;
    }
    const size_t count = size_t(h.metricCount);
    // Checked against what remains before the records are made.
    if (length < kMetricsAt + count * kMetricSize) {
        fail("metricCount", std::to_string(count) + " records pass the end of the data");
        return;
    }
    for (size_t k = 0; k < kIndexCount; ++k) {
        Indecies& group = indecies[k];
        group.offset = reader.ReadInt16();
        group.size = reader.ReadInt16();
        const std::string field = "indecies[" + std::to_string(k) + "]";
        if (group.size < 0 || group.offset < 0) {
            fail(field, "has a negative offset or size");
            return;
        }
        if (size_t(group.offset) + size_t(group.size) > count) {
            fail(field, "passes the " + std::to_string(count) + " records");
            return;
        }
    }
    metrics.reserve(count);
    for (size_t i = 0; i < count; ++i)
        metrics.emplace_back(reader);
    // The lookup binary-searches a group: its records must be of its high byte and ascending.
    for (size_t k = 0; k < kIndexCount; ++k) {
        const Indecies& group = indecies[k];
        for (int32_t i = 0; i < group.size; ++i) {
            const Metric& m = metrics[size_t(group.offset + i)];
            // Strict order also refuses a repeated code. Code 0x3042 must lie in group 0x30, above
            // the record before it.
            if ((m.kanjicode >> 8) != k || (i > 0 && !compKanji()(metrics[size_t(group.offset + i - 1)], m))) {
                fail("metrics[" + std::to_string(group.offset + i) + "].kanjicode",
                     "is out of order in group " + std::to_string(k));
                return;
            }
        }
    }
    textureName = reader.ReadCString();
    // Only a read past the end sets atEnd, so a zero byte that is the file's last byte is
    // accepted.
    if (reader.atEnd())
        fail("textureName", "has no closing zero byte");
}

Ref<Data> Data::Read(const uint8_t* bytes, size_t length, const std::string& what, std::string& error) {
    Ref<Data> data = MakeRef<Data>(bytes, length);
    if (!data->error().empty()) {
        error = what + ": " + data->error();
        return nullptr;
    }
    return data;
}

const Metric* Data::SearchMetric(char16_t c) const {
    // A 16-bit code shifted right by 8 is at most 255, so the index stays within the 256 groups.
    const Indecies& group = indecies[size_t(c >> 8)];
    if (group.size == 0)
        return nullptr;
    const Metric* first = metrics.data() + group.offset;
    const Metric* last = first + group.size;
    Metric probe;
    probe.kanjicode = uint16_t(c);
    // lower_bound gives the first record not below c, which may be a higher code or `last`; hence
    // both tests below.
    const Metric* it = std::lower_bound(first, last, probe, compKanji());
    return it != last && it->kanjicode == uint16_t(c) ? it : nullptr;
}

} // namespace BitmapFont
