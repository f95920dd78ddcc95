#pragma once

#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The script API's rotation: four floats x, y, z, w, laid out like the engine's Quaternionf. Only the fields and
// the constructors live here so far; the rotation operations come with the rest of the math value types.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Quaternion)
