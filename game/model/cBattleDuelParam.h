#pragma once

// The battle parameters of the running mission as the duel reads them, until the battle model carries them
// itself: the prompt coefficients and the guard factor (from the mission start's reply). The mission start fills them; Reset puts the defaults back. The supporter's demo timings and the
// unison supporter are the battle model's own (cBattleParam: the mission's support skills). Static state; main
// thread.

#include <cstdint>
#include <vector>

namespace Tovrin1::GM {

enum class eSupportDemoTiming : int32_t { None = 0, AfterPlayerAttack = 1, AfterPlayerMissionStart = 2 };

class cBattleDuelParam {
public:
    static inline float dmgCoefficientQtePerfect = 1.0f;
    static inline float dmgCoefficientQteGood = 1.0f;
    static inline float dmgCoefficientQteGuard = 1.0f;
    // The player's and the stage boss's duel unions (eDuelPlayerUnion, eDuelEnemyUnion values; 0 = none), from
    // which the duel's default settings are made.
    static inline int32_t PlayerModelUnion = 0;
    static inline int32_t EnemyModelUnion = 0;
    // The mission's supporter has a demo at `timing`: the battle model's answer from the mission's support skills
    // (cBattleParam::checkSupportDemo).
    static bool checkSupportDemo(eSupportDemoTiming timing);
    // Perfect (3) and Good (2) take their coefficients; any other grade 1.0.
    static float GetDmgCoefficientQte(int32_t result) {
        return result == 3 ? dmgCoefficientQtePerfect : result == 2 ? dmgCoefficientQteGood : 1.0f;
    }
    static void Reset() {
        dmgCoefficientQtePerfect = dmgCoefficientQteGood = dmgCoefficientQteGuard = 1.0f;
        PlayerModelUnion = EnemyModelUnion = 0;
    }
};

} // namespace Tovrin1::GM
