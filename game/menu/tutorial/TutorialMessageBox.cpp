/*
 * Opens the message window or the filter window and brings taps and keys to one closing path. The
 * static openers find the instance, switch the window on, store Kind and Callback, and end in
 * opened(), which readies the keys. A click, or a key seen in Update, then calls close(false),
 * which hides both windows and runs the callback. Both windows share one Kind and one Callback, so
 * the latest opening decides for both. Without an instance the openers do nothing and the callback
 * they were given is not run.
 */
#include "game/menu/tutorial/TutorialMessageBox.h"

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAnchor.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/FormatArg.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(TutorialMessageBox, "", "Tovrin1.dll") {
    klass.Fields<&TutorialMessageBox::nameValue, &TutorialMessageBox::messageValue, &TutorialMessageBox::fillter,
                 &TutorialMessageBox::messageWindow, &TutorialMessageBox::messageWindowPositionAnchor,
                 &TutorialMessageBox::messageWindowButton, &TutorialMessageBox::iconFinger,
                 &TutorialMessageBox::messageWindowAnchor, &TutorialMessageBox::filterWindow,
                 &TutorialMessageBox::fiterIconFinger>();
    klass.Method<&TutorialMessageBox::onClick_Window>();
}

namespace {
void SetBoxPartActive(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
bool BoxPartShown(const Obj<TavroEngine::GameObject>& go) {
    // Looks at the whole hierarchy: a window switched on under an inactive parent does not count
    // as shown, and close then returns without running the callback.
    return go != nullptr && go->activeInHierarchy();
}
// The message label takes a key or a text already looked up (info and infoNoTap hand over the text): a text that is
// no key stays as it is, and is not reported as a missing key.
System::String Localized(const System::String& keyOrText) {
    return Localization::Exists(keyOrText) ? Localization::Get(keyOrText) : keyOrText;
}
} // namespace

void TutorialMessageBox::initialize() {
    SetBoxPartActive(messageWindow, false);
    SetBoxPartActive(filterWindow, false);
    // A tap on either window closes the box; wired here, so a layout needs no reference to this class.
    const Obj<UIButton> filterButton = filterWindow != nullptr ? filterWindow->GetComponent<UIButton>() : nullptr;
    // Either button may be missing and is then skipped. The filter window's button is taken from
    // the window object itself, the message window's from its own field.
    for (const Obj<UIButton>& button : {messageWindowButton, filterButton})
        if (button != nullptr)
            EventDelegate::Add(button->onClick, EventDelegate::Callback(this, &TutorialMessageBox::onClick_Window));
}

bool TutorialMessageBox::isOpen() const {
    return BoxPartShown(messageWindow) || BoxPartShown(filterWindow);
}

void TutorialMessageBox::close(bool isTemporary) {
    Logger::info("close()");
    // A repeated close finds both windows hidden and stops here, so it cannot reach a callback
    // that is still being kept.
    if (!isOpen())
        return;
    SetBoxPartActive(messageWindow, false);
    SetBoxPartActive(filterWindow, false);
    // After a temporary close the callback stays stored, but a window must be shown again before
    // another close can run it, because of the check above.
    if (!Callback || isTemporary)
        return;
    // The callback may open the box again (the next step) with a callback of its own, which then stays.
    TutorialMessageBoxCallback callback = std::move(Callback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. This has
    // to come before the call; clearing afterwards would erase the callback of a box opened by the
    // next step.
    Callback = nullptr;
    callback();
}

bool TutorialMessageBox::closesOnTap() const {
    // Kind starts as Tap and keeps its last value after a close, so it says nothing by itself
    // about a window being shown.
    return Kind == TutorialMessageBoxKind::Tap && isOpen();
}

void TutorialMessageBox::opened() {
    m_keys.shown();
    // The button tapped to reach the page (a tab of the common menu) stays the kit's selection otherwise, and the
    // kit's own Return would press it again under the page.
    MenuController::DialogOpened();
}

void TutorialMessageBox::Update() {
    // The order matters: take() is called only while a window that closes on a tap is shown, so a
    // NoTap message does not consume key presses.
    if (closesOnTap() && m_keys.take() != BoxKeys::Press::None) {
        Logger::info("Key => Window");
        close(false);
    }
}

// Kind is not checked here. show() disables the message window's button for a NoTap message, and
// that is what keeps taps from closing it.
void TutorialMessageBox::onClick_Window() {
    Logger::info("Click => Window");
    close(false);
}

void TutorialMessageBox::setName(const System::String& name) {
    SetBoxPartActive(messageWindow, true);
    // Unlike the message, the name goes straight to Localization::Get, so callers pass a key and
    // not finished text.
    if (nameValue != nullptr)
        nameValue->set_text(Localization::Get(name));
}

void TutorialMessageBox::setMessage(const System::String& m) {
    SetBoxPartActive(messageWindow, true);
    if (messageValue != nullptr)
        messageValue->set_text(Localized(m));
}

void TutorialMessageBox::setPosition(TutorialMessageBoxPosition kind) {
    if (messageWindowAnchor == nullptr)
        return;
    switch (kind) {
    case TutorialMessageBoxPosition::Top:
        messageWindowAnchor->side = UIAnchor::Side::Top;
        break;
    case TutorialMessageBoxPosition::Center:
        messageWindowAnchor->side = UIAnchor::Side::Center;
        break;
    case TutorialMessageBoxPosition::Bottom:
        messageWindowAnchor->side = UIAnchor::Side::Bottom;
        break;
    }
    const int32_t index = int32_t(kind);
    // The enum value is the list index, so Bottom (2) needs at least three entries. With a shorter
    // list or a null entry only the side changes, and the previous position and offsets remain.
    if (messageWindowPositionAnchor != nullptr && index >= 0 && index < messageWindowPositionAnchor->Count()) {
        if (const Obj<UIAnchor>& reference = (*messageWindowPositionAnchor)[index]; reference != nullptr) {
            messageWindowAnchor->transform()->set_localPosition(reference->transform()->localPosition());
            messageWindowAnchor->relativeOffset = reference->relativeOffset;
            messageWindowAnchor->pixelOffset = reference->pixelOffset;
        }
    }
    // Enabled last, so an anchor that was off starts with the new side, position and offsets
    // already in place.
    messageWindowAnchor->set_enabled(true);
}

void TutorialMessageBox::show(const System::String& name, const System::String& message, bool isFillter,
                              TutorialMessageBoxKind kind, TutorialMessageBoxCallback callback) {
    Obj<TutorialMessageBox> box = Instance();
    if (box == nullptr)
        return;
    SetBoxPartActive(box->messageWindow, true);
    SetBoxPartActive(box->fillter, isFillter);
    box->Kind = kind;
    box->setMessage(message);
    box->setName(name);
    // Replaces a callback still kept from an earlier opening or a temporary close; the old one is
    // dropped without being run.
    box->Callback = std::move(callback);
    SetBoxPartActive(box->iconFinger, kind == TutorialMessageBoxKind::Tap);
    // The button follows the kind just as the tap hint does. With NoTap both are off, and the
    // message stays until the program calls close.
    if (box->messageWindowButton != nullptr)
        box->messageWindowButton->set_isEnabled(kind == TutorialMessageBoxKind::Tap);
    box->opened();
}

void TutorialMessageBox::info(const System::String& name, const System::String& messageId,
                              TutorialMessageBoxCallback okEvent, TutorialMessageBoxPosition pos,
                              const std::vector<System::String>& args) {
    Obj<TutorialMessageBox> box = Instance();
    if (box == nullptr)
        return;
    // The arguments fill the placeholders by position: a text "Clear {0} of {1}" with args "2" and
    // "5" becomes "Clear 2 of 5". The finished text then passes through setMessage, which leaves
    // it alone unless it happens to be a key.
    std::vector<System::FormatArg> formatArgs(args.begin(), args.end());
    const System::String text =
        System::String::FormatArgs(Localization::Get(messageId), formatArgs.data(), int32_t(formatArgs.size()));
    box->setPosition(pos);
    show(name, text, true, TutorialMessageBoxKind::Tap, std::move(okEvent));
}

void TutorialMessageBox::infoNoTap(const System::String& name, const System::String& messageId,
                                   TutorialMessageBoxCallback okEvent, TutorialMessageBoxPosition pos) {
    Obj<TutorialMessageBox> box = Instance();
    if (box == nullptr)
        return;
    box->setPosition(pos);
    // No formatting takes place here, so a "{0}" in the localised text would be shown literally.
    show(name, Localization::Get(messageId), false, TutorialMessageBoxKind::NoTap, std::move(okEvent));
}

void TutorialMessageBox::showFilter(TutorialMessageBoxCallback callback) {
    Obj<TutorialMessageBox> box = Instance();
    if (box == nullptr)
        return;
    SetBoxPartActive(box->filterWindow, true);
    // Set explicitly because a preceding infoNoTap leaves Kind at NoTap, and closesOnTap would
    // then ignore the keys on the explanation page.
    box->Kind = TutorialMessageBoxKind::Tap;
    box->Callback = std::move(callback);
    SetBoxPartActive(box->fiterIconFinger, true);
    box->opened();
}
