#pragma once

#include "engine/script/api/Vector3.h"

struct ScriptClass;

namespace TavroEngine {

// A ray with a unit direction: the constructor and the direction setter normalise.
struct Ray {
    Vector3 m_Origin;
    Vector3 m_Direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

    Vector3 origin() const { return m_Origin; }
    void set_origin(const Vector3& value) { m_Origin = value; }
    Vector3 direction() const { return m_Direction; }
    void set_direction(const Vector3& value) { m_Direction = Vector3::Normalize(value); }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

    // Exact per component (as a boxed value compares), unlike an approximate ==.
    bool Equals(const Ray& other) const { return m_Origin.Equals(other.m_Origin) && m_Direction.Equals(other.m_Direction); }
    int32_t GetHashCode() const { return m_Origin.GetHashCode() ^ (m_Direction.GetHashCode() << 2); }

    // "Origin: {0}, Dir: {1}".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
