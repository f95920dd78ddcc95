#pragma once

// The duel boss table of the game model: for each boss of the world, the opponent union (its key name, "ue" and six
// digit groups) that stands for it in the duel and the text key of its name. Header-only; any thread.

#include "game/model/eDuelBoss.h"

#include <cstdio>
#include <string>

namespace Tovrin1::GM {

class cDuelBossDB {
public:
    // The union's name; empty for None or a value without a boss. The duel has one enemy rig (every motion, camera
    // and timing is made for it), so every boss fights in it, dressed in its own colours (cDuelBossLook).
    static std::string getEnemyUnion(Tovrin1::Model::eDuelBoss id) {
        return IsBoss(id) ? "ue001001002004601001" : std::string();
    }

    // The text key of the boss's name: the chase boss names are "37" and the boss's three-digit number; empty for
    // None or a value without a boss.
    static std::string getNameKey(Tovrin1::Model::eDuelBoss id) {
        if (!IsBoss(id))
            return {};
        char key[16];
        std::snprintf(key, sizeof key, "37%03d", int(id));
        return key;
    }

    static bool IsBoss(Tovrin1::Model::eDuelBoss id) {
        return id != Tovrin1::Model::eDuelBoss::None && !Tovrin1::Model::ToString(id).empty();
    }
};

} // namespace Tovrin1::GM
