/*
 * Computes axis-aligned bounds from the end points of ray segments, for a whole batch or for one
 * segment tested against boxes.
 */
#include "engine/core/object/hooks/RaySegment.h"

#include <limits>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Intersection.h"
#include "engine/core/utility/DynamicArray.h"

void ComputeRaySegmentBounds(const DynamicArray<RaySegment>& segments, Vector3f& outMin, Vector3f& outMax) {
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf);
    Vector3f hi(-inf, -inf, -inf);
    for (const RaySegment& segment : segments) {
        lo = Min(Min(lo, segment.start), segment.end);
        hi = Max(Max(hi, segment.start), segment.end);
    }
    outMin = lo;
    outMax = hi;
}

bool RaySegmentBoxOverlapsAny(const RaySegment& segment, const AABB* boxes, int count) {
    const Vector3f half = (segment.end - segment.start) * 0.5f;
    // Abs keeps the extent non-negative whichever way the segment points: from x = 4 to x = 0,
    // half is -2, the centre 2 and the extent 2.
    const AABB segmentBox(segment.start + half, Abs(half));
    for (int i = 0; i < count; ++i) {
        if (IntersectAABBAABB(segmentBox, boxes[i]))
            return true;
    }
    return false;
}
