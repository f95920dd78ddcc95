#pragma once

#include <cmath>

// Points, sizes and rectangles in points (the view system's unit), origin at the top left.
namespace ios {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;

    float MinX() const { return origin.x; }
    float MinY() const { return origin.y; }
    float MaxX() const { return origin.x + size.width; }
    float MaxY() const { return origin.y + size.height; }
    bool Contains(Point p) const { return p.x >= MinX() && p.x < MaxX() && p.y >= MinY() && p.y < MaxY(); }
    bool IsEmpty() const { return size.width <= 0.0f || size.height <= 0.0f; }
};

inline Rect MakeRect(float x, float y, float width, float height) {
    return Rect{{x, y}, {width, height}};
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect UnionRect(const Rect& a, const Rect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    float minX = a.MinX() < b.MinX() ? a.MinX() : b.MinX();
    float minY = a.MinY() < b.MinY() ? a.MinY() : b.MinY();
    float maxX = a.MaxX() > b.MaxX() ? a.MaxX() : b.MaxX();
    float maxY = a.MaxY() > b.MaxY() ? a.MaxY() : b.MaxY();
    return MakeRect(minX, minY, maxX - minX, maxY - minY);
}

// A 2D affine transform as the view system keeps it: a point (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    bool operator==(const AffineTransform&) const = default;
};

inline AffineTransform MakeRotation(float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return AffineTransform{cs, sn, -sn, cs, 0.0f, 0.0f};
}

// `first` applied, then `second`.
inline AffineTransform Concat(const AffineTransform& first, const AffineTransform& second) {
    return AffineTransform{first.a * second.a + first.b * second.c,
                           first.a * second.b + first.b * second.d,
                           first.c * second.a + first.d * second.c,
                           first.c * second.b + first.d * second.d,
                           first.tx * second.a + first.ty * second.c + second.tx,
                           first.tx * second.b + first.ty * second.d + second.ty};
}

// The inverse; a transform that cannot be inverted comes back unchanged.
inline AffineTransform Invert(const AffineTransform& t) {
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f)
        return t;
    const float a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
    return AffineTransform{a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}

} // namespace ios
