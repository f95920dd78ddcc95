#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/math/Vector3.h"

class AABB;
template <typename T> class DynamicArray;

// One segment of a batched ray query of the physics module. The leading word belongs to the caller (it identifies
// the query); the operations here read only the end points.
struct RaySegment {
    int32_t id = 0;
    Vector3f start;
    Vector3f end;
};

// Min and max over both end points of every segment of a batch. With no segments min is +infinity and max
// -infinity on every axis, the empty box.
void ComputeRaySegmentBounds(const DynamicArray<RaySegment>& segments, Vector3f& outMin, Vector3f& outMax);

// Whether the segment's bounding box overlaps (or touches) any of the first count boxes, tested in order.
bool RaySegmentBoxOverlapsAny(const RaySegment& segment, const AABB* boxes, int count);
