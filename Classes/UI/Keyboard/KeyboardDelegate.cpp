/*
 * Runs text entry as a small state machine around one shared instance. A show request fills an
 * editor at once, but the editor joins the game view only in a later turn of the main queue; the
 * keyboard's notifications then place it, unhide it and keep the active flag. Hiding takes the
 * editor down and marks the input done, while the text stays readable. The plain functions at the
 * end forward to the instance: showing and setting text create it, the others answer with defaults
 * when there is none.
 */
#include "Classes/UI/Keyboard/KeyboardDelegate.h"

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "engine/core/log/Log.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/RunLoop.h"

namespace {

constexpr const char* kSource = "Classes/UI/Keyboard";

KeyboardDelegate* s_Instance = nullptr;
ios::View* s_EngineView = nullptr;
// The setting outlives the instance. The changed flag makes the next updateInputHidden work out
// the hidden state again, once.
bool s_HideInputSetting = false;
bool s_HideInputChanged = false;

void ReportAssertion(const char* message, int line) {
    DebugStringToFile(message, 0, kSource, line, kAssert, 0, 0);
}

} // namespace

void KeyboardDelegate::Initialize() {
    if (s_Instance != nullptr) {
        ReportAssertion("[KeyboardDelegate Initialize] called after creating keyboard", 94);
        return;
    }
    s_Instance = new KeyboardDelegate();
}

KeyboardDelegate* KeyboardDelegate::Instance() {
    if (s_Instance == nullptr)
        Initialize();
    return s_Instance;
}

KeyboardDelegate* KeyboardDelegate::Existing() {
    return s_Instance;
}

// The static is cleared before the delete, so code reached from the destructor finds no instance
// through Existing.
void KeyboardDelegate::Destroy() {
    KeyboardDelegate* instance = s_Instance;
    s_Instance = nullptr;
    delete instance;
}

// The pointer is borrowed: set it to null before the view goes away, and the lookup falls back to
// the application's game view.
void KeyboardDelegate::SetEngineView(ios::View* view) {
    s_EngineView = view;
}

void KeyboardDelegate::SetInputHiddenSetting(bool hidden) {
    s_HideInputSetting = hidden;
    s_HideInputChanged = true;
}

ios::View* KeyboardDelegate::EngineView() {
    if (s_EngineView != nullptr)
        return s_EngineView;
    TavroAppController* controller = TavroAppController::Current();
    return controller != nullptr ? controller->tavroView() : nullptr;
}

// Both editors and both bars are built once and reused by every show, which only picks between
// them. The views refer to each other by plain pointers, so they have to live and die together
// with this object.
KeyboardDelegate::KeyboardDelegate() {
    using namespace ios;
    if (s_Instance != nullptr)
        ReportAssertion("You can have only one instance of KeyboardDelegate", 109);
    m_ViewToolbar = std::make_unique<Toolbar>(MakeRect(0, 0, 0, 48));

    m_TextView = std::make_unique<TextInputView>(Rect{}, true);
    m_TextView->SetFontSize(18.0f);
    m_TextView->SetHidden(true);
    m_TextView->SetInputAccessoryView(m_ViewToolbar.get());

    m_FieldToolbar = std::make_unique<Toolbar>(Rect{});
    m_FieldToolbar->SetHidden(true);

    m_TextField = std::make_unique<TextInputView>(MakeRect(0, 0, 0, 30), false);
    m_TextField->SetBorderStyle(3);     // rounded rectangle
    m_TextField->SetFontSize(20.0f);
    m_TextField->SetClearButtonMode(1); // while editing
    m_TextField->SetShouldReturn([this]() { return textFieldShouldReturn(); });

    // The button actions capture this, which holds because the bars belong to the same object.
    m_ViewToolbar->SetItems({BarButtonItem{BarButtonItem::Kind::kDone, [this]() { textInputDone(); }, nullptr},
                             BarButtonItem{BarButtonItem::Kind::kCancel, [this]() { textInputCancel(); }, nullptr}});
    m_FieldToolbar->SetItems({BarButtonItem{BarButtonItem::Kind::kCustom, nullptr, m_TextField.get()},
                              BarButtonItem{BarButtonItem::Kind::kDone, [this]() { textInputDone(); }, nullptr},
                              BarButtonItem{BarButtonItem::Kind::kCancel, [this]() { textInputCancel(); }, nullptr}});

    // Registered with this as the owner, so the destructor can drop all three observers in one
    // call.
    NotificationCenter& center = NotificationCenter::Default();
    center.AddObserver(kKeyboardDidShowNotification, nullptr, [this](const Notification& n) { keyboardDidShow(n); },
                       this);
    center.AddObserver(kKeyboardWillHideNotification, nullptr, [this](const Notification& n) { keyboardWillHide(n); },
                       this);
    center.AddObserver(kKeyboardDidChangeFrameNotification, nullptr,
                       [this](const Notification& n) { keyboardDidChangeFrame(n); }, this);
}

