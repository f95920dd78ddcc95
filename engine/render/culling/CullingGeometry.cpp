/*
 * Geometry tests and constructions for culling: boxes, spheres, rays and polygons against planes,
 * and the corners, slices and bounding spheres of frustums. A plane holds the points where
 * dot(normal, p) + distance is 0, and the side with negative values counts as outside, so the
 * planes of a volume face inwards. The polygon functions build on one another: ClipPolygonByPlane
 * cuts one polygon using IntersectSegmentPlane, and the projection and extrusion functions run it
 * over whole sets. Frustum corners follow one fixed order, four at one end and then the matching
 * four at the other, and the slice, clipping and sphere code index into that order. Nothing here
 * keeps state between calls.
 */
#include "engine/render/culling/CullingGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector4.h"

namespace {

// An absolute threshold for treating a ray or segment as parallel. The values compared with it
// grow with the lengths of the input vectors, so the scale of the input matters.
constexpr float kCullingEpsilon = 0.000001f;

// The box's half size projected onto the normal is r, so dist + r belongs to the corner furthest
// to the front. For the plane x >= 0, a box centred at x = -3 with extent 2 gives -3 + 2 = -1 and
// is behind; with extent 4 it gives 1 and is not. A box that just touches the plane is kept. The
// normal need not be unit length, because both terms scale together.
bool BoxBehindPlane(const AABB& box, const Plane& plane) {
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    const float dist = plane.GetDistanceToPoint(c);
    const float r = std::fabs(plane.normal.x) * e.x + std::fabs(plane.normal.y) * e.y + std::fabs(plane.normal.z) * e.z;
    return dist + r < 0.0f;
}

// The point through the matrix with the perspective divide; a w this close to 0 gives the origin.
Vector3f TransformPointDivided(const float* m, float x, float y, float z) {
    // The matrix is stored column by column, so the w row sits at indices 3, 7, 11 and 15 and the
    // translation at 12 to 14.
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (std::fabs(w) <= 0.0000001f)
        return Vector3f(0, 0, 0);
    return Vector3f((m[0] * x + m[4] * y + m[8] * z + m[12]) / w, (m[1] * x + m[5] * y + m[9] * z + m[13]) / w,
                    (m[2] * x + m[6] * y + m[10] * z + m[14]) / w);
}

// Where the ray p - s * direction (0 <= s <= 1e30) leaves the box, through the slabs z, y, x; false when it misses.
bool ExitAgainstDirection(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f* exit) {
    // Each axis narrows the range [enter, leave] of s. In a box from 0 to 10, with p = (5, 5, 5)
    // and direction (0, 0, 1), the z slab gives 5 and -5, so enter stays 0, leave becomes 5 and
    // the exit is (5, 5, 0).
    float enter = 0.0f, leave = 1e30f;
    for (int axis = 2; axis >= 0; --axis) {
        const float step = -direction[axis];
        // Parallel to this slab there is nothing to divide by: the point is either between the two
        // faces for every s or for none. A zero direction passes all three axes this way, and a
        // point inside the box is then its own exit.
        if (std::fabs(step) <= 1e-10f) {
            if (p[axis] < box.m_Min[axis] || p[axis] > box.m_Max[axis])
                return false;
            continue;
        }
        const float t1 = (box.m_Min[axis] - p[axis]) / step;
        const float t2 = (box.m_Max[axis] - p[axis]) / step;
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
        if (enter > leave)
            return false;
    }
    *exit = p - direction * leave;
    return true;
}

} // namespace

// The distance is scaled with the normal so that the plane stays where it is: normal (0, 2, 0)
// with distance 4 becomes (0, 1, 0) with 2, both meaning y = -2. A zero normal is left unchanged.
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

// The Möller-Trumbore test. It solves origin + t * direction = a + u * e1 + v * e2 and accepts a
// hit from either side of the triangle, since only the size of det is checked. The distance is t,
// counted in lengths of the ray's direction vector; it may be null and is not written on a miss.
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
    // With u and v both at least 0, u + v <= 1 keeps the point on the inner side of the edge from
    // b to c. Points exactly on an edge count as hits.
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

// Boxes that only touch do not intersect: centres 2 apart with extents of 1 each give 2 < 2, which
// fails. The negated comparison also makes a NaN count as no overlap.
bool IntersectAABBAABBStrict(const AABB& a, const AABB& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(a.GetCenter()[axis] - b.GetCenter()[axis]) < a.GetExtent()[axis] + b.GetExtent()[axis]))
            return false;
    return true;
}

// Squares are compared to avoid a root. The comparison is strict, so a sphere of radius 0
// intersects nothing, even inside the box.
bool IntersectSphereAABB(const AABB& box, const Sphere& sphere) {
    return CalculateSqrDistance(sphere.center, box) < sphere.radius * sphere.radius;
}

