#pragma once

#include "engine/core/math/ColorRGBA32.h"

// A colour of four float channels, nominally 0 … 1.
struct ColorRGBAf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorRGBAf() = default;
    constexpr ColorRGBAf(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Each byte 0 … 255 becomes 0 … 1.
    explicit constexpr ColorRGBAf(const ColorRGBA32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    constexpr bool operator==(const ColorRGBAf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const ColorRGBAf& o) const { return !(*this == o); }
};

// Channels are clamped to 0 … 1 and rounded to the nearest byte; NaN becomes 0.
constexpr uint8_t ColorChannelToByte(float v) {
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    return uint8_t(v * 255.0f + 0.5f);
}
constexpr ColorRGBA32 ToColorRGBA32(const ColorRGBAf& c) {
    return ColorRGBA32(ColorChannelToByte(c.r), ColorChannelToByte(c.g), ColorChannelToByte(c.b),
                       ColorChannelToByte(c.a));
}
