#pragma once

// What the remaining headless drivers (the duel's and the roulette's, on their own first level) share to start a
// mission without the menus: "/start_mission" with the session the preferences give, and the boot's texts and
// parameter tables. Main thread only.

#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>

namespace Tovrin1::Network {
class StartMissionResponse;
}

// What the headless runs' drivers share: the client's database (made when no scene made one; it lives to the end of
// the process), the session values from the preferences "chase_session_id" and "chase_shared_key", then
// "/start_mission" for the mission id. The record is `done` once the reply or its failure code came.
struct DriverMissionStart {
    bool done = false;
    int errorCode = 0;
    std::shared_ptr<Tovrin1::Network::StartMissionResponse> response;
};
std::shared_ptr<DriverMissionStart> StartDriverMission(const std::string& missionId);
// The texts as the boot loads them, for a run whose driver stands in for the boot: the early table and the player's
// language, the version table when none is loaded yet (the texts' bundle is fetched at its version), the 2D layer's
// shared parts as the boot makes them once the versions are known (the default text generator, the common strings,
// windows and buttons), then the game's localisation table. Every driver's run yields to it before its first scene,
// so its frames show the game's texts.
IEnumerator LoadDriverTexts();
// The boot's parameter tables for a driver's run: the scenes' bundle access tables from the "Param" bundle, so a
// change of scene through the scene manager loads and releases the bundles the game's own road does.
IEnumerator LoadDriverAccessTables();
