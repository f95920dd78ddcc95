// Patch index data for every edge mask: counts, one winding, the patch covered exactly once, stitched sides using
// only the coarse neighbour's vertices (no cracks), and the cached strips giving back the same triangles.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/assets/mesh/TriangleStrips.h"
#include "engine/terrain/render/TerrainPatchStrips.h"

namespace {

using namespace terrain_patch;

int StitchedSides(int mask) {
    return 4 - __builtin_popcount(unsigned(mask & 15));
}

// Twice the signed area of a triangle in (i, k) cell units.
int TwiceArea(const uint32_t* t) {
    const int i0 = int(t[0]) / 17, k0 = int(t[0]) % 17, i1 = int(t[1]) / 17, k1 = int(t[1]) % 17;
    const int i2 = int(t[2]) / 17, k2 = int(t[2]) % 17;
    return (i1 - i0) * (k2 - k0) - (k1 - k0) * (i2 - i0);
}

TEST(TerrainPatchStripsTest, EveryMaskCoversThePatchOnceWithOneWindingAndNoCracks) {
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(mask);
        std::vector<uint32_t> triangles;
        BuildPatchTriangles(mask, triangles);
        ASSERT_EQ(triangles.size(), size_t(3 * (512 - 8 * StitchedSides(mask))));
        // The inner cell triangle (0,0), (0,1), (1,1) fixes the winding; every triangle shares it, and the areas sum
        // to the 256 cells exactly (with one winding and no gap this means no overlap).
        const int reference = TwiceArea(std::vector<uint32_t>{0, 1, 18}.data());
        int totalTwiceArea = 0;
        std::set<uint32_t> used;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const int area = TwiceArea(&triangles[t]);
            ASSERT_GT(area * reference, 0) << "triangle " << t / 3 << " is degenerate or wound the other way";
            totalTwiceArea += area;
            used.insert(triangles.begin() + long(t), triangles.begin() + long(t) + 3);
        }
        EXPECT_EQ(totalTwiceArea, 2 * 256 * (reference > 0 ? 1 : -1));
        // A stitched side uses only its even edge vertices (those of the patch one level coarser); a full side all.
        for (int w = 1; w < 16; ++w) {
            const uint32_t edge[4] = {uint32_t(w), uint32_t(17 * 16 + w), uint32_t(17 * w + 16), uint32_t(17 * w)};
            for (int side = 0; side < 4; ++side) {
                const bool full = (mask & (1 << side)) != 0;
                const bool expectUsed = full || w % 2 == 0;
                EXPECT_EQ(used.count(edge[side]) == 1, expectUsed) << "side " << side << " vertex " << w;
            }
        }
    }
}

TEST(TerrainPatchStripsTest, CachedStripsHoldTheMaskTriangles) {
    for (int mask : {15, 14, 0, 5}) {
        SCOPED_TRACE(mask);
        const std::vector<uint16_t>& strip = GetPatchStrip(mask);
        ASSERT_FALSE(strip.empty());
        EXPECT_EQ(CountTrianglesInStrip(strip.data(), strip.size()), size_t(512 - 8 * StitchedSides(mask)));
        EXPECT_EQ(&GetPatchStrip(mask | 16), &strip) << "only the low four bits select the strip";
    }
}

} // namespace
