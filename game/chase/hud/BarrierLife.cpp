/*
 * Scales a barrier's hit points to its effect's life points, a negative result meaning the effect
 * is left alone.
 */
#include "game/chase/hud/BarrierLife.h"

#include "game/effects/Barriers.h"

namespace Tovrin1::Chase::Hud {

float BarrierLifePoints(int64_t hp, int64_t maxHP, float startPoints) {
    if (hp <= 0 || maxHP <= 0 || startPoints <= 0)
        return -1;
    // Divided as doubles, since whole numbers would give 0: 30 of 120 from 8 points shows 2.
    const double share = hp >= maxHP ? 1.0 : double(hp) / double(maxHP);
    return float(share * double(startPoints));
}

void ShowBarrierLife(const Obj<Eff_MagicBarrierPara2>& effect, int64_t hp, int64_t maxHP) {
    if (effect == nullptr)
        return;
    const float points = BarrierLifePoints(hp, maxHP, effect->StartHP());
    if (points >= 0)
        effect->m_barrierLifePoint = points;
}

} // namespace Tovrin1::Chase::Hud
