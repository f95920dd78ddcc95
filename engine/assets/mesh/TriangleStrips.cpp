/*
 * Turns strips into triangle lists and, through TriangleStripBuilder, a list into one strip. The
 * counting and the writing functions walk the strip position by position with the same degenerate
 * test, so a buffer sized from the count fits what is written; AppendStripTriangles relies on
 * that.
 */
#include "engine/assets/mesh/TriangleStrips.h"

#include "engine/assets/mesh/TriangleStripBuilder.h"

namespace {

bool IsDegenerate(uint16_t a, uint16_t b, uint16_t c) { return a == b || b == c || a == c; }

template <typename Out> void DestripifyInto(const uint16_t* strip, size_t count, Out* out) {
    if (strip == nullptr || count < 3)
        return;
    size_t written = 0;
    for (size_t i = 0; i + 2 < count; ++i) {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (IsDegenerate(a, b, c))
            continue;
        // The parity comes from the position in the strip and not from the triangles written, so a
        // skipped one still counts. 0 1 2 3 gives 0 1 2 and then 2 1 3.
        if (i % 2 == 0) {
            out[written++] = a;
            out[written++] = b;
        } else {
            out[written++] = b;
            out[written++] = a;
        }
        out[written++] = c;
    }
}

} // namespace

size_t CountTrianglesInStrip(const uint16_t* strip, size_t count) {
    if (strip == nullptr || count < 3)
        return 0;
    size_t triangles = 0;
    for (size_t i = 0; i + 2 < count; ++i) {
        if (!IsDegenerate(strip[i], strip[i + 1], strip[i + 2]))
            ++triangles;
    }
    return triangles;
}

void Destripify(const uint16_t* strip, size_t count, uint16_t* out) { DestripifyInto(strip, count, out); }

void DestripifyToUInt32(const uint16_t* strip, size_t count, uint32_t* out) { DestripifyInto(strip, count, out); }

void AppendStripTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& indices) {
    const size_t existing = indices.size();
    indices.resize(existing + 3 * CountTrianglesInStrip(strip, count), 0);
    DestripifyToUInt32(strip, count, indices.data() + existing);
}

bool Stripify(const uint32_t* indices, size_t count, std::vector<uint32_t>& strip) {
    strip.clear();
    if (count == 0 || indices == nullptr)
        return false;
    TriangleStripBuilder builder;
    TriangleStripBuilder::Result result;
    // A remainder of one or two indices is left out by the division.
    if (builder.Init(uint32_t(count / 3), indices, nullptr) != 1 || builder.Compute(result) != 1 ||
        result.stripCount != 1)
        return false;
    const size_t length = result.indexCount;
    if (strip.capacity() != length) {
        std::vector<uint32_t> exact;
        exact.reserve(length);
        strip.swap(exact);
    }
    // The indices belong to the local builder, so they are copied before it goes.
    strip.assign(result.indices, result.indices + length);
    return true;
}
