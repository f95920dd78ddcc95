/*
 * Stores a box as centre and half size and derives everything else, such as corners and full size,
 * on request. Changes to a corner and both forms of Encapsulate go through SetMinMax, which turns
 * two corners back into the stored form. The engine reads the same memory, so adding or reordering
 * fields would break the internal calls.
 */
#pragma once

#include <cstdint>

#include "engine/script/api/Ray.h"
#include "engine/script/api/Vector3.h"

// StaticClass returns a reference, for which this declaration is enough.
struct ScriptClass;

namespace TavroEngine {

// An axis-aligned box as centre and extents (half the size), laid out like the engine's AABB.
struct Bounds {
    Vector3 m_Center;
    Vector3 m_Extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents: size (2, 4, 6) is stored as (1, 2, 3).
    constexpr Bounds(const Vector3& center, const Vector3& size) : m_Center(center), m_Extents(size * 0.5f) {}

    Vector3 center() const { return m_Center; }
    void set_center(const Vector3& value) { m_Center = value; }
    Vector3 extents() const { return m_Extents; }
    void set_extents(const Vector3& value) { m_Extents = value; }
    Vector3 size() const { return m_Extents * 2.0f; }
    void set_size(const Vector3& value) { m_Extents = value * 0.5f; }
    Vector3 min() const { return m_Center - m_Extents; }
    // Keeps the opposite corner where it is, so both centre and size change: a range of 0 to 4
    // with its minimum set to 2 becomes centre 3, extent 1.
    void set_min(const Vector3& value) { SetMinMax(value, max()); }
    Vector3 max() const { return m_Center + m_Extents; }
    void set_max(const Vector3& value) { SetMinMax(min(), value); }

    void SetMinMax(const Vector3& minimum, const Vector3& maximum) {
        // The extents come first because the centre is built from the new ones: 0 to 4 gives
        // extent 2, then centre 2. The minimum must not exceed the maximum on any axis, since 4 to
        // 0 would store extent -2.
        m_Extents = (maximum - minimum) * 0.5f;
        m_Center = minimum + m_Extents;
    }
    // Grows from the box as it stands. A box of size 0 at the origin that takes in (4, 4, 4) spans
    // 0 to 4, origin included.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& bounds) {
        // Taking in two opposite corners is enough to take in the whole box.
        Encapsulate(bounds.m_Center - bounds.m_Extents);
        Encapsulate(bounds.m_Center + bounds.m_Extents);
    }
    void Expand(float amount) {
        // The amount is added to the full size, half on each side: size 2 expanded by 1 has
        // extents 1.5 and size 3.
        amount *= 0.5f;
        m_Extents += Vector3(amount, amount, amount);
    }
    void Expand(const Vector3& amount) { m_Extents += amount * 0.5f; }
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const;

    // Internal calls: faces count as inside; the squared distance is 0 inside.
    bool Contains(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;

    // Compares with Vector3's ==, whereas Equals uses Vector3::Equals, so any difference between
    // those two shows here as well.
    friend bool operator==(const Bounds& a, const Bounds& b) { return a.m_Center == b.m_Center && a.m_Extents == b.m_Extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
    bool Equals(const Bounds& other) const { return m_Center.Equals(other.m_Center) && m_Extents.Equals(other.m_Extents); }
    int32_t GetHashCode() const;
    // "Center: {0}, Extents: {1}".
    System::String ToString() const;
    System::String ToString(const System::String& format) const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
