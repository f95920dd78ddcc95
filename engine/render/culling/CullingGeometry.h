#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

class AABB;
class Matrix4x4f;
class MinMaxAABB;
class Ray;

// Geometric tests shared by culling and picking: boxes, spheres, rays and segments against planes and each other,
// and the geometry light volumes and shadow maps are fitted with (frustum corners and slices, spot pyramids, clipped
// polygons, bounding spheres). Free functions without state, safe on any thread. The box
// against box and ray against box tests are the core's (engine/core/math/Intersection.h).

// dot(normal, p) + distance is the signed distance of p (positive in front); the normal need not be unit length.
struct Plane {
    Vector3f normal;
    float distance = 0.0f;

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
    // Scales the plane so that its normal has unit length (a zero normal is left as it is).
    void Normalize();
};

struct Sphere {
    Vector3f center;
    float radius = 0.0f;
};

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);
// Two-sided: a ray in the triangle's plane never hits it; a hit on an edge counts.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* distance);
// Touching does not count as overlap.
bool IntersectAABBAABBStrict(const AABB& a, const AABB& b);
// A sphere that only touches the box does not overlap it.
bool IntersectSphereAABB(const AABB& box, const Sphere& sphere);
// False at the first plane the box lies wholly behind (a box touching a plane is not behind it).
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count);
bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]);
// Tests plane i for every set bit i of the mask; a mask of 0 answers true.
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t mask);
// Minus the largest negative signed distance of the point to the planes (0 when it is in front of all of them).
float DistanceBehindPlanes(const Vector3f& point, const Plane* planes, int count);
// The distance t is written even when the answer is false; true only for t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance);
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* point);

// The six planes of a world-to-clip matrix (left, right, bottom, top, near, far), each normalized.
void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[6]);
// The eight corners of the clip cube through `clipToWorld` (near face 0-3, far face 4-7); |w| <= 1e-7 gives 0.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[8]);
// Corners between the depth fractions `nearFraction` and `farFraction` of a frustum.
void GetFrustumSliceCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8]);

// A spot light's pyramid: out[0] is the transform's position, out[1..4] the corners of the base at `distance` along
// its forward axis, with half width and half height distance / ratio, in the order (-R - U), (R - U), (R + U),
// (U - R) of the right and up axes.
void GetPyramidCorners(float distance, float ratio, const Matrix4x4f& transform, Vector3f out[5]);

// One Sutherland-Hodgman pass keeping the front side (signed distance >= 0) of a polygon of `count` points; fewer
// than three give 0. A polygon wholly in front comes out unchanged but starting at its second point. The crossing
// points are also appended to `capPoints` at *capCount. At most `outCapacity` and `capCapacity` points are written
// (each capped at 255, the reach of the 8-bit counts); the points past them are dropped, so an overfull clip gives
// a shortened but well-defined polygon. Returns *outCount != 0.
bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, Vector3f* out, int outCapacity,
                        uint8_t* outCount, Vector3f* capPoints, int capCapacity, uint8_t* capCount);

// Widens `box` by the polygons' parts in front of `plane`, each point taken through `matrix` with the perspective
// divide (|w| <= 1e-7 gives the origin); afterwards x and y are clamped to [-1, 1], z is left alone. `counts` holds
// one point count per polygon, the points follow one another. Earlier contents of the box stay in it.
void ProjectClippedPolygonsBounds(const Vector3f* points, const uint8_t* counts, int polygonCount, const Plane& plane,
                                  const Matrix4x4f& matrix, MinMaxAABB& box);

// Appends the part of a frustum slice inside `bounds`, each point followed by where the line from it against
// `direction` leaves the box: the volume that can cast shadows into the slice for a light shining along `direction`.
// Appends nothing when the slice lies wholly outside.
void ClipFrustumToBoundsAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                                   std::vector<Vector3f>& out);

// A sphere around a frustum slice, from its corners 0, 3, 5 and 7: the sphere on the far pair 5-7 or the near pair
// 0-3 when it holds the other pair, else the sphere through all four.
Sphere GetFrustumSliceBoundingSphere(const Vector3f corners[8]);
// The sphere through four points; coplanar points give non-finite values.
Sphere GetCircumsphere(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d);
