#pragma once

// The debug tools' one-line and multi-line texts of game records and plain collections (none is called from
// release code). A record whose arrays are missing or shorter than its counts dumps what it has. Stateless.

#include "game/chase/stage/ChaseStageRecords.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/Mission.h"
#include "game/data/session/LoginRecords.h"
#include "game/network/MissionResponses.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1_Debug {

class cDebugDump {
public:
    // Each element followed by a newline.
    static std::string ToString(const std::vector<std::string>* list);
    // "i)key:value" a line, in the map's order.
    static std::string ToString(const std::vector<std::pair<std::string, int32_t>>& dic);
    static std::string ToString(const std::vector<int32_t>& p);
    // Each value in the runtime's default float text (7 significant digits, "1E-05").
    static std::string ToString(const std::vector<float>& p);
    // "string[n]:" and a newline, then a tab, the element and a newline for each.
    static std::string ToStringStrings(const std::vector<std::string>& p);
    static std::string ToString(const cChaseMissionBinary& p);
    static std::string ToString(const cChaseStageBinary& p);
    // The boss's id, name, hit points and level, then its element attributes' names, a line feed before every
    // fourth from the first.
    static std::string ToString(const Tovrin1::Model::Boss& p);
    static std::string ToString(const Tovrin1::Model::DuelBossOrbium& p);
    static std::string ToString(const LoginBonusData& p);
    static std::string ToString(const Tovrin1::Model::Mission::LotteryReward& p);
    // The mission's id, category, theme, name, stamina and plays, then its bosses, clear rewards and lottery
    // rewards; a missing list adds its label only.
    static std::string ToString(const Tovrin1::Model::Mission& m);
    // "StartMissionResponse:", then a line feed and the stage's text for each stage (a reply without a stage list
    // adds nothing).
    static std::string ToString(const Tovrin1::Network::StartMissionResponse& p);
    // The stage's boss (empty for a stage without one).
    static std::string ToString(const Tovrin1::Network::StartMissionResponse::Stage& p);
    // "dic:" and the entry count, a newline, then "key:value" a line, in the given order.
    static std::string ToString(const std::vector<std::pair<std::string, std::string>>& dic);
    static const char* Name(GameEnum::MissionCategory c);
    static const char* Name(GameEnum::MissionTheme t);
    static const char* Name(GameEnum::ElementAttribute a);
    static const char* Name(GameEnum::Item i);
};

} // namespace Tovrin1_Debug
