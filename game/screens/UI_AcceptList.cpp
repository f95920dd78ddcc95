/*
 * Lists the received friend requests and carries out approving, rejecting and extending the friend
 * list. Entering the screen reads the requests, and the rows are built from that list. A row's
 * message stores its request in SelectedFriendRequest, the request is sent, and the reply comes
 * back through one shared Listener. A successful approval or rejection reads the list again
 * instead of removing a single row. SelectedFriendRequest stays set after sending, because the
 * error callbacks send again from it.
 */
#include "game/screens/UI_AcceptList.h"

#include <string>

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/FriendRequestsKit.h"
#include "game/screens/ShopMessageBox.h"
#include "game/screens/UI_FriendReceiveUser.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::FriendRequest;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_AcceptList, "", "Tovrin1.dll") {
    klass.Fields<&UI_AcceptList::parent, &UI_AcceptList::requestNum>();
    klass.Method<&UI_AcceptList::onClick_Back>();
    klass.Method<&UI_AcceptList::onClick_ExtendFriend>();
    klass.Method<&UI_AcceptList::onClick_FriendApproval>();
    klass.Method<&UI_AcceptList::onClick_FriendReject>();
}

// Turns the replies of three kinds of request into calls on the screen. The response objects are
// not read: after an approval or rejection the screen reads its list again. A reply that finds
// m_Screen null is dropped.
class UI_AcceptList::Listener : public Tovrin1::Network::AcceptFriendListener::IEventListener,
                                public Tovrin1::Network::RequestRejectFriendListener::IEventListener,
                                public Tovrin1::Network::UseCrystalListener::IEventListener {
public:
    explicit Listener(Obj<UI_AcceptList> screen) : m_Screen(std::move(screen)) {}
    void onAcceptFriend(Tovrin1::Network::AcceptFriendResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onAcceptFriend();
    }
    void onAcceptFriendFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onAcceptFriendFailed(code);
    }
    void onRequestRejectFriend(Tovrin1::Network::RequestRejectFriendResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestRejectFriend();
    }
    void onRequestRejectFriendFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestRejectFriendFailed(code);
    }
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onUseCrystal();
    }
    void onUseCrystalFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onUseCrystalFailed(code);
    }

private:
    Obj<UI_AcceptList> m_Screen;
};

// Made on first use and then shared by the accept, reject and gem requests, which is why Listener
// implements all three interfaces.
std::shared_ptr<UI_AcceptList::Listener> UI_AcceptList::listener() {
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_AcceptList>(this));
    return m_Listener;
}

void UI_AcceptList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_AcceptList>(this), [](UI_AcceptList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    const gv* g = gv::Instance();
    // Without a session or a player both numbers are 0, so the label can still be formatted.
    const int64_t count = g != nullptr && g->My != nullptr ? g->My->FriendCount : 0;
    const int64_t limit = g != nullptr && g->My != nullptr ? g->My->LimitedFriendCount : 0;
    // Stands only until the list arrives: createFriendRequestList then writes the number of
    // requests into the same label.
    FriendRequestsKit::RequestText(
        requestNum, String::Format(FriendRequestsKit::RequestKey(u"Label_Menu_Friend_RequestNum"), count, limit));
    getFriendRequestList();
}

void UI_AcceptList::getFriendRequestList() {
    FriendRequestsKit::ReadRequests(this);
}

void UI_AcceptList::onGetFriendRequestList(std::vector<FriendRequest> list) {
    createFriendRequestList(std::move(list));
    // Runs even when createFriendRequestList returned early, and again after each new reading of
    // the list.
    startFadeIn();
}

void UI_AcceptList::createFriendRequestList(std::vector<FriendRequest> list) {
    // The list can arrive when the screen is no longer active; rows and header are then left as
    // they were.
    if (!gameObject()->activeInHierarchy())
        return;
    // The header counts every request of the table, sent ones too, though only the received ones are listed.
    FriendRequestsKit::RequestText(requestNum, String::FromUTF8(std::to_string(list.size())));
    // The old rows have to go first, since this also runs after each approval or rejection and
    // would otherwise list the remaining requests twice.
    FriendRequestsKit::ClearRequestRows(parent);
    // Only received requests are moved out, each into a record of its own that its row shares.
    // With five requests of which two were sent, the header shows 5 and three rows are made.
    for (FriendRequest& r : list)
        if (r.IsReceive)
            UI_FriendReceiveUser::create(gameObject(), parent, std::make_shared<FriendRequest>(std::move(r)));
    if (parent != nullptr && parent->GetComponent<UIGrid>() != nullptr)
        TavroLibs::LoomUtils::reposition(parent);
}

void UI_AcceptList::onClick_Back() {
    FriendRequestsKit::BackToMenu();
}

