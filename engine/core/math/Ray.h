#pragma once

#include "engine/core/math/Vector3.h"

// A ray: origin and direction. Distances along it are in units of the direction's length.
class Ray {
public:
    Vector3f m_Origin;
    Vector3f m_Direction;

    constexpr Ray() = default;
    constexpr Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin), m_Direction(direction) {}

    const Vector3f& GetOrigin() const { return m_Origin; }
    const Vector3f& GetDirection() const { return m_Direction; }
    Vector3f GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
};
