#pragma once

#include <cmath>
#include <cstdint>

// A rectangle of floats (x, y from the bottom left, width, height): cameras' normalized and pixel viewports. In
// files it is a "Rectf".
struct CameraRect {
    float x = 0, y = 0, width = 0, height = 0;

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
    bool operator==(const CameraRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Float to int without undefined conversions: NaN gives 0, values past the int range the nearest end.
inline int SaturatingFloatToInt(float value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return int(value);
}

// Whole pixels: x' = floor(x + 0.5), y' = floor(y + 0.5), width' = trunc(x + width + 0.5) - x', height' likewise.
// Viewports come from files, so the conversions saturate.
inline void RectRoundToInt(const CameraRect& rect, int out[4]) {
    out[0] = SaturatingFloatToInt(std::floor(rect.x + 0.5f));
    out[1] = SaturatingFloatToInt(std::floor(rect.y + 0.5f));
    out[2] = int(int64_t(SaturatingFloatToInt(rect.x + rect.width + 0.5f)) - out[0]);
    out[3] = int(int64_t(SaturatingFloatToInt(rect.y + rect.height + 0.5f)) - out[1]);
}

// Clips `rect` to `base`; a negative or NaN size becomes 0.
inline CameraRect ClipRect(const CameraRect& rect, const CameraRect& base) {
    CameraRect out;
    out.x = std::fmax(rect.x, base.x);
    out.y = std::fmax(rect.y, base.y);
    out.width = std::fmin(rect.x + rect.width, base.x + base.width) - out.x;
    out.height = std::fmin(rect.y + rect.height, base.y + base.height) - out.y;
    if (!(out.width >= 0.0f))
        out.width = 0.0f;
    if (!(out.height >= 0.0f))
        out.height = 0.0f;
    return out;
}
