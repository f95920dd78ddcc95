#include "engine/render/culling/CullingGeometry.h"

#include <cmath>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector4.h"

namespace {

constexpr float kCullingEpsilon = 0.000001f;

bool BoxBehindPlane(const AABB& box, const Plane& plane) {
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    const float dist = plane.GetDistanceToPoint(c);
    const float r = std::fabs(plane.normal.x) * e.x + std::fabs(plane.normal.y) * e.y + std::fabs(plane.normal.z) * e.z;
    return dist + r < 0.0f;
}

} // namespace

void Plane::Normalize() {
    const float length = Magnitude(normal);
    if (length == 0.0f)
        return;
    const float inverse = 1.0f / length;
    normal = normal * inverse;
    distance *= inverse;
}

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return 0.5f * Magnitude(Cross(b - a, c - a));
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* distance) {
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    const Vector3f p = Cross(ray.GetDirection(), e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < kCullingEpsilon)
        return false;
    const float inv = 1.0f / det;
    const Vector3f s = ray.GetOrigin() - a;
    const float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(ray.GetDirection(), q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = Dot(e2, q) * inv;
    if (t < 0.0f)
        return false;
    if (distance != nullptr)
        *distance = t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return IntersectRayTriangle(ray, a, b, c, nullptr);
}

bool IntersectAABBAABBStrict(const AABB& a, const AABB& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(a.GetCenter()[axis] - b.GetCenter()[axis]) < a.GetExtent()[axis] + b.GetExtent()[axis]))
            return false;
    return true;
}

bool IntersectSphereAABB(const AABB& box, const Sphere& sphere) {
    return CalculateSqrDistance(sphere.center, box) < sphere.radius * sphere.radius;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count) {
    for (int i = 0; i < count; ++i)
        if (BoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]) {
    return IntersectAABBPlanes(box, planes, 6);
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t mask) {
    for (int i = 0; mask != 0; ++i, mask >>= 1)
        if ((mask & 1u) != 0 && BoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

float DistanceBehindPlanes(const Vector3f& point, const Plane* planes, int count) {
    float largestNegative = 0.0f;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const float d = planes[i].GetDistanceToPoint(point);
        if (d < 0.0f && (!any || d > largestNegative)) {
            largestNegative = d;
            any = true;
        }
    }
    return any ? -largestNegative : 0.0f;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance) {
    const float denom = Dot(plane.normal, ray.GetDirection());
    if (std::fabs(denom) < kCullingEpsilon)
        return false;
    const float t = (-Dot(plane.normal, ray.GetOrigin()) - plane.distance) / denom;
    *distance = t;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* point) {
    const Vector3f d = p1 - p0;
    const float g = Dot(d, plane.normal);
    if (std::fabs(g) < kCullingEpsilon)
        return false;
    const float t = (-Dot(p0, plane.normal) - plane.distance) / g;
    if (t < 0.0f || t > 1.0f)
        return false;
    *point = p0 + d * t;
    return true;
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[6]) {
    auto row = [&m](int r) { return Vector4f(m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)); };
    const Vector4f r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4f combos[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        planes[i].normal = Vector3f(combos[i].x, combos[i].y, combos[i].z);
        planes[i].distance = combos[i].w;
        planes[i].Normalize();
    }
}

void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f corners[8]) {
    static const float kCube[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const float* m = clipToWorld.m_Data;
    for (int i = 0; i < 8; ++i) {
        const float x = kCube[i][0], y = kCube[i][1], z = kCube[i][2];
        const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (std::fabs(w) <= 0.0000001f) {
            corners[i] = Vector3f(0, 0, 0);
            continue;
        }
        corners[i] = Vector3f((m[0] * x + m[4] * y + m[8] * z + m[12]) / w, (m[1] * x + m[5] * y + m[9] * z + m[13]) / w,
                              (m[2] * x + m[6] * y + m[10] * z + m[14]) / w);
    }
}

void GetFrustumSliceCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8]) {
    for (int i = 0; i < 4; ++i) {
        const Vector3f nearCorner = corners[i], farCorner = corners[i + 4];
        out[i] = nearCorner * (1.0f - nearFraction) + farCorner * nearFraction;
        out[i + 4] = nearCorner * (1.0f - farFraction) + farCorner * farFraction;
    }
}
