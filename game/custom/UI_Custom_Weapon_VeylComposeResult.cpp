/*
 * Gives the shared veyl composition result screen its weapon side. The static accessors tell the
 * frame where gv keeps the selected and the composed weapon, and makeStatus builds the panel with
 * the differences between the two.
 */
#include "game/custom/UI_Custom_Weapon_VeylComposeResult.h"

#include "game/custom/UI_WeaponStatus.h"
#include "game/custom/VeylComposeResultScreenImpl.h"

using Tovrin1::Model::Weapon;

template class Tovrin1::Custom::VeylComposeResultOf<UI_Custom_Weapon_VeylComposeResult, Weapon>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeResult, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_VeylComposeResult;
    klass.Fields<&S::weaponStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

std::shared_ptr<Weapon> UI_Custom_Weapon_VeylComposeResult::SelectedItem(const gv& g) {
    return g.CustomSelectedWeapon;
}

std::shared_ptr<Weapon> UI_Custom_Weapon_VeylComposeResult::ResultItem(const gv& g) {
    return g.VeylComposeWeaponResult;
}

// Makes the composed weapon the selected one, so that screens reading gv.CustomSelectedWeapon
// afterwards get the new row.
void UI_Custom_Weapon_VeylComposeResult::SelectItem(gv& g, std::shared_ptr<Weapon> composed) {
    g.CustomSelectedWeapon = std::move(composed);
}

Obj<TavroEngine::GameObject> UI_Custom_Weapon_VeylComposeResult::makeStatus(const Weapon& composed,
                                                                            const Weapon* before) {
    // The increments come from comparing the two rows. With no earlier row a default value is
    // used, so there is still an object to point to.
    const Tovrin1::Network::PreWeaponValue changes = before != nullptr
                                                         ? Tovrin1::Network::PreWeaponValue::create(*before, composed)
                                                         : Tovrin1::Network::PreWeaponValue();
    // Opens on the veyl tab. changes is a local, so its address is good only until this method
    // returns.
    Obj<TavroEngine::GameObject> panel =
        UI_WeaponStatus::create(gameObject(), weaponStatusParent, composed, &changes, false,
                                UI_WeaponStatus::DefaultTab::VeylStatus, AddVeylComposeParamId, 0);
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    return panel;
}
