#pragma once

// The list of the player's weapons ("Menu_Custom_TopWeapon"): the weapon rows read from the local table, sorted with
// the weapon grid's comparison and made as placeholder cells that become full cells in the view's middle band; the
// fever gauge, the shortcut bar and the weapon box beside. While the weapon strengthening's or the orbium
// equipping's tutorial runs, the saved sort is not used and the list does not scroll. A tapped weapon becomes
// gv.CustomSelectedWeapon and opens its detail ("Menu_Custom_Weapon_Selected"); back closes an open sort window, or
// else returns where the list was opened from. The strengthen filter button toggles the grid's strengthenable-first
// filter; the toggle and its caption are kept across visits (the grid's filter follows the sort window's stored
// switch on entry). Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <vector>

class WeaponGrid;
class UI_WeaponItem;
class RowMessage;
class UILabel;

class UI_Custom_TopWeapon : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_TopWeapon, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, weaponParent;
    Obj<UILabel> sortLabel, filterLabel;
    // The sort window's keys and filter captions, built on entry and dropped on leaving.
    std::vector<GridBase::SortType> SortList;
    std::vector<System::String> FilterList;
    Obj<TavroEngine::GameObject> feverParent, customShortcutParent, customBoxParent;
    TavroEngine::Vector3 feverPosition, customShortcutPosition, customBoxPosition;

    Obj<WeaponGrid> Grid;
    bool validFilter = false; // the strengthen filter's toggle, not reset on entry

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list);
    // The weapon rows unread: the data-read error, whose answer returns to the title.
    void onGetWeaponListFailed();
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_WeaponItem(Ref<RowMessage> row);
    void onClick_Sort();
    void onClick_Filter();
    void onClick_CreateWeapon();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();
    void createCommonObject();

private:
    void buildList(std::vector<Tovrin1::Model::Weapon> list);
};
