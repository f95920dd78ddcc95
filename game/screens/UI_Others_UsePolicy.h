#pragma once

// The terms of use ("Menu_Others_UsePolicy", a page of the others menu; its text on the prefab). Sends nothing. Main
// thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_UsePolicy : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_UsePolicy, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_Back();
};
