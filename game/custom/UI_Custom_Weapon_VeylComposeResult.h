#pragma once

// The weapon's veyl composition result ("Menu_Custom_Weapon_VeylComposeResult"): the composed weapon
// (gv.VeylComposeWeaponResult) in the status panel on its veyl tab, with its changes against the weapon before
// (gv.CustomSelectedWeapon) and the composition it gained marked, and the great-success badge. Confirm (or the
// header's back) makes the composed weapon the selected one and returns to the veyl hub, the stack cut back to it.
// Main thread only.
// The item's model shows on the menus' model display from entry to leaving (StartResultModel).

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class mbCommonModel2;
class UI_WeaponStatus;

class UI_Custom_Weapon_VeylComposeResult : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeResult, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> weaponStatusParent, success;
    Obj<UI_WeaponStatus> weaponStatus;

    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData, ResultWeaponData;
    int64_t AddVeylComposeParamId = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setWeaponData();
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }
};
