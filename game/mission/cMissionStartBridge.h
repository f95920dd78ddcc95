#pragma once

// The least of the mission flow's bridge into the chase: where the stage tables come from, whether the mission is
// a raid, and the reply of the last start-mission request. The mission flow's issue completes it in place. Before
// the "Chase" scene loads, the flow sets cMakeMap's statics (mission, goal, map, entry reservation MissionStart,
// m_CircuitCource) and calls cMakeMap::MissionInit and StageInit. Main thread only.

#include <cstdint>
#include <memory>

namespace Tovrin1::Network {
class StartMissionResponse;
}

class cMissionStartBridge {
public:
    enum class eReadMethod : int32_t { Local = 0, MasterDB = 1 };

    static inline eReadMethod s_ReadMethod = eReadMethod::Local;
    static inline bool isRaid = false;
    static inline std::shared_ptr<Tovrin1::Network::StartMissionResponse> s_startMissionRes;
};
