#pragma once

// A float rectangle: minimum corner and size. The stored form is "Rectf", type version 2, fields "x", "y",
// "width", "height". A negative width or height is kept as it is (font glyph rectangles run downward).
struct Rectf {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rectf() = default;
    constexpr Rectf(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const Rectf& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    constexpr bool operator!=(const Rectf& r) const { return !(*this == r); }

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.SetVersion(2); })
            transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};
