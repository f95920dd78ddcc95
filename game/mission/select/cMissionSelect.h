#pragma once

// The older 3D mission select's controller lives with the select (game/mission/oldselect).
#include "game/mission/oldselect/cMissionSelect.h"
