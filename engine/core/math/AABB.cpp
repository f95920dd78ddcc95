/*
 * Implements the queries and transforms of two box forms, centre with half size and minimum with
 * maximum corner. The distance functions move the point into the box's centred space and share one
 * clamp. The transforms map the centre as a point and pass the half size through the absolute
 * values of the linear part, except the corner version, which maps eight points and bounds them.
 * Results are rebuilt as axis-aligned boxes, so they enclose the turned box and may be larger than
 * it.
 */
#include "engine/core/math/AABB.h"

#include <cmath>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// Extent of a box with extent `e` after the linear map `m` (rows summed in absolute value).
Vector3f RotateExtent(const Matrix3x3f& m, const Vector3f& e) {
    Vector3f r;
    for (int i = 0; i < 3; ++i)
        r[i] = fabsf(m.Get(i, 0) * e.x) + fabsf(m.Get(i, 1) * e.y) + fabsf(m.Get(i, 2) * e.z);
    return r;
}

} // namespace

bool AABB::ContainsPoint(const Vector3f& point) const {
    for (int i = 0; i < 3; ++i) {
        const float lo = m_Center[i] - m_Extent[i];
        const float hi = m_Center[i] + m_Extent[i];
        // Written as a negated test so that a NaN in the point or the box counts as outside.
        if (!(lo <= point[i] && point[i] <= hi))
            return false;
    }
    return true;
}

void AABB::Encapsulate(const Vector3f& point) {
    // Both corners are taken before either member changes, since each depends on centre and
    // extent. On an axis with centre 0 and extent 1, a point at 3 gives -1 to 3, stored as centre
    // 1 and extent 2.
    const Vector3f min = Min(GetMin(), point);
    const Vector3f max = Max(GetMax(), point);
    m_Center = (min + max) * 0.5f;
    m_Extent = (max - min) * 0.5f;
}

void AABB::GetCorners(Vector3f outCorners[8]) const {
    for (int i = 0; i < 8; ++i) {
        outCorners[i] = Vector3f((i & 1) ? m_Center.x + m_Extent.x : m_Center.x - m_Extent.x,
                                 (i & 2) ? m_Center.y + m_Extent.y : m_Center.y - m_Extent.y,
                                 (i & 4) ? m_Center.z + m_Extent.z : m_Center.z - m_Extent.z);
    }
}

bool MinMaxAABB::IsEmpty() const {
    // One corner at its infinity is enough. A box with finite but swapped corners does not count
    // as empty.
    return m_Min == Vector3f(kInfinity, kInfinity, kInfinity) || m_Max == Vector3f(-kInfinity, -kInfinity, -kInfinity);
}

// The order differs from AABB::GetCorners: corners 2 and 3 are swapped here, as are 6 and 7, so
// indices can't be shared between the two.
void MinMaxAABB::GetCorners(Vector3f outCorners[8]) const {
    outCorners[0] = Vector3f(m_Min.x, m_Min.y, m_Min.z);
    outCorners[1] = Vector3f(m_Max.x, m_Min.y, m_Min.z);
    outCorners[2] = Vector3f(m_Max.x, m_Max.y, m_Min.z);
    outCorners[3] = Vector3f(m_Min.x, m_Max.y, m_Min.z);
    outCorners[4] = Vector3f(m_Min.x, m_Min.y, m_Max.z);
    outCorners[5] = Vector3f(m_Max.x, m_Min.y, m_Max.z);
    outCorners[6] = Vector3f(m_Max.x, m_Max.y, m_Max.z);
    outCorners[7] = Vector3f(m_Min.x, m_Max.y, m_Max.z);
}

namespace {

// Clamps d = point - centre into the box axis by axis and sums the squared overshoot.
float ClampToExtent(Vector3f& d, const Vector3f& extent) {
    float sqrDistance = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] < -extent[i]) {
            const float over = d[i] + extent[i];
            sqrDistance += over * over;
            d[i] = -extent[i];
        } else if (d[i] > extent[i]) {
            const float over = d[i] - extent[i];
            sqrDistance += over * over;
            d[i] = extent[i];
        }
    }
    return sqrDistance;
}

} // namespace

float CalculateSqrDistance(const Vector3f& point, const AABB& box) {
    Vector3f d = point - box.m_Center;
    return ClampToExtent(d, box.m_Extent);
}

void ClosestPointOnAABB(const Vector3f& point, const AABB& box, Vector3f& outPoint, float& outSqrDistance) {
    Vector3f d = point - box.m_Center;
    const float sqrDistance = ClampToExtent(d, box.m_Extent);
    if (sqrDistance == 0.0f) {
        // Inside: the point itself, not centre + d, which could round differently.
        outPoint = point;
        outSqrDistance = 0.0f;
        return;
    }
    outPoint = box.m_Center + d;
    outSqrDistance = sqrDistance;
}

void CombineMinMaxAABB(MinMaxAABB& out, const MinMaxAABB& a, const MinMaxAABB& b) {
    // Copies first, so out may be a or b.
    const MinMaxAABB first = a, second = b;
    // Starts as the empty box, whose infinities give way to any finite corner in Min and Max, so
    // two empty inputs yield the default empty box.
    MinMaxAABB result;
    if (!first.IsEmpty())
        result = first;
    if (!second.IsEmpty()) {
        // Both corners of b are taken in, in case b's corners are out of order.
        result.m_Min = Min(Min(result.m_Min, second.m_Max), second.m_Min);
        result.m_Max = Max(Max(result.m_Max, second.m_Min), second.m_Max);
    }
    out = result;
}

void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out) {
    const Vector3f center = matrix.MultiplyPoint3(box.m_Center);
    const Vector3f extent = RotateExtent(Matrix3x3f(matrix), box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix, AABB& out) {
    Vector3f corners[8];
    box.GetCorners(corners);
    // Inverted infinities make the first corner set both bounds.
    Vector3f min(kInfinity, kInfinity, kInfinity);
    Vector3f max(-kInfinity, -kInfinity, -kInfinity);
    for (const Vector3f& corner : corners) {
        const Vector3f p = matrix.MultiplyPoint3(corner);
        min = Min(min, p);
        max = Max(max, p);
    }
    out.FromMinMax(min, max);
}

void TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                     AABB& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    const Vector3f center = position + r.MultiplyVector3(box.m_Center);
    const Vector3f extent = RotateExtent(r, box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void InverseTransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                            AABB& out) {
    // The conjugate undoes the rotation only for a unit quaternion.
    Matrix3x3f r;
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    // The position is subtracted before rotating, the reverse of the forward order. Going forward
    // and back restores the centre up to rounding but can grow the extent: an eighth turn about z
    // and its inverse take x and y extents of 1 to about 1.41, then 2.
    const Vector3f center = r.MultiplyVector3(box.m_Center - position);
    const Vector3f extent = RotateExtent(r, box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}
