#pragma once

#include <cmath>
#include <cstdint>

#include "platform/runtime/String.h"

struct ScriptClass;

namespace TavroEngine {

struct Vector3;

// The script side's 2D vector: two floats, laid out like the engine's Vector2f.
struct Vector2 {
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // The implicit conversion from Vector3 drops z.
    constexpr Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return Vector2(0.0f, 0.0f); }
    static constexpr Vector2 one() { return Vector2(1.0f, 1.0f); }
    static constexpr Vector2 up() { return Vector2(0.0f, 1.0f); }
    static constexpr Vector2 right() { return Vector2(1.0f, 0.0f); }

    // Index 0 is x, 1 is y; any other throws IndexOutOfRangeException "Invalid Vector2 index!".
    float& operator[](int32_t index);
    float operator[](int32_t index) const { return const_cast<Vector2&>(*this)[index]; }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    constexpr Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    constexpr Vector2 operator*(float d) const { return Vector2(x * d, y * d); }
    constexpr Vector2 operator/(float d) const { return Vector2(x / d, y / d); }
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return Vector2(v.x * d, v.y * d); }
    Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Approximate: the squared length of the difference is below kEpsilon squared.
    friend bool operator==(const Vector2& a, const Vector2& b) { return SqrMagnitude(a - b) < 9.99999944E-11f; }
    friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.x * v.x + v.y * v.y; }
    float magnitude() const { return sqrtf(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& from, const Vector2& to, float t);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    // Lengths of kEpsilon or less give the zero vector.
    void Normalize();
    Vector2 normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }

    // Exact comparison (NaN equals NaN), as Equals(object) of the runtime.
    bool Equals(const Vector2& other) const;
    int32_t GetHashCode() const;
    // "({0:F1}, {1:F1})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
