#pragma once

// The friend requests the player sent ("Menu_Friend_RequestList"): each can be withdrawn. It reads the local
// friend-request table and reads it again after every change. Rows are UI_FriendReceiveUser. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;
class RowMessage;

class UI_RequestList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_RequestList, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> requestNum;
    std::shared_ptr<Tovrin1::Model::FriendRequest> SelectedFriendRequest;

    void onEnter(CompleteEventHandler handler) override;
    void onGetFriendRequestList(std::vector<Tovrin1::Model::FriendRequest> list);
    void onClick_Back();
    // Withdraws the row's request ("/request_cancel_friend") and reads the list again.
    // By message from a row, with its request.
    void onClick_FriendCancel(Ref<RowMessage> request);
    void requestCancelFriend();
    void onRequestCancelFriend();
    void onRequestCancelFriendFailed(int errorCode);

private:
    class Listener;
    void getFriendRequestList();
    std::shared_ptr<Listener> m_Listener;
};
