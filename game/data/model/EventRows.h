#pragma once

// Event and event-mission rows (tables "event", "event_mission"), and the rows of other players: friends, friend
// requests and helpers (OtherUser and its three subclasses).

#include "game/data/model/FieldRow.h"
#include "game/data/model/GameEnum.h"
#include "game/data/session/EventRecords.h"

namespace Tovrin1::Model {

class EventInfo : public FieldRow, public IAssetBundleIcon {
public:
    static EventInfo createEventInfo(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    std::string LargeAssetName() const { return assetName.value_or("") + "L"; }
    std::string RankingResultLargeAssetName() const { return RankingResultAssetName.value_or("") + "L"; }

    NString Id;
    int64_t Name = 0, Description = 0;
    bool IsReward = false, IsRanking = false;
    GameEnum::MissionCategory MissionCategory = GameEnum::MissionCategory::Normal;
    GameEnum::EventMenuType EventMenuType = GameEnum::EventMenuType::None;
    System::DateTime StartDate, EndDate;
    NString Url, MenuName, MenuLabel, CampaignAssetName;
    int64_t BgmId = 0;
    int64_t RankingResultDescription = 0;
    System::DateTime FirstHalfEndDate, SecondHalfEndDate;
    NString RankingResultAssetName, RankingResultCampaignAssetName;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

class EventMission : public FieldRow {
public:
    class QuotaItem {
    public:
        QuotaItem() = default;
        explicit QuotaItem(const ReplyMap& data);
        ReplyMap createTable() const;
        void deserialize(const ReplyMap& param);
        NString ItemId;
        GameEnum::Item ItemType = GameEnum::Item::None;
        NString ItemName, ItemAssetBundleName;
        int64_t ItemRarity = 0;
        GameEnum::IconBackground ItemIconBackground = GameEnum::IconBackground::KorAndGem;
        int64_t ItemCount = 0, ItemLevel = 0, ItemCompositionCount = 0;
    };
    class Quota {
    public:
        Quota() = default;
        explicit Quota(const ReplyMap& data);
        ReplyMap createTable() const;
        void deserialize(const ReplyMap& param);
        NString QuotaId;
        int64_t QuotaCount = 0, QuotaCountTo = 0;
        bool IsAchieved = false;
        std::vector<QuotaItem> Items;
        GameEnum::QuotaType quotaType = GameEnum::QuotaType::EventMission;
    };

    static EventMission createEventMission(const ReplyMap& dic);

    bool IsNew = true, IsClear = false; // a plainly made event mission is new until a reply or a row says
    NString EventMissionId;
    int64_t EventMissionName = 0;
    NString EventId, EventTargetId;
    std::vector<Quota> EventQuota;
    NString AchieveRewardMessage;
    int64_t Count = 0, NextRewardCount = 0;

protected:
    const RowLayout& layout() const override;
};

// Fields common to every other player; the icon asset is held in memory only.
class OtherUser : public FieldRow, public IAssetBundleIcon {
public:
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    // The creation date, or the current local time when none is held.
    System::DateTime CreationDate() const;
    void set_CreationDate(const System::DateTime& value) { creationDate = DateTimeText(value); }

    NString UserId, Name;
    int64_t Level = 0;
    NString Introduction;
    NString creationDate;

protected:
    // The entry's "update_date" (or the nested map's) re-formatted as the row's update date.
    void takeUpdateDate(const ReplyMap& source);

private:
    NString assetName;
};

class Friend : public OtherUser {
public:
    static Friend createFriend(const ReplyMap& param);
    // The committer's form: the same keys and conversions without the assertions.
    static Friend fromCommittedRow(const ReplyMap& param);
    NString Id;

protected:
    const RowLayout& layout() const override;
};

class FriendRequest : public OtherUser {
public:
    static FriendRequest createFriendRequest(const ReplyMap& param);
    NString Id;
    bool IsReceive = false;

protected:
    const RowLayout& layout() const override;
};

class HelperUser : public OtherUser {
public:
    static HelperUser createHelperUser(const ReplyMap& param);

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model
