/*
 * Arithmetic for the UI kit that holds no state of its own: index, angle and hex helpers, texture
 * rectangle conversion, widget bounds, spring motion, distances, and the moving and resizing of
 * widgets. Shorter overloads forward to a fuller one with default limits or flags, so a change of
 * behaviour belongs in the fuller one. Bounds are gathered corner by corner from the hierarchy,
 * and springs count time in 1 ms steps so that motion depends little on frame length. MoveRect and
 * AdjustWidget change the widget itself and then bring its anchors in line with the new place.
 */
#include "game/uikit/LoomMath.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rect.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRect.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Application;
using TavroEngine::Bounds;
using TavroEngine::Color;
using TavroEngine::Debug;
using TavroEngine::Mathf;
using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {

// Fills the buffer from the last digit back, taking four bits a time, so leading zeros come by
// themselves: 10 with two digits gives "0A". The buffer limits `digits` to 8, and bits above the
// requested digits are dropped.
System::String Hex(uint32_t value, int digits) {
    char16_t text[8];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = u"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    }
    return System::String(text, digits);
}

// Whole 1 ms steps of a frame: anything above one second is cut to 1000.
int32_t SpringSteps(float deltaTime) {
    // A 16 ms frame gives 16 steps. A frame shorter than half a millisecond rounds to 0 steps, and
    // the springs then do not move. The cut at 1000 also bounds the loops in SpringLerp after a
    // long stall.
    return deltaTime > 1 ? 1000 : Mathf::RoundToInt(deltaTime * 1000);
}

} // namespace

// Scalars

int32_t LoomMath::ClampIndex(int32_t val, int32_t max) {
    return val < 0 ? 0 : val < max ? val : max - 1;
}

int32_t LoomMath::RepeatIndex(int32_t val, int32_t max) {
    if (max < 1)
        return 0;
    // The remainder equals adding or subtracting `max` repeatedly, without a loop as long as the value.
    int32_t r = val % max;
    // The remainder takes the sign of `val`, so a negative one is moved up by one period: for max
    // 5, -1 stays -1 after the division and becomes 4, while 7 becomes 2.
    return r < 0 ? r + max : r;
}

float LoomMath::WrapAngle(float angle) {
    // Repeated subtraction never ends for a huge angle (subtracting 360 no longer changes it): reduce it first.
    if (angle > 180 || angle < -180)
        angle = std::fmod(angle, 360.0f);
    // After the reduction at most one turn is left to take off: 270 becomes -90. Both ends are
    // kept as they are, so 180 stays 180 and -180 stays -180.
    while (angle > 180)
        angle -= 360;
    while (angle < -180)
        angle += 360;
    return angle;
}

float LoomMath::Wrap01(float val) {
    // Rounding down rather than towards zero keeps negative input in range: -0.25 has floor -1 and
    // gives 0.75.
    return val - float(Mathf::FloorToInt(val));
}

float LoomMath::RotateTowards(float from, float to, float maxAngle) {
    // Wrapping the difference picks the shorter way round. From 170 to -170 the raw difference is
    // -340, which wraps to 20; with a maxAngle of 5 the result is 175. The sum itself is not
    // wrapped, so a larger step can return more than 180.
    float diff = WrapAngle(to - from);
    if (Mathf::Abs(diff) > maxAngle)
        diff = maxAngle * Mathf::Sign(diff);
    return from + diff;
}

// Hexadecimal and colour

int32_t LoomMath::HexToDecimal(char16_t ch) {
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    // A character that is no hex digit counts as 15, the same as 'F'; callers get no sign that the
    // input was bad.
    return 15;
}

char16_t LoomMath::DecimalToHexChar(int32_t num) {
    if (num > 15)
        return u'F';
    // 55 is the code of 'A' less 10, so 10 gives 65, 'A'; 48 below is the code of '0'.
    if (num > 9)
        return char16_t(num + 55);
    return char16_t(num + 48);
}

System::String LoomMath::DecimalToHex8(int32_t num) {
    // The mask keeps the low byte alone, so 256 gives "00" and -1 gives "FF".
    return Hex(uint32_t(num) & 0xFFu, 2);
}

