#pragma once

// One weapon's detail ("Menu_Custom_Weapon_Selected"), on gv.CustomSelectedWeapon: its status panel (the new mark
// cleared on the row and in the local table on entry); equip (the comparison with the equipped weapon, whose change
// sends "/change_equip_weapon" for the active preset, then a result box); orbium, strengthen (or over-limit at its
// cap, nothing at the highest level), veyl composition and decomposition, each opened stacked. Back closes an open
// comparison first. Main thread only.

#include "game/custom/CustomRules.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UIButton;
class UILabel;
class UI_WeaponStatus;

class UI_Custom_Weapon_Selected : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Selected, MenuContents)
public:
    Obj<UIButton> buttonEquip, buttonStrengthen, buttonDecomposition;
    Obj<UILabel> buttonEquipLabel, buttonStrengthenLabel;
    Obj<TavroEngine::GameObject> weaponStatusParent;
    Obj<UI_WeaponStatus> weaponStatus;

    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData;
    Tovrin1::Custom::StrengthenState status = Tovrin1::Custom::StrengthenState::Strengthen;
    Obj<TavroEngine::GameObject> WeaponStatusComparison;

    void onEnter(CompleteEventHandler handler) override;
    void setButton();
    void onClick_Equip();
    void onClick_StatusComparisonChange();
    void onClick_EquipOrbium();
    void onClick_Strengthen();
    void onClick_VeylCompose();
    void onClick_Decomposition();
    void onClick_Back();
    void changeEquipWeapon();
    void onChangeEquipWeapon(std::shared_ptr<Tovrin1::Model::Weapon> newWeapon);
    void onChangeEquipWeaponFailed(int errorCode);

    class Listener;

private:
    void updateItem();
    std::shared_ptr<Listener> m_Listener;
};
