/*
 * Searches for a player by a typed id. Entering wires the header's back button to this screen and
 * puts the player's own id into yourId. A click sends the field's text through RequestHelper;
 * success ends in onSearchUser, which just leaves the screen, and failure in onSearchUserFailed,
 * which shows a message or offers the common error dialog with searchUser as the retry.
 */
#include "game/screens/UI_IdSearch.h"

#include <string>

#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/RequestHelper.h"
#include "game/screens/FriendSearchKit.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_IdSearch, "", "Tovrin1.dll") {
    klass.Fields<&UI_IdSearch::userId, &UI_IdSearch::yourId>();
    klass.Method<&UI_IdSearch::onClick_IdSearch>();
    klass.Method<&UI_IdSearch::onClick_Back>();
}

void UI_IdSearch::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_IdSearch>(this), [](UI_IdSearch& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    FriendSearchKit::SearchText(yourId, FriendSearchKit::MyUserId());
    startFadeIn();
}

void UI_IdSearch::onClick_IdSearch() {
    searchUser();
}

void UI_IdSearch::searchUser() {
    // Made on the first search and reused by the later ones and by retries.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<UI_FriendSearch::Listener>(Obj<UI_IdSearch>(this));
    // An unassigned userId sends an empty id.
    RequestHelper::searchUser(m_Listener, FriendSearchKit::kSearchById,
                              userId != nullptr ? userId->text().ToUTF8() : std::string());
}

void UI_IdSearch::onSearchUser() {
    onClick_Back();
}

void UI_IdSearch::onSearchUserFailed(int errorCode) {
    // These six codes end in a plain message with no retry: 18 stops here, while 20 goes on to the
    // common helper.
    if (FriendSearchKit::Listed(errorCode, {15, 18, 19, 21, 186, 187})) {
        FriendSearchKit::SearchOk(u"Failed", u"Message_Friend_NoSearch");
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
