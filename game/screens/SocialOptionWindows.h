#pragma once

// The option windows of the friend list and the gift box: a column of option buttons built afresh on every
// activation, one per value of a fixed list. A tap forwards the value to the host screen ("onChangeActiveSort" for
// the friend order, "onChangeActiveFilter" for the gift kind); the host closes the window, labels its button and sets
// the value on its grid. The windows keep nothing between openings: no current choice, no stored preference.
// Both stand on the option windows' frame (game/menu/grids/OptionWindow.h). UI_FriendSortItem is the friend window's
// own kind of option button, named by its index. Main thread only.

#include <vector>

#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/OptionWindow.h"

class UILabel;

class UI_FriendSortWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FriendSortWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    static constexpr const char16_t* OptionPrefab = u"Prefabs/UI/UI_FriendSortItem";

    Obj<TavroEngine::GameObject> filterParent; // the buttons' grid, which is also the scroll object reset
    Obj<TavroEngine::GameObject> target;       // the host screen
    std::vector<SortType> sortList;

    // The window's row of the frame: the options in the order they are offered.
    static const OptionWindow::Row<SortType>& Window();
    static std::vector<SortType> Options() { return Window().options; }

    void OnEnable();
    void createFilterList();
    void onClick_FriendSort(SortType sortType);
    void onClick_BackButton();
};

class UI_GiftFilterWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_GiftFilterWindow, MyScriptBehaviour)
public:
    using ItemFilterType = GridBase::ItemFilterType;
    static constexpr const char16_t* OptionPrefab = u"Prefabs/UI/UI_GiftFilterItem";

    Obj<TavroEngine::GameObject> filterParent;
    Obj<TavroEngine::GameObject> target;
    std::vector<ItemFilterType> filterList;

    // The kinds a gift can be: costumes, consumables and icons are never offered.
    static const OptionWindow::Row<ItemFilterType>& Window();
    static std::vector<ItemFilterType> Options() { return Window().options; }

    void OnEnable();
    void createFilterList();
    void onClick_ItemTypeFilter(ItemFilterType itemType);
};

class UI_FriendSortItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FriendSortItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> label; // carries the UILabel
    Obj<TavroEngine::GameObject> sprite;
    Obj<TavroEngine::GameObject> targets;
    int32_t friendSrotIndex = 0;

    // A copy of the option prefab named "Sort" + the index in two digits under `parent`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target, int32_t index);
    void setFriendSortInfo(int32_t index);
    void onClick_FriendSortItem();
};
