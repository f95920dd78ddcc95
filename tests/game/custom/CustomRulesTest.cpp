// The customisation screens' data rules, one table each: the hub's buttons by tutorial stage, the strengthen
// button's state by level, an orbium slot's look, the fever gauge's fill and the status panels' anti-enemy dates.

#include "game/custom/CustomRules.h"
#include "game/custom/AntiEnemyPeriod.h"
#include "game/data/model/WeaponRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using namespace Tovrin1::Custom;

namespace {

HubButtons Buttons(bool equip, bool weapon, bool bike, bool orbium, bool material, bool weaponFx, bool bikeFx,
                   bool orbiumFx) {
    HubButtons b;
    b.equipChange = equip;
    b.weapon = weapon;
    b.bike = bike;
    b.orbium = orbium;
    b.material = material;
    b.weaponEffect = weaponFx;
    b.bikeEffect = bikeFx;
    b.orbiumEffect = orbiumFx;
    return b;
}

TEST(CustomRulesTest, HubButtonsFollowTheTutorialStage) {
    struct Row {
        const char* stage;
        TutorialFlags flags; // tutorial, weapon strengthen, equip orbium, bike strengthen, orbium strengthen
        HubButtons expected; // presets, weapon, bike, orbium, material; weapon, bike, orbium effects
    };
    const Row rows[] = {
        {"no tutorial",
         {false, false, false, false, false},
         Buttons(true, true, true, true, true, false, false, false)},
        {"no tutorial, stale stage flags",
         {false, true, true, true, true},
         Buttons(true, true, true, true, true, false, false, false)},
        {"every stage pending",
         {true, true, true, true, true},
         Buttons(false, true, true, true, false, true, false, false)},
        {"orbium equipping only",
         {true, false, true, false, false},
         Buttons(false, true, false, false, false, true, false, false)},
        {"the bike stage",
         {true, false, false, true, false},
         Buttons(false, false, true, false, false, false, true, false)},
        {"the bike stage with orbium after",
         {true, false, false, true, true},
         Buttons(false, false, true, true, false, false, true, false)},
        {"the last stage",
         {true, false, false, false, true},
         Buttons(false, false, false, true, true, false, false, true)},
        {"tutorial with no stage left",
         {true, false, false, false, false},
         Buttons(false, false, false, false, true, false, false, false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        EXPECT_EQ(HubButtonsFor(row.flags), row.expected);
    }
}

TEST(CustomRulesTest, StrengthenStateByLevel) {
    struct Row {
        int64_t level, limit, overLimit, strengthenLimit;
        StrengthenState expected;
    };
    const Row rows[] = {
        {20, 50, 1, 70, StrengthenState::Strengthen},
        {51, 50, 1, 70, StrengthenState::OverLimit},        // at the cap, below the highest level
        {70, 60, 10, 70, StrengthenState::StrengthenLimit}, // the cap is the highest level: the limit wins
        {70, 50, 1, 70, StrengthenState::StrengthenLimit},
        {1, 0, 0, 40, StrengthenState::Strengthen},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StrengthenStateOf(row.level, row.limit, row.overLimit, row.strengthenLimit), row.expected)
            << "level " << row.level << " of " << row.limit << "+" << row.overLimit << ", top " << row.strengthenLimit;
}

TEST(CustomRulesTest, StrengthenButtonTextsByState) {
    struct Row {
        StrengthenState state;
        bool bike;
        std::u16string key;
        bool enabled;
    };
    const Row rows[] = {
        {StrengthenState::Strengthen, true, u"Label_Menu_Custom_Bike_Selected_ButtonStrengthen", true},
        {StrengthenState::OverLimit, true, u"Label_Menu_Custom_Bike_Selected_ButtonOverLimit", true},
        {StrengthenState::StrengthenLimit, true, u"Label_Menu_Custom_Bike_Selected_ButtonStrengthenLimit", false},
        {StrengthenState::Strengthen, false, u"Label_Menu_Custom_Weapon_Selected_ButtonStrengthen", true},
        {StrengthenState::OverLimit, false, u"Label_Menu_Custom_Weapon_Selected_ButtonOverLimit", true},
        {StrengthenState::StrengthenLimit, false, u"Label_Menu_Custom_Weapon_Selected_ButtonStrengthenLimit", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.state)) + (row.bike ? " bike" : " weapon"));
        const StrengthenButton b = StrengthenButtonOf(row.state, row.bike);
        EXPECT_EQ(std::u16string(b.key), row.key);
        EXPECT_EQ(b.enabled, row.enabled);
    }
}

TEST(CustomRulesTest, OrbiumSlotLooks) {
    struct Row {
        const char* slot;
        bool released, closed;
        const char* asset;
        OrbiumSlotLook expected; // icon, lock, background
    };
    const Row rows[] = {
        {"opened, holding an orbium", true, false, "o", {true, false, true}},
        {"opened, empty", true, false, "", {false, false, true}},
        {"not opened yet", false, false, "", {false, true, true}},
        {"not opened, a stale name", false, false, "o", {false, true, true}},
        {"beyond the weapon's slots", false, true, "", {false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(OrbiumSlotLookOf(row.released, row.closed, row.asset), row.expected);
    }
}

TEST(CustomRulesTest, FeverFill) {
    const std::pair<int64_t, float> rows[] = {{0, 0.0f},      {5000, 0.5f}, {10000, 1.0f},
                                              {2550, 0.255f}, {-5, 0.0f},   {12000, 1.0f}};
    for (const auto& [point, fill] : rows)
        EXPECT_FLOAT_EQ(FeverFill(point), fill) << point;
}

// A placeholder turns from its second frame, strictly inside the band only.
TEST(CustomRulesTest, PlaceholderBand) {
    struct Row {
        bool sawFirstFrame;
        float y;
        bool turns;
    };
    const Row rows[] = {{true, 0.0f, true},     {true, 1.124f, true}, {true, -1.124f, true}, {true, 1.125f, false},
                        {true, -1.125f, false}, {true, 3.0f, false},  {true, -2.0f, false},  {false, 0.0f, false}};
    for (const Row& row : rows)
        EXPECT_EQ(PlaceholderTurns(row.sawFirstFrame, row.y), row.turns)
            << row.y << " after a frame: " << row.sawFirstFrame;
}

// The bike cell's parameter by the grid's first sort key (GridBase::SortType's stored values).
TEST(CustomRulesTest, BikeParameterBySortKey) {
    const std::pair<int32_t, BikeDispType> rows[] = {{17, BikeDispType::HitPoint},
                                                     {18, BikeDispType::Handling},
                                                     {19, BikeDispType::Acceleration},
                                                     {20, BikeDispType::TotalDefence},
                                                     {40, BikeDispType::PhysicalDefence},
                                                     {41, BikeDispType::FireDefence},
                                                     {45, BikeDispType::AirDefence},
                                                     {49, BikeDispType::HolyDefence},
                                                     {50, BikeDispType::NoneDefence},
                                                     {10, BikeDispType::HitPoint} /* GetTiming */,
                                                     {8, BikeDispType::HitPoint} /* Level */,
                                                     {-3, BikeDispType::HitPoint},
                                                     {999, BikeDispType::HitPoint}};
    for (const auto& [sort, disp] : rows)
        EXPECT_EQ(BikeDispTypeOfSort(sort), disp) << sort;
}

// The weapon cell's parameter by the grid's first sort key, and what each display kind shows: the caption group with
// its key and value, the element icon (physical: -1) or the orbium slot strip. A fixture whose every value differs,
// so a kind reading the wrong member shows.
TEST(CustomRulesTest, WeaponParameterBySortKeyAndKind) {
    const std::pair<int32_t, WeaponDispType> sorts[] = {{12, WeaponDispType::AttackSpeed},
                                                        {25, WeaponDispType::OrbiumSlot},
                                                        {26, WeaponDispType::OrbiumSlot},
                                                        {27, WeaponDispType::AttackCount},
                                                        {29, WeaponDispType::PhysicalAttackPower},
                                                        {30, WeaponDispType::FireAttackPower},
                                                        {34, WeaponDispType::AirAttackPower},
                                                        {38, WeaponDispType::HolyAttackPower},
                                                        {39, WeaponDispType::NoneAttackPower},
                                                        {11, WeaponDispType::TotalAttackPower} /* AttackPower */,
                                                        {28, WeaponDispType::TotalAttackPower} /* TotalAttackPower */,
                                                        {10, WeaponDispType::TotalAttackPower} /* GetTiming */,
                                                        {40, WeaponDispType::TotalAttackPower} /* a bike key */,
                                                        {-1, WeaponDispType::TotalAttackPower},
                                                        {999, WeaponDispType::TotalAttackPower}};
    for (const auto& [sort, disp] : sorts)
        EXPECT_EQ(WeaponDispTypeOfSort(sort), disp) << sort;

    Tovrin1::Model::Weapon w;
    w.AttackPower = 100;
    w.AttackingSpeed = 7;
    w.AttackingCount = 3;
    for (size_t e = 0; e < w.AttackElement.size(); ++e)
        w.AttackElement[e] = int64_t(10 + e); // None 10, Fire 11 .. Holy 19
    const std::u16string attack = u"Label_Menu_Common_Weapon_AttackPower";
    struct Row {
        WeaponDispType kind;
        bool parameter, element, slots;
        int32_t elementIndex;
        std::u16string caption;
        int64_t value;
    };
    const Row rows[] = {
        {WeaponDispType::TotalAttackPower, true, false, false, -1, u"Label_Menu_Common_Weapon_TotalAttackPower",
         w.getTotalAttackPower()},
        {WeaponDispType::PhysicalAttackPower, true, true, false, -1, attack, 100},
        {WeaponDispType::NoneAttackPower, true, true, false, 0, attack, 10},
        {WeaponDispType::FireAttackPower, true, true, false, 1, attack, 11},
        {WeaponDispType::HolyAttackPower, true, true, false, 9, attack, 19},
        {WeaponDispType::OrbiumSlot, false, false, true, -1, u"", 0},
        {WeaponDispType::AttackSpeed, true, false, false, -1, u"Label_Menu_Common_Weapon_AttackSpeed", 7},
        {WeaponDispType::AttackCount, true, false, false, -1, u"Label_Menu_Common_Weapon_AttackCount", 3}};
    for (const Row& r : rows) {
        const WeaponParameterLook look = WeaponParameterOf(w, r.kind);
        const int kind = int(r.kind);
        EXPECT_TRUE(look.drawn) << kind;
        EXPECT_EQ(look.parameter, r.parameter) << kind;
        EXPECT_EQ(look.element, r.element) << kind;
        EXPECT_EQ(look.orbiumSlot, r.slots) << kind;
        if (r.element) {
            EXPECT_EQ(look.elementIndex, r.elementIndex) << kind;
        }
        EXPECT_EQ(std::u16string(look.caption != nullptr ? look.caption : u""), r.caption) << kind;
        if (r.parameter) {
            EXPECT_EQ(look.value, r.value) << kind;
        }
    }
    // A kind past the last is kept by the cell but draws nothing: the area stays as it was.
    EXPECT_FALSE(WeaponParameterOf(w, WeaponDispType(15)).drawn);
    EXPECT_FALSE(WeaponParameterOf(w, WeaponDispType(-1)).drawn);
}

// The weapon cell's orbium strip: an icon only below the unlocked count and with an asset name (a stored name past
// the count stays hidden), the lock on a slot neither released nor closed, the frame on every slot not closed.
TEST(CustomRulesTest, WeaponCellSlotStrip) {
    Tovrin1::Model::Weapon w;
    w.MaxOrbiumSlotNum = 3; // slot 4 closed
    w.OrbiumRelease1 = w.OrbiumRelease2 = true;
    w.OrbiumAssetBundleName1 = "orbium_a";
    w.OrbiumAssetBundleName2 = "";         // released, nothing equipped
    w.OrbiumAssetBundleName3 = "orbium_c"; // a name stored past the unlocked count
    w.OrbiumAssetBundleName4 = "orbium_d";
    w.IsJoin1 = true;
    w.IsJoin3 = true;
    ASSERT_EQ(w.UnlockOrbiumSlotNum(), 2);
    const WeaponSlotStrip strip = WeaponSlotStripOf(w);
    const OrbiumSlotLook want[4] = {
        {true, false, true}, {false, false, true}, {false, true, true}, {false, false, false}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(strip.slots[i], want[i]) << "slot " << i + 1;
    EXPECT_EQ(strip.joins, (std::array<bool, 3>{true, false, true}));
}

TEST(CustomRulesTest, ChangeAndDifferenceTexts) {
    EXPECT_EQ(ChangeText(12), "+ 12");
    EXPECT_EQ(ChangeText(-3), "- 3");
    EXPECT_EQ(ChangeText(0), "");
    EXPECT_EQ(ChangeText(INT64_MIN), "- 9223372036854775808") << "the most negative change keeps its digits";
    struct Row {
        int64_t after, before;
        const char16_t* key;
        int64_t value;
    };
    const Row rows[] = {{105, 100, u"Label_WeaponStatusComparison_StatusUpValue", 5},
                        {0, 7, u"Label_WeaponStatusComparison_StatusDownValue", 7},
                        {900, 900, nullptr, 0},
                        {INT64_MAX, INT64_MIN, u"Label_WeaponStatusComparison_StatusDownValue", 1}}; // wraps, no trap
    for (const Row& row : rows) {
        const DifferenceText d = DifferenceOf(row.after, row.before);
        EXPECT_EQ(d.key == nullptr, row.key == nullptr) << row.after << " vs " << row.before;
        if (row.key != nullptr && d.key != nullptr) {
            EXPECT_EQ(std::u16string(d.key), std::u16string(row.key)) << row.after << " vs " << row.before;
        }
        EXPECT_EQ(d.value, row.value) << row.after << " vs " << row.before;
    }
}

// The weapon comparison's change labels: the total's is never hidden (empty when equal), the attack's and each
// element's show only when the two weapons differ; a fall is the down text of its size.
TEST(CustomRulesTest, WeaponComparisonChanges) {
    struct Row {
        const char* what;
        int64_t after, before;
        bool alwaysShown, shown;
        const char16_t* key;
        int64_t value;
    };
    const char16_t* up = u"Label_WeaponStatusComparison_StatusUpValue";
    const char16_t* down = u"Label_WeaponStatusComparison_StatusDownValue";
    const Row rows[] = {
        {"total equal", 480, 480, true, true, nullptr, 0},    {"total rises", 520, 480, true, true, up, 40},
        {"attack equal", 300, 300, false, false, nullptr, 0}, {"attack falls", 250, 300, false, true, down, 50},
        {"element 30 to 0", 0, 30, false, true, down, 30},    {"element 0 to 12", 12, 0, false, true, up, 12},
        {"element both 0", 0, 0, false, false, nullptr, 0}};
    for (const Row& row : rows) {
        const ComparisonChange c = ComparisonChangeOf(row.after, row.before, row.alwaysShown);
        EXPECT_EQ(c.shown, row.shown) << row.what;
        EXPECT_EQ(c.text.key == nullptr, row.key == nullptr) << row.what;
        if (row.key != nullptr && c.text.key != nullptr) {
            EXPECT_EQ(std::u16string(c.text.key), std::u16string(row.key)) << row.what;
        }
        EXPECT_EQ(c.text.value, row.value) << row.what;
    }
}

// The bike's and the weapon's status panels colour the bane's dates alike: yellow while it works (both ends
// included), white for the rows' no-period end date (at or before 2000/1/1), red for a period over or to come.
TEST(CustomRulesTest, AntiEnemyPeriodLooks) {
    using System::DateTime;
    using C = AntiEnemyDateColour;
    const DateTime none(2000, 1, 1), now(2026, 12, 17), jan10(2027, 1, 10), jan20(2027, 1, 20);
    struct Row {
        DateTime start, end, now;
        bool empty, running;
        C colour;
    };
    const Row rows[] = {
        {none, none, now, true, false, C::Empty},                   // the rows' "no period"
        {none, DateTime(1999, 12, 31), now, true, false, C::Empty}, // ended before 2000
        {none, none.AddSeconds(1), now, false, false, C::Elsewhen}, // a second past: a real period
        {DateTime(2026, 12, 1), DateTime(2026, 12, 31), now, false, true, C::Running},
        {now, jan20, now, false, true, C::Running},                                      // starts now
        {DateTime(2026, 12, 1), now, now, false, true, C::Running},                      // ends now
        {DateTime(2026, 11, 1), DateTime(2026, 11, 30), now, false, false, C::Elsewhen}, // over
        {jan10, jan20, now, false, false, C::Elsewhen},                                  // not begun
        {DateTime(1990, 1, 1), none, DateTime(1995, 1, 1), true, true, C::Running},      // works, however old
    };
    for (const Row& r : rows) {
        const AntiEnemyPeriodLook look = AntiEnemyPeriodOf(r.start, r.end, r.now);
        EXPECT_EQ(look.empty, r.empty) << r.start.ToString().ToUTF8() << " - " << r.end.ToString().ToUTF8();
        EXPECT_EQ(look.running, r.running) << r.start.ToString().ToUTF8() << " - " << r.end.ToString().ToUTF8();
        EXPECT_EQ(look.colour, r.colour) << r.start.ToString().ToUTF8() << " - " << r.end.ToString().ToUTF8();
    }
}

} // namespace
