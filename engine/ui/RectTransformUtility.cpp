/*
 * Answers screen hit tests on rect transforms and aligns points and rectangles to a canvas's pixel
 * grid. Hit testing takes the rectangle's corners to world space and checks them against a camera
 * ray, or directly against the screen point when there is no camera. Snapping maps a point from
 * element to canvas space, rounds it at the root canvas's scale factor and maps it back, after
 * adding the rounding shifts of the ancestors in between. When the canvas cannot snap, the input
 * comes back unchanged.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UI {

namespace {

// Multiplies by a column-major matrix and divides by w. A w close to zero has no usable quotient,
// so the result is the zero vector and false.
bool ProjectPoint(const Matrix4x4f& m, const Vector3f& p, Vector3f& out) {
    const float* d = m.GetPtr();
    const float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    if (std::fabs(w) <= 1e-7f) {
        out = Vector3f(0, 0, 0);
        return false;
    }
    out = Vector3f((d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12]) / w, (d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13]) / w,
                   (d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14]) / w);
    return true;
}

// Element space to canvas space (m) and back (n); false when the canvas cannot snap.
bool SnapSetup(Transform* transform, Canvas* canvas, Matrix4x4f& m, Matrix4x4f& n, Rectf& canvasRect, float& s,
               RectTransform*& canvasRectTransform) {
    if (canvas == nullptr || transform == nullptr || canvas->GetEffectiveRenderMode() == kWorldSpace)
        return false;
    s = canvas->GetRootCanvas()->m_ScaleFactor;
    canvasRectTransform = canvas->GetRectTransform();
    // The scale is a divisor in the snapping and offset code, so zero has to be refused here.
    if (s == 0.0f || canvasRectTransform == nullptr)
        return false;
    // Read right to left: element to world, then world to canvas.
    m = canvasRectTransform->GetWorldToLocalMatrix();
    m *= transform->GetLocalToWorldMatrix();
    InvertMatrix4x4Full(m, n);
    canvasRect = canvasRectTransform->GetRect();
    return true;
}

// Grid lines lie 1/s canvas units apart, offset by the canvas rectangle's origin. With s = 2 and
// origin 0, 10.3 becomes floor(20.6 + 0.5) / 2 = 10.5. The depth is kept for the way back.
Vector2f SnapThroughCanvas(const Vector3f& q, const Matrix4x4f& m, const Matrix4x4f& n, const Rectf& r, float s) {
    Vector3f c;
    ProjectPoint(m, q, c);
    const Vector3f snapped((r.x + std::floor(s * c.x - r.x + 0.5f)) / s, (r.y + std::floor(s * c.y - r.y + 0.5f)) / s,
                           c.z);
    Vector3f back;
    if (!ProjectPoint(n, snapped, back))
        return Vector2f(0, 0);
    return Vector2f(back.x, back.y);
}

} // namespace

float PointToSegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b) {
    const Vector3f d = b - a;
    const float lengthSq = Dot(d, d);
    // A segment of no length would divide by zero below; it is treated as a point.
    if (lengthSq == 0.0f)
        return Magnitude(p - a);
    // t is the projection's place along the segment, 0 at a and 1 at b. For a = (0,0), b = (10,0)
    // and p = (12,3), t is 1.2, so the distance is taken to b, about 3.6.
    const float t = Dot(p - a, d) / lengthSq;
    if (t < 0.0f)
        return Magnitude(p - a);
    if (t > 1.0f)
        return Magnitude(p - b);
    return Magnitude(p - (a + d * t));
}

float PointDistanceToQuad(const Vector3f quad[4], float px, float py) {
    bool inside = false;
    // Even-odd test: each edge crossed to the right of the point flips the state. An edge with
    // both ends at the same height never passes the first condition, which also keeps the division
    // from having a zero divisor.
    for (int i = 0, j = 3; i < 4; j = i++) {
        if ((quad[i].y > py) != (quad[j].y > py) &&
            px < quad[i].x + (py - quad[i].y) * (quad[j].x - quad[i].x) / (quad[j].y - quad[i].y))
            inside = !inside;
    }
    if (inside)
        return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    const Vector3f p(px, py, 0);
    for (int k = 0; k < 4; ++k) {
        const Vector3f& a = quad[k];
        const Vector3f& b = quad[(k + 1) % 4];
        // Depth is dropped, so the distance is measured in the xy plane only.
        best = std::min(best, PointToSegmentDistance(p, Vector3f(a.x, a.y, 0), Vector3f(b.x, b.y, 0)));
    }
    return best;
}

bool RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& screenPoint, Camera* camera) {
    // A missing rectangle counts as no restriction, so every point is inside.
    if (rectTransform == nullptr)
        return true;
    const Rectf r = rectTransform->GetRect();
    // The corners run around the outline; both the edge walk and the split into triangles along
    // the 0-2 diagonal depend on this order.
    Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                           Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    for (Vector3f& corner : corners)
        corner = rectTransform->TransformPoint(corner);
    // Through a camera: the camera's own ray of the point met with the engine's triangle test, so that a hit here
    // is a hit for every other picking of the engine.
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay(Vector3f(screenPoint.x, screenPoint.y, 0));
        return ::IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
               ::IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
    }
    // Without a camera, world x and y are compared with screen coordinates as they are. Points
    // exactly on the border also have distance 0.
    return PointDistanceToQuad(corners, screenPoint.x, screenPoint.y) == 0.0f;
}

// Sums how far rounding would shift each ancestor, leaving out the transform itself and `stop`.
// With s = 2, a position of 1.3 scales to 2.6, rounds to 3 and adds 0.4 pixels, or 0.2 units after
// the division. Adding 0.4999 rather than 0.5 sends exact halves down. `s` must not be zero.
Vector3f PixelSnapOffset(Transform* transform, Transform* stop, float s) {
    Vector3f o(0, 0, 0);
    for (Transform* a = transform != nullptr ? transform->GetParent() : nullptr; a != nullptr && a != stop;
         a = a->GetParent()) {
        const Vector3f& p = a->GetLocalPosition();
        o.x += std::floor(s * p.x + 0.4999f) - s * p.x;
        o.y += std::floor(s * p.y + 0.4999f) - s * p.y;
    }
    return o / s;
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* transform, Canvas* canvas) {
    Matrix4x4f m, n;
    Rectf r;
    float s = 0;
    RectTransform* canvasRect = nullptr;
    if (!SnapSetup(transform, canvas, m, n, r, s, canvasRect))
        return point;
    const Vector3f o = PixelSnapOffset(transform, canvasRect, s);
    return SnapThroughCanvas(Vector3f(point.x + o.x, point.y + o.y, o.z), m, n, r, s);
}

Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas) {
    if (rectTransform == nullptr)
        return Rectf(0, 0, 0, 0);
    const Rectf rect = rectTransform->GetRect();
    Matrix4x4f m, n;
    Rectf r;
    float s = 0;
    RectTransform* canvasRect = nullptr;
    if (!SnapSetup(rectTransform, canvas, m, n, r, s, canvasRect))
        return rect;
    const Vector3f o = PixelSnapOffset(rectTransform, canvasRect, s);
    // Midpoints of the left, bottom, right and top edges, in that order; each supplies only the
    // coordinate its edge fixes.
    const Vector3f points[4] = {Vector3f(rect.x, rect.y + rect.height / 2, 0),
                                Vector3f(rect.x + rect.width / 2, rect.y, 0),
                                Vector3f(rect.x + rect.width, rect.y + rect.height / 2, 0),
                                Vector3f(rect.x + rect.width / 2, rect.y + rect.height, 0)};
    Vector2f snapped[4];
    for (int i = 0; i < 4; ++i)
        snapped[i] = SnapThroughCanvas(Vector3f(points[i].x + o.x, points[i].y + o.y, o.z), m, n, r, s);
    // Width and height come from the snapped edges, not from the old size, so opposite edges are
    // rounded independently and the size may change slightly.
    return Rectf(snapped[0].x, snapped[1].y, snapped[2].x - snapped[0].x, snapped[3].y - snapped[1].y);
}

} // namespace UI