System::String LoomMath::DecimalToHex24(int32_t num) {
    return Hex(uint32_t(num) & 0xFFFFFFu, 6);
}

System::String LoomMath::DecimalToHex32(int32_t num) {
    return Hex(uint32_t(num), 8);
}

int32_t LoomMath::ColorToInt(const Color& c) {
    // Not clamped: a channel outside 0..1 spills into its neighbours' bits, as the packed form always did.
    uint32_t packed = 0;
    // Red takes the top byte and alpha the lowest, the order IntToColor unpacks: opaque red is
    // 0xFF0000FF. The packing is done unsigned because red at 128 or more sets the top bit, which
    // makes the returned integer negative.
    packed |= uint32_t(Mathf::RoundToInt(c.r * 255.0f)) << 24;
    packed |= uint32_t(Mathf::RoundToInt(c.g * 255.0f)) << 16;
    packed |= uint32_t(Mathf::RoundToInt(c.b * 255.0f)) << 8;
    packed |= uint32_t(Mathf::RoundToInt(c.a * 255.0f));
    return int32_t(packed);
}

Color LoomMath::IntToColor(int32_t val) {
    const float inv = 1.0f / 255.0f;
    // Unsigned again, so that the shifts bring in zeros for a negative value.
    const uint32_t v = uint32_t(val);
    return Color(inv * float((v >> 24) & 0xFF), inv * float((v >> 16) & 0xFF), inv * float((v >> 8) & 0xFF),
                 inv * float(v & 0xFF));
}

Color LoomMath::HexToColor(uint32_t val) {
    return IntToColor(int32_t(val));
}

System::String LoomMath::IntToBinary(int32_t val, int32_t bits) {
    std::u16string text;
    // Runs from the highest requested bit down, with a space before each of the three lower byte
    // groups: 5 in 10 bits gives "00 00000101". When `bits` is itself 8, 16 or 24 the text starts
    // with the space.
    for (int32_t i = bits; i > 0; --i) {
        if (i == 8 || i == 16 || i == 24)
            text += u' ';
        // Shift counts wrap at 32, as the script language's do.
        text += ((uint32_t(val) >> (uint32_t(i - 1) & 31u)) & 1u) != 0 ? u'1' : u'0';
    }
    return System::String(text.c_str(), int32_t(text.size()));
}

// Rectangles in textures

namespace {

// x / float(size), taken as a product with the reciprocal when the size is a power of two (atlas pages nearly always
// are): 1 / 2^k is exact, and x / 2^k and x * 2^-k are the same exact value rounded once, so the bits are the same
// (signed zeros, infinities, NaNs and results below the normal range included). A sprite refill makes eight of these
// divisions, which cost it more time than the rest of the conversion.
struct SizeDivisor {
    // 2^k's reciprocal 2^-k is made from its exponent field (k is 0 to 30, so both are normal numbers); for any
    // other size it is not used.
    explicit SizeDivisor(int32_t size)
        : value(float(size)), reciprocal(std::bit_cast<float>((254u - (std::bit_cast<uint32_t>(value) >> 23)) << 23)),
          powerOfTwo(size > 0 && (size & (size - 1)) == 0) {}
    // The choice is made once per size in the constructor, so each division costs one test and one
    // multiplication or division.
    float Divide(float x) const { return powerOfTwo ? x * reciprocal : x / value; }
    // Must stay declared before `reciprocal`: members are initialised in declaration order, and
    // the reciprocal is computed from this value's bits.
    float value;
    // For a size of 1024 the exponent field of `value` is 137, so this one gets 254 - 137 = 117,
    // which is 2^-10.
    float reciprocal;
    bool powerOfTwo;
};

// What setting xMin, xMax, yMin and yMax in turn leaves (each extent is the new maximum less the new minimum), made
// at once.
Rect TexCoordsOf(const Rect& rect, const SizeDivisor& w, const SizeDivisor& h) {
    // Pixel y runs down from the top and texture y up from the bottom, so the two y edges swap
    // roles. In a 128 by 128 texture, x 0 to 64 and y 0 to 32 become x 0 to 0.5 and y 0.75 to 1.
    return Rect::MinMaxRect(w.Divide(rect.xMin()), 1 - h.Divide(rect.yMax()), w.Divide(rect.xMax()),
                            1 - h.Divide(rect.yMin()));
}

} // namespace

