#include "engine/assets/mesh/TriangleStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/assets/mesh/TriangleStripBuilder.h"

namespace {

using Triangle = std::array<uint32_t, 3>;

// A triangle in a canonical rotation (smallest index first), so that two lists compare by orientation only.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c) {
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

std::multiset<Triangle> TrianglesOfList(const std::vector<uint32_t>& list) {
    std::multiset<Triangle> result;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        result.insert(Canonical(list[i], list[i + 1], list[i + 2]));
    return result;
}

std::vector<uint32_t> Joined(const TriangleStripBuilder::Result& result) {
    return std::vector<uint32_t>(result.indices, result.indices + result.indexCount);
}

// Consecutive stable sorts order by the last key first; keys compare as signed; a smaller call keeps the order of
// its indices, a larger one starts afresh.
TEST(TriangleStrips, RadixSorterSortsStablyFromItsLastOrder) {
    RadixSorter sorter;
    const int32_t third[] = {2, 1, 2, 1, 0};
    const int32_t second[] = {5, 5, 4, 4, 4};
    const int32_t first[] = {-1, 0x7FFFFFFF, -1, int32_t(0x80000000), 0x100};
    sorter.Sort(third, 5);
    EXPECT_EQ(sorter.GetOrder(), (std::vector<uint32_t>{4, 1, 3, 0, 2}));
    sorter.Sort(second, 5);
    EXPECT_EQ(sorter.GetOrder(), (std::vector<uint32_t>{4, 3, 2, 1, 0}));
    sorter.Sort(first, 5);
    EXPECT_EQ(sorter.GetOrder(), (std::vector<uint32_t>{3, 2, 0, 4, 1}));
    // A smaller call starts from the last order of the indices it has; a larger one from the identity.
    const int32_t equal[] = {9, 9, 9};
    EXPECT_EQ(sorter.Sort(equal, 3), (std::vector<uint32_t>{2, 0, 1}));
    const int32_t ordered[] = {7, 7, 8};
    EXPECT_EQ(sorter.Sort(ordered, 3), (std::vector<uint32_t>{0, 1, 2}));
    const int32_t more[] = {1, 1, 1, 1};
    EXPECT_EQ(sorter.Sort(more, 4), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(sorter.Sort(ordered, 0).empty());
}

// Values survive growth across blocks (the first of 1024 values, then doubling) and collapse in order.
TEST(TriangleStrips, ChunkedIntArrayCollapsesItsBlocksInOrder) {
    ChunkedIntArray array;
    EXPECT_EQ(array.Collapse(), nullptr);
    const uint32_t count = ChunkedIntArray::kFirstBlockValues * 3 + 5; // three blocks
    for (uint32_t i = 0; i < count; ++i)
        array.Push(i * 7u);
    ASSERT_EQ(array.Size(), size_t(count));
    const uint32_t* values = array.Collapse();
    ASSERT_NE(values, nullptr);
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(values[i], i * 7u) << i;
}

TEST(TriangleStrips, DestripifyKeepsTheWindingAndSkipsDegenerates) {
    const uint16_t simple[] = {0, 1, 2, 3};
    EXPECT_EQ(CountTrianglesInStrip(simple, 4), 2u);
    uint16_t out[6] = {};
    Destripify(simple, 4, out);
    EXPECT_EQ(std::vector<uint16_t>(out, out + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    const uint16_t joined[] = {0, 1, 2, 2, 3, 3, 4, 5};
    EXPECT_EQ(CountTrianglesInStrip(joined, 8), 2u);
    uint32_t wide[6] = {};
    DestripifyToUInt32(joined, 8, wide);
    EXPECT_EQ(std::vector<uint32_t>(wide, wide + 6), (std::vector<uint32_t>{0, 1, 2, 4, 3, 5}));

    for (size_t count : {0u, 1u, 2u}) {
        uint16_t untouched[3] = {9, 9, 9};
        EXPECT_EQ(CountTrianglesInStrip(simple, count), 0u);
        Destripify(simple, count, untouched);
        EXPECT_EQ(untouched[0], 9);
    }
}

TEST(TriangleStrips, AppendKeepsWhatIsThere) {
    std::vector<uint32_t> indices = {10, 11, 12, 13, 14, 15};
    const uint16_t strip[] = {0, 1, 2, 3, 4, 5, 6};
    AppendStripTriangles(strip, 7, indices);
    ASSERT_EQ(indices.size(), 21u);
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + 6),
              (std::vector<uint32_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 6, indices.begin() + 9), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 9, indices.begin() + 12), (std::vector<uint32_t>{2, 1, 3}));
}

TEST(TriangleStrips, StripifyRoundTripsTheTrianglesWithTheirWinding) {
    // A 5 x 4 grid of quads, two triangles each, consistently wound, plus a detached triangle and a degenerate one.
    std::vector<uint32_t> list;
    const uint32_t columns = 6;
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 5; ++x) {
            const uint32_t v = y * columns + x;
            list.insert(list.end(), {v, v + columns, v + 1, v + 1, v + columns, v + columns + 1});
        }
    }
    list.insert(list.end(), {100, 101, 102, 7, 7, 8});
    std::vector<uint32_t> strip = {1, 2, 3};
    ASSERT_TRUE(Stripify(list.data(), list.size(), strip));
    EXPECT_EQ(strip.capacity(), strip.size());

    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    AppendStripTriangles(strip16.data(), strip16.size(), back);
    std::vector<uint32_t> expected(list.begin(), list.end() - 3); // the degenerate triangle is dropped
    EXPECT_EQ(TrianglesOfList(back), TrianglesOfList(expected));
    // The grid's strips run along shared edges: far fewer indices than three per triangle.
    EXPECT_LT(strip.size(), expected.size());
}

