#pragma once

// The test game server's customisation state: the customisation tutorial's pending parts, the five equipment
// presets and the active one. The routes themselves are TestGameServer::customCall (CustomRoutes.cpp).

#include "game/data/model/ReplyValue.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct CustomServerState {
    // The customisation tutorial's parts still to be shown (all off unless the server starts with them pending).
    bool tutorial = false, weaponStrengthen = false, equipOrbium = false, bikeStrengthen = false,
         orbiumStrengthen = false;
    bool presetsMade = false; // the presets are made from the fixtures on first use
    static constexpr int kPresets = 5;
    std::array<std::pair<int64_t, int64_t>, kPresets> presets{}; // (weapon row id, bike row id)
    int64_t presetNum = 0;                                       // the active preset, 0-based
    int64_t feverPoint = 0; // the fever record's gauge point (0 empty to 10000 full)
    static constexpr int64_t kFullFever = 10000;
    // The great-success chance (percent) a gauge point gives: 10 on an empty gauge, 50 on a full one.
    static constexpr int64_t GreatSuccessOfFever(int64_t point) { return 10 + point * 40 / kFullFever; }
    // The player's weapon and bike rows as the operations leave them (made from the fixtures on first use), in the
    // fixtures' order.
    bool rowsMade = false;
    std::map<int64_t, ReplyMap> weapons, bikes;
    std::vector<int64_t> weaponOrder, bikeOrder;
    // The player's orbium rows (SetCustomOrbium), by row id in their order.
    std::map<int64_t, ReplyMap> orbium;
    std::vector<int64_t> orbiumOrder;
    // Bike creation (CustomCreateRoutes.cpp): the creations and decompositions are great successes; bikes made so
    // far.
    bool greatSuccess = false;
    int64_t madeBikes = 0;
    int64_t madeWeapons = 0; // weapons made (CustomWeaponRoutes.cpp)
    int64_t veylParams = 0;  // veyl blends made
};
