#pragma once

// The veyl composition's result, written once for the bike's and the weapon's screens
// (UI_Custom_Bike_VeylComposeResult, UI_Custom_Weapon_VeylComposeResult): the composed item (the kind's result in
// gv) in the status panel on its veyl tab, with its changes against the item before (the kind's selection in gv)
// and the composition it gained marked, and the great-success badge. Confirm (or the header's back) makes the
// composed item the selected one and returns to the veyl hub, the stack cut back to it. The item's model shows on
// the menus' model display from entry to leaving (StartResultModel).
//
// `Self` is the screen (its script class, which registers its status panel's parent and `success`); it gives its
// name and hub (kScreen, kKindWord, kHub, kModelKind), the selection and the result in gv, the design id and its
// status panel. `Row` is the item. Included only by the two screens' headers; the bodies are in
// VeylComposeResultScreenImpl.h. Main thread only.

#include "game/menu/framework/MenuContents.h"

#include <memory>

class mbCommonModel2;

namespace Tovrin1::Custom {

template <class Self, class Row> class VeylComposeResultOf : public MenuContents {
public:
    Obj<mbCommonModel2> CommonModel; // the menus' model display, shown from entry to leaving
    Obj<TavroEngine::GameObject> success;

    std::shared_ptr<Row> SelectedData, ResultData;
    int64_t AddVeylComposeParamId = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData();
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace Tovrin1::Custom
