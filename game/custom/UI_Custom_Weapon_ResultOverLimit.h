#pragma once

// The weapon over-limit's result ("Menu_Custom_Weapon_ResultOverLimit"): the raised weapon (gv.CustomSelectedWeapon,
// which the over-limit screens set) in its status panel with the preview's increments, and the great-success mark.
// Confirm (or the header's back) returns to the weapon's detail, the menu stack cut back to it. Main thread only.
// The item's model shows on the menus' model display from entry to leaving (StartResultModel).

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class mbCommonModel2;
class UI_WeaponStatus;

class UI_Custom_Weapon_ResultOverLimit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ResultOverLimit, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> weaponStatusParent, success;
    Obj<UI_WeaponStatus> weaponStatus;
    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // The status panel, the great-success mark and the model of the weapon the screen shows.
    void setWeaponData();
    void onClick_Confirm();
};
