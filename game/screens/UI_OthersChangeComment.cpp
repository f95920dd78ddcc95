/*
 * Edits the player's introduction text. Entering and onClick_Restore both fill the field from
 * User::Introduction, and onClick_Decide sends it through changeSelfIntroduction(), which is also
 * the retry after a failure. onSubmit_InputComment and onChangeSelfIntroductionFailed are defined
 * in UI_OthersChangeName.cpp, beside the helpers they share with the name editor.
 */
#include "game/screens/UI_OthersChangeComment.h"

#include "game/data/session/User.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/network/RequestHelper.h"
#include "game/screens/OthersProfileKit.h"
#include "game/uikit/UIInput.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersChangeComment, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersChangeComment::comment, &UI_OthersChangeComment::maxCommentLength>();
    klass.Method<&UI_OthersChangeComment::onSubmit_InputComment>();
    klass.Method<&UI_OthersChangeComment::onClick_Decide>();
    klass.Method<&UI_OthersChangeComment::onClick_Restore>();
    klass.Method<&UI_OthersChangeComment::onClick_Back>();
}

void UI_OthersChangeComment::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_OthersChangeComment>(this), [](UI_OthersChangeComment& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    if (comment != nullptr)
        comment->set_value(OthersProfileKit::MyText(&User::Introduction));
    startFadeIn();
}

void UI_OthersChangeComment::onClick_Decide() {
    Logger::info("Click => Decide");
    changeSelfIntroduction();
}

// Reads the field anew on each call, so a retry sends what the field holds then. Length and line
// breaks are not touched here; onSubmit_InputComment does that.
void UI_OthersChangeComment::changeSelfIntroduction() {
    // Also covers the retry; a refused text leaves the screen open and sends nothing.
    if (OthersProfileKit::RefusedBlank(comment))
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<UI_OthersChangeName::Listener>(Obj<UI_OthersChangeComment>(this));
    RequestHelper::changeSelfIntroduction(m_Listener, OthersProfileKit::FieldOf(comment).ToUTF8());
}

// Drops the typed text for the stored one without sending anything.
void UI_OthersChangeComment::onClick_Restore() {
    if (comment != nullptr)
        comment->set_value(OthersProfileKit::MyText(&User::Introduction));
}

void UI_OthersChangeComment::onClick_Back() {
    OthersProfileKit::ProfileBack();
}

void UI_OthersChangeComment::onChangeSelfIntroduction() {
    OthersProfileKit::ProfileBack();
}
