#pragma once

// What a mission changed for the player, as the result panels read it: level and experience before and after,
// the clear rank, the event banner, and the growth of each equipped orbium with the values it started from. The
// mission flow fills it when the end-of-mission reply arrives; the statics of cBattleParam answer from it.

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::GM {

enum class ClearRank : int32_t { None = 0, C = 1, B = 2, A = 3, S = 4 };

// One equipped orbium's growth in the mission.
struct cOrbiumGrowParam {
    std::string Id;
    std::string OrbiumId;
    std::string AssetBundleName;
    int64_t PreLevel = 0, PreExperience = 0, PreEffectValue = 0, PreNeedExperience = 0;
    int64_t Level = 0, Experience = 0, NextExperience = 0, NeedExperience = 0;
};

// One equipped orbium at mission start.
struct OrbiumParams {
    std::string Id;
    int64_t Level = 0, Exp = 0, NextExp = 0, EffectValue = 0;
};

// The values at mission start.
struct cStartParams {
    std::vector<OrbiumParams> Orbium;
};

// The player's side of the result: "next" is the experience at which the next level starts, "need" the one at
// which the current level started.
struct cBattleResult {
    int64_t preLevel = 0, level = 0;
    int64_t preExp = 0, preNextExp = 0, preNeedExp = 0;
    int64_t exp = 0, nextExp = 0, currentNeedExp = 0;
    ClearRank clearRank = ClearRank::None;
    // What the mission gives: the player's experience, the equipped orbium's experience and kor.
    int64_t addExp = 0, addOrbiumExp = 0, addKor = 0;
    int32_t eventBannerId = 0;
    std::vector<cOrbiumGrowParam> orbiumParams;
};

} // namespace Tovrin1::GM
