#pragma once

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The engine's clocks as script code reads them (seconds, single precision). During fixed-step updates `time` and
// `deltaTime` are those of the fixed clock.
class Time : public System::Object {
    TAVRO_SCRIPT_CLASS(Time, System::Object)

    static float time();
    // `time` plus the offset taken at the last level load.
    static float timeSinceLevelLoad();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // 0 to 100 (both included); anything else, NaN too, is refused with a logged error and the scale stays.
    static void set_timeScale(float value);
    static int32_t frameCount();
    static float realtimeSinceStartup();
};

} // namespace TavroEngine