KeyboardDelegate::~KeyboardDelegate() {
    // Observers go first: giving up first responder below can make the keyboard hide, and its
    // notification must not reach an object that is being destroyed.
    ios::NotificationCenter::Default().RemoveObserversOwnedBy(this);
    setEditorTouchesIgnored(false);
    if (m_InputView != nullptr)
        static_cast<ios::TextInputView*>(m_InputView)->ResignFirstResponder();
    if (m_EditView != nullptr)
        m_EditView->RemoveFromSuperview();
    // The field sits in its bar: take it out before either goes.
    m_FieldToolbar->SetItems({});
}

ios::View* KeyboardDelegate::inputView() const {
    return m_InputView;
}

void KeyboardDelegate::setEditorTouchesIgnored(bool ignored) {
    // Touches on the input bar, the field in it or the multi-line editor are theirs, never the game's: the hit view
    // is the one the tracking compares, so the field is named besides its bar.
    const ios::View* views[] = {m_EditView, m_InputView, m_Multiline ? m_ViewToolbar.get() : nullptr};
    for (const ios::View* view : views) {
        if (view == nullptr)
            continue;
        if (ignored)
            IosSetTouchView(view, kViewTouchesIgnored);
        else
            IosRemoveTouchView(view);
    }
}

void KeyboardDelegate::show(const KeyboardShowParam& param) {
    // Takes the old editor down while the fields still describe it; everything below overwrites
    // them.
    if (m_Active)
        hide();
    // Kept as a copy, because getText returns it after a cancel. A null text counts as empty.
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    m_KeyboardType = param.keyboardType;

    ios::TextInputView* editor = m_Multiline ? m_TextView.get() : m_TextField.get();
    if (!m_Multiline)
        editor->SetPlaceholder(param.placeholder != nullptr ? param.placeholder : "");
    editor->SetText(m_InitialText);
    ios::TextInputTraits& traits = editor->Traits();
    traits.keyboardType = param.keyboardType;
    traits.autocorrectionType = param.autocorrectionType;
    traits.secureTextEntry = param.secure;
    traits.keyboardAppearance = param.keyboardAppearance;
    m_InputView = editor;
    m_EditView = m_Multiline ? static_cast<ios::View*>(m_TextView.get()) : m_FieldToolbar.get();

    // Needs the new m_KeyboardType, since only some types may hide their input.
    shouldHideInput(s_HideInputSetting);
    // Reset after the hide above, which sets m_Done. The input counts as active from here on,
    // before anything is on screen.
    m_Done = false;
    m_Canceled = false;
    m_Active = true;

    // The editor comes up in a later turn of the main queue, as the system's would.
    KeyboardDelegate* self = this;
    ios::RunLoop::Main().Async([self]() {
        // The instance is compared first, so a destroyed one is never dereferenced. The flags skip
        // an input that was hidden before this turn came; after two quick shows both turns bring
        // up the latest editor.
        if (s_Instance == self && self->m_Active && !self->m_Done)
            self->showUI();
    });
}

void KeyboardDelegate::showUI() {
    if (m_EditView == nullptr || m_InputView == nullptr)
        return;
    // Stays hidden until a keyboard notification gives a frame; positionInput then places it and
    // updateInputHidden reveals it, so it is not seen at a stale position.
    m_EditView->SetHidden(true);
    setEditorTouchesIgnored(true);
    if (ios::View* engine = EngineView())
        engine->AddSubview(m_EditView);
    else
        WarningString("Keyboard: there is no game view to show the input in");
    // Comes after joining the view tree, as UIKit lets a view become first responder only inside a
    // window.
    static_cast<ios::TextInputView*>(m_InputView)->BecomeFirstResponder();
}

