/*
 * Turns mission failure codes and message keys into dialogs, or into a jump to the title. Each
 * path first tries its static slot, and a filled slot takes the call over entirely. Answer is
 * built on Common, so PresentCommon intercepts it too, and its title choice passes through Title
 * and ReturnToTitle.
 */
#include "game/screens/mission/cMissionFlowErrors.h"

#include "engine/script/api/GameObject.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"

void cMissionFlowErrors::Common(int32_t code, Handler handler) {
    if (PresentCommon) {
        // The handler is moved away here, so the return must follow before the code below moves it
        // again.
        PresentCommon(code, std::move(handler));
        return;
    }
    const Obj<TavroEngine::GameObject> dialog = CommonErrorHelper::process(code, std::move(handler));
    if (dialog != nullptr)
        TavroEngine::Object::DontDestroyOnLoad(dialog);
}

void cMissionFlowErrors::Menu(int32_t code, Handler handler) {
    if (PresentCommon) {
        PresentCommon(code, std::move(handler));
        return;
    }
    MenuHelper::processCommonError(code, std::move(handler));
}

// onOk must hold a callable, since it is invoked untested; with no box it runs before this
// function returns.
void cMissionFlowErrors::Ok(const char* messageKey, std::function<void()> onOk) {
    if (PresentOk) {
        PresentOk(messageKey, std::move(onOk));
        return;
    }
    const Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        // Without the menus' box nobody can read the message: act as if it was confirmed.
        onOk();
        return;
    }
    // The click handler ignores which Selected value arrives, so any answer from the box runs
    // onOk.
    box->open(
        Localization::Get(System::String(u"Error_Message")), Localization::Get(System::String::FromUTF8(messageKey)),
        MessageBox::Kind::Ok, [onOk = std::move(onOk)](MessageBox::Selected) { onOk(); }, MessageBox::Selected::No,
        System::String(MessageBox::Default_Ok_Text), System::String(MessageBox::Default_Yes_Text),
        System::String(MessageBox::Default_No_Text));
}

void cMissionFlowErrors::Answer(int32_t code, std::function<void()> retry, std::function<void()> otherwise) {
    // Both callbacks are moved into the handler, which keeps them alive if the answer comes after
    // this function has returned.
    Common(code, [retry = std::move(retry), otherwise = std::move(otherwise)](Type type) {
        CommonErrorHelper::Route(
            type, retry, [] { Title(); }, otherwise);
    });
}

void cMissionFlowErrors::Title() {
    if (ReturnToTitle) {
        ReturnToTitle();
        return;
    }
    MenuHelper::changeSceneTitle();
}
