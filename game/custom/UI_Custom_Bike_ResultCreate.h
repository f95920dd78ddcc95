#pragma once

// The bike creation's result ("Menu_Custom_Bike_ResultCreate"): the new bike (gv.CreateBikeResult) in the status
// panel and the great-success mark. Confirm (or the header's back) returns to the bike list, the menu stack cut back
// to it (to its bottom entry when the list is not on it). Main thread only.
// The item's model shows on the menus' model display from entry to leaving (UI_Custom_Bike_ResultStrengthen::setModel).

#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

class mbCommonModel2;
class UI_BikeStatus;

class UI_Custom_Bike_ResultCreate : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_ResultCreate, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> bikeStatusParent, success;
    Obj<UI_BikeStatus> bikeStatus;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Bike* bike);
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }
};
