#pragma once

#include <cmath>

// The engine's 3-component float vector. Small operations are inline; the ones with
// fixed tolerances live in Vector3.cpp.
struct Vector3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    // The stored form: "x", "y", "z" as floats, 12 bytes with no padding, so a list of them is read in one block.
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kStoredAsBlock = true;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }

    constexpr Vector3f operator+(const Vector3f& v) const { return Vector3f(x + v.x, y + v.y, z + v.z); }
    constexpr Vector3f operator-(const Vector3f& v) const { return Vector3f(x - v.x, y - v.y, z - v.z); }
    constexpr Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    constexpr Vector3f operator*(float s) const { return Vector3f(x * s, y * s, z * s); }
    constexpr Vector3f operator/(float s) const { return Vector3f(x / s, y / s, z / s); }
    Vector3f& operator+=(const Vector3f& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};
static_assert(sizeof(Vector3f) == 12, "a stored vector is three floats with no padding");

inline constexpr Vector3f Vector3f::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3f Vector3f::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3f Vector3f::xAxis{1.0f, 0.0f, 0.0f};
inline constexpr Vector3f Vector3f::yAxis{0.0f, 1.0f, 0.0f};
inline constexpr Vector3f Vector3f::zAxis{0.0f, 0.0f, 1.0f};

inline constexpr Vector3f operator*(float s, const Vector3f& v) {
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
inline constexpr float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Componentwise product.
inline constexpr Vector3f Scale(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}
inline constexpr float SqrMagnitude(const Vector3f& v) {
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v) {
    return sqrtf(Dot(v, v));
}
inline Vector3f Normalize(const Vector3f& v) {
    return v / Magnitude(v);
}
// Normalises, or answers `fallback` for vectors too short to have a direction.
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero) {
    float mag = Magnitude(v);
    return mag > 1e-5f ? v / mag : fallback;
}
inline Vector3f Abs(const Vector3f& v) {
    return Vector3f(fabsf(v.x), fabsf(v.y), fabsf(v.z));
}
inline constexpr Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) {
    return a * (1.0f - t) + b * t;
}
inline constexpr Vector3f Min(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline constexpr Vector3f Max(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float maxDist = 1e-5f) {
    return SqrMagnitude(a - b) <= maxDist * maxDist;
}

// Operations with fixed tolerances (1e-5 for degenerate lengths, 0.99999 for nearly
// parallel unit vectors).

// A unit vector perpendicular to the unit vector n.
Vector3f AnyPerpendicular(const Vector3f& n);
// Makes a unit and b a unit vector perpendicular to it; degenerate inputs fall back to
// (1, 0, 0) for a and AnyPerpendicular(a) for b.
void Orthonormalize(Vector3f& a, Vector3f& b);
Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta);
// Turns current toward target by at most maxRadiansDelta and changes its length by at
// most maxMagnitudeDelta.
Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta);
// Spherical interpolation of direction with linear interpolation of length.
Vector3f SlerpVector3(const Vector3f& a, const Vector3f& b, float t);
// Normalises without overflow or underflow by dividing by the largest component first.
// The zero vector gives (0, 1, 0) with inverseScaledLength 0 and largestComponent 1.
Vector3f NormalizeStable(const Vector3f& v, float& inverseScaledLength, float& largestComponent);
// As NormalizeStable; inverseLength is 1/|v| (0 for the zero vector).
Vector3f NormalizeStableWithInverseLength(const Vector3f& v, float& inverseLength);
