/*
 * Keeps track of which text view has the focus and plays the part of the on-screen keyboard for
 * it. A view gains and gives up focus through the one SoftKeyboard, which stores it as
 * m_Responder, sends typed text, Backspace and Return to it, and posts frame notifications as the
 * keyboard comes and goes. Showing is announced in a later run loop turn, hiding at once. The
 * responder is a plain pointer, so a view must be unfocused before it is gone.
 */
#include "platform/ios/Keyboard.h"

#include "platform/ios/Application.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"

namespace ios {
namespace {

float KeyboardHeight(const Rect& screen) {
    return screen.size.width > screen.size.height ? 162.0f : 216.0f;
}

// A generation count, so that a show queued for a responder that is already gone posts nothing.
unsigned s_FocusGeneration = 0;

} // namespace

TextInputView::TextInputView(const Rect& frame, bool multiline) : View(frame), m_Multiline(multiline) {}

TextInputView::~TextInputView() {
    // Without this the keyboard would keep a pointer to a destroyed view.
    if (IsFirstResponder())
        SoftKeyboard::Get().Unfocus(this);
}

void TextInputView::SetText(const std::string& text) {
    m_Text = text;
    m_AllSelected = false;
}

// Text goes in at the end, or replaces everything when all is selected.
void TextInputView::InsertText(const std::string& text) {
    if (m_AllSelected)
        m_Text.clear();
    m_AllSelected = false;
    m_Text += text;
}

void TextInputView::DeleteBackward() {
    if (m_AllSelected) {
        m_Text.clear();
        m_AllSelected = false;
        return;
    }
    // Remove one whole UTF-8 character.
    while (!m_Text.empty()) {
        unsigned char last = static_cast<unsigned char>(m_Text.back());
        m_Text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so the loop goes on until it has
        // removed a leading byte: for C3 A9 it drops A9, then C3, and stops.
        if ((last & 0xC0) != 0x80)
            break;
    }
}

bool TextInputView::BecomeFirstResponder() {
    SoftKeyboard::Get().Focus(this);
    return true;
}

bool TextInputView::ResignFirstResponder() {
    if (IsFirstResponder())
        SoftKeyboard::Get().Unfocus(this);
    return true;
}

bool TextInputView::IsFirstResponder() const {
    return SoftKeyboard::Get().FirstResponder() == this;
}

// In a single-line view the text stays as it is and only the callback, if set, runs.
void TextInputView::PressReturn() {
    if (m_Multiline) {
        InsertText("\n");
        return;
    }
    if (m_ShouldReturn)
        m_ShouldReturn();
}

void Toolbar::SetItems(std::vector<BarButtonItem> items) {
    // Must run before m_Items is replaced. A custom view that has since been moved to another
    // parent is left there.
    for (const BarButtonItem& item : m_Items)
        if (item.customView != nullptr && item.customView->Superview() == this)
            item.customView->RemoveFromSuperview();
    m_Items = std::move(items);
    for (const BarButtonItem& item : m_Items)
        if (item.customView != nullptr)
            AddSubview(item.customView);
}

bool Toolbar::Press(BarButtonItem::Kind kind) {
    for (const BarButtonItem& item : m_Items) {
        if (item.kind == kind) {
            // Copy: the action may replace the items.
            std::function<void()> action = item.action;
            if (action)
                action();
            // The button counts as pressed even when it has no action; false means that no item is
            // of this kind.
            return true;
        }
    }
    return false;
}

SoftKeyboard& SoftKeyboard::Get() {
    static SoftKeyboard keyboard;
    return keyboard;
}

Rect SoftKeyboard::Frame() const {
    Screen* screen = Screen::Main();
    Rect bounds = screen != nullptr ? screen->Bounds() : Rect{};
    float height = KeyboardHeight(bounds);
    // A hidden keyboard keeps its size but sits just below the screen. On a 320 by 568 screen the
    // top is 568 when hidden and 568 - 216 = 352 when shown.
    float top = IsVisible() ? bounds.size.height - height : bounds.size.height;
    return MakeRect(0.0f, top, bounds.size.width, height);
}

void SoftKeyboard::PostFrameNotification(const char* name, const Rect& frame) {
    Notification notification;
    notification.name = name;
    notification.hasKeyboardFrame = true;
    notification.keyboardFrameEnd = frame;
    NotificationCenter::Default().Post(notification);
}

void SoftKeyboard::Focus(TextInputView* view) {
    if (view == nullptr || view == m_Responder)
        return;
    // Read before m_Responder changes, to tell whether the keyboard was already up.
    bool wasVisible = IsVisible();
    m_Responder = view;
    unsigned generation = ++s_FocusGeneration;
    if (wasVisible)
        return;
    // The keyboard finishes coming up in a later turn, as its animation would.
    RunLoop::Main().Async([this, generation]() {
        if (generation != s_FocusGeneration || m_Responder == nullptr)
            return;
        PostFrameNotification(kKeyboardDidChangeFrameNotification, Frame());
        PostFrameNotification(kKeyboardDidShowNotification, Frame());
    });
}

void SoftKeyboard::Unfocus(TextInputView* view) {
    if (view != m_Responder || view == nullptr)
        return;
    // Makes a show that is still queued out of date, so it cannot announce a keyboard that has
    // gone.
    ++s_FocusGeneration;
    // Taken while the view is still the responder, so the hide notice carries the frame on screen;
    // the change notice after it carries the frame without a responder.
    Rect shown = Frame();
    PostFrameNotification(kKeyboardWillHideNotification, shown);
    m_Responder = nullptr;
    PostFrameNotification(kKeyboardDidChangeFrameNotification, Frame());
}

void SoftKeyboard::TypeText(const std::string& text) {
    if (m_Responder != nullptr)
        m_Responder->InsertText(text);
}

void SoftKeyboard::Backspace() {
    if (m_Responder != nullptr)
        m_Responder->DeleteBackward();
}

void SoftKeyboard::PressReturn() {
    if (m_Responder != nullptr)
        m_Responder->PressReturn();
}

bool SoftKeyboard::PressToolbarButton(BarButtonItem::Kind kind) {
    if (m_Responder == nullptr)
        return false;
    // The view's own accessory bar comes first. If it lacks the button, the search climbs the
    // superviews, where the nearest toolbar decides the result even if it lacks the button too.
    if (auto* bar = dynamic_cast<Toolbar*>(m_Responder->InputAccessoryView()))
        if (bar->Press(kind))
            return true;
    for (View* v = m_Responder->Superview(); v != nullptr; v = v->Superview())
        if (auto* bar = dynamic_cast<Toolbar*>(v))
            return bar->Press(kind);
    return false;
}

void SoftKeyboard::Dismiss() {
    if (m_Responder != nullptr)
        m_Responder->ResignFirstResponder();
}

// Forgets the responder without posting notifications or calling the view, and cancels a queued
// show.
void SoftKeyboard::Reset() {
    m_Responder = nullptr;
    ++s_FocusGeneration;
}

} // namespace ios
