/*
 * Edits the player's name and holds the text and error rules shared with the comment editor.
 * onClick_Decide cleans the field, drops an empty one and calls changeName(), which refuses blank
 * text and sends the rest. Success goes back to the profile; failure shows a message from
 * FailureKey() or goes to the common error dialog with changeName() as the retry.
 */
#include "game/screens/UI_OthersChangeName.h"

#include "game/data/session/User.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/network/RequestHelper.h"
#include "game/screens/OthersProfileKit.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersChangeName, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersChangeName::name, &UI_OthersChangeName::maxNameLength, &UI_OthersChangeName::decideButton,
                 &UI_OthersChangeName::decideFilter>();
    klass.Method<&UI_OthersChangeName::onChange_Name>();
    klass.Method<&UI_OthersChangeName::onClick_Decide>();
    klass.Method<&UI_OthersChangeName::onClick_Restore>();
    klass.Method<&UI_OthersChangeName::onClick_Back>();
}

// Line breaks go first, so they do not use up the limit: "ab\r\ncd" with limit 3 becomes "abcd",
// then "abc". A negative limit means no cut, and 0 gives an empty text.
String UI_OthersChangeName::Cleaned(const String& text, int32_t limit) {
    String t = text.Replace(String(u"\r"), String::Empty()).Replace(String(u"\n"), String::Empty());
    if (limit >= 0 && t.Length() > limit)
        t = t.Substring(0, limit);
    return t;
}

// A key means the editor shows its own message and offers no retry; null hands the code to
// CommonErrorHelper. So 11 gives "Error_Ng_Word_Failed", while 12 gives null.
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
        name->set_value(OthersProfileKit::MyText(&User::Name));
    // Every visit starts with the button usable and the filter off.
    if (decideButton != nullptr)
        decideButton->set_enabled(true);
    if (decideFilter != nullptr)
        decideFilter->SetActive(false);
    startFadeIn();
}

// With the default limit of 11, a 13-unit name keeps its first 11. Cleaning a cleaned text gives
// the same text, so repeated calls do not shorten it further.
void UI_OthersChangeName::onChange_Name() {
    if (name != nullptr)
        name->set_value(Cleaned(name->value(), maxNameLength));
}

void UI_OthersChangeName::onClick_Decide() {
    // Cleaning comes before the length check, so a field of nothing but line breaks counts as
    // empty and is dropped without a message. A field of spaces passes here and meets RefusedBlank
    // in changeName().
    onChange_Name();
    if (OthersProfileKit::FieldOf(name).Length() == 0)
        return;
    Logger::info("Click => Decide");
    changeName();
}

// The blank check sits here and not in the click, so a retry, which skips onClick_Decide, is
// checked too.
void UI_OthersChangeName::changeName() {
    if (OthersProfileKit::RefusedBlank(name))
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_OthersChangeName>(this));
    RequestHelper::changeName(m_Listener, OthersProfileKit::FieldOf(name).ToUTF8());
}

void UI_OthersChangeName::onClick_Restore() {
    if (name != nullptr)
        name->set_value(OthersProfileKit::MyText(&User::Name));
}

void UI_OthersChangeName::onClick_Back() {
    OthersProfileKit::ProfileBack();
}

void UI_OthersChangeName::onChangeName() {
    OthersProfileKit::ProfileBack();
}

void UI_OthersChangeName::onChangeNameFailed(int errorCode) {
    Logger::error("===onChangeNameFailed===");
    if (const char16_t* key = FailureKey(errorCode)) {
        OthersProfileKit::ProfileError(key);
        return;
    }
    Obj<UI_OthersChangeName> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->changeName();
    });
}

// Defined here to use Cleaned() with the comment's own limit, 20 by default.
void UI_OthersChangeComment::onSubmit_InputComment() {
    if (comment != nullptr)
        comment->set_value(UI_OthersChangeName::Cleaned(comment->value(), maxCommentLength));
}

void UI_OthersChangeComment::onChangeSelfIntroductionFailed(int errorCode) {
    Logger::error("===onChangeSelfIntroductionFailed===");
    if (const char16_t* key = UI_OthersChangeName::FailureKey(errorCode)) {
        OthersProfileKit::ProfileError(key);
        return;
    }
    // The retry can run after the screen has gone, so it keeps a handle and tests it before
    // sending again.
    Obj<UI_OthersChangeComment> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->changeSelfIntroduction();
    });
}
