#pragma once

// The status panels' rarity rise: while a preview raises the rarity, the current stars fade in and out (the
// LinkedTweenAlpha_Child on the stars, following the alpha tween of their "Fade" child); without a rise the child is
// off and the stars stay whole. The bike and the weapon status panels call it on every fill. Main thread only.

#include "game/data/util/GameObjectUtils.h"

class UISprite;

namespace Tovrin1::Custom {
// The stars' LinkedTweenAlpha_Child enabled exactly when `raised`, its tween made on the first rise (the content
// builder makes no tweens); stars without the component are left alone.
void ShowRarityRise(const Obj<UISprite>& rarity, bool raised);
} // namespace Tovrin1::Custom
