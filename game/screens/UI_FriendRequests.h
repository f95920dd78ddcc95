#pragma once

// The friend requests: the ones other players sent ("Menu_Friend_AcceptList", approve or reject each; a full friend
// list offers five more slots for a gem) and the ones the player sent ("Menu_Friend_RequestList", each can be
// withdrawn). Both read the local friend-request table and read it again after every change. Rows are
// UI_FriendReceiveUser. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/DateTime.h"

class UILabel;
class UI_FriendReceiveUser;

class UI_AcceptList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_AcceptList, MenuContents)
public:
    static constexpr int64_t UseGemForExtendFriend = 1;
    static constexpr int64_t ExtendFriendCount = 5;

    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> requestNum;
    std::shared_ptr<Tovrin1::Model::FriendRequest> SelectedFriendRequest;

    void onEnter(CompleteEventHandler handler) override;
    void createFriendRequestList(std::vector<Tovrin1::Model::FriendRequest> list);
    void onGetFriendRequestList(std::vector<Tovrin1::Model::FriendRequest> list);
    void acceptFriend();
    void requestRejectFriend();
    void onClick_Back();
    void onClick_ExtendFriend();
    void onClick_FriendApproval(Obj<UI_FriendReceiveUser> row);
    void onClick_FriendReject(Obj<UI_FriendReceiveUser> row);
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
    void onClick_FriendCancel(Obj<UI_FriendReceiveUser> row);
    void requestCancelFriend();
    void onRequestCancelFriend();
    void onRequestCancelFriendFailed(int errorCode);

private:
    class Listener;
    void getFriendRequestList();
    std::shared_ptr<Listener> m_Listener;
};

class UI_FriendReceiveUser : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FriendReceiveUser, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> name;
    Obj<TavroEngine::GameObject> level;
    Obj<TavroEngine::GameObject> description;
    Obj<TavroEngine::GameObject> userIcon;
    Obj<TavroEngine::GameObject> lastLogin;
    Obj<TavroEngine::GameObject> approvalButton;
    Obj<TavroEngine::GameObject> cancelButton;
    Obj<TavroEngine::GameObject> rejectButton;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::FriendRequest> Request;

    // A copy of "Prefabs/UI/UI_FriendReceiveUser" named by the request under `parent`, filled by SetData.
    static Obj<UI_FriendReceiveUser> create(const Obj<TavroEngine::GameObject>& target,
                                            const Obj<TavroEngine::GameObject>& parent,
                                            std::shared_ptr<Tovrin1::Model::FriendRequest> request);
    // A received request shows approve and reject, a sent one only cancel.
    void SetData(std::shared_ptr<Tovrin1::Model::FriendRequest> request);
    // "Last login" with whole days past 23:59:59, else hours past 00:59:59, else minutes.
    static System::String setLastLoginText(System::DateTime now, System::DateTime dateTime);
    void onClick_Approval();
    void onClick_Cancel();
    void onClick_Reject();
};