Rect LoomMath::ConvertToTexCoords(const Rect& rect, int32_t width, int32_t height) {
    // Without a size there is nothing to divide by; the rectangle comes back in its own units.
    if (width == 0 || height == 0)
        return rect;
    return TexCoordsOf(rect, SizeDivisor(width), SizeDivisor(height));
}

// The size's divisors made once for both (a sprite refill converts two rectangles of one texture).
void LoomMath::ConvertToTexCoords(const Rect& first, const Rect& second, int32_t width, int32_t height, Rect& firstUV,
                                  Rect& secondUV) {
    if (width == 0 || height == 0) {
        firstUV = first;
        secondUV = second;
        return;
    }
    const SizeDivisor w(width), h(height);
    // Held in a local until `second` has been read as well, so on this path an output may be the
    // same object as either input.
    const Rect a = TexCoordsOf(first, w, h);
    secondUV = TexCoordsOf(second, w, h);
    firstUV = a;
}

Rect LoomMath::ConvertToPixels(const Rect& rect, int32_t width, int32_t height, bool round) {
    float xMin = rect.xMin() * float(width);
    float xMax = rect.xMax() * float(width);
    // The inverse of the flip in TexCoordsOf: the upper texture edge gives the smaller pixel y. In
    // a texture 128 high, 0.75 to 1 becomes 0 to 32.
    float yMin = (1 - rect.yMax()) * float(height);
    float yMax = (1 - rect.yMin()) * float(height);
    // The edges are rounded, not the size, so rectangles that share an edge still share it
    // afterwards. An x range of 0.4 to 2.6 becomes 0 to 3, a width of 3 although the unrounded
    // width was 2.2.
    if (round) {
        xMin = float(Mathf::RoundToInt(xMin));
        xMax = float(Mathf::RoundToInt(xMax));
        yMin = float(Mathf::RoundToInt(yMin));
        yMax = float(Mathf::RoundToInt(yMax));
    }
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

Rect LoomMath::MakePixelPerfect(const Rect& rect) {
    const float xMin = float(Mathf::RoundToInt(rect.xMin()));
    const float yMin = float(Mathf::RoundToInt(rect.yMin()));
    const float xMax = float(Mathf::RoundToInt(rect.xMax()));
    const float yMax = float(Mathf::RoundToInt(rect.yMax()));
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

Rect LoomMath::MakePixelPerfect(const Rect& rect, int32_t width, int32_t height) {
    // Texture coordinates have no whole units of their own, so the rectangle is snapped in pixels
    // and converted back.
    return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
}

// Bounds and containment

Vector2 LoomMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    Vector2 offset(0, 0);
    const float contentX = maxRect.x - minRect.x;
    const float contentY = maxRect.y - minRect.y;
    const float areaX = maxArea.x - minArea.x;
    const float areaY = maxArea.y - minArea.y;
    // Content larger than the area cannot fit, so the area is widened on both sides by the excess
    // and the content may slide as long as it still covers the original area. Content 150 wide in
    // an area 0 to 100 gets limits -50 to 150: at 10 to 160 the offset is -10, at 0 to 150 it is
    // 0. The points were passed by value, so the caller's area is untouched.
    if (contentX > areaX) {
        const float diff = contentX - areaX;
        minArea.x -= diff;
        maxArea.x += diff;
    }
    if (contentY > areaY) {
        const float diff = contentY - areaY;
        minArea.y -= diff;
        maxArea.y += diff;
    }
    if (minRect.x < minArea.x)
        offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x)
        offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y)
        offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y)
        offset.y -= maxRect.y - maxArea.y;
    return offset;
}

