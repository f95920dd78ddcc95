/*
 * Lists the sent requests and withdraws one after a confirmation. Control makes a loop: onEnter
 * reads the table, the reply builds the rows, a row's message sets SelectedFriendRequest, Yes
 * sends the cancel through the Listener, and success reads the table again. SelectedFriendRequest
 * carries the choice across the question, the request and a retry, so it must be set before
 * requestCancelFriend runs.
 */
#include "game/screens/UI_RequestList.h"

#include <algorithm>
#include <string>

#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/FriendRequestsKit.h"
#include "game/screens/UI_FriendReceiveUser.h"
#include "game/uikit/UIGrid.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::FriendRequest;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_RequestList, "", "Tovrin1.dll") {
    klass.Fields<&UI_RequestList::parent, &UI_RequestList::requestNum>();
    klass.Method<&UI_RequestList::onClick_Back>();
    klass.Method<&UI_RequestList::onClick_FriendCancel>();
}

// Passes the server's two answers on to the screen. It holds the screen by handle and tests it at
// each reply, since a reply can come after the screen is gone.
class UI_RequestList::Listener : public Tovrin1::Network::RequestCancelFriendListener::IEventListener {
public:
    explicit Listener(Obj<UI_RequestList> screen) : m_Screen(std::move(screen)) {}
    void onRequestCancelFriend(Tovrin1::Network::RequestCancelFriendResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestCancelFriend();
    }
    void onRequestCancelFriendFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestCancelFriendFailed(code);
    }

private:
    Obj<UI_RequestList> m_Screen;
};

void UI_RequestList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_RequestList>(this),
                                                                        [](UI_RequestList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    // No fade-in here: it waits for the reply in onGetFriendRequestList, so the rows are in place
    // before the screen appears.
    getFriendRequestList();
}

void UI_RequestList::getFriendRequestList() {
    FriendRequestsKit::ReadRequests(this);
}

void UI_RequestList::onGetFriendRequestList(std::vector<FriendRequest> list) {
    // A reply that finds the screen inactive builds no rows, but the fade-in after the block still
    // runs.
    if (gameObject()->activeInHierarchy()) {
        // The list is read again after a withdrawal, so the old rows go first; otherwise each
        // reading would add its rows to the earlier ones.
        FriendRequestsKit::ClearRequestRows(parent);
        // The count is of the whole request table, received and sent alike; the rows are the sent ones only.
        FriendRequestsKit::RequestLabel(requestNum, String::FromUTF8(std::to_string(list.size())));
        // Each sent request is moved into its own shared row, which that row can hand back on a
        // click. The list is a by-value parameter, so emptying its elements affects no caller.
        for (FriendRequest& r : list)
            if (!r.IsReceive)
                UI_FriendReceiveUser::create(gameObject(), parent, std::make_shared<FriendRequest>(std::move(r)));
        // The grid places its children only once they all exist, so this follows the loop.
        if (parent != nullptr)
            if (Obj<UIGrid> grid = parent->GetComponent<UIGrid>())
                grid->Reposition();
    }
    startFadeIn();
}

void UI_RequestList::onClick_Back() {
    FriendRequestsKit::BackToMenu();
}

void UI_RequestList::onClick_FriendCancel(Ref<RowMessage> request) {
    // A message without a request, or one whose payload yields no FriendRequest, is ignored, and
    // the earlier choice stays.
    std::shared_ptr<FriendRequest> row = request != nullptr ? request->Row<FriendRequest>() : nullptr;
    if (row == nullptr)
        return;
    // Stored before the question opens, because the box text below and the later request both read
    // it from the field.
    SelectedFriendRequest = std::move(row);
    // Asked first; No sends nothing and keeps the choice. "Succes" is the caption as the screens spell it.
    Obj<UI_RequestList> self(this);
    FriendRequestsKit::RequestAsk(String(u"Succes"),
                                  String::Format(FriendRequestsKit::RequestKey(u"Message_Friend_RequestCancelConfrim"),
                                                 String::FromUTF8(SelectedFriendRequest->Name.value_or(""))),
                                  u"Label_MessageBox_Yes", u"Label_MessageBox_No", [self] {
                                      if (self != nullptr)
                                          self->requestCancelFriend();
                                  });
}

void UI_RequestList::requestCancelFriend() {
    if (SelectedFriendRequest == nullptr)
        return;
    // One listener is made at the first request and used again for later ones and for retries.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_RequestList>(this));
    RequestHelper::requestCancelFriend(m_Listener, *SelectedFriendRequest);
}

void UI_RequestList::onRequestCancelFriend() {
    FriendRequestsKit::RequestOk(String(u"Succes"), FriendRequestsKit::RequestKey(u"Message_Friend_RequestCancel"));
    // The new reading starts at once and does not wait for the box above to be closed.
    getFriendRequestList();
}

void UI_RequestList::onRequestCancelFriendFailed(int errorCode) {
    if (errorCode == 13) {
        // Answered meanwhile: the stale row stays until the list is read again.
        FriendRequestsKit::RequestOk(String(u"Failed"),
                                     FriendRequestsKit::RequestKey(u"Error_Friend_Request_Not_Exist"));
        return;
    }
    Obj<UI_RequestList> self(this);
    // Other errors go to the common dialog. Its callback sends the cancel again for the same
    // SelectedFriendRequest, so the player does not have to pick the row a second time.
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestCancelFriend();
    });
}
