#pragma once

// The weapon choice of an equipment preset ("Menu_Custom_ChangeEquip_Weapon"), the weapon twin of the bike choice:
// the weapon the active preset holds now (the current-weapon panel) over a sorted, scrolling list of the player's
// other weapons made as placeholder cells; the fever gauge and the weapon box. A tapped weapon opens the comparison;
// its change sends "/change_equip_weapon" for the preset, and the result box goes back to the presets. Back closes
// an open comparison first. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class WeaponGrid;
class UI_WeaponItem;
class UILabel;
class UISprite;

class UI_ChangeEquipWeapon : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_ChangeEquipWeapon, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, parent, feverParent, customBoxParent;
    TavroEngine::Vector3 feverPosition, customBoxPosition;
    Obj<UILabel> sortLabel, currentWeaponName, currentWeaponLevel, parameterLabel, parameterValue;
    Obj<UISprite> currentWeaponIcon, currentWeaponIconBg, currentWeaponRarity;
    Obj<TavroEngine::GameObject> currentWeaponEquip, currentWeaponProtect, currentWeaponNew;

    Obj<WeaponGrid> Grid;
    std::shared_ptr<Tovrin1::Model::Weapon> CurrentWeaponData, SelectWeapon;
    Obj<TavroEngine::GameObject> WeaponStatusComparison;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list);
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_ChangeEquipWeaponItem(Obj<UI_WeaponItem> item);
    void onClick_StatusComparisonChange();
    void ChangeEquipWeapon();
    void onChangeEquipWeapon(std::shared_ptr<Tovrin1::Model::Weapon> newWeapon);
    void onChangeEquipWeaponFailed(int errorCode);
    void onClick_Back();

    class Listener;

private:
    void setCurrentWeaponData();
    std::shared_ptr<Listener> m_Listener;
};