Bounds LoomMath::CalculateAbsoluteWidgetBounds(const Obj<TavroEngine::Transform>& trans) {
    if (!trans)
        return Bounds(Vector3::zero(), Vector3::zero());
    // The result is in world space. With no widget below it, the transform still gives a box of
    // zero size at its own position, unlike the relative version, which falls back to the origin.
    const auto widgets = trans->GetComponentsInChildren<UIWidget>();
    if (widgets->Length() == 0)
        return Bounds(trans->position(), Vector3::zero());
    // Starting from the opposite extremes lets the first corner replace both values without a
    // special case.
    Vector3 vMin(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3 vMax(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const Obj<UIWidget>& w : *widgets) {
        if (!w || !w->enabled())
            continue;
        Vector3* corners = w->worldCorners();
        for (int j = 0; j < 4; ++j) {
            vMin = Vector3::Min(vMin, corners[j]);
            vMax = Vector3::Max(vMax, corners[j]);
        }
    }
    Bounds b(vMin, Vector3::zero());
    b.Encapsulate(vMax);
    return b;
}

Bounds LoomMath::CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& trans) {
    return CalculateRelativeWidgetBounds(trans, trans, false);
}

Bounds LoomMath::CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& trans, bool considerInactive) {
    return CalculateRelativeWidgetBounds(trans, trans, considerInactive);
}

Bounds LoomMath::CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& relativeTo,
                                               const Obj<TavroEngine::Transform>& content) {
    return CalculateRelativeWidgetBounds(relativeTo, content, false);
}

Bounds LoomMath::CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& relativeTo,
                                               const Obj<TavroEngine::Transform>& content, bool considerInactive) {
    if (!content || !relativeTo)
        return Bounds(Vector3::zero(), Vector3::zero());
    // Taken once here and handed down the recursion, so all corners end up in the local space of
    // `relativeTo`, however deep their widget lies.
    const Matrix4x4 toLocal = relativeTo->worldToLocalMatrix();
    Vector3 vMin(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3 vMax(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool isSet = false;
    CalculateRelativeWidgetBounds(content, considerInactive, true, toLocal, vMin, vMax, isSet);
    // Tells "no corner taken" apart from a real result; without it the starting extremes would be
    // returned as a huge box.
    if (!isSet)
        return Bounds(Vector3::zero(), Vector3::zero());
    Bounds b(vMin, Vector3::zero());
    b.Encapsulate(vMax);
    return b;
}

void LoomMath::CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& content, bool considerInactive,
                                             bool isRoot, const Matrix4x4& toLocal, Vector3& vMin, Vector3& vMax,
                                             bool& isSet) {
    if (!content)
        return;
    // An inactive object ends the walk for its whole subtree. `considerInactive` lifts just this
    // test: disabled panels and widgets are still left out below.
    if (!considerInactive && !LoomTools::GetActive(content->gameObject()))
        return;
    // Adds four world corners to the running box. All four are converted, because a rotated
    // rectangle's extremes need not lie at the first and third corner.
    const auto take = [&](Vector3* corners) {
        for (int j = 0; j < 4; ++j) {
            const Vector3 v = toLocal.MultiplyPoint3x4(corners[j]);
            vMin = Vector3::Min(vMin, v);
            vMax = Vector3::Max(vMax, v);
        }
        isSet = true;
    };
    // A nested panel that is switched off hides its subtree; a clipping one counts as its clip rectangle.
    if (!isRoot) {
        // The starting object's own panel is not looked at, so measuring a clipped panel itself
        // gives the extent of its contents, not of its clip rectangle.
        if (Obj<UIPanel> p = content->GetComponent<UIPanel>()) {
            if (!p->enabled())
                return;
            if (p->mClipping != UIDrawCall::Clipping::None) {
                take(p->worldCorners());
                return;
            }
        }
    }
    // A widget does not end the walk: its children are visited too, and also those of a disabled
    // widget.
    if (Obj<UIWidget> w = content->GetComponent<UIWidget>(); w && w->enabled())
        take(w->worldCorners());
    const int32_t count = content->childCount();
    for (int32_t i = 0; i < count; ++i)
        CalculateRelativeWidgetBounds(content->GetChild(i), considerInactive, false, toLocal, vMin, vMax, isSet);
}

// Springs

Vector3 LoomMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    const float f = 1 - strength * 0.001f;
    // `p` is the share of the velocity left after all steps, f multiplied by itself once per step,
    // so one 32 ms frame slows the motion as much as two of 16 ms.
    const float p = ms > 0 ? Mathf::Pow(f, float(ms)) : 1.0f;
    // (p - 1) / ln f is the sum of the per-step retentions; at f = 1 (no damping) that quotient is 0 / 0, whose
    // limit is the step count; at f <= 0 every step stops the motion at once.
    float travelled;
    if (f == 1)
        travelled = float(ms);
    else if (f <= 0)
        travelled = 0;
    else
        travelled = (p - 1) / Mathf::Log(f);
    // With strength 9 and a 16 ms frame, f is 0.991, p about 0.865 and `travelled` about 14.9, so
    // a velocity of 100 moves about 89.4 and drops to about 86.5. The displacement must be taken
    // before the velocity is reduced, since `travelled` already contains the damping.
    const Vector3 displacement = velocity * travelled * 0.06f;
    velocity = velocity * p;
    return displacement;
}

