#pragma once

#include <cmath>

#include "engine/core/math/Vector3.h"

class Matrix3x3f;

// Rotation quaternion, w last. Products are Hamilton products: (a * b) applies b first,
// then a. A unit quaternion rotates like QuaternionToMatrix3x3 of it.
struct Quaternionf {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The default is the identity rotation.
    constexpr Quaternionf() = default;
    constexpr Quaternionf(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    // The stored form: "x", "y", "z", "w" as floats, never normalized on the way.
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    constexpr Quaternionf operator+(const Quaternionf& q) const {
        return Quaternionf(x + q.x, y + q.y, z + q.z, w + q.w);
    }
    constexpr Quaternionf operator-(const Quaternionf& q) const {
        return Quaternionf(x - q.x, y - q.y, z - q.z, w - q.w);
    }
    constexpr Quaternionf operator-() const { return Quaternionf(-x, -y, -z, -w); }
    constexpr Quaternionf operator*(float s) const { return Quaternionf(x * s, y * s, z * s, w * s); }
    constexpr Quaternionf operator/(float s) const { return Quaternionf(x / s, y / s, z / s, w / s); }
    constexpr Quaternionf operator*(const Quaternionf& b) const {
        return Quaternionf(w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                           w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z);
    }
    Quaternionf& operator*=(const Quaternionf& b) { return *this = *this * b; }
    constexpr bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    constexpr bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

inline constexpr float Dot(const Quaternionf& a, const Quaternionf& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline constexpr float SqrMagnitude(const Quaternionf& q) {
    return Dot(q, q);
}
inline float Magnitude(const Quaternionf& q) {
    return sqrtf(Dot(q, q));
}
inline Quaternionf Normalize(const Quaternionf& q) {
    return q / Magnitude(q);
}
// The inverse rotation of a unit quaternion.
inline constexpr Quaternionf Conjugate(const Quaternionf& q) {
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}
// The multiplicative inverse; the conjugate divided by the squared length.
inline constexpr Quaternionf Inverse(const Quaternionf& q) {
    return Conjugate(q) / SqrMagnitude(q);
}
// Rotates v by the unit quaternion q; the same arithmetic as QuaternionToMatrix3x3(q) * v.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}
inline Vector3f operator*(const Quaternionf& q, const Vector3f& v) {
    return RotateVectorByQuat(q, v);
}
// Rotation of `angle` radians about the unit vector `axis`.
inline Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle) {
    float half = angle * 0.5f;
    float s = sinf(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, cosf(half));
}
inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float maxDist = 1e-5f) {
    // q and -q are the same rotation.
    return SqrMagnitude(a - b) <= maxDist * maxDist || SqrMagnitude(a + b) <= maxDist * maxDist;
}

// Euler angles are radians about x, y and z; the rotation applies z first, then x, then y.
Quaternionf EulerToQuaternion(const Vector3f& euler);
// Angles in [-0.0001, 2*pi]; see MatrixToEuler.
Vector3f QuaternionToEuler(const Quaternionf& q);
// True for a unique solution, false at the singularity (x = +-pi/2, z set to 0).
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
// Angle in radians between two rotations.
float QuaternionAngle(const Quaternionf& a, const Quaternionf& b);
// Rotation taking the direction of `from` onto that of `to`; the identity for vectors
// too short to have a direction.
Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to);
// Rotation whose z axis looks along `view` with y toward `up`. Returns false and leaves
// `out` unchanged when no such basis exists.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out);
