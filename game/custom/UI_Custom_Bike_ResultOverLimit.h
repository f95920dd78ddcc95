#pragma once

// The bike over-limit's result ("Menu_Custom_Bike_ResultOverLimit"): the raised bike (gv.CustomSelectedBike, which
// the over-limit screens set) in its status panel with the preview's increments, and the great-success mark.
// Confirm (or the header's back) returns to the bike's detail, the menu stack cut back to it. Main thread only.
// The item's model shows on the menus' model display from entry to leaving (UI_Custom_Bike_ResultStrengthen::setModel).

#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class mbCommonModel2;
class UI_BikeStatus;

class UI_Custom_Bike_ResultOverLimit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_ResultOverLimit, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> bikeStatusParent, success;
    Obj<UI_BikeStatus> bikeStatus;
    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Bike* bike);
    void onClick_Confirm();
};
