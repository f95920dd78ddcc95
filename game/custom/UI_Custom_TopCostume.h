#pragma once

// The costume list ("Menu_Custom_TopCostume"), opened from the hub's and the shortcut bar's Costume buttons: a shell
// that reads and lists nothing, fades in at once on entry and whose favourite and sort buttons do nothing. Back
// returns where it came from. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Custom_TopCostume : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_TopCostume, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override;
    void onClick_Favorite() {}
    void onClick_Sort() {}
    void onClick_Back();
};
