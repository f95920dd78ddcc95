#pragma once

// Records of running events held in memory by gv: the player's fever (a bonus period), the ranking-event standing
// and the event quotas grouped by quota type. Built from reply maps; main thread only. The fever reads the server
// clock gv::Instance()->Now.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ReplyValue.h"
#include "platform/runtime/DateTime.h"

#include <memory>
#include <vector>

namespace GameEnum {
enum class RankingEventState : int32_t { FirstHalf = 0, SecondHalf = 1, LastResult = 2 };
enum class QuotaType : int32_t { EventMission = 0, EventCommon, RankingEvent, RankingEventFirstHalf, FirstClear };
} // namespace GameEnum

class FeverTime {
public:
    FeverTime() = default;
    explicit FeverTime(const ReplyMap* param);
    // FeverSpan = gv's FeverTimeSpan seconds.
    void setFeverSpan();
    // True while the span has not run out (a start in the future counts as running).
    bool isFever() const;
    // Remaining minutes and seconds, "{0:D2}:{1:D2}" (hours dropped, negative once over).
    std::string getFeverSpanString() const;

    int32_t FriendCount = 0, Point = 0;
    System::DateTime StartDate;
    System::TimeSpan FeverSpan;
};

class RankingEventInfo {
public:
    RankingEventInfo();
    explicit RankingEventInfo(const ReplyMap* param);
    GameEnum::RankingEventState RankingEventState = GameEnum::RankingEventState::FirstHalf;
    // Unset (null) when a reply left the key out.
    std::shared_ptr<std::vector<int64_t>> TotalRankingStartRank, DailyRankingStartRank, FirstHalfRankingStartRank;
    int64_t MyRanking = 0, MyPoint = 0, MyGroup = 0;
    bool IsResultAnnouncement = false;
};

class EventQuotaData {
public:
    class QuotaItem {
    public:
        QuotaItem() = default; // nothing set
        explicit QuotaItem(const ReplyMap* param);
        NString ItemId;
        GameEnum::Item ItemType = GameEnum::Item::None;
        NString ItemName, ItemAssetBundleName;
        int64_t ItemRarity = 0;
        GameEnum::IconBackground ItemIconBackground = GameEnum::IconBackground::KorAndGem;
        int64_t ItemCount = 0;
    };
    class Quota {
    public:
        Quota() = default; // nothing set
        explicit Quota(const ReplyMap* param);
        NString QuotaId;
        int64_t QuotaCount = 0, QuotaCountTo = 0;
        std::vector<std::shared_ptr<QuotaItem>> Items;
        bool IsAchieved = false, IsTargetAll = false;
        int64_t TargetAllMessage = 0;
        GameEnum::QuotaType QuotaType = GameEnum::QuotaType::EventMission;
    };

    EventQuotaData() = default;
    explicit EventQuotaData(const ReplyMap* param);
    // Five lists after construction from a map, list i holding the quotas of type i.
    std::vector<std::vector<std::shared_ptr<Quota>>> QuotaData;
};
