#pragma once

// The creation's result ("Menu_Custom_Weapon_ResultCreate"): the new weapon (gv.CreateWeaponResult) in the status
// panel, the great-success mark, the achievements cleared and the weapon's model on the menus' model display. Confirm
// (or the header's back) returns to the creation list, the menu stack cut back to it (to its bottom entry when the list
// is not on it). Main thread only.

#include "game/menu/framework/MenuContents.h"

#include <memory>

namespace Tovrin1::Model {
class Weapon;
} // namespace Tovrin1::Model

class mbCommonModel2;
class UI_WeaponStatus;

class UI_Custom_Weapon_ResultCreate : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ResultCreate, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> weaponStatusParent, success;
    Obj<UI_WeaponStatus> weaponStatus;
    std::shared_ptr<Tovrin1::Model::Weapon> CreatedWeaponData; // gv.CreateWeaponResult, taken on entry

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // The status panel, the great-success mark and the model of the weapon the screen shows.
    void setWeaponData();
    void onClick_Confirm();
};
