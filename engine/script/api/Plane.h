#pragma once

#include "engine/script/api/Ray.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "engine/script/api/Vector3.h"

struct ScriptClass;

namespace TavroEngine {

// The points p with Dot(normal, p) + distance = 0; the normal is normalised on construction.
struct Plane {
    Vector3 m_Normal;
    float m_Distance = 0.0f;

    constexpr Plane() = default;
    // The distance is taken with the normal as passed, before it is normalised.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(inNormal, inPoint)) {}
    Plane(const Vector3& inNormal, float d) : m_Normal(Vector3::Normalize(inNormal)), m_Distance(d) {}
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(m_Normal, point) + m_Distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // False (enter 0) for a ray parallel to the plane; otherwise true when the ray meets it ahead of its origin.
    bool Raycast(const Ray& ray, float& enter) const;

    // Exact per component (as a boxed value compares).
    bool Equals(const Plane& other) const {
        return m_Normal.Equals(other.m_Normal) && ValueTypeDetail::FloatEquals(m_Distance, other.m_Distance);
    }
    int32_t GetHashCode() const { return m_Normal.GetHashCode() ^ (ValueTypeDetail::FloatHash(m_Distance) << 2); }

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
