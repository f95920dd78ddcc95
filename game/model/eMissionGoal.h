#pragma once

// Enumerations of the game model that the chase stage reads and passes on: the mission goal (with the aliases the
// mission tables use), how an enemy died, and the chain-kill and combo levels.

#include <cstdint>

namespace Tovrin1::GM {

enum class eMissionGoal : int32_t {
    NONE = 0,
    ENEMY = 1,
    BOSS = 2,
    CONVOY = 3,
    ARRIVAL2 = 4,
    ARRIVAL = 5,
    TIMELIMIT = 6,
    SURVIVAL = 7,
    COLLECT = 8,
    Hunting = 1,
    Suppression = 2,
    Escort = 3,
    Extermination = 4,
    Delivery = 5,
    SpecialDelivery = 6,
};

// The goal's first name ("BOSS", "TIMELIMIT"; the number for a value without one).
const char* ToString(eMissionGoal goal);

enum class eCauseOfDeath : int32_t {
    // Why a chase object died.
    NOTHING = 0,
    HIT_TO_WEAPON = 1,
    HIT_TO_SLIDING = 2,
    HIT_TO_FENCE = 3,
    HIT_TO_ORBIUM = 4,
    HIT_TO_LIMIT_BURST = 5,
    HIT_TO_PEAKBURST = 6,
    HIT_TO_WALL_ATTACK = 7,
    SUICIDE = 8,
    DEATH_BY_DISEASE = 9,
};

enum class eChainKill : int32_t { NONE = 0, GOOD = 1, GREAT = 2, AMAZING = 3, FANTASTIC = 4, AWESOME = 5, INCREDIBLE = 6 };

enum class eComboLevel : int32_t { _0 = 0, _1, _2, _3, _4, _5, _6 };

} // namespace Tovrin1::GM