// Takes the views down without touching m_Done or m_Canceled, which lets a rotation use it as well
// as hide.
void KeyboardDelegate::hideUI() {
    if (m_InputView != nullptr)
        static_cast<ios::TextInputView*>(m_InputView)->ResignFirstResponder();
    if (m_EditView != nullptr) {
        m_EditView->RemoveFromSuperview();
        m_EditView->SetHidden(true);
    }
    setEditorTouchesIgnored(false);
}

// Leaves m_Active alone: the keyboard's hide notification leads to systemHideKeyboard, which works
// it out again.
void KeyboardDelegate::hide() {
    hideUI();
    m_Done = true;
}

bool KeyboardDelegate::textFieldShouldReturn() {
    hide();
    return true;
}

void KeyboardDelegate::textInputDone() {
    hide();
}

void KeyboardDelegate::textInputCancel() {
    // From here getText gives the text passed to show, whatever was typed.
    m_Canceled = true;
    hide();
}

void KeyboardDelegate::systemHideKeyboard() {
    // Stays active if the editor still has the focus, for instance when only the keyboard's frame
    // moved off the view.
    m_Active = m_InputView != nullptr && static_cast<ios::TextInputView*>(m_InputView)->IsFirstResponder();
    if (m_EditView != nullptr)
        m_EditView->SetHidden(true);
    // With the editor hidden too, queryArea now reports an empty rectangle.
    m_Area = ios::Rect{};
}

ios::Rect KeyboardDelegate::KeyboardFrameInEngineView(const ios::Notification& notification) const {
    ios::Rect frame = notification.hasKeyboardFrame ? notification.keyboardFrameEnd : ios::Rect{};
    ios::View* engine = EngineView();
    // A null source view means window coordinates, as in UIKit. Without a game view the frame is
    // returned unconverted.
    return engine != nullptr ? engine->ConvertRectFromView(frame, nullptr) : frame;
}