// A conservative test: a box is rejected only when it lies wholly behind a single plane. One
// outside near a corner of the volume may still pass, because no one plane excludes it. With no
// planes the answer is true.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count) {
    for (int i = 0; i < count; ++i)
        if (BoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]) {
    return IntersectAABBPlanes(box, planes, 6);
}

// Bit i selects planes[i], so mask 5 tests planes 0 and 2. The loop stops once no bits remain, so
// the array need only reach the highest set bit.
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t mask) {
    for (int i = 0; mask != 0; ++i, mask >>= 1)
        if ((mask & 1u) != 0 && BoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

// Of the planes the point is behind, this takes the one it is least far behind: signed distances
// of -5, -2 and 3 give 2. A point behind none of them gives 0.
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

// The distance is also written when the plane lies behind the origin and the result is false; only
// a parallel ray leaves it untouched. An origin exactly on the plane gives t = 0 and so false.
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
    // The segment is not normalized, so g is the difference between the signed distances of its
    // two ends, and t runs from 0 at p0 to 1 at p1. Both ends are included. A segment lying in the
    // plane or of zero length reports no crossing.
    const float g = Dot(d, plane.normal);
    if (std::fabs(g) < kCullingEpsilon)
        return false;
    const float t = (-Dot(p0, plane.normal) - plane.distance) / g;
    if (t < 0.0f || t > 1.0f)
        return false;
    *point = p0 + d * t;
    return true;
}

// A point is inside when -w <= x, y, z <= w in clip space, and each bound is a sum or difference
// of the w row and another row. For the identity matrix r3 + r0 is (1, 0, 0, 1), meaning x >= -1,
// and r3 - r0 is (-1, 0, 0, 1), meaning x <= 1. The normals therefore point into the volume, as
// the box tests expect.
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
    // Corners 0 to 3 lie at clip z = -1 and 4 to 7 at z = 1 in the same order round, so corner i +
    // 4 is the far partner of corner i. GetFrustumSliceCorners and the face table in
    // ClipFrustumToBoundsAndExtrude depend on this order.
    static const float kCube[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        corners[i] = TransformPointDivided(clipToWorld.m_Data, kCube[i][0], kCube[i][1], kCube[i][2]);
}

void GetFrustumSliceCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8]) {
    for (int i = 0; i < 4; ++i) {
        // Both corners are copied before anything is written, so out may be the same array as
        // corners. A fraction of 0 gives the near corner and 1 the far one: between depths 1 and
        // 101, a fraction of 0.1 gives 11.
        const Vector3f nearCorner = corners[i], farCorner = corners[i + 4];
        out[i] = nearCorner * (1.0f - nearFraction) + farCorner * nearFraction;
        out[i + 4] = nearCorner * (1.0f - farFraction) + farCorner * farFraction;
    }
}

// The apex comes first, then the four base corners in order round the base. The half side is
// distance / ratio, so distance 10 with ratio 2 gives 5; ratio must not be 0.
void GetPyramidCorners(float distance, float ratio, const Matrix4x4f& transform, Vector3f out[5]) {
    const float h = distance / ratio;
    const Vector3f right = transform.GetAxisX(), up = transform.GetAxisY();
    const Vector3f position = transform.GetPosition();
    const Vector3f base = position + transform.GetAxisZ() * distance;
    out[0] = position;
    out[1] = base + (-right - up) * h;
    out[2] = base + (right - up) * h;
    out[3] = base + (right + up) * h;
    out[4] = base + (up - right) * h;
}

// Keeps the part of a polygon on or in front of the plane by walking its edges, each adding its
// end point if kept, so no vertex is written twice. capCount is added to and not reset, which lets
// a caller gather the cuts of several polygons; it must start at 0. The output must not overlap
// the input. Points beyond a capacity are dropped.
bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, Vector3f* out, int outCapacity,
                        uint8_t* outCount, Vector3f* capPoints, int capCapacity, uint8_t* capCount) {
    // The counts are 8-bit, so no buffer is filled past 255 points whatever the caller says.
    outCapacity = std::min(outCapacity, 255);
    capCapacity = std::min(capCapacity, 255);
    int written = 0;
    auto emit = [&](const Vector3f& p) {
        if (written < outCapacity)
            out[written++] = p;
    };
    auto emitCap = [&](const Vector3f& p) {
        if (*capCount < capCapacity)
            capPoints[(*capCount)++] = p;
    };
    if (count >= 3) {
        for (int j = 0; j < count; ++j) {
            const Vector3f& from = points[j];
            const Vector3f& to = points[j + 1 < count ? j + 1 : 0];
            const bool fromBehind = plane.GetDistanceToPoint(from) < 0.0f;
            const bool toBehind = plane.GetDistanceToPoint(to) < 0.0f;
            if (!fromBehind && !toBehind) {
                emit(to);
                continue;
            }
            if (fromBehind && toBehind)
                continue;
            // The edge changes sides, so the crossing joins both the polygon and the cap. Clipping
            // the square (0,0), (2,0), (2,2), (0,2) to x <= 1 gives (1,0), (1,2), (0,2), (0,0),
            // with the first two also in the cap.
            Vector3f crossing;
            if (IntersectSegmentPlane(from, to, plane, &crossing)) {
                emit(crossing);
                emitCap(crossing);
            }
            if (fromBehind)
                emit(to);
        }
    }
    *outCount = static_cast<uint8_t>(written);
    return written != 0;
}

