/*
 * Runs the two friend request lists and the rows in them. Both screens read the same table through
 * ReadRequests and keep the rows of their own kind by IsReceive. A row's button sends the row to
 * its list by message name; the list notes the request in SelectedFriendRequest, makes the network
 * call, and its Listener brings the reply back to the screen. Approving goes out at once, while
 * rejecting, cancelling and buying friend slots are asked first. After an approval, rejection or
 * cancellation the table is read again and the rows are rebuilt, so a row is not changed in place.
 */
#include "game/screens/UI_FriendRequests.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/ShopMessageBox.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::FriendRequest;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_AcceptList, "", "Tovrin1.dll") {
    klass.Fields<&UI_AcceptList::parent, &UI_AcceptList::requestNum>();
    klass.Method<&UI_AcceptList::onClick_Back>();
    klass.Method<&UI_AcceptList::onClick_ExtendFriend>();
    // Rows send onClick_FriendApproval and onClick_FriendReject as strings, so a new name for
    // either handler has to be changed in the row's click method too.
    klass.Method<&UI_AcceptList::onClick_FriendApproval>();
    klass.Method<&UI_AcceptList::onClick_FriendReject>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_RequestList, "", "Tovrin1.dll") {
    klass.Fields<&UI_RequestList::parent, &UI_RequestList::requestNum>();
    klass.Method<&UI_RequestList::onClick_Back>();
    klass.Method<&UI_RequestList::onClick_FriendCancel>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendReceiveUser, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendReceiveUser::name, &UI_FriendReceiveUser::level, &UI_FriendReceiveUser::description,
                 &UI_FriendReceiveUser::userIcon, &UI_FriendReceiveUser::lastLogin,
                 &UI_FriendReceiveUser::approvalButton, &UI_FriendReceiveUser::cancelButton,
                 &UI_FriendReceiveUser::rejectButton>();
    klass.Method<&UI_FriendReceiveUser::onClick_Approval>();
    klass.Method<&UI_FriendReceiveUser::onClick_Cancel>();
    klass.Method<&UI_FriendReceiveUser::onClick_Reject>();
}

namespace {
String RequestKey(const char16_t* key) {
    return Localization::Get(key);
}
void RequestLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
void RequestText(const Obj<TavroEngine::GameObject>& go, const String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
// There is no callback, so nothing here waits for the player: onAcceptFriend, for one, goes
// straight on to read the list again.
void RequestOk(const String& caption, const String& message) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}
// onYes runs only for Yes, and any other answer ends the matter without a call. Caption and
// message are passed as finished text, the two button labels as localization keys.
void RequestAsk(const String& caption, const String& message, const char16_t* yesKey, const char16_t* noKey,
                std::function<void()> onYes) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            caption, message, MessageBox::Kind::YesNo,
            [onYes = std::move(onYes)](MessageBox::Selected s) {
                if (s == MessageBox::Selected::Yes && onYes)
                    onYes();
            },
            MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(yesKey), String(noKey));
}
// The rows are taken out of the grid before they go, so the next layout does not wake them.
void ClearRequestRows(const Obj<TavroEngine::GameObject>& grid) {
    if (grid == nullptr)
        return;
    Obj<TavroEngine::Transform> t = grid->transform();
    // The children are collected first because set_parent(nullptr) takes a row out of the grid and
    // moves the others down. With three rows, a loop that removed index 0 and then went on to
    // index 1 would skip the second row.
    std::vector<Obj<TavroEngine::GameObject>> children;
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        children.push_back(t->GetChild(i)->gameObject());
    for (const Obj<TavroEngine::GameObject>& child : children) {
        // Hidden at once, so the old row isn't seen beside the new ones while it waits to be
        // destroyed.
        child->SetActive(false);
        child->transform()->set_parent(nullptr);
        DelayedDestroy::destroy(child, 0);
    }
}
void BackToMenu() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
// Serves both screens, which need only an onGetFriendRequestList of their own. A failed read and a
// thrown System::Exception both end in that method with an empty list, so the screen still gets
// its fade-in; an empty page can therefore mean no requests or no reply.
template <class Screen> void ReadRequests(Screen* screen) {
    // The callbacks hold this handle and test it, since a reply may come after the screen has
    // gone.
    Obj<Screen> self(screen);
    try {
        RequestHelper::getFriendRequestList({[self](std::vector<FriendRequest> list) {
                                                 if (self != nullptr)
                                                     self->onGetFriendRequestList(std::move(list));
                                             },
                                             [self] {
                                                 if (self != nullptr)
                                                     self->onGetFriendRequestList({});
                                             }});
    } catch (const System::Exception&) {
        screen->onGetFriendRequestList({});
    }
}
} // namespace

