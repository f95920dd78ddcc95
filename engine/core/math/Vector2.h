/*
 * A plain value type whose operators work per component and return new vectors, while the compound
 * forms change the object and return it for chaining. Transfer hands both fields by reference to
 * whatever transfer object it is given.
 */
#pragma once

// Two-component float vector (texture coordinates, screen positions).
struct Vector2f {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2f() = default;
    constexpr Vector2f(float x_, float y_) : x(x_), y(y_) {}

    // The stored form: "x", "y" as floats.
    static const char* GetTypeString() { return "Vector2f"; }
    // The names are part of the stored form, so renaming one changes what is written or looked up.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr Vector2f operator+(const Vector2f& v) const { return Vector2f(x + v.x, y + v.y); }
    constexpr Vector2f operator-(const Vector2f& v) const { return Vector2f(x - v.x, y - v.y); }
    constexpr Vector2f operator-() const { return Vector2f(-x, -y); }
    constexpr Vector2f operator*(float s) const { return Vector2f(x * s, y * s); }
    constexpr Vector2f operator/(float s) const { return Vector2f(x / s, y / s); }
    Vector2f& operator+=(const Vector2f& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2f& operator-=(const Vector2f& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2f& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance: 0 equals -0, and a vector holding NaN is unequal even to
    // itself.
    constexpr bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vector2f& v) const { return !(*this == v); }
};

// Dot(v, v) is the squared length: (3, 4) gives 9 + 16 = 25.
inline constexpr float Dot(const Vector2f& a, const Vector2f& b) {
    return a.x * b.x + a.y * b.y;
}
