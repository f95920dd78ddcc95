#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace UI {

// One vertex of a canvas element, byte for byte the script value type UIVertex: position, normal, colour (r, g, b,
// a bytes), two uv sets and a tangent, packed into 60 bytes. Four consecutive vertices make one quad (lower-left,
// upper-left, upper-right, lower-right).
struct UIVertexData {
    Vector3f position;
    Vector3f normal;
    uint8_t color[4];
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};
static_assert(sizeof(UIVertexData) == 60, "canvas vertices are 60 bytes");

} // namespace UI
