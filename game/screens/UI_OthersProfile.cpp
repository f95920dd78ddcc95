#include "game/screens/UI_OthersProfile.h"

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
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_UserSetting, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_UserSetting::Icon, &UI_Others_UserSetting::userId, &UI_Others_UserSetting::userName,
                 &UI_Others_UserSetting::comment>();
    klass.Method<&UI_Others_UserSetting::onClick_BackButton>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeName>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeIcon>();
    klass.Method<&UI_Others_UserSetting::onClick_ChangeComment>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersProfile, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersProfile::userId, &UI_OthersProfile::name, &UI_OthersProfile::comment,
                 &UI_OthersProfile::license, &UI_OthersProfile::icon>();
    klass.Method<&UI_OthersProfile::onClick_ChangeIcon>();
    klass.Method<&UI_OthersProfile::onClick_ChangeComment>();
    klass.Method<&UI_OthersProfile::onClick_ChangeName>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersChangeName, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersChangeName::name, &UI_OthersChangeName::maxNameLength, &UI_OthersChangeName::decideButton,
                 &UI_OthersChangeName::decideFilter>();
    klass.Method<&UI_OthersChangeName::onChange_Name>();
    klass.Method<&UI_OthersChangeName::onClick_Decide>();
    klass.Method<&UI_OthersChangeName::onClick_Restore>();
    klass.Method<&UI_OthersChangeName::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersChangeComment, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersChangeComment::comment, &UI_OthersChangeComment::maxCommentLength>();
    klass.Method<&UI_OthersChangeComment::onSubmit_InputComment>();
    klass.Method<&UI_OthersChangeComment::onClick_Decide>();
    klass.Method<&UI_OthersChangeComment::onClick_Restore>();
    klass.Method<&UI_OthersChangeComment::onClick_Back>();
}

namespace {
const User* Me() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->My.get() : nullptr;
}
String MyText(const NString User::*field) {
    const User* me = Me();
    return String::FromUTF8(me != nullptr ? (me->*field).value_or("") : "");
}
void ProfileLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
void ProfileSelect(const char16_t* name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
void ProfileBack() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
void ProfileError(const char16_t* key) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Error_Message"), Localization::Get(key), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"),
                  String(u"Label_MessageBox_No"));
}
String FieldOf(const Obj<UIInput>& field) {
    return field != nullptr ? field->value() : String::Empty();
}
// Blank: refused here (the field emptied), nothing sent.
bool RefusedBlank(const Obj<UIInput>& field) {
    if (MenuHelper::trimStringSpace(FieldOf(field)).Length() != 0)
        return false;
    ProfileError(u"Error_Input_String_Empty");
    if (field != nullptr)
        field->set_value(String::Empty());
    return true;
}
} // namespace

class UI_OthersChangeName::Listener : public Tovrin1::Network::ChangeNameListener::IEventListener,
                                      public Tovrin1::Network::ChangeSelfIntroductionListener::IEventListener {
public:
    explicit Listener(Obj<UI_OthersChangeName> name) : m_Name(std::move(name)) {}
    explicit Listener(Obj<UI_OthersChangeComment> comment) : m_Comment(std::move(comment)) {}
    void onChangeName(Tovrin1::Network::ChangeNameResponse*) override {
        if (m_Name != nullptr)
            m_Name->onChangeName();
    }
    void onChangeNameFailed(int code) override {
        if (m_Name != nullptr)
            m_Name->onChangeNameFailed(code);
    }
    void onChangeSelfIntroduction(Tovrin1::Network::ChangeSelfIntroductionResponse*) override {
        if (m_Comment != nullptr)
            m_Comment->onChangeSelfIntroduction();
    }
    void onChangeSelfIntroductionFailed(int code) override {
        if (m_Comment != nullptr)
            m_Comment->onChangeSelfIntroductionFailed(code);
    }

private:
    Obj<UI_OthersChangeName> m_Name;
    Obj<UI_OthersChangeComment> m_Comment;
};

// ---- user settings and profile ----------------------------------------------------------------------------------

void UI_Others_UserSetting::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Others_UserSetting>(this), [](UI_Others_UserSetting& s) { s.onClick_BackButton(); }));
        header->setCommonBackActive();
    }
    setUserData();
    startFadeIn();
}

