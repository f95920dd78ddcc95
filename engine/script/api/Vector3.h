#pragma once

#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The script API's three-component vector: three floats, laid out like the engine's Vector3f so that bindings pass
// it by address. Only the fields and the constructors live here so far; the vector operations come with the rest
// of the math value types.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector3 zero() { return Vector3(); }
    static constexpr Vector3 up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 forward() { return Vector3(0.0f, 0.0f, 1.0f); }
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Vector3)
