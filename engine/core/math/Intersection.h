#pragma once

class AABB;
class Ray;

// True when the boxes overlap on all three axes: the distance between the centres is at most the sum of the
// extents, so boxes that only touch overlap.
bool IntersectAABBAABB(const AABB& a, const AABB& b);

// Slab test of a ray against a box. True when the ray meets the box; `entry` (and `exit`) receive the distances
// along the ray where it enters and leaves it (the entry is negative when the origin is inside). A zero direction
// component gives infinities, as the arithmetic does, and the other axes decide.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry, float* exit);
