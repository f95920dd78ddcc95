#pragma once

// The weapon choice of an equipment preset ("Menu_Custom_ChangeEquip_Weapon"), the weapon twin of the bike choice:
// the weapon the active preset holds now (the current-weapon panel) over a sorted, scrolling list of the player's
// other weapons made as placeholder cells; the fever gauge and the weapon box. A tapped weapon opens the comparison;
// its change sends "/change_equip_weapon" for the preset, and the result box goes back to the presets. Back closes
// an open comparison first. The list's order, its two filters and the parameter its cells and the panel show (a
// value, an element's attack or the orbium slot strip) follow the shared sort window under the stored "HaveWeapon"
// settings, which the weapon list of the customisation top shares. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <vector>

class WeaponGrid;
class UI_WeaponItem;
class RowMessage;
class UILabel;
class UISprite;

class UI_ChangeEquipWeapon : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_ChangeEquipWeapon, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, parent, sortWindow, feverParent, customBoxParent;
    TavroEngine::Vector3 feverPosition, customBoxPosition;
    Obj<UILabel> sortLabel, currentWeaponName, currentWeaponLevel, parameterLabel, parameterValue;
    Obj<UISprite> currentWeaponIcon, currentWeaponIconBg, currentWeaponRarity;
    Obj<TavroEngine::GameObject> currentWeaponEquip, currentWeaponProtect, currentWeaponNew, currentWeaponAntiEnemy;
    Obj<TavroEngine::GameObject> parameter;
    Obj<UISprite> element, elementText;
    Obj<TavroEngine::GameObject> orbiumSlot;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbiumIcon, orbiumSlotBack, orbiumSlotLock, orbiumSlotJoint;
    Obj<TavroEngine::GameObject> overLimitObject, veylCompositionObject;
    Obj<UILabel> overLimitLabel, veylCompositionLabel;

    Obj<WeaponGrid> Grid;
    std::shared_ptr<Tovrin1::Model::Weapon> CurrentWeaponData, SelectWeapon;
    Obj<TavroEngine::GameObject> WeaponStatusComparison;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list);
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_ChangeEquipWeaponItem(Ref<RowMessage> row);
    void onClick_StatusComparisonChange();
    void ChangeEquipWeapon();
    void onChangeEquipWeapon(std::shared_ptr<Tovrin1::Model::Weapon> newWeapon);
    void onChangeEquipWeaponFailed(int errorCode);
    void onClick_Back();
    void onClick_Sort();
    // The window's stored or chosen setting: the grid's keys and filters, the cells' and the panel's parameter.
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The same, then the grid re-lays its rows.
    // The shared window's settings, or the key window's one key (UI_ChangeEquipWeaponSortWindow in `sortWindow`,
    // not stored).
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    // Favourites first on or off (the grid's flag only; the next lay-out applies it).
    void onClick_SortPriorFavoriteOn();
    void onClick_SortPriorFavoriteOff();
    // A cell's weapon opens its detail ("Menu_Custom_Weapon_Selected").
    void onClick_StrengthenWeaponItem(Ref<RowMessage> row);
    // The current-weapon panel's parameter for the sort key.
    void setDispType(GridBase::SortType type);

    class Listener;

private:
    void setCurrentWeaponData();
    std::shared_ptr<Listener> m_Listener;
};

// An item shell of the weapon choice family: four references for a layout that uses it; nothing reads them and it has
// no behaviour of its own.
class UI_ChangeWeaponItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChangeWeaponItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> weaponName, weaponDescription, newIcon, weaponIcon;
};
