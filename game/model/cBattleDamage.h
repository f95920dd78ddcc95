#pragma once

// The damage formulas of the chase, in their least form: the chase's attack descriptor chooses which formula and
// which inputs, these give the number and the effect type. Each formula takes the target's defence and writes the
// effect type through its out parameter. The rules are the plainest that keep the chase's shape (a power scaled by
// a small fluctuation, lessened by the defence, never below 1; an element the target resists or absorbs changes the
// effect); the game model's own issue completes them in place. Main thread only.

#include "game/data/model/GameEnum.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Tovrin1::GM {

class cAttackParam;

enum class eEffectType : int32_t {
    NORMAL = 0,
    WEAK = 1,
    WEAK2 = 2,
    RESIST = 3,
    ABSORB = 4,
    NO_EFFECT = 5,
    NO_EFFECT2 = 6
};

// The orbium actions: the spells, the assists (from 1000) and the connected supports (from 2000). AERO is the
// wind spell's older name.
enum class eOrbiumAction : int32_t {
    NONE = 0,
    AERO = 1,
    GALE = 1,
    GALE_II = 2,
    GALE_III = 3,
    GRAVITY = 4,
    CURE = 5,
    CURE_II = 6,
    CURE_III = 7,
    THUNDER = 8,
    THUNDER_II = 9,
    THUNDER_III = 10,
    FIRE = 11,
    FIRE_II = 12,
    FIRE_III = 13,
    BLIZZARD = 14,
    BLIZZARD_II = 15,
    BLIZZARD_III = 16,
    DRAIN = 17,
    DRAIN_HEAL = 18,
    POISON = 19,
    COMET = 20,
    STARFALL = 21,
    ASSIST_START = 1000,
    SLOW = 1001,
    BARRIER = 1002,
    PROTECT = 1003,
    HASTE = 1004,
    CONNECT_START = 2000,
    DOUBLE = 2001,
    TRIPLE = 2002,
    EXPAND = 2003,
    POWERUP = 2004,
    ZODEROD = 2005,
    QUAKE = 2006,
    BIO = 2007,
    MBARRIER = 2008,
};

// A target's defence: a physical defence subtracted from the power, and per element (index = element) the effect
// an attack of that element has on the target (NORMAL when the element is not listed).
class cDefenceParam {
public:
    float physicDef = 0;
    std::vector<eEffectType> elementEffect;
    // The enemy's resistance to each element (indexed by GameEnum::Element); an element past the end is 0. A
    // mission's enemy and boss rows carry no such figures, so rows built from them resist nothing.
    std::vector<float> elementPow;
    // The enemy's reaction to each element (indexed by GameEnum::Element); an element past the end is None.
    std::vector<GameEnum::ElementAttribute> elementAtr;

    eEffectType EffectOf(int32_t element) const;
    // A mission's defence row: its physical defence and its reaction to each element (indexed by GameEnum::Element),
    // the effect of an element's hit following from it (weak, resisted, nullified, absorbed or normal).
    static std::shared_ptr<cDefenceParam> FromRow(float defencePower,
                                                  std::span<const GameEnum::ElementAttribute> attributes);
    float PowerOf(GameEnum::Element element) const {
        const size_t i = size_t(element);
        return i < elementPow.size() ? elementPow[i] : 0.0f;
    }
    GameEnum::ElementAttribute AttributeOf(GameEnum::Element element) const {
        const size_t i = size_t(element);
        return i < elementAtr.size() ? elementAtr[i] : GameEnum::ElementAttribute::None;
    }
};

class cBattleDamage {
public:
    // Power of the player's weapon at level 1, and what each further level adds.
    static constexpr float WEAPON_POWER = 100.0f;
    static constexpr float WEAPON_POWER_PER_LEVEL = 20.0f;
    static constexpr float LIMIT_BURST_POWER = 3000.0f;
    static constexpr float WALL_ATTACK_POWER = 300.0f;
    static constexpr float REFLECT_BULLET_POWER = 300.0f;

    // The fluctuation source: uniform in [0, 1). Deterministic by default; tests may replace it.
    static inline std::function<float()> random01;

    // 0.99 to 1.01.
    static float GetYuragi();

    static int64_t calcDamage_OrbiumAttack(const cAttackParam* ap, const cDefenceParam& dp, eEffectType& effectType,
                                           int32_t el);
    static int64_t calcDamage_LimitBurst(const cDefenceParam& dp, eEffectType& effectType);
    static int64_t calcDamage_PlayerWeapon(const cDefenceParam& dp, eEffectType& effectType, int32_t level);
    static int64_t calcDamage_WallAttack(const cDefenceParam& dp, eEffectType& effectType);
    static int64_t calcDamage_ReflectBullet(const cDefenceParam& dp, eEffectType& effectType);
    static int64_t calcDamage_EscortDefence(const cAttackParam& ap, eEffectType& effectType);
    // The special attacks of a duel: the player's on the boss (its power against the boss's defence, NORMAL when
    // the stage gives the boss none) and the boss's on the player (the stage's BOSS_ATTACK_SPECIAL row through the
    // player's defence; the default power when the stage has no row).
    static constexpr float PLAYER_PEAKBURST_POWER = 3000.0f;
    static constexpr float BOSS_PEAKBURST_POWER = 240.0f;
    static int64_t calcDamage_PlayerPeakburst(eEffectType& effectType);
    static int64_t calcDamage_BossPeakburst(eEffectType& effectType);
    // Damage to the player: (physical + elemental power) x anti x fluctuation - the player's physical defence, at
    // least 1, times the factor of the player's effect for the attack's element (the element with the largest
    // elemental power; none = NORMAL). A course hazard (isGimmick) has no fluctuation and no element. Never
    // negative: an element the player absorbs stops the hit (0) instead of healing through the damage path.
    static int64_t calcDamage_PlayerDefence(const cAttackParam& ap, eEffectType& effectType, bool isGimmick);
    // The element of an attack: the index (1 and up) of its largest elemental power, 0 when it has none.
    static int32_t AttackElement(const cAttackParam& ap);
    static float calcIllRate_PlayerDefence(float attackRate, int32_t el);
    static int64_t calcIllDamage_PlayerDefence(int64_t attack, int32_t el);

    // The factor of an effect on the damage: the battle parameters' element coefficient of the reaction it stands
    // for (by default weak 2.5, resist 0.5, absorb -0.5, no effect 0, else 1).
    static double EffectFactor(eEffectType effect);
    // Power x fluctuation - defence, at least 1, then scaled by the effect's factor (an absorbed hit heals).
    static int64_t Apply(float power, const cDefenceParam& dp, eEffectType effect);
};

} // namespace Tovrin1::GM
