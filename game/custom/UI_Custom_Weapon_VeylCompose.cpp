/*
 * Fills the shared veyl composition hub with the weapon's data: which gv entry is worked on, which
 * other selection is dropped, and which values the hub displays.
 */
#include "game/custom/UI_Custom_Weapon_VeylCompose.h"

#include "game/custom/VeylComposeHubScreenImpl.h"

using Tovrin1::Model::Weapon;

// Creates the frame's code for weapons here, where the implementation header is included.
template class Tovrin1::Custom::VeylComposeHubOf<UI_Custom_Weapon_VeylCompose, Weapon>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_VeylCompose, "", "Tovrin1.dll") {
    Tovrin1::Custom::DescribeVeylHub<UI_Custom_Weapon_VeylCompose, &UI_Custom_Weapon_VeylCompose::totalAttackPower>(
        klass);
}

std::shared_ptr<Weapon> UI_Custom_Weapon_VeylCompose::SelectedItem(const gv& g) {
    return g.CustomSelectedWeapon;
}

void UI_Custom_Weapon_VeylCompose::ForgetOtherKind(gv& g) {
    // The selection and decomposition screens read a missing bike as a weapon being worked on.
    g.CustomSelectedBike = nullptr;
}

void UI_Custom_Weapon_VeylCompose::KindValues(Tovrin1::Custom::VeylHubItem& item, const Weapon& w, const User* my) {
    item.kind = GameEnum::Item::Weapon;
    item.equipped = my != nullptr && w.Id == my->EquipWeaponId;
    item.preset = my != nullptr && my->isPresetWeapon(w.Id);
    item.physical = w.AttackPower;
    item.total = w.getTotalAttackPower();
    // Points into the weapon instead of copying, so the item must not outlive w.
    item.elements = &w.AttackElement;
}
