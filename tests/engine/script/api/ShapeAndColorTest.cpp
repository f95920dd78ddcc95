/*
 * Checks the value types for boxes, rectangles, planes, rays and colours against figures worked
 * out by hand. The tests have no fixture and share no state, so their order does not matter.
 * Inside a test, though, later steps build on earlier ones: a box or rectangle is changed and then
 * measured again, so moving a line can change the expected numbers after it. Text forms are
 * compared as whole UTF-8 strings, which fixes separators and the number of decimals.
 */
#include <gtest/gtest.h>

#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Rect.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ShapeAndColorTestCases {

namespace {

using TavroEngine::Bounds;
using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Plane;
using TavroEngine::Ray;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

TEST(BoundsTest, EdgesCountAsInsideAndTouchingIntersects) {
    // The second argument is the full size, so the box runs from -1 to 1 on each axis.
    const Bounds box(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(box.Contains(Vector3(1, 0, 0)));
    EXPECT_FALSE(box.Contains(Vector3(1.0001f, 0, 0)));
    Bounds other;
    other.SetMinMax(Vector3(1, 1, 1), Vector3(3, 3, 3));
    EXPECT_TRUE(box.Intersects(other));
    // Moving the minimum leaves the maximum at 3, so x now runs from 1.5 to 3 and misses the box,
    // which ends at 1.
    other.set_min(Vector3(1.5f, 1, 1));
    EXPECT_FALSE(box.Intersects(other));
    EXPECT_TRUE(other.max().Equals(Vector3(3, 3, 3)));
    // The point lies 3 beyond the box on x and 4 on y, and 9 + 16 gives 25; inside the box the
    // result is 0.
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(4, 5, 0)), 25.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);

    float distance = 0;
    // The distance is in world units, from -5 to the face at -1, because the ray normalises its
    // direction; with the raw length of 2 it would be 2.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(2, 0, 0)), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(-1, 0, 0))));
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3::zero(), Vector3::up()), distance));
    EXPECT_FLOAT_EQ(distance, -1.0f); // the origin is inside

    Bounds grown = box;
    grown.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(grown.min().Equals(Vector3(-1, -1, -1)));
    EXPECT_TRUE(grown.max().Equals(Vector3(3, 1, 1)));
    // Expand adds to the size, so each extent gains half the amount: (2, 1, 1) becomes (3, 2, 2).
    grown.Expand(2);
    EXPECT_TRUE(grown.extents().Equals(Vector3(3, 2, 2)));
    EXPECT_EQ(box.ToString().ToUTF8(), "Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)");
}

TEST(ShapeTest, RectPlaneAndRay) {
    const Rect rect(0, 0, 10, 10);
    // Unlike the box, a rectangle excludes its maximum edge and includes its minimum edge.
    EXPECT_FALSE(rect.Contains(Vector2(10, 5)));
    EXPECT_TRUE(rect.Contains(Vector2(0, 0)));
    Rect moved = rect;
    // The right edge stays at 10, so the width shrinks to 10 - 4 = 6.
    moved.set_xMin(4);
    EXPECT_EQ(moved.width(), 6.0f);
    EXPECT_EQ(moved.xMax(), 10.0f);
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 8) == Rect(1, 2, 3, 6));
    EXPECT_EQ(Rect(1, 2, 3.5f, -4).ToString().ToUTF8(), "(x:1.00, y:2.00, width:3.50, height:-4.00)");

    // The distance is minus the dot product of normal and point, here -(1 * 2) = -2.
    const Plane plane(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_TRUE(plane.normal().Equals(Vector3(0, 1, 0)));
    EXPECT_EQ(plane.distance(), -2.0f);
    float enter = 0;
    EXPECT_TRUE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3::down()), enter));
    EXPECT_FLOAT_EQ(enter, 3.0f);
    // A ray parallel to the plane misses and sets the distance to 0, overwriting the 3 from the
    // hit before.
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));

    const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_TRUE(ray.direction().Equals(Vector3::forward()));
    EXPECT_TRUE(ray.GetPoint(2).Equals(Vector3(1, 0, 2)));
    EXPECT_EQ(ray.ToString().ToUTF8(), "Origin: (1.0, 0.0, 0.0), Dir: (0.0, 0.0, 1.0)");
}

TEST(ColorTest, ConversionsAndText) {
    // Channels are clamped to 0..1, scaled by 255 and cut off, not rounded: 0.999 gives 254.7 and
    // so 254, and 0.5 gives 127.5 and so 127.
    const Color32 bytes = Color(0.999f, 1.5f, -1.0f, 0.5f);
    EXPECT_TRUE(bytes == Color32(254, 255, 0, 127));
    EXPECT_TRUE(Color(Color32(255, 0, 0, 255)).Equals(Color(1, 0, 0, 1)));
    EXPECT_EQ(Color::yellow().g, 235.0f / 255.0f);
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_TRUE((Color(1, 1, 1, 1) - Color(0.5f, 0.5f, 0.5f, 0.5f)).Equals(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    // The factor 3 is clamped to 1, so the result stops at the end colour.
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3).Equals(Color::white()));
    EXPECT_EQ(Color::red().ToString().ToUTF8(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(1, 2, 3, 255).ToString().ToUTF8(), "RGBA(1, 2, 3, 255)");
    EXPECT_EQ(Color(1, 2, 3, 4).GetHashCode(), TavroEngine::Vector4(1, 2, 3, 4).GetHashCode());
}

} // namespace

} // namespace ShapeAndColorTestCases
