#pragma once

// The UI kit's shared numeric rules, as static functions without state, so that widgets, sprites, fonts, anchors,
// tweens, springs and the interaction components compute the same thing the same way:
// - scalars: unclamped interpolation, index clamping and wrapping, angle wrapping;
// - hexadecimal digits and colour packing (0xRRGGBBAA, red in the highest byte);
// - rectangles between pixels (origin top-left, in texels) and texture coordinates (origin bottom-left, 0..1);
// - widget bounds in world space or relative to a transform, and the offset that keeps one rectangle in another;
// - frame-rate independent spring smoothing, simulated in whole 1 ms steps (at most 1000 per call);
// - distance from a screen point to a quadrilateral;
// - pivot offsets, and moving, resizing and adjusting a widget edge by edge while its anchors follow;
// - screen density scaling and screen-to-local conversions.
//
// Rounding words: "rounded" is Mathf::RoundToInt (halves away from zero); "snapped" is floor(value + 0.5);
// "made even" clears the lowest bit. A missing widget, rect or transform given to the moving and sizing functions
// throws NullReferenceException; nothing else fails. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine

class UIRect;

class LoomMath {
public:
    LoomMath() = delete;

    // Scalars.
    static float Lerp(float from, float to, float factor) { return from * (1 - factor) + to * factor; }
    static int32_t ClampIndex(int32_t val, int32_t max);
    static int32_t RepeatIndex(int32_t val, int32_t max);
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static float RotateTowards(float from, float to, float maxAngle);

    // Hexadecimal and colour.
    static int32_t HexToDecimal(char16_t ch);
    static char16_t DecimalToHexChar(int32_t num);
    static System::String DecimalToHex8(int32_t num);
    static System::String DecimalToHex24(int32_t num);
    static System::String DecimalToHex32(int32_t num);
    static int32_t ColorToInt(const TavroEngine::Color& c);
    static TavroEngine::Color IntToColor(int32_t val);
    static TavroEngine::Color HexToColor(uint32_t val);
    static System::String IntToBinary(int32_t val, int32_t bits);

    // Rectangles in textures.
    static TavroEngine::Rect ConvertToTexCoords(const TavroEngine::Rect& rect, int32_t width, int32_t height);
    // Both rectangles at once, as the one-rectangle form converts each (a sprite's outer and inner rectangles).
    static void ConvertToTexCoords(const TavroEngine::Rect& first, const TavroEngine::Rect& second, int32_t width,
                                   int32_t height, TavroEngine::Rect& firstUV, TavroEngine::Rect& secondUV);
    static TavroEngine::Rect ConvertToPixels(const TavroEngine::Rect& rect, int32_t width, int32_t height, bool round);
    static TavroEngine::Rect MakePixelPerfect(const TavroEngine::Rect& rect);
    static TavroEngine::Rect MakePixelPerfect(const TavroEngine::Rect& rect, int32_t width, int32_t height);

