#pragma once

#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The script API's colour: four floats r, g, b, a, laid out like the engine's ColorRGBAf. Only the fields and the
// constructors live here so far; the colour operations come with the rest of the math value types.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::Color)
