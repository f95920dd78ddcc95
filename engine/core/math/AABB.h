#pragma once

#include <limits>

#include "engine/core/math/Vector3.h"

class Matrix4x4f;
struct Quaternionf;
class MinMaxAABB;

// Axis-aligned box as centre and half size. A negative extent is not produced here but
// is not rejected either.
class AABB {
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& box);

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent) {
        m_Center = center;
        m_Extent = extent;
    }
    void FromMinMax(const Vector3f& min, const Vector3f& max) {
        m_Center = (min + max) * 0.5f;
        m_Extent = (max - min) * 0.5f;
    }

    // Bounds included.
    bool ContainsPoint(const Vector3f& point) const;
    // Grows the box to take in the point.
    void Encapsulate(const Vector3f& point);
    // Corner i takes centre + extent on the axes whose bit is set in i (bit 0 x, 1 y,
    // 2 z) and centre - extent on the others.
    void GetCorners(Vector3f outCorners[8]) const;

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }
};

// Axis-aligned box as minimum and maximum corners. The empty box runs from +inf to -inf.
class MinMaxAABB {
public:
    Vector3f m_Min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity()};
    Vector3f m_Max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity()};

    // The default is the empty box.
    constexpr MinMaxAABB() = default;
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    void Init() { *this = MinMaxAABB(); }
    // Empty when the minimum is exactly +inf on all axes or the maximum exactly -inf on all axes.
    bool IsEmpty() const;
    bool IsValid() const { return !IsEmpty(); }
    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5f; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5f; }
    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }
    void Encapsulate(const Vector3f& point) {
        m_Min = Min(m_Min, point);
        m_Max = Max(m_Max, point);
    }
    // The bottom face (min z) then the top face (max z), each starting at min x, min y
    // and going round through max x.
    void GetCorners(Vector3f outCorners[8]) const;
};

inline AABB::AABB(const MinMaxAABB& box) {
    FromMinMax(box.m_Min, box.m_Max);
}

// Squared distance from the point to the box; 0 inside.
float CalculateSqrDistance(const Vector3f& point, const AABB& box);
// The point of the box nearest to `point` and the squared distance to it. A point inside
// is returned exactly, with distance 0.
void ClosestPointOnAABB(const Vector3f& point, const AABB& box, Vector3f& outPoint, float& outSqrDistance);
// Union of two boxes; an empty box contributes nothing. out may be a or b.
void CombineMinMaxAABB(MinMaxAABB& out, const MinMaxAABB& a, const MinMaxAABB& b);
// Box of the box transformed by an affine matrix (any projective part is ignored). out may be box.
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out);
// Box of the eight transformed corners; agrees with TransformAABB for affine matrices.
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix, AABB& out);
// As TransformAABB with the matrix of the rotation then the translation by position.
void TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// The box in the local space of position and rotation.
void InverseTransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                            AABB& out);
