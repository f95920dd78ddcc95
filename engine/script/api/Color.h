/*
 * Defines a float colour and a four-byte colour that convert into each other implicitly, so either
 * can be passed where the other is expected. The float colour also converts to and from Vector4
 * and borrows that type's equality and hash. Its arithmetic works on all four channels and keeps
 * values outside 0..1; they are cut to range only on the way to bytes. That step also drops
 * fractions, so a trip through bytes loses precision.
 */
#pragma once

#include <cstdint>

#include "engine/script/api/Vector4.h"
#include "platform/runtime/String.h"

struct ScriptClass;

namespace TavroEngine {

// Declared ahead because the two structs take each other in their constructors; a reference needs
// no full definition.
struct Color32;

// A float colour; channels are nominally 0..1 and never clamped by the arithmetic.
struct Color {
    // The default colour is fully transparent black, equal to clear() and not to black(), whose
    // alpha is 1.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Leaving out alpha means opaque, unlike the default constructor, where alpha is 0.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    // From bytes: each divided by 255.
    Color(const Color32& c);
    // Implicit both ways, with x, y, z, w standing for r, g, b, a in that order; equality and
    // hashing rely on the conversion below.
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return Vector4(r, g, b, a); }

    static constexpr Color red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    // Not pure yellow: green is 235/255 and blue is 4/255, so it differs from Color(1, 1, 0).
    static constexpr Color yellow() { return Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f); }
    static constexpr Color cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color magenta() { return Color(1.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }

    // Index 0..3; any other throws IndexOutOfRangeException "Invalid Vector3 index!" as the runtime's does.
    float& operator[](int32_t index);
    // Reuses the switch and the exception of the non-const form. The cast is harmless because the
    // channel is only read and returned by value.
    float operator[](int32_t index) const { return const_cast<Color&>(*this)[index]; }

    // All four channels, alpha included.
    constexpr Color operator+(const Color& c) const { return Color(r + c.r, g + c.g, b + c.b, a + c.a); }
    constexpr Color operator-(const Color& c) const { return Color(r - c.r, g - c.g, b - c.b, a - c.a); }
    constexpr Color operator*(const Color& c) const { return Color(r * c.r, g * c.g, b * c.b, a * c.a); }
    // Alpha is scaled along with the rest: white() * 0.5f has alpha 0.5, so darkening a colour
    // this way also makes it more transparent.
    constexpr Color operator*(float f) const { return Color(r * f, g * f, b * f, a * f); }
    // A zero divisor is not checked for; the caller has to rule it out.
    constexpr Color operator/(float f) const { return Color(r / f, g / f, b / f, a / f); }
    friend constexpr Color operator*(float f, const Color& c) { return c * f; }
    friend bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
    friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
    static Color Lerp(const Color& from, const Color& to, float t);

    bool Equals(const Color& other) const;
    // Hashes as the Vector4 of the same channels, in step with operator==, which compares as
    // Vector4 too.
    int32_t GetHashCode() const { return Vector4(*this).GetHashCode(); }
    // "RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, times 255, truncated (0.999 gives 254).
    Color32(const Color& c);

    friend bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    // Byte by byte, as a boxed value compares.
    bool Equals(const Color32& other) const { return *this == other; }
    // Packs the bytes with r lowest and a highest: (1, 2, 3, 4) gives 0x04030201. Equal colours
    // share a hash and different ones never do. The value is negative once a reaches 128.
    int32_t GetHashCode() const { return int32_t(uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24); }
    // "RGBA({0}, {1}, {2}, {3})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
