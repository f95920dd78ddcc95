#pragma once

// One figure of a mission's evaluation: the end-mission reply's score details name it, the game model keeps them
// for the result's score panel.

#include <cstdint>

namespace GameEnum {
enum class EvaluationType : int32_t {
    ClearTime = 0,
    DamagedRatio,
    CoolActionCount,
    KillEnemyCount,
    ChainCount,
    MaxDamageValue,
    EscortTargetDamagedRatio,
    SurvivalDistance
};
} // namespace GameEnum
