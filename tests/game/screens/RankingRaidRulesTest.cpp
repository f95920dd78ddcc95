#include "game/mission/RankingResult.h"
#include "game/screens/HomeRaidRules.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/screens/mission/UI_Mission_RankingEventRankingList.h"
#include "game/screens/mission/UI_Mission_RankingEventReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameEnum::RaidBossRewardState;
using GameEnum::RankingType;
using System::DateTime;
using System::TimeSpan;

namespace {
std::string RuleKey(const char* k) {
    return k != nullptr ? std::string(k) : std::string("(none)");
}
std::vector<int> RankingRealRows(const std::vector<bool>& real) {
    std::vector<int> rows;
    for (size_t i = 0; i < real.size(); ++i)
        if (real[i])
            rows.push_back(int(i));
    return rows;
}
std::vector<int> RowSpan(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}
std::vector<int> RowJoin(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::shared_ptr<EventQuotaData::Quota> RankBand(int64_t from, int64_t to, bool all = false) {
    ReplyMap m;
    m.Set("quota_id", std::string("1"));
    m.Set("quota_count", from);
    m.Set("quota_count_to", to);
    m.Set("items", ReplyValue(ReplyList{}));
    m.Set("is_achieved", false);
    m.Set("is_target_all", all);
    return std::make_shared<EventQuotaData::Quota>(&m);
}
} // namespace

// Which rows of a reply are built at once: the first five, the last, and, around the player's own rank, the rows
// within a panel's count of his; every other row starts as a placeholder.
TEST(RankingListRulesTest, RowsBuiltAtOnce) {
    struct Case {
        size_t count;
        bool mySelf;
        int64_t myIndex;
        int32_t inPanel;
        std::vector<int> real;
    } cases[] = {
        {100, true, 50, 10, RowJoin(RowJoin(RowSpan(0, 4), RowSpan(40, 60)), {99})},
        {100, false, 50, 10, RowJoin(RowSpan(0, 4), {99})},
        {8, true, 3, 10, RowSpan(0, 7)},  // a short list lies within the player's band: all real
        {3, false, 0, 10, RowSpan(0, 2)}, // shorter than the first rows
        {0, true, 0, 10, {}},
        {100, true, 97, 10, RowJoin(RowSpan(0, 4), RowSpan(87, 99))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankingRealRows(RankingListRules::RealAtOnce(c.count, 5, c.mySelf, c.myIndex, c.inPanel)), c.real)
            << c.count << " rows, player at " << c.myIndex;
}

// Where the list opens: kept for a player in the first screenful, his row in the middle, or the list's end; a
// short list and the top and start-rank ranges open at the start.
TEST(RankingListRulesTest, ScrollTargets) {
    using Kind = RankingListRules::Scroll::Kind;
    struct Case {
        bool mySelf;
        int64_t myIndex;
        size_t count;
        Kind kind;
        float y;
    } cases[] = {
        {true, 50, 100, Kind::Move, 2275}, // 50 x 50 - 250 + 25
        {true, 97, 100, Kind::Move, 4495}, // 50 - 500 - 5 + 99 x 50
        {true, 94, 100, Kind::Move, 4495}, // not below 100 + 4 - 10
        {true, 93, 100, Kind::Move, 4425}, {true, 4, 100, Kind::Keep, 0},
        {true, 5, 100, Kind::Move, 25},    {true, 3, 10, Kind::Reset, 0}, // no more rows than fit
        {false, 50, 100, Kind::Reset, 0},
    };
    for (const Case& c : cases) {
        const auto s = RankingListRules::ScrollFor(c.mySelf, c.myIndex, c.count, 50, 500, 5);
        EXPECT_EQ(s.kind, c.kind) << c.myIndex << " of " << c.count;
        EXPECT_FLOAT_EQ(s.y, c.y) << c.myIndex << " of " << c.count;
    }
    EXPECT_EQ(RankingListRules::InPanelCount(500, 50), 10);
    EXPECT_EQ(RankingListRules::RowsAboveMiddle(500, 50), 4);
    EXPECT_EQ(RankingListRules::InPanelCount(500, 0), 0); // a grid without a cell height cannot divide
}

// The daily ranking's days step back from now (or the event's end) while not earlier than the start.
TEST(RankingListRulesTest, DayChoices) {
    const DateTime start(2026, 12, 1, 10, 0, 0), end(2026, 12, 7, 22, 0, 0);
    const auto ended = RankingListRules::DayChoices(start, end, DateTime(2026, 12, 20, 12, 0, 0));
    ASSERT_EQ(ended.size(), 7u);
    EXPECT_EQ(ended.front(), end);
    EXPECT_EQ(ended.back().Day(), 1);
    const auto running = RankingListRules::DayChoices(start, end, DateTime(2026, 12, 3, 9, 0, 0));
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].Day(), 3);
    EXPECT_EQ(running[1].Day(), 2);
    EXPECT_TRUE(RankingListRules::DayChoices(start, end, DateTime(2026, 11, 30, 0, 0, 0)).empty());
    // A record without dates lists nothing rather than every day back to the calendar's start.
    EXPECT_TRUE(RankingListRules::DayChoices(DateTime(), DateTime(), DateTime()).empty());
}

