#pragma once

// The outcome of a duel step (eBattleResult, Common::Result) and the record of the attack being shown
// (cCalcData, Common::CalcData): attacker, defender, a supporter that follows up (or null), the damage, its element
// and effect type. Written by the phase machine and the battle demo, read by the phases and the duel mode.

#include "game/data/model/GameEnum.h"
#include "game/duel/cBattler.h"
#include "game/model/cBattleDamage.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <limits>

namespace Tovrin1::Duel {

enum class eBattleResult : int32_t {
    None = 0,
    Win = 1,
    Lose = 2,
    Regret = 3,
    Continue = 4,
    TimeUp = 5,
    MissionComplete = 6,
    MissionResult = 7,
    SupportAttack = 8,
};

class cCalcData : public System::Object {
    TAVRO_SCRIPT_CLASS(cCalcData, System::Object)
public:
    // The record's 32-bit damage of a 64-bit one: saturated at the 32-bit range, as keeping the low bits would make a
    // huge hit negative (and heal).
    static int32_t ToDamage(int64_t damage) {
        if (damage > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        if (damage < std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
        return int32_t(damage);
    }

    Ref<cBattler> Attacker;
    Ref<cBattler> Defender;
    Ref<cBattler> Support;
    int32_t Damage = 0;
    // The attack's element: None for every record the sequence makes.
    GameEnum::Element Element = GameEnum::Element::None;
    Tovrin1::GM::eEffectType EffectType = Tovrin1::GM::eEffectType::NORMAL;
};

} // namespace Tovrin1::Duel