void KeyboardDelegate::keyboardDidShow(const ios::Notification& notification) {
    // The keyboard's frame is part of the notification's user info: with other user info but no frame the input is
    // placed by a zero rectangle.
    const bool hasUserInfo = notification.hasKeyboardFrame || !notification.userInfo.empty();
    if (!hasUserInfo || m_InputView == nullptr)
        return;
    const ios::Rect frame = KeyboardFrameInEngineView(notification);
    positionInput(frame, frame.origin.x, frame.origin.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardWillHide(const ios::Notification& notification) {
    (void)notification;
    systemHideKeyboard();
}

void KeyboardDelegate::keyboardDidChangeFrame(const ios::Notification& notification) {
    m_Active = true;
    const ios::Rect frame = KeyboardFrameInEngineView(notification);
    ios::View* engine = EngineView();
    const float viewHeight = engine != nullptr ? engine->Bounds().size.height : 0.0f;
    // A keyboard whose top is at or below the view's bottom counts as hidden: in a view 480 high,
    // y 480 hides and y 264 places the input. Without a game view the height is 0, so any y from 0
    // up hides.
    if (frame.origin.y >= viewHeight)
        systemHideKeyboard();
    else
        positionInput(frame, frame.origin.x, frame.origin.y);
}

// Puts the input directly above the keyboard's top edge y. For a 320x216 keyboard at y 264 the
// text view starts at 189 when it is 75 high; with a 20-point status bar the field's bar starts at
// 264 - 48 - 20 = 196 and the field is 320 - 154 = 166 wide.
void KeyboardDelegate::positionInput(const ios::Rect& keyboard, float x, float y) {
    if (m_Multiline) {
        const float height = GetDeviceDpi() > 300.0f ? 75.0f : 100.0f;
        m_TextView->SetFrame(ios::MakeRect(0, y - height, keyboard.size.width, height));
    } else {
        ios::Application* app = ios::Application::Shared();
        const float statusBar = app != nullptr ? static_cast<float>(static_cast<int>(app->StatusBarHeight())) : 0.0f;
        m_FieldToolbar->SetFrame(ios::MakeRect(0, y - 48.0f - statusBar, keyboard.size.width, 48.0f));
        const ios::Rect field = m_TextField->Frame();
        // Room for Done and Cancel; a keyboard narrower than them (a zero frame) leaves the field no width, not less.
        const float width = keyboard.size.width > 154.0f ? keyboard.size.width - 154.0f : 0.0f;
        m_TextField->SetFrame(ios::Rect{field.origin, ios::Size{width, field.size.height}});
    }
    // Holds the keyboard alone; queryArea adds the input bar when asked.
    m_Area = ios::MakeRect(x, y, keyboard.size.width, keyboard.size.height);
    updateInputHidden();
}

void KeyboardDelegate::shouldHideInput(bool hide) {
    const int type = m_KeyboardType;
    // Other keyboard types keep their input visible even when the setting asks to hide it.
    m_InputHidden = hide && (type == 0 || type == 1 || type == 2 || type == 3 || type == 7);
}

void KeyboardDelegate::updateInputHidden() {
    if (s_HideInputChanged) {
        shouldHideInput(s_HideInputSetting);
        s_HideInputChanged = false;
    }
    m_TextField->Traits().returnKeyType = m_InputHidden ? 9 : 0;
    // While rotating the views keep the visibility they were given by hideUI and showUI.
    if (m_Rotating)
        return;
    if (m_Multiline)
        m_ViewToolbar->SetHidden(m_InputHidden);
    if (m_EditView != nullptr)
        m_EditView->SetHidden(m_InputHidden);
}

ios::Rect KeyboardDelegate::queryArea() const {
    if (m_EditView == nullptr || m_EditView->IsHidden())
        return m_Area;
    // A keyboard at (0, 264) of 320x216 with a bar at (0, 196) of 320x48 gives (0, 196) with
    // 320x284.
    return ios::UnionRect(m_Area, m_EditView->Frame());
}

std::string KeyboardDelegate::getText() const {
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->Text() : m_TextField->Text();
}

// Writes to the editor of the current mode and leaves m_InitialText alone, so a later cancel still
// returns the text given to show.
void KeyboardDelegate::setText(const std::string& text) {
    ios::TextInputView* editor = m_Multiline ? m_TextView.get() : m_TextField.get();
    const ios::Device& device = ios::Device::Current();
    if (device.SystemVersionAtLeast("7.0") && !device.SystemVersionAtLeast("8.0")) {
        // Those systems keep stale text unless the whole content is replaced through the selection first.
        editor->SelectAll();
        editor->InsertText(text);
    }
    editor->SetText(text);
}

void KeyboardDelegate::StartReorientation() {
    if (s_Instance == nullptr || !s_Instance->m_Active)
        return;
    // hideUI rather than hide, so m_Done stays false and the input is not reported as finished.
    s_Instance->hideUI();
    s_Instance->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation() {
    // Goes by m_Rotating and not m_Active, because the hide notification may have cleared m_Active
    // in between.
    if (s_Instance == nullptr || !s_Instance->m_Rotating)
        return;
    s_Instance->showUI();
    s_Instance->m_Rotating = false;
}

void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder) {
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    param.keyboardType = keyboardType;
    // The flag is inverted here: true becomes 0 and false becomes 1.
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance()->show(param);
}

void KeyboardHide() {
    // Uses Existing, so hiding does not create a keyboard just to hide it.
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->hide();
}

void KeyboardSetText(const char* text) {
    KeyboardDelegate::Instance()->setText(text != nullptr ? text : "");
}

std::string KeyboardGetText() {
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr ? keyboard->getText() : std::string();
}

bool KeyboardIsActive() {
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->active();
}

bool KeyboardIsDone() {
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->done();
}

bool KeyboardWasCanceled() {
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->canceled();
}

void KeyboardSetInputHidden(bool hidden) {
    // Stored even without a keyboard, for a later show to pick up; only an active input is updated
    // straight away.
    KeyboardDelegate::SetInputHiddenSetting(hidden);
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard != nullptr && keyboard->active())
        keyboard->updateInputHidden();
}
