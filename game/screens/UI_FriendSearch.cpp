#include "game/screens/UI_FriendSearch.h"

#include <string>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Friend.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendSearch, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendSearch::parent, &UI_FriendSearch::scrollView, &UI_FriendSearch::yourId>();
    klass.Method<&UI_FriendSearch::onClick_FriendSearch>();
    klass.Method<&UI_FriendSearch::onClick_IdSearch>();
    klass.Method<&UI_FriendSearch::onClick_Back>();
    klass.Method<&UI_FriendSearch::onClick_FriendRequest>();
    klass.Method<&UI_FriendSearch::onCreate_Item>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_IdSearch, "", "Tovrin1.dll") {
    klass.Fields<&UI_IdSearch::userId, &UI_IdSearch::yourId>();
    klass.Method<&UI_IdSearch::onClick_IdSearch>();
    klass.Method<&UI_IdSearch::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OtherUser, "", "Tovrin1.dll") {
    klass.Fields<&UI_OtherUser::name, &UI_OtherUser::level, &UI_OtherUser::description, &UI_OtherUser::userIcon,
                 &UI_OtherUser::LastLogin>();
    klass.Method<&UI_OtherUser::onClick_ListOtherUser>();
}

namespace {
constexpr int32_t kSearchById = 0, kSearchRecommend = 1;

void SearchText(const Obj<TavroEngine::GameObject>& go, const String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
void SearchOk(const char16_t* caption, const char16_t* key) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String(caption), Localization::Get(key), MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}
String MyUserId() {
    const gv* g = gv::Instance();
    return String::FromUTF8(g != nullptr && g->My != nullptr ? g->My->UserId.value_or("") : "");
}
bool Listed(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}
} // namespace

// One listener for both screens: each holds its own, bound to itself.
class UI_FriendSearch::Listener : public Tovrin1::Network::SearchUserListener::IEventListener,
                                  public Tovrin1::Network::RequestFriendListener::IEventListener {
public:
    explicit Listener(Obj<UI_FriendSearch> search) : m_Search(std::move(search)) {}
    explicit Listener(Obj<UI_IdSearch> id) : m_Id(std::move(id)) {}
    void onSearchUser(Tovrin1::Network::SearchUserResponse*) override {
        if (m_Search != nullptr)
            m_Search->onSearchUser();
        else if (m_Id != nullptr)
            m_Id->onSearchUser();
    }
    void onSearchUserFailed(int code) override {
        if (m_Search != nullptr)
            m_Search->onSearchUserFailed(code);
        else if (m_Id != nullptr)
            m_Id->onSearchUserFailed(code);
    }
    void onRequestFriend(Tovrin1::Network::RequestFriendResponse*) override {
        if (m_Search != nullptr)
            m_Search->onRequestFriend();
    }
    void onRequestFriendFailed(int code) override {
        if (m_Search != nullptr)
            m_Search->onRequestFriendFailed(code);
    }

private:
    Obj<UI_FriendSearch> m_Search;
    Obj<UI_IdSearch> m_Id;
};

// ---- the user search --------------------------------------------------------------------------------------------

void UI_FriendSearch::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_FriendSearch>(this),
                                                                        [](UI_FriendSearch& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    PlaceholderList::ClearOf(parent);
    SearchText(yourId, MyUserId());
    const gv* g = gv::Instance();
    if (g != nullptr && g->OtherUserList != nullptr && !g->OtherUserList->empty()) {
        createOtherUserList();
        startFadeIn();
    } else {
        searchUser();
    }
}

void UI_FriendSearch::searchUser() {
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_FriendSearch>(this));
    RequestHelper::searchUser(m_Listener, kSearchRecommend, std::string());
}

void UI_FriendSearch::onSearchUser() {
    if (!gameObject()->activeInHierarchy())
        return;
    createOtherUserList();
    startFadeIn();
}

void UI_FriendSearch::createOtherUserList() {
    // Every user starts as a placeholder of the shared list; its row is made as it nears the view and told to the
    // screen as "onCreate_Item".
    m_Users.clear();
    const gv* g = gv::Instance();
    if (g != nullptr && g->OtherUserList != nullptr)
        for (const OtherUserProfile& u : *g->OtherUserList)
            m_Users.push_back(std::make_shared<OtherUserProfile>(u));
    const Obj<PlaceholderList> rows = PlaceholderList::Of(parent);
    if (rows == nullptr)
        return;
    const Obj<UI_FriendSearch> self(this);
    PlaceholderList::Rules rules;
    rules.make = [self](size_t i) {
        PlaceholderList::Made made;
        if (self == nullptr || i >= self->m_Users.size())
            return made;
        if (Obj<UI_OtherUser> row =
                UI_OtherUser::create(self->gameObject(), self->parent, self->m_Users[i], int32_t(i))) {
            made.object = row->gameObject();
            made.cell = Ref<System::Object>(row.Get());
        }
        return made;
    };
    rows->build(scrollView, m_Users.size(), std::move(rules), gameObject(), String(u"onCreate_Item"));
}

