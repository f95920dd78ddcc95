#pragma once

// The friend requests other players sent ("Menu_Friend_AcceptList"): approve or reject each; a full friend list offers
// five more slots for a gem. It reads the local friend-request table and reads it again after every change. Rows are
// UI_FriendReceiveUser. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;
class RowMessage;

class UI_AcceptList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_AcceptList, MenuContents)
public:
    static constexpr int64_t UseGemForExtendFriend = 1;
    static constexpr int64_t ExtendFriendCount = 5;

    Obj<TavroEngine::GameObject> parent;
    Obj<TavroEngine::GameObject> requestNum; // the header count's label object
    std::shared_ptr<Tovrin1::Model::FriendRequest> SelectedFriendRequest;

    void onEnter(CompleteEventHandler handler) override;
    void createFriendRequestList(std::vector<Tovrin1::Model::FriendRequest> list);
    void onGetFriendRequestList(std::vector<Tovrin1::Model::FriendRequest> list);
    void acceptFriend();
    void requestRejectFriend();
    void onClick_Back();
    void onClick_ExtendFriend();
    // By message from a row, with its request.
    void onClick_FriendApproval(Ref<RowMessage> request);
    void onClick_FriendReject(Ref<RowMessage> request);
    void onAcceptFriend();
    void onAcceptFriendFailed(int errorCode);
    void onRequestRejectFriend();
    void onRequestRejectFriendFailed(int errorCode);
    void onUseCrystal();
    void onUseCrystalFailed(int errorCode);

private:
    class Listener;
    std::shared_ptr<Listener> listener();
    void getFriendRequestList();
    std::shared_ptr<Listener> m_Listener;
};
