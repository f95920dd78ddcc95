/*
 * Exercises in-place vertex welding: WeldVertices merges vertices whose coordinates compare equal,
 * rewrites the index list to the surviving slots and fills remap with the new slot of each old
 * vertex. It returns true when something merged, so false covers both input without duplicates and
 * refused input. The two differ in remap, which becomes the identity in the first case and keeps
 * its old contents in the second.
 */
#include "engine/player/VertexWelding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VertexWeldingTest, SharedEdgeOfTwoTrianglesWeldsToFourPositions) {
    // Two triangles over the square (0,0)-(1,1), each with its own copies of the diagonal's ends.
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 5};
    std::vector<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 4u);
    // Old vertices 3 and 4 repeat 0 and 2 and map back to them; old vertex 5 then moves down to
    // slot 3. The input indices run 0 to 5 in order, so the rewritten list equals remap.
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // First occurrences keep their places.
    EXPECT_EQ(positions[3].y, 1.0f);
}

TEST(VertexWeldingTest, DistinctPositionsAreLeftAsTheyAre) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN positions are bit-identical and still never merge.
    std::vector<Vector3f> positions = {{nan, 0, 0}, {1, 2, 3}, {nan, 0, 0}};
    // The reversed order tells an untouched index list apart from the identity remap.
    std::vector<uint16_t> indices = {2, 1, 0};
    std::vector<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(indices, (std::vector<uint16_t>{2, 1, 0}));
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 1, 2}));

    std::vector<Vector3f> none;
    std::vector<uint16_t> noIndices;
    // remap still holds three entries from the call above, so finding it empty shows that it is
    // reset even without vertices.
    EXPECT_FALSE(WeldVertices(none, noIndices, remap));
    EXPECT_TRUE(remap.empty());
}

TEST(VertexWeldingTest, PositiveAndNegativeZeroMerge) {
    // Zeros of opposite sign compare equal although their bits differ, so matching on raw bytes
    // would keep the first two apart.
    std::vector<Vector3f> positions = {{0.0f, 1, -0.0f}, {-0.0f, 1, 0.0f}, {0, 2, 0}};
    std::vector<uint16_t> indices = {1, 2, 0};
    std::vector<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 0}));
}

TEST(VertexWeldingTest, ManyDuplicatesInOneTableStayCorrect) {
    // 65,536 positions (the most 16-bit indices name), each point written four times.
    std::vector<Vector3f> positions;
    // Four copies of 128 points fill a row of 512, and 128 rows give 16384 distinct points. For i
    // = 517, x is 129 % 128 = 1 and y is 1.
    for (int i = 0; i < 65536; ++i)
        positions.push_back({float(i / 4 % 128), float(i / 512), 0.5f});
    std::vector<uint16_t> indices;
    for (int i = 0; i < 65536; i += 1000)
        indices.push_back(uint16_t(i));
    const std::vector<Vector3f> original = positions;
    std::vector<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 16384u);
    for (size_t i = 0; i < original.size(); ++i) {
        const Vector3f& p = positions[remap[i]];
        ASSERT_TRUE(p.x == original[i].x && p.y == original[i].y && p.z == original[i].z) << i;
    }
}

TEST(VertexWeldingTest, RefusesWhatSixteenBitIndicesCannotHold) {
    // A marker value: finding it afterwards shows that a refused call leaves remap alone.
    std::vector<uint16_t> remap = {7};
    // An index past the vertex count.
    std::vector<Vector3f> positions = {{0, 0, 0}, {0, 0, 0}};
    std::vector<uint16_t> indices = {0, 1, 2};
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(remap, (std::vector<uint16_t>{7}));
    // More vertices than 16 bits can name.
    std::vector<Vector3f> tooMany(65537, Vector3f(1, 1, 1));
    // These indices are all in range, so the vertex count alone causes the refusal.
    std::vector<uint16_t> some = {0, 1, 2};
    EXPECT_FALSE(WeldVertices(tooMany, some, remap));
    EXPECT_EQ(tooMany.size(), 65537u);
}

} // namespace