TEST(RankingListRulesTest, CategoriesAndStartRanks) {
    struct Case {
        RankingType from;
        bool daily, right;
        RankingType to;
    } cases[] = {
        {RankingType::Total, true, true, RankingType::Daily},
        {RankingType::Total, false, true, RankingType::FirstHalf},
        {RankingType::Daily, true, true, RankingType::FirstHalf},
        {RankingType::FirstHalf, true, true, RankingType::Total},
        {RankingType::SecondHalf, true, true, RankingType::Total},
        {RankingType::Total, true, false, RankingType::FirstHalf},
        {RankingType::Daily, true, false, RankingType::Total},
        {RankingType::FirstHalf, true, false, RankingType::Daily},
        {RankingType::FirstHalf, false, false, RankingType::Total},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankingListRules::NextCategory(c.from, c.daily, c.right), c.to) << int(c.from) << " " << c.right;
    const std::vector<int64_t> starts{1, 101, 1001};
    EXPECT_EQ(RankingListRules::RangeStartRanks(&starts), (std::vector<int64_t>{1, 101, 1001}));
    const std::vector<int64_t> without{11, 1, 51};
    EXPECT_EQ(RankingListRules::RangeStartRanks(&without), (std::vector<int64_t>{1, 11, 51}));
    EXPECT_EQ(RankingListRules::RangeStartRanks(nullptr), (std::vector<int64_t>{1}));
}

// The reward kinds offered: every quota type's key, and in the pull-down only those with bands.
TEST(RankingRewardRulesTest, PullDownOffersTheTypesWithBands) {
    EventQuotaData quota;
    quota.QuotaData.resize(5);
    quota.QuotaData[2].push_back(RankBand(1, 1));
    quota.QuotaData[3].push_back(RankBand(2, 10));
    const auto keys = RankingRewardRules::PullDownKeys(&quota);
    EXPECT_EQ(keys.all.size(), 5u);
    EXPECT_EQ(keys.offered, (std::vector<std::string>{"Label_UI_Listbox_RankingEvent_Reward_2",
                                                      "Label_UI_Listbox_RankingEvent_Reward_3"}));
    EXPECT_TRUE(RankingRewardRules::PullDownKeys(nullptr).offered.empty());
}

// The band of a result: the first for everyone or holding the rank.
TEST(RankingResultRulesTest, BandOfARank) {
    const std::vector<std::shared_ptr<EventQuotaData::Quota>> bands{RankBand(1, 1), RankBand(2, 10), RankBand(11, 100),
                                                                    RankBand(101, 1000)};
    EXPECT_EQ(RankingResultRules::BandOf(bands, 120), bands[3]);
    EXPECT_EQ(RankingResultRules::BandOf(bands, 1), bands[0]);
    EXPECT_EQ(RankingResultRules::BandOf(bands, 1001), nullptr);
    auto withAll = bands;
    withAll.insert(withAll.begin(), RankBand(0, 0, true));
    EXPECT_EQ(RankingResultRules::BandOf(withAll, 120), withAll[0]);
    EXPECT_EQ(RuleKey(RankingResultRules::RankTitleKey(true)), "Label_UI_RankingResult_Ranking_Final");
    EXPECT_EQ(RuleKey(RankingResultRules::CheckKey(false)), "Label_UI_RankingResult_Check_First_Half");
}

