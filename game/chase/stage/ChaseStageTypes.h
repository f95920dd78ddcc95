#pragma once

// The small enumerations of the chase stage: the race state of a stage, how a stage is entered (fresh, after a
// duel, as a continue) and the maps of the eight areas.

#include <cstdint>

enum class eRaceStat : int32_t { INIT = 0, OPENING = 1, RACE = 2, CLOSING = 3 };

namespace Tovrin1::Chase {

// Continue and Continue_HP0 are one value: a test for a continue tests for 4.
enum class eChaseEntry : int32_t {
    None = 0,
    MissionStart = 1,
    PlayerAttack = 2,
    EnemyAttack = 3,
    Continue_HP0 = 4,
    Continue_Fail = 5,
    Continue = 4,
};

} // namespace Tovrin1::Chase

namespace Tovrin1::Map {

// Eight areas of three maps, area-major: value = 3 * (area - 1) + map.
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

} // namespace Tovrin1::Map