    // Bounds and containment.
    static TavroEngine::Vector2 ConstrainRect(TavroEngine::Vector2 minRect, TavroEngine::Vector2 maxRect,
                                              TavroEngine::Vector2 minArea, TavroEngine::Vector2 maxArea);
    static TavroEngine::Bounds CalculateAbsoluteWidgetBounds(const Obj<TavroEngine::Transform>& trans);
    static TavroEngine::Bounds CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& trans);
    static TavroEngine::Bounds CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& trans,
                                                             bool considerInactive);
    static TavroEngine::Bounds CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& relativeTo,
                                                             const Obj<TavroEngine::Transform>& content);
    static TavroEngine::Bounds CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& relativeTo,
                                                             const Obj<TavroEngine::Transform>& content,
                                                             bool considerInactive);

    // Springs. A frame of deltaTime seconds is round(deltaTime * 1000) steps of 1 ms, 1000 for anything above 1 s.
    // The displacement of this frame; `velocity` is damped in place.
    static TavroEngine::Vector3 SpringDampen(TavroEngine::Vector3& velocity, float strength, float deltaTime);
    static TavroEngine::Vector2 SpringDampen(TavroEngine::Vector2& velocity, float strength, float deltaTime);
    // The cumulative interpolation factor of this frame.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static TavroEngine::Vector2 SpringLerp(const TavroEngine::Vector2& from, const TavroEngine::Vector2& to,
                                           float strength, float deltaTime);
    static TavroEngine::Vector3 SpringLerp(const TavroEngine::Vector3& from, const TavroEngine::Vector3& to,
                                           float strength, float deltaTime);
    static TavroEngine::Quaternion SpringLerp(const TavroEngine::Quaternion& from, const TavroEngine::Quaternion& to,
                                              float strength, float deltaTime);

    // Distances.
    static float DistancePointToLineSegment(TavroEngine::Vector2 point, TavroEngine::Vector2 a, TavroEngine::Vector2 b);
    // 0 inside the quadrilateral (corners in order; at least four), else the distance to its nearest edge.
    static float DistanceToRectangle(const TavroEngine::Vector2* screenPoints, int32_t count,
                                     TavroEngine::Vector2 mousePos);
    static float DistanceToRectangle(const TavroEngine::Vector3* worldPoints, int32_t count,
                                     TavroEngine::Vector2 mousePos, const Obj<TavroEngine::Camera>& cam);

    // Pivots, moving and sizing.
    // Read from a table by the pivot's number (three columns of three rows, from the top left), in line: every
    // widget asks for its rectangle in the panels' per-widget passes, and the pivots of successive widgets differ,
    // so a chain of tests on the pivot kept being guessed wrong. A number outside the nine is the bottom left.
    static TavroEngine::Vector2 GetPivotOffset(UIWidget::Pivot pv) {
        static constexpr float kX[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
        static constexpr float kY[9] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
        const uint32_t i = uint32_t(pv);
        return i < 9 ? TavroEngine::Vector2(kX[i], kY[i]) : TavroEngine::Vector2();
    }
    static UIWidget::Pivot GetPivot(TavroEngine::Vector2 offset);
    static void MoveWidget(const Obj<UIRect>& w, float x, float y);
    // Moves by whole units (snapped) and shifts the anchors that have a target with it.
    static void MoveRect(const Obj<UIRect>& rect, float x, float y);
    static void ResizeWidget(const Obj<UIWidget>& w, UIWidget::Pivot pivot, float x, float y, int32_t minWidth,
                             int32_t minHeight);
    // Center: (x, y) is the wanted size; other pivots: a drag delta moving the edges on the pivot's side.
    static void ResizeWidget(const Obj<UIWidget>& w, UIWidget::Pivot pivot, float x, float y, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
    static void AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top);
    static void AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight);
    // Moves each edge by its amount (positive is right or up) within the size limits; position, size and anchors
    // stay consistent.
    static void AdjustWidget(const Obj<UIWidget>& w, float left, float bottom, float right, float top, int32_t minWidth,
                             int32_t minHeight, int32_t maxWidth, int32_t maxHeight);

    // Screen.
    // `height` scaled from the screen's density to 96 dots per inch, rounded, and raised by 1 when odd.
    static int32_t AdjustByDPI(float height);
    static TavroEngine::Vector2 ScreenToPixels(TavroEngine::Vector2 pos, const Obj<TavroEngine::Transform>& relativeTo);
    static TavroEngine::Vector2 ScreenToParentPixels(TavroEngine::Vector2 pos,
                                                     const Obj<TavroEngine::Transform>& relativeTo);

private:
    static void CalculateRelativeWidgetBounds(const Obj<TavroEngine::Transform>& content, bool considerInactive,
                                              bool isRoot, const TavroEngine::Matrix4x4& toLocal,
                                              TavroEngine::Vector3& vMin, TavroEngine::Vector3& vMax, bool& isSet);
};
