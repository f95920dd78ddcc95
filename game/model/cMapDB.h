#pragma once

// The map table as the duel reads it: a map's location (its area, the first three digits of its name) and its
// time-of-day condition (1 daytime, 2 evening, 3 night: the map within the area). Header-only; any thread.

#include "game/model/eMap.h"

#include <cstdint>

namespace Tovrin1::Map {

class cMapDB {
public:
    // 0 for None, Max and values outside the maps.
    static int16_t getLocation(eMap id) {
        const auto v = int32_t(id);
        return v >= 1 && v < int32_t(eMap::Max) ? int16_t((v - 1) / 3 + 1) : int16_t(0);
    }
    static int16_t getCondition(eMap id) {
        const auto v = int32_t(id);
        return v >= 1 && v < int32_t(eMap::Max) ? int16_t((v - 1) % 3 + 1) : int16_t(0);
    }
};

} // namespace Tovrin1::Map
