#include "game/mission/EventAchieveReward.h"
#include "game/screens/UI_Home_BossEventDetail.h"
#include "game/screens/UI_Home_RankingEventDetail.h"
#include "game/screens/mission/EventMissionKit.h"
#include "game/screens/mission/UI_Mission_EventMissionList.h"
#include "game/screens/mission/UI_Mission_EventMissionReward.h"
#include "game/screens/mission/UI_Mission_EventMissionSelect.h"

#include <gtest/gtest.h>

#include <cstring>

using GameEnum::EventMenuType;
using GameEnum::Item;
using TavroEngine::Vector3;

namespace {
std::string Key(const char* k) {
    return k != nullptr ? std::string(k) : std::string("(none)");
}
} // namespace

// The description's collider covers the text, 880 wide; its centre sits half the text's height below the label's
// top on the boss screen and above it on the campaign screen; the centre's x and both z values stay.
TEST(EventScreensTest, DescriptionColliderFollowsTheText) {
    struct Case {
        float height, k;
        float sizeY, centerY;
    } cases[] = {{1000, 0.5f, 1000, 500}, {1000, -0.5f, 1000, -500}, {0, -0.5f, 0, 0}, {37, -0.5f, 37, -18.5f}};
    for (const Case& c : cases) {
        const auto box = EventDetailRules::DescriptionCollider(c.height, c.k, Vector3(10, 20, 3), Vector3(7, 9, 2));
        EXPECT_EQ(box.size.x, 880);
        EXPECT_EQ(box.size.y, c.sizeY);
        EXPECT_EQ(box.size.z, 3);
        EXPECT_EQ(box.center.x, 7);
        EXPECT_EQ(box.center.y, c.centerY);
        EXPECT_EQ(box.center.z, 2);
    }
}

// Entering the detail screen again for the same event (back from its mission list) keeps the scroll; the first
// entry, or another event, resets it.
TEST(EventScreensTest, TheScrollResetsForAnotherEventOnly) {
    Tovrin1::Model::EventInfo nine, nineAgain, ten;
    nine.Id = std::string("9");
    nineAgain.Id = std::string("9");
    ten.Id = std::string("10");
    EXPECT_TRUE(EventDetailRules::ResetsScroll(nullptr, &nine));
    EXPECT_FALSE(EventDetailRules::ResetsScroll(&nine, &nineAgain));
    EXPECT_TRUE(EventDetailRules::ResetsScroll(&nine, &ten));
    EXPECT_TRUE(EventDetailRules::ResetsScroll(&nine, nullptr));
}

// Only a boss-defeat event shows the progress counters; an event mission's status label is "new" before "clear".
TEST(EventScreensTest, CountersAndStatusLabels) {
    for (auto [type, shown] : {std::pair{EventMenuType::EventMission_BossDefeat, true},
                               std::pair{EventMenuType::EventMission_Ranking, false},
                               std::pair{EventMenuType::EventMission_RankingResult, false},
                               std::pair{EventMenuType::Campaign_Normal, false}})
        EXPECT_EQ(EventMissionRules::ShowsCounters(type), shown) << int(type);
    EXPECT_EQ(Key(EventMissionRules::StatusKey(true, true)), "Label_Menu_Mission_New");
    EXPECT_EQ(Key(EventMissionRules::StatusKey(false, true)), "Label_Menu_Mission_Clear");
    EXPECT_EQ(Key(EventMissionRules::StatusKey(false, false)), "(none)");
}

// The reward window: currencies have their own line and built-in icon; every other item names itself and loads
// its icon; weapons, bikes and orbium carry a level.
TEST(EventScreensTest, RewardLinesIconsAndLevels) {
    struct Case {
        Item type;
        const char* line;
        const char* sprite;
        bool level;
    } cases[] = {
        {Item::Kor, "Message_EventMissionSelect_GetKor", "ic_kor_l", false},
        {Item::Crystal, "Message_EventMissionSelect_GetCrystal", "ic_jem_l", false},
        {Item::AchievementPoint, "Message_EventMissionSelect_GetAchievementPoint", "ic_ap_l", false},
        {Item::Weapon, "Message_EventMissionSelect_GetItem", nullptr, true},
        {Item::Bike, "Message_EventMissionSelect_GetItem", nullptr, true},
        {Item::Orbium, "Message_EventMissionSelect_GetItem", nullptr, true},
        {Item::Material, "Message_EventMissionSelect_GetItem", nullptr, false},
        {Item::None, "Message_EventMissionSelect_GetItem", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(EventAchieveReward::LineKey(c.type)), c.line) << int(c.type);
        EXPECT_EQ(Key(EventAchieveReward::CurrencySprite(c.type)), Key(c.sprite)) << int(c.type);
        EXPECT_EQ(EventAchieveReward::HasLevel(c.type), c.level) << int(c.type);
    }
}

// The reward screen's pull-down: an index the list has is shown; -1 (a value it does not list) or one past its end
// shows the first entry, never a read outside; an empty list shows none.
TEST(EventScreensTest, ThePullDownIndexStaysInsideTheList) {
    struct Case {
        int32_t index;
        size_t count;
        int32_t shown;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 0}, {-1, 2, 0}, {99, 1, 0}, {0, 0, -1}, {-1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(EventMissionRules::ShownIndex(c.index, c.count), c.shown) << c.index << " of " << c.count;
}

// The ranking event's next reward: the first tier, in the server's order, over the player's points (a tier of
// exactly the points is reached); none past the last tier or without tiers. Rank and points read "---" for none.
TEST(EventScreensTest, RankingDetailShowsTheNextTier) {
    using Quota = UI_Home_RankingEventDetail::Quota;
    auto tier = [](int64_t count) {
        ReplyMap m;
        m.Set("quota_id", std::to_string(count));
        m.Set("quota_count", count);
        m.Set("quota_count_to", int64_t(0));
        m.Set("is_achieved", false);
        m.Set("items", ReplyValue(ReplyList{}));
        return std::make_shared<Quota>(&m);
    };
    const std::vector<std::shared_ptr<Quota>> tiers = {tier(1000), tier(2000), tier(5000)};
    struct Case {
        int64_t points, next; // 0: none
    } cases[] = {{0, 1000}, {1250, 2000}, {2000, 5000}, {4999, 5000}, {5000, 0}, {6000, 0}};
    for (const Case& c : cases) {
        const auto next = UI_Home_RankingEventDetail::NextTier(tiers, c.points);
        EXPECT_EQ(next != nullptr ? next->QuotaCount : 0, c.next) << c.points;
    }
    EXPECT_EQ(UI_Home_RankingEventDetail::NextTier({}, 10), nullptr);
    EXPECT_EQ(UI_Home_RankingEventDetail::CountText(0), "---");
    EXPECT_EQ(UI_Home_RankingEventDetail::CountText(120), "120");
}
