#include "game/gui3d/bitmapfont/Data.h"

#include <algorithm>

namespace BitmapFont {

namespace {
int16_t S16(const uint8_t* d, size_t at) {
    return int16_t(uint16_t(d[at]) | uint16_t(d[at + 1] << 8));
}
uint16_t U16(const uint8_t* d, size_t at) {
    return uint16_t(d[at]) | uint16_t(d[at + 1] << 8);
}
} // namespace

Ref<Data> Data::Read(const uint8_t* bytes, size_t length, const std::string& what, std::string& error) {
    auto fail = [&](const std::string& field, const std::string& why) -> Ref<Data> {
        error = what + ": " + field + " " + why;
        return nullptr;
    };
    if (bytes == nullptr || length < kMetricsAt)
        return fail("header", "ends before the index table (" + std::to_string(length) + " bytes)");
    auto data = MakeRef<Data>();
    Header& h = data->header;
    h.fontSize = S16(bytes, 6);
    h.fontAscent = S16(bytes, 8);
    h.metricCount = S16(bytes, 10);
    h.sheetWidth = S16(bytes, 12);
    h.sheetHeight = S16(bytes, 14);
    // Sizes divide the layout and the texture coordinates; counts size the record array.
    if (h.fontSize <= 0)
        return fail("fontSize", std::to_string(h.fontSize) + " is not positive");
    if (h.sheetWidth <= 0)
        return fail("sheetWidth", std::to_string(h.sheetWidth) + " is not positive");
    if (h.sheetHeight <= 0)
        return fail("sheetHeight", std::to_string(h.sheetHeight) + " is not positive");
    if (h.metricCount < 0)
        return fail("metricCount", std::to_string(h.metricCount) + " is negative");
    const size_t count = size_t(h.metricCount);
    if (length < kMetricsAt + count * kMetricSize)
        return fail("metricCount", std::to_string(count) + " records pass the end of the data");
    for (size_t k = 0; k < kIndexCount; ++k) {
        Indecies& group = data->indecies[k];
        group.offset = S16(bytes, kHeaderSize + k * kIndexSize);
        group.size = S16(bytes, kHeaderSize + k * kIndexSize + 2);
        const std::string field = "indecies[" + std::to_string(k) + "]";
        if (group.size < 0 || group.offset < 0)
            return fail(field, "has a negative offset or size");
        if (size_t(group.offset) + size_t(group.size) > count)
            return fail(field, "passes the " + std::to_string(count) + " records");
    }
    data->metrics.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = bytes + kMetricsAt + i * kMetricSize;
        Metric& m = data->metrics[i];
        m.kanjicode = U16(r, 0);
        m.advance = S16(r, 2);
        m.u = S16(r, 4);
        m.v = S16(r, 6);
        m.bearingX = int8_t(r[8]);
        m.bearingY = int8_t(r[9]);
        m.width = r[10];
        m.height = r[11];
    }
    // The lookup binary-searches a group: its records must be of its high byte and ascending.
    for (size_t k = 0; k < kIndexCount; ++k) {
        const Indecies& group = data->indecies[k];
        for (int32_t i = 0; i < group.size; ++i) {
            const Metric& m = data->metrics[size_t(group.offset + i)];
            if ((m.kanjicode >> 8) != k ||
                (i > 0 && data->metrics[size_t(group.offset + i - 1)].kanjicode >= m.kanjicode))
                return fail("metrics[" + std::to_string(group.offset + i) + "].kanjicode",
                            "is out of order in group " + std::to_string(k));
        }
    }
    const size_t nameAt = kMetricsAt + count * kMetricSize;
    const uint8_t* end = std::find(bytes + nameAt, bytes + length, uint8_t(0));
    if (end == bytes + length)
        return fail("textureName", "has no closing zero byte");
    data->textureName.assign(reinterpret_cast<const char*>(bytes + nameAt), size_t(end - (bytes + nameAt)));
    return data;
}

const Metric* Data::SearchMetric(char16_t c) const {
    const Indecies& group = indecies[size_t(c >> 8)];
    if (group.size == 0)
        return nullptr;
    const Metric* first = metrics.data() + group.offset;
    const Metric* last = first + group.size;
    const Metric* it =
        std::lower_bound(first, last, uint16_t(c), [](const Metric& m, uint16_t code) { return m.kanjicode < code; });
    return it != last && it->kanjicode == uint16_t(c) ? it : nullptr;
}

} // namespace BitmapFont