void UI_FriendSearch::onSearchUserFailed(int errorCode) {
    if (errorCode == 186) {
        SearchOk(u"Error", u"Error_User_Not_Exist");
        return;
    }
    Obj<UI_FriendSearch> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->searchUser();
    });
}

void UI_FriendSearch::onClick_FriendSearch() {
    PlaceholderList::ClearOf(parent);
    m_Users.clear();
    searchUser();
}

void UI_FriendSearch::onClick_IdSearch() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(u"Menu_Friend_IDSearch"), true);
}

void UI_FriendSearch::onClick_Back() {
    if (gv* g = gv::Instance())
        g->OtherUserList = nullptr;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_FriendSearch::onClick_FriendRequest(Obj<UI_OtherUser> row) {
    if (row == nullptr || row->OtherUser == nullptr)
        return;
    SelectedOtherUser = row->OtherUser;
    requestFriend();
}

void UI_FriendSearch::requestFriend() {
    if (SelectedOtherUser == nullptr)
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_FriendSearch>(this));
    RequestHelper::requestFriend(m_Listener, *SelectedOtherUser);
}

void UI_FriendSearch::onRequestFriend() {
    SearchOk(u"Success", u"Message_Friend_RequestSuccess");
}

void UI_FriendSearch::onRequestFriendFailed(int errorCode) {
    if (Listed(errorCode, {15, 18, 19, 21})) {
        SearchOk(u"Error", u"Error_Friend_RequestFailed");
        return;
    }
    Obj<UI_FriendSearch> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestFriend();
    });
}

// ---- the id search ----------------------------------------------------------------------------------------------

void UI_IdSearch::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_IdSearch>(this), [](UI_IdSearch& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    SearchText(yourId, MyUserId());
    startFadeIn();
}

void UI_IdSearch::onClick_IdSearch() {
    searchUser();
}

void UI_IdSearch::searchUser() {
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<UI_FriendSearch::Listener>(Obj<UI_IdSearch>(this));
    RequestHelper::searchUser(m_Listener, kSearchById, userId != nullptr ? userId->text().ToUTF8() : std::string());
}

void UI_IdSearch::onSearchUser() {
    onClick_Back();
}

void UI_IdSearch::onSearchUserFailed(int errorCode) {
    if (Listed(errorCode, {15, 18, 19, 21, 186, 187})) {
        SearchOk(u"Failed", u"Message_Friend_NoSearch");
        return;
    }
    Obj<UI_IdSearch> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->searchUser();
    });
}

void UI_IdSearch::onClick_Back() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// ---- a found user's row -----------------------------------------------------------------------------------------

Obj<UI_OtherUser> UI_OtherUser::create(const Obj<TavroEngine::GameObject>& target,
                                       const Obj<TavroEngine::GameObject>& parent,
                                       std::shared_ptr<OtherUserProfile> otherUser, int32_t index) {
    if (otherUser == nullptr)
        return nullptr;
    std::string digits = std::to_string(index);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    const String rowName = String::FromUTF8(digits + "_" + otherUser->UserId.value_or(""));
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_OtherUser"), rowName, parent, true);
    Obj<UI_OtherUser> row = go != nullptr ? go->GetComponent<UI_OtherUser>() : nullptr;
    if (row == nullptr)
        return row;
    row->SetData(*otherUser);
    row->Target = target;
    row->Parent = parent;
    row->Index = index;
    row->OtherUser = std::move(otherUser);
    return row;
}

void UI_OtherUser::SetData(const OtherUserProfile& u) {
    SearchText(name, String::FromUTF8(u.Name.value_or("")));
    SearchText(description, String::FromUTF8(u.Description.value_or("")));
    SearchText(level, String::Format(Localization::Get(u"Label_Menu_Friend_Level"),
                                     String::FromUTF8(std::to_string(u.Level))));
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    SearchText(LastLogin, UI_FriendListItem::ElapsedShort(now, u.LastLogin));
    if (userIcon != nullptr && u.UserIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(userIcon, u.UserIcon->AssetName().value_or(""));
}

void UI_OtherUser::onClick_ListOtherUser() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_FriendRequest"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
