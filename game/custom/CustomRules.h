#pragma once

// The customisation screens' decisions that depend on data alone, kept apart from the widgets so each rule is one
// function of its inputs: which hub buttons a customisation tutorial stage enables and marks, what an item's
// strengthen button does at its level, how an orbium slot of a weapon shows, and how full the fever gauge is.

#include <array>
#include <cstdint>
#include <string>

namespace Tovrin1::Model {
class Weapon;
}

namespace Tovrin1::Custom {

// The customisation tutorial's parts still to be shown (the player record's tutorial flags).
struct TutorialFlags {
    bool tutorial = false;         // the customisation tutorial runs at all
    bool weaponStrengthen = false; // its weapon strengthening stage
    bool equipOrbium = false;      // its orbium equipping stage
    bool bikeStrengthen = false;   // its bike strengthening stage
    bool orbiumStrengthen = false; // its orbium strengthening stage
};

// The hub's staged buttons (enabled) and their highlight effects (shown); the costume button is never changed.
struct HubButtons {
    bool equipChange = true, weapon = true, bike = true, orbium = true, material = true;
    bool weaponEffect = false, bikeEffect = false, orbiumEffect = false;
    bool operator==(const HubButtons&) const = default;
};

// Outside the tutorial everything is on and nothing marked; in it, only the earliest pending stage's button carries
// the effect (weapon and orbium equipping, then bike strengthening, then orbium strengthening).
HubButtons HubButtonsFor(const TutorialFlags& flags);

// What an item's strengthen button does (the stored values of the screens' state).
enum class StrengthenState : int32_t { Strengthen = 0, OverLimit = 1, StrengthenLimit = 2 };

// At the highest level the item can ever reach: StrengthenLimit; at its cap (limit plus over-limit levels):
// OverLimit; else Strengthen.
StrengthenState StrengthenStateOf(int64_t level, int64_t limitLevel, int64_t overLimitLevel, int64_t strengthenLimit);
// The detail screens' strengthen button for a state: its caption key (a bike's or a weapon's) and whether it can be
// pressed (not at the highest level).
struct StrengthenButton {
    const char16_t* key = u"";
    bool enabled = true;
};
StrengthenButton StrengthenButtonOf(StrengthenState state, bool bike);

// How one orbium slot of a weapon shows: its icon when the slot is opened and holds an orbium, the lock while the
// slot exists but is still locked, the background unless the weapon has fewer slots.
struct OrbiumSlotLook {
    bool icon = false, lock = false, background = false;
    bool operator==(const OrbiumSlotLook&) const = default;
};
OrbiumSlotLook OrbiumSlotLookOf(bool released, bool closed, const std::string& assetName);

// The gauge's fill for a fever point (0 empty to 10000 full), clamped to 0..1.
float FeverFill(int64_t point);

// Every list cell of the customisation screens starts as a placeholder row of its grid's PlaceholderList and becomes
// its full cell once: never in the frame it was made (`sawFirstFrame` false), and then only while its world y lies
// strictly inside the band of the view's middle (+-1.125). The list's own rule.
bool PlaceholderTurns(bool sawFirstFrame, float worldY);

// The parameter a bike cell shows (stored values): 0 hit points, 1 handling, 2 acceleration, 3 total defence, 4
// physical defence, 5 + e the defence of element e (GameEnum::Element, None 0 to Holy 9).
enum class BikeDispType : int32_t {
    HitPoint = 0,
    Handling,
    Acceleration,
    TotalDefence,
    PhysicalDefence,
    NoneDefence,
    FireDefence,
    ThunderDefence,
    FreezeDefence,
    WaterDefence,
    AirDefence,
    EarthDefence,
    GravityDefence,
    PoisonDefence,
    HolyDefence
};
// The parameter of a grid's sort key (GridBase::SortType's stored value): handling, acceleration, defence (the
// total) and the defence elements have their own; every other key shows hit points.
BikeDispType BikeDispTypeOfSort(int32_t sortType);

// The parameter a weapon cell (and the weapon choice's current-weapon panel) shows (stored values): 0 total attack,
// 1 physical attack, 2 + e the attack of element e (GameEnum::Element, None 0 to Holy 9), 12 the orbium slot strip,
// 13 attacking speed, 14 attacking count.
enum class WeaponDispType : int32_t {
    TotalAttackPower = 0,
    PhysicalAttackPower,
    NoneAttackPower,
    FireAttackPower,
    ThunderAttackPower,
    FreezeAttackPower,
    WaterAttackPower,
    AirAttackPower,
    EarthAttackPower,
    GravityAttackPower,
    PoisonAttackPower,
    HolyAttackPower,
    OrbiumSlot,
    AttackSpeed,
    AttackCount
};
// The parameter of a grid's sort key (GridBase::SortType's stored value): speed, the two slot keys, count and the
// attack elements have their own; every other key (attack power among them) shows the total attack.
WeaponDispType WeaponDispTypeOfSort(int32_t sortType);

// What a weapon's parameter area shows for a display kind: the caption group (its key and value) or the orbium slot
// strip, and the element icon with its element (-1 the physical icon). `drawn` false: a kind past the last, which
// leaves the area as it was.
struct WeaponParameterLook {
    bool drawn = false;
    bool parameter = false, element = false, orbiumSlot = false;
    int32_t elementIndex = -1;
    const char16_t* caption = nullptr;
    int64_t value = 0;
};
WeaponParameterLook WeaponParameterOf(const Tovrin1::Model::Weapon& w, WeaponDispType t);

// The weapon cell's orbium strip: per slot its orbium's icon (a slot below the unlocked count with an orbium's asset
// name), its lock (neither released nor closed) and its frame (not closed); the joins between slots 1-2, 2-3, 3-4.
struct WeaponSlotStrip {
    std::array<OrbiumSlotLook, 4> slots{};
    std::array<bool, 3> joins{};
};
WeaponSlotStrip WeaponSlotStripOf(const Tovrin1::Model::Weapon& w);

// A status panel's change text: "+ 12" for 12, "- 3" for -3 (the sign and a space), empty for 0.
std::string ChangeText(int64_t value);

// How a comparison marks a difference: the rise or fall text key (formatted with the absolute value), none for 0.
struct DifferenceText {
    const char16_t* key = nullptr; // null: the empty text
    int64_t value = 0;             // the absolute difference
};
DifferenceText DifferenceOf(int64_t after, int64_t before);

// A change label of the weapon comparison: shown (`alwaysShown`, or the two values differ) and its text.
struct ComparisonChange {
    bool shown = false;
    DifferenceText text;
};
ComparisonChange ComparisonChangeOf(int64_t after, int64_t before, bool alwaysShown);

} // namespace Tovrin1::Custom
