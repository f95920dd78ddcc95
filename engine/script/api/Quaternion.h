#pragma once

#include <cstdint>

#include "engine/script/api/Vector3.h"

struct ScriptClass;

namespace TavroEngine {

// The script side's rotation: x, y, z and the scalar w, laid out like the engine's Quaternionf. Products and
// rotation of points run here; construction, interpolation, inversion and Euler conversions are internal calls.
// There is no ==; != compares the dot product with 0.999999.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }

    // Index 0..3; any other throws IndexOutOfRangeException "Invalid Quaternion index!".
    float& operator[](int32_t index);
    float operator[](int32_t index) const { return const_cast<Quaternion&>(*this)[index]; }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The Hamilton product: `a * b` applies b first.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    }
    // The point rotated by a unit quaternion (the rotation is not normalised first).
    friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return Dot(a, b) <= 0.999999f; }

    // Internal calls; angles in degrees on this side.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards);
    static Quaternion LookRotation(const Vector3& forward) { return LookRotation(forward, Vector3::up()); }
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) { *this = LookRotation(view, up); }
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Inverse(const Quaternion& rotation);
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& value) { *this = Euler(value); }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
    static Quaternion Euler(const Vector3& euler);

    bool Equals(const Quaternion& other) const;
    int32_t GetHashCode() const;
    // "({0:F1}, {1:F1}, {2:F1}, {3:F1})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
