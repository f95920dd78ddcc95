#pragma once

// The costume viewer: a bare screen no customisation screen opens; it fades in and fills nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UILabel;
class UISprite;

class UI_Custom_Costume_View : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Costume_View, MenuContents)
public:
    Obj<UISprite> icon;
    Obj<UILabel> name;

    void onEnter(CompleteEventHandler handler) override;
};
