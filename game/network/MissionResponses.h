#pragma once

// The replies of a stage's life on the server: start, continue, end (with the result records the result screens,
// the roulette and the raid screens read), and the reward steps after a mission or a raid (add reward, the raid
// reward roulette, its confirmation, the double-up offer). Each reads the reply's "result" in its fixed order and
// ends in one completion (see ResponseBase); rows it writes itself run as one batch before or after the reply's
// "tables", as each reply fixes. Main thread only.

#include "game/data/model/EnemyRows.h"
#include "game/data/model/EvaluationType.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Gift.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/network/ResponseBase.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameEnum {
enum class DropType : int32_t {
    Definite = 0,
    Roulette,
    DefiniteBoss,
    RouletteBoss,
    DefiniteRaidBoss,
    RouletteRaidBoss
};
enum class RaidAnnounceType : int32_t {
    None = 0,
    StartRaid,
    AnotherStartRaid,
    AnotherKillRaidBoss,
    AnotherAttackRaidBoss
};
} // namespace GameEnum

namespace Tovrin1::Network {

class StartMissionResponse : public ResponseBase {
public:
    struct Condition {
        explicit Condition(const ReplyMap& dic);
        NString TargetId;
        int64_t NeedValue = 0;
        GameEnum::MissionConditionType Type = GameEnum::MissionConditionType::Enemy;
    };
    struct WeaponSkill {
        explicit WeaponSkill(const ReplyMap& response);
        int64_t SkillType = 0, SkillValue = 0;
    };
    // Declared with the reply; no reply builds it, and its boss is set only through the member.
    struct Stage {
        Stage() = default;
        // Reads nothing: any value, a null one too, gives an empty stage.
        explicit Stage(const ReplyValue&) {}
        std::shared_ptr<Tovrin1::Model::Boss> BossData;
    };
    // Declared with the reply; no reply builds it.
    struct Orbium {
        explicit Orbium(const ReplyMap& response);
        int64_t OrbiumId = 0, Attack = 0, SkillRate = 0;
    };
    struct RareDrop {
        explicit RareDrop(const ReplyMap& dic);
        int64_t EntryIndex = 0;
        GameEnum::DropType DropType = GameEnum::DropType::Definite;
        bool IsDrop = false;
        int64_t DropLimitCount = 0, LapCount = 0;
    };
    struct RarePop {
        explicit RarePop(const ReplyMap& dic);
        int64_t EntryIndex = 0;
        bool IsEntry = false;
        int64_t EntryLimitCount = 0;
    };
    struct RaidAnnounce {
        explicit RaidAnnounce(const ReplyMap& dic);
        NString RaidAnnounceMessage;
        GameEnum::RaidAnnounceType RaidAnnounceType = GameEnum::RaidAnnounceType::None;
    };

    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    // Fills Enemies and Bosses from the mission progress rows (the last element's lists remain); nothing else
    // fills them.
    void createMissionProgressModels(const ReplyList& data);

    std::shared_ptr<std::vector<Stage>> Stages;
    std::vector<Condition> Conditions;
    std::vector<Tovrin1::Model::Enemy> Enemies;
    std::vector<Tovrin1::Model::Boss> Bosses;
    std::shared_ptr<std::vector<WeaponSkill>> WeaponSkills;
    std::vector<RareDrop> RareDrops;
    std::vector<RarePop> RarePops;
    // Null when the reply has no "raid_announce" member (told apart from an empty list).
    std::shared_ptr<std::vector<RaidAnnounce>> RaidAnnounces;
    int64_t RaidDropRate = 0;
    std::shared_ptr<ReplyMap> RaidBossParameters, RaidEnemyParameters;
    int64_t RaidBossNowHp = 0;
};

class ContinueMissionResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    int64_t RaidBossNowHp = 0;
};

