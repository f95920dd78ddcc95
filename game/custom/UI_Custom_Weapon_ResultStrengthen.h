#pragma once

// The weapon strengthening's result ("Menu_Custom_Weapon_ResultStrengthen"): the strengthened weapon with the
// increments; confirm makes it gv.CustomSelectedWeapon and returns to the strengthen screen when the strengthening
// began on the presets, else to the weapon's detail. Main thread only.
// The item's model shows on the menus' model display from entry to leaving, placed by setModel, which the weapon's
// creation and over-limit results start too.

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>

class mbCommonModel2;
class UI_WeaponStatus;

class UI_Custom_Weapon_ResultStrengthen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ResultStrengthen, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> weaponStatusParent, success;
    Obj<UI_WeaponStatus> weaponStatus;
    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData, ResultWeaponData;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // The status panel, the great-success mark and the model of the weapon the screen shows.
    void setWeaponData();
    void onClick_Confirm();

    // The weapon results' model placement (Tovrin1::Custom::PlaceResultModel for a weapon), a coroutine of the screen.
    static IEnumerator setModel(Obj<mbCommonModel2> CommonModel);
    // The display in weapon mode with `weaponId`, and setModel started on `screen`; null without a display.
    static Obj<mbCommonModel2> showModel(TavroEngine::ScriptBehaviour& screen, const std::string& weaponId);
};