Vector2 LoomMath::SpringDampen(Vector2& velocity, float strength, float deltaTime) {
    // The reference parameter needs a Vector3, so the velocity goes through a copy and is written
    // back after the call.
    Vector3 v(velocity.x, velocity.y, 0);
    const Vector3 d = SpringDampen(v, strength, deltaTime);
    velocity = Vector2(v.x, v.y);
    return Vector2(d.x, d.y);
}

float LoomMath::SpringLerp(float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    float k = 0;
    // Each step closes the same share of the gap that is left, so k approaches 1 without passing
    // it: strength 10 over 16 steps gives 1 - 0.99^16, about 0.149.
    for (int32_t i = 0; i < ms; ++i)
        k = Mathf::Lerp(k, 1, strength * 0.001f);
    return k;
}

float LoomMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    // Steps the value itself with the same share per millisecond as the factor above. The target
    // is fixed during the call.
    for (int32_t i = 0; i < ms; ++i)
        from = Mathf::Lerp(from, to, strength * 0.001f);
    return from;
}

Vector2 LoomMath::SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime) {
    // The steps are folded into a single factor first, so both components move by the same share
    // with one interpolation.
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 LoomMath::SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Quaternion LoomMath::SpringLerp(const Quaternion& from, const Quaternion& to, float strength, float deltaTime) {
    return Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

// Distances

float LoomMath::DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float l2 = Vector2::Dot(ab, ab);
    // Both ends are the same point: the division below would be by zero, and the distance to that
    // point is the answer.
    if (l2 == 0)
        return (point - a).magnitude();
    // The foot of the perpendicular as a fraction of the segment; outside 0 to 1 the nearer end
    // counts. From (0, 0) to (10, 0), the point (5, 3) has t = 0.5 and distance 3, while (13, 4)
    // has t = 1.3 and distance 5 to the end.
    const float t = Vector2::Dot(point - a, ab) / l2;
    if (t < 0)
        return (point - a).magnitude();
    if (t > 1)
        return (point - b).magnitude();
    return (point - (a + ab * t)).magnitude();
}

float LoomMath::DistanceToRectangle(const Vector2* screenPoints, int32_t count, Vector2 mousePos) {
    // Just the first four points are used, and they must follow the outline in order, since
    // neighbours are joined as edges.
    if (screenPoints == nullptr || count < 4)
        throw System::IndexOutOfRangeException();
    bool inside = false;
    const Vector2& mp = mousePos;
    // Counts the edges crossed by a ray from the point towards larger x; an odd count means
    // inside. `j` trails `i` by one, starting with the closing edge from 3 to 0. The y test comes
    // first and holds only when the ends differ in y, so the division cannot be by zero.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const Vector2& p = screenPoints[j];
        const Vector2& q = screenPoints[i];
        if ((p.y > mp.y) != (q.y > mp.y) && mp.x < p.x + (mp.y - p.y) * (q.x - p.x) / (q.y - p.y))
            inside = !inside;
    }
    if (inside)
        return 0;
    // A negative value stands for "no edge measured yet"; real distances are never below 0.
    float dist = -1;
    for (int i = 0; i < 4; ++i) {
        const float d = DistancePointToLineSegment(mousePos, screenPoints[i], screenPoints[(i + 1) % 4]);
        if (dist < 0 || d < dist)
            dist = d;
    }
    return dist;
}

