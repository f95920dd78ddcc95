/*
 * Checks the mission screens' rules by value, mostly with tables of cases, and builds no screen.
 * Most tests call the free functions of MissionScreenRules: ordering, labels and gauges,
 * auto-play, reward pockets, times, start failures and element columns. Two go through static
 * functions of the screens that turn session lists or a mission's JSON text into rows. Only the
 * recovery ticket test touches shared state: it creates the gv singleton, fills it and destroys it
 * again.
 */
#include "game/screens/mission/MissionScreenRules.h"

#include <gtest/gtest.h>

#include <climits>

using namespace MissionScreenRules;
using Id = std::optional<std::string>;

// Largest id first by value; the rows a difference of parsed values would misorder (far apart values) included;
// non-decimal ids after every decimal one, by their text.
TEST(MissionScreenRulesTest, ListOrderById) {
    // The empty text and the missing id are different entries: the empty text sorts first among
    // the non-decimal ids, the missing one after everything else. 9223372036854775807 is the
    // largest int64_t, so parsing into 32 bits would not place it.
    std::vector<Id> ids = {Id("9"),  Id("10"), Id("abc"), Id("-2147483648"),         Id("2147483647"), Id(std::nullopt),
                           Id("1a"), Id(""),   Id("0"),   Id("9223372036854775807"), Id("x")};
    // The sort gets each row's id through a key function, so the same call serves bare ids here
    // and pairs further down.
    SortByIdDescending(ids, [](const Id& id) { return id; });
    const std::vector<Id> expected = {Id("9223372036854775807"), Id("2147483647"), Id("10"), Id("9"),   Id("0"),
                                      Id("-2147483648"),         Id(""),           Id("1a"), Id("abc"), Id("x"),
                                      Id(std::nullopt)};
    EXPECT_EQ(ids, expected);
    // A strict weak order: never both ways, never for equal texts.
    for (const Id& a : expected)
        for (const Id& b : expected)
            EXPECT_FALSE(IdGoesFirst(a, b) && IdGoesFirst(b, a));
    // Neither text may go first although they differ, because the order looks at the parsed value
    // 7. Falling back to text for equal values would break the reply order of such rows.
    EXPECT_FALSE(IdGoesFirst(Id("7"), Id("07")) || IdGoesFirst(Id("07"), Id("7"))); // same value: equal
    // Equal ids keep their reply order.
    std::vector<std::pair<Id, int>> rows = {{Id("5"), 1}, {Id("5"), 2}, {Id("6"), 3}};
    // The 6 moves to the front and the two 5s stay as 1, then 2. An unstable sort could swap them
    // and still pass a check of the ids alone.
    SortByIdDescending(rows, [](const auto& r) { return r.first; });
    EXPECT_EQ(rows[0].second, 3);
    EXPECT_EQ(rows[1].second, 1);
    EXPECT_EQ(rows[2].second, 2);
}

