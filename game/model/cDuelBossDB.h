#pragma once

// The duel boss table of the game model: the opponent union (its key name, "ue" and six digit groups) that stands
// for each chase boss in the duel. Header-only; any thread.

#include "game/model/eDuelBoss.h"

#include <string>

namespace Tovrin1::GM {

class cDuelBossDB {
public:
    // The union's name; empty for None or a value without a boss.
    static std::string getEnemyUnion(Tovrin1::Model::eDuelBoss id) {
        using Tovrin1::Model::eDuelBoss;
        switch (id) {
        case eDuelBoss::e001001:
            return "ue001001002004601001";
        case eDuelBoss::e001002:
            return "ue001002002005601001";
        case eDuelBoss::e002001:
            return "ue002001001007000000";
        case eDuelBoss::e003001:
            return "ue003001000000000000";
        default:
            return {};
        }
    }
};

} // namespace Tovrin1::GM
