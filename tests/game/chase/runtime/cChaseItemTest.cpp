/*
 * Checks the item kinds and cChaseItem's lookups on them: names map to values and back, group,
 * enemy, boss and escort numbers are read off a kind, old kinds convert to current ones, and the
 * built-in tables answer within their bounds. Tests name a kind either by its enumerator or by
 * text through Kind, which reports a name that does not parse. The tables are shared static state,
 * so the table test resets them before its first read and again after it replaces a row.
 */
#include "game/chase/runtime/cChaseItem.h"

#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eEntryKind;
using Tovrin1::Chase::eItemGroup;
using Tovrin1::Chase::eItemKind;

// Reports an unknown name without stopping the test. The caller then goes on with NONE, so one bad
// name may also fail the checks that follow it.
eItemKind Kind(const char* name) {
    const auto kind = Tovrin1::Chase::ParseItemKind(name);
    EXPECT_TRUE(kind.has_value()) << name;
    return kind.value_or(eItemKind::NONE);
}

// The value of every block boundary of the kind list: a shifted block moves all later names.
TEST(cChaseItemTest, KindNamesSitAtTheirValues) {
    // Neighbouring values show the gaps in the names: BOSS015 is 399 and BOSS017 is 400, so no
    // value is left for a BOSS016. ENEMY_065_04 and ENEMY_068_01 meet in the same way at 294 and
    // 295.
    const std::pair<const char*, int> cases[] = {
        {"NONE", 0},           {"ENERGY03H", 6},      {"FENCE07", 19},      {"SET_VAR_003", 27},
        {"ENEMY_001_01", 28},  {"ENEMY_007_05", 56},  {"ENEMY_014_05", 88}, {"ENEMY_065_04", 294},
        {"ENEMY_068_01", 295}, {"ENEMY_084_04", 350}, {"ENEMY_02_01", 351}, {"ENEMY_03_04", 359},
        {"GIMIC_START", 366},  {"BOSS_RESTART", 384}, {"BOSS015", 399},     {"BOSS017", 400},
        {"BOSS080", 463},      {"ESCORT002", 468},    {"BOSS04", 472},      {"FENCE16", 481},
        {"BOSS088", 489},      {"TUTORIAL_TAP", 492},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(int(Kind(name)), value) << name;
        EXPECT_EQ(Tovrin1::Chase::ToString(eItemKind(value)), name);
    }
    // Parsing takes exact names only: gaps in the numbering, lower case and bare digits are all
    // refused, even "2", which would be within the range of values.
    EXPECT_FALSE(Tovrin1::Chase::ParseItemKind("BOSS016"));
    EXPECT_FALSE(Tovrin1::Chase::ParseItemKind("ENEMY_066_01"));
    EXPECT_FALSE(Tovrin1::Chase::ParseItemKind("energy01"));
    EXPECT_FALSE(Tovrin1::Chase::ParseItemKind("2"));
    EXPECT_EQ(Tovrin1::Chase::ToString(eItemKind(493)), "");
}

