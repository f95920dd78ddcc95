#pragma once

// The decomposition's result ("Menu_Custom_Bike_ResultDecomposition"): the bike given up (gv.CustomSelectedBike) by
// name and level, the great-success mark and the items got (gv.DecomposeMaterials). Confirm (or the header's back)
// returns to the bike list, the menu stack cut back to it. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UILabel;

class UI_Custom_Bike_ResultDecomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_ResultDecomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> success;
    Obj<UILabel> resultMessage;
    Obj<TavroEngine::GameObject> scrollView, materialParent;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }
};
