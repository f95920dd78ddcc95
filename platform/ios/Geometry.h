#pragma once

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

} // namespace ios
