#pragma once

// The credits ("Menu_Others_Credit", a page of the others menu, on the prefab). Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_Credit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Credit, MenuContents)
public:
    // Fades in (the base entry alone left the page invisible); no header back of its own: the page's button leads
    // back.
    void onEnter(CompleteEventHandler handler) override;
    // Back to the others menu, stacking the credits.
    void onClick_Back();
};
