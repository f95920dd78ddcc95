#pragma once

#include <cmath>

#include "engine/core/math/AABB.h"

class Ray;

// True when the boxes overlap on all three axes: the distance between the centres is at most the sum of the
// extents, so boxes that only touch overlap. Inline: light culling runs it per visible object and light.
// The three axes are tested without early exits: with scattered boxes the exits were mispredicted more often than
// not (light culling runs this per object and light).
inline bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    const bool x = std::fabs(a.m_Center.x - b.m_Center.x) > a.m_Extent.x + b.m_Extent.x;
    const bool y = std::fabs(a.m_Center.y - b.m_Center.y) > a.m_Extent.y + b.m_Extent.y;
    const bool z = std::fabs(a.m_Center.z - b.m_Center.z) > a.m_Extent.z + b.m_Extent.z;
    return !(int(x) | int(y) | int(z));
}

// Slab test of a ray against a box. True when the ray meets the box; `entry` (and `exit`) receive the distances
// along the ray where it enters and leaves it (the entry is negative when the origin is inside). A zero direction
// component gives infinities, as the arithmetic does, and the other axes decide.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry, float* exit);