void UI_Others_UserSetting::setUserData() {
    const User* me = Me();
    if (Icon != nullptr && me != nullptr && me->UserIcon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(Icon->gameObject(), me->UserIcon->AssetName().value_or(""));
    ProfileLabel(userId, MyText(&User::UserId));
    ProfileLabel(userName, MyText(&User::Name));
    ProfileLabel(comment, MyText(&User::Introduction));
}

void UI_Others_UserSetting::onClick_BackButton() {
    ProfileBack();
}
void UI_Others_UserSetting::onClick_ChangeName() {
    ProfileSelect(u"Menu_Others_ChangeName");
}
void UI_Others_UserSetting::onClick_ChangeIcon() {
    ProfileSelect(u"Menu_Others_SelectUserIcon");
}
void UI_Others_UserSetting::onClick_ChangeComment() {
    ProfileSelect(u"Menu_Others_ChangeComment");
}

void UI_OthersProfile::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The same data as the user settings: a page of empty labels told nothing.
    ProfileLabel(userId, MyText(&User::UserId));
    ProfileLabel(name, MyText(&User::Name));
    ProfileLabel(comment, MyText(&User::Introduction));
    startFadeIn();
}
void UI_OthersProfile::onClick_ChangeIcon() {
    ProfileSelect(u"Menu_Others_SelectUserIcon");
}
void UI_OthersProfile::onClick_ChangeComment() {
    ProfileSelect(u"Menu_Others_ChangeComment");
}
void UI_OthersProfile::onClick_ChangeName() {
    ProfileSelect(u"Menu_Others_ChangeName");
}

// ---- the name editor --------------------------------------------------------------------------------------------

String UI_OthersChangeName::Cleaned(const String& text, int32_t limit) {
    String t = text.Replace(String(u"\r"), String::Empty()).Replace(String(u"\n"), String::Empty());
    if (limit >= 0 && t.Length() > limit)
        t = t.Substring(0, limit);
    return t;
}

const char16_t* UI_OthersChangeName::FailureKey(int errorCode) {
    switch (errorCode) {
    case 11:
        return u"Error_Ng_Word_Failed";
    case 43:
        return u"Error_Stamina_Update_Failed";
    case 227:
        return u"Error_Input_String_Empty";
    case 231:
        return u"Error_Invalid_Word";
    default:
        return nullptr;
    }
}

void UI_OthersChangeName::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_OthersChangeName>(this), [](UI_OthersChangeName& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    if (name != nullptr)
        name->set_value(MyText(&User::Name));
    if (decideButton != nullptr)
        decideButton->set_enabled(true);
    if (decideFilter != nullptr)
        decideFilter->SetActive(false);
    startFadeIn();
}

void UI_OthersChangeName::onChange_Name() {
    if (name != nullptr)
        name->set_value(Cleaned(name->value(), maxNameLength));
}

void UI_OthersChangeName::onClick_Decide() {
    onChange_Name();
    if (FieldOf(name).Length() == 0)
        return;
    Logger::info("Click => Decide");
    changeName();
}

void UI_OthersChangeName::changeName() {
    if (RefusedBlank(name))
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_OthersChangeName>(this));
    RequestHelper::changeName(m_Listener, FieldOf(name).ToUTF8());
}

void UI_OthersChangeName::onClick_Restore() {
    if (name != nullptr)
        name->set_value(MyText(&User::Name));
}

void UI_OthersChangeName::onClick_Back() {
    ProfileBack();
}

void UI_OthersChangeName::onChangeName() {
    ProfileBack();
}

void UI_OthersChangeName::onChangeNameFailed(int errorCode) {
    Logger::error("===onChangeNameFailed===");
    if (const char16_t* key = FailureKey(errorCode)) {
        ProfileError(key);
        return;
    }
    Obj<UI_OthersChangeName> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->changeName();
    });
}

// ---- the comment editor -----------------------------------------------------------------------------------------

void UI_OthersChangeComment::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_OthersChangeComment>(this), [](UI_OthersChangeComment& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    if (comment != nullptr)
        comment->set_value(MyText(&User::Introduction));
    startFadeIn();
}

void UI_OthersChangeComment::onSubmit_InputComment() {
    if (comment != nullptr)
        comment->set_value(UI_OthersChangeName::Cleaned(comment->value(), maxCommentLength));
}

void UI_OthersChangeComment::onClick_Decide() {
    Logger::info("Click => Decide");
    changeSelfIntroduction();
}

void UI_OthersChangeComment::changeSelfIntroduction() {
    if (RefusedBlank(comment))
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<UI_OthersChangeName::Listener>(Obj<UI_OthersChangeComment>(this));
    RequestHelper::changeSelfIntroduction(m_Listener, FieldOf(comment).ToUTF8());
}

void UI_OthersChangeComment::onClick_Restore() {
    if (comment != nullptr)
        comment->set_value(MyText(&User::Introduction));
}

void UI_OthersChangeComment::onClick_Back() {
    ProfileBack();
}

void UI_OthersChangeComment::onChangeSelfIntroduction() {
    ProfileBack();
}

void UI_OthersChangeComment::onChangeSelfIntroductionFailed(int errorCode) {
    Logger::error("===onChangeSelfIntroductionFailed===");
    if (const char16_t* key = UI_OthersChangeName::FailureKey(errorCode)) {
        ProfileError(key);
        return;
    }
    Obj<UI_OthersChangeComment> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->changeSelfIntroduction();
    });
}
