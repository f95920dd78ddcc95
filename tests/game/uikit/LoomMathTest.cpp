// Kit math: scalar, hexadecimal and colour rules, rectangles between pixels and texture coordinates, containment,
// springs, distances, pivots, and moving and sizing widgets edge by edge.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/script/api/Application.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "tests/game/uikit/UICoreFixture.h"
#include "tests/support/LogCapture.h"

namespace UICoreTests {
using namespace TavroEngine;

namespace {

std::string Utf8(const System::String& s) {
    return s.ToUTF8();
}

} // namespace

TEST(LoomMathTest, ScalarRules) {
    struct IndexCase {
        int32_t val, max, clamped, repeated;
    };
    // An empty list (max 0) clamps to -1, meaning no index, but repeats to 0. Negative values wrap
    // from the end: -1 of 3 gives 2. The lowest int is 3 * -715827883 + 1, hence 1; it is written
    // as a subtraction because 2147483648 does not fit an int literal.
    for (const IndexCase& c :
         {IndexCase{5, 3, 2, 2}, IndexCase{-1, 3, 0, 2}, IndexCase{0, 0, -1, 0}, IndexCase{-1, 4, 0, 3},
          IndexCase{9, 4, 3, 1}, IndexCase{3, 0, -1, 0}, IndexCase{-2147483647 - 1, 3, 0, 1}}) {
        EXPECT_EQ(LoomMath::ClampIndex(c.val, c.max), c.clamped) << c.val << ", " << c.max;
        EXPECT_EQ(LoomMath::RepeatIndex(c.val, c.max), c.repeated) << c.val << ", " << c.max;
    }

    struct AngleCase {
        float angle, wrapped;
    };
    // Both ends of the range are kept, so 180 stays 180 and -180 stays -180, and -540 ends at -180
    // after one turn. 725 loses two turns and gives 5.
    for (const AngleCase& c : {AngleCase{190, -170}, AngleCase{-540, -180}, AngleCase{180, 180}, AngleCase{-180, -180},
                               AngleCase{725, 5}, AngleCase{-725, -5}})
        EXPECT_FLOAT_EQ(LoomMath::WrapAngle(c.angle), c.wrapped) << c.angle;
    // At 1e30 neighbouring floats lie much further apart than 360, so taking off one turn at a
    // time would change nothing and never finish.
    EXPECT_LE(std::fabs(LoomMath::WrapAngle(1e30f)), 180) << "a huge angle ends inside the range instead of looping";
    EXPECT_TRUE(std::isnan(LoomMath::WrapAngle(INFINITY))) << "an infinite angle ends instead of looping";

    EXPECT_FLOAT_EQ(LoomMath::Wrap01(-0.25f), 0.75f);
    // The plain difference is -340, which wraps to +20; limited to a step of 5 that gives 175. In
    // the next check the gap of 3 is smaller than the step, so the result lands on the target
    // without passing it.
    EXPECT_FLOAT_EQ(LoomMath::RotateTowards(170, -170, 5), 175) << "the short way across 180";
    EXPECT_FLOAT_EQ(LoomMath::RotateTowards(0, 3, 5), 3);
    EXPECT_FLOAT_EQ(LoomMath::RotateTowards(0, -30, 5), -5);
    EXPECT_FLOAT_EQ(LoomMath::Lerp(10, 20, 1.5f), 25) << "the factor is not clamped";
}

TEST(LoomMathTest, HexadecimalAndColourPacking) {
    EXPECT_EQ(LoomMath::HexToDecimal(u'7'), 7);
    EXPECT_EQ(LoomMath::HexToDecimal(u'b'), 11);
    EXPECT_EQ(LoomMath::HexToDecimal(u'F'), 15);
    // A character that is no hexadecimal digit gives 15, the same as 'F', so the result cannot
    // tell bad input from a real F.
    EXPECT_EQ(LoomMath::HexToDecimal(u'g'), 15);
    EXPECT_EQ(LoomMath::HexToDecimal(u' '), 15);
    // Values above 15 are held at F instead of wrapping.
    EXPECT_EQ(LoomMath::DecimalToHexChar(16), u'F');
    EXPECT_EQ(LoomMath::DecimalToHexChar(10), u'A');
    EXPECT_EQ(LoomMath::DecimalToHexChar(3), u'3');
    // 4660 is 0x1234, and the two-digit form keeps the low byte, 34. The 24-bit form below cuts
    // -1, all bits set, to six digits in the same way.
    EXPECT_EQ(Utf8(LoomMath::DecimalToHex8(4660)), "34");
    EXPECT_EQ(Utf8(LoomMath::DecimalToHex24(-1)), "FFFFFF");
    EXPECT_EQ(Utf8(LoomMath::DecimalToHex32(-1)), "FFFFFFFF");
    EXPECT_EQ(Utf8(LoomMath::DecimalToHex32(0x0A0B0C0D)), "0A0B0C0D");

    // Red takes the highest byte and alpha the lowest. All four at 255 set every bit, which reads
    // as -1 in a signed int.
    EXPECT_EQ(LoomMath::ColorToInt(Color(1, 1, 1, 1)), -1);
    // Half intensity is 127.5 and rounds to 128, or 0x80. The way back therefore gives 128/255 and
    // not 0.5.
    EXPECT_EQ(LoomMath::ColorToInt(Color(1, 0, 0.5f, 1)), int32_t(0xFF0080FFu));
    // A channel of 2 becomes 510, or 0x1FE, which needs nine bits. Shifted to green's place, its
    // top bit lands in the red byte.
    EXPECT_EQ(LoomMath::ColorToInt(Color(0, 2, 0, 0)), int32_t(510u << 16)) << "a channel above 1 spills upwards";
    const Color c = LoomMath::IntToColor(int32_t(0xFF0080FFu));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_EQ(LoomMath::HexToColor(0xFF0080FFu), c);

    EXPECT_EQ(Utf8(LoomMath::IntToBinary(5, 4)), "0101");
    // Eight digits come with a space in front of their group, while 32 digits start without one;
    // both forms are fixed here.
    EXPECT_EQ(Utf8(LoomMath::IntToBinary(5, 8)), " 00000101");
    EXPECT_EQ(Utf8(LoomMath::IntToBinary(5, 0)), "");
    EXPECT_EQ(Utf8(LoomMath::IntToBinary(-1, 32)), "11111111 11111111 11111111 11111111");
}

// The conversion divides by the texture's size: the same bits as the division for every size (a power of two is
// taken as a product), with rectangles whose edges are tiny (below the normal range once divided), negative, signed
// zeros, huge, infinite and NaN.
TEST(LoomMathTest, TextureCoordinatesAreTheDivisionsToTheBit) {
    // Floats are compared by their bits because == takes -0 and 0 as equal and a NaN as different
    // from itself.
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three of the smallest steps a float has: half of it is 1.5 steps and has to be rounded, so a
    // shortcut that rounds differently shows up here.
    const float tiny = std::numeric_limits<float>::denorm_min() * 3;
    // The fourth rectangle starts at 3e38 and is as wide again, so its right edge lies beyond the
    // float range.
    const Rect rects[] = {Rect(0, 0, 32, 16),       Rect(7, 13, 5, 3),          Rect(-0.0f, -3.5f, 1e-38f, tiny),
                          Rect(3e38f, 1, 3e38f, 2), Rect(inf, -inf, 1, nan),    Rect(0.1f, 0.2f, 0.3f, 0.7f)};
    // Powers of two up to the largest an int32_t holds, then sizes that are none, then negative
    // ones; -64 has the magnitude of a power of two but is not one itself.
    const int32_t sizes[] = {1, 2, 64, 1024, 1 << 30, 3, 100, 2047, -64, -1};
    for (const Rect& r : rects)
        for (const int32_t w : sizes)
            for (const int32_t h : {64, 3, 1 << 30}) {
                const Rect uv = LoomMath::ConvertToTexCoords(r, w, h);
                // The reference changes a copy and reads every edge from r, so an edge that has
                // already been converted is not read again.
                Rect expected = r;
                expected.set_xMin(r.xMin() / float(w));
                expected.set_xMax(r.xMax() / float(w));
                // Pixel rows count from the top and texture coordinates from the bottom, so the
                // lower edge comes from yMax and the upper one from yMin.
                expected.set_yMin(1 - r.yMax() / float(h));
                expected.set_yMax(1 - r.yMin() / float(h));
                const float got[] = {uv.x(), uv.y(), uv.width(), uv.height()};
                const float want[] = {expected.x(), expected.y(), expected.width(), expected.height()};
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(bits(got[i]), bits(want[i])) << "size " << w << " x " << h << ", value " << i;
                // The two-rectangle form, with this rectangle first and then second (written in place, as the
                // sprite refill does), gives the same bits.
                for (int place = 0; place < 2; ++place) {
                    Rect pair[2] = {place == 0 ? r : rects[1], place == 0 ? rects[5] : r};
                    LoomMath::ConvertToTexCoords(pair[0], pair[1], w, h, pair[0], pair[1]);
                    // The partner is one of two ordinary rectangles. The wanted bits belong to r,
                    // so only the place that held r is compared.
                    const Rect& mine = pair[place];
                    const float two[] = {mine.x(), mine.y(), mine.width(), mine.height()};
                    for (int i = 0; i < 4; ++i)
                        EXPECT_EQ(bits(two[i]), bits(want[i]))
                            << "pair place " << place << ", size " << w << " x " << h << ", value " << i;
                }
            }
}

TEST(LoomMathTest, RectanglesBetweenPixelsAndTextureCoordinates) {
    const Rect pixels(0, 0, 32, 16);
    // 32 of 64 pixels give 0.5. The top 16 rows become 1 - 16/64 = 0.75 up to 1.
    const Rect uv = LoomMath::ConvertToTexCoords(pixels, 64, 64);
    EXPECT_FLOAT_EQ(uv.xMin(), 0);
    EXPECT_FLOAT_EQ(uv.xMax(), 0.5f);
    EXPECT_FLOAT_EQ(uv.yMin(), 0.75f);
    EXPECT_FLOAT_EQ(uv.yMax(), 1);
    EXPECT_EQ(LoomMath::ConvertToPixels(uv, 64, 64, true), pixels);
    EXPECT_EQ(LoomMath::ConvertToTexCoords(pixels, 0, 64), pixels) << "no division by a zero size";
    // The width was zero in the check before, here it is the height: either one is enough to leave
    // the rectangles as they were.
    Rect outer = pixels, inner(1, 2, 3, 4);
    LoomMath::ConvertToTexCoords(outer, inner, 64, 0, outer, inner);
    EXPECT_EQ(outer, pixels) << "both kept with a zero size";
    EXPECT_EQ(inner, Rect(1, 2, 3, 4));

    // The top edge is 0.26 + 0.5 = 0.76, so in pixels the rectangle starts 1 - 0.76 = 0.24 of 100
    // down, at 24.
    const Rect off = LoomMath::ConvertToPixels(Rect(0.01f, 0.26f, 0.5f, 0.5f), 100, 100, false);
    EXPECT_FLOAT_EQ(off.xMin(), 1);
    EXPECT_FLOAT_EQ(off.yMin(), 24);
    // The left edge at 1.1 pixels goes to 1, or 0.01. The top at 0.762 lies 23.8 pixels down, goes
    // to 24 and comes back as 0.76.
    const Rect snapped = LoomMath::MakePixelPerfect(Rect(0.011f, 0.262f, 0.5f, 0.5f), 100, 100);
    EXPECT_FLOAT_EQ(snapped.xMin(), 0.01f);
    EXPECT_FLOAT_EQ(snapped.yMax(), 0.76f) << "edges land on whole texels";
    // Edges are rounded, not sizes: x runs from 0.4 to 2.6 and becomes 0 to 3, y from 1.5 to 4.4
    // and becomes 2 to 4, so the width grows from 2.2 to 3 and the height shrinks from 2.9 to 2.
    EXPECT_EQ(LoomMath::MakePixelPerfect(Rect(0.4f, 1.5f, 2.2f, 2.9f)), Rect(0, 2, 3, 2));
}

TEST(LoomMathTest, ConstrainRectMovesInsideOrCoversTheArea) {
    struct Case {
        Vector2 minRect, maxRect, minArea, maxArea, offset;
    };
    // The offset is the shift to add to the rectangle. One that is 30 wide over an area of 20 may
    // overhang by the excess 10 on either side: from -20 it moves by 10 to -10, from 5 to 35 it
    // moves back by 5, and from -5 to 25 it already covers the area and stays.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {2, 2}, {20, 20}, {2, 2}},  {{-20, 0}, {10, 10}, {0, 0}, {20, 20}, {10, 0}},
        {{5, 0}, {35, 10}, {0, 0}, {20, 20}, {-5, 0}}, {{-5, 0}, {25, 10}, {0, 0}, {20, 20}, {0, 0}},
        {{0, 15}, {5, 25}, {0, 0}, {20, 20}, {0, -5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoomMath::ConstrainRect(c.minRect, c.maxRect, c.minArea, c.maxArea), c.offset)
            << c.minRect.x << "," << c.minRect.y << " .. " << c.maxRect.x << "," << c.maxRect.y;
}

TEST(LoomMathTest, SpringsStepInWholeMilliseconds) {
    EXPECT_EQ(LoomMath::SpringLerp(10, 0), 0) << "no step";
    EXPECT_FLOAT_EQ(LoomMath::SpringLerp(1000, 0.001f), 1) << "a strength of 1000 jumps in one step";
    EXPECT_FLOAT_EQ(LoomMath::SpringLerp(5000, 0.0004f), 0) << "0.4 ms rounds to no step";
    EXPECT_FLOAT_EQ(LoomMath::SpringLerp(1, 5), LoomMath::SpringLerp(1, 1)) << "frames above a second are cut";
    // A strength of 1 goes 0.001 of the remaining way in each millisecond, so 0.999 is left after
    // every step.
    EXPECT_NEAR(LoomMath::SpringLerp(1, 1), 1 - std::pow(0.999f, 1000.0f), 1e-5f) << "1000 steps of 0.001";
    // 500 * 0.001 is half the remaining way per step: from 0 to 5, then to 7.5.
    EXPECT_FLOAT_EQ(LoomMath::SpringLerp(0, 10, 500, 0.002f), 7.5f) << "two steps of half the way";
    EXPECT_EQ(LoomMath::SpringLerp(Vector3(0, 0, 0), Vector3(8, 0, 0), 500, 0.001f), Vector3(4, 0, 0));

    // The velocity is passed by reference and damped in place, while the movement is the return
    // value. With no velocity both stay zero.
    Vector3 still;
    EXPECT_EQ(LoomMath::SpringDampen(still, 10, 0.016f), Vector3());
    EXPECT_EQ(still, Vector3());

    // The closed form against the 16 steps it stands for: each step keeps m of the velocity and moves by 0.06 of it.
    Vector3 v(100, -50, 0);
    const Vector3 moved = LoomMath::SpringDampen(v, 9, 0.016f);
    // Strength 9 over one millisecond leaves 0.991 of the velocity, so about 0.865 of it remains
    // after 16 steps.
    const float m = 1 - 9 * 0.001f;
    float keep = 1, sum = 0;
    for (int i = 0; i < 16; ++i) {
        // The velocity is damped before it moves anything, so the first step already counts 0.991
        // and the sum comes to about 14.8. The wider tolerance on that sum leaves room for the
        // closed form.
        keep *= m;
        sum += keep;
    }
    EXPECT_NEAR(v.x, 100 * keep, 0.01f);
    EXPECT_NEAR(moved.x / (100 * 0.06f), sum, 0.1f);
    // Both components are damped by the same factor, so the movement keeps the direction of the
    // velocity: -50 against 100 gives minus half.
    EXPECT_NEAR(moved.y, -moved.x / 2, 0.001f);

    // With no damping the factor per step is 1, where the closed form of the sum would be zero
    // divided by zero. The result is ten steps of 10 * 0.06, or 6, and the velocity stays whole.
    Vector2 free(10, 0);
    const Vector2 noDamping = LoomMath::SpringDampen(free, 0, 0.01f);
    EXPECT_FALSE(std::isnan(noDamping.x)) << "a strength of 0 moves undamped instead of giving NaN";
    EXPECT_FLOAT_EQ(noDamping.x, 10 * 10 * 0.06f);
    EXPECT_EQ(free, Vector2(10, 0));
}

TEST(LoomMathTest, DistancesToSegmentsAndQuadrilaterals) {
    EXPECT_FLOAT_EQ(LoomMath::DistancePointToLineSegment({5, 3}, {0, 0}, {10, 0}), 3);
    // The foot of the perpendicular would lie outside the segment, so the nearest point is the end
    // (0, 0), at 3 and 4 away, which makes 5.
    EXPECT_FLOAT_EQ(LoomMath::DistancePointToLineSegment({-3, 4}, {0, 0}, {10, 0}), 5) << "beyond the first end";
    // Both ends coincide, so there is no direction to project on and no length to divide by; the
    // distance to that one point counts.
    EXPECT_FLOAT_EQ(LoomMath::DistancePointToLineSegment({13, 4}, {10, 0}, {10, 0}), 5) << "a segment of no length";

    // The corners go round the outline in order. A point inside is at distance 0, and (23, 14) is
    // nearest to the corner (20, 10), again 3 and 4 away.
    const Vector2 quad[4] = {{0, 0}, {0, 10}, {20, 10}, {20, 0}};
    EXPECT_EQ(LoomMath::DistanceToRectangle(quad, 4, {5, 5}), 0);
    EXPECT_FLOAT_EQ(LoomMath::DistanceToRectangle(quad, 4, {-3, 5}), 3);
    EXPECT_FLOAT_EQ(LoomMath::DistanceToRectangle(quad, 4, {23, 14}), 5);
    // The count is what matters: the array holds four corners, but a count of 3 is refused.
    EXPECT_THROW(LoomMath::DistanceToRectangle(quad, 3, {0, 0}), System::IndexOutOfRangeException);
}

TEST(LoomMathTest, PivotOffsetsAndTheirInverse) {
    using P = UIWidget::Pivot;
    struct Case {
        P pivot;
        Vector2 offset;
    };
    // Offsets are measured from the bottom left, x to the right and y upwards, so the top edge is
    // 1. Every pivot is checked in both directions.
    const Case cases[] = {{P::TopLeft, {0, 1}},    {P::Top, {0.5f, 1}},       {P::TopRight, {1, 1}},
                          {P::Left, {0, 0.5f}},    {P::Center, {0.5f, 0.5f}}, {P::Right, {1, 0.5f}},
                          {P::BottomLeft, {0, 0}}, {P::Bottom, {0.5f, 0}},    {P::BottomRight, {1, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(LoomMath::GetPivotOffset(c.pivot), c.offset) << int(c.pivot);
        EXPECT_EQ(LoomMath::GetPivot(c.offset), c.pivot) << int(c.pivot);
    }
    EXPECT_EQ(LoomMath::GetPivot({0.25f, 1}), P::Top) << "only exact 0 and 1 pick an edge";
    EXPECT_EQ(LoomMath::GetPivot({0.001f, 0.999f}), P::Center);
}

TEST(LoomMathTest, AdjustByDPIRoundsToAnEvenHeight) {
    // The test player is the phone's and its screen reports no density: 160 dots per inch are assumed.
    ASSERT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    // The factor is 96/160 = 0.6. An odd result goes up by one, so 101 gives 60.6, then 61, then
    // 62.
    EXPECT_EQ(LoomMath::AdjustByDPI(100), 60);
    EXPECT_EQ(LoomMath::AdjustByDPI(101), 62) << "60.6 rounds to 61, which is odd";
    EXPECT_EQ(LoomMath::AdjustByDPI(160), 96);
}

// Moving and sizing work on live widgets.
using LoomMathWidgetTest = UICoreTest;

TEST_F(LoomMathWidgetTest, AdjustWidgetMovesEdgesAndTakesAClampFromTheMovedEdge) {
    // left, bottom, right and top are shifts of the four edges, not positions; size and position
    // are what the widget should have afterwards.
    struct Case {
        const char* name;
        UIWidget::Pivot pivot;
        int32_t width, height;
        float left, bottom, right, top;
        int32_t minWidth;
        Vector2 size, position;
    };
    using P = UIWidget::Pivot;
    // The edge that is not dragged stays put. Pushing the left edge of a 10-wide widget in by 20
    // stops at width 2, so x becomes 8 and the right side stays at 10. A centred widget needs an
    // even width: 103 becomes 104, and its middle moves to -2, which spans -54 to 50.
    const Case cases[] = {
        {"right edge out", P::BottomLeft, 100, 50, 0, 0, 10, 0, 2, {110, 50}, {0, 0}},
        {"left edge in", P::BottomLeft, 100, 50, 10, 0, 0, 0, 2, {90, 50}, {10, 0}},
        {"right edge past the left", P::BottomLeft, 10, 10, 0, 0, -20, 0, 2, {2, 10}, {0, 0}},
        {"left edge past the right", P::BottomLeft, 10, 10, 20, 0, 0, 0, 2, {2, 10}, {8, 0}},
        {"centred, one side odd", P::Center, 100, 50, -3, 0, 0, 0, 2, {104, 50}, {-2, 0}},
        {"centred, both sides", P::Center, 100, 50, -3, -1, 3, 1, 2, {106, 52}, {0, 0}},
        {"top right corner", P::TopRight, 100, 50, 0, 0, 5, 7, 2, {105, 57}, {5, 7}},
        {"caller's minimum", P::BottomLeft, 100, 50, 0, 0, -90, 0, 30, {30, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        Obj<UIWidget> w = Add<UIWidget>(c.name);
        w->mPivot = c.pivot;
        w->mWidth = c.width;
        w->mHeight = c.height;
        LoomMath::AdjustWidget(w, c.left, c.bottom, c.right, c.top, c.minWidth, 2);
        EXPECT_EQ(Vector2(float(w->width()), float(w->height())), c.size) << c.name;
        const Vector3 pos = w->cachedTransform()->localPosition();
        EXPECT_EQ(Vector2(pos.x, pos.y), c.position) << c.name;
    }

    // The widget's own minimum wins over a smaller one given by the caller.
    Obj<UICoreBigWidget> big = Add<UICoreBigWidget>("Big");
    big->mPivot = UIWidget::Pivot::BottomLeft;
    LoomMath::AdjustWidget(big, 0, 0, -95, 0);
    EXPECT_EQ(big->width(), 20);

    // Turned a quarter about z, a move of the left edge moves the position along the widget's own x axis.
    Obj<UIWidget> turned = Add<UIWidget>("Turned");
    turned->mPivot = UIWidget::Pivot::BottomLeft;
    turned->cachedTransform()->set_localRotation(Quaternion::Euler(0, 0, 90));
    // The shift of (10, 0) is in the widget's own axes; after the quarter turn it points along the
    // parent's y.
    LoomMath::AdjustWidget(turned, 10, 0, 0, 0);
    EXPECT_EQ(turned->cachedTransform()->localPosition(), Vector3(0, 10, 0));
}

TEST_F(LoomMathWidgetTest, ResizeWidgetTakesASizeForTheCentreAndADragElsewhere) {
    Obj<UIWidget> centred = Add<UIWidget>("Centred");
    // With the centre pivot the two numbers are the wanted size, and the difference is shared by
    // both sides. A difference of 1 cannot be split evenly and is dropped.
    LoomMath::ResizeWidget(centred, UIWidget::Pivot::Center, 101, 100, 2, 2);
    EXPECT_EQ(centred->width(), 100) << "one more unit than the width is no even change";
    LoomMath::ResizeWidget(centred, UIWidget::Pivot::Center, 120, 90, 2, 2, 110, 110);
    EXPECT_EQ(centred->width(), 120) << "the maximums do not apply to the centre";
    EXPECT_EQ(centred->height(), 90);

    Obj<UIWidget> dragged = Add<UIWidget>("Dragged");
    dragged->mPivot = UIWidget::Pivot::BottomLeft;
    // For a corner the numbers are drag distances added to the 100 x 100 size: 130 is cut to 120,
    // and 110 stays below its maximum.
    LoomMath::ResizeWidget(dragged, UIWidget::Pivot::TopRight, 30, 10, 2, 2, 120, 1000);
    EXPECT_EQ(dragged->width(), 120) << "capped by the maximum";
    EXPECT_EQ(dragged->height(), 110);
    // Dragging the left edge by 5 to the right takes 5 off the width, and since the pivot is at
    // the bottom left the position moves along. The vertical 99 has no edge to act on.
    LoomMath::ResizeWidget(dragged, UIWidget::Pivot::Left, 5, 99, 2, 2);
    EXPECT_EQ(dragged->width(), 115) << "a left drag moves only the left edge";
    EXPECT_EQ(dragged->height(), 110);
    EXPECT_EQ(dragged->cachedTransform()->localPosition(), Vector3(5, 0, 0));
}

TEST_F(LoomMathWidgetTest, MoveRectSnapsAndShiftsOnlyTheAnchorsThatHaveATarget) {
    Obj<UIWidget> free = Add<UIWidget>("Free");
    // The shift is rounded to whole units towards positive infinity at halves, so 1.5 becomes 2
    // and -1.5 becomes -1.
    LoomMath::MoveRect(free, 1.5f, -1.5f);
    EXPECT_EQ(free->cachedTransform()->localPosition(), Vector3(2, -1, 0)) << "halves go up";

    // Anchored on the left to a 100-wide target at the origin: the anchor moves with the rect and is applied at once.
    Obj<UIWidget> target = Add<UIWidget>("Target");
    Obj<UIWidget> w = Add<UIWidget>("Moved");
    w->mPivot = UIWidget::Pivot::Left;
    // The target spans -50 to 50, so an offset of 3 puts the left edge at -47. Moving by 1.5,
    // rounded to 2, makes the offset 5 and the edge -45. The top anchor has an offset but no
    // target, so it is left alone.
    w->leftAnchor->target = target->cachedTransform();
    w->leftAnchor->absolute = 3;
    w->topAnchor->absolute = 4;
    w->ResetAnchors();
    LoomMath::MoveRect(w, 1.5f, -1.5f);
    EXPECT_EQ(w->leftAnchor->absolute, 5);
    EXPECT_EQ(w->topAnchor->absolute, 4) << "a free anchor keeps its offset";
    EXPECT_FLOAT_EQ(w->cachedTransform()->localPosition().x, -45) << "the left edge follows the anchor";
}

TEST_F(LoomMathWidgetTest, WidgetBoundsSkipInactiveObjectsAndClippedSubtrees) {
    Obj<TavroEngine::GameObject> root = Make("Root");
    Obj<UIWidget> a = Add<UIWidget>("A", root, Vector3(0, 0, 0));
    Obj<UIWidget> b = Add<UIWidget>("B", root, Vector3(300, 0, 0));
    a->mWidth = 10;
    b->mWidth = 20;
    // The clip rectangle is 40 x 40 about the panel's position, so it covers x from -20 to 20 and
    // y from -520 to -480. The widget under it lies far below and would pull the lower bound down
    // if it were counted.
    Obj<UIPanel> clipped = Add<UIPanel>("Clipped", root, Vector3(0, -500, 0));
    clipped->mClipping = UIDrawCall::Clipping::SoftClip;
    clipped->mClipRange = Vector4(0, 0, 40, 40);
    Add<UIWidget>("Inside clip", clipped->gameObject(), Vector3(0, -2000, 0));

    Bounds bounds = LoomMath::CalculateRelativeWidgetBounds(root->transform());
    EXPECT_EQ(bounds.min(), Vector3(-20, -520, 0)) << "the clipping panel counts as its clip rectangle";
    EXPECT_EQ(bounds.max(), Vector3(310, 50, 0));

    // Without B, which reached 300 + 10, the widest thing left is the clip rectangle, so the right
    // side falls back to 20.
    b->gameObject()->SetActive(false);
    bounds = LoomMath::CalculateRelativeWidgetBounds(root->transform());
    EXPECT_EQ(bounds.max(), Vector3(20, 50, 0)) << "inactive widgets are left out";
    bounds = LoomMath::CalculateRelativeWidgetBounds(root->transform(), true);
    EXPECT_EQ(bounds.max(), Vector3(310, 50, 0)) << "unless asked for";

    // With the panel gone, A alone sets the lower corner: 10 wide and 100 high about the origin.
    clipped->set_enabled(false);
    bounds = LoomMath::CalculateRelativeWidgetBounds(root->transform());
    EXPECT_EQ(bounds.min(), Vector3(-5, -50, 0)) << "a switched-off panel hides its subtree";

    // A null transform gives bounds of no size instead of failing, and an object without widgets
    // gives bounds centred on its own position.
    EXPECT_EQ(LoomMath::CalculateRelativeWidgetBounds(Obj<Transform>()).size(), Vector3());
    Obj<TavroEngine::GameObject> empty = Make("Empty", nullptr, Vector3(7, 8, 9));
    EXPECT_EQ(LoomMath::CalculateAbsoluteWidgetBounds(empty->transform()).center(), Vector3(7, 8, 9));
    EXPECT_EQ(LoomMath::CalculateAbsoluteWidgetBounds(a->cachedTransform()).size(), Vector3(10, 100, 0));
}

TEST_F(LoomMathWidgetTest, ScreenToPixelsWithoutACameraWarnsAndKeepsThePosition) {
    Obj<TavroEngine::GameObject> go = Make("Uncamera'd");
    // Layer 3 has no camera here, so there is nothing to convert with.
    go->set_layer(3);
    LogCapture log;
    EXPECT_EQ(LoomMath::ScreenToPixels(Vector2(12, 34), go->transform()), Vector2(12, 34));
    EXPECT_EQ(LoomMath::ScreenToParentPixels(Vector2(5, 6), go->transform()), Vector2(5, 6));
    EXPECT_TRUE(log.Contains("No camera found for layer 3"));
    // One warning for each of the two conversions.
    EXPECT_EQ(log.Entries().size(), 2u);
}

} // namespace UICoreTests
