/*
 * Stores a rectangle as a near corner plus a size and derives the far edges, the centre and the
 * containment test from those four floats. Since the far edges are not stored, a setter that moves
 * an edge has to rewrite the size, while the position setters leave it alone.
 */
#pragma once

#include <cstdint>

#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

struct ScriptClass;

namespace TavroEngine {

// A 2D rectangle of position and size; width and height may be negative and are never normalised.
struct Rect {
    float m_XMin = 0.0f;
    float m_YMin = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height) {}
    // Turns two corners into position and size: edges 10, 20, 40, 25 give a 30 by 5 rectangle at
    // (10, 20). A right edge below the left gives a negative width.
    static constexpr Rect MinMaxRect(float left, float top, float right, float bottom) {
        return Rect(left, top, right - left, bottom - top);
    }

    float x() const { return m_XMin; }
    // Moves the whole rectangle and keeps its width, unlike set_xMin.
    void set_x(float value) { m_XMin = value; }
    float y() const { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float width() const { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float height() const { return m_Height; }
    void set_height(float value) { m_Height = value; }
    float xMin() const { return m_XMin; }
    // Moving the near edge keeps the far edge.
    void set_xMin(float value) {
        // Must be read before m_XMin changes, because xMax() depends on it. With x 10 and width
        // 20, set_xMin(15) keeps the far edge at 30 and leaves width 15.
        const float far = xMax();
        m_XMin = value;
        m_Width = far - m_XMin;
    }
    float yMin() const { return m_YMin; }
    void set_yMin(float value) {
        const float far = yMax();
        m_YMin = value;
        m_Height = far - m_YMin;
    }
    float xMax() const { return m_Width + m_XMin; }
    // Keeps the near edge and changes the width.
    void set_xMax(float value) { m_Width = value - m_XMin; }
    float yMax() const { return m_Height + m_YMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }
    Vector2 position() const { return Vector2(m_XMin, m_YMin); }
    void set_position(const Vector2& value) {
        m_XMin = value.x;
        m_YMin = value.y;
    }
    Vector2 size() const { return Vector2(m_Width, m_Height); }
    void set_size(const Vector2& value) {
        m_Width = value.x;
        m_Height = value.y;
    }
    Vector2 center() const { return Vector2(x() + m_Width / 2.0f, y() + m_Height / 2.0f); }
    // Uses the current size, so set the size first when changing both: width 4 centred on x 10
    // puts m_XMin at 8.
    void set_center(const Vector2& value) {
        m_XMin = value.x - m_Width / 2.0f;
        m_YMin = value.y - m_Height / 2.0f;
    }

    // The left and top edges are inside, the right and bottom edges outside; z is ignored.
    bool Contains(const Vector2& point) const {
        // With a zero or negative width or height no point passes: x 10 and width -5 would need a
        // value at least 10 and below 5.
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }

    // Exact comparisons of the four fields.
    friend bool operator==(const Rect& a, const Rect& b) {
        // A NaN in a field makes a rectangle unequal even to itself.
        return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
    bool Equals(const Rect& other) const;
    int32_t GetHashCode() const;
    // "(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})".
    System::String ToString() const;

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