float LoomMath::DistanceToRectangle(const Vector3* worldPoints, int32_t count, Vector2 mousePos,
                                    const Obj<TavroEngine::Camera>& cam) {
    if (worldPoints == nullptr || count < 4)
        throw System::IndexOutOfRangeException();
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        // The depth is dropped, so the distance is measured on the screen, in the units of
        // `mousePos`.
        const Vector3 p = cam->WorldToScreenPoint(worldPoints[i]);
        screen[i] = Vector2(p.x, p.y);
    }
    return DistanceToRectangle(screen, 4, mousePos);
}

// Pivots, moving and sizing

UIWidget::Pivot LoomMath::GetPivot(Vector2 offset) {
    using P = UIWidget::Pivot;
    // The comparisons are exact: just 0 and 1 count as edges, and any other value, 0.5 or 0.3
    // alike, counts as the middle. So (0, 0.5) is Left.
    if (offset.x == 0)
        return offset.y == 0 ? P::BottomLeft : offset.y == 1 ? P::TopLeft : P::Left;
    if (offset.x == 1)
        return offset.y == 0 ? P::BottomRight : offset.y == 1 ? P::TopRight : P::Right;
    return offset.y == 0 ? P::Bottom : offset.y == 1 ? P::Top : P::Center;
}

void LoomMath::MoveWidget(const Obj<UIRect>& w, float x, float y) {
    MoveRect(w, x, y);
}

void LoomMath::MoveRect(const Obj<UIRect>& rect, float x, float y) {
    // Rounds to the nearest whole unit with halves going up, so 2.5 moves by 3 and -2.5 by -2.
    // Position and anchors then shift by the same integers.
    const int32_t ix = Mathf::FloorToInt(x + 0.5f);
    const int32_t iy = Mathf::FloorToInt(y + 0.5f);
    Obj<TavroEngine::Transform> t = rect->cachedTransform();
    t->set_localPosition(t->localPosition() + Vector3(float(ix), float(iy), 0));
    int32_t anchors = 0;
    // Each anchored side has its offset shifted by the same move; otherwise UpdateAnchors would
    // work from offsets that still describe the old place.
    if (rect->leftAnchor->target) {
        ++anchors;
        rect->leftAnchor->absolute += ix;
    }
    if (rect->rightAnchor->target) {
        ++anchors;
        rect->rightAnchor->absolute += ix;
    }
    if (rect->bottomAnchor->target) {
        ++anchors;
        rect->bottomAnchor->absolute += iy;
    }
    if (rect->topAnchor->target) {
        ++anchors;
        rect->topAnchor->absolute += iy;
    }
    if (anchors != 0)
        rect->UpdateAnchors();
}

void LoomMath::ResizeWidget(const Obj<UIWidget>& w, UIWidget::Pivot pivot, float x, float y, int32_t minWidth,
                            int32_t minHeight) {
    ResizeWidget(w, pivot, x, y, minWidth, minHeight, 100000, 100000);
}

