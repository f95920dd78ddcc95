/*
 * A plain value type with componentwise arithmetic, plus a template hook that hands each component
 * to a transfer object under its stored name.
 */
#pragma once

// Four-component float vector (homogeneous points, plane equations, packed parameters).
struct Vector4f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4f() = default;
    constexpr Vector4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // The stored form: "x", "y", "z", "w" as floats.
    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    // Indexes from x, so 0 to 3 mean x to w and the members must stay adjacent and in this order.
    // The index is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr Vector4f operator+(const Vector4f& v) const { return Vector4f(x + v.x, y + v.y, z + v.z, w + v.w); }
    constexpr Vector4f operator-(const Vector4f& v) const { return Vector4f(x - v.x, y - v.y, z - v.z, w - v.w); }
    constexpr Vector4f operator*(float s) const { return Vector4f(x * s, y * s, z * s, w * s); }
    // Exact comparison without a tolerance; a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    constexpr bool operator!=(const Vector4f& v) const { return !(*this == v); }
};

// With a plane in a and a point with w = 1 in b this is the plane equation: (0, 1, 0, -2) and (5,
// 3, 0, 1) give 1.
inline constexpr float Dot(const Vector4f& a, const Vector4f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
