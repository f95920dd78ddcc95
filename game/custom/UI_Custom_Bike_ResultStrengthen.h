#pragma once

// The bike strengthening's result ("Menu_Custom_Bike_ResultStrengthen"): the strengthened bike's status panel with
// the preview's increments and the great-success mark. The strengthened bike becomes gv.CustomSelectedBike on entry;
// confirm (or the header's back) returns to the strengthen screen when the strengthening began on the presets, and
// otherwise to the bike's detail, the menu stack cut back to it. Main thread only.
// The item's model shows on the menus' model display from entry to leaving, placed by setModel, which the bike's
// three result screens start.

#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>

class mbCommonModel2;
class UI_BikeStatus;

class UI_Custom_Bike_ResultStrengthen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_ResultStrengthen, MenuContents)
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> bikeStatusParent, success;
    Obj<UI_BikeStatus> bikeStatus;
    std::shared_ptr<Tovrin1::Model::Bike> SelectBikeData, ResultBikeData;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData();
    void onClick_Confirm();

    // The bike results' model placement (Tovrin1::Custom::PlaceResultModel for a bike), a coroutine of the screen.
    static IEnumerator setModel(Obj<mbCommonModel2> CommonModel);
    // The display in bike mode with `bikeId`, and setModel started on `screen`; null without a display.
    static Obj<mbCommonModel2> showModel(TavroEngine::ScriptBehaviour& screen, const std::string& bikeId);
};
