#pragma once

// The small enumerations of the chase stage: the race state of a stage and how a stage is entered (fresh, after a
// duel, as a continue); the maps of the eight areas are the game model's (game/model/eMap.h).

#include "game/model/eMap.h"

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
