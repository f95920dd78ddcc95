#pragma once

// The credits ("Menu_Others_Credit", a page of the others menu, on the prefab). Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_Credit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Credit, MenuContents)
public:
    // Fades in (the base entry alone left the page invisible); the header's back stays the header's own.
    void onEnter(CompleteEventHandler handler) override;
    // To the others menu, stacked over the credits.
    void onClick_Back();
};
