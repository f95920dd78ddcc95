#pragma once

// The id search ("Menu_Friend_IDSearch", from the user search): shows the player's own id, searches the typed id and
// goes back, where the user search lists what it found. Main thread only.

#include <memory>

#include "game/menu/framework/MenuContents.h"
#include "game/screens/UI_FriendSearch.h"

class UILabel;

class UI_IdSearch : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_IdSearch, MenuContents)
public:
    Obj<UILabel> userId;
    Obj<TavroEngine::GameObject> yourId;

    void onEnter(CompleteEventHandler handler) override;
    // Sends the field's text as typed.
    void searchUser();
    void onClick_IdSearch();
    void onClick_Back();
    void onSearchUser();
    void onSearchUserFailed(int errorCode);

private:
    std::shared_ptr<UI_FriendSearch::Listener> m_Listener;
};
