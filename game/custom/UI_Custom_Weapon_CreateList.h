#pragma once

// The weapons the player may make ("Menu_Custom_Weapon_CreateList", from the weapon list's Make): the design rows
// read from the local table, sorted with the design grid's comparison (stored "CreateWeapon" settings, rarity
// ascending by default), made as placeholder weapon cells; the screen's own filter puts the makeable designs first and
// covers the others. A tapped design becomes gv.UnlockSelectWeapon and opens "Menu_Custom_Weapon_Create". Main thread
// only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <vector>

class UILabel;
class UI_WeaponItem;
class RowMessage;
class UnlockWeaponGrid;

class UI_Custom_Weapon_CreateList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_CreateList, MenuContents)
public:
    Obj<TavroEngine::GameObject> sortWindow, scrollView, parent, feverParent;
    Obj<UILabel> sortLabel, filterLabel;
    // The sort window's keys and filter captions, built on entry and dropped on leaving.
    std::vector<GridBase::SortType> SortList;
    std::vector<System::String> FilterList;
    TavroEngine::Vector3 feverPosition;

    Obj<UnlockWeaponGrid> Grid;
    bool IsFilter = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetUnlockWeaponList(std::vector<Tovrin1::Model::UnlockWeapon> list);
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_SelectUnlockWeapon(Ref<RowMessage> row);
    void onClick_Filter();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();
};
