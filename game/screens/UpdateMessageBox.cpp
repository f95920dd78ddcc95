/*
 * Fills, shows and closes a modal box, and passes the player's choice to one stored callback. ok()
 * and yesNo() both run through open(), which looks up the texts, stores the handler and the kind,
 * and turns on the matching button group. Buttons and keys end in close(selected), which hides the
 * box before it calls the handler. open() hides the tutorial step and close() shows it again,
 * unless IsTutorialNotHide is set.
 */
#include "game/screens/UpdateMessageBox.h"

#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(UpdateMessageBox::UpdateSelected, "", "UpdateMessageBox/UpdateSelected", "Tovrin1.dll") {
    klass.EnumValue("Yes", UpdateMessageBox::UpdateSelected::Yes);
    klass.EnumValue("No", UpdateMessageBox::UpdateSelected::No);
    klass.EnumValue("Ok", UpdateMessageBox::UpdateSelected::Ok);
}

TAVRO_REGISTER_SCRIPT_TYPE(UpdateMessageBox::UpdateKind, "", "UpdateMessageBox/UpdateKind", "Tovrin1.dll") {
    klass.EnumValue("YesNo", UpdateMessageBox::UpdateKind::YesNo);
    klass.EnumValue("Ok", UpdateMessageBox::UpdateKind::Ok);
}

// Handler, defaultSelect, BoxUpdateKind and IsTutorialNotHide are not registered: they are
// run-time state, set from code.
TAVRO_REGISTER_SCRIPT_CLASS(UpdateMessageBox, "", "Tovrin1.dll") {
    klass.Fields<&UpdateMessageBox::message, &UpdateMessageBox::storeMessage, &UpdateMessageBox::okLabel,
                 &UpdateMessageBox::yesLabel, &UpdateMessageBox::noLabel, &UpdateMessageBox::caption,
                 &UpdateMessageBox::yesNoObject, &UpdateMessageBox::confirmObject>();
    klass.Method<&UpdateMessageBox::onClick_Ok>();
    klass.Method<&UpdateMessageBox::onClick_Yes>();
    klass.Method<&UpdateMessageBox::onClick_No>();
    klass.Method<&UpdateMessageBox::onClick_Default>();
}

namespace {
void BoxSetText(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}
void BoxSetActive(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void BoxTutorialStep(bool show) {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    if (tutorial == nullptr)
        return;
    if (show)
        tutorial->showStep(true);
    else
        tutorial->hideStep();
}
} // namespace

void UpdateMessageBox::Start() {
    activate(false);
}

bool UpdateMessageBox::isShowing() {
    return gameObject()->activeSelf();
}

void UpdateMessageBox::set_Caption(const System::String& value) {
    BoxSetText(caption, value);
}
void UpdateMessageBox::set_Message(const System::String& value) {
    BoxSetText(message, value);
}

void UpdateMessageBox::open(const System::String& captionText, const System::String& messageText, UpdateKind kind,
                            ClickEventHandler handler, UpdateSelected select, const System::String& okText,
                            const System::String& yesText, const System::String& noText) {
    activate(true);
    set_Caption(Localization::Get(captionText));
    set_Message(Localization::Get(messageText));
    // Replaces a handler still waiting from an earlier open() without calling it.
    Handler = std::move(handler);
    BoxUpdateKind = kind;
    const bool isOk = kind == UpdateKind::Ok;
    if (isOk) {
        BoxSetText(okLabel, Localization::Get(okText));
    } else {
        BoxSetText(yesLabel, Localization::Get(yesText));
        BoxSetText(noLabel, Localization::Get(noText));
    }
    BoxSetActive(yesNoObject, !isOk);
    BoxSetActive(confirmObject, isOk);
    BoxSetText(storeMessage, Localization::Get(u"Label_App_Version_Move_Store_Message"));
    // An OK box ignores the select argument: with Yes passed in, the default still becomes Ok, as
    // that is its one button.
    defaultSelect = isOk ? UpdateSelected::Ok : select;
    if (!IsTutorialNotHide)
        BoxTutorialStep(false);
    // Modal: the kit's Return must not press the button behind the box again (its own keys answer it).
    UICamera::set_selectedObject(nullptr);
}

void UpdateMessageBox::ok(const System::String& captionText, const System::String& messageText,
                          const System::String& okText, ClickEventHandler handler, UpdateSelected select) {
    // open() does not read the Yes and No keys for an OK box; they only fill its parameters.
    open(captionText, messageText, UpdateKind::Ok, std::move(handler), select, okText, u"Label_UpdateMessageBox_Yes",
         u"Label_UpdateMessageBox_No");
}

void UpdateMessageBox::yesNo(const System::String& captionText, const System::String& messageText,
                             const System::String& yesText, const System::String& noText, ClickEventHandler handler,
                             UpdateSelected select) {
    open(captionText, messageText, UpdateKind::YesNo, std::move(handler), select, u"Label_UpdateMessageBox_Ok", yesText,
         noText);
}

void UpdateMessageBox::close(UpdateSelected selected) {
    activate(false);
    if (Handler) {
        // Held aside while it runs: a handler that opens the box again installs its own.
        ClickEventHandler handler = std::move(Handler);
        // A moved-from std::function is valid but its content is unspecified, so it is cleared by
        // hand; otherwise a later close() could find it set and call it.
        Handler = nullptr;
        handler(selected);
    } else {
        Logger::info("[UpdateMessageBox] No Target.");
    }
    if (!IsTutorialNotHide)
        BoxTutorialStep(true);
    // The flag is dropped on closing, so a caller that wants the tutorial step left alone has to
    // set it before each open().
    IsTutorialNotHide = false;
}

void UpdateMessageBox::close() {
    // defaultSelect plays no part here: a Yes/No box whose default is Yes still closes with No.
    close(BoxUpdateKind == UpdateKind::Ok ? UpdateSelected::Ok : UpdateSelected::No);
}

void UpdateMessageBox::DefaultEventHandler(UpdateSelected selected) {
    static constexpr const char* kNames[] = {"Yes", "No", "Ok"};
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and logs "?",
    // while 2 logs "Ok". The name table must keep the order of the enum.
    const auto index = static_cast<uint32_t>(selected);
    Logger::info(std::string("[UpdateMessageBox] Selected => ") + (index < 3 ? kNames[index] : "?"));
}
