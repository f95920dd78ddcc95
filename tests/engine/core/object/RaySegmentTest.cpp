/*
 * Checks the common bounds of a batch of ray segments, and the overlap of one segment with a list
 * of boxes, against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/AABB.h"
#include "engine/core/object/hooks/RaySegment.h"
#include "engine/core/utility/DynamicArray.h"

TEST(RaySegment, BoundsCoverBothEndsOfEverySegmentOfTheBatch) {
    const RaySegment first = {7, Vector3f(1, 5, -2), Vector3f(3, 0, 4)};
    DynamicArray<RaySegment> batch = {first};
    Vector3f lo, hi;
    ComputeRaySegmentBounds(batch, lo, hi);
    // Each axis is taken separately, so the corner mixes both ends: x from the first point, y from
    // the second.
    EXPECT_EQ(lo, Vector3f(1, 0, -2));
    EXPECT_EQ(hi, Vector3f(3, 5, 4));

    batch.push_back({0, Vector3f(-4, 9, 0), Vector3f(2, 1, 1)});
    ComputeRaySegmentBounds(batch, lo, hi);
    EXPECT_EQ(lo, Vector3f(-4, 0, -2));
    EXPECT_EQ(hi, Vector3f(3, 9, 4));
}

TEST(RaySegment, BoundsOfNoSegmentsAreTheEmptyBox) {
    Vector3f lo, hi;
    ComputeRaySegmentBounds(DynamicArray<RaySegment>(), lo, hi);
    // Low at plus infinity and high at minus infinity is the neutral start: the first point merged
    // in replaces both.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(std::isinf(lo[axis]) && lo[axis] > 0);
        EXPECT_TRUE(std::isinf(hi[axis]) && hi[axis] < 0);
    }
}

TEST(RaySegment, BoxOverlapUsesTheSegmentsBoundingBox) {
    // The segment's box runs from (0,0,0) to (2,2,2) whichever way the segment points.
    const RaySegment segment = {0, Vector3f(2, 0, 2), Vector3f(0, 2, 0)};
    // Boxes are given as centre and half-size: centre 3 with half-size 1 starts at x = 2 and
    // touches, which counts as overlap; centre 3.5 starts at 2.5 and misses.
    struct Case {
        const char* what;
        AABB box;
        bool overlaps;
    } cases[] = {
        {"inside", AABB(Vector3f(1, 1, 1), Vector3f(0.1f, 0.1f, 0.1f)), true},
        {"touching one face", AABB(Vector3f(3, 1, 1), Vector3f(1, 1, 1)), true},
        {"just apart on x", AABB(Vector3f(3.5f, 1, 1), Vector3f(1, 1, 1)), false},
        {"apart on z only", AABB(Vector3f(1, 1, -2), Vector3f(1, 1, 1)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaySegmentBoxOverlapsAny(segment, &c.box, 1), c.overlaps) << c.what;

    // The miss is put first, so the answer depends on whether the second box is looked at.
    const AABB boxes[2] = {cases[2].box, cases[0].box};
    EXPECT_TRUE(RaySegmentBoxOverlapsAny(segment, boxes, 2)) << "any of the boxes";
    EXPECT_FALSE(RaySegmentBoxOverlapsAny(segment, boxes, 1)) << "only the first count boxes";
    EXPECT_FALSE(RaySegmentBoxOverlapsAny(segment, boxes, 0));
}
