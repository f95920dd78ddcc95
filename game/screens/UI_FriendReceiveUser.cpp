/*
 * Makes and fills the row of one friend request and reports the taps on its buttons. create copies
 * the prefab, notes the list in Target and hands the request to SetData, which picks the buttons
 * by IsReceive and writes the texts and the icon. The row keeps the request in FriendRequest, and
 * that is what the click methods send to Target.
 */
#include "game/screens/UI_FriendReceiveUser.h"

#include <string>

#include "game/data/session/gv.h"
#include "game/menu/framework/RowMessage.h"
#include "game/screens/FriendRequestsKit.h"
#include "game/screens/UI_Friend_FriendList.h"
#include "game/sys/AssetBundleHelper.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Request = Tovrin1::Model::FriendRequest;

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendReceiveUser, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendReceiveUser::name, &UI_FriendReceiveUser::level, &UI_FriendReceiveUser::description,
                 &UI_FriendReceiveUser::userIcon, &UI_FriendReceiveUser::lastLogin,
                 &UI_FriendReceiveUser::approvalButton, &UI_FriendReceiveUser::cancelButton,
                 &UI_FriendReceiveUser::rejectButton>();
    klass.Method<&UI_FriendReceiveUser::onClick_Approval>();
    klass.Method<&UI_FriendReceiveUser::onClick_Cancel>();
    klass.Method<&UI_FriendReceiveUser::onClick_Reject>();
}

Obj<UI_FriendReceiveUser> UI_FriendReceiveUser::create(const Obj<TavroEngine::GameObject>& target,
                                                       const Obj<TavroEngine::GameObject>& parent,
                                                       std::shared_ptr<Request> request) {
    // A null request is turned away before a prefab is made, because its name is read for the new
    // object and SetData reads its fields without a check.
    if (request == nullptr)
        return nullptr;
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_FriendReceiveUser"),
                                                            String::FromUTF8(request->Name.value_or("")), parent, true);
    Obj<UI_FriendReceiveUser> row = go != nullptr ? go->GetComponent<UI_FriendReceiveUser>() : nullptr;
    if (row == nullptr)
        return row;
    row->Target = target;
    row->SetData(std::move(request));
    return row;
}

// The request must not be null. All three buttons are set for either kind, so filling the row
// again with the other kind leaves no button over from before.
void UI_FriendReceiveUser::SetData(std::shared_ptr<Request> request) {
    FriendRequest = std::move(request);
    const bool received = FriendRequest->IsReceive;
    if (approvalButton != nullptr)
        approvalButton->SetActive(received);
    if (rejectButton != nullptr)
        rejectButton->SetActive(received);
    if (cancelButton != nullptr)
        cancelButton->SetActive(!received);
    FriendRequestsKit::RequestText(name, String::FromUTF8(FriendRequest->Name.value_or("")));
    FriendRequestsKit::RequestText(description, String::FromUTF8(FriendRequest->Introduction.value_or("")));
    FriendRequestsKit::RequestText(level, String::Format(FriendRequestsKit::RequestKey(u"Label_Menu_Friend_Level"),
                                                         String::FromUTF8(std::to_string(FriendRequest->Level))));
    const gv* g = gv::Instance();
    // Without a session clock, now is a default DateTime, and the row is still filled.
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    FriendRequestsKit::RequestText(lastLogin, setLastLoginText(now, FriendRequest->UpdateDate()));
    if (userIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(userIcon, FriendRequest->AssetName().value_or(""));
}

// ElapsedShort supplies the amount of time, and the localized label supplies the words around it.
String UI_FriendReceiveUser::setLastLoginText(System::DateTime now, System::DateTime dateTime) {
    return String::Format(FriendRequestsKit::RequestKey(u"Label_Menu_Friend_LastLogin"),
                          UI_FriendListItem::ElapsedShort(now, dateTime));
}

void UI_FriendReceiveUser::onClick_Approval() {
    // The message name is a string, so renaming the list's handler means changing it here as well.
    // The same holds for cancel and reject.
    RowMessage::Send(Target, u"onClick_FriendApproval", FriendRequest);
}

void UI_FriendReceiveUser::onClick_Cancel() {
    RowMessage::Send(Target, u"onClick_FriendCancel", FriendRequest);
}

void UI_FriendReceiveUser::onClick_Reject() {
    RowMessage::Send(Target, u"onClick_FriendReject", FriendRequest);
}
