/*
 * Builds map names and folders from the map's number, three maps to an area.
 */
#include "game/model/eMap.h"

#include <cstdio>

namespace Tovrin1::Map {

std::string ToString(eMap map) {
    const int32_t v = static_cast<int32_t>(map);
    if (map == eMap::None)
        return "None";
    if (map == eMap::Max)
        return "Max";
    if (v < 1 || v > 24)
        return std::to_string(v);
    char name[16];
    // Counting from zero makes the division work: map 5 gives 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2,
    // "m002002".
    std::snprintf(name, sizeof name, "m%03d%03d", (v - 1) / 3 + 1, (v - 1) % 3 + 1);
    return name;
}

std::string MapFolder(eMap map) {
    const int32_t v = static_cast<int32_t>(map) - 1;
    char folder[32];
    std::snprintf(folder, sizeof folder, "m%03d/%03d/", v / 3 + 1, v % 3 + 1);
    return folder;
}

} // namespace Tovrin1::Map
