/*
 * Runs the surface queries over small meshes of known geometry, so that stopping points,
 * fractions, costs and counts can be worked out by hand. Each test loads a tile set, builds a
 * query on the mesh, finds its start polygon and passes that reference to the query under test.
 * The query holder is declared after the mesh it is built on and is therefore destroyed first.
 * Statuses are compared whole, so a missing or extra detail bit beside success or failure fails
 * the check.
 */
#include <gtest/gtest.h>

#include "engine/navigation/runtime/NavGeometry.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

using namespace navfixture;

namespace {

// ref is preset to 0 and the status is dropped, so a lookup that leaves ref alone returns 0, the
// value the queries refuse as a start. The narrow extents keep the search close to p.
dtNavRef RefAt(const dtNavMeshQuery* q, const float* p, const dtQueryFilter& filter) {
    const float e[3] = {0.5f, 1.0f, 0.5f};
    dtNavRef ref = 0;
    float point[3];
    q->findNearestPoly(p, e, &filter, &ref, point);
    return ref;
}

TEST(SurfaceQueryTest, SlideStaysOnTheMesh) {
    LoadedNavMesh m(WallSet());
    QueryHolder q(m.mesh, 0);
    dtQueryFilter filter;
    const float start[3] = {3.0f, 0.0f, 3.0f};
    const dtNavRef ref = RefAt(q.query, start, filter);
    dtNavRef visited[16];
    int n = 0;
    float out[3];
    // Inside the start polygon: the target itself and one polygon.
    const float near[3] = {3.5f, 0.0f, 3.5f};
    EXPECT_EQ(q->slideAlongSurface(ref, start, near, &filter, out, visited, &n, 16), kNavSuccess);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(out[0], 3.5f);
    // Into the wall: stopped on its edge at z = 4, the last visited polygon owning that edge.
    const float into[3] = {3.0f, 0.0f, 5.0f};
    // The target lies 1 unit beyond the edge and straight across it, so no sideways movement
    // remains and x stays at 3.
    EXPECT_EQ(q->slideAlongSurface(ref, start, into, &filter, out, visited, &n, 16), kNavSuccess);
    EXPECT_FLOAT_EQ(out[2], 4.0f);
    EXPECT_FLOAT_EQ(out[0], 3.0f);
    // A point 0.1 in front of the wall identifies the polygon that owns the edge, without relying
    // on polygon numbering.
    const float below[3] = {3.0f, 0.0f, 3.9f};
    EXPECT_EQ(visited[n - 1], RefAt(q.query, below, filter));
    // Capacity reached: success with a full buffer.
    EXPECT_EQ(q->slideAlongSurface(ref, start, into, &filter, out, visited, &n, 1), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(q->slideAlongSurface(0, start, into, &filter, out, visited, &n, 16), kNavFailure | kNavInvalidParam);
}

TEST(SurfaceQueryTest, RaysStopAtWallsAndPassOverOpenMesh) {
    LoadedNavMesh m(WallSet());
    QueryHolder q(m.mesh, 0);
    dtQueryFilter filter;
    const float start[3] = {3.0f, 0.0f, 1.0f};
    const dtNavRef ref = RefAt(q.query, start, filter);
    // hit is preset to -1, which no point on these rays has as a coordinate, so the test can tell
    // whether castRay wrote to it.
    float t, hit[3] = {-1, -1, -1}, normal[3];
    dtNavRef visited[16];
    int n = 0;
    const float open[3] = {9.0f, 0.0f, 3.0f};
    EXPECT_EQ(q->castRay(ref, start, open, &filter, &t, hit, normal, visited, &n, 16), kNavSuccess);
    // A ray that reaches its end reports kNavFloatMax here, not 1; castRayWithCost below reports 1
    // for the same case.
    EXPECT_EQ(t, kNavFloatMax);
    EXPECT_EQ(hit[0], -1.0f); // not written without a wall
    EXPECT_GE(n, 2);
    const float blocked[3] = {3.0f, 0.0f, 9.0f};
    EXPECT_EQ(q->castRay(ref, start, blocked, &filter, &t, hit, normal, visited, &n, 16), kNavSuccess);
    // The ray runs from z 1 to z 9 and meets the wall at z 4: (4 - 1) / 8 = 0.375. The normal
    // points back towards the start, hence -1 in z.
    EXPECT_NEAR(t, 3.0f / 8.0f, 1e-5f);
    EXPECT_NEAR(hit[2], 4.0f, 1e-5f);
    EXPECT_NEAR(normal[2], -1.0f, 1e-5f);
}

TEST(SurfaceQueryTest, RayCostSumsLayerCostsAndStopsAtExcludedPolygons) {
    // 2 x 1 tiles of 5 x 5 cells; the second tile's polygons are layer 1 with flags 2.
    TileDesc west = GridTile(0, 0, 10.0f, 5), east = GridTile(1, 0, 10.0f, 5);
    for (PolyDesc& p : east.polys)
        p.area = 1, p.flags = 2;
    LoadedNavMesh m(BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(west)},
                                                     {TileRefFor(1, 256, 1024), BuildTile(east)}}));
    ASSERT_EQ(m.status, kNavSuccess);
    QueryHolder q(m.mesh, 0);
    dtQueryFilter filter;
    filter.areaCost[1] = 3.0f;
    const float start[3] = {5.0f, 0.0f, 5.0f}, end[3] = {15.0f, 0.0f, 5.0f};
    const dtNavRef ref = RefAt(q.query, start, filter);
    float t, normal[3], cost, height;
    uint32_t flags;
    EXPECT_EQ(q->castRayWithCost(ref, start, end, &filter, &t, normal, &flags, &cost, &height), kNavSuccess);
    // The ray covers x 5 to 15 and crosses the border at x 10, so 5 units cost 1 each and 5 cost 3
    // each, 20 in all. The flags are those of the polygon it ends in.
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(flags, 2u);
    EXPECT_NEAR(cost, 5.0f * 1.0f + 5.0f * 3.0f, 1e-4f);
    EXPECT_EQ(normal[0], 0.0f);
    // The east polygons have flags 2, and 2 & 1 is 0, so they are now excluded. The ray stops at
    // the border after 5 of 10 units, t = 0.5, with the cost set to kNavFloatMax and the flags
    // naming the polygon that blocked it.
    filter.includeMask = 1;
    EXPECT_EQ(q->castRayWithCost(ref, start, end, &filter, &t, normal, &flags, &cost, nullptr), kNavSuccess);
    EXPECT_EQ(cost, kNavFloatMax);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(flags, 2u);
    const float past[3] = {25.0f, 0.0f, 5.0f};
    // Mask 3 admits both tiles again. The mesh ends at x 20, so the ray from 5 to 25 stops after
    // 15 of 20 units, t = 0.75.
    filter.includeMask = 3;
    EXPECT_EQ(q->castRayWithCost(ref, start, past, &filter, &t, normal, &flags, &cost, nullptr), kNavSuccess);
    EXPECT_EQ(flags, 0u); // stopped by the outer wall
    EXPECT_NEAR(t, 0.75f, 1e-5f);
}

