/*
 * Drives obstacle carving from registration to the finished tile: a box is added to the carver,
 * CarveTiles takes its snapshot and rewrites tiles of the live mesh, and the result is probed with
 * queries or read straight from tile data. The baked tile set is passed again on each call, and a
 * tile the box has left returns to that form. Box, carver and mesh keep state from call to call,
 * so the steps inside a test depend on their order. Each test loads a mesh of its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/navigation/carving/NavMeshCarving.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

using namespace navfixture;

namespace {

// An axis-aligned box obstacle that asks to be cut whenever it was moved.
struct BoxSource : CarveSource {
    BoxSource(float x, float z, float half) { Place(x, z, half); }
    void Place(float x, float z, float half) {
        std::memset(&shape, 0, sizeof(shape));
        // Ones on the diagonal and the position in elements 12 and 14 make a pure translation; the
        // height stays 0, the level the probes use.
        shape.matrix[0] = shape.matrix[5] = shape.matrix[10] = shape.matrix[15] = 1.0f;
        shape.matrix[12] = x;
        shape.matrix[14] = z;
        shape.extents[0] = shape.extents[1] = shape.extents[2] = half;
        dirty = true;
    }
    bool needsRecarve() const override { return dirty; }
    // Taking the snapshot also clears the request, so a second CarveTiles without a Place in
    // between finds nothing to do and returns 0.
    void takeCarveSnapshot(CarveShape& out) override {
        out = shape;
        dirty = false;
    }
    CarveShape shape;
    bool dirty = true;
    // Written through the address given to AddObstacle and set back to -1 by RemoveObstacle, so
    // the box must not move in memory while it is registered.
    int index = -1;
};

// Answers 0 when no polygon lies within the tiny search box. Its half-width of 0.05 keeps a probe
// from reaching over a hole's edge: at x = 3.2 it spans 3.15 to 3.25, short of 3.5.
dtNavRef RefNear(dtNavMesh* mesh, float x, float z) {
    QueryHolder q(mesh, 0);
    dtQueryFilter filter;
    const float p[3] = {x, 0.0f, z}, e[3] = {0.05f, 1.0f, 0.05f};
    dtNavRef ref = 0;
    float point[3];
    q->findNearestPoly(p, e, &filter, &ref, point);
    return ref;
}

// Off-mesh connections are stored as polygons too, so they are subtracted; a slot without a tile
// counts as 0.
int GroundPolygons(const dtNavMesh& mesh, int slot) {
    const dtMeshTile* t = mesh.tileSlot(slot);
    return t->header ? t->header->polygonCount - t->header->connectionCount : 0;
}

TEST(CarvingTest, AnObstacleCutsAHoleThatHealsWhenItLeaves) {
    const std::vector<uint8_t> set = GridSet(2, 1, 5);
    LoadedNavMesh m(set);
    NavMeshCarving carving;
    BoxSource box(5.0f, 5.0f, 1.0f);
    carving.AddObstacle(&box, &box.index);
    EXPECT_EQ(carving.CarveTiles(m.mesh, set.data(), set.size()), 1);
    EXPECT_EQ(RefNear(m.mesh, 5.0f, 5.0f), 0u);  // inside the grown box (3.5 to 6.5)
    EXPECT_NE(RefNear(m.mesh, 3.2f, 5.0f), 0u);  // outside it
    EXPECT_NE(RefNear(m.mesh, 15.0f, 5.0f), 0u); // the other tile is untouched
    EXPECT_EQ(carving.CarveTiles(m.mesh, set.data(), set.size()), 0); // nothing changed

    // The carved tile still links to its neighbour and paths go round the hole.
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    const float a[3] = {1.0f, 0.0f, 5.0f}, b[3] = {19.0f, 0.0f, 5.0f};
    const float e[3] = {0.5f, 1.0f, 0.5f};
    dtNavRef s = 0, t = 0;
    float sp[3], tp[3];
    q->findNearestPoly(a, e, &filter, &s, sp);
    q->findNearestPoly(b, e, &filter, &t, tp);
    ASSERT_EQ(q->beginPathSearch(s, t, sp, tp, &filter), kNavInProgress);
    EXPECT_EQ(q->stepPathSearch(1000, nullptr), kNavSuccess);
    dtNavRef path[64];
    int n = 0;
    EXPECT_EQ(q->collectPath(path, &n, 64), kNavSuccess);
    float corners[8 * 3];
    uint8_t flags[8];
    int nc = 0;
    q->buildCorners(sp, tp, path, n, corners, flags, nullptr, &nc, 8);
    // An unblocked straight path has two corners, its start and its end, so a third proves a
    // detour.
    EXPECT_GE(nc, 3); // turns at the hole's corners

    // Moved into the other tile: the first is restored to its baked form, the second cut.
    const int carvedCount = GroundPolygons(*m.mesh, 0);
    box.Place(15.0f, 5.0f, 1.0f);
    // Two tiles change here but the result is 1, so it is not a count of the tiles touched.
    EXPECT_EQ(carving.CarveTiles(m.mesh, set.data(), set.size()), 1);
    EXPECT_NE(RefNear(m.mesh, 5.0f, 5.0f), 0u);
    EXPECT_EQ(RefNear(m.mesh, 15.0f, 5.0f), 0u);
    EXPECT_NE(GroundPolygons(*m.mesh, 0), carvedCount);
    // The baked tile has 5 x 5 cells, one polygon each.
    EXPECT_EQ(GroundPolygons(*m.mesh, 0), 25);

    // Removed: its last area is restored.
    EXPECT_EQ(carving.RemoveObstacle(&box.index), 0);
    EXPECT_EQ(box.index, -1);
    // Removal alone leaves the hole in place; the next CarveTiles heals it.
    EXPECT_EQ(carving.CarveTiles(m.mesh, set.data(), set.size()), 1);
    EXPECT_NE(RefNear(m.mesh, 15.0f, 5.0f), 0u);
}

TEST(CarvingTest, CutsDoNotDependOnRegistrationOrder) {
    const std::vector<uint8_t> set = GridSet(1, 1, 5);
    auto carve = [&](bool swapped) {
        LoadedNavMesh m(set);
        NavMeshCarving carving;
        // Grown by 0.5 as above, a covers x 2.8 to 5.2 and b covers 4.1 to 6.9, and they meet in z
        // as well. Only overlapping cuts can show an effect of their order.
        BoxSource a(4.0f, 4.0f, 0.7f), b(5.5f, 6.0f, 0.9f);
        if (swapped) {
            carving.AddObstacle(&b, &b.index);
            carving.AddObstacle(&a, &a.index);
        } else {
            carving.AddObstacle(&a, &a.index);
            carving.AddObstacle(&b, &b.index);
        }
        carving.CarveTiles(m.mesh, set.data(), set.size());
        const dtMeshTile* t = m.mesh->tileSlot(0);
        // The bytes are copied out because the mesh dies with this call.
        return std::vector<uint8_t>(t->data, t->data + t->dataSize);
    };
    const std::vector<uint8_t> first = carve(false);
    EXPECT_EQ(first, carve(true));
    // Two empty results would also compare equal.
    EXPECT_NE(first.size(), 0u);
}

TEST(CarvingTest, CarvedPiecesAreConvexLinkedAndCarryFanDetail) {
    const std::vector<uint8_t> set = GridSet(1, 1, 1); // one 10 x 10 square
    LoadedNavMesh m(set);
    NavMeshCarving carving;
    // The hole lies wholly inside the single square, so what remains is a ring, which no single
    // convex polygon can cover.
    BoxSource box(5.0f, 5.0f, 1.0f);
    carving.AddObstacle(&box, &box.index);
    ASSERT_EQ(carving.CarveTiles(m.mesh, set.data(), set.size()), 1);
    const dtMeshTile* t = m.mesh->tileSlot(0);
    ASSERT_NE(t->header, nullptr);
    const int n = t->header->polygonCount;
    EXPECT_GE(n, 4); // a ring of pieces round the hole
    EXPECT_EQ(t->header->treeNodeCount, 0);
    int linked = 0;
    for (int p = 0; p < n; ++p) {
        const dtNavPoly& poly = t->polygons[p];
        EXPECT_LE(poly.vertexCount, 6);
        const dtDetailSubMesh& sub = t->detailSubMeshes[p];
        // A fan over n vertices has n - 2 triangles: 4 for a hexagon.
        EXPECT_EQ(sub.triangleCount, poly.vertexCount - 2);
        EXPECT_EQ(t->detailTriangles[sub.triangleBase].edgeFlags & 1, 1);
        // Values from 1 to 0x7FFF name a polygon of the same tile, plus one; 0 is a border, and
        // the high bit marks a link out of the tile.
        for (int k = 0; k < poly.vertexCount; ++k)
            linked += poly.neighbours[k] >= 1 && poly.neighbours[k] <= 0x7FFF;
    }
    EXPECT_GT(linked, 0); // welded pieces name each other
}

} // namespace
