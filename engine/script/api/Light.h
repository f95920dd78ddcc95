#pragma once

#include <cstdint>

#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Color.h"

namespace TavroEngine {

enum class LightType : int32_t {
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};

// The script-side light.
class Light : public Behaviour {
    TAVRO_SCRIPT_CLASS(Light, Behaviour)

    LightType type();
    Color color();
    void set_color(const Color& value);
    float intensity();
    // Limited to 0 to 8.
    void set_intensity(float value);
    float range();
    // Values that are not above 0 give 0.
    void set_range(float value);
    void set_cullingMask(int32_t value);
};

} // namespace TavroEngine