// ---- received requests ------------------------------------------------------------------------------------------

class UI_AcceptList::Listener : public Tovrin1::Network::AcceptFriendListener::IEventListener,
                                public Tovrin1::Network::RequestRejectFriendListener::IEventListener,
                                public Tovrin1::Network::UseCrystalListener::IEventListener {
public:
    // One object takes the replies of three calls: accept, reject and the crystal purchase. Each
    // reply tests m_Screen first, as the screen may have gone while the call was under way.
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

// Made on first use and then shared by all calls of this screen, so m_Listener holds one listener
// however often a call is repeated.
std::shared_ptr<UI_AcceptList::Listener> UI_AcceptList::listener() {
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_AcceptList>(this));
    return m_Listener;
}

// Sets up the header and asks for the list, but doesn't start the fade-in: that waits for
// onGetFriendRequestList, so the page appears with its rows in place.
void UI_AcceptList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        // The header is shared between screens, so its back click is pointed at this screen before
        // the button is turned on.
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_AcceptList>(this), [](UI_AcceptList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    const gv* g = gv::Instance();
    // Without a session or a player both numbers are 0.
    const int64_t count = g != nullptr && g->My != nullptr ? g->My->FriendCount : 0;
    const int64_t limit = g != nullptr && g->My != nullptr ? g->My->LimitedFriendCount : 0;
    RequestLabel(requestNum, String::Format(RequestKey(u"Label_Menu_Friend_RequestNum"), count, limit));
    getFriendRequestList();
}

void UI_AcceptList::getFriendRequestList() {
    ReadRequests(this);
}

// The fade-in follows even when the list is empty or createFriendRequestList returned early. No
// other method of this class starts it, so tying it to a filled list would leave the page without
// one after a failed read.
void UI_AcceptList::onGetFriendRequestList(std::vector<FriendRequest> list) {
    createFriendRequestList(std::move(list));
    startFadeIn();
}

void UI_AcceptList::createFriendRequestList(std::vector<FriendRequest> list) {
    // A reply that arrives while the page is inactive changes neither the label nor the rows.
    if (!gameObject()->activeInHierarchy())
        return;
    // Counts the sent requests too, as the table holds them.
    RequestLabel(requestNum, String::FromUTF8(std::to_string(list.size())));
    ClearRequestRows(parent);
    // Each request is moved into its row's own shared object, after IsReceive has been read from
    // it. From a table of five with two received ones, two rows are made and the other three
    // entries are passed over.
    for (FriendRequest& r : list)
        if (r.IsReceive)
            UI_FriendReceiveUser::create(gameObject(), parent, std::make_shared<FriendRequest>(std::move(r)));
    // Laid out once, after the last row has been added.
    if (parent != nullptr)
        if (Obj<UIGrid> grid = parent->GetComponent<UIGrid>())
            grid->Reposition();
}

void UI_AcceptList::onClick_Back() {
    BackToMenu();
}

// Sends without asking first. The request is shared rather than borrowed from the row, so it
// outlives the row when the grid is cleared and is still there for a repeated call.
void UI_AcceptList::onClick_FriendApproval(Obj<UI_FriendReceiveUser> row) {
    if (row == nullptr || row->Request == nullptr)
        return;
    SelectedFriendRequest = row->Request;
    acceptFriend();
}

