#pragma once

// The friend hub ("Menu_Friend"): a page of buttons to the friend screens, each stacked. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Friend : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Friend, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override;
    void onClick_FriendList();
    void onClick_FriendSearch();
    void onClick_IDSearch();
    void onClick_FriendAccept();
    void onClick_FriendRequest();
    void onClick_BulletinBoard();
    void onClick_InvitationCord();
};
