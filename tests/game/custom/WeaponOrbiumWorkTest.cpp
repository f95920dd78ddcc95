// The working copy of a weapon's orbium slot screen: the slots filled from the weapon's ids, the moves between list
// and slots with their sounds and list changes, the plural rule, the quick equip, removal, and what leaving sends.

#include "game/custom/WeaponOrbiumWork.h"

#include "game/custom/UI_ChangeOrbiumItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tovrin1::Custom;
using Tovrin1::Model::Orbium;
using Tovrin1::Model::Weapon;
using Kind = OrbiumMove::Kind;
using ListChange = OrbiumMove::ListChange;
using Sound = OrbiumMoveSound;

namespace {

Orbium Row(const char* id, const char* kind, bool plural = false) {
    Orbium o;
    o.Id = std::string(id);
    o.OrbiumId = std::string(kind);
    o.Name = std::string("305");
    o.AssetBundleName = std::string("o");
    o.IsImpossiblePluralEquip = plural;
    return o;
}

// Slot 1 holds 602; the list 601, 603, 604 (603 and 604 of one kind that may not be equipped twice).
WeaponOrbiumWork Work(int32_t unlock = 4) {
    Weapon w;
    w.EquippedOrbiumId1 = std::string("602");
    w.EquippedOrbiumId2 = std::string("0");
    w.EquippedOrbiumId3 = std::string("999"); // no row: shown empty, sent empty
    WeaponOrbiumWork work;
    work.reset(unlock);
    work.fill(w, {Row("601", "10"), Row("602", "11"), Row("603", "12", true), Row("604", "12", true)}, std::nullopt);
    return work;
}

std::vector<std::string> Ids(const std::vector<Orbium>& rows) {
    std::vector<std::string> ids;
    for (const Orbium& o : rows)
        ids.push_back(o.Id.value_or(""));
    return ids;
}

std::vector<std::string> Sent(const WeaponOrbiumWork& work) {
    std::vector<std::string> ids;
    for (const Orbium* o : work.equipList())
        ids.push_back(o->Id.value_or(""));
    return ids;
}

TEST(WeaponOrbiumWorkTest, RowsFillTheirSlotsAndTheRestAreListed) {
    const WeaponOrbiumWork work = Work();
    EXPECT_EQ(Sent(work), (std::vector<std::string>{"602", "0", "0", "0"}));
    EXPECT_EQ(Ids(work.List), (std::vector<std::string>{"601", "603", "604"}));
    EXPECT_FALSE(work.IsChanged);
    // In the tutorial its orbium comes first.
    WeaponOrbiumWork tutorial;
    tutorial.reset(4);
    tutorial.fill(Weapon(), {Row("601", "10"), Row("603", "12")}, std::string("603"));
    EXPECT_EQ(Ids(tutorial.List), (std::vector<std::string>{"603", "601"}));
}

// Each row: the taps from a fresh copy (s N a slot, l N a list entry, r remove), the last move, the slots and list
// after, and whether the visit counts as changed.
TEST(WeaponOrbiumWorkTest, MovesBetweenListAndSlots) {
    struct Row {
        const char* name;
        std::vector<std::pair<char, int>> taps;
        OrbiumMove last;
        std::vector<std::string> slots, list;
        bool changed;
    };
    const Row rows[] = {
        {"a slot chosen",
         {{'s', 0}},
         {Kind::SlotSelected, Sound::Select},
         {"602", "0", "0", "0"},
         {"601", "603", "604"},
         false},
        {"the chosen slot again",
         {{'s', 0}, {'s', 0}},
         {Kind::Deselected, Sound::Release},
         {"602", "0", "0", "0"},
         {"601", "603", "604"},
         false},
        {"a filled slot swapped with an empty one",
         {{'s', 0}, {'s', 2}},
         {Kind::Swapped, Sound::Exchange},
         {"0", "0", "602", "0"},
         {"601", "603", "604"},
         true},
        {"an empty slot swapped with a filled one",
         {{'s', 1}, {'s', 0}},
         {Kind::Swapped, Sound::Release},
         {"0", "602", "0", "0"},
         {"601", "603", "604"},
         true},
        {"a slot past the released ones", {{'s', 3}}, {}, {"602", "0", "0", "0"}, {"601", "603", "604"}, false},
        {"an entry chosen", {{'l', 1}}, {Kind::ListSelected}, {"602", "0", "0", "0"}, {"601", "603", "604"}, true},
        {"an entry into an empty slot: the entry goes",
         {{'l', 1}, {'s', 1}},
         {Kind::PlacedFromList, Sound::None, ListChange::Removed, 1},
         {"602", "603", "0", "0"},
         {"601", "604"},
         true},
        {"an entry into a filled slot: it shows the former",
         {{'l', 0}, {'s', 0}},
         {Kind::PlacedFromList, Sound::None, ListChange::Replaced, 0},
         {"601", "0", "0", "0"},
         {"602", "603", "604"},
         true},
        {"a slot, then an entry",
         {{'s', 2}, {'l', 0}},
         {Kind::PlacedFromList, Sound::Equip, ListChange::Removed, 0},
         {"602", "0", "601", "0"},
         {"603", "604"},
         true},
        {"the chosen entry again: the first free released slot",
         {{'l', 2}, {'l', 2}},
         {Kind::PlacedFromList, Sound::None, ListChange::Removed, 2},
         {"602", "604", "0", "0"},
         {"601", "603"},
         true},
        {"a plural orbium beside its kind",
         {{'l', 1}, {'s', 1}, {'l', 1}},
         {Kind::Refused, Sound::None, ListChange::None, 1},
         {"602", "603", "0", "0"},
         {"601", "604"},
         true},
        {"a plural orbium replacing its own kind",
         {{'l', 1}, {'s', 1}, {'s', 1}, {'l', 1}},
         {Kind::PlacedFromList, Sound::Equip, ListChange::Replaced, 1},
         {"602", "604", "0", "0"},
         {"601", "603"},
         true},
        {"the chosen slot's orbium taken out: listed last",
         {{'s', 0}, {'r', 0}},
         {Kind::Removed, Sound::None, ListChange::Added, 3},
         {"0", "0", "0", "0"},
         {"601", "603", "604", "602"},
         true},
        {"remove with nothing chosen", {{'r', 0}}, {}, {"602", "0", "0", "0"}, {"601", "603", "604"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WeaponOrbiumWork work = Work(3);
        OrbiumMove last;
        for (const auto& [what, n] : row.taps)
            last = what == 's' ? work.tapSlot(n) : what == 'l' ? work.tapListItem(n) : work.remove();
        EXPECT_EQ(last, row.last);
        EXPECT_EQ(Sent(work), row.slots);
        EXPECT_EQ(Ids(work.List), row.list);
        EXPECT_EQ(work.IsChanged, row.changed);
    }
}

TEST(WeaponOrbiumWorkTest, QuickEquipWithEveryReleasedSlotFilledKeepsTheEntryChosen) {
    WeaponOrbiumWork work = Work(1); // only the first slot, which holds 602
    work.tapListItem(0);
    EXPECT_EQ(work.tapListItem(0), OrbiumMove{});
    EXPECT_EQ(work.Status, OrbiumSelectedStatus::List);
    EXPECT_EQ(work.SelectNumber, 0);
    EXPECT_TRUE(work.cancel());
    EXPECT_FALSE(work.cancel());
    // A weapon without a released slot: no slot reacts.
    WeaponOrbiumWork closed = Work(0);
    EXPECT_EQ(closed.tapSlot(0), OrbiumMove{});
}

// The plural mark: only an orbium that may not be equipped twice, against its kind by kind id or by its list of
// same kinds; empty slots hold none; with no slots given the mark stays as it was.
TEST(WeaponOrbiumWorkTest, PluralMarks) {
    Orbium plural = Row("603", "12", true);
    plural.SameKindOrbiumIdList = {"14"};
    const Orbium sameId = Row("604", "12"), listed = Row("605", "14"), other = Row("601", "10");
    const Orbium empty = WeaponOrbiumWork::Empty();
    using Slots = std::vector<const Orbium*>;
    const Slots withId{&other, &sameId}, withListed{&listed}, none{&other, &empty}, emptyOnly{&empty};
    struct Case {
        const char* name;
        const Orbium& orbium;
        const Slots* slots;
        bool previous, mark;
    } const rows[] = {
        {"may be equipped twice", other, &withId, true, false},
        {"the same kind id", plural, &withId, false, true},
        {"a kind of its list", plural, &withListed, false, true},
        {"neither", plural, &none, true, false},
        {"an empty slot", plural, &emptyOnly, true, false},
        {"no slots given: kept on", plural, nullptr, true, true},
        {"no slots given: kept off", plural, nullptr, false, false},
    };
    for (const Case& row : rows)
        EXPECT_EQ(WeaponOrbiumWork::PluralMarkOf(row.orbium, row.slots, row.previous), row.mark) << row.name;
}

// An entry is named by its place, at least three digits, and its orbium.
TEST(WeaponOrbiumWorkTest, EntryNames) {
    EXPECT_EQ(UI_ChangeOrbiumItem::ItemName(7, std::string("1234")).ToUTF8(), "007_1234");
    EXPECT_EQ(UI_ChangeOrbiumItem::ItemName(1234, std::string("5")).ToUTF8(), "1234_5");
}

} // namespace
