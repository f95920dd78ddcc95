#pragma once

// The least of the mission flow's bridge into the chase: where the stage tables come from, whether the mission is
// a raid, and the reply of the last start-mission request. The mission flow's issue completes it in place. Before
// the "Chase" scene loads, the flow sets cMakeMap's statics (mission, goal, map, entry reservation MissionStart,
// m_CircuitCource) and calls cMakeMap::MissionInit and StageInit. Main thread only.

#include "game/chase/stage/ChaseStageTypes.h"
#include "game/model/eMissionGoal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tovrin1::Network {
class StartMissionResponse;
}

class cMissionStartBridge {
public:
    enum class eReadMethod : int32_t { Local = 0, MasterDB = 1 };

    static inline eReadMethod s_ReadMethod = eReadMethod::Local;
    static inline bool isRaid = false;
    static inline std::shared_ptr<Tovrin1::Network::StartMissionResponse> s_startMissionRes;

    // The hand-over before the "Chase" scene loads: the stage manager's next mission (its table name), goal and
    // map, the circuit flag, the entry reservation MissionStart, then cMakeMap::MissionInit and StageInit.
    static void HandOverToChase(const std::string& missionName, Tovrin1::GM::eMissionGoal goal, Tovrin1::Map::eMap map,
                                bool circuit);
};
