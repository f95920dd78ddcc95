#pragma once

// The battle parameters of the running mission as the duel reads them, until the battle model carries them
// itself: the supporter's demo timings (from the mission's support skills), the prompt coefficients and the guard
// factor (from the mission start's reply), and the unison supporter with its damage ratio (from the player's
// wealth record). The mission start fills them; Reset puts the defaults back. Static state; main thread.

#include <cstdint>
#include <vector>

namespace Tovrin1::GM {

enum class eSupportDemoTiming : int32_t { None = 0, AfterPlayerAttack = 1, AfterPlayerMissionStart = 2 };

class cBattleDuelParam {
public:
    // The supporter has a demo after the player's attack (the unison special-attack skill) and after the mission
    // start (the automatic-regeneration skill).
    static inline bool SupportDemoAfterPlayerAttack = false;
    static inline bool SupportDemoAfterPlayerMissionStart = false;
    static inline float dmgCoefficientQtePerfect = 1.0f;
    static inline float dmgCoefficientQteGood = 1.0f;
    static inline float dmgCoefficientQteGuard = 1.0f;
    // The unison supporter (an eDuelPlayerUnion value, 0 = none) and the factor of its follow-up damage.
    static inline int32_t UnisonCharacter = 0;
    // The player's and the stage boss's duel unions (eDuelPlayerUnion, eDuelEnemyUnion values; 0 = none), from
    // which the duel's default settings are made.
    static inline int32_t PlayerModelUnion = 0;
    static inline int32_t EnemyModelUnion = 0;
    static inline float UnisonDamageRatio = 1.0f;
    // The special attacks' damages of this duel (64-bit, as the damage formulas give them) and their effect types
    // (eEffectType values); the battle model computes them.
    // The running stage is the mission's last / first (true without a mission).
    static inline bool StageLast = true;
    static inline bool Stage1st = true;
    // The current weapon's special-attack pattern (1, 2, 3 choose the level; 0: the attacker's slot stands). Its
    // name key is the weapon's own (cWeapon::getPeakburstNameKey).
    static inline int32_t PeakburstPattern = 0;
    static inline int64_t PlayerPeakburstDamage = 0;
    static inline int64_t BossPeakburstDamage = 0;
    static inline int32_t PlayerPeakburstEffect = 0;
    static inline int32_t BossPeakburstEffect = 0;

    // Books this duel's special-attack damages from the battle model (cBattleDamage); the chase calls it as it hands
    // over to a special-attack duel.
    static void BookPeakburstDamages();

    static bool checkSupportDemo(eSupportDemoTiming timing) {
        switch (timing) {
        case eSupportDemoTiming::AfterPlayerAttack:
            return SupportDemoAfterPlayerAttack;
        case eSupportDemoTiming::AfterPlayerMissionStart:
            return SupportDemoAfterPlayerMissionStart;
        default:
            return false;
        }
    }
    // Perfect (3) and Good (2) take their coefficients; any other grade 1.0.
    static float GetDmgCoefficientQte(int32_t result) {
        return result == 3 ? dmgCoefficientQtePerfect : result == 2 ? dmgCoefficientQteGood : 1.0f;
    }
    static void Reset() {
        SupportDemoAfterPlayerAttack = SupportDemoAfterPlayerMissionStart = false;
        dmgCoefficientQtePerfect = dmgCoefficientQteGood = dmgCoefficientQteGuard = 1.0f;
        UnisonCharacter = 0;
        PlayerModelUnion = EnemyModelUnion = 0;
        UnisonDamageRatio = 1.0f;
        StageLast = Stage1st = true;
        PeakburstPattern = 0;
        PlayerPeakburstDamage = BossPeakburstDamage = 0;
        PlayerPeakburstEffect = BossPeakburstEffect = 0;
    }
};

} // namespace Tovrin1::GM