class EndMissionResponse : public ResponseBase {
public:
    // What a pocket or a guaranteed reward holds; an empty one ({"type": 0}) reads nothing else.
    struct DefiniteReward {
        DefiniteReward() = default;
        explicit DefiniteReward(const ReplyMap& dic);
        NString ItemId = std::string();
        GameEnum::Item Type = GameEnum::Item::None;
        int64_t Count = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
        NString Name = std::string();
    };
    // A pocket of the roulette wheel.
    struct RoulettePocket : DefiniteReward {
        RoulettePocket() = default;
        explicit RoulettePocket(const ReplyMap& dic);
        int64_t Level = 0, CompositionCount = 0, Pocket = 0;
        GameEnum::ItemUseType ItemUseType = GameEnum::ItemUseType::None;
    };
    struct EvaluationParameter {
        explicit EvaluationParameter(const ReplyMap& dic);
        GameEnum::EvaluationType Type = GameEnum::EvaluationType::ClearTime;
        int64_t Score = 0, MaxScore = 0;
    };
    struct OrbiumLevelUpHistory {
        explicit OrbiumLevelUpHistory(const ReplyMap& dic);
        int64_t Level = 0;
    };
    struct UserLevelUpHistory {
        explicit UserLevelUpHistory(const ReplyMap& dic);
        int64_t Level = 0, MaxGasoline = 0, MaxFriend = 0;
    };
    struct OrbiumGrowthParameter {
        explicit OrbiumGrowthParameter(const ReplyMap& dic);
        NString Id, OrbiumId, AssetBundleName;
        int64_t PreLevel = 0, PreExperience = 0, PreNeedExperience = 0, Level = 0, Experience = 0, NextExperience = 0,
                PostNeedExperience = 0;
        std::vector<OrbiumLevelUpHistory> LevelUpHistory;
    };
    struct RecommendEquipmentMaterial {
        explicit RecommendEquipmentMaterial(const ReplyMap& dic);
        bool IsRecommend = false;
        int64_t Count = 0, MyCount = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
        NString AssetName;
    };
    struct RecommendEquipment {
        explicit RecommendEquipment(const ReplyMap& dic);
        int64_t Name = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        int64_t Level = 1, CompositionCount = 0;
        NString AssetName;
        std::vector<RecommendEquipmentMaterial> Materials;
        bool IsStrengthen = false, IsRequireOther = false;
    };
    struct EventReward {
        struct EventRewardInformation {
            explicit EventRewardInformation(const ReplyMap& dic);
            NString ItemId;
            GameEnum::Item ItemType = GameEnum::Item::None;
            NString Name, AssetName;
            GameEnum::Rarity Rarity = GameEnum::Rarity::None;
            int64_t Count = 0;
        };
        static EventReward createEventReward(const ReplyMap& data);
        static EventReward createEventCommonReward(const ReplyMap& data);
        int64_t EventRewardThreshold = 0;
        std::vector<EventRewardInformation> EventRewardInformationDataList;
    };
    // The selected raid as it was before the reply; the ranking list is shared with the raid record.
    struct BeforeRaid {
        explicit BeforeRaid(const Tovrin1::Model::RunningRaid& data);
        explicit BeforeRaid(const Tovrin1::Model::RescueRaid& data);
        Tovrin1::Model::RaidBase::RankingList RescueUserRankingList;
        int64_t Point = 0, PointRanking = 0;

    private:
        explicit BeforeRaid(const Tovrin1::Model::RaidBase& data);
    };

    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;

    bool IsLevelUp = false;
    int64_t ClearRank = 0;
    std::vector<int64_t> HitPockets;
    std::shared_ptr<std::vector<Tovrin1::Model::Supporter>> Supporter;
    std::shared_ptr<std::vector<Tovrin1::Model::Gift>> RewardList;
    std::vector<RoulettePocket> RoulettePockets;
    bool IsItemBonus = false;
    std::shared_ptr<std::vector<RoulettePocket>> ItemBonus;
    int64_t MissionPoint = 0, AddMissionPoint = 0, AddKor = 0, AddExperience = 0, AddOrbiumExperience = 0;
    int64_t PreLevel = 0, PreExperience = 0, PreNextExperience = 0, PreNeedExperience = 0, PostNeedExperience = 0;
    std::vector<UserLevelUpHistory> LevelUpHistory;
    std::vector<OrbiumGrowthParameter> OrbiumParams;
    int64_t TotalScore = 0, MaxTotalScore = 0;
    std::vector<EvaluationParameter> ScoreDetails;
    std::shared_ptr<RecommendEquipment> Equipment;
    bool IsBonusTime = false;
    float ScoreMagnification = 0;
    int64_t EventMissionGetScore = 0, BeforeEventScore = 0, AfterEventScore = 0, BeforeEventRank = 0,
            AfterEventRank = 0;
    std::shared_ptr<std::vector<EventReward>> EventRewards, EventCommonRewards;
    bool IsRareDrop = false;
    std::shared_ptr<std::vector<RoulettePocket>> RareDrops;
    bool IsDefiniteRareDrop = false;
    std::shared_ptr<std::vector<DefiniteReward>> DefiniteRareDrops;
    bool IsDoubleUpBonusNotice = false;
    int64_t DoubleUpGem = 0, UsedDoubleUpGem = 0, DoubleUpCount = 0;
    std::shared_ptr<BeforeRaid> BeforeRaidData;
    std::shared_ptr<Tovrin1::Model::RaidBase> AfterRaidData;

protected:
    // The nine roulette spin prices (all required).
    static void setRouletteUseGemInfo(const ReplyMap& response);
    void readHitPockets(const ReplyMap& response);
    void readDoubleUpFigures(const ReplyMap& response);

private:
    void createGiftData(std::vector<std::string>& sql, const ReplyValue& giftList);
};

// Shown with the mission result's roulette, so it fills the inherited properties the roulette reads.
class AddRaidRewardResponse : public EndMissionResponse {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class AddRaidRouletteRewardResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class AddRewardResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class DoubleUpResponse : public ResponseBase {
public:
    struct DoubleUpTarget {
        explicit DoubleUpTarget(const ReplyMap& dic);
        GameEnum::Item DoubleUpBonusTargetType = GameEnum::Item::None;
        int64_t DoubleUpBonusTargetId = 0;
    };
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    int64_t DoubleUpGem = 0, DoubleUpRate = 0;
    bool IsDoubleUpBonus = false, IsDoubleUpBonusMultiple = false;
    int64_t DoubleUpBonusPoint = 0;
    std::vector<DoubleUpTarget> DoubleUpTargets;
};

// The raid tables' row of the selected raid: the first row whose "user_raid_id" (an integer) reads as the selected
// raid's id text, removals ("deleted") passed over; null when none matches.
const ReplyMap* SelectedRaidRow(const ReplyMap& tables, const char* table);
// gv's outcome of the selected raid's boss, from the matching "end_user_raid" row; unchanged without one.
void ReadRaidBossOutcome(const ReplyMap& tables);

} // namespace Tovrin1::Network
