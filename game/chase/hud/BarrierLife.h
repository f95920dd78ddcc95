#pragma once

// The barrier shows its life on itself: its effect's life points follow the share of hit points the barrier keeps,
// on the scale the effect started with (its warning colours then come at half and at three tenths of it). The buff
// display calls this every frame for each barrier that is up. Nothing is written before the effect has started (its
// starting points are taken then) or once the hit points are used up: the broken barrier keeps its last colour
// through the short fade the skill gives it, rather than ending at once. Main thread only.

#include "engine/script/Obj.h"

#include <cstdint>

class Eff_MagicBarrierPara2;

namespace Tovrin1::Chase::Hud {

// The life points shown for hp of maxHP on an effect that started with `startPoints`; a negative answer writes none.
float BarrierLifePoints(int64_t hp, int64_t maxHP, float startPoints);
void ShowBarrierLife(const Obj<Eff_MagicBarrierPara2>& effect, int64_t hp, int64_t maxHP);

} // namespace Tovrin1::Chase::Hud
