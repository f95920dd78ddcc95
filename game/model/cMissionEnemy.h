#pragma once

// The mission's enemy and boss records as far as the HUD's goal view needs them (cMissionData's look-ups), and the
// duel boss table's names. The mission set-up fills them; an id without a record gets one built from the id. Main
// thread only.

#include "game/model/cBattleParam.h"
#include "game/model/eDuelBoss.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Tovrin1::GM {

class cEnemy {
public:
    explicit cEnemy(int32_t enemyId) : id(enemyId), name(std::to_string(enemyId)) {}
    cEnemy(int32_t enemyId, std::string enemyName) : id(enemyId), name(std::move(enemyName)) {}
    int32_t id = 0;
    std::string name;
};

// The duel boss table's names; the boss's number when the table has none.
class cDuelBossData {
public:
    static std::string getName(Model::eDuelBoss boss);
    static inline std::map<int32_t, std::string> s_names;
};

inline std::shared_ptr<cEnemy> cMissionData::getMissionEnemy(int32_t id) {
    const auto it = s_enemies.find(id);
    return it != s_enemies.end() ? it->second : nullptr;
}

inline std::shared_ptr<cEnemy> cMissionData::getMissionBoss(Model::eDuelBoss boss) {
    const auto it = s_bosses.find(int32_t(boss));
    return it != s_bosses.end() ? it->second : nullptr;
}

inline std::string cDuelBossData::getName(Model::eDuelBoss boss) {
    const auto it = s_names.find(int32_t(boss));
    return it != s_names.end() ? it->second : std::to_string(int32_t(boss));
}

} // namespace Tovrin1::GM
