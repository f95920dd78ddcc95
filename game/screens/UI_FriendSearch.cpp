/*
 * Lists players to befriend and sends a friend request to the one whose row is tapped. Entry
 * either uses a filled gv.OtherUserList or asks the server; both paths meet in
 * createOtherUserList, which copies the users into m_Users and lets the placeholder list make rows
 * from them by index. A tapped row sends its user to the screen by message; the screen keeps it in
 * SelectedOtherUser, where requestFriend finds it, also on a retry. The listener is made on first
 * use and kept. Going back sets the shared list to null.
 */
#include "game/screens/UI_FriendSearch.h"

#include <string>

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/RequestHelper.h"
#include "game/screens/FriendSearchKit.h"
#include "game/screens/UI_Friend_FriendList.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;

// onClick_FriendRequest and onCreate_Item are reached by name from strings in the code below, so
// renaming either means changing its string too.
TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendSearch, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendSearch::parent, &UI_FriendSearch::scrollView, &UI_FriendSearch::yourId>();
    klass.Method<&UI_FriendSearch::onClick_FriendSearch>();
    klass.Method<&UI_FriendSearch::onClick_IdSearch>();
    klass.Method<&UI_FriendSearch::onClick_Back>();
    klass.Method<&UI_FriendSearch::onClick_FriendRequest>();
    klass.Method<&UI_FriendSearch::onCreate_Item>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OtherUser, "", "Tovrin1.dll") {
    klass.Fields<&UI_OtherUser::name, &UI_OtherUser::level, &UI_OtherUser::description, &UI_OtherUser::userIcon,
                 &UI_OtherUser::LastLogin>();
    klass.Method<&UI_OtherUser::onClick_ListOtherUser>();
}

// ---- the user search --------------------------------------------------------------------------------------------

void UI_FriendSearch::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_FriendSearch>(this),
                                                                        [](UI_FriendSearch& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    // Cleared before either path is chosen: the server answers later, and rows from an earlier
    // visit must not stand there meanwhile.
    PlaceholderList::ClearOf(parent);
    FriendSearchKit::SearchText(yourId, FriendSearchKit::MyUserId());
    const gv* g = gv::Instance();
    // An empty list counts like a missing one, so a search that found nobody leads to a new server
    // search and not to a blank screen.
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
    RequestHelper::searchUser(m_Listener, FriendSearchKit::kSearchRecommend, std::string());
}

void UI_FriendSearch::onSearchUser() {
    // The answer can come after the player has moved to another menu; then nothing is built or
    // faded in.
    if (!gameObject()->activeInHierarchy())
        return;
    createOtherUserList();
    startFadeIn();
}

void UI_FriendSearch::createOtherUserList() {
    // Every user starts as a placeholder of the shared list; its row is made as it nears the view and told to the
    // screen as "onCreate_Item".
    m_Users.clear();
    // The users are copied, so rows and SelectedOtherUser keep theirs when gv.OtherUserList is
    // replaced or set to null.
    const gv* g = gv::Instance();
    if (g != nullptr && g->OtherUserList != nullptr)
        for (const ::OtherUser& u : *g->OtherUserList)
            m_Users.push_back(std::make_shared<::OtherUser>(u));
    const Obj<PlaceholderList> rows = PlaceholderList::Of(parent);
    if (rows == nullptr)
        return;
    const Obj<UI_FriendSearch> self(this);
    PlaceholderList::Rules rules;
    // Runs later than this method, as a row nears the view, so screen and index are checked again.
    // If onClick_FriendSearch has emptied m_Users meanwhile, even index 0 is out of range and an
    // empty Made is returned.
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
    // This code gets its own message and no retry. For the others the shared dialog receives a
    // callback that can repeat the search, and the callback checks that the screen still exists.
    if (errorCode == 186) {
        FriendSearchKit::SearchOk(u"Error", u"Error_User_Not_Exist");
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
    // With the list gone, the next onEnter asks the server again. onClick_IdSearch leaves the list
    // in place.
    if (gv* g = gv::Instance())
        g->OtherUserList = nullptr;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_FriendSearch::onClick_FriendRequest(Ref<RowMessage> otherUser) {
    // A message without a user stops here, so SelectedOtherUser is not overwritten with null.
    std::shared_ptr<::OtherUser> user = otherUser != nullptr ? otherUser->Row<::OtherUser>() : nullptr;
    if (user == nullptr)
        return;
    SelectedOtherUser = std::move(user);
    requestFriend();
}

// Takes the user from SelectedOtherUser and not from a parameter, so the retry after a failure can
// call it unchanged. A retry therefore goes to the user tapped last.
void UI_FriendSearch::requestFriend() {
    if (SelectedOtherUser == nullptr)
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_FriendSearch>(this));
    RequestHelper::requestFriend(m_Listener, *SelectedOtherUser);
}

void UI_FriendSearch::onRequestFriend() {
    FriendSearchKit::SearchOk(u"Success", u"Message_Friend_RequestSuccess");
}

void UI_FriendSearch::onRequestFriendFailed(int errorCode) {
    // These four codes end with a message; other codes go to the shared dialog, which can send the
    // request again.
    if (FriendSearchKit::Listed(errorCode, {15, 18, 19, 21})) {
        FriendSearchKit::SearchOk(u"Error", u"Error_Friend_RequestFailed");
        return;
    }
    Obj<UI_FriendSearch> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->requestFriend();
    });
}

// ---- the id search ----------------------------------------------------------------------------------------------

// ---- a found user's row -----------------------------------------------------------------------------------------

Obj<UI_OtherUser> UI_OtherUser::create(const Obj<TavroEngine::GameObject>& target,
                                       const Obj<TavroEngine::GameObject>& parent,
                                       std::shared_ptr<::OtherUser> otherUser, int32_t index) {
    if (otherUser == nullptr)
        return nullptr;
    // Padding keeps the names in list order when compared as text: 7 becomes "007" and 10 becomes
    // "010", while plain "10" would come before "7". An index of 1000 or more keeps its own
    // length.
    std::string digits = std::to_string(index);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    const String rowName = String::FromUTF8(digits + "_" + otherUser->UserId.value_or(""));
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_OtherUser"), rowName, parent, true);
    Obj<UI_OtherUser> row = go != nullptr ? go->GetComponent<UI_OtherUser>() : nullptr;
    if (row == nullptr)
        return row;
    // Must come before the std::move below, which leaves otherUser null.
    row->SetData(*otherUser);
    row->Target = target;
    row->Parent = parent;
    row->Index = index;
    row->OtherUser = std::move(otherUser);
    return row;
}

void UI_OtherUser::SetData(const ::OtherUser& u) {
    FriendSearchKit::SearchText(name, String::FromUTF8(u.Name.value_or("")));
    FriendSearchKit::SearchText(description, String::FromUTF8(u.Description.value_or("")));
    FriendSearchKit::SearchText(level, String::Format(Localization::Get(u"Label_Menu_Friend_Level"),
                                                      String::FromUTF8(std::to_string(u.Level))));
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    // Shares the friend list's wording of elapsed time, so a change to ElapsedShort shows on both
    // screens.
    FriendSearchKit::SearchText(LastLogin, UI_FriendListItem::ElapsedShort(now, u.LastLogin));
    if (userIcon != nullptr && u.UserIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(userIcon, u.UserIcon->AssetName().value_or(""));
}

void UI_OtherUser::onClick_ListOtherUser() {
    // The row passes on its own user, so a tap does not depend on the index or on what m_Users
    // holds by then.
    RowMessage::Send(Target, u"onClick_FriendRequest", OtherUser);
}
