#pragma once

#include "engine/script/api/Behaviour.h"

namespace TavroEngine {

// The script-side flare source: its brightness, which the flare manager's record takes at once.
class LensFlare : public Behaviour {
    TAVRO_SCRIPT_CLASS(LensFlare, Behaviour)

    void set_brightness(float value);
};

} // namespace TavroEngine