// The box is grown and not reset, so the caller chooses its starting value. The cap points are
// gathered only because the clipper needs somewhere to put them.
void ProjectClippedPolygonsBounds(const Vector3f* points, const uint8_t* counts, int polygonCount, const Plane& plane,
                                  const Matrix4x4f& matrix, MinMaxAABB& box) {
    // One polygon's clipped points at a time: the box only needs the points, so the buffers are reused per polygon
    // and any number of polygons fits. A single polygon clipping to more than 128 points loses the rest of them.
    constexpr int kBufferPoints = 128;
    Vector3f clipped[kBufferPoints];
    Vector3f caps[kBufferPoints];
    for (int polygon = 0; polygon < polygonCount; ++polygon) {
        const int count = counts[polygon];
        uint8_t clippedCount = 0, capCount = 0;
        ClipPolygonByPlane(count, points, plane, clipped, kBufferPoints, &clippedCount, caps, kBufferPoints,
                           &capCount);
        points += count;
        for (int i = 0; i < clippedCount; ++i)
            box.Encapsulate(TransformPointDivided(matrix.m_Data, clipped[i].x, clipped[i].y, clipped[i].z));
    }
    // Only x and y are limited to the clip square; the z range stays as the points left it.
    box.m_Min.x = std::max(box.m_Min.x, -1.0f);
    box.m_Min.y = std::max(box.m_Min.y, -1.0f);
    box.m_Max.x = std::min(box.m_Max.x, 1.0f);
    box.m_Max.y = std::min(box.m_Max.y, 1.0f);
}

namespace {

// Polygons as points one after the other plus a count each, in fixed storage.
struct PolygonBuffer {
    static constexpr int kMaxPoints = 256;
    static constexpr int kMaxPolygons = 128;
    Vector3f points[kMaxPoints];
    uint8_t counts[kMaxPolygons];
    int pointCount = 0;
    int polygonCount = 0;

    void Clear() { pointCount = polygonCount = 0; }
    int FreePoints() const { return kMaxPoints - pointCount; }
    bool Full() const { return polygonCount == kMaxPolygons || pointCount == kMaxPoints; }
    // Adds a polygon whose points were written at points + pointCount.
    void Commit(uint8_t count) {
        // Neither table is checked here, so a caller must test Full first and write no more than
        // FreePoints points.
        counts[polygonCount++] = count;
        pointCount += count;
    }
};

} // namespace

