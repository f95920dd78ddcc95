#pragma once

// The bikes that can be made ("Menu_Custom_Bike_CreateList"): the unlock rows read from the local table, sorted with
// the grid's comparison and made as placeholder cells, the fever gauge (charging it here tells no screen), the sort
// window under the stored "CreateBike" settings and the screen's own creatable filter, which starts off on every
// entry. A tapped design becomes gv.UnlockSelectBike and opens "Menu_Custom_Bike_Create"; back opens the bike list.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <vector>

class UnlockBikeGrid;
class UI_BikeItem;
class UILabel;

class UI_Custom_Bike_CreateList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_CreateList, MenuContents)
public:
    Obj<UILabel> sortLabel, filterLabel;
    Obj<TavroEngine::GameObject> scrollView, bikeParent, feverParent;
    TavroEngine::Vector3 feverPosition;

    Obj<UnlockBikeGrid> Grid;
    bool IsFilter = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetUnlockBikeList(std::vector<Tovrin1::Model::UnlockBike> list);
    void onCreate_Item(Obj<UI_BikeItem> item);
    void onClick_SelectUnlockBike(Obj<UI_BikeItem> item);
    void onClick_Filter();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();
};