// Works from SelectedFriendRequest and not from a row, so the error callback can call it again
// with nothing but the screen. Only the request's Id goes out, whereas rejecting passes the whole
// request.
void UI_AcceptList::acceptFriend() {
    if (SelectedFriendRequest != nullptr)
        RequestHelper::acceptFriend(listener(), SelectedFriendRequest->Id);
}

// The message and the new read start together. The approved row stays on the page until the reply
// rebuilds the list.
void UI_AcceptList::onAcceptFriend() {
    RequestOk(String(u"Success"), RequestKey(u"Message_Friend_AcceptRequest"));
    getFriendRequestList();
}

// Sorts the failure into three cases. Codes 14 to 22, both ends included, say that the request no
// longer exists and leave the rows as they are; 189 goes on to the offer of more friend slots; the
// others, such as 13 or 23, go to the common error handling.
void UI_AcceptList::onAcceptFriendFailed(int errorCode) {
    if (errorCode >= 14 && errorCode <= 22) {
        RequestOk(String(u"Error"), RequestKey(u"Error_Friend_Request_Not_Exist"));
        return;
    }
    if (errorCode == 189) {
        onClick_ExtendFriend();
        return;
    }
    // The callback repeats the call for the request still held in SelectedFriendRequest, so the
    // player need not tap the row again.
    Obj<UI_AcceptList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->acceptFriend();
    });
}

void UI_AcceptList::onClick_FriendReject(Obj<UI_FriendReceiveUser> row) {
    if (row == nullptr || row->Request == nullptr)
        return;
    // Chosen before the question, because the Yes callback carries only the screen. After No the
    // choice stays set without being sent, and the next tap on a row replaces it.
    SelectedFriendRequest = row->Request;
    Obj<UI_AcceptList> self(this);
    // "Succes" as the confirmation has always been captioned.
    RequestAsk(String(u"Succes"),
               String::Format(RequestKey(u"Message_Friend_RequestRejectConfrim"),
                              String::FromUTF8(row->Request->Name.value_or(""))),
               u"Label_MessageBox_Yes", u"Label_MessageBox_No", [self] {
                   if (self != nullptr)
                       self->requestRejectFriend();
               });
}

void UI_AcceptList::requestRejectFriend() {
    if (SelectedFriendRequest != nullptr)
        RequestHelper::requestRejectFriend(listener(), *SelectedFriendRequest);
}

// As after an approval, the rows change only when this second read has been answered.
void UI_AcceptList::onRequestRejectFriend() {
    RequestOk(String(u"Success"), RequestKey(u"Message_Friend_RequestReject"));
    getFriendRequestList();
}

void UI_AcceptList::onRequestRejectFriendFailed(int errorCode) {
    if (errorCode == 190) {
        RequestOk(String(u"Error"), RequestKey(u"Message_CanNotAccept_OtherUserFriendListFull"));
        return;
    }
    if (errorCode == 189) {
        onClick_ExtendFriend();
        return;
    }
    Obj<UI_AcceptList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestRejectFriend();
    });
}

// Reached from its own button and from error code 189. The message is filled with the price first
// and the number of slots second, so a translated text has to keep those two places.
void UI_AcceptList::onClick_ExtendFriend() {
    Obj<UI_AcceptList> self(this);
    RequestAsk(
        RequestKey(u"Caption_ExtendFriend"),
        String::Format(RequestKey(u"Message_CanNotAccept_MyFriendListFull"), UseGemForExtendFriend, ExtendFriendCount),
        u"Confirm_ExtendFriend_Yes", u"Label_Menu_Cancel", [self] {
            // The purchase goes out with this screen's listener, which brings its result to
            // onUseCrystal or onUseCrystalFailed.
            if (self != nullptr)
                RequestHelper::useCrystal(self->listener(), int32_t(ShopMessageBox::Shop::ExtendFriend), nullptr);
        });
}

