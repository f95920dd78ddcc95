#pragma once

// The least of the older 3D mission select (scene "MissionSelect") that the mission table reads and writes: the
// mission list it holds (clearing a mission opens the one listed before it) and the number of the hint it shows
// next (0: none; it resets the number after showing the hint). The select itself completes this class in place.
// Main thread only.

#include "game/mission/cMissionInformation.h"

#include <cstdint>
#include <vector>

class cMissionSelect {
public:
    static inline std::vector<cMissionInformationPtr> m_MissionTable;
    static inline int32_t m_SelectId = 0;
    static inline int32_t s_UserTestMessage = 0;
};