void LoomMath::ResizeWidget(const Obj<UIWidget>& w, UIWidget::Pivot pivot, float x, float y, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
    using P = UIWidget::Pivot;
    if (pivot == P::Center) {
        // For this pivot x and y are the wanted size, not a movement. Clearing the lowest bit
        // makes the change even, so each side gets a whole half: width 100 and x = 107 give 7, cut
        // to 6, and the edges move by -3 and 3.
        const int32_t dx = Mathf::RoundToInt(x - float(w->mWidth)) & ~1;
        const int32_t dy = Mathf::RoundToInt(y - float(w->mHeight)) & ~1;
        if ((dx | dy) == 0)
            return;
        // The wanted size is symmetric: the given maximums do not apply to this pivot.
        AdjustWidget(w, -dx * 0.5f, -dy * 0.5f, dx * 0.5f, dy * 0.5f, minWidth, minHeight);
        return;
    }
    // Here x and y are a movement in the parent's space. Undoing the widget's rotation gives the
    // movement along its own sides, which is what the edge amounts below mean.
    const Vector3 delta = Quaternion::Inverse(w->cachedTransform()->localRotation()) * Vector3(x, y, 0);
    float left = 0, bottom = 0, right = 0, top = 0;
    // The pivot names the corner or side being dragged; the amounts not set stay 0, which keeps
    // the opposite edges in place.
    switch (pivot) {
    case P::TopLeft:
        left = delta.x;
        top = delta.y;
        break;
    case P::Top:
        top = delta.y;
        break;
    case P::TopRight:
        right = delta.x;
        top = delta.y;
        break;
    case P::Left:
        left = delta.x;
        break;
    case P::Right:
        right = delta.x;
        break;
    case P::BottomLeft:
        left = delta.x;
        bottom = delta.y;
        break;
    case P::Bottom:
        bottom = delta.y;
        break;
    case P::BottomRight:
        right = delta.x;
        bottom = delta.y;
        break;
    case P::Center:
        break;
    }
    AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, maxWidth, maxHeight);
}

void LoomMath::AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top) {
    AdjustWidget(w, left, bottom, right, top, 2, 2, 100000, 100000);
}

void LoomMath::AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight) {
    AdjustWidget(w, left, bottom, right, top, minWidth, minHeight, 100000, 100000);
}

void LoomMath::AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top, int32_t minWidth,
                            int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
    // The widget's own pivot, which decides how the position follows a moved edge. It is separate
    // from the pivot handed to ResizeWidget, which picks the edges.
    const Vector2 piv = GetPivotOffset(w->mPivot);
    Obj<TavroEngine::Transform> t = w->cachedTransform();
    const Quaternion rot = t->localRotation();

    int32_t iLeft = Mathf::FloorToInt(left + 0.5f);
    int32_t iBottom = Mathf::FloorToInt(bottom + 0.5f);
    int32_t iRight = Mathf::FloorToInt(right + 0.5f);
    int32_t iTop = Mathf::FloorToInt(top + 0.5f);
    // A centred widget that grows on one side only grows by an even amount, so its centre stays on whole units.
    if (piv.x == 0.5f && (iLeft == 0 || iRight == 0)) {
        iLeft &= ~1;
        iRight &= ~1;
    }
    if (piv.y == 0.5f && (iBottom == 0 || iTop == 0)) {
        iBottom &= ~1;
        iTop &= ~1;
    }

    Vector3 offset;
    // How far the pivot point travels: with the moved edge if it lies on that edge, not at all if
    // it lies on the opposite one, half the sum if centred. With a centred pivot, moving the right
    // edge by 10 shifts the position by 5.
    offset.x = piv.x == 0 ? float(iLeft) : piv.x == 1 ? float(iRight) : float(iLeft + iRight) * 0.5f;
    offset.y = piv.y == 0 ? float(iBottom) : piv.y == 1 ? float(iTop) : float(iBottom + iTop) * 0.5f;
    const Vector3 d = rot * offset;

    // The widget's own minimum can raise the given one but never lower it.
    const int32_t minW = std::max(minWidth, w->minWidth());
    const int32_t minH = std::max(minHeight, w->minHeight());
    // A positive left or bottom amount moves that edge inwards and so shrinks the widget.
    const int32_t newW = w->mWidth + iRight - iLeft;
    const int32_t newH = w->mHeight + iTop - iBottom;
    const int32_t finalW = newW < minW ? minW : std::min(newW, maxWidth);
    const int32_t finalH = newH < minH ? minH : std::min(newH, maxHeight);

    // A clamped size is taken from the edge that was moved.
    Vector3 s;
    if (finalW != newW) {
        // Example: pivot at the left, width 100, left edge moved by 95, minimum 20. The new width
        // 5 is raised to 20, so c = 15 and the shift of 95 is cut back to 80; the right edge stays
        // at 80 + 20 = 100.
        const float c = float(finalW - newW);
        if (iLeft != 0)
            s.x -= c * (1 - piv.x);
        else
            s.x += c * piv.x;
    }
    if (finalH != newH) {
        const float c = float(finalH - newH);
        if (iBottom != 0)
            s.y -= c * (1 - piv.y);
        else
            s.y += c * piv.y;
    }

    // Both shifts were worked out along the widget's own sides, so the correction is rotated like
    // `d` before it is added to the parent-space position.
    const Vector3 pos = t->localPosition() + d + rot * s;
    t->set_localPosition(pos);

    // A centred pivot needs an even size for its edges to fall on whole units, so 101 becomes 100;
    // other pivots keep the size as computed.
    const int32_t fw = piv.x == 0.5f ? finalW & ~1 : finalW;
    const int32_t fh = piv.y == 0.5f ? finalH & ~1 : finalH;
    w->SetDimensions(fw, fh);

    if (w->isAnchored()) {
        Obj<TavroEngine::Transform> parentTransform = t->parent();
        // The lower left corner, found back from the pivot and the final size. The anchors are set
        // from these numbers, not from the requested edges, so they agree with any clamping and
        // evening done above.
        const float x0 = pos.x - piv.x * float(fw);
        const float y0 = pos.y - piv.y * float(fh);
        if (w->leftAnchor->target)
            w->leftAnchor->SetHorizontal(parentTransform, x0);
        if (w->rightAnchor->target)
            w->rightAnchor->SetHorizontal(parentTransform, x0 + float(fw));
        if (w->bottomAnchor->target)
            w->bottomAnchor->SetVertical(parentTransform, y0);
        if (w->topAnchor->target)
            w->topAnchor->SetVertical(parentTransform, y0 + float(fh));
    }
}

