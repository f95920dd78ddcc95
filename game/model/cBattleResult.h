#pragma once

// What a mission changed for the player, as the result panels read it: level and experience before and after,
// the clear rank, the event banner, and the growth of each equipped orbium with the values it started from. The
// mission flow fills it when the end-of-mission reply arrives; the statics of cBattleParam answer from it.

#include "game/data/model/EvaluationType.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::GM {

enum class ClearRank : int32_t { None = 0, C = 1, B = 2, A = 3, S = 4 };
// The mission's evaluation as the mission score array holds it (entry 14).
enum class eMissionEvaluation : int32_t { None = 0, RankS = 1, RankA = 2, RankB = 3, RankC = 4, Max = 5 };
// The evaluation a clear rank stands for (S is RankS ... C is RankC; None for no rank).
constexpr eMissionEvaluation EvaluationOf(ClearRank rank) {
    switch (rank) {
    case ClearRank::S:
        return eMissionEvaluation::RankS;
    case ClearRank::A:
        return eMissionEvaluation::RankA;
    case ClearRank::B:
        return eMissionEvaluation::RankB;
    case ClearRank::C:
        return eMissionEvaluation::RankC;
    default:
        return eMissionEvaluation::None;
    }
}

// One entry of the mission's score details: an evaluated figure, its score and the most it could score.
struct cEvalParam {
    GameEnum::EvaluationType Type = GameEnum::EvaluationType::ClearTime;
    int64_t Score = 0, MaxScore = 0;
};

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
    // The evaluations the score panel lists, in the reply's order.
    std::vector<cEvalParam> scoreDetails;
    // The mission score array; entry MISSION_EVALUATION holds the mission's evaluation (an eMissionEvaluation).
    static constexpr size_t MISSION_SCORE_COUNT = 15, MISSION_EVALUATION = 14;
    std::array<int32_t, MISSION_SCORE_COUNT> missionScore{};
};

} // namespace Tovrin1::GM
