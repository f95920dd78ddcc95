#pragma once

#include <cstdint>

#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The engine's random numbers for game play (one generator seeded from the clock at start-up). Not for secrets.
class Random : public System::Object {
    TAVRO_SCRIPT_CLASS(Random, System::Object)

    // Both ends included: max for a draw whose low 23 bits are 0, min for one whose low 23 bits are all set.
    static float Range(float min, float max);
    // [min, max) for min < max, (max, min] for min > max, min (without a draw) when equal.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);
    // 0 to 1, both included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static void GetRandomUnitCircle(Vector2& output);
};

} // namespace TavroEngine