// Screen

int32_t LoomMath::AdjustByDPI(float height) {
    float dpi = TavroEngine::Screen::dpi();
    // A dpi of 0 means the screen reports none; a typical density for the kind of device stands in
    // and keeps the division below valid.
    if (dpi == 0) {
        const TavroEngine::RuntimePlatform platform = Application::platform();
        dpi =
            platform == TavroEngine::RuntimePlatform::IPhonePlayer || platform == TavroEngine::RuntimePlatform::Android
                ? 160.0f
                : 96.0f;
    }
    // Scales to 96 dpi and then rounds an odd result up to even: a height of 45 at 160 dpi gives
    // 27, returned as 28.
    int32_t h = Mathf::RoundToInt(height * (96.0f / dpi));
    if ((h & 1) == 1)
        ++h;
    return h;
}

Vector2 LoomMath::ScreenToPixels(Vector2 pos, const Obj<TavroEngine::Transform>& relativeTo) {
    const int32_t layer = relativeTo->gameObject()->layer();
    Obj<TavroEngine::Camera> cam = LoomTools::FindCameraForLayer(layer);
    // Without a camera for the layer there is no conversion to make: the screen position comes
    // back unchanged, with just the warning to show for it.
    if (!cam) {
        Debug::LogWarning(System::String::Format(u"No camera found for layer {0}", layer));
        return pos;
    }
    const Vector3 wp = cam->ScreenToWorldPoint(Vector3(pos.x, pos.y, 0));
    const Vector3 p = relativeTo->InverseTransformPoint(wp);
    return Vector2(p.x, p.y);
}

Vector2 LoomMath::ScreenToParentPixels(Vector2 pos, const Obj<TavroEngine::Transform>& relativeTo) {
    const int32_t layer = relativeTo->gameObject()->layer();
    Obj<TavroEngine::Transform> parentTransform = relativeTo->parent();
    // A transform without a parent falls back to its own space. Otherwise the result is in the
    // parent's space, the one localPosition is measured in.
    if (!parentTransform)
        parentTransform = relativeTo;
    Obj<TavroEngine::Camera> cam = LoomTools::FindCameraForLayer(layer);
    if (!cam) {
        Debug::LogWarning(System::String::Format(u"No camera found for layer {0}", layer));
        return pos;
    }
    const Vector3 wp = cam->ScreenToWorldPoint(Vector3(pos.x, pos.y, 0));
    const Vector3 p = parentTransform->InverseTransformPoint(wp);
    return Vector2(p.x, p.y);
}
