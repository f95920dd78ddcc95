#pragma once

// The user settings ("Menu_Others_UserSetting"): the player's icon, id, name and comment, leading to the icon
// choice and the name and comment editors. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UILabel;
class UISprite;

class UI_Others_UserSetting : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_UserSetting, MenuContents)
public:
    Obj<UISprite> Icon;
    Obj<UILabel> userId;
    Obj<UILabel> userName;
    Obj<UILabel> comment;

    void onEnter(CompleteEventHandler handler) override;
    void setUserData();
    void onClick_BackButton();
    void onClick_ChangeName();
    void onClick_ChangeIcon();
    void onClick_ChangeComment();
};
