#pragma once

// A friend request's row (the received ones of UI_AcceptList and the sent ones of UI_RequestList): the other player's
// name, introduction, level, last login and icon, and the buttons of its kind, each sending its message with the
// request (RowMessage) to the list. Main thread only.

#include <memory>

#include "game/data/model/EventRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/DateTime.h"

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
    std::shared_ptr<Tovrin1::Model::FriendRequest> FriendRequest;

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
