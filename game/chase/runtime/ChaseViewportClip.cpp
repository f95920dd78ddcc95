/*
 * Cuts a world-space segment to what a camera sees. LineClip first brings an end nearer than the
 * near plane up to it, then loops: GetCode classes both projected ends, a shared bit rejects the
 * segment, two zero codes accept it, and otherwise the outside end is moved to one viewport edge
 * through CalcLineCross and projected again. The caller's two points are the working storage, so
 * they may have moved even when the result is 1.
 */
#include "game/chase/runtime/ChaseViewportClip.h"

#include "engine/render/api/CameraApi.h"

#include <cmath>
#include <utility>

namespace ChaseViewportClip {

int32_t GetCode(const TavroEngine::Vector3& v) {
    int32_t code = 0;
    // Negated comparisons make a NaN fail both tests of its axis, so a NaN x gives code 3.
    if (!(v.x >= 0))
        code |= 1;
    if (!(v.x <= 1))
        code |= 2;
    if (!(v.y >= 0))
        code |= 4;
    if (!(v.y <= 1))
        code |= 8;
    return code;
}

TavroEngine::Vector3 BoxCorner(const TavroEngine::Vector3& center, const TavroEngine::Vector3& size, int32_t k) {
    return center + TavroEngine::Vector3((k & 1) ? size.x * 0.5f : -size.x * 0.5f,
                                         (k & 2) ? size.y * 0.5f : -size.y * 0.5f,
                                         (k & 4) ? size.z * 0.5f : -size.z * 0.5f);
}

namespace {
float Cross(const TavroEngine::Vector2& a, const TavroEngine::Vector2& b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

float CalcLineCross(const TavroEngine::Vector2& va, const TavroEngine::Vector2& vb, const TavroEngine::Vector2& vc,
                    const TavroEngine::Vector2& vd) {
    const float d = Cross(vb - va, vd - vc);
    if (std::fabs(d) <= 1e-7f)
        return -1;
    const TavroEngine::Vector2 e = vc - va;
    // Example: (0,0)→(2,0) against (1,-1)→(1,1) has d = 4 and gives s = u = 0.5.
    const float s = Cross(e, vd - vc) / d;
    const float u = Cross(e, vb - va) / d;
    if (s <= -1e-7f || s >= 1 + 1e-7f || u <= -1e-7f || u >= 1 + 1e-7f)
        return -1;
    return s;
}

int32_t LineClip(TavroEngine::Camera& camera, TavroEngine::Vector3& v1, TavroEngine::Vector3& v2) {
    using TavroEngine::Vector2;
    using TavroEngine::Vector3;
    const float n = camera.nearClipPlane();
    Vector3 a = camera.WorldToViewportPoint(v1);
    Vector3 b = camera.WorldToViewportPoint(v2);
    if (a.z < n && b.z < n)
        return 1;
    // One end is at or beyond n here, so the divisor is not zero. With n = 0.3 and depths -1.7 and
    // 2.3 the end moves by 2.0001 / 4, just past the plane.
    if (a.z < n) {
        v1 = Vector3::Lerp(v1, v2, (n + SMALL_NUM - a.z) / (b.z - a.z));
        a = camera.WorldToViewportPoint(v1);
    } else if (b.z < n) {
        v2 = Vector3::Lerp(v2, v1, (n + SMALL_NUM - b.z) / (a.z - b.z));
        b = camera.WorldToViewportPoint(v2);
    }
    for (int32_t pass = 0; pass < MAX_PASSES; ++pass) {
        int32_t ca = GetCode(a);
        const int32_t cb = GetCode(b);
        if ((ca & cb) != 0)
            return 1;
        if (ca == 0 && cb == 0)
            return 0;
        // The steps below move only v1, so the outside end has to be first.
        if (ca == 0) {
            std::swap(v1, v2);
            std::swap(a, b);
            ca = cb;
        }
        const Vector3& o = a;
        const Vector3& i = b;
        float k;
        bool vertical;
        // The ends share no code bit, so the inner end is not past the chosen edge. Aiming
        // SMALL_NUM inside keeps rounding from flagging the moved end again: y 1.5 against 0.5
        // gives k = 0.5001 and y = 0.9999.
        if (ca & 8) {
            k = (o.y - (1 - SMALL_NUM)) / (o.y - i.y);
            vertical = true;
        } else if (ca & 4) {
            k = (SMALL_NUM - o.y) / (i.y - o.y);
            vertical = true;
        } else if (ca & 2) {
            k = (o.x - (1 - SMALL_NUM)) / (o.x - i.x);
            vertical = false;
        } else {
            k = (SMALL_NUM - o.x) / (i.x - o.x);
            vertical = false;
        }
        const Vector3 edge = Vector3::Lerp(o, i, k);
        // Perspective makes k a viewport fraction, not a world one, so the edge point is turned
        // into a world ray and crossed with the segment.
        const Vector3 w1 = camera.ViewportToWorldPoint(Vector3(edge.x, edge.y, n));
        const Vector3 w2 = camera.ViewportToWorldPoint(Vector3(edge.x, edge.y, edge.z + 1));
        auto flat = [vertical](const Vector3& v) { return vertical ? Vector2(v.y, v.z) : Vector2(v.x, v.z); };
        const float s = CalcLineCross(flat(v1), flat(v2), flat(w2), flat(w1));
        v1 = Vector3::Lerp(v1, v2, s); // -1 (no crossing) clamps to 0: the end stays
        a = camera.WorldToViewportPoint(v1);
        b = camera.WorldToViewportPoint(v2);
    }
    return 0;
}

} // namespace ChaseViewportClip
