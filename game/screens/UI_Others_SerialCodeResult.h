#pragma once

// A second form of the redemption's result, a screen of its own ("Prefabs/UI/UI_Others_SerialCodeResult"): its
// presents' grid and the same two buttons, which only log. No menu name leads to it; the serial code screen shows
// its own result panel.

#include "game/menu/framework/MenuContents.h"

class UI_Others_SerialCodeResult : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_SerialCodeResult, MenuContents)
public:
    Obj<TavroEngine::GameObject> itemParent;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_ReEnter();
    void onClick_GiftBox();
};
