#pragma once

// The weapon decomposition's result ("Menu_Custom_Weapon_ResultDecomposition"): the weapon given up
// (gv.CustomSelectedWeapon) by name and level, the great-success mark, the achievements cleared and the items got
// (gv.DecomposeMaterials; none when the reply named none). Confirm (or the header's back) returns to the weapon list,
// the menu stack cut back to it. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UILabel;

class UI_Custom_Weapon_ResultDecomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ResultDecomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> success;
    Obj<UILabel> resultMessage;
    Obj<TavroEngine::GameObject> scrollView, parent;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Confirm();
    void onClick_Back() { onClick_Confirm(); }
};
