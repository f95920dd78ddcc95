#pragma once

// The skill framework lives in game/chase/skills; this name stays for includes written before the move.
#include "game/chase/skills/cChaseOrbiumMisc.h"
