#pragma once

// The race view's panels that were first made in a least form here now each have their own file pair; this header
// stays for the code that names it.
#include "game/chase/hud/cSupportTreasurePanel.h"
