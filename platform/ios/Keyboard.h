#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ios/View.h"

namespace ios {

struct TextInputTraits {
    int keyboardType = 0;       // 0 default ... 7 e-mail, as the system numbers them
    int autocorrectionType = 0; // 0 default, 1 off, 2 on
    int keyboardAppearance = 0; // 0 default, 1 alert
    bool secureTextEntry = false;
    int returnKeyType = 0;      // 0 default, 9 done
};

// A text field (single line) or text view (multi-line). Becoming first responder brings the soft
// keyboard up; typed text goes into the first responder.
class TextInputView : public View {
public:
    TextInputView(const Rect& frame, bool multiline);
    ~TextInputView() override;

    bool IsMultiline() const { return m_Multiline; }
    const std::string& Text() const { return m_Text; }
    void SetText(const std::string& text);
    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(const std::string& placeholder) { m_Placeholder = placeholder; }
    TextInputTraits& Traits() { return m_Traits; }
    const TextInputTraits& Traits() const { return m_Traits; }

    // The editor's selection, reduced to "everything or nothing".
    void SelectAll() { m_AllSelected = true; }
    bool IsAllSelected() const { return m_AllSelected; }
    // Inserts at the end, or replaces everything while it is selected.
    void InsertText(const std::string& text);
    void DeleteBackward();

    // The system font's size in points, the border style (3 rounded rectangle) and when the clear button shows
    // (1 while editing); the look itself is the platform's.
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float points) { m_FontSize = points; }
    int BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int style) { m_BorderStyle = style; }
    int ClearButtonMode() const { return m_ClearButtonMode; }
    void SetClearButtonMode(int mode) { m_ClearButtonMode = mode; }

    View* InputAccessoryView() const { return m_Accessory; }
    void SetInputAccessoryView(View* view) { m_Accessory = view; }

    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    bool IsFirstResponder() const;

    // Single line: asked when return is pressed (no handler: nothing happens). Multi-line: return
    // inserts a line break.
    void SetShouldReturn(std::function<bool()> handler) { m_ShouldReturn = std::move(handler); }
    void PressReturn();

private:
    bool m_Multiline;
    bool m_AllSelected = false;
    std::string m_Text;
    std::string m_Placeholder;
    TextInputTraits m_Traits;
    float m_FontSize = 17.0f;
    int m_BorderStyle = 0;
    int m_ClearButtonMode = 0;
    View* m_Accessory = nullptr;
    std::function<bool()> m_ShouldReturn;
};

struct BarButtonItem {
    enum class Kind : int { kDone, kCancel, kCustom };
    Kind kind = Kind::kCustom;
    std::function<void()> action;
    View* customView = nullptr; // shown in the bar (a custom item)
};

// A bar of buttons; custom items' views become its subviews.
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame) : View(frame) {}
    void SetItems(std::vector<BarButtonItem> items);
    const std::vector<BarButtonItem>& Items() const { return m_Items; }
    // Runs the action of the first item of that kind; false when there is none.
    bool Press(BarButtonItem::Kind kind);

private:
    std::vector<BarButtonItem> m_Items;
};

// The on-screen keyboard: shown while a text input is first responder, at the bottom of the main
// screen. It posts the did-show, will-hide and did-change-frame notifications with its frame.
class SoftKeyboard {
public:
    static SoftKeyboard& Get();

    bool IsVisible() const { return m_Responder != nullptr; }
    // Screen coordinates; the frame below the screen while hidden.
    Rect Frame() const;
    TextInputView* FirstResponder() const { return m_Responder; }

    // What the user does on the keyboard (input script and window back end).
    void TypeText(const std::string& text);
    void Backspace();
    void PressReturn();
    // Presses Done or Cancel on the bar that goes with the focused input: its accessory bar, or the
    // bar that holds it. False when there is none.
    bool PressToolbarButton(BarButtonItem::Kind kind);
    // The user dismisses the keyboard: the first responder resigns.
    void Dismiss();

    // Text inputs call these.
    void Focus(TextInputView* view);
    void Unfocus(TextInputView* view);
    void Reset();

private:
    void PostFrameNotification(const char* name, const Rect& frame);

    TextInputView* m_Responder = nullptr;
};

} // namespace ios
