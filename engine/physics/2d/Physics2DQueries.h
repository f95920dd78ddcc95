#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

class Collider2D;

// One hit of a 2D ray cast. The caller owns the lists the queries return.
struct RaycastHit2D {
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0;
    float fraction = 0;
    Collider2D* collider = nullptr;
};

// Every collider the segment crosses (one hit each, its nearest fixture's), by ascending fraction. With
// "m_RaycastsStartInColliders" the colliders containing the origin come first with fraction 0. Depth limits are
// inclusive and may come in either order.
std::vector<RaycastHit2D> Raycast2D(const Vector2f& origin, const Vector2f& end, uint32_t layerMask, float minDepth,
                                   float maxDepth);
// Along a direction for a distance; an infinite distance casts 100000 units and reports fractions as distances.
std::vector<RaycastHit2D> RaycastAll2D(const Vector2f& origin, const Vector2f& direction, float distance,
                                       uint32_t layerMask, float minDepth, float maxDepth);
// A 3D ray met by the colliders at their own depth, nearest along the ray first.
std::vector<RaycastHit2D> GetRayIntersectionAll2D(const Vector3f& origin, const Vector3f& direction, float distance,
                                                  uint32_t layerMask);

// The buffer forms: at most `count` hits, nearest first, written into `buffer`; the rest of it is left as it was.
// A count of 0 casts nothing. Result: the number written.
int RaycastNonAlloc2D(const Vector2f& origin, const Vector2f& direction, float distance, uint32_t layerMask,
                      float minDepth, float maxDepth, RaycastHit2D* buffer, int count);
int GetRayIntersectionNonAlloc2D(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t layerMask,
                                 RaycastHit2D* buffer, int count);
// The collider containing the point with the smallest depth, or null.
Collider2D* OverlapPoint2D(const Vector2f& point, uint32_t layerMask, float minDepth, float maxDepth);
