#pragma once

// The map table as the duel reads it: a map's location (its area, the first three digits of its name) and its
// time-of-day condition (1 daytime, 2 evening, 3 night: the map within the area), and its display name, which the
// debug tools show. Header-only; any thread.

#include "game/model/eMap.h"

#include <cstdint>
#include <string>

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
    // The area's name and the time of day ("港 昼" for m001001), in the debug tools' Japanese; empty for None, Max
    // and values outside the maps.
    static std::string getName(eMap id) {
        static constexpr const char* kAreas[8] = {"港",     "砂の谷", "硝子の峡谷", "鉄の峠",
                                                  "輸送路", "演習場", "対戦1",      "対戦2"};
        static constexpr const char* kConditions[3] = {"昼", "夕", "夜"};
        const int16_t area = getLocation(id);
        if (area == 0)
            return std::string();
        return std::string(kAreas[area - 1]) + " " + kConditions[getCondition(id) - 1];
    }
};

} // namespace Tovrin1::Map
