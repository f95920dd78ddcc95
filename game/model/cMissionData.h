#pragma once

// The battle-side data of the mission being played: which mission (its id, its server row and the built-in record
// of the mission table when the start bridge read the table), the table names and goal the chase stage is handed,
// the start reply's clear conditions and raid parameters, and the mission's boss and enemy rows. Made by Create
// when a mission starts (the start bridge, the roulette restart); the battle parameters hold the current one.
// Create(row, record) and clear() are defined with the mission flow (game/mission/cMissionDataFlow.cpp), which owns
// the mission table they read. Main thread only.

#include "game/model/eMap.h"
#include "game/model/eMissionGoal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ReplyMap;
class cMissionInformation;
namespace Tovrin1::Model {
class Mission;
class Boss;
class Enemy;
} // namespace Tovrin1::Model

namespace Tovrin1::Model {
enum class eDuelBoss : int32_t;
}

namespace Tovrin1::GM {

class cEnemy;

class cMissionData {
public:
    // One clear condition of the start reply.
    struct Condition {
        std::string TargetId;
        int64_t NeedValue = 0;
        int32_t Type = 0;
    };

    // The data of a mission id alone (direct battles and tests); it becomes the battle's current mission.
    static std::shared_ptr<cMissionData> Create(int32_t mission);
    // The data of a server row, with the table's record when there is one (null: from the row alone). It becomes
    // the battle's current mission and instance().
    static std::shared_ptr<cMissionData> Create(const Tovrin1::Model::Mission& row,
                                                std::shared_ptr<cMissionInformation> info);
    // The data of a built-in record (the older mission select's launch). A null record takes the select's mission
    // list at its chosen index, held within the list; with no list (or a hole at that place) nothing is made and
    // null is answered. The id is the table's id of the record's mission file (0 when the table has none).
    static std::shared_ptr<cMissionData> Create(const std::shared_ptr<cMissionInformation>& mission);
    // The mission data last made (null before the first).
    static const std::shared_ptr<cMissionData>& instance() { return s_inst; }
    static void remove() { s_inst = nullptr; }

    int32_t missionId() const { return m_missionId; }
    // The mission's enemy and boss records by type (cMissionEnemy.h), from the rows the mission start stored; null
    // when it has none for that id.
    static std::shared_ptr<cEnemy> getMissionEnemy(int32_t id);
    static std::shared_ptr<cEnemy> getMissionBoss(Model::eDuelBoss boss);

    void setConditions(std::vector<Condition> list) { conditions = std::move(list); }
    void setMissionBoss(std::vector<std::shared_ptr<Tovrin1::Model::Boss>> list) { bosses = std::move(list); }
    void setMissionEnemy(std::vector<std::shared_ptr<Tovrin1::Model::Enemy>> list) { enemies = std::move(list); }
    // Marks the mission cleared in the mission table (nothing without a table record).
    void clear();

    std::shared_ptr<Tovrin1::Model::Mission> row;
    std::shared_ptr<cMissionInformation> info;
    std::string assetName;
    eMissionGoal goal = eMissionGoal::NONE;
    Tovrin1::Map::eMap mapID = Tovrin1::Map::eMap::None;
    std::vector<int32_t> chaseGoalEnemy;
    std::vector<Condition> conditions;
    std::shared_ptr<ReplyMap> raidBossParameters, raidEnemyParameters;
    int64_t raidBossNowHp = 0;
    std::vector<std::shared_ptr<Tovrin1::Model::Boss>> bosses;
    std::vector<std::shared_ptr<Tovrin1::Model::Enemy>> enemies;

private:
    int32_t m_missionId = 0;
    static inline std::shared_ptr<cMissionData> s_inst;
    friend struct cMissionDataAccess;
};

// Lets the mission flow set the id and the current instance of the data it builds.
struct cMissionDataAccess {
    static void Adopt(const std::shared_ptr<cMissionData>& data, int32_t id);
};

} // namespace Tovrin1::GM
