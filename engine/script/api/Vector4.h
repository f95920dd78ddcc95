/*
 * Defines a four-float value type with inline arithmetic, implicit conversions to and from the 2D
 * vector, and an approximate equality. Squared length, length and equality all derive from the
 * four-component Dot, so w counts in each of them just like x, y and z.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/script/api/Vector2.h"
#include "platform/runtime/String.h"

struct ScriptClass;

namespace TavroEngine {

// The script side's 4D vector.
struct Vector4 {
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // The implicit conversion from Vector2 sets z and w to 0; the one to Vector2 drops them.
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Being implicit, this lets a Vector4 be passed where a Vector2 is expected, with z and w lost
    // without notice.
    constexpr operator Vector2() const { return Vector2(x, y); }

    static constexpr Vector4 zero() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }
    static constexpr Vector4 one() { return Vector4(1.0f, 1.0f, 1.0f, 1.0f); }

    // Index 0..3; any other throws IndexOutOfRangeException "Invalid Vector4 index!".
    float& operator[](int32_t index);
    // Goes through the non-const overload for its index check and returns a copy, so nothing is
    // written to the const object.
    float operator[](int32_t index) const { return const_cast<Vector4&>(*this)[index]; }

    constexpr Vector4 operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    constexpr Vector4 operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    constexpr Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    constexpr Vector4 operator*(float d) const { return Vector4(x * d, y * d, z * d, w * d); }
    constexpr Vector4 operator/(float d) const { return Vector4(x / d, y / d, z / d, w / d); }
    friend constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }
    // Compares squared distance: a difference of 0.000005 in one component gives 2.5e-11 and
    // counts as equal, while 0.00002 gives 4e-10 and does not. Any NaN makes the vectors unequal.
    friend bool operator==(const Vector4& a, const Vector4& b) { return SqrMagnitude(a - b) < 9.99999944E-11f; }
    friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr float SqrMagnitude(const Vector4& v) { return Dot(v, v); }
    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return sqrtf(Dot(*this, *this)); }

    bool Equals(const Vector4& other) const;
    int32_t GetHashCode() const;
    // "({0:F1}, {1:F1}, {2:F1}, {3:F1})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
