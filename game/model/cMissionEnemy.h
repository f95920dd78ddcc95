#pragma once

// The mission's enemy and boss records as far as the HUD's goal view needs them (cMissionData's look-ups), and the
// duel boss table's names. The mission set-up fills them; an id without a record gets one built from the id. Main
// thread only.

#include "game/data/model/EnemyRows.h"
#include "game/model/cBattleParam.h"
#include "game/model/cDuelBossDB.h"
#include "game/model/cMissionData.h"
#include "game/model/eDuelBoss.h"
#include "game/uikit/Localization.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::GM {

class cEnemy {
public:
    explicit cEnemy(int32_t enemyId) : id(enemyId), name(std::to_string(enemyId)) {}
    cEnemy(int32_t enemyId, std::string enemyName) : id(enemyId), name(std::move(enemyName)) {}
    int32_t id = 0;
    std::string name;
};

// The duel boss table's names: the localised name of each boss of the world; the boss's number for a value without
// a boss.
class cDuelBossData {
public:
    static std::string getName(Model::eDuelBoss boss);
};

// The record of the current mission's row of that enemy or boss id, named by the row's localised name.
template <class Row>
std::shared_ptr<cEnemy> MissionRecordOf(const std::vector<std::shared_ptr<Row>>& rows, int32_t id) {
    const std::string key = std::to_string(id);
    for (const std::shared_ptr<Row>& row : rows)
        if (row != nullptr && row->Id == key && row->Name.has_value())
            return std::make_shared<cEnemy>(id, Localization::Get(System::String::FromUTF8(*row->Name)).ToUTF8());
    return nullptr;
}

inline std::shared_ptr<cEnemy> cMissionData::getMissionEnemy(int32_t id) {
    return instance() != nullptr ? MissionRecordOf(instance()->enemies, id) : nullptr;
}

inline std::shared_ptr<cEnemy> cMissionData::getMissionBoss(Model::eDuelBoss boss) {
    return instance() != nullptr ? MissionRecordOf(instance()->bosses, int32_t(boss)) : nullptr;
}

inline std::string cDuelBossData::getName(Model::eDuelBoss boss) {
    const std::string key = cDuelBossDB::getNameKey(boss);
    if (key.empty())
        return std::to_string(int32_t(boss));
    return Localization::Get(System::String::FromUTF8(key)).ToUTF8();
}

} // namespace Tovrin1::GM
