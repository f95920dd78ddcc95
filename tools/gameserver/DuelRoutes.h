#pragma once

// The test game server's answers to the duel's paid and raid calls, kept apart from the main dispatch:
// - "/use_crystal" with purpose 1 (a continue): in a raid (user_raid_id), the raid's state first: 260 the raid does
//   not exist, 261 its boss is already dead, 262 it is already lost, 263 the rescue limit is over; then the continue
//   price in gems (the login's "continue_mission_gem"; 0 or absent counts as 128), 39 when the player has fewer.
// - "/send_rescue": the raid's refusal as above; a raid that allows it is answered from the fixtures.
// Raid states are set per user raid id (SetRaidState); ids without one are running raids.

#include "game/data/model/ReplyValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct DuelRouteState {
    int64_t& crystal;
    int64_t continuePrice;
    const std::map<int64_t, int>& raidStates;
    // The player's record after the call (with the gems it cost).
    std::function<ReplyMap()> user;
};

// The reply of a duel call, or nothing when `path` (with its data) is not one; `resultCode` is set on refusal.
std::optional<ReplyMap> DuelRoute(const std::string& path, const ReplyMap& data, DuelRouteState state,
                                  int& resultCode);
