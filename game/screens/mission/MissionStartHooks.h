#pragma once

// How the mission screens reach the mission flow's start bridge, which lives in a library above them: the bridge
// fills these slots when its library is in the program (it is in the player). Unfilled, a start is logged and does
// nothing. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/IEnumerator.h"

namespace Tovrin1::Network {
class StartMissionResponse;
}

struct MissionStartHooks {
    // cMissionStartBridge::Setup: the battle-side mission data from gv.MissionData and gv.SupporterData.
    static inline std::function<void()> Setup;
    // Runs the bridge's start sequence with the start-mission reply on the persistent game manager.
    static inline std::function<void(std::shared_ptr<Tovrin1::Network::StartMissionResponse>)> Run;
    // Writes the bridge's raid flag (the mission screens set it for the mission being chosen).
    static inline std::function<void(bool)> SetRaid;
    // Names the raid the next start fights (the raid screens set it for the raid being chosen).
    static inline std::function<void(std::string)> SetUserRaidId;
    // The raid roulette's sequence for the selected finished raid, which the raid history starts on itself.
    static inline std::function<IEnumerator()> RaidRoulette;
};
