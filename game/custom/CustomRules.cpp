#include "game/custom/CustomRules.h"

#include "game/menu/framework/PlaceholderList.h"

namespace Tovrin1::Custom {

HubButtons HubButtonsFor(const TutorialFlags& f) {
    HubButtons b;
    if (!f.tutorial)
        return b;
    const bool weaponStage = f.weaponStrengthen || f.equipOrbium;
    b.equipChange = false;
    b.weapon = weaponStage;
    b.bike = f.bikeStrengthen;
    b.orbium = f.orbiumStrengthen;
    b.material = !weaponStage && !f.bikeStrengthen;
    b.weaponEffect = weaponStage;
    b.bikeEffect = f.bikeStrengthen && !weaponStage;
    b.orbiumEffect = f.orbiumStrengthen && !weaponStage && !f.bikeStrengthen;
    return b;
}

StrengthenState StrengthenStateOf(int64_t level, int64_t limitLevel, int64_t overLimitLevel, int64_t strengthenLimit) {
    if (level == strengthenLimit)
        return StrengthenState::StrengthenLimit;
    if (level == limitLevel + overLimitLevel)
        return StrengthenState::OverLimit;
    return StrengthenState::Strengthen;
}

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
    if (sortType >= 41 && sortType <= 49)
        return BikeDispType(int32_t(BikeDispType::FireDefence) + (sortType - 41));
    return BikeDispType::HitPoint;
}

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
    if (d < 0)
        return {u"Label_WeaponStatusComparison_StatusDownValue", int64_t(uint64_t(0) - uint64_t(d))};
    return {};
}

ComparisonChange ComparisonChangeOf(int64_t after, int64_t before, bool alwaysShown) {
    return {alwaysShown || after != before, DifferenceOf(after, before)};
}

} // namespace Tovrin1::Custom
