/*
 * Shows the friend hub and turns each button tap into a stacked menu change through SelectStacked.
 */
#include "game/screens/UI_Friend.h"

#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Friend, "", "Tovrin1.dll") {
    klass.Method<&UI_Friend::onClick_FriendList>();
    klass.Method<&UI_Friend::onClick_FriendSearch>();
    klass.Method<&UI_Friend::onClick_IDSearch>();
    klass.Method<&UI_Friend::onClick_FriendAccept>();
    klass.Method<&UI_Friend::onClick_FriendRequest>();
    klass.Method<&UI_Friend::onClick_BulletinBoard>();
    klass.Method<&UI_Friend::onClick_InvitationCord>();
}

namespace {
// The menu names are plain strings that must match the menus' own names. They don't always follow
// the method's name: onClick_FriendAccept opens "Menu_Friend_AcceptList". With no MenuController
// the tap does nothing.
void SelectStacked(const char16_t* name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
} // namespace

void UI_Friend::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The header is one shared object, so the back button would otherwise stay as the last screen
    // left it.
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    // The fade-in starts at once, as this page has no data to wait for.
    startFadeIn();
}

void UI_Friend::onClick_FriendList() {
    SelectStacked(u"Menu_Friend_FriendList");
}
void UI_Friend::onClick_FriendSearch() {
    SelectStacked(u"Menu_Friend_FriendSearch");
}
void UI_Friend::onClick_IDSearch() {
    SelectStacked(u"Menu_Friend_IDSearch");
}
void UI_Friend::onClick_FriendAccept() {
    SelectStacked(u"Menu_Friend_AcceptList");
}
void UI_Friend::onClick_FriendRequest() {
    SelectStacked(u"Menu_Friend_RequestList");
}
void UI_Friend::onClick_BulletinBoard() {
    SelectStacked(u"Menu_Friend_BulletinBoard");
}
void UI_Friend::onClick_InvitationCord() {
    SelectStacked(u"Menu_Friend_InviteCode");
}
