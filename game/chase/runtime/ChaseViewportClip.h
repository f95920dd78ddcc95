#pragma once

// The viewport clip shared by the touch test (mbChaseTarget) and the collider display (mbChaseDispCollider): a
// world-space segment is cut to the part a camera sees, with the near plane first and then the four viewport edges
// one crossing at a time. Both callers keep their own camera and pass it in, so there is one clip and not two.
//
// The crossing with a viewport edge is found in world space: the ray through the edge point is intersected with the
// segment in a 2D projection ((y, z) for the top and bottom edges, (x, z) for the sides). A pass that finds no
// crossing leaves the segment as it is; after MAX_PASSES passes without a verdict the segment counts as visible.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

#include <cstdint>

namespace TavroEngine {
class Camera;
}

namespace ChaseViewportClip {

constexpr float SMALL_NUM = 0.0001f;
constexpr int32_t MAX_PASSES = 17;

// Outcode of a viewport point: 1 left, 2 right, 4 below, 8 above. A NaN coordinate counts as outside.
int32_t GetCode(const TavroEngine::Vector3& v);

// The parameter on va→vb at which it crosses vc→vd, or -1 for parallel or missing segments.
float CalcLineCross(const TavroEngine::Vector2& va, const TavroEngine::Vector2& vb, const TavroEngine::Vector2& vc,
                    const TavroEngine::Vector2& vd);

// Corner k of a box of `size` around `center`: +x/2 when bit 0 of k is set, +y/2 for bit 1, +z/2 for bit 2, else the
// minus sign; and the box's 12 edges as corner pairs.
TavroEngine::Vector3 BoxCorner(const TavroEngine::Vector3& center, const TavroEngine::Vector3& size, int32_t k);
constexpr int32_t BOX_EDGES[24] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7};

constexpr float DEG_TO_RAD = 0.017453292f;

// 1 when the segment is wholly outside the camera's view, 0 when it is (now) inside; the ends are moved in place
// and may come back exchanged.
int32_t LineClip(TavroEngine::Camera& camera, TavroEngine::Vector3& v1, TavroEngine::Vector3& v2);

} // namespace ChaseViewportClip
