#pragma once

// The test game server's answer to the raid roulette's prize registration ("/add_raid_roulette_reward"), kept apart
// from the main dispatch: the raid named by "user_raid_id" must be one the server knows as running (a raid state
// set for it refuses with that code); the three lists ("select_pockets", "item_bonus", "rare_drop") hold records of
// "item_id" and "item_count" (198 otherwise; a placeholder of id 0 and count 0 holds a pocket's place and adds
// nothing); k picked pockets cost the raid reward reply's "roulette_use_gem_<k-1>" (the first pick is free), 39 when
// the player has fewer gems. The prizes reach the record by their "item_type": Kor (1) to the purse, gems (2) to the
// free gems, anything else to the player's items.

#include "game/data/model/ReplyValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct RaidRouletteState {
    int64_t& crystal;
    int64_t& kor;
    std::map<int64_t, int64_t>& items;
    const std::map<int64_t, int>& raidStates;
    // The raid's draw as "/add_raid_reward" gave it (its prices); null: every pick is free.
    const ReplyMap* raidReward;
    std::function<ReplyMap()> user;
    std::function<ReplyList()> itemRows;
};

// The reply of the registration, or nothing when `path` is another call; `resultCode` is set on refusal.
std::optional<ReplyMap> RaidRouletteRoute(const std::string& path, const ReplyMap& data, RaidRouletteState state,
                                          int& resultCode);