TEST(SurfaceQueryTest, NeighbourhoodWithinARadius) {
    LoadedNavMesh m(FlatSquareSet());
    QueryHolder q(m.mesh, 0);
    dtQueryFilter filter;
    const float c[3] = {5.0f, 0.0f, 5.0f};
    const dtNavRef ref = RefAt(q.query, c, filter);
    dtNavRef refs[32], parents[32];
    int n = -1;
    // With no capacity not even the start polygon fits; n begins at -1 to show that the count is
    // still written.
    EXPECT_EQ(q->gatherNeighbourhood(ref, c, 1.5f, &filter, refs, parents, &n, 0), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(q->gatherNeighbourhood(ref, c, 1.2f, &filter, refs, parents, &n, 32), kNavSuccess);
    EXPECT_EQ(n, 5); // the centre cell and its four edge neighbours; the diagonal cells' portals are 1.41 away
    EXPECT_EQ(refs[0], ref);
    // The start polygon comes first and has no parent, which is stored as 0.
    EXPECT_EQ(parents[0], 0u);
    for (int i = 1; i < n; ++i)
        EXPECT_EQ(parents[i], ref);
}

TEST(SurfaceQueryTest, WallSegmentsOfBorderEdgesFollowTheirLinks) {
    // A 10-unit tile next to a tile whose polygon covers only z 0 to 5 of the shared border.
    TileDesc a, b;
    a.vertices = {0, 0, 0, 0, 0, 10, 10, 0, 10, 10, 0, 0};
    // The corners run (0,0), (0,10), (10,10), (10,0) in x and z, so edge 2 is the +x side. Its
    // mark combines kNavBorderEdge with side 0; the facing edge of b carries side 4, the opposite
    // direction. A plain 0 is a wall.
    a.polys.push_back({{0, 1, 2, 3}, {0, 0, uint16_t(kNavBorderEdge | 0), 0}});
    b.x = 1;
    b.vertices = {10, 0, 0, 10, 0, 5, 20, 0, 5, 20, 0, 0};
    b.polys.push_back({{0, 1, 2, 3}, {uint16_t(kNavBorderEdge | 4), 0, 0, 0}});
    LoadedNavMesh m(BuildTileSet(GridParams(10.0f), {{TileRefFor(0, 256, 1024), BuildTile(a)},
                                                     {TileRefFor(1, 256, 1024), BuildTile(b)}}));
    ASSERT_EQ(m.status, kNavSuccess);
    QueryHolder q(m.mesh, 0);
    dtQueryFilter filter;
    const dtNavRef ref = m.mesh->tileRefBase(m.mesh->tileSlot(0));
    // A segment takes six floats, two end points of three, so z sits at offsets 2 and 5.
    float segs[16 * 6];
    dtNavRef segRefs[16];
    int n = 0;
    EXPECT_EQ(q->collectWallSegments(ref, &filter, segs, segRefs, &n, 16), kNavSuccess);
    // Three plain walls, then on the +x edge (running from z 10 to z 0) the portal to b and the wall beyond it.
    ASSERT_EQ(n, 5);
    int portals = 0, walls = 0;
    for (int i = 0; i < n; ++i) {
        if (segRefs[i] != 0) {
            ++portals;
            EXPECT_EQ(segRefs[i], m.mesh->tileRefBase(m.mesh->tileSlot(1)));
            // Taking the smaller and larger z makes the check independent of the direction in
            // which the segment is stored.
            EXPECT_NEAR(std::min(segs[i * 6 + 2], segs[i * 6 + 5]), 0.0f, 0.05f);
            EXPECT_NEAR(std::max(segs[i * 6 + 2], segs[i * 6 + 5]), 5.0f, 0.05f);
        } else {
            ++walls;
        }
    }
    EXPECT_EQ(portals, 1);
    EXPECT_EQ(walls, 4);
    EXPECT_EQ(q->collectWallSegments(ref, &filter, segs, segRefs, &n, 2), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(q->collectWallSegments(ref, &filter, segs, nullptr, &n, 16), kNavSuccess);
    EXPECT_EQ(n, 4); // without references only walls
}

} // namespace
