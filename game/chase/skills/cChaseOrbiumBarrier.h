#pragma once

// The player's two barriers, for the code that reads or renews them (the firing, the damage calculation, the buff
// display, the stage start): the barrier (kind 0012) and the magic barrier (kind 0013).

#include "game/chase/skills/cChaseOrbium0012.h"
#include "game/chase/skills/cChaseOrbium0013.h"
