#pragma once

// The bike's veyl composition result ("Menu_Custom_Bike_VeylComposeResult"): the composed bike
// (gv.VeylComposeBikeResult) in the status panel on its veyl tab, with its changes against the bike before
// (gv.CustomSelectedBike) and the composition it gained marked, and the great-success badge. Confirm (or the
// header's back) makes the composed bike the selected one and returns to the veyl hub, the stack cut back to it.
// Main thread only.
// The item's model shows on the menus' model display from entry to leaving (StartResultModel).

#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class mbCommonModel2;
class UI_BikeStatus;

class UI_Custom_Bike_VeylComposeResult : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeResult, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> bikeStatusParent, success;
    Obj<UI_BikeStatus> bikeStatus;

    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData, ResultBikeData;
    int64_t AddVeylComposeParamId = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setBikeData();
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }
};
