#pragma once

// The credits ("Menu_Others_Credit", a page of the others menu, on the prefab). Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_Credit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Credit, MenuContents)
public:
    // Fades in: the base entry alone leaves the page invisible. The header's back keeps its default.
    void onEnter(CompleteEventHandler handler) override;
    // The page's button: the others menu, selected with the credits stacked under it.
    void onClick_Back();
};
