#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

class Camera;
class Transform;

// The native functions behind the script class RectTransformUtility: hit-testing a screen point against a rect
// transform's rectangle, and snapping points and rectangles to whole pixels of a pixel-perfect canvas. Null
// arguments never raise here: they give the "unchanged" (or "contained") answers.
namespace UI {

class Canvas;
class RectTransform;

bool RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& screenPoint, Camera* camera);
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* transform, Canvas* canvas);
Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);

float PointDistanceToQuad(const Vector3f quad[4], float px, float py);
float PointToSegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b);
Vector3f PixelSnapOffset(Transform* transform, Transform* stop, float scaleFactor);

} // namespace UI
