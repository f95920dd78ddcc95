/*
 * Fills the player's icon and three labels from the session's user each time the screen is
 * entered, then fades in. Nothing is cached here, so coming back through onEnter reads the current
 * values again. The data and the moves between pages come from OthersProfileKit, so the click
 * methods only name the menu to open.
 */
#include "game/screens/UI_Others_UserSetting.h"

#include "game/data/session/User.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/screens/OthersProfileKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_UserSetting, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_UserSetting::Icon, &UI_Others_UserSetting::userId, &UI_Others_UserSetting::userName,
                 &UI_Others_UserSetting::comment>();
    klass.Method<&UI_Others_UserSetting::onClick_BackButton>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeName>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeIcon>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeComment>();
}

void UI_Others_UserSetting::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        // The header's back button runs the same method as the screen's own one, so both routes
        // leave alike. Without a header this step is skipped.
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Others_UserSetting>(this), [](UI_Others_UserSetting& s) { s.onClick_BackButton(); }));
        header->setCommonBackActive();
    }
    setUserData();
    startFadeIn();
}

void UI_Others_UserSetting::setUserData() {
    const User* me = OthersProfileKit::Me();
    // The icon needs a bound sprite, a user and that user's icon row; with one of them null the
    // sprite is left as it was, while the labels below are still filled.
    if (Icon != nullptr && me != nullptr && me->UserIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(Icon->gameObject(), me->UserIcon->AssetName().value_or(""));
    OthersProfileKit::ProfileLabel(userId, OthersProfileKit::MyText(&User::UserId));
    OthersProfileKit::ProfileLabel(userName, OthersProfileKit::MyText(&User::Name));
    OthersProfileKit::ProfileLabel(comment, OthersProfileKit::MyText(&User::Introduction));
}

void UI_Others_UserSetting::onClick_BackButton() {
    OthersProfileKit::ProfileBack();
}

void UI_Others_UserSetting::onClick_ChangeName() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_ChangeName");
}

void UI_Others_UserSetting::onClick_ChangeIcon() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_SelectUserIcon");
}

void UI_Others_UserSetting::onClick_ChangeComment() {
    OthersProfileKit::ProfileSelect(u"Menu_Others_ChangeComment");
}
