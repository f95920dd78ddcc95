#pragma once

// The kit's text field: turns a label into an editable value. The field takes the typing focus when the event
// camera selects its object and edits from the following frame on: on a device with an on-screen keyboard it opens
// the keyboard and copies its text every frame (done submits, cancel does not; both end the edit), elsewhere it
// inserts the characters typed during the frame and takes editing keys from the immediate-mode GUI's key-down
// events (arrows, Home/End, Page keys, Backspace, Delete, Ctrl+A/C/V/X, Return). Every character passes the
// validator (`onValidate`, else the built-in `validation`), and `characterLimit` caps the length. `onChange` runs
// after every change of the value, `onSubmit` on submit; while any field's callbacks run `current` names it and no
// field announces further. The value is written to the preference store under `savedAs` when it is set while the
// field is not selected, on submit and on SaveValue, never while typing.
//
// What the label shows (placeholder, password mask, composition string, scrolling of a single clipped line, the
// caret and the selection highlight and the caret's blink) is built by UpdateLabel (UIInputDisplay.cpp).
//
// One focus for the whole program: `selection`, the open keyboard and the first shown character are shared by all
// fields. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Event;
class GameObject;
class Texture2D;
class TouchScreenKeyboard;
} // namespace TavroEngine

class UILabel;
class UITexture;

class UIInput : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIInput, TavroEngine::ScriptBehaviour)
public:
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class Validation : int32_t { None = 0, Integer = 1, Float = 2, Alphanumeric = 3, Username = 4, Name = 5 };
    enum class KeyboardType : int32_t {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    };
    enum class OnReturnKey : int32_t { Default = 0, Submit = 1, NewLine = 2 };

    // (text accepted so far, index the character would take, candidate) -> character to append, 0 to drop it.
    using OnValidate = System::Delegate<char16_t(const System::String&, int32_t, char16_t)>;

    // ---- shared state
    inline static Obj<UIInput> current;
    inline static Obj<UIInput> selection;
    inline static int32_t mDrawStart = 0;
    inline static System::String mLastIME = System::String(u"");
    static Ref<TavroEngine::TouchScreenKeyboard> mKeyboard;
    inline static bool mWaitForKeyboard = false;

    // ---- settings (stored)
    Obj<UILabel> label;
    InputType inputType = InputType::Standard;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    KeyboardType keyboardType = KeyboardType::Default;
    bool hideInput = false;
    Validation validation = Validation::None;
    int32_t characterLimit = 0;
    System::String savedAs = System::String(u"");
    Obj<TavroEngine::GameObject> selectOnTab;
    TavroEngine::Color activeTextColor = TavroEngine::Color(1, 1, 1, 1);
    TavroEngine::Color caretColor = TavroEngine::Color(1, 1, 1, 0.8f);
    TavroEngine::Color selectionColor = TavroEngine::Color(1, 0.8745098f, 0.5529412f, 0.5f);
    Ref<EventDelegate::List> onSubmit = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onChange = MakeRef<EventDelegate::List>();
    OnValidate onValidate;
    System::String mValue = System::String(u"");

    // ---- properties
    System::String value();
    void set_value(const System::String& value);
    System::String text() { return value(); }
    void set_text(const System::String& v) { set_value(v); }
    System::String defaultText() const { return mDefaultText; }
    void set_defaultText(const System::String& value);
    bool isSelected() const;
    void set_isSelected(bool value);
    bool selected() const { return isSelected(); }
    void set_selected(bool value) { set_isSelected(value); }
    bool inputShouldBeHidden() const;
    int32_t cursorPosition();
    void set_cursorPosition(int32_t value);
    int32_t selectionEnd() { return cursorPosition(); }
    void set_selectionEnd(int32_t value) { set_cursorPosition(value); }
    int32_t selectionStart();
    void set_selectionStart(int32_t value);
    Obj<UITexture> caret() const { return mCaret; }

    // ---- operations
    void Init();
    System::String Validate(const System::String& val);
    char16_t Validate(const System::String& text, int32_t pos, char16_t ch);
    void Submit();
    void ExecuteOnChange();
    void SaveToPlayerPrefs(const System::String& val);
    void LoadValue();
    void SaveValue() { SaveToPlayerPrefs(mValue); }
    void RemoveFocus() { set_isSelected(false); }

    // ---- messages
    void Start();
    virtual void OnSelect(bool isSelected);
    virtual void OnPress(bool isPressed);
    virtual void OnDrag(TavroEngine::Vector2 delta);
    void Update();
    void OnGUI();
    void OnDisable();

    // Handles one key-down event; false when there is no label or the key is not an editing key.
    virtual bool ProcessEvent(const Ref<TavroEngine::Event>& ev);
    // Replaces the selection (or inserts at the caret) with validated `text`.
    virtual void Insert(const System::String& text);

    // ---- display (UIInputDisplay.cpp)
    void UpdateLabel();
    void RestoreLabelPivot();
    void SetPivotToLeft();
    void SetPivotToRight();
    virtual void Cleanup();

    // Whether this program's platform edits through an on-screen keyboard: a handheld platform whose device has one.
    static bool UsesTouchKeyboard();
    // Forgets the focus, the keyboard and the shared display state (tests; the engine never calls it).
    static void ResetStaticState();

    // ---- runtime state
    System::String mDefaultText = System::String(u"");
    TavroEngine::Color mDefaultColor = TavroEngine::Color(1, 1, 1, 1);
    bool mDoInit = true;
    UIWidget::Pivot mPivot = UIWidget::Pivot::TopLeft;
    bool mLoadSavedValue = true;
    int32_t mSelectionStart = 0;
    int32_t mSelectionEnd = 0;
    Obj<UITexture> mHighlight;
    Obj<UITexture> mCaret;
    Obj<TavroEngine::Texture2D> mBlankTex;
    float mNextBlink = 0;
    float mLastAlpha = 0;
    System::String mCached = System::String(u"");
    int32_t mSelectMe = -1;

protected:
    void OnSelectEvent();
    void OnDeselectEvent();
    void DoBackspace();
    System::String GetLeftText();
    System::String GetRightText();
    System::String GetSelection();
    int32_t GetCharUnderMouse();

private:
    // Appends `ch` to `result` through the validator in use; false when it was dropped.
    void AppendValidated(std::u16string& result, char16_t ch);
    bool activeAndEnabled();
    // Prepares one overlay widget ("Input Caret" / "Input Highlight") under the label.
    Obj<UITexture> PrepareOverlay(Obj<UITexture>& widget, const char16_t* name);
};

TAVRO_DECLARE_SCRIPT_TYPE(UIInput::InputType)
TAVRO_DECLARE_SCRIPT_TYPE(UIInput::Validation)
TAVRO_DECLARE_SCRIPT_TYPE(UIInput::KeyboardType)
TAVRO_DECLARE_SCRIPT_TYPE(UIInput::OnReturnKey)
