#include "game/mission/cMissionStartBridge.h"

#include "game/chase/stage/cMakeMap.h"

void cMissionStartBridge::HandOverToChase(const std::string& missionName, Tovrin1::GM::eMissionGoal goal,
                                          Tovrin1::Map::eMap map, bool circuit) {
    cMakeMap::m_NextMission = missionName;
    cMakeMap::m_MissionGoal = goal;
    cMakeMap::m_MapID = map;
    cMakeMap::m_CircuitCource = circuit;
    cMakeMap::s_EntryReservation = Tovrin1::Chase::eChaseEntry::MissionStart;
    cMakeMap::MissionInit();
    cMakeMap::StageInit();
}