// Cuts the frustum by the six sides of the bounds, one after another, and appends each remaining
// point together with the place where a ray from it against the direction leaves the bounds. The
// output is an unordered set of points in which corners shared by faces repeat, and what out
// already holds is kept.
void ClipFrustumToBoundsAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                                   std::vector<Vector3f>& out) {
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    const Vector3f& lo = bounds.m_Min;
    const Vector3f& hi = bounds.m_Max;
    const Plane planes[6] = {{Vector3f(0, 1, 0), -lo.y}, {Vector3f(0, -1, 0), hi.y}, {Vector3f(1, 0, 0), -lo.x},
                             {Vector3f(-1, 0, 0), hi.x}, {Vector3f(0, 0, 1), -lo.z}, {Vector3f(0, 0, -1), hi.z}};

    // The six faces need 24 of the 256 points and a convex slice stays far below; for twisted input that would
    // overflow, points past the free space and polygons past the table are dropped, and the cap polygon keeps as
    // many of its points as fit, so the output is a subset of the clipped volume's points.
    PolygonBuffer buffers[2];
    PolygonBuffer* current = &buffers[0];
    PolygonBuffer* next = &buffers[1];
    for (const auto& face : kFaces) {
        for (int i = 0; i < 4; ++i)
            current->points[current->pointCount + i] = corners[face[i]];
        current->Commit(4);
    }

    constexpr int kMaxCapPoints = 256;
    Vector3f caps[kMaxCapPoints];
    for (int p = 0; p < 6; ++p) {
        next->Clear();
        uint8_t capCount = 0;
        const Vector3f* source = current->points;
        for (int polygon = 0; polygon < current->polygonCount; ++polygon) {
            const int count = current->counts[polygon];
            if (!next->Full()) {
                uint8_t clippedCount = 0;
                if (ClipPolygonByPlane(count, source, planes[p], next->points + next->pointCount, next->FreePoints(),
                                       &clippedCount, caps, kMaxCapPoints, &capCount))
                    next->Commit(clippedCount);
            }
            // The source advances even when a polygon was skipped for lack of room, so it stays in
            // step with the counts.
            source += count;
        }
        // Nothing is left inside this side, so the frustum misses the bounds and out is not
        // changed.
        if (next->polygonCount == 0)
            return;
        // The cut leaves a hole, and its crossing points become a new polygon for the later planes
        // to clip. Without it, a corner of the bounds inside the frustum would have no polygon to
        // come from. After the last plane nothing more is clipped, and the cap's points are
        // already in the polygons that were cut.
        if (capCount != 0 && p != 5 && !next->Full()) {
            const int kept = std::min<int>(capCount, next->FreePoints());
            std::copy(caps, caps + kept, next->points + next->pointCount);
            next->Commit(static_cast<uint8_t>(kept));
        }
        std::swap(current, next);
    }

    out.reserve(out.size() + 2 * static_cast<size_t>(current->pointCount));
    for (int i = 0; i < current->pointCount; ++i) {
        const Vector3f& point = current->points[i];
        out.push_back(point);
        Vector3f exit;
        if (ExitAgainstDirection(point, direction, bounds, &exit))
            out.push_back(exit);
    }
}

// Each point on the sphere satisfies 2 * dot(centre, p) + k = |p|^2, and the four equations are
// solved by Cramer's rule. The points (0,0,0), (2,0,0), (0,2,0), (0,0,2) give da = -8 and dx =
// -16, so the centre is (1, 1, 1) and the radius the root of 3. The points must not share a plane,
// since da is then 0.
Sphere GetCircumsphere(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d) {
    const Vector3f points[4] = {a, b, c, d};
    // Rows are the points; each column is one of x, y, z, |p|^2 or 1 as the determinant needs.
    auto determinant = [&points](auto&& column) {
        Matrix4x4f m;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                m.Get(row, col) = column(points[row], col);
        return m.Determinant();
    };
    const double da = determinant([](const Vector3f& p, int col) { return col < 3 ? p[col] : 1.0f; });
    const double dx = determinant([](const Vector3f& p, int col) {
        return col == 0 ? SqrMagnitude(p) : col < 3 ? p[col] : 1.0f;
    });
    const double dy = determinant([](const Vector3f& p, int col) {
        return col == 1 ? SqrMagnitude(p) : col < 3 ? p[col] : 1.0f;
    });
    const double dz = determinant([](const Vector3f& p, int col) {
        return col == 2 ? SqrMagnitude(p) : col < 3 ? p[col] : 1.0f;
    });
    const double dc = determinant([](const Vector3f& p, int col) { return col == 0 ? SqrMagnitude(p) : p[col - 1]; });
    const double cx = dx * 0.5 / da, cy = dy * 0.5 / da, cz = dz * 0.5 / da;
    Sphere sphere;
    sphere.center = Vector3f(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz));
    sphere.radius = static_cast<float>(std::sqrt(cx * cx + cy * cy + cz * cz - dc / da));
    return sphere;
}

// Corners 5 and 7 are opposite corners of the far face, and the sphere centred between them is
// tried first. It wins for wide, shallow slices: far corners 10 off the axis give a squared radius
// of 200, and near corners 1 off the axis and 10 in front lie at 102. A long, narrow slice fails
// that test and normally ends in the sphere through all four chosen corners.
Sphere GetFrustumSliceBoundingSphere(const Vector3f corners[8]) {
    const Vector3f& a = corners[0];
    const Vector3f& b = corners[3];
    const Vector3f& c = corners[5];
    const Vector3f& d = corners[7];
    // The sphere on one diagonal pair, if it holds the other pair.
    auto tryPair = [](const Vector3f& p, const Vector3f& q, const Vector3f& r, const Vector3f& s, Sphere* sphere) {
        const Vector3f center = (p + q) * 0.5f;
        const float sqrRadius = SqrMagnitude(p - center);
        if (SqrMagnitude(r - center) > sqrRadius || SqrMagnitude(s - center) > sqrRadius)
            return false;
        sphere->center = center;
        sphere->radius = std::sqrt(sqrRadius);
        return true;
    };
    Sphere sphere;
    if (tryPair(c, d, a, b, &sphere) || tryPair(a, b, c, d, &sphere))
        return sphere;
    return GetCircumsphere(a, b, c, d);
}
