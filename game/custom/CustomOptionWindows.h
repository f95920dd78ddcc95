#pragma once

// The customisation lists' own option windows, each a row of the option windows' frame
// (game/menu/grids/OptionWindow.h) plus its favourite-first switch where it has one:
// - the sort windows (one key each tap, sent to the host as "onChangeActiveSort" with the SortType): the weapon
//   designs' (the favourite switch as two messages to the host), the orbium picking lists' three (the favourite flag
//   on the OrbiumGrid of `sortTarget`, its label written on every opening and after each toggle), the material sale's,
//   the bike strengthening's (the flag on the BikeGrid of `bikeParent`, labelled only after a toggle) and the weapon
//   strengthening's (the flag on the StrengthenWeaponGrid of `weaponParent`, likewise; its on and off buttons do
//   nothing), the preset weapon choice's (on and off as two messages to the host, the toggle on the
//   ChangeEquipWeaponGrid of `weaponParent`) and the bike designs' (its favourite buttons only log);
// - the material kind filter ("onChangeActiveFilter" with the MaterialFilterType) of the material list, the material
//   sale list and the veyl stone choice;
// - the multi-sale's filter window, which has no behaviour of its own (its buttons are wired in its prefab).
// The hosts close the window and apply the value; the windows store nothing. Main thread only.

#include <vector>

#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/OptionWindow.h"

class UILabel;

class UI_UnlockWeaponSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_UnlockWeaponSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, target;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_WeaponSort(SortType sortType);
    // The host owns the flag and its label.
    void onClick_FavoriteOn();
    void onClick_FavoriteOff();
};

// The orbium picking lists' sort windows: one body, a row each.
template <class Self> class OrbiumSortWindowOf : public MyScriptBehaviour {
public:
    using SortType = GridBase::SortType;

    Obj<TavroEngine::GameObject> sortParent, sortTarget, target;
    Obj<UILabel> favoriteValue;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_OrbiumSort(SortType sortType);
    void onClick_Favorite();
    // The label from the grid's flag, which stays as it is.
    void setFavoriteLabel();
};

class UI_SelectOrbiumSortWindow : public OrbiumSortWindowOf<UI_SelectOrbiumSortWindow> {
    TAVRO_SCRIPT_CLASS(UI_SelectOrbiumSortWindow, MyScriptBehaviour)
public:
    static const OptionWindow::Row<SortType>& Window();
};

class UI_SellOrbiumSortWindow : public OrbiumSortWindowOf<UI_SellOrbiumSortWindow> {
    TAVRO_SCRIPT_CLASS(UI_SellOrbiumSortWindow, MyScriptBehaviour)
public:
    static const OptionWindow::Row<SortType>& Window();
};

class UI_StrengthenOrbiumSortWindow : public OrbiumSortWindowOf<UI_StrengthenOrbiumSortWindow> {
    TAVRO_SCRIPT_CLASS(UI_StrengthenOrbiumSortWindow, MyScriptBehaviour)
public:
    static const OptionWindow::Row<SortType>& Window();
};

class UI_SelectMaterialFilterWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SelectMaterialFilterWindow, MyScriptBehaviour)
public:
    using MaterialFilterType = GridBase::MaterialFilterType;
    static const OptionWindow::Row<MaterialFilterType>& Window();

    Obj<TavroEngine::GameObject> filterParent, target;
    std::vector<MaterialFilterType> filterList;

    void OnEnable();
    void createFilterList();
    void onClick_MaterialFilter(MaterialFilterType filterType);
};

class UI_SellMaterialSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SellMaterialSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, sortTarget, target; // sortTarget: not used
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_MaterialSort(SortType sortType);
};

class UI_StrengthenBikeSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_StrengthenBikeSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, target, bikeParent;
    Obj<UILabel> favoriteOnOff;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_Sort(SortType sortType);
    void onClick_Favorite();
};

class UI_StrengthenWeaponSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_StrengthenWeaponSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, target, weaponParent;
    Obj<UILabel> favoriteOnOff;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_WeaponSort(SortType sortType);
    void onClick_Favorite();
    // Kept for the prefab's buttons; they change nothing.
    void onClick_FavoriteOn() {}
    void onClick_FavoriteOff() {}
};

class UI_ChangeEquipWeaponSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChangeEquipWeaponSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, target, weaponParent;
    Obj<UILabel> favoriteOnOff;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_WeaponSort(SortType sortType);
    void onClick_FavoriteOn();
    void onClick_FavoriteOff();
    // The flag of the ChangeEquipWeaponGrid on `weaponParent`, inverted and labelled; nothing without that grid.
    void onClick_Favorite();
};

// The bike designs' own key picker. The design list's sort button opens the shared window instead; a layout may
// still hold this one.
class UI_CreateBikeSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_CreateBikeSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static const OptionWindow::Row<SortType>& Window();

    Obj<TavroEngine::GameObject> sortParent, target;
    std::vector<SortType> sortList;

    void OnEnable();
    void createSortList();
    void onClick_Sort(SortType sortType);
    void onClick_FavoriteOn();
    void onClick_FavoriteOff();
};

class UI_MultiSellMaterialFilterWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MultiSellMaterialFilterWindow, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> filterParent, target;
    void OnEnable() {}
};