void UI_AcceptList::onClick_FriendApproval(Ref<RowMessage> request) {
    // A missing message or one without a friend request gives null. The tap is then ignored and
    // the earlier selection stays.
    std::shared_ptr<FriendRequest> row = request != nullptr ? request->Row<FriendRequest>() : nullptr;
    if (row == nullptr)
        return;
    SelectedFriendRequest = std::move(row);
    acceptFriend();
}

// Kept apart from the click so that the error callback can send the same request again without a
// row's message.
void UI_AcceptList::acceptFriend() {
    if (SelectedFriendRequest != nullptr)
        RequestHelper::acceptFriend(listener(), SelectedFriendRequest->Id);
}

void UI_AcceptList::onAcceptFriend() {
    FriendRequestsKit::RequestOk(String(u"Success"), FriendRequestsKit::RequestKey(u"Message_Friend_AcceptRequest"));
    getFriendRequestList();
}

void UI_AcceptList::onAcceptFriendFailed(int errorCode) {
    // Both ends belong to the range: 14 and 22 show the "not exist" message, while 13 and 23 go on
    // to the tests below. No retry is offered and the list is not read again here.
    if (errorCode >= 14 && errorCode <= 22) {
        FriendRequestsKit::RequestOk(String(u"Error"),
                                     FriendRequestsKit::RequestKey(u"Error_Friend_Request_Not_Exist"));
        return;
    }
    // The player's own friend list is full, so the offer of more slots takes the place of an error
    // dialog.
    if (errorCode == 189) {
        onClick_ExtendFriend();
        return;
    }
    Obj<UI_AcceptList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->acceptFriend();
    });
}

void UI_AcceptList::onClick_FriendReject(Ref<RowMessage> request) {
    std::shared_ptr<FriendRequest> row = request != nullptr ? request->Row<FriendRequest>() : nullptr;
    if (row == nullptr)
        return;
    // Stored before the question is asked, because the callback takes no argument and
    // requestRejectFriend reads the request from here.
    SelectedFriendRequest = std::move(row);
    Obj<UI_AcceptList> self(this);
    // "Succes" as the confirmation has always been captioned.
    FriendRequestsKit::RequestAsk(String(u"Succes"),
                                  String::Format(FriendRequestsKit::RequestKey(u"Message_Friend_RequestRejectConfrim"),
                                                 String::FromUTF8(SelectedFriendRequest->Name.value_or(""))),
                                  u"Label_MessageBox_Yes", u"Label_MessageBox_No", [self] {
                                      if (self != nullptr)
                                          self->requestRejectFriend();
                                  });
}

void UI_AcceptList::requestRejectFriend() {
    if (SelectedFriendRequest != nullptr)
        RequestHelper::requestRejectFriend(listener(), *SelectedFriendRequest);
}

void UI_AcceptList::onRequestRejectFriend() {
    FriendRequestsKit::RequestOk(String(u"Success"), FriendRequestsKit::RequestKey(u"Message_Friend_RequestReject"));
    getFriendRequestList();
}

void UI_AcceptList::onRequestRejectFriendFailed(int errorCode) {
    // Here the other player's list is the full one, which buying slots for this player would not
    // change, so there is only a message.
    if (errorCode == 190) {
        FriendRequestsKit::RequestOk(String(u"Error"),
                                     FriendRequestsKit::RequestKey(u"Message_CanNotAccept_OtherUserFriendListFull"));
        return;
    }
    if (errorCode == 189) {
        onClick_ExtendFriend();
        return;
    }
    Obj<UI_AcceptList> self(this);
    // The callback sends the rejection again for the stored request without asking the player a
    // second time.
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestRejectFriend();
    });
}

void UI_AcceptList::onClick_ExtendFriend() {
    Obj<UI_AcceptList> self(this);
    // The two constants only fill in the text, with 1 gem and 5 slots. The request itself carries
    // just the kind of purchase, so changing a constant changes what the player reads and not what
    // is asked for.
    FriendRequestsKit::RequestAsk(
        FriendRequestsKit::RequestKey(u"Caption_ExtendFriend"),
        String::Format(FriendRequestsKit::RequestKey(u"Message_CanNotAccept_MyFriendListFull"), UseGemForExtendFriend,
                       ExtendFriendCount),
        u"Confirm_ExtendFriend_Yes", u"Label_Menu_Cancel", [self] {
            if (self != nullptr)
                RequestHelper::useCrystal(self->listener(), int32_t(ShopMessageBox::Shop::ExtendFriend), nullptr);
        });
}

void UI_AcceptList::onUseCrystal() {
    // The request is not sent again: the player approves it once more.
    FriendRequestsKit::RequestOk(
        FriendRequestsKit::RequestKey(u"Caption_ExtendFriend_Success"),
        String::Format(FriendRequestsKit::RequestKey(u"Message_ExtendFriend_Success"), ExtendFriendCount));
}

void UI_AcceptList::onUseCrystalFailed(int errorCode) {
    // The dialog only tells (too few gems and the like): no choice spends gems again or leaves for the title.
    MenuHelper::processCommonError(errorCode, [](CommonErrorHelper::Type) {});
}
