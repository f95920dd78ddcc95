/*
 * Pure decision rules for the customisation screens: from levels, flags, sort numbers and weapon
 * rows they work out which buttons, labels, icons and numbers to show. The functions keep no state
 * and return small value structs or enums, so callers can ask in any order. Some results feed
 * others by design of their types: a sort number becomes a WeaponDispType, which WeaponParameterOf
 * turns into a caption and value, and a StrengthenState selects its button.
 */
#include "game/custom/CustomRules.h"

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/PlaceholderList.h"

namespace Tovrin1::Custom {

// Outside the tutorial the defaults of HubButtons stand. Inside it every field set below is
// decided by the stage flags, and at most one effect is on, with weapon before bike before orbium.
// With weaponStrengthen and bikeStrengthen both set, both buttons are on but only weaponEffect is.
HubButtons HubButtonsFor(const TutorialFlags& f) {
    HubButtons b;
    if (!f.tutorial)
        return b;
    const bool weaponStage = f.weaponStrengthen || f.equipOrbium;
    b.equipChange = false;
    b.weapon = weaponStage;
    b.bike = f.bikeStrengthen;
    b.orbium = f.orbiumStrengthen;
    // Orbium is not tested here, so in a stage with only orbiumStrengthen set the material button
    // stays on beside the orbium one.
    b.material = !weaponStage && !f.bikeStrengthen;
    b.weaponEffect = weaponStage;
    b.bikeEffect = f.bikeStrengthen && !weaponStage;
    b.orbiumEffect = f.orbiumStrengthen && !weaponStage && !f.bikeStrengthen;
    return b;
}

// The final limit is tested first and wins when both match. With limitLevel 40 and overLimitLevel
// 10, level 50 is StrengthenLimit if strengthenLimit is 50, but OverLimit if it is 80. A level
// equal to neither value gives Strengthen.
StrengthenState StrengthenStateOf(int64_t level, int64_t limitLevel, int64_t overLimitLevel, int64_t strengthenLimit) {
    if (level == strengthenLimit)
        return StrengthenState::StrengthenLimit;
    if (level == limitLevel + overLimitLevel)
        return StrengthenState::OverLimit;
    return StrengthenState::Strengthen;
}

// The flag beside the label is false only at the final limit. The Strengthen case leaves the
// switch for the shared return at the end, which also gives a value for a state outside the enum.
StrengthenButton StrengthenButtonOf(StrengthenState state, bool bike) {
    switch (state) {
    case StrengthenState::StrengthenLimit:
        return {bike ? u"Label_Menu_Custom_Bike_Selected_ButtonStrengthenLimit"
                     : u"Label_Menu_Custom_Weapon_Selected_ButtonStrengthenLimit",
                false};
    case StrengthenState::OverLimit:
        return {bike ? u"Label_Menu_Custom_Bike_Selected_ButtonOverLimit"
                     : u"Label_Menu_Custom_Weapon_Selected_ButtonOverLimit",
                true};
    case StrengthenState::Strengthen:
        break;
    }
    return {bike ? u"Label_Menu_Custom_Bike_Selected_ButtonStrengthen"
                 : u"Label_Menu_Custom_Weapon_Selected_ButtonStrengthen",
            true};
}

// A released slot with an empty name shows the background alone. A closed slot has neither lock
// nor background, yet keeps its icon if it is released and named.
OrbiumSlotLook OrbiumSlotLookOf(bool released, bool closed, const std::string& assetName) {
    OrbiumSlotLook look;
    look.icon = released && !assetName.empty();
    look.lock = !released && !closed;
    look.background = !closed;
    return look;
}

float FeverFill(int64_t point) {
    // The server keeps the point within 0..10000; a value beyond would overfill the slider.
    if (point <= 0)
        return 0.0f;
    if (point >= 10000)
        return 1.0f;
    // Converted to float before dividing, since integer division would give 0 for every point left
    // here; 2500 gives 0.25.
    return float(point) / 10000.0f;
}

bool PlaceholderTurns(bool sawFirstFrame, float worldY) {
    return PlaceholderList::Turns(sawFirstFrame, worldY);
}

BikeDispType BikeDispTypeOfSort(int32_t sortType) {
    // GridBase::SortType: Handling 18, Acceleration 19, Defence 20, DefenceElementPhysical 40, Fire 41 .. Holy 49,
    // DefenceElementNone 50.
    switch (sortType) {
    case 18:
        return BikeDispType::Handling;
    case 19:
        return BikeDispType::Acceleration;
    case 20:
        return BikeDispType::TotalDefence;
    case 40:
        return BikeDispType::PhysicalDefence;
    case 50:
        return BikeDispType::NoneDefence;
    default:
        break;
    }
    // Relies on both enums listing the elements from Fire in the same unbroken order: 43 is two
    // past 41 and gives the second entry after FireDefence. Any number not matched so far shows
    // hit points.
    if (sortType >= 41 && sortType <= 49)
        return BikeDispType(int32_t(BikeDispType::FireDefence) + (sortType - 41));
    return BikeDispType::HitPoint;
}

// Both orbium slot sorts share one display. The elements 30 to 38 are mapped by offset, so 33
// gives the third entry after FireAttackPower, and unmatched numbers show the total attack power.
WeaponDispType WeaponDispTypeOfSort(int32_t sortType) {
    // GridBase::SortType: AttackingSpeed 12, NowOrbiumSlot 25, MaxOrbiumSlot 26, AttackingCount 27,
    // AttackElementPhysical 29, Fire 30 .. Holy 38, AttackElementNone 39.
    switch (sortType) {
    case 12:
        return WeaponDispType::AttackSpeed;
    case 25:
    case 26:
        return WeaponDispType::OrbiumSlot;
    case 27:
        return WeaponDispType::AttackCount;
    case 29:
        return WeaponDispType::PhysicalAttackPower;
    case 39:
        return WeaponDispType::NoneAttackPower;
    default:
        break;
    }
    if (sortType >= 30 && sortType <= 38)
        return WeaponDispType(int32_t(WeaponDispType::FireAttackPower) + (sortType - 30));
    return WeaponDispType::TotalAttackPower;
}

WeaponParameterLook WeaponParameterOf(const Tovrin1::Model::Weapon& w, WeaponDispType t) {
    WeaponParameterLook look;
    const int32_t kind = int32_t(t);
    // AttackCount is taken as the last kind; one added after it would return here, before `drawn`
    // is set.
    if (kind < 0 || kind > int32_t(WeaponDispType::AttackCount))
        return look;
    look.drawn = true;
    switch (t) {
    case WeaponDispType::TotalAttackPower:
        look.parameter = true;
        look.caption = u"Label_Menu_Common_Weapon_TotalAttackPower";
        look.value = w.getTotalAttackPower();
        break;
    case WeaponDispType::PhysicalAttackPower:
        // Marked as an element, but elementIndex keeps its default because physical power is not
        // read from AttackElement.
        look.parameter = look.element = true;
        look.caption = u"Label_Menu_Common_Weapon_AttackPower";
        look.value = w.AttackPower;
        break;
    case WeaponDispType::OrbiumSlot:
        look.orbiumSlot = true;
        break;
    case WeaponDispType::AttackSpeed:
        look.parameter = true;
        look.caption = u"Label_Menu_Common_Weapon_AttackSpeed";
        look.value = w.AttackingSpeed;
        break;
    case WeaponDispType::AttackCount:
        look.parameter = true;
        look.caption = u"Label_Menu_Common_Weapon_AttackCount";
        look.value = w.AttackingCount;
        break;
    default: {
        // The index counts from NoneAttackPower, which is entry 0 of AttackElement, so the enum's
        // order has to follow that list.
        const int32_t e = kind - int32_t(WeaponDispType::NoneAttackPower);
        look.parameter = look.element = true;
        look.elementIndex = e;
        look.caption = u"Label_Menu_Common_Weapon_AttackPower";
        // A row with fewer elements shows 0 for the ones it lacks.
        look.value = size_t(e) < w.AttackElement.size() ? w.AttackElement[size_t(e)] : 0;
        break;
    }
    }
    return look;
}

WeaponSlotStrip WeaponSlotStripOf(const Tovrin1::Model::Weapon& w) {
    WeaponSlotStrip strip;
    const bool released[4] = {w.isReleaseOrbium1(), w.isReleaseOrbium2(), w.isReleaseOrbium3(), w.isReleaseOrbium4()};
    const bool closed[4] = {w.isClosedOrbium1(), w.isClosedOrbium2(), w.isClosedOrbium3(), w.isClosedOrbium4()};
    // Pointers into `w`, so no name is copied; they are used only within this call.
    const NString* assets[4] = {&w.OrbiumAssetBundleName1, &w.OrbiumAssetBundleName2, &w.OrbiumAssetBundleName3,
                                &w.OrbiumAssetBundleName4};
    const int64_t unlocked = w.UnlockOrbiumSlotNum();
    for (int32_t i = 0; i < 4; ++i) {
        OrbiumSlotLook& s = strip.slots[size_t(i)];
        // The icon follows the unlocked count, not the slot's release flag: a stored name past it stays hidden.
        s.icon = i < unlocked && assets[i]->has_value() && !assets[i]->value().empty();
        // Lock and background do follow the slot's own flags. With two slots unlocked and four
        // names stored, only the first two show icons, whatever the flags say.
        s.lock = !released[i] && !closed[i];
        s.background = !closed[i];
    }
    strip.joins = {w.IsJoin1, w.IsJoin2(), w.IsJoin3};
    return strip;
}

// Zero gives an empty text; 15 gives "+ 15" and -7 gives "- 7", with a space after the sign.
std::string ChangeText(int64_t value) {
    if (value == 0)
        return {};
    // The magnitude as unsigned, so the most negative value keeps its digits.
    const uint64_t magnitude = value > 0 ? uint64_t(value) : uint64_t(0) - uint64_t(value);
    return std::string(value > 0 ? "+ " : "- ") + std::to_string(magnitude);
}

DifferenceText DifferenceOf(int64_t after, int64_t before) {
    // Wrapping subtraction: server values are far from the ends, and a wrapped difference must not trap.
    const int64_t d = int64_t(uint64_t(after) - uint64_t(before));
    if (d > 0)
        return {u"Label_WeaponStatusComparison_StatusUpValue", d};
    // The label carries the direction, so the number is given without its sign: 80 after 100 gives
    // the down label with 20. Equal values return the default, empty result.
    if (d < 0)
        return {u"Label_WeaponStatusComparison_StatusDownValue", int64_t(uint64_t(0) - uint64_t(d))};
    return {};
}

// With alwaysShown, equal values are still shown, but the difference beside them is empty.
ComparisonChange ComparisonChangeOf(int64_t after, int64_t before, bool alwaysShown) {
    return {alwaysShown || after != before, DifferenceOf(after, before)};
}

} // namespace Tovrin1::Custom
