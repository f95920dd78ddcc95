/*
 * Fills the id, name and comment labels from the player's User data on entry and sends the three
 * edit buttons to their menu pages. The texts come through OthersProfileKit, which gets the wanted
 * User member as a pointer, so another label needs just one more such call. Nothing is edited
 * here; the pages behind the buttons do that.
 */
#include "game/screens/UI_OthersProfile.h"

#include "game/data/session/User.h"
#include "game/screens/OthersProfileKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersProfile, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersProfile::userId, &UI_OthersProfile::name, &UI_OthersProfile::comment,
                 &UI_OthersProfile::license, &UI_OthersProfile::icon>();
    klass.Method<&UI_OthersProfile::onClick_ChangeIcon>();
    klass.Method<&UI_OthersProfile::onClick_ChangeComment>();
    klass.Method<&UI_OthersProfile::onClick_ChangeName>();
}

void UI_OthersProfile::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The same data as the user settings: a page of empty labels told nothing.
    OthersProfileKit::ProfileLabel(userId, OthersProfileKit::MyText(&User::UserId));
    OthersProfileKit::ProfileLabel(name, OthersProfileKit::MyText(&User::Name));
    OthersProfileKit::ProfileLabel(comment, OthersProfileKit::MyText(&User::Introduction));
    // Started after the labels are filled, so the page doesn't fade in with the texts of an
    // earlier visit.
    startFadeIn();
}
void UI_OthersProfile::onClick_ChangeIcon() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_SelectUserIcon");
}
void UI_OthersProfile::onClick_ChangeComment() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_ChangeComment");
}
void UI_OthersProfile::onClick_ChangeName() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_ChangeName");
}
