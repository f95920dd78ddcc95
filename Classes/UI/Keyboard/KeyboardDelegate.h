#pragma once

#include <memory>
#include <string>

#include "platform/ios/Geometry.h"

namespace ios {
class TextInputView;
class Toolbar;
class View;
struct Notification;
} // namespace ios

// What `show` is given.
struct KeyboardShowParam {
    const char* text = nullptr; // UTF-8, or null
    const char* placeholder = nullptr;
    int keyboardType = 0;       // 0 default ... 7 e-mail
    int autocorrectionType = 0; // 0 default, 1 off
    int keyboardAppearance = 0; // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

// The on-screen keyboard scripts ask for text with. It owns a single-line field that sits in a bar with Done and
// Cancel above the keyboard, and a multi-line view whose bar rides on the keyboard; it keeps the input bar beside the
// keyboard's frame and reports the text, the keyboard's area and the done and canceled states. Main thread only.
class KeyboardDelegate {
public:
    // Creates the instance; a second call reports and keeps the one there is.
    static void Initialize();
    // The instance, created when missing.
    static KeyboardDelegate* Instance();
    // Null when none was created.
    static KeyboardDelegate* Existing();
    // Destroys the instance (shut-down, tests).
    static void Destroy();
    // Around an interface rotation: the editor is taken down and put back without changing the state.
    static void StartReorientation();
    static void FinishReorientation();
    // The view the editors are shown in and whose coordinates the area is in. Without one, the running
    // application's game view.
    static void SetEngineView(ios::View* view);

    // The hide-input setting (kept while there is no instance).
    static void SetInputHiddenSetting(bool hidden);

    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void show(const KeyboardShowParam& param);
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(const ios::Rect& keyboard, float x, float y);
    ios::Rect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);
    void shouldHideInput(bool hide);

    bool textFieldShouldReturn();
    void textInputDone();
    void textInputCancel();
    void keyboardDidShow(const ios::Notification& notification);
    void keyboardWillHide(const ios::Notification& notification);
    void keyboardDidChangeFrame(const ios::Notification& notification);

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool inputHidden() const { return m_InputHidden; }
    bool rotating() const { return m_Rotating; }
    // The editors, for the platform's input and for tests.
    ios::TextInputView* textField() const { return m_TextField.get(); }
    ios::TextInputView* textView() const { return m_TextView.get(); }
    ios::View* editView() const { return m_EditView; }
    ios::View* inputView() const;
    ios::Toolbar* fieldToolbar() const { return m_FieldToolbar.get(); }
    ios::Toolbar* viewToolbar() const { return m_ViewToolbar.get(); }

private:
    KeyboardDelegate();
    static ios::View* EngineView();
    ios::Rect KeyboardFrameInEngineView(const ios::Notification& notification) const;
    // While the editor is shown its views are in the touch tracking's ignored views.
    void setEditorTouchesIgnored(bool ignored);

    std::unique_ptr<ios::TextInputView> m_TextView;
    std::unique_ptr<ios::TextInputView> m_TextField;
    ios::View* m_InputView = nullptr; // one of the two editors
    ios::View* m_EditView = nullptr;  // the field's bar or the text view
    std::unique_ptr<ios::Toolbar> m_ViewToolbar;
    std::unique_ptr<ios::Toolbar> m_FieldToolbar;
    ios::Rect m_Area;
    std::string m_InitialText;
    int m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
};

// The plain functions the engine's keyboard object calls.
void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder);
void KeyboardHide();
void KeyboardSetText(const char* text);
// The text as UTF-8 (empty without a keyboard).
std::string KeyboardGetText();
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);
