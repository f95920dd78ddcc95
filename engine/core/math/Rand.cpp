/*
 * Draws integers from a range as an offset from min, and owns the one generator that script calls
 * share.
 */
#include "engine/core/math/Rand.h"

#include <ctime>

int32_t Rand::GetRange(int32_t min, int32_t max) {
    if (min < max) {
        const uint32_t span = uint32_t(max) - uint32_t(min);
        return int32_t(uint32_t(min) + Get() % span);
    }
    if (min > max) {
        const uint32_t span = uint32_t(min) - uint32_t(max);
        // GetRange(5, 2) has span 3 and yields 5, 4 or 3.
        return int32_t(uint32_t(min) - Get() % span);
    }
    return min;
}

namespace {
Rand s_ScriptingRand(uint32_t(std::time(nullptr)));
} // namespace

Rand& GetScriptingRand() {
    return s_ScriptingRand;
}
