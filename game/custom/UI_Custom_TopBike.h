#pragma once

// The list of the player's bikes ("Menu_Custom_TopBike"): the bike rows read from the local table, sorted with the
// grid's comparison and made as placeholder cells that become full cells as they scroll into the view's middle
// band; the fever gauge, the shortcut bar and the bike box above. While the bike strengthening's tutorial runs the
// saved sort is not used and the list does not scroll, so the tutorial's pointer finds its bike. A tapped bike
// becomes gv.CustomSelectedBike and opens its detail ("Menu_Custom_Bike_Selected"); back always returns to the hub.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <vector>

class BikeGrid;
class UI_BikeItem;
class UILabel;

class UI_Custom_TopBike : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_TopBike, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, bikeParent;
    Obj<UILabel> sort, filterButtonLabel;
    Obj<TavroEngine::GameObject> feverParent, customShortcutParent, customBoxParent;
    TavroEngine::Vector3 feverPosition, customShortcutPosition, customBoxPosition;

    Obj<BikeGrid> Grid;
    bool StrengthenFilter = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetBikeList(std::vector<Tovrin1::Model::Bike> list);
    void onGetBikeListFailed();
    void onCreate_Item(Obj<UI_BikeItem> item);
    void onClick_BikeItem(Obj<UI_BikeItem> item);
    // The strengthen filter: strengthenable bikes first and the others dimmed, or every bike alike.
    void onClick_Filter();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    // The designs that can be made ("Menu_Custom_Bike_CreateList").
    void onClick_CreateBike();
    void onClick_Back();
    // The screen's own extend button does nothing: the bike box widget extends the box.
    void onClick_ExtendBikeBox() {}
};
