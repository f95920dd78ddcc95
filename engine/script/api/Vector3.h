/*
 * Defines a small value type whose simple operations are inline and mostly constexpr, while the
 * longer ones are only declared. Operators return new vectors, and the compound forms assign that
 * result back to the object. Lengths, distances and the approximate equality all rest on the same
 * sum of squares. Several operations come in two forms, a static one that returns a result and a
 * member that changes the object, so callers must pick the one they mean.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/script/api/Vector2.h"
#include "platform/runtime/String.h"

// Declared in the global namespace; a declaration is enough because StaticClass only returns a
// reference.
struct ScriptClass;

namespace TavroEngine {

// The script side's 3D vector: three floats, laid out like the engine's Vector3f (internal calls take it by
// reference). Arithmetic runs here; Slerp and RotateTowards are internal calls.
struct Vector3 {
    // Normalize treats lengths up to this value as zero, and the tolerance in operator== is about
    // its square, 1e-10.
    static constexpr float kEpsilon = 0.00001f;

    // The order and the float type are part of the layout shared with the engine, so adding,
    // moving or retyping a member would break the calls that pass the vector by reference.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // The implicit conversion from Vector2 sets z to 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    // These are functions that build a new value on each call, so changing a returned vector
    // cannot alter the constant for others.
    static constexpr Vector3 zero() { return Vector3(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3 one() { return Vector3(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3 forward() { return Vector3(0.0f, 0.0f, 1.0f); }
    static constexpr Vector3 back() { return Vector3(0.0f, 0.0f, -1.0f); }
    static constexpr Vector3 up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 down() { return Vector3(0.0f, -1.0f, 0.0f); }
    static constexpr Vector3 left() { return Vector3(-1.0f, 0.0f, 0.0f); }
    static constexpr Vector3 right() { return Vector3(1.0f, 0.0f, 0.0f); }

    // Index 0..2; any other throws IndexOutOfRangeException "Invalid Vector3 index!".
    float& operator[](int32_t index);
    // The cast reuses the checked switch of the non-const overload. It only reads, and returns a
    // copy, so a const vector stays unchanged.
    float operator[](int32_t index) const { return const_cast<Vector3&>(*this)[index]; }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    constexpr Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }
    constexpr Vector3 operator*(float d) const { return Vector3(x * d, y * d, z * d); }
    // The divisor is not checked: dividing by zero gives infinities, or NaN for components that
    // are zero.
    constexpr Vector3 operator/(float d) const { return Vector3(x / d, y / d, z / d); }
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return Vector3(v.x * d, v.y * d, v.z * d); }
    // The right side is computed in full before the assignment, so v += v is well defined.
    Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Approximate: the squared length of the difference is below kEpsilon squared.
    friend bool operator==(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 9.99999944E-11f; }
    // With a NaN component the comparison in operator== is false, so such a vector is unequal even
    // to itself.
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right(), up()) is (0, 0, 1), which is
    // forward(), and swapping them gives back().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    // Changes this vector in place, unlike the static overload, which leaves both arguments alone.
    void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    // Needs no square root, so it suits comparisons against a squared limit and can stay
    // constexpr, unlike Magnitude.
    static constexpr float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static float Magnitude(const Vector3& v) { return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z); }
    float magnitude() const { return Magnitude(*this); }
    float sqrMagnitude() const { return SqrMagnitude(*this); }
    static float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
    // Lengths of kEpsilon or less give the zero vector.
    static Vector3 Normalize(const Vector3& v);
    // Overwrites this vector; normalized() gives the same result as a copy.
    void Normalize() { *this = Normalize(*this); }
    Vector3 normalized() const { return Normalize(*this); }
    static Vector3 Lerp(const Vector3& from, const Vector3& to, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Degrees between the directions; 90 when either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // Component-wise; on a tie the second argument's component.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        // A NaN in either component makes the comparison false, so b's component is taken; Max
        // behaves the same way.
        return Vector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return Vector3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
    }
    // Internal calls.
    static Vector3 Slerp(const Vector3& from, const Vector3& to, float t);
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);

    // Compares component by component through the value-type helper and not by distance, so it can
    // disagree with operator==. Vectors that are equal under operator== may also have different
    // hash codes.
    bool Equals(const Vector3& other) const;
    int32_t GetHashCode() const;
    // "({0:F1}, {1:F1}, {2:F1})"; the other form formats each component with `format`.
    System::String ToString() const;
    System::String ToString(const System::String& format) const;

    static const ScriptClass& StaticClass();
};

// Defined here and not with Vector2 because the body reads members of Vector3, which must be a
// complete type by then.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace TavroEngine
