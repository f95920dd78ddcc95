#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/api/DeviceApi.h"
#include "engine/ui/scripts/Selectable.h"
#include "engine/player/InputEvent.h"
#include "engine/ui/scripts/Text.h"

// The selectable control that edits one string and shows it through a Text label (and a placeholder graphic while
// the string is empty). On the device the on-screen keyboard owns the text while the field has focus: a click (or
// a selection) asks for focus, the next LateUpdate opens the one keyboard shared by all fields, and every later
// LateUpdate copies the keyboard's text back (validated, cut to the character limit, written back to the keyboard
// when something was refused) until the keyboard is done, cancelled (the text from activation returns) or hidden;
// then the field ends the edit and sends onEndEdit. Main thread only.
//
// A device without an on-screen keyboard edits in place: the focused field drains the key-down events of the
// player's input queue every frame it is selected (OnUpdateSelected) and edits at its caret and selection (anchor
// `m_CaretPosition`, focus `m_CaretSelectPosition`, both kept within the text).
//
// Display: the label shows the drawn window [m_DrawStart, m_DrawEnd) of the (masked) text, scrolled so the caret
// stays inside; the whole text is laid out once per label update in the field's own generator. The caret (or the
// selection highlight) is drawn into a canvas renderer of its own on a sibling object made before the label, so a
// blink rebuilds four vertices, not the label. The caret blinks through a coroutine while the field is focused.
//
// Pointer input (no keyboard open): a press on a focused field puts the caret at the nearer edge of the pressed
// character; a drag moves the selection focus, and while the pointer is outside the label a coroutine keeps
// moving the focus a step at a time (the window scrolls with it).
//
// The clipboard is the system copy buffer that the immediate-mode GUI's text editors share.
namespace TavroEngine::UI {

class InputField : public Selectable,
                   public EventSystems::IPointerClickHandler,
                   public EventSystems::ISubmitHandler,
                   public EventSystems::IUpdateSelectedHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public ICanvasElement {
    TAVRO_SCRIPT_CLASS(InputField, Selectable)

    enum class ContentType : int32_t {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation : int32_t {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5
    };
    enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class EditState : int32_t { Continue = 0, Finish = 1 };

    class SubmitEvent : public Events::TavroEvent<System::String> {
        TAVRO_SCRIPT_CLASS(SubmitEvent, TavroEvent<System::String>)
    };
    class OnChangeEvent : public Events::TavroEvent<System::String> {
        TAVRO_SCRIPT_CLASS(OnChangeEvent, TavroEvent<System::String>)
    };
    // The character to insert for one typed into `text` at `charIndex`; 0 inserts nothing.
    using OnValidateInput = std::function<char16_t(const System::String& text, int32_t charIndex, char16_t addedChar)>;

    Obj<Text> m_TextComponent;
    Obj<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    char16_t m_AsteriskChar = u'*';
    TouchScreenKeyboardType m_KeyboardType = TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    bool m_HideMobileInput = false;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int32_t m_CharacterLimit = 0;
    Ref<SubmitEvent> m_EndEdit = MakeRef<SubmitEvent>();
    Ref<OnChangeEvent> m_OnValueChange = MakeRef<OnChangeEvent>();
    OnValidateInput m_OnValidateInput;
    Color m_SelectionColor = Color(168 / 255.0f, 206 / 255.0f, 1.0f, 192 / 255.0f);
    System::String m_Text = System::String(u"");
    float m_CaretBlinkRate = 1.7f;

    // While the shared on-screen keyboard is open (and this device has one) its text, otherwise the field's own.
    System::String text() const;
    // Stored as given (the keyboard's text is validated as it is copied back); null raises NullReferenceException.
    void set_text(System::String value);
    Obj<Text> textComponent() const { return m_TextComponent; }
    void set_textComponent(const Obj<Text>& value);
    Obj<Graphic> placeholder() const { return m_Placeholder; }
    void set_placeholder(const Obj<Graphic>& value);
    int32_t characterLimit() const { return m_CharacterLimit; }
    void set_characterLimit(int32_t value);
    ContentType contentType() const { return m_ContentType; }
    void set_contentType(ContentType value);
    // Changing an option a content type sets makes the content type Custom (the line type only where the type
    // is neither Standard nor Autocorrected, which leave it alone).
    LineType lineType() const { return m_LineType; }
    void set_lineType(LineType value);
    bool multiLine() const { return m_LineType != LineType::SingleLine; }
    CharacterValidation characterValidation() const { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    InputType inputType() const { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType keyboardType() const { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    char16_t asteriskChar() const { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value) { SetPropertyUtility::SetStruct(m_AsteriskChar, value); }
    Ref<SubmitEvent> onEndEdit() const { return m_EndEdit; }
    void set_onEndEdit(const Ref<SubmitEvent>& value) { SetPropertyUtility::SetClass(m_EndEdit, value); }
    Ref<OnChangeEvent> onValueChange() const { return m_OnValueChange; }
    void set_onValueChange(const Ref<OnChangeEvent>& value) { SetPropertyUtility::SetClass(m_OnValueChange, value); }
    OnValidateInput onValidateInput() const { return m_OnValidateInput; }
    void set_onValidateInput(OnValidateInput value) {
        SetPropertyUtility::SetClass(m_OnValidateInput, std::move(value));
    }
    bool isFocused() const { return m_AllowInput; }
    Color selectionColor() const { return m_SelectionColor; }
    void set_selectionColor(const Color& value) { SetPropertyUtility::SetColor(m_SelectionColor, value); }
    float caretBlinkRate() const { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    // On the handheld platforms (this one among them) the own field; elsewhere always true. While false the
    // device's keyboard shows its own text box and the field draws no caret.
    bool shouldHideMobileInput() const;
    void set_shouldHideMobileInput(bool value) { SetPropertyUtility::SetStruct(m_HideMobileInput, value); }
    // The layout of the whole shown text (the label's own generator holds only the drawn window).
    Ref<TextGenerator> cachedInputTextGenerator();
    int32_t drawStart() const { return m_DrawStart; }
    int32_t drawEnd() const { return m_DrawEnd; }
    // The caret object's renderer and rect transform (null until the first geometry update).
    Obj<CanvasRenderer> caretRenderer() const { return m_CachedInputRenderer; }
    Obj<RectTransform> caretRectTransform() const { return caretRectTrans; }
    bool caretVisible() const { return m_CaretVisible; }
    // The keyboard the focused field reads (shared by every field; null when none is open).
    static Ref<TouchScreenKeyboard> keyboard() { return s_Keyboard; }

    void ActivateInputField();
    void DeactivateInputField();
    void OnSelect(const Ref<EventSystems::BaseEventData>& eventData) override;
    void OnDeselect(const Ref<EventSystems::BaseEventData>& eventData) override;
    void OnPointerClick(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnSubmit(const Ref<EventSystems::BaseEventData>& eventData) override;
    void OnPointerDown(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnBeginDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnEndDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void LateUpdate();

    // The character that validation lets through for one typed at `pos` of `text` (0: refused).
    char16_t Validate(const System::String& text, int32_t pos, char16_t ch) const;
    // Whether this device has an on-screen keyboard (the shell's keyboard hooks exist).
    static bool TouchKeyboardSupported();
    static bool InPlaceEditing() { return !TouchKeyboardSupported(); }

    // Caret and selection (positions in characters of `text`, clamped to it). Read, they count the input method's
    // composition string in (it is shown at the caret); set while a composition runs, they change nothing.
    int32_t caretPosition() const { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretPosition(int32_t value);
    int32_t selectionAnchorPosition() const { return m_CaretPosition + CompositionLength(); }
    void set_selectionAnchorPosition(int32_t value) {
        if (CompositionLength() == 0)
            m_CaretPosition = ClampPos(value);
    }
    int32_t selectionFocusPosition() const { return m_CaretSelectPosition + CompositionLength(); }
    void set_selectionFocusPosition(int32_t value) {
        if (CompositionLength() == 0)
            m_CaretSelectPosition = ClampPos(value);
    }
    bool hasSelection() const { return caretPositionInternal() != caretSelectPositionInternal(); }
    bool wasCanceled() const { return m_WasCanceled; }
    System::String GetSelectedString() const;
    // The system copy buffer (the one the immediate-mode GUI's text editors copy to and paste from). Setting an
    // empty string leaves it as it is, as copying an empty selection does.
    static System::String clipboard();
    static void set_clipboard(const System::String& value);

    // Editing operations of in-place editing.
    void SelectAll();
    void OnFocus() { SelectAll(); }
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift) { MoveUp(shift, true); }
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift) { MoveDown(shift, true); }
    void MoveDown(bool shift, bool goToLastChar);
    void Backspace();
    void ForwardSpace();
    void Append(char16_t c);
    void Append(const System::String& s);
    // One key-down event of the input queue (its key code, character and modifiers).
    EditState KeyPressed(const ::InputEvent& e);
    EditState ProcessEvent(const ::InputEvent& e) { return KeyPressed(e); }
    // onValueChange with the shown text; onEndEdit with the field's own.
    void SendOnValueChanged();
    void SendOnSubmit();
    void OnUpdateSelected(const Ref<EventSystems::BaseEventData>& eventData) override;

    // Display.
    void UpdateLabel();
    void MarkGeometryAsDirty();
    void UpdateGeometry();
    // ICanvasElement: the caret geometry is made in the late pre-render stage.
    void Rebuild(CanvasUpdate update) override;
    Obj<Transform> transform_() override { return transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }

    // Hit testing in the label's drawn window: the character whose left half holds `pos` (label space).
    int32_t GetCharacterIndexFromPosition(const Vector2& pos);
    Vector2 ScreenToLocal(const Vector2& screen);
    // Line positions in a generator's layout.
    static int32_t GetLineStartPosition(const Ref<TextGenerator>& generator, int32_t line);
    static int32_t GetLineEndPosition(const Ref<TextGenerator>& generator, int32_t line);
    // The summed heights of the generator's first `count` lines (0 for none).
    static float SumLineHeights(int32_t count, const Ref<TextGenerator>& generator);

private:
    void ActivateInputFieldInternal();
    void SendOnValueChangedAndUpdateLabel();
    void EnforceContentType();
    int32_t ClampPos(int32_t pos) const {
        const System::String shown = text();
        return std::clamp(pos, 0, shown.IsNull() ? 0 : shown.Length());
    }
    void MoveFocus(int32_t target, bool shift);
    void Delete();
    void Insert(char16_t c);
    bool IsValidChar(char16_t c) const;
    int32_t FindtNextWordBegin() const;
    int32_t FindtPrevWordBegin() const;
    void SetTextRaw(std::u16string units);
    int32_t DetermineCharacterLine(int32_t charPos, const Ref<TextGenerator>& generator) const;
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    int32_t GetUnclampedCharacterLineFromPosition(const Vector2& pos, const Ref<TextGenerator>& generator);
    bool MayDrag(const Ref<EventSystems::PointerEventData>& eventData);
    void SetDrawRangeToContainCaretPosition(const Ref<TextGenerator>& generator, int32_t caretPos);
    void AssignPositioningIfNeeded();
    void OnFillVBO(const Ref<VertexList>& vbo);
    void GenerateCursor(const Ref<VertexList>& vbo, const Vector2& roundingOffset);
    void GenerateHighlight(const Ref<VertexList>& vbo, const Vector2& roundingOffset);
    void SetCaretVisible();
    void SetCaretActive();
    IEnumerator CaretBlink();
    IEnumerator MouseDragOutsideRect(Ref<EventSystems::PointerEventData> eventData);
    void CreateCaretObject();
    void CreateCursorVerts();
    static int32_t CompositionLength();
    // The caret ends as the editing operations see them: the raw ends plus the length of the text an input method
    // is composing (shown at the caret). The setters store the raw end, clamped to the text.
    int32_t caretPositionInternal() const { return m_CaretPosition + CompositionLength(); }
    void set_caretPositionInternal(int32_t value) { m_CaretPosition = ClampPos(value); }
    int32_t caretSelectPositionInternal() const { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretSelectPositionInternal(int32_t value) { m_CaretSelectPosition = ClampPos(value); }
    bool IsSelectionVisible() const;

    int32_t m_CaretPosition = 0;
    int32_t m_CaretSelectPosition = 0;

    Obj<RectTransform> caretRectTrans;
    Ref<System::Array<UIVertex>> m_CursorVerts;
    Ref<TextGenerator> m_InputTextCache;
    Obj<CanvasRenderer> m_CachedInputRenderer;
    bool m_PreventFontCallback = false;
    Ref<VertexList> m_Vbo = MakeRef<VertexList>();
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    bool m_CaretVisible = false;
    Ref<Coroutine> m_BlinkCoroutine;
    float m_BlinkStartTime = 0.0f;
    int32_t m_DrawStart = 0;
    int32_t m_DrawEnd = 0;
    Ref<Coroutine> m_DragCoroutine;
    System::String m_OriginalText = System::String(u"");
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    // The one event every queued event is popped into.
    ::InputEvent m_ProcessingEvent;
    static inline Ref<TouchScreenKeyboard> s_Keyboard;

public:
    // The word separators, the automatic scroll steps' waits (seconds, single-line and multi-line) and the e-mail
    // address's special characters.
    static constexpr char16_t kSeparators[3] = {u' ', u'.', u','};
    static constexpr float kHScrollSpeed = 0.05f, kVScrollSpeed = 0.1f;
    static constexpr char16_t kEmailSpecialCharacters[] = u"!#$%&'*+-/=?^_`{|}~";
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::InputField::ContentType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::InputField::InputType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::InputField::CharacterValidation)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::InputField::LineType)
