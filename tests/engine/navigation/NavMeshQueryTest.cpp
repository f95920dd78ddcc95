/*
 * Runs path queries over small generated tile sets and checks the references, statuses and corner
 * points that come back. Most tests load a mesh, build a query on it with a chosen node budget,
 * turn two points into polygon references, step the sliced search to its end and, where turns
 * matter, string the polygon path into corners. The mesh is declared before its query, so the
 * query is destroyed first. A status is a set of bits: a success can carry detail bits, so a test
 * that allows no detail compares the whole value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/runtime/NavGeometry.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

using namespace navfixture;

namespace {

// Reach of the nearest-polygon search on each axis. A point 0.5 above the surface still finds its
// polygon with the 1.0 in y.
const float kExtents[3] = {0.5f, 1.0f, 0.5f};

// A miss shows as 0, because ref starts there and the lookup reports success even when it finds
// nothing.
dtNavRef NearestRef(const dtNavMeshQuery* q, const float* p, const dtQueryFilter& filter) {
    dtNavRef ref = 0;
    float point[3];
    q->findNearestPoly(p, kExtents, &filter, &ref, point);
    return ref;
}

struct PathResult {
    NavStatus status;
    std::vector<dtNavRef> path;
};

// Runs a whole search: ends to references, begin, slices of 10 until the status leaves
// in-progress, then collect. The begin and step statuses are not returned; collectPath gives the
// final one, together with the count that trims the buffer from capacity to the real length.
PathResult FindPath(dtNavMeshQuery* q, const float* a, const float* b, const dtQueryFilter& filter, int capacity = 64) {
    const dtNavRef s = NearestRef(q, a, filter), e = NearestRef(q, b, filter);
    PathResult r{};
    NavStatus st = q->beginPathSearch(s, e, a, b, &filter);
    while (navInProgress(st))
        st = q->stepPathSearch(10, nullptr);
    r.path.resize(static_cast<size_t>(capacity));
    int n = 0;
    r.status = q->collectPath(r.path.data(), &n, capacity);
    r.path.resize(static_cast<size_t>(n));
    return r;
}

struct Corners {
    NavStatus status;
    std::vector<float> points;
    std::vector<uint8_t> flags;
    // Counts the flags, since BuildCorners trims flags to the real number and leaves points at
    // three floats for the full capacity.
    int count() const { return static_cast<int>(flags.size()); }
};

Corners BuildCorners(const dtNavMeshQuery* q, const float* a, const float* b, const std::vector<dtNavRef>& path,
                     int capacity = 16) {
    Corners c{};
    c.points.resize(static_cast<size_t>(capacity) * 3);
    c.flags.resize(static_cast<size_t>(capacity));
    std::vector<dtNavRef> refs(static_cast<size_t>(capacity));
    int n = 0;
    c.status = q->buildCorners(a, b, path.data(), static_cast<int>(path.size()), c.points.data(), c.flags.data(),
                               refs.data(), &n, capacity);
    c.flags.resize(static_cast<size_t>(n));
    return c;
}

// Each polygon must hold a link to the one after it. Paths of zero or one polygon pass, and i + 1
// < size() avoids the unsigned wrap that size() - 1 would give on an empty path.
void ExpectChained(const dtNavMesh& mesh, const std::vector<dtNavRef>& path) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const std::vector<dtNavRef> links = LinkTargets(mesh, path[i]);
        EXPECT_NE(std::find(links.begin(), links.end(), path[i + 1]), links.end()) << "step " << i;
    }
}

TEST(NavMeshQueryTest, NearestPolyFindsTheCellUnderAPointAndNothingOutside) {
    LoadedNavMesh m(FlatSquareSet());
    QueryHolder q(m.mesh, 64);
    dtQueryFilter filter;
    const float p[3] = {5.0f, 0.5f, 5.0f};
    dtNavRef ref = 0;
    float point[3];
    EXPECT_EQ(q->findNearestPoly(p, kExtents, &filter, &ref, point), kNavSuccess);
    EXPECT_EQ(m.mesh->polyIndexOf(ref), 12u);
    EXPECT_FLOAT_EQ(point[1], 0.0f); // lands on the surface
    const float away[3] = {50.0f, 0.0f, 50.0f};
    point[0] = 1.0f;
    EXPECT_EQ(q->findNearestPoly(away, kExtents, &filter, &ref, point), kNavSuccess);
    // A miss is no failure: callers have to test the reference, not the status.
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(point[0], 0.0f);
    // No polygon's flags can match an empty mask, so even the point that hit before now finds
    // nothing.
    filter.includeMask = 0;
    EXPECT_EQ(NearestRef(q.query, p, filter), 0u);
}

TEST(NavMeshQueryTest, StraightPathAcrossTilesHasOnlyItsEnds) {
    LoadedNavMesh m(GridSet(2, 2));
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    const float a[3] = {1.0f, 0.0f, 1.0f}, b[3] = {19.0f, 0.0f, 19.0f};
    const PathResult r = FindPath(q.query, a, b, filter);
    EXPECT_EQ(r.status, kNavSuccess);
    ASSERT_GE(r.path.size(), 3u);
    EXPECT_EQ(r.path.front(), NearestRef(q.query, a, filter));
    EXPECT_EQ(r.path.back(), NearestRef(q.query, b, filter));
    ExpectChained(*m.mesh, r.path);
    const Corners c = BuildCorners(q.query, a, b, r.path);
    EXPECT_EQ(c.status, kNavSuccess);
    // The line from (1, 1) to (19, 19) is free all the way, so the tile borders it crosses add no
    // corner.
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.flags[0], kNavCornerStart);
    EXPECT_EQ(c.flags[1], kNavCornerEnd);
    EXPECT_FLOAT_EQ(c.points[3], 19.0f);
}

TEST(NavMeshQueryTest, PathRoundAWallTurnsAtTheWallsEnd) {
    LoadedNavMesh m(WallSet());
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    // From the south-west to the north-west: the wall (z 4 to 6, x 0 to 8) must be passed at x = 8.
    const float a[3] = {1.0f, 0.0f, 1.0f}, b[3] = {1.0f, 0.0f, 9.0f};
    const PathResult r = FindPath(q.query, a, b, filter);
    ASSERT_EQ(r.status, kNavSuccess);
    ExpectChained(*m.mesh, r.path);
    const Corners c = BuildCorners(q.query, a, b, r.path);
    // The corridor A* picks may need a turn before the wall; the last two turns are the wall's ends.
    ASSERT_GE(c.count(), 4);
    // Counts back from the goal, with points packed x, y, z. With four corners last is 3, the
    // wall's near end is corner 1 (points 3 and 5) and its far end is corner 2 (points 6 and 8).
    const int last = c.count() - 1;
    EXPECT_FLOAT_EQ(c.points[3 * (last - 2) + 0], 8.0f);
    EXPECT_FLOAT_EQ(c.points[3 * (last - 2) + 2], 4.0f);
    EXPECT_FLOAT_EQ(c.points[3 * (last - 1) + 0], 8.0f);
    EXPECT_FLOAT_EQ(c.points[3 * (last - 1) + 2], 6.0f);
    EXPECT_EQ(c.flags[last], kNavCornerEnd);
    // With room for two corners the builder stops at the second and says so.
    const Corners cut = BuildCorners(q.query, a, b, r.path, 2);
    // Running out of room is a success with a detail bit, so testing for success alone would take
    // a cut list for a whole one.
    EXPECT_EQ(cut.status, kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(cut.count(), 2);
}

TEST(NavMeshQueryTest, OnePolygonPathsAndEqualEnds) {
    LoadedNavMesh m(FlatSquareSet());
    QueryHolder q(m.mesh, 64);
    dtQueryFilter filter;
    // Both points lie in one cell, so start and goal share a reference and the path is that single
    // polygon.
    const float a[3] = {4.2f, 0.0f, 4.2f}, b[3] = {5.8f, 0.0f, 5.8f};
    const PathResult r = FindPath(q.query, a, b, filter);
    EXPECT_EQ(r.status, kNavSuccess);
    ASSERT_EQ(r.path.size(), 1u);
    const Corners c = BuildCorners(q.query, a, b, r.path);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.flags[0], kNavCornerStart);
    EXPECT_EQ(c.flags[1], kNavCornerEnd);
    const Corners same = BuildCorners(q.query, a, a, r.path);
    ASSERT_EQ(same.count(), 1);
    EXPECT_EQ(same.flags[0], kNavCornerEnd);
    // A corridor has to hold real references; 0 names no polygon and the builder refuses it.
    const std::vector<dtNavRef> none = {0};
    EXPECT_EQ(BuildCorners(q.query, a, b, none).status, kNavFailure | kNavInvalidParam);

    // Buffers of one: the one-polygon path fills it whole; equal ends give the end corner, other ends the start.
    const PathResult one = FindPath(q.query, a, b, filter, 1);
    EXPECT_EQ(one.status, kNavSuccess);
    EXPECT_EQ(one.path, r.path);
    const Corners sameInOne = BuildCorners(q.query, a, a, r.path, 1);
    ASSERT_EQ(sameInOne.count(), 1);
    EXPECT_EQ(sameInOne.flags[0], kNavCornerEnd);
    // The bit means the buffer is full, not that something was lost: equal ends have one corner in
    // all, yet it is set.
    EXPECT_EQ(sameInOne.status, kNavSuccess | kNavBufferTooSmall);
    const Corners startInOne = BuildCorners(q.query, a, b, r.path, 1);
    ASSERT_EQ(startInOne.count(), 1);
    EXPECT_EQ(startInOne.flags[0], kNavCornerStart);
    EXPECT_EQ(startInOne.points[0], a[0]);
}

TEST(NavMeshQueryTest, PathStatusDetails) {
    LoadedNavMesh m(GridSet(2, 1, 5));
    dtQueryFilter filter;
    const float a[3] = {1.0f, 0.0f, 1.0f}, b[3] = {19.0f, 0.0f, 9.0f};
    {
        // A pool of four nodes cannot hold the search: the out-of-nodes bit rides along with a partial path.
        QueryHolder small(m.mesh, 4);
        const PathResult r = FindPath(small.query, a, b, filter);
        EXPECT_TRUE(navSucceeded(r.status));
        EXPECT_TRUE(navHasDetail(r.status, kNavOutOfNodes));
        EXPECT_TRUE(navHasDetail(r.status, kNavPartialResult));
        EXPECT_FALSE(r.path.empty());
    }
    {
        QueryHolder q(m.mesh, 512);
        const PathResult full = FindPath(q.query, a, b, filter);
        ASSERT_EQ(full.status, kNavSuccess);
        // Exactly the path's length still reports a full buffer.
        const PathResult exact = FindPath(q.query, a, b, filter, static_cast<int>(full.path.size()));
        // So this bit alone does not prove that the path was cut; the collected references equal
        // the full path.
        EXPECT_EQ(exact.status, kNavSuccess | kNavBufferTooSmall);
        EXPECT_EQ(exact.path, full.path);
    }
    {
        // Node budgets of 1 to 3 work as 4; a budget of 0 has no path search at all.
        QueryHolder tiny(m.mesh, 2);
        ASSERT_NE(tiny.query, nullptr);
        EXPECT_TRUE(tiny->hasPathSearch());
        QueryHolder none(m.mesh, 0);
        ASSERT_NE(none.query, nullptr);
        const dtNavRef s = NearestRef(none.query, a, filter);
        EXPECT_NE(s, 0u);
        // Start and goal are the same polygon, and the call is refused even so.
        EXPECT_EQ(none->beginPathSearch(s, s, a, a, &filter), kNavFailure | kNavInvalidParam);
    }
}

TEST(NavMeshQueryTest, UnreachableGoalGivesAPartialPathTowardsIt) {
    LoadedNavMesh m(IslandsSet());
    ASSERT_EQ(m.status, kNavSuccess);
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    // The connection's flag is 1 << 2 = 4, and 4 & 1 = 0, so the filter turns it down.
    filter.includeMask = 1; // the connection (area 2) is not admitted
    const float a[3] = {1.0f, 0.0f, 5.0f}, b[3] = {18.0f, 0.0f, 5.0f};
    const PathResult r = FindPath(q.query, a, b, filter);
    EXPECT_EQ(r.status, kNavSuccess | kNavPartialResult);
    ASSERT_FALSE(r.path.empty());
    float p[3];
    // The partial path ends at the polygon nearest the goal; the goal's closest point within it
    // lies on the island's edge at x = 8.
    ASSERT_EQ(q->nearestPointInPoly(r.path.back(), b, p), kNavSuccess);
    EXPECT_FLOAT_EQ(p[0], 8.0f); // the west island's cell nearest the goal
}

TEST(NavMeshQueryTest, PathCrossesABakedConnectionAndItsCorner) {
    LoadedNavMesh m(IslandsSet());
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    const float a[3] = {1.0f, 0.0f, 5.0f}, b[3] = {18.0f, 0.0f, 5.0f};
    const PathResult r = FindPath(q.query, a, b, filter);
    ASSERT_EQ(r.status, kNavSuccess);
    ExpectChained(*m.mesh, r.path);
    int connections = 0;
    // Adds 1 for a reference to baked connection 0 and 0 for the others, so the sum shows the gap
    // is crossed once.
    for (dtNavRef ref : r.path)
        connections += m.mesh->connectionIndex(ref) == 0;
    EXPECT_EQ(connections, 1);
    const Corners c = BuildCorners(q.query, a, b, r.path);
    bool offMesh = false;
    for (uint8_t f : c.flags)
        offMesh |= (f & kNavCornerOffMesh) != 0;
    EXPECT_TRUE(offMesh);

    // Switched off, the connection is no longer a way across; its cost override is stored as -1 when negative.
    const dtNavRef con = m.mesh->connectionRef(0, 0);
    EXPECT_EQ(m.mesh->setConnectionActive(con, 0), kNavSuccess);
    EXPECT_EQ(FindPath(q.query, a, b, filter).status, kNavSuccess | kNavPartialResult);
    EXPECT_EQ(m.mesh->setConnectionActive(con, 1), kNavSuccess);
    EXPECT_EQ(m.mesh->tileSlot(0)->polygons[m.mesh->polyIndexOf(con)].flags, 1u << 2);
    EXPECT_EQ(m.mesh->setConnectionCost(con, -5.0f), kNavSuccess);
    EXPECT_EQ(m.mesh->tileSlot(0)->connections[0].costOverride, -1.0f);
    EXPECT_EQ(m.mesh->setConnectionCost(m.mesh->tileRefBase(m.mesh->tileSlot(0)), 2.0f), kNavFailure);
}

TEST(NavMeshQueryTest, RuntimeLinksJoinIslandsAndReuseFreedRecords) {
    LoadedNavMesh m(IslandsSet());
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    filter.includeMask = 1 | (1u << 3); // ground and layer 3, not the baked connection's layer 2
    const float a[3] = {1.0f, 0.0f, 3.0f}, b[3] = {18.0f, 0.0f, 3.0f};
    // Shows that the islands are apart under this filter before the link exists; otherwise the
    // path found later would prove nothing.
    ASSERT_EQ(FindPath(q.query, a, b, filter).status, kNavSuccess | kNavPartialResult);

    const float from[3] = {7.8f, 0.0f, 3.0f}, to[3] = {12.2f, 0.0f, 3.0f};
    const dtNavRef link = m.mesh->addRuntimeLink(from, to, 77, true, 3);
    ASSERT_NE(link, 0u);
    uint32_t owner = 0;
    EXPECT_EQ(m.mesh->connectionOwner(link, &owner), kNavSuccess);
    EXPECT_EQ(owner, 77u);
    const PathResult r = FindPath(q.query, a, b, filter);
    ASSERT_EQ(r.status, kNavSuccess);
    EXPECT_NE(std::find(r.path.begin(), r.path.end(), link), r.path.end());

    // The first link made the pool of 4; the fifth grows it to 8.
    EXPECT_EQ(m.mesh->dynamicData(0).connPoolCapacity, 4);
    std::vector<dtNavRef> more;
    for (int i = 0; i < 4; ++i) {
        // At i = 2 the ends equal those of the first link, and the add still succeeds: duplicates
        // are not merged or refused.
        const float s[3] = {7.8f, 0.0f, 1.0f + i}, e[3] = {12.2f, 0.0f, 1.0f + i};
        more.push_back(m.mesh->addRuntimeLink(s, e, 0, false, 3));
        EXPECT_NE(more.back(), 0u);
    }
    EXPECT_EQ(m.mesh->dynamicData(0).connPoolCapacity, 8);
    for (dtNavRef r2 : more)
        m.mesh->removeRuntimeLink(r2);

    m.mesh->removeRuntimeLink(link);
    EXPECT_EQ(FindPath(q.query, a, b, filter).status, kNavSuccess | kNavPartialResult);
    // A reference is not unique over time: link was the last one freed, and the same add now
    // returns the same value.
    const dtNavRef again = m.mesh->addRuntimeLink(from, to, 77, true, 3);
    EXPECT_EQ(again, link);

    // Ends too far from the mesh are refused.
    const float offMesh[3] = {7.8f, 3.0f, 3.0f};
    EXPECT_EQ(m.mesh->addRuntimeLink(offMesh, to, 1, true, 3), 0u);

    // Removing a reference of no tile changes nothing; one of a live tile that names no runtime link (a baked
    // polygon) changes only the revision.
    const int32_t revision = m.mesh->revision();
    m.mesh->removeRuntimeLink(0);
    EXPECT_EQ(m.mesh->revision(), revision);
    m.mesh->removeRuntimeLink(NearestRef(q.query, a, filter));
    EXPECT_EQ(m.mesh->revision(), revision + 1);
}

TEST(NavMeshQueryTest, SearchFailsWhenItsTilesAreReplacedBetweenSlices) {
    LoadedNavMesh m(GridSet(2, 1));
    QueryHolder q(m.mesh, 512);
    dtQueryFilter filter;
    const float a[3] = {1.0f, 0.0f, 1.0f}, b[3] = {19.0f, 0.0f, 9.0f};
    const dtNavRef s = NearestRef(q.query, a, filter), e = NearestRef(q.query, b, filter);
    ASSERT_EQ(q->beginPathSearch(s, e, a, b, &filter), kNavInProgress);
    ASSERT_EQ(m.mesh->dropTile(e, nullptr, nullptr), kNavSuccess);
    // The goal's tile is gone, so the search has to notice the change and fail rather than go on
    // with old references.
    EXPECT_EQ(q->stepPathSearch(100, nullptr), kNavFailure);
    dtNavRef path[8];
    // A nonzero start value shows that a failed collect resets the count to 0.
    int n = 5;
    EXPECT_EQ(q->collectPath(path, &n, 8), kNavFailure);
    EXPECT_EQ(n, 0);
}

} // namespace
