#pragma once

// The maps of the game model: eight areas of three maps, area-major (value = 3 * (area - 1) + map). A member's name
// ("m001002": three-digit area, three-digit map) names the map's resource folders and backdrops.

#include <cstdint>
#include <string>

namespace Tovrin1::Map {

enum class eMap : int32_t {
    None = 0,
    m001001 = 1, m001002, m001003,
    m002001, m002002, m002003,
    m003001, m003002, m003003,
    m004001, m004002, m004003,
    m005001, m005002, m005003,
    m006001, m006002, m006003,
    m007001, m007002, m007003,
    m008001, m008002, m008003,
    Max = 25,
};

// The member's name: "m001001" .. "m008003", "None", "Max"; the number for a value without a member.
std::string ToString(eMap map);

// The map's folder under the chase's map parts: the area's three digits and the map's, "m001/003/" for m001003 (the
// name's characters 0 to 3 and 4 to 6). Values without a member give the same arithmetic's digits.
std::string MapFolder(eMap map);

} // namespace Tovrin1::Map
