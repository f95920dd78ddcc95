#pragma once

#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The script API's 4x4 matrix: sixteen floats in column-major order (m00, m10, m20, m30, m01, ...), laid out like
// the engine's Matrix4x4f. Only the fields and element access live here so far; the matrix operations come with
// the rest of the math value types.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    // Element (row, column).
    float Get(int row, int column) const { return (&m00)[row + column * 4]; }
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Matrix4x4)
