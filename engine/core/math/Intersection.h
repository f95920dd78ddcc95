#pragma once

class AABB;

// True when the boxes overlap on all three axes: the distance between the centres is at most the sum of the
// extents, so boxes that only touch overlap.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