TEST(cChaseItemTest, GroupsAndNumbersFromTheNames) {
    struct Case {
        const char* kind;
        int group, enemy, boss, escort;
    };
    // For the current enemy names listed the group is the enemy number plus 6: 84 gives 90, 24
    // gives 30 and 1 gives 7. ESCORT001_02 shares group 95 with ESCORT001 but has no escort
    // number.
    const Case cases[] = {
        {"ENEMY_084_04", 90, 84, 0, 0}, {"ENEMY_024_03", 30, 24, 0, 0},  {"ENEMY_001_01", 7, 1, 0, 0},
        {"BOSS085", 92, 0, 85, 0},      {"BOSS088", 92, 0, 88, 0},       {"BOSS01", 0, 0, 0, 0},
        {"FENCE16", 5, 0, 0, 0},        {"FENCE01", 5, 0, 0, 0},         {"ESCORT001_02", 95, 0, 0, 0},
        {"ESCORT001", 95, 0, 0, 1},     {"ESCORT002", 95, 0, 0, 2},      {"GOAL01", 0, 0, 0, 0},
        {"ENERGY01H", 1, 0, 0, 0},      {"ENERGY03H", 2, 0, 0, 0},       {"ITEMBOX03", 3, 0, 0, 0},
        {"ARTSCORE02", 4, 0, 0, 0},     {"SET_VAR_002", 6, 0, 0, 0},     {"GROUP_END", 91, 0, 0, 0},
        {"GROUP1_START", 0, 0, 0, 0},   {"GIMIC_END", 0, 0, 0, 0},       {"BOSS_COURSE_B", 93, 0, 0, 0},
        {"BOSS_RESTART", 94, 0, 0, 0},  {"TUTORIAL_SWIPE_UP", 0, 0, 0, 0},
        // Old names have no group and no enemy number until converted.
        {"ENEMY_02_03", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const eItemKind kind = Kind(c.kind);
        EXPECT_EQ(int(cChaseItem::GetItemGroup(kind)), c.group) << c.kind;
        EXPECT_EQ(cChaseItem::GetEnemyId(kind), c.enemy) << c.kind;
        EXPECT_EQ(cChaseItem::GetBossId(kind), c.boss) << c.kind;
        EXPECT_EQ(cChaseItem::GetEscortId(kind), c.escort) << c.kind;
        // The duel boss enumerators carry the boss number as their value, so the boss column
        // serves both checks.
        EXPECT_EQ(int(cChaseItem::GetDuelBoss(kind)), c.boss) << c.kind;
    }
    // 15 and 18 are raid bosses while 14 and 19 are not, which pins both ends of the range.
    EXPECT_TRUE(cChaseItem::IsRaidBoss(cChaseItem::GetBossId(eItemKind::BOSS015)));
    EXPECT_FALSE(cChaseItem::IsRaidBoss(cChaseItem::GetBossId(eItemKind::BOSS019)));
    EXPECT_TRUE(cChaseItem::IsRaidBoss(18));
    EXPECT_FALSE(cChaseItem::IsRaidBoss(14));
}

TEST(cChaseItemTest, OldNamesConvertAndVersionUpConvertsInPlace) {
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::ENEMY_02_03), eItemKind::ENEMY_007_03);
    // The old kind itself gives enemy number 0, so it has to be converted before it is asked.
    EXPECT_EQ(cChaseItem::GetEnemyId(cChaseItem::GetItemKind(eItemKind::ENEMY_02_03)), 7);
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::ENEMY_03_04), eItemKind::ENEMY_004_04);
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::BOSS01), eItemKind::BOSS001);
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::BOSS03), eItemKind::BOSS012);
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::BOSS04), eItemKind::BOSS019);
    // A current kind comes back unchanged, so converting it again does no harm.
    EXPECT_EQ(cChaseItem::GetItemKind(eItemKind::ENEMY_007_03), eItemKind::ENEMY_007_03);

    // Slot 1 stays null, so VersionUp has to step over empty entries.
    cChaseItem::Pattern pattern = MakeRef<System::Array<Ref<cChaseItem>>>(3);
    (*pattern)[0] = MakeRef<cChaseItem>(eItemKind::BOSS02, 0, 0, 0, 0);
    (*pattern)[2] = MakeRef<cChaseItem>(eItemKind::ENEMY_02_05, 1, 2, 3, 4);
    cChaseItem::VersionUp(pattern);
    EXPECT_EQ((*pattern)[0]->m_ItemKind, eItemKind::BOSS002);
    EXPECT_EQ((*pattern)[2]->m_ItemKind, eItemKind::ENEMY_007_05);
    // Only the kind is replaced; the entry's other values survive the conversion.
    EXPECT_EQ((*pattern)[2]->m_Target, 4);
    cChaseItem::Pattern none;
    cChaseItem::VersionUp(none);
}

TEST(cChaseItemTest, BuiltInTables) {
    cChaseItem::ResetTables();
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 1);
    EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 0)->m_ItemKind, eItemKind::BOSS085);
    EXPECT_EQ(cChaseItem::GetMaxZ(eEntryKind::NORMAL, 0), 20);
    EXPECT_EQ(cChaseItem::GetMaxZ(eEntryKind::JUMP, 0), 20);

    // The drift rows: 38 entries, lane 0 then lane 4 at each step; the weave as listed.
    for (int idx : {0, 1})
        EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::DRIFT, idx), 38);
    EXPECT_EQ(cChaseItem::GetMaxZ(eEntryKind::DRIFT, 0), 19);
    EXPECT_EQ(cChaseItem::GetMaxZ(eEntryKind::DRIFT, 1), 19);
    // Two entries per step make 38 entries 19 steps, and z counts from 1. Entry 3 is the second of
    // step 1, hence lane 4 and z 2.
    const auto row = cChaseItem::GetData(eEntryKind::DRIFT, 0, 3);
    EXPECT_EQ(row->m_X, 4);
    EXPECT_EQ(row->m_Z, 2);
    const auto weave = cChaseItem::GetData(eEntryKind::DRIFT, 1, 9);
    EXPECT_EQ(weave->m_ItemKind, eItemKind::ENERGY01);
    EXPECT_EQ(weave->m_X, 5);
    EXPECT_EQ(weave->m_Z, 5);
    EXPECT_EQ(weave->m_Delay, 0);
    EXPECT_EQ(weave->m_Target, -1);

    // Another kind value: no length, no steps, and the first entry of the normal table.
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind(3), 0), 0);
    EXPECT_EQ(cChaseItem::GetMaxZ(eEntryKind(-1), 0), 0);
    // The indices 5, 5 are ignored for an unknown kind, so they cannot throw here.
    EXPECT_EQ(cChaseItem::GetData(eEntryKind(7), 5, 5), cChaseItem::GetData(eEntryKind::NORMAL, 0, 0));

    // Outside a table: the caller's failure, reported rather than read past the end.
    EXPECT_THROW(cChaseItem::GetData(eEntryKind::NORMAL, 2, 0), System::IndexOutOfRangeException);
    EXPECT_THROW(cChaseItem::GetData(eEntryKind::NORMAL, 1, 1), System::IndexOutOfRangeException);
    // A row without entries has no highest z, so the lookup throws instead of returning 0.
    cChaseItem::_data()[1] = MakeRef<System::Array<Ref<cChaseItem>>>(0);
    EXPECT_THROW(cChaseItem::GetMaxZ(eEntryKind::NORMAL, 1), System::IndexOutOfRangeException);
    // Puts the built-in row back, because the emptied one would otherwise stay in the shared table
    // for later tests.
    cChaseItem::ResetTables();
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 1);
}

} // namespace