// Raid ids are whole numbers compared three-way (a 64-bit difference cut to 32 bits breaks the order).
TEST(RaidRulesTest, IdsAndTheEndOrder) {
    EXPECT_LT(RaidRules::CompareUserRaidId(std::string("9"), std::string("10")), 0);
    EXPECT_GT(RaidRules::CompareUserRaidId(std::string("4294967297"), std::string("1")), 0);
    EXPECT_EQ(RaidRules::CompareUserRaidId(std::string("7"), std::string("7")), 0);
    auto end = [](const char* id, RaidBossRewardState s) {
        Tovrin1::Model::EndRaid r;
        r.UserRaidId = std::string(id);
        r.RaidBossRewardState = s;
        return r;
    };
    std::vector<Tovrin1::Model::EndRaid> rows{
        end("12", RaidBossRewardState::Received), end("3", RaidBossRewardState::None),
        end("20", RaidBossRewardState::NotReceive), end("7", RaidBossRewardState::NotReceive)};
    std::stable_sort(rows.begin(), rows.end(), RaidRules::EndRaidGoesFirst);
    std::string order;
    for (const auto& r : rows)
        order += *r.UserRaidId + " ";
    EXPECT_EQ(order, "7 20 12 3 ");
}

// The escape countdown: blinking under five minutes, the near format under ten, zeros and expired at the limit.
TEST(RaidRulesTest, EscapeCountdown) {
    struct Case {
        TimeSpan left;
        std::string key;
        bool blink, expired;
        double hours;
        int minutes, seconds;
    } cases[] = {
        {TimeSpan(0, 4, 30), "Label_RaidHistory_LostLimitNearValue", true, false, 0, 4, 30},
        {TimeSpan(0, 10, 0), "Label_RaidHistory_LostLimitValue", false, false, 0, 10, 0},
        {TimeSpan(0, 9, 59), "Label_RaidHistory_LostLimitNearValue", false, false, 0, 9, 59},
        {TimeSpan(25, 10, 0), "Label_RaidHistory_LostLimitValue", false, false, 25, 10, 0},
        {TimeSpan(0, 0, 0), "Label_RaidHistory_LostLimitNearValue", false, true, 0, 0, 0},
        {TimeSpan(0, -3, 0), "Label_RaidHistory_LostLimitNearValue", false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto l = RaidRules::LostLimitFor(c.left);
        EXPECT_EQ(RuleKey(l.key), c.key) << c.left.TotalSeconds();
        EXPECT_EQ(l.blink, c.blink) << c.left.TotalSeconds();
        EXPECT_EQ(l.expired, c.expired) << c.left.TotalSeconds();
        EXPECT_EQ(l.hours, c.hours);
        EXPECT_EQ(l.minutes, c.minutes);
        EXPECT_EQ(l.seconds, c.seconds);
    }
}

// The messages of a collected reward and of the raid clear popup.
TEST(RaidRulesTest, RewardMessages) {
    EXPECT_EQ(RuleKey(RaidRules::CollectedMessageKey(false, true, 0)), "Message_Raid_GetReward_HelperOverKillOnly");
    EXPECT_EQ(RuleKey(RaidRules::CollectedMessageKey(false, true, 5)), "Message_Raid_GetReward_HelperOverKill");
    EXPECT_EQ(RuleKey(RaidRules::CollectedMessageKey(false, false, 0)), "Message_Raid_GetReward_Helper");
    EXPECT_EQ(RuleKey(RaidRules::CollectedMessageKey(true, true, 0)), "Message_Raid_GetReward_EncounterOverKill");
    EXPECT_EQ(RuleKey(RaidRules::CollectedMessageKey(true, false, 0)), "Message_Raid_GetReward_Encounter");
    struct Case {
        bool own, over;
        RaidBossRewardState state;
        int64_t point;
        std::string key;
    } cases[] = {
        {true, true, RaidBossRewardState::Received, 0, "Message_Raid_GetReward_EncounterOverKill"},
        {true, true, RaidBossRewardState::NotReceive, 0, "Message_Raid_NotGetReward_EncounterOverKill"},
        {true, false, RaidBossRewardState::Received, 0, "Message_Raid_GetReward_Encounter"},
        {true, false, RaidBossRewardState::NotReceive, 0, "Message_Raid_NotGetReward_Encounter"},
        {false, true, RaidBossRewardState::Received, 0, "Message_Raid_GetReward_HelperOverKillOnly"},
        {false, true, RaidBossRewardState::Received, 9, "Message_Raid_GetReward_HelperOverKill"},
        {false, true, RaidBossRewardState::NotReceive, 0, "Message_Raid_NotGetReward_HelperOverKillOnly"},
        {false, true, RaidBossRewardState::NotReceive, 9, "Message_Raid_NotGetReward_HelperOverKill"},
        {false, false, RaidBossRewardState::Received, 0, "Message_Raid_GetReward_Helper"},
        {false, false, RaidBossRewardState::NotReceive, 0, "Message_Raid_NotGetReward_Helper"},
        {false, true, RaidBossRewardState::None, 0, "(none)"},
        {true, false, RaidBossRewardState(7), 0, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleKey(RaidRules::ClearMessageKey(c.own, c.over, c.state, c.point)), c.key)
            << c.own << c.over << int(c.state) << " " << c.point;
}

// A helper row's rank: ranks 1 to 3 and 0 with the colour of the rank change, others in the plain rank format; only
// the player's own row at ranks 1 to 3 blinks.
TEST(RaidRulesTest, RankPrefixesAndBlink) {
    struct Case {
        int64_t rank, diff;
        std::string prefix, key, arg;
    } cases[] = {
        {0, 0, "Label_RaidHistory_Ranking_Color_RankEven", "Label_RaidHistory_Ranking_UserRank", "--"},
        {1, -3, "Label_RaidHistory_Ranking_Color_RankUp", "Label_RaidHistory_Ranking_First", ""},
        {2, 1, "Label_RaidHistory_Ranking_Color_RankDown", "Label_RaidHistory_Ranking_second", ""},
        {3, 0, "Label_RaidHistory_Ranking_Color_RankEven", "Label_RaidHistory_Ranking_third", ""},
        {4, -1, "", "Label_RaidHistory_Ranking_UserRank", "4"},
        {-2, 0, "", "Label_RaidHistory_Ranking_UserRank", "-2"},
    };
    for (const Case& c : cases) {
        const auto p = RaidRules::RankPartsFor(c.rank, c.diff);
        EXPECT_EQ(p.prefixKey, c.prefix) << c.rank;
        EXPECT_EQ(p.key, c.key) << c.rank;
        EXPECT_EQ(p.formatArg, c.arg) << c.rank;
    }
    EXPECT_TRUE(RaidRules::RankBlinks(true, 2));
    EXPECT_FALSE(RaidRules::RankBlinks(false, 2));
    EXPECT_FALSE(RaidRules::RankBlinks(true, 0));
    EXPECT_FALSE(RaidRules::RankBlinks(true, 5));
}

// The home raid button: hidden outside both periods and in the receiving period without waiting rewards; the
// countdowns by period.
TEST(HomeRaidRulesTest, Visibility) {
    const HomeRaidRules::Period p{DateTime(2026, 12, 1), DateTime(2026, 12, 31), DateTime(2027, 1, 7)};
    const DateTime before(2026, 11, 30), during(2026, 12, 17), receiving(2027, 1, 3), after(2027, 1, 8);
    EXPECT_FALSE(HomeRaidRules::ButtonFor(true, true, true, p, 3, before).shown);
    EXPECT_FALSE(HomeRaidRules::ButtonFor(false, false, false, p, 0, receiving).shown);
    EXPECT_FALSE(HomeRaidRules::ButtonFor(false, false, false, p, 3, after).shown);
    const auto r = HomeRaidRules::ButtonFor(false, false, false, p, 2, receiving);
    EXPECT_TRUE(r.shown && r.receive && r.receiveCountdown && !r.countdowns);
    const auto d = HomeRaidRules::ButtonFor(true, false, true, p, 2, during);
    EXPECT_TRUE(d.shown && d.running && !d.rescue && d.rateUp && !d.receive && d.countdowns && !d.receiveCountdown);
    EXPECT_TRUE(HomeRaidRules::PlainShown(false, false, false));
    EXPECT_FALSE(HomeRaidRules::PlainShown(true, false, false));
}

// The tweens played for the labels showing together; one label or none plays no list tween.
TEST(HomeRaidRulesTest, Tweens) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(HomeRaidRules::TweensFor(true, true, false), (P{{0, 0}, {1, 1}}));
    EXPECT_EQ(HomeRaidRules::TweensFor(true, false, true), (P{{0, 0}, {2, 1}}));
    EXPECT_EQ(HomeRaidRules::TweensFor(false, true, true), (P{{1, 0}, {2, 1}}));
    EXPECT_EQ(HomeRaidRules::TweensFor(true, true, true), (P{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(HomeRaidRules::TweensFor(true, false, false).empty());
    EXPECT_TRUE(HomeRaidRules::TweensFor(false, false, false).empty());
    const auto c = HomeRaidRules::CountdownOf(TimeSpan(25, 10, 0));
    EXPECT_EQ(c.hours, 25); // the total hours, not the hours part
    EXPECT_EQ(c.minutes, 10);
    const auto d = HomeRaidRules::CountdownOf(TimeSpan(1, 5, 9));
    EXPECT_EQ(d.hours, 1);
    EXPECT_EQ(d.minutes, 5);
    EXPECT_EQ(d.seconds, 9);
}
