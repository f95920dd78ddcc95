#pragma once

// Raid rows (running, rescue and finished raids over one base with the players' point ranking) and the material
// source row.

#include "game/data/model/FieldRow.h"
#include "game/data/model/GameEnum.h"

#include <memory>

namespace Tovrin1::Model {

class RaidBase : public FieldRow, public IAssetBundleIcon {
public:
    class RescueUser : public IAssetBundleIcon {
    public:
        RescueUser() = default;
        explicit RescueUser(const ReplyMap* data);
        ReplyMap createTable() const;
        void deserialize(const ReplyMap& param);
        void set_AssetName(NString v) override { assetName = std::move(v); }
        NString AssetName() const override { return assetName; }
        NString Name = std::string();
        int64_t Level = 0, Point = 0, PointRanking = 0, RankingDiff = -1;

    private:
        NString assetName = std::string();
    };
    using RankingList = std::shared_ptr<std::vector<RescueUser>>;

    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    int64_t RankingDiff() const { return m_RankingDiff; }
    void set_RankingDiff(int64_t v) { m_RankingDiff = v; }

    NString UserRaidId, MissionId;
    int64_t Level = 0;
    NString Name;
    int64_t NowHp = 0, MaxHp = 0, Defence = 0;
    System::DateTime EscapeDateTime;
    int64_t RescueUserNum = 0, Point = 0, PointRanking = 0;
    NString UserId, UserName;
    // Shared with a row copied from this one (never null after construction).
    RankingList RescueUserRankingList = std::make_shared<std::vector<RescueUser>>();

protected:
    // The columns every raid table starts with, and the keys every raid reply asserts.
    static std::vector<RowField> CommonFields();
    static std::vector<std::string> CommonKeys();
    void copyFrom(const RaidBase& other);

private:
    int64_t m_RankingDiff = -1;
    NString assetName;
};

class EndRaid : public RaidBase {
public:
    EndRaid() = default;
    explicit EndRaid(const ReplyMap& dic);
    bool IsKill = false, IsOverKill = false;
    GameEnum::RaidBossRewardState RaidBossRewardState = GameEnum::RaidBossRewardState::None;
    bool IsEndRoulette = false;
    System::DateTime KillDateTime;

protected:
    const RowLayout& layout() const override;
};

class RescueRaid : public RaidBase {
public:
    RescueRaid() = default;
    explicit RescueRaid(const ReplyMap& dic);
    explicit RescueRaid(const EndRaid& finished);
    int64_t Gasoline = 0;

protected:
    const RowLayout& layout() const override;
};

class RunningRaid : public RaidBase {
public:
    RunningRaid() = default;
    explicit RunningRaid(const ReplyMap& dic);
    explicit RunningRaid(const EndRaid& finished);
    bool IsRescueRequest = false;

protected:
    const RowLayout& layout() const override;
};

class WayOfTakeMaterial : public FieldRow {
public:
    static WayOfTakeMaterial create(const ReplyMap& dic);
    NString Id, ItemId;
    GameEnum::MissionCategory MissionCategory = GameEnum::MissionCategory::Normal;
    NString ChapterId, ChapterName, MissionId, MissionName;
    int64_t Gasoline = 0;
    GameEnum::EnemyType EnemyType1 = GameEnum::EnemyType::None;
    NString EnemyId1, EnemyAssetBundleName1;
    GameEnum::EnemyType EnemyType2 = GameEnum::EnemyType::None;
    NString EnemyId2, EnemyAssetBundleName2;

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model

namespace Tovrin1::Model {

class RouletteInfo : public FieldRow, public IAssetBundleIcon {
public:
    static RouletteInfo createRouletteInfo(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, RouletteName;
    GameEnum::RouletteType Type = GameEnum::RouletteType::Weapon;
    int64_t Gem = 0;
    NString TicketId, SelectMessage, ExecuteMessage;
    bool IsCampaign = false;
    System::DateTime StartDate, EndDate;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

// A chapter open during a date range and a daily window, optionally on one day of a cycle.
class DailyMissionChapter : public FieldRow {
public:
    static constexpr int Mission_Count = 4;
    static DailyMissionChapter createDailyMissionChapter(const ReplyMap& param);
    // Whether the chapter is open at the server time of the session store (NullReferenceException without it).
    bool isInSession() const;
    // The same at a given moment.
    bool isInSessionAt(const System::DateTime& now) const;
    NString AssetName() const { return assetName; }
    void set_AssetName(NString v) { assetName = std::move(v); }

    GameEnum::MissionCategory MissionCategory = GameEnum::MissionCategory::Normal;
    NString ChapterId, Name;
    System::DateTime StartDate, EndDate;
    int64_t StartTime = 0, EndTime = 0; // times of day in 100-nanosecond ticks
    int64_t CycleIndex = 0, TotalCycle = 0;
    bool IsNew = false, IsClear = false, IsGuerrilla = false;
    NString MissionIds[Mission_Count];

protected:
    const RowLayout& layout() const override;

private:
    // The steps over a clock read once per step.
    template <class Now> bool isInSessionWith(Now now) const;
    NString assetName;
};

} // namespace Tovrin1::Model
