#pragma once

#include <cstdint>

#include "engine/script/api/Color.h"
#include "engine/script/api/Component.h"

namespace TavroEngine {

enum class LightType : int32_t {
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};

// The script-side light (a behaviour component; the behaviour members come with the behaviour class).
class Light : public Component {
    TAVRO_SCRIPT_CLASS(Light, Component)

    LightType type();
    Color color();
    void set_color(const Color& value);
    // Limited to 0 to 8.
    void set_intensity(float value);
    float range();
    // Values that are not above 0 give 0.
    void set_range(float value);
    void set_cullingMask(int32_t value);
};

} // namespace TavroEngine
