#pragma once

#include <cmath>

#include "engine/core/math/AABB.h"

class Ray;

// True when the boxes overlap on all three axes: the distance between the centres is at most the sum of the
// extents, so boxes that only touch overlap. Inline: light culling runs it per visible object and light.
inline bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(a.m_Center[axis] - b.m_Center[axis]) > a.m_Extent[axis] + b.m_Extent[axis])
            return false;
    }
    return true;
}

// Slab test of a ray against a box. True when the ray meets the box; `entry` (and `exit`) receive the distances
// along the ray where it enters and leaves it (the entry is negative when the origin is inside). A zero direction
// component gives infinities, as the arithmetic does, and the other axes decide.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry, float* exit);
