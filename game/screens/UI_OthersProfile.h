#pragma once

// The player's profile page ("Menu_Others_Profile", "Prefabs/UI/Menu_Others_Profile", which no handler opens): the
// same data as the user settings, leading to the name and comment editors. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UILabel;
class UISprite;

class UI_OthersProfile : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_OthersProfile, MenuContents)
public:
    Obj<UILabel> userId;
    Obj<UILabel> name;
    Obj<UILabel> comment;
    Obj<UILabel> license;
    Obj<UISprite> icon;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_ChangeIcon();
    void onClick_ChangeComment();
    void onClick_ChangeName();
};