TEST(TriangleStrips, StripifyRefusals) {
    std::vector<uint32_t> strip = {4, 5, 6};
    EXPECT_FALSE(Stripify(nullptr, 0, strip));
    EXPECT_TRUE(strip.empty());
    const uint32_t degenerate[] = {1, 1, 2};
    strip = {4};
    EXPECT_FALSE(Stripify(degenerate, 3, strip));
    EXPECT_TRUE(strip.empty());

    TriangleStripBuilder builder;
    TriangleStripBuilder::Result result;
    // No triangles link to nothing: the build stands and gives no strip, which the mesh code does not take.
    EXPECT_EQ(builder.Init(0, degenerate, nullptr), 1);
    ASSERT_EQ(builder.Compute(result), 1);
    EXPECT_EQ(result.stripCount, 0);
    EXPECT_EQ(result.indexCount, 0u);
    EXPECT_EQ(result.indices, nullptr);
    EXPECT_EQ(builder.Init(1, nullptr, nullptr), 0);
    EXPECT_EQ(builder.Compute(result), 0);
    const uint16_t small[] = {0, 1, 2};
    ASSERT_EQ(builder.Init(1, nullptr, small), 1);
    ASSERT_EQ(builder.Compute(result), 1);
    EXPECT_EQ(result.stripCount, 1);
    // One triangle: its first part has odd length, so the second and third indices swap after the reversal.
    EXPECT_EQ(Joined(result), (std::vector<uint32_t>{2, 0, 1}));
    ASSERT_NE(result.stripLengths, nullptr);
    EXPECT_EQ(result.stripLengths[0], 3u);

    // Two triangles sharing an edge: the first starting pair wins the tie.
    const uint32_t pair[] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(builder.Init(2, pair, nullptr), 1);
    ASSERT_EQ(builder.Compute(result), 1);
    EXPECT_EQ(Joined(result), (std::vector<uint32_t>{3, 2, 1, 0}));

    // An edge shared by three triangles makes the whole build fail.
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_EQ(builder.Init(3, fan, nullptr), 0);
    EXPECT_EQ(builder.Compute(result), 0);
}

} // namespace