void UI_AcceptList::onUseCrystal() {
    // The request is not sent again: the player approves it once more.
    RequestOk(RequestKey(u"Caption_ExtendFriend_Success"),
              String::Format(RequestKey(u"Message_ExtendFriend_Success"), ExtendFriendCount));
}

void UI_AcceptList::onUseCrystalFailed(int errorCode) {
    // The dialog's Retry tells the player the request goes again: the slot purchase is sent again.
    Obj<UI_AcceptList> self(this);
    // Title leaves for the title scene and needs no screen, so only Retry tests self. Other
    // answers do nothing, and the purchase is not repeated.
    MenuHelper::processCommonError(errorCode, [self](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
        else if (type == CommonErrorHelper::Type::Retry && self != nullptr)
            RequestHelper::useCrystal(self->listener(), int32_t(ShopMessageBox::Shop::ExtendFriend), nullptr);
    });
}

// ---- sent requests ----------------------------------------------------------------------------------------------

class UI_RequestList::Listener : public Tovrin1::Network::RequestCancelFriendListener::IEventListener {
public:
    // Takes the replies of the cancel call alone, with the same test for a screen that has gone.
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

// Like the received list, this page leaves its fade-in to the list's reply. The number label isn't
// touched until then.
void UI_RequestList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_RequestList>(this),
                                                                        [](UI_RequestList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    getFriendRequestList();
}

void UI_RequestList::getFriendRequestList() {
    ReadRequests(this);
}

void UI_RequestList::onGetFriendRequestList(std::vector<FriendRequest> list) {
    // An inactive page keeps its old rows and label, but the fade-in below stands outside this
    // test and runs either way.
    if (gameObject()->activeInHierarchy()) {
        ClearRequestRows(parent);
        // The count is the whole table's, received and sent alike; the rows are the sent ones.
        RequestLabel(requestNum, String::FromUTF8(std::to_string(list.size())));
        // The count above is taken from the list's size, which moving requests out doesn't change.
        // From a table of five with three sent ones, the label shows 5 and three rows follow.
        for (FriendRequest& r : list)
            if (!r.IsReceive)
                UI_FriendReceiveUser::create(gameObject(), parent, std::make_shared<FriendRequest>(std::move(r)));
        if (parent != nullptr)
            if (Obj<UIGrid> grid = parent->GetComponent<UIGrid>())
                grid->Reposition();
    }
    startFadeIn();
}

void UI_RequestList::onClick_Back() {
    BackToMenu();
}

void UI_RequestList::onClick_FriendCancel(Obj<UI_FriendReceiveUser> row) {
    if (row == nullptr || row->Request == nullptr)
        return;
    SelectedFriendRequest = row->Request;
    // Asked first; No sends nothing and keeps the choice. "Succes" is the caption as the screens spell it.
    Obj<UI_RequestList> self(this);
    RequestAsk(String(u"Succes"),
               String::Format(RequestKey(u"Message_Friend_RequestCancelConfrim"),
                              String::FromUTF8(SelectedFriendRequest->Name.value_or(""))),
               u"Label_MessageBox_Yes", u"Label_MessageBox_No", [self] {
                   if (self != nullptr)
                       self->requestCancelFriend();
               });
}

// Called by the Yes answer and again by the error callback, both times with the stored request.
// The listener is made on the first call and kept for the later ones.
void UI_RequestList::requestCancelFriend() {
    if (SelectedFriendRequest == nullptr)
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_RequestList>(this));
    RequestHelper::requestCancelFriend(m_Listener, *SelectedFriendRequest);
}

// The cancelled row goes when the new read is answered, not before.
void UI_RequestList::onRequestCancelFriend() {
    RequestOk(String(u"Succes"), RequestKey(u"Message_Friend_RequestCancel"));
    getFriendRequestList();
}

void UI_RequestList::onRequestCancelFriendFailed(int errorCode) {
    // Only 13 counts as a vanished request here, while approving uses 14 to 22 for the same
    // message.
    if (errorCode == 13) {
        // Answered meanwhile: the stale row stays until the list is read again.
        RequestOk(String(u"Failed"), RequestKey(u"Error_Friend_Request_Not_Exist"));
        return;
    }
    // The choice is still set at this point, so the callback can send the same cancellation again.
    Obj<UI_RequestList> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestCancelFriend();
    });
}