// Label numbers are padded to at least three digits and never cut: 7 gives 007, while 1234 keeps
// its four. The gauge is point divided by threshold, so 1234 of 2000 gives 0.617. A threshold of 0
// gives an empty gauge even with 5 points, which keeps a division by zero out of the slider.
TEST(MissionScreenRulesTest, MissionPointsAndReady) {
    struct Case {
        int64_t point, threshold;
        const char* label;
        float gauge;
    } cases[] = {{7, 120, "007/120", 7.0f / 120.0f},
                 {1234, 2000, "1234/2000", 0.617f},
                 {0, 0, "000/000", 0.0f},
                 {5, 0, "005/000", 0.0f},
                 {120, 120, "120/120", 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(MissionPointLabel(c.point, c.threshold), c.label);
        EXPECT_NEAR(MissionPointGauge(c.point, c.threshold), c.gauge, 1e-6f) << c.label;
    }
    // The first argument is the amount needed and the second the amount held: equal is enough, one
    // short is not.
    EXPECT_TRUE(ReadyEnabled(30, 30));
    EXPECT_FALSE(ReadyEnabled(30, 29));
    // The difference of these two does not fit int64_t, so the rule has to compare the values and
    // not the sign of a subtraction.
    EXPECT_TRUE(ReadyEnabled(INT64_MIN, INT64_MAX));
}

// A normal mission's key is built from its id and ignores the time; a raid's key is built from the
// time and ignores the id, so a raid with another time gets another key. The switch needs the
// usable flag first, then one clear, or for a raid one kill: a raid with 3 clears and 0 kills
// stays off.
TEST(MissionScreenRulesTest, AutoPlayKeyAndSwitch) {
    using GameEnum::MissionCategory;
    EXPECT_EQ(AutoPlayKey(MissionCategory::Normal, "50010001", "2026/12/01 00:00:00"), "auto_play_50010001");
    EXPECT_EQ(AutoPlayKey(MissionCategory::Raid, "50020001", "2026/12/01 00:00:00"),
              "auto_play_raid_2026/12/01 00:00:00");
    struct Case {
        bool usable;
        MissionCategory category;
        int64_t clears, kills;
        bool shown;
    } cases[] = {{true, MissionCategory::Normal, 0, 5, false},  {true, MissionCategory::Normal, 1, 0, true},
                 {true, MissionCategory::Raid, 3, 0, false},    {true, MissionCategory::Raid, 0, 1, true},
                 {false, MissionCategory::Normal, 9, 9, false}, {true, MissionCategory::Dayly, 1, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(AutoPlayEnabled(c.usable, c.category, c.clears, c.kills), c.shown);
}

TEST(MissionScreenRulesTest, ClearRewardPocketsAndBadges) {
    // Pocket indices 3, 1, 2 are shown 1, 2, 3; counts 2 then 1 give pockets 0, 1, 2; a rare drop uses its pocket.
    const std::vector<PocketRow> rows = {{3, 1, false}, {1, 2, false}, {2, 1, true}, {4, 0, false}, {5, 1, false}};
    // Rows are taken by pocket index, not by position. Row 1 (index 1, count 2) fills pockets 0
    // and 1; the rare row 2 takes pocket 2 but gives no item; row 0 gets pocket 3; row 3 has count
    // 0 and takes none; row 4 gets pocket 4.
    const auto items = ClearRewardPockets(rows);
    // Each pair is the row's position in the input and the pocket it is shown in.
    const std::vector<std::pair<size_t, int64_t>> expected = {{1, 0}, {1, 1}, {0, 3}, {4, 4}};
    EXPECT_EQ(items, expected);
}

// Cool-down at equal time is over; the countdown shows the hours component; tickets in whole minutes.
TEST(MissionScreenRulesTest, CoolDownCountdownAndTickets) {
    const System::DateTime now(2026, 12, 17, 10, 0, 0);
    struct Case {
        System::DateTime sortie;
        bool cooling;
    } cases[] = {{now, false},
                 {System::DateTime(2026, 12, 17, 10, 0, 1), true},
                 {System::DateTime(2026, 12, 17, 9, 59, 59), false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsCooling(c.sortie, now), c.cooling);
    // The difference is 1 day, 1:02:03. Only the hours component is read, so the day is dropped
    // and not added as 24 hours.
    const auto down = CountdownOf(System::DateTime(2026, 12, 18, 11, 2, 3) - now);
    EXPECT_EQ(down.hours, 1); // 25 hours show 1
    EXPECT_EQ(down.minutes, 2);
    EXPECT_EQ(down.seconds, 3);
    // 29 minutes 59 seconds left gives 29: the part of a minute is cut off, not rounded.
    EXPECT_EQ(RemainingMinutes(System::DateTime(2026, 12, 17, 10, 29, 59) - now), 29);
    struct Ticket {
        int64_t seconds, minutes;
    } tickets[] = {{1799, 29}, {1800, 30}, {59, 0}, {0, 0}, {5400, 90}};
    for (const Ticket& t : tickets)
        EXPECT_EQ(TicketMinutes(t.seconds), t.minutes) << t.seconds;
    std::vector<int64_t> effects = {600, INT64_MIN, 1800, INT64_MAX, 600};
    // Larger effects go first. The extremes would overflow a comparison by subtraction, and for
    // the two 600s the comparison must be false both ways, as the sort requires.
    std::stable_sort(effects.begin(), effects.end(), TicketGoesFirst);
    EXPECT_EQ(effects, (std::vector<int64_t>{INT64_MAX, 1800, 600, 600, INT64_MIN}));
}

// The guerrilla flag picks the text for 248. Codes without an entry of their own, such as 225 and
// 263 next to listed ones, fall to Common with no message key; 47 has an action but no key either.
TEST(MissionScreenRulesTest, StartFailureCodes) {
    struct Case {
        int32_t code;
        bool guerrilla;
        StartFailure action;
        const char* key;
    } cases[] = {{47, false, StartFailure::ShopRecoverStamina, nullptr},
                 {226, false, StartFailure::Title, "Error_Event_Time_Over"},
                 {236, false, StartFailure::Stay, "Error_Supporter_Unable_Sortie"},
                 {248, false, StartFailure::Home, "Error_Daily_Mission_Time_Over"},
                 {248, true, StartFailure::Home, "Error_Guerrilla_Mission_Time_Over"},
                 {260, false, StartFailure::Home, "Error_Raid_Not_Exist"},
                 {261, false, StartFailure::HomeDeletingRaid, "Error_Raid_Already_Dead"},
                 {262, false, StartFailure::HomeDeletingRaid, "Error_Raid_Already_Lost"},
                 {225, false, StartFailure::Common, nullptr},
                 {263, false, StartFailure::Common, nullptr}};
    for (const Case& c : cases) {
        const auto rule = StartFailureOf(c.code, c.guerrilla);
        EXPECT_EQ(rule.action, c.action) << c.code;
        if (c.key == nullptr)
            EXPECT_EQ(rule.messageKey, nullptr) << c.code;
        else
            EXPECT_STREQ(rule.messageKey, c.key);
    }
}

// ---- the screens' static parts ----

#include "game/data/session/gv.h"
#include "game/screens/mission/UI_MissionSelect.h"
#include "game/screens/mission/UI_SupportSelect.h"

// One ticket per kind the session knows, owned ones as owned, the others with count 0; largest effect first.
TEST(SupportSelectTest, RecoveryTicketsFromTheSessionsKinds) {
    // RecoveryTickets reads the ticket kinds from the singleton, so it must exist and be filled
    // before the call.
    gv::Create();
    gv& g = *gv::Instance();
    // The three lists are parallel: position 0 of each describes ticket 801, with effect 600 and
    // its asset name. They must keep the same length and order.
    g.SupporterRecoveryItemId = std::make_shared<std::vector<NString>>(
        std::vector<NString>{std::string("801"), std::string("802"), std::string("803")});
    g.SupporterRecoveryItemEffectValue = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{600, 1800, 3600});
    g.SupporterRecoveryItemAssetName = std::make_shared<std::vector<NString>>(std::vector<NString>{
        std::string("iIngredient0801"), std::string("iIngredient0802"), std::string("iIngredient0803")});
    Tovrin1::Model::Item owned;
    owned.ItemId = std::string("802");
    owned.Count = 3;
    owned.EffectValue = 1800;
    const auto tickets = UI_SupportSelect::RecoveryTickets({owned});
    // Effects 3600, 1800, 600 give the order 803, 802, 801. Only 802 is owned, so the other two
    // are filled in from the session lists.
    ASSERT_EQ(tickets.size(), 3u);
    EXPECT_EQ(*tickets[0].ItemId, "803");
    EXPECT_EQ(tickets[0].Count, 0);
    EXPECT_EQ(tickets[0].AssetName(), NString(std::string("iIngredient0803")));
    EXPECT_EQ(*tickets[1].ItemId, "802");
    EXPECT_EQ(tickets[1].Count, 3);
    EXPECT_EQ(*tickets[2].ItemId, "801");
    // Effects are in seconds: 600 / 60 = 10 minutes.
    EXPECT_EQ(MissionScreenRules::TicketMinutes(tickets[2].EffectValue), 10);
    EXPECT_TRUE(UI_SupportSelect::RecoveryTickets({}).size() == 3u);
    gv::Destroy();
}

// The reward text: three groups of lists of reward objects; anything malformed gives empty lists.
TEST(MissionStatusTest, RewardTextGroups) {
    auto mission = std::make_shared<Tovrin1::Model::Mission>();
    mission->Id = std::string("50010001");
    std::vector<Tovrin1::Model::Reward> first, bonus, clear;
    // In turn: no text, an array where an object is expected, a group holding a number in place of
    // lists, and text that does not parse.
    const char* cases[] = {"", "[]", "{\"first_rank_reward\": 3}", "not json"};
    for (const char* text : cases) {
        mission->RewardJsonString = std::string(text);
        UI_MissionStatus::ParseRewards(mission, first, bonus, clear);
        EXPECT_TRUE(first.empty() && bonus.empty() && clear.empty()) << text;
    }
    // A mission without any reward text is treated like one with an empty text.
    mission->RewardJsonString.reset();
    UI_MissionStatus::ParseRewards(mission, first, bonus, clear);
    EXPECT_TRUE(first.empty());
    // Group after group, in order within each group; a reward object the row refuses is left out.
    const std::string row = R"({"item_id": "%", "type": 7, "name": "3001", "rarity": 2, "count": 1, "rank": 0,
        "asset_bundle_name": "iIngredient0001", "is_first": false, "is_achieved": false, "pocket_index": 1, "pocket_count": 2})";
    auto with = [&](const char* id) {
        std::string r = row;
        // The replacement works on a copy, so the template keeps its % mark for the next id.
        r.replace(r.find('%'), 1, id);
        return r;
    };
    // The bonus group holds two lists, [2, 3] and [4], which flatten to 2, 3, 4. In the clear
    // group the object with a numeric item_id and no other fields is refused, yet the list after
    // it is still read, leaving only 5.
    mission->RewardJsonString = "{\"first_rank_reward\": [[" + with("1") + "]], \"item_bonus\": [[" + with("2") + ", " +
                                with("3") + "], [" + with("4") + "]], \"clear_reward\": [[{\"item_id\": 9}], [" +
                                with("5") + "]]}";
    UI_MissionStatus::ParseRewards(mission, first, bonus, clear);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(bonus.size(), 3u);
    EXPECT_EQ(*bonus[0].ItemId, "2");
    EXPECT_EQ(*bonus[2].ItemId, "4");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(*clear[0].ItemId, "5");
    EXPECT_EQ(clear[0].PocketIndex, 1);
    // The JSON has no mission id; the parser copies it onto the reward from the mission.
    EXPECT_EQ(*clear[0].MissionId, "50010001");
}

// Columns Fire, Freeze, Thunder over a row weak to fire and invalidating freeze; a column shown twice gets it twice;
// attributes past the row's array, and rows without any, mark nothing.
TEST(MissionScreenRulesTest, ElementColumns) {
    using GameEnum::Element;
    using GameEnum::ElementAttribute;
    // The row is looked up by element: Fire finds the entry at 1, Freeze the one at 3 and Water
    // the one at 4. Holy lies beyond the five entries, so the length passed along must stop the
    // lookup.
    const ElementAttribute row[] = {ElementAttribute::None, ElementAttribute::Weak, ElementAttribute::None,
                                    ElementAttribute::Invalid, ElementAttribute::Absorption};
    const auto keys = ElementColumnKeys(
        {Element::Fire, Element::Freeze, Element::Thunder, Element::Fire, Element::Water, Element::Holy}, row,
        std::size(row));
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_STREQ(keys[0], "UI_EnemyInfoItem_WeakAttribute");
    EXPECT_STREQ(keys[1], "UI_EnemyInfoItem_InvalidAttribute");
    EXPECT_EQ(keys[2], nullptr);
    EXPECT_STREQ(keys[3], "UI_EnemyInfoItem_WeakAttribute");
    EXPECT_STREQ(keys[4], "UI_EnemyInfoItem_AbsorptionAttribute");
    EXPECT_EQ(keys[5], nullptr); // past the row's array
    // With a null row and length 0 the pointer must not be read; each column still gets its null
    // key.
    for (const char* key : ElementColumnKeys({Element::Fire, Element::Air}, nullptr, 0))
        EXPECT_EQ(key, nullptr);
}
