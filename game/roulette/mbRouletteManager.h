#pragma once

// The least of the reward roulette's manager that the mission flow hands over to: the roulette data the "Roulette"
// scene shows and the scene it changes to when it is done. The roulette's own issue completes it in place.
// Main thread only.

#include "game/model/cRouletteData.h"

#include <string>

class mbRouletteManager {
public:
    static inline Tovrin1::GM::cRouletteDataPtr RouletteData;
    static inline std::string NextScene;
};