// ---- a request's row --------------------------------------------------------------------------------------------

Obj<UI_FriendReceiveUser> UI_FriendReceiveUser::create(const Obj<TavroEngine::GameObject>& target,
                                                       const Obj<TavroEngine::GameObject>& parent,
                                                       std::shared_ptr<FriendRequest> request) {
    // Tested before the prefab is made, since the request's name is read for the new object and
    // SetData relies on a request being there.
    if (request == nullptr)
        return nullptr;
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_FriendReceiveUser"),
                                                            String::FromUTF8(request->Name.value_or("")), parent, true);
    Obj<UI_FriendReceiveUser> row = go != nullptr ? go->GetComponent<UI_FriendReceiveUser>() : nullptr;
    // A missing prefab or component gives null. Both lists ignore the result, so such a request
    // simply has no row.
    if (row == nullptr)
        return row;
    row->Target = target;
    row->SetData(std::move(request));
    return row;
}

// The request must not be null. Every button is set for either kind, so a row that is filled a
// second time shows no button of the earlier kind.
void UI_FriendReceiveUser::SetData(std::shared_ptr<FriendRequest> request) {
    Request = std::move(request);
    const bool received = Request->IsReceive;
    // The prefab's parts are optional: a missing button, text or icon is skipped and the rest is
    // still filled.
    if (approvalButton != nullptr)
        approvalButton->SetActive(received);
    if (rejectButton != nullptr)
        rejectButton->SetActive(received);
    if (cancelButton != nullptr)
        cancelButton->SetActive(!received);
    RequestText(name, String::FromUTF8(Request->Name.value_or("")));
    RequestText(description, String::FromUTF8(Request->Introduction.value_or("")));
    RequestText(level, String::Format(RequestKey(u"Label_Menu_Friend_Level"),
                                      String::FromUTF8(std::to_string(Request->Level))));
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    RequestText(lastLogin, setLastLoginText(now, Request->UpdateDate()));
    if (userIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(userIcon, Request->AssetName().value_or(""));
}

// Picks one unit and rounds down. 29 hours is past 23:59:59 and gives 1 day, 90 minutes is past
// 59:59 and gives 1 hour, and 45 minutes 30 seconds gives 45 minutes. The limits themselves belong
// to the smaller unit: exactly 23:59:59 is still 23 hours.
String UI_FriendReceiveUser::setLastLoginText(System::DateTime now, System::DateTime dateTime) {
    const System::TimeSpan d = now - dateTime;
    const System::TimeSpan day = System::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59);
    const System::TimeSpan hour = System::TimeSpan::FromSeconds(59 * 60 + 59);
    const char16_t* unit = d > day ? u"Menu_Friend_Day" : d > hour ? u"Menu_Friend_Hour" : u"Menu_Friend_Minute";
    // Hours() and Minutes() are parts of the span, not totals. They serve here because the tests
    // above have already ruled out a full day or a full hour.
    const int32_t n = d > day ? d.Days() : d > hour ? d.Hours() : d.Minutes();
    // Two steps: the number goes into the unit's text, and that text into the last-login label.
    return String::Format(RequestKey(u"Label_Menu_Friend_LastLogin"),
                          String::Format(RequestKey(unit), String::FromUTF8(std::to_string(n))));
}

// Sends the row itself, from which the list takes the request. The name must match the handler in
// UI_AcceptList; with DontRequireReceiver a target without such a handler is no error.
void UI_FriendReceiveUser::onClick_Approval() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_FriendApproval"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Handled by UI_RequestList, the list whose rows show this button.
void UI_FriendReceiveUser::onClick_Cancel() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_FriendCancel"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Handled by UI_AcceptList, which asks the player before anything is sent.
void UI_FriendReceiveUser::onClick_Reject() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_FriendReject"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
