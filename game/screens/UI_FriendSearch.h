#pragma once

// Finding other players: the user search ("Menu_Friend_FriendSearch") lists the users the server recommends, or the
// result of the last id search kept in gv.OtherUserList, as UI_OtherUser rows (placeholders of the shared list,
// PlaceholderList, until they near the view); a tap on a row sends a friend request at once. The id search
// (UI_IdSearch) goes back here with what it found. Main thread only.

#include <memory>
#include <vector>

#include "game/data/session/SessionRecords.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;
class RowMessage;
class UI_OtherUser;

class UI_FriendSearch : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_FriendSearch, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> yourId;
    std::shared_ptr<::OtherUser> SelectedOtherUser;

    void onEnter(CompleteEventHandler handler) override;
    void searchUser();
    void createOtherUserList();
    void requestFriend();
    void onClick_FriendSearch();
    void onClick_IdSearch();
    void onClick_Back();
    // By message from a row, with its user.
    void onClick_FriendRequest(Ref<RowMessage> otherUser);
    void onCreate_Item(Obj<UI_OtherUser>) {}
    void onSearchUser();
    void onSearchUserFailed(int errorCode);
    void onRequestFriend();
    void onRequestFriendFailed(int errorCode);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    std::vector<std::shared_ptr<::OtherUser>> m_Users; // the listed users, by row
};

class UI_OtherUser : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_OtherUser, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> name;
    Obj<TavroEngine::GameObject> level;
    Obj<TavroEngine::GameObject> description;
    Obj<TavroEngine::GameObject> userIcon;
    Obj<TavroEngine::GameObject> LastLogin;

    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> Parent;
    int32_t Index = 0;
    std::shared_ptr<::OtherUser> OtherUser;

    // "Prefabs/UI/UI_OtherUser" named "{index:D3}_{UserId}" under `parent`, filled from `otherUser`.
    static Obj<UI_OtherUser> create(const Obj<TavroEngine::GameObject>& target,
                                    const Obj<TavroEngine::GameObject>& parent,
                                    std::shared_ptr<::OtherUser> otherUser, int32_t index);
    void SetData(const ::OtherUser& otherUser);
    void onClick_ListOtherUser();
};
