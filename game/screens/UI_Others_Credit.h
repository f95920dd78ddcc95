#pragma once

// The credits ("Menu_Others_Credit", a page of the others menu, on the prefab). Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_Credit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Credit, MenuContents)
public:
    // Fades in (the base entry alone left the page invisible); the header's back is the page's button.
    void onEnter(CompleteEventHandler handler) override;
    // Back along the road (the others menu the page was opened from).
    void onClick_Back();
};
