/*
 * Lets a user edit a line or block of text, through the system's touch keyboard or in place from
 * key events. Selection, a click or a submit requests editing, and the next LateUpdate starts it.
 * LateUpdate then polls the keyboard, while OnUpdateSelected drains the key event queue; both
 * check characters against the same validation before they reach m_Text. Two positions describe
 * the selection: m_CaretSelectPosition is the end that moves, m_CaretPosition the anchor it
 * stretches from, and they are equal when nothing is selected. DeactivateInputField ends editing
 * on every route, restoring the text saved at activation if the edit was cancelled.
 */
#include "engine/ui/scripts/InputField.h"

#include "platform/runtime/Exception.h"

#include "engine/core/utility/CommandLine.h"
#include "engine/player/InputEvent.h"
#include "engine/player/InputEventQueue.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/ui/scripts/EventSystem.h"
#include "platform/runtime/Char.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {

// ASCII only, so an accented letter is refused by the alphanumeric and email rules; the name rule
// asks System::Char instead.
bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A copy in UTF-16 units, with a null string read as empty. Caret positions count these units, so
// a character outside the basic plane takes two positions.
std::u16string UnitsOf(const System::String& s) {
    return s.IsNull() ? std::u16string() : std::u16string(s.Data(), size_t(s.Length()));
}

} // namespace

bool InputField::TouchKeyboardSupported() {
    // The platform's answer decides; a host without the shell's keyboard (a desktop run, a test) has nothing to
    // show, so it edits in place as a platform without touch keyboards does.
    const DeviceFactsHooks& device = GetDeviceFactsHooks();
    return TouchScreenKeyboard::isSupported() && device.keyboardShow != nullptr && device.keyboardGetText != nullptr;
}

// While the touch keyboard is up its text is the current one, since m_Text only catches up when
// LateUpdate polls it.
System::String InputField::text() const {
    if (s_Keyboard && s_Keyboard->active() && TouchKeyboardSupported())
        return s_Keyboard->text();
    return m_Text;
}

// Stores the value as given: neither validation nor the character limit runs here. Null throws,
// and a value equal to the current text returns before any listener is called.
void InputField::set_text(System::String value) {
    if (value.IsNull())
        throw System::NullReferenceException();
    if (value == text())
        return;
    m_Text = value;
    // The keyboard must hold the new text before the change event below, because the event passes
    // text(), which reads the keyboard while it is active.
    if (s_Keyboard && m_AllowInput)
        s_Keyboard->set_text(m_Text);
    // An anchor past the end of a shorter text collapses the selection there: with the caret at
    // 10, setting "abc" puts both ends at 3. An anchor that still fits stays, and the focus is
    // clamped on its own.
    if (m_CaretPosition > m_Text.Length())
        m_CaretPosition = m_CaretSelectPosition = m_Text.Length();
    m_CaretSelectPosition = ClampPos(m_CaretSelectPosition);
    SendOnValueChangedAndUpdateLabel();
}

// Only stored: the label shows the new component or placeholder at the next label update.
void InputField::set_textComponent(const Obj<Text>& value) {
    SetPropertyUtility::SetClass(m_TextComponent, value);
}

void InputField::set_placeholder(const Obj<Graphic>& value) {
    SetPropertyUtility::SetClass(m_Placeholder, value);
}

// Text that is already longer stays as it is; the limit is applied when characters are next typed.
void InputField::set_characterLimit(int32_t value) {
    SetPropertyUtility::SetStruct(m_CharacterLimit, value);
}

void InputField::set_contentType(ContentType value) {
    if (SetPropertyUtility::SetStruct(m_ContentType, value))
        EnforceContentType();
}

// Standard and Autocorrected survive a change of line type because EnforceContentType prescribes
// none for them. Under the other content types the line type is part of the preset, so changing it
// turns the field into Custom.
void InputField::set_lineType(LineType value) {
    if (SetPropertyUtility::SetStruct(m_LineType, value) && m_ContentType != ContentType::Standard &&
        m_ContentType != ContentType::Autocorrected)
        set_contentType(ContentType::Custom);
}

// The presets fix the validation, so choosing one by hand makes the content type Custom. That
// leads to EnforceContentType, whose Custom case changes nothing, and the value just stored
// survives.
void InputField::set_characterValidation(CharacterValidation value) {
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value) && m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

void InputField::set_inputType(InputType value) {
    if (SetPropertyUtility::SetStruct(m_InputType, value) && m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

void InputField::set_keyboardType(TouchScreenKeyboardType value) {
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value) && m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

// Expands the content type into the settings it stands for. The fields are written directly: going
// through set_inputType and its siblings would switch the content type to Custom halfway through.
void InputField::EnforceContentType() {
    auto set = [this](LineType* line, InputType input, TouchScreenKeyboardType keyboard, CharacterValidation valid) {
        // A null line keeps the current line type, which lets Standard and Autocorrected be
        // single-line or multi-line.
        if (line != nullptr)
            m_LineType = *line;
        m_InputType = input;
        m_KeyboardType = keyboard;
        m_CharacterValidation = valid;
    };
    LineType single = LineType::SingleLine;
    switch (m_ContentType) {
    case ContentType::Standard:
        set(nullptr, InputType::Standard, TouchScreenKeyboardType::Default, CharacterValidation::None);
        break;
    case ContentType::Autocorrected:
        set(nullptr, InputType::AutoCorrect, TouchScreenKeyboardType::Default, CharacterValidation::None);
        break;
    case ContentType::IntegerNumber:
        set(&single, InputType::Standard, TouchScreenKeyboardType::NumberPad, CharacterValidation::Integer);
        break;
    case ContentType::DecimalNumber:
        set(&single, InputType::Standard, TouchScreenKeyboardType::NumbersAndPunctuation, CharacterValidation::Decimal);
        break;
    case ContentType::Alphanumeric:
        set(&single, InputType::Standard, TouchScreenKeyboardType::ASCIICapable, CharacterValidation::Alphanumeric);
        break;
    case ContentType::Name:
        set(&single, InputType::Standard, TouchScreenKeyboardType::Default, CharacterValidation::Name);
        break;
    case ContentType::EmailAddress:
        set(&single, InputType::Standard, TouchScreenKeyboardType::EmailAddress, CharacterValidation::EmailAddress);
        break;
    case ContentType::Password:
        set(&single, InputType::Password, TouchScreenKeyboardType::Default, CharacterValidation::None);
        break;
    case ContentType::Pin:
        set(&single, InputType::Password, TouchScreenKeyboardType::NumberPad, CharacterValidation::Integer);
        break;
    // Custom keeps whatever the separate settings hold.
    case ContentType::Custom:
        break;
    }
}

// Returns the character to insert at pos, which may differ in case from the one typed, or 0 to
// refuse it. The text passed in is the text before the insertion. With no validation, or on a
// disabled component, the character passes unchecked.
char16_t InputField::Validate(const System::String& text, int32_t pos, char16_t ch) const {
    if (m_CharacterValidation == CharacterValidation::None || !const_cast<InputField*>(this)->enabled())
        return ch;
    const std::u16string units = UnitsOf(text);
    const int32_t length = int32_t(units.size());
    switch (m_CharacterValidation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        // Nothing may go in front of a leading minus sign: with "-5" and pos 0, typing 3 would
        // give "3-5".
        if (pos == 0 && length > 0 && units[0] == u'-')
            return 0;
        if (IsAsciiDigit(ch))
            return ch;
        if (ch == u'-' && pos == 0)
            return ch;
        // One decimal point in the whole text: after "1.5" another is refused wherever it is
        // typed.
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal &&
            units.find(u'.') == std::u16string::npos)
            return ch;
        return 0;
    case CharacterValidation::Alphanumeric:
        return IsAsciiLetter(ch) || IsAsciiDigit(ch) ? ch : 0;
    case CharacterValidation::Name:
    case CharacterValidation::EmailAddress: {
        // The neighbours at the typing position (both the last character at the end of the text).
        const char16_t n0 = length == 0 ? u' ' : units[size_t(std::clamp(pos, 0, length - 1))];
        const char16_t n1 = length == 0 ? u'\n' : units[size_t(std::clamp(pos + 1, 0, length - 1))];
        if (m_CharacterValidation == CharacterValidation::Name) {
            // Letters of every script; one without case (kana, hangul) is taken as typed.
            if (System::Char::IsLetter(ch)) {
                // A word starts with a capital. Empty text counts as following a space, so typing
                // "john smith" gives "John Smith".
                if (System::Char::IsLower(ch) && n0 == u' ')
                    return System::Char::ToUpper(ch);
                // Capitals inside a word are lowered, so "JOHN" becomes "John". After an
                // apostrophe either case is kept, which allows "O'Brien".
                if (System::Char::IsUpper(ch) && n0 != u' ' && n0 != u'\'')
                    return System::Char::ToLower(ch);
                return ch;
            }
            // No space beside another space or an apostrophe, and none at the start of empty text,
            // where n0 stands in as a space.
            if (ch == u' ')
                return n0 != u' ' && n0 != u'\'' && n1 != u' ' && n1 != u'\'' ? ch : 0;
            // One apostrophe in the whole text, and not directly after a space: "O'Brien" takes no
            // second one.
            if (ch == u'\'')
                return n0 != u' ' && n0 != u'\'' && n1 != u'\'' && units.find(u'\'') == std::u16string::npos ? ch : 0;
            return 0;
        }
        if (IsAsciiLetter(ch) || IsAsciiDigit(ch))
            return ch;
        if (ch == u'@')
            return units.find(u'@') == std::u16string::npos ? ch : 0;
        if (std::u16string_view(InputField::kEmailSpecialCharacters).find(ch) != std::u16string_view::npos)
            return ch;
        // Two dots may not touch: after "a." another dot is refused.
        if (ch == u'.')
            return n0 != u'.' && n1 != u'.' ? ch : 0;
        return 0;
    }
    default:
        return 0;
    }
}

// Starts with the whole text as the drawn window and follows the label's vertex changes. OnDisable
// must remove the same two callbacks that are added here.
void InputField::OnEnable() {
    Selectable::OnEnable();
    // The editing methods take the length of m_Text freely, so null becomes an empty string before
    // any of them runs.
    if (m_Text.IsNull())
        m_Text = System::String(u"");
    m_DrawStart = 0;
    m_DrawEnd = m_Text.Length();
    if (m_TextComponent) {
        m_TextComponent->RegisterDirtyVerticesCallback(Graphic::Callback(this, &InputField::MarkGeometryAsDirty));
        m_TextComponent->RegisterDirtyVerticesCallback(Graphic::Callback(this, &InputField::UpdateLabel));
        UpdateLabel();
    }
}

// Ends a running edit first, so the end-edit event still goes out, and then detaches from the
// label.
void InputField::OnDisable() {
    m_BlinkCoroutine = nullptr;
    DeactivateInputField();
    if (m_TextComponent) {
        m_TextComponent->UnregisterDirtyVerticesCallback(Graphic::Callback(this, &InputField::MarkGeometryAsDirty));
        m_TextComponent->UnregisterDirtyVerticesCallback(Graphic::Callback(this, &InputField::UpdateLabel));
    }
    // Deactivating marks the geometry dirty, so the field leaves the rebuild registry after that
    // call, not before it.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // Only the vertices go: clearing the whole renderer would also drop the material it was given when the caret
    // object was made, and a field enabled again would never draw its caret.
    if (m_CachedInputRenderer) {
        m_Vbo->Clear();
        m_CachedInputRenderer->SetVertices(m_Vbo);
    }
    Selectable::OnDisable();
}

// Only requests editing; LateUpdate does the work. It needs a label with a font and an active,
// interactable field, otherwise the request is dropped.
void InputField::ActivateInputField() {
    if (!m_TextComponent || !m_TextComponent->font() || !IsActive() || !IsInteractable())
        return;
    // The field is already being edited but its keyboard has gone inactive: show it again with the
    // current text rather than open a new one.
    if (m_AllowInput && s_Keyboard && !s_Keyboard->active()) {
        s_Keyboard->set_active(true);
        s_Keyboard->set_text(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

// Begins the edit: makes this object the selected one, starts in-place editing or opens the
// keyboard, and then records the state that cancelling needs.
void InputField::ActivateInputFieldInternal() {
    Obj<EventSystems::EventSystem> system = EventSystems::EventSystem::current();
    // Selecting the object can call OnSelect, which requests activation again. LateUpdate clears
    // that request once this method returns.
    if (system && system->currentSelectedGameObject().GetInstanceID() != gameObject().GetInstanceID())
        system->SetSelectedGameObject(gameObject());
    if (InPlaceEditing()) {
        // Key events edit the text from the next selected frame on; the whole text starts selected.
        Input::set_imeCompositionMode(IMECompositionMode::On);
        SelectAll();
    } else {
        if (Input::touchSupported())
            TouchScreenKeyboard::set_hideInput(shouldHideMobileInput());
        const bool password = m_InputType == InputType::Password;
        s_Keyboard = TouchScreenKeyboard::Open(
            m_Text, m_KeyboardType, !password && m_InputType == InputType::AutoCorrect, multiLine(), password);
    }
    m_AllowInput = true;
    // The text DeactivateInputField puts back when the edit is cancelled.
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

// Ends the edit; a second call finds m_AllowInput false and does nothing. This matters because
// OnDeselect, OnDisable, LateUpdate and a finishing key can all arrive here for the same edit.
void InputField::DeactivateInputField() {
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    // Cleared before the text is restored, so set_text does not push the original text into a
    // keyboard that is about to close.
    m_AllowInput = false;
    if (m_TextComponent && IsInteractable()) {
        if (m_WasCanceled)
            set_text(m_OriginalText);
        if (s_Keyboard) {
            s_Keyboard->set_active(false);
            s_Keyboard = nullptr;
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        // Sent for a cancelled edit too, and then it carries the restored text.
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    // The caret and selection go with the next rebuild; the label keeps its window until its next update.
    MarkGeometryAsDirty();
}

void InputField::OnSelect(const Ref<EventSystems::BaseEventData>& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

// LateUpdate calls this with null when the keyboard ends the edit, so eventData must not be read
// here.
void InputField::OnDeselect(const Ref<EventSystems::BaseEventData>& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(const Ref<EventSystems::PointerEventData>& eventData) {
    if (eventData->button != EventSystems::PointerEventData::InputButton::Left)
        return;
    ActivateInputField();
}

// Ignored while editing, so a submit cannot request a second activation of a running edit.
void InputField::OnSubmit(const Ref<EventSystems::BaseEventData>&) {
    if (IsActive() && IsInteractable() && !m_AllowInput)
        m_ShouldActivateNextUpdate = true;
}

// Runs pending activations, then keeps m_Text in step with the touch keyboard. Without a touch
// keyboard it stops after the activation, and typing arrives through OnUpdateSelected.
void InputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        if (!m_AllowInput) {
            // Cleared after the activation: a request the activation's own selection makes is spent with it.
            ActivateInputFieldInternal();
            m_ShouldActivateNextUpdate = false;
            return;
        }
        m_ShouldActivateNextUpdate = false;
    }
    if (!TouchKeyboardSupported() || !m_AllowInput)
        return;
    // The caret object follows the label wherever layout moved it.
    AssignPositioningIfNeeded();
    // OnDeselect ends the edit and can set s_Keyboard to null, so each branch that calls it
    // returns before the keyboard is used again.
    if (!s_Keyboard) {
        OnDeselect(nullptr);
        return;
    }
    if (!s_Keyboard->active()) {
        if (s_Keyboard->wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    const System::String typed = s_Keyboard->text();
    // The keyboard reports its whole text rather than single keys, so a difference means filtering
    // it all again from the first character. Under integer validation "1-2" keeps 1, refuses the
    // minus at position 1 and takes 2, giving "12".
    if (!(typed == m_Text)) {
        const std::u16string units = UnitsOf(typed);
        std::u16string accepted;
        for (char16_t c : units) {
            // Codes 3 and 13 become a newline first, so the validation and the submit check below
            // meet one kind of line break.
            if (c == 3 || c == 13)
                c = u'\n';
            // Each character is judged against what has been accepted before it, as if typed at
            // the end; refused characters are not part of that text.
            const System::String soFar(accepted.data(), int32_t(accepted.size()));
            if (m_OnValidateInput)
                c = m_OnValidateInput(soFar, int32_t(accepted.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(soFar, int32_t(accepted.size()), c);
            // In this mode a newline submits: "ab", a newline and "cd" leave "ab", and the edit
            // ends.
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n') {
                m_Text = System::String(accepted.data(), int32_t(accepted.size()));
                s_Keyboard->set_text(m_Text);
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                accepted.push_back(c);
        }
        // The limit counts accepted characters, not typed ones: with a limit of 4 and integer
        // validation, "12a345" becomes "12345" and then "1234".
        if (m_CharacterLimit > 0 && int32_t(accepted.size()) > m_CharacterLimit)
            accepted.resize(size_t(m_CharacterLimit));
        m_Text = System::String(accepted.data(), int32_t(accepted.size()));
        // The keyboard types at the end: the caret follows what it accepted.
        m_CaretPosition = m_CaretSelectPosition = ClampPos(m_Text.Length());
        // Written back only when filtering changed something. It has to precede the change event,
        // which reads its text from the active keyboard.
        if (!(m_Text == typed))
            s_Keyboard->set_text(m_Text);
        SendOnValueChangedAndUpdateLabel();
    }
    if (s_Keyboard->done()) {
        if (s_Keyboard->wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}

// --- In-place editing ---------------------------------------------------------------------------------------------

namespace {
constexpr int32_t kKeyDownEvent = 4;
constexpr int32_t kShiftModifier = 1, kControlModifier = 2, kAltModifier = 4, kCommandModifier = 8;
bool IsWordSeparator(char16_t c) {
    return std::u16string_view(InputField::kSeparators, 3).find(c) != std::u16string_view::npos;
}
} // namespace

// Both ends go to the same place, which clears any selection.
void InputField::set_caretPosition(int32_t value) {
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

// The focus may lie on either side of the anchor: anchor 5 and focus 2 give the three units from 2
// to 4.
System::String InputField::GetSelectedString() const {
    if (!hasSelection())
        return System::String(u"");
    const int32_t from = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int32_t to = std::max(m_CaretPosition, m_CaretSelectPosition);
    return System::String(m_Text.Data() + from, to - from);
}

// The anchor goes to the end and the focus to the start, so extending with shift afterwards moves
// the start of the selection.
void InputField::SelectAll() {
    set_caretPositionInternal(m_Text.Length());
    set_caretSelectPositionInternal(0);
}

// Moves the focus; with shift the anchor stays and the selection grows or shrinks, without it the
// anchor follows. The target can be out of range, as MoveLeft at the start passes -1, so the
// anchor copies the stored focus instead of the target.
void InputField::MoveFocus(int32_t target, bool shift) {
    set_caretSelectPositionInternal(target);
    if (!shift)
        set_caretPositionInternal(caretSelectPositionInternal());
}

void InputField::MoveTextStart(bool shift) {
    MoveFocus(0, shift);
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift) {
    MoveFocus(m_Text.Length(), shift);
    UpdateLabel();
}

// Returns the position just after the next separator, or the end of the text. The search starts
// one past the focus: with a separator at index 2, focus 0 gives 3. Separators in a row are stops
// of their own.
int32_t InputField::FindtNextWordBegin() const {
    const std::u16string units = UnitsOf(m_Text);
    const int32_t focus = caretSelectPositionInternal();
    if (focus + 1 >= int32_t(units.size()))
        return int32_t(units.size());
    for (size_t i = size_t(focus + 1); i < units.size(); ++i)
        if (IsWordSeparator(units[i]))
            return int32_t(i) + 1;
    return int32_t(units.size());
}

// Starts two units back to skip the separator directly before a word. With a separator at index 2,
// focus 5 gives 3, the start of that word, and focus 3 gives 0 instead of staying put.
int32_t InputField::FindtPrevWordBegin() const {
    const std::u16string units = UnitsOf(m_Text);
    const int32_t focus = caretSelectPositionInternal();
    if (focus - 2 < 0)
        return 0;
    for (int32_t i = std::min(focus - 2, int32_t(units.size()) - 1); i >= 0; --i)
        if (IsWordSeparator(units[size_t(i)]))
            return i + 1;
    return 0;
}

// With a selection and no shift, the caret only drops to the left edge: a selection from 2 to 5
// leaves it at 2, with or without the word modifier. The label is not updated here;
// OnUpdateSelected does that after the key events.
void InputField::MoveLeft(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        const int32_t left = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(left);
        set_caretSelectPositionInternal(left);
        return;
    }
    MoveFocus(ctrl ? FindtPrevWordBegin() : caretSelectPositionInternal() - 1, shift);
}

void InputField::MoveRight(bool shift, bool ctrl) {
    if (hasSelection() && !shift) {
        const int32_t right = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(right);
        set_caretSelectPositionInternal(right);
        return;
    }
    MoveFocus(ctrl ? FindtNextWordBegin() : caretSelectPositionInternal() + 1, shift);
}

// Unlike MoveLeft, collapsing a selection does not end the move: the caret goes on up from the
// left edge. In a single-line field up means the start of the text.
void InputField::MoveUp(bool shift, bool goToFirstChar) {
    if (hasSelection() && !shift) {
        const int32_t smaller = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(smaller);
        set_caretSelectPositionInternal(smaller);
    }
    MoveFocus(multiLine() ? LineUpCharacterPosition(caretSelectPositionInternal(), goToFirstChar) : 0, shift);
}

// The mirror of MoveUp: from the right edge of a selection one line down, or to the end of the
// text in a single-line field.
void InputField::MoveDown(bool shift, bool goToLastChar) {
    if (hasSelection() && !shift) {
        const int32_t larger = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(larger);
        set_caretSelectPositionInternal(larger);
    }
    MoveFocus(multiLine() ? LineDownCharacterPosition(caretSelectPositionInternal(), goToLastChar) : m_Text.Length(),
              shift);
}

// Replaces the text without validation, events or a caret change; the callers see to those.
void InputField::SetTextRaw(std::u16string units) {
    m_Text = System::String(units.data(), int32_t(units.size()));
}

// Removes the selection and leaves the caret at its left edge: "hello" with anchor 4 and focus 1
// becomes "ho" with both ends at 1. It raises no event, so callers that need one send it
// themselves.
void InputField::Delete() {
    if (!hasSelection())
        return;
    std::u16string units = UnitsOf(m_Text);
    const int32_t from = std::min(caretPositionInternal(), caretSelectPositionInternal());
    const int32_t to = std::min(std::max(caretPositionInternal(), caretSelectPositionInternal()), int32_t(units.size()));
    if (from < to)
        units.erase(size_t(from), size_t(to - from));
    SetTextRaw(std::move(units));
    set_caretPositionInternal(from);
    set_caretSelectPositionInternal(from);
}

// Removes the selection or, without one, the unit before the caret: at 3 in "abcd" it leaves "abd"
// and the caret at 2. At the start of the text it returns without an event.
void InputField::Backspace() {
    if (hasSelection()) {
        Delete();
    } else if (const int32_t anchor = caretPositionInternal(); anchor > 0 && anchor <= m_Text.Length()) {
        std::u16string units = UnitsOf(m_Text);
        units.erase(size_t(anchor - 1), 1);
        SetTextRaw(std::move(units));
        set_caretPositionInternal(anchor - 1);
        set_caretSelectPositionInternal(anchor - 1);
    } else {
        return;
    }
    SendOnValueChangedAndUpdateLabel();
}

// Removes the selection or the unit after the caret, which stays where it is. At the end of the
// text nothing changes and no event goes out.
void InputField::ForwardSpace() {
    if (hasSelection()) {
        Delete();
    } else if (const int32_t anchor = caretPositionInternal(); anchor >= 0 && anchor < m_Text.Length()) {
        std::u16string units = UnitsOf(m_Text);
        units.erase(size_t(anchor), 1);
        SetTextRaw(std::move(units));
    } else {
        return;
    }
    SendOnValueChangedAndUpdateLabel();
}

// Replaces the selection with c. The selection goes before the limit is checked, so a full field
// still accepts typing over selected text. Listeners are told, but the label waits for the caller.
void InputField::Insert(char16_t c) {
    Delete();
    if (m_CharacterLimit > 0 && m_Text.Length() >= m_CharacterLimit)
        return;
    std::u16string units = UnitsOf(m_Text);
    const size_t at = std::min(size_t(std::max(m_CaretPosition, 0)), units.size());
    units.insert(at, 1, c);
    SetTextRaw(std::move(units));
    const int32_t after = caretPositionInternal() + 1;
    set_caretPositionInternal(after);
    set_caretSelectPositionInternal(after);
    SendOnValueChanged();
}

// The entry for typed characters in in-place editing. A validation callback replaces the built-in
// rules instead of adding to them, and 0 from either one drops the character.
void InputField::Append(char16_t c) {
    if (!InPlaceEditing())
        return;
    if (m_OnValidateInput)
        c = m_OnValidateInput(m_Text, caretPositionInternal(), c);
    else if (m_CharacterValidation != CharacterValidation::None)
        c = Validate(m_Text, caretPositionInternal(), c);
    if (c == 0)
        return;
    Insert(c);
}

// Used for pasting. Units below 32 are skipped, so line breaks and tabs are lost, and each
// remaining one passes validation and the limit and raises its own change event when inserted.
void InputField::Append(const System::String& s) {
    if (!InPlaceEditing())
        return;
    for (char16_t c : UnitsOf(s))
        if (c >= 32)
            Append(c);
}

// Tab and newline pass without asking the font; other characters need one that has them, so
// without a label or font they are refused.
bool InputField::IsValidChar(char16_t c) const {
    if (c == 127)
        return false;
    if (c == u'\t' || c == u'\n')
        return true;
    return m_TextComponent && m_TextComponent->font() && m_TextComponent->font()->HasCharacter(c);
}

// Applies one key event and returns Finish when it should end the edit. Editing keys return early;
// what breaks out of the switch is treated as a typed character.
InputField::EditState InputField::KeyPressed(const ::InputEvent& e) {
    const int32_t keyCode = e.keyCode;
    const char16_t character = char16_t(e.character);
    const int32_t modifiers = e.modifiers;
    // The desktop platforms 0, 1 and 3 edit with Command, every other one with Control.
    const int32_t platform = int32_t(Application::platform());
    const int32_t controlModifier =
        platform == 0 || platform == 1 || platform == 3 ? kCommandModifier : kControlModifier;
    const bool control = (modifiers & controlModifier) != 0;
    const bool shift = (modifiers & kShiftModifier) != 0;
    // Select all, copy, paste and cut need the modifier alone. With Control as that modifier,
    // modifiers 2 qualifies, but 3 also has shift, so the key goes on as a typed character.
    const bool ctrlOnly = control && (modifiers & (kAltModifier | kShiftModifier)) == 0;
    switch (keyCode) {
    case 8:
        Backspace();
        return EditState::Continue;
    case 127:
        ForwardSpace();
        return EditState::Continue;
    case 278:
        MoveTextStart(shift);
        return EditState::Continue;
    case 279:
        MoveTextEnd(shift);
        return EditState::Continue;
    case 97:
    case 99:
    case 118:
    case 120:
        if (!ctrlOnly)
            break;
        if (keyCode == 97) {
            SelectAll();
        } else if (keyCode == 99) {
            set_clipboard(GetSelectedString());
        } else if (keyCode == 118) {
            Append(clipboard());
        } else {
            set_clipboard(GetSelectedString());
            Delete();
            SendOnValueChangedAndUpdateLabel();
        }
        return EditState::Continue;
    case 276:
        // Takes control rather than ctrlOnly, so shift together with the modifier extends the
        // selection by a word.
        MoveLeft(shift, control);
        return EditState::Continue;
    case 275:
        MoveRight(shift, control);
        return EditState::Continue;
    case 273:
        MoveUp(shift);
        return EditState::Continue;
    case 274:
        MoveDown(shift);
        return EditState::Continue;
    case 13:
    case 271:
        // Outside MultiLineNewline these keys end the edit; in that mode they fall through and
        // their character is inserted.
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case 27:
        // Has to be set before Finish is returned: the deactivation that follows restores the
        // original text only if it finds this flag.
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    // IsValidChar accepts a tab, so a single-line field has to swallow it before that check.
    if (!multiLine() && character == u'\t')
        return EditState::Continue;
    char16_t c = character;
    if (c == 3 || c == 13)
        c = u'\n';
    if (IsValidChar(c))
        Append(c);
    // A key without a character while an input method composes: the composition shows at the caret.
    if (c == 0 && CompositionLength() != 0)
        UpdateLabel();
    return EditState::Continue;
}

// Drains the queue while the field has focus. Events other than key presses are taken out and
// dropped.
void InputField::OnUpdateSelected(const Ref<EventSystems::BaseEventData>& eventData) {
    if (!isFocused())
        return;
    bool consumed = false;
    if (InputEventQueue* queue = GetInputEventQueue()) {
        while (queue->Pop(m_ProcessingEvent)) {
            if (m_ProcessingEvent.type != kKeyDownEvent)
                continue;
            consumed = true;
            if (ProcessEvent(m_ProcessingEvent) == EditState::Finish) {
                // Events behind the finishing key stay in the queue, as the edit they would have
                // changed is over.
                DeactivateInputField();
                break;
            }
        }
    }
    // One label update covers all the keys of this call, which is why Insert and the caret moves
    // do not need their own.
    if (consumed)
        UpdateLabel();
    if (eventData)
        eventData->Use();
}

System::String InputField::clipboard() {
    return System::String::FromUTF8(GetSystemCopyBuffer());
}

// Null and empty values are ignored, so copying or cutting without a selection keeps what the
// clipboard held.
void InputField::set_clipboard(const System::String& value) {
    if (value.IsNull() || value.Length() == 0)
        return;
    SetSystemCopyBuffer(value.ToUTF8());
}

void InputField::SendOnValueChanged() {
    if (m_OnValueChange)
        m_OnValueChange->Invoke(text());
}

// Passes m_Text rather than text(), so the event carries the field's own, possibly restored, text.
void InputField::SendOnSubmit() {
    if (m_EndEdit)
        m_EndEdit->Invoke(m_Text);
}

void InputField::SendOnValueChangedAndUpdateLabel() {
    SendOnValueChanged();
    UpdateLabel();
}

// Every stored field in declaration order, each with the names older data stored it under. The validation callback
// is a delegate, which stored data cannot hold: it stays a runtime field.
TAVRO_REGISTER_SCRIPT_CLASS(InputField, "TavroEngine.UI", kUIAssembly) {
    // Wraps one older name as an attribute's argument list; a field with several older names, such
    // as m_EndEdit, gets one attribute for each.
    auto formerly = [](const char16_t* name) {
        return std::vector<ScriptValue>{ScriptValue::FromString(System::String(name))};
    };
    constexpr const char* kSerializeField = "TavroEngine.SerializeField";
    constexpr const char* kFormerly = "TavroEngine.Serialization.FormerlySerializedAsAttribute";
    klass.ClassAttribute("TavroEngine.AddComponentMenu", {ScriptValue::FromString(System::String(u"UI/Input Field"))});
    // The older name "text" belongs to the label component, while the string itself was stored as
    // "mValue"; swapping them would load old data into the wrong field.
    klass.Field<&InputField::m_TextComponent>().Attribute(kSerializeField).Attribute(kFormerly, formerly(u"text"));
    klass.Field<&InputField::m_Placeholder>().Attribute(kSerializeField);
    klass.Field<&InputField::m_ContentType>().Attribute(kSerializeField);
    klass.Field<&InputField::m_InputType>().Attribute(kSerializeField).Attribute(kFormerly, formerly(u"inputType"));
    klass.Field<&InputField::m_AsteriskChar>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"asteriskChar"));
    klass.Field<&InputField::m_KeyboardType>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"keyboardType"));
    klass.Field<&InputField::m_LineType>().Attribute(kSerializeField);
    klass.Field<&InputField::m_HideMobileInput>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"hideMobileInput"));
    klass.Field<&InputField::m_CharacterValidation>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"validation"));
    klass.Field<&InputField::m_CharacterLimit>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"characterLimit"));
    klass.Field<&InputField::m_EndEdit>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"m_OnSubmit"))
        .Attribute(kFormerly, formerly(u"onSubmit"));
    klass.Field<&InputField::m_OnValueChange>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"onValueChange"));
    klass.Field<&InputField::m_SelectionColor>()
        .Attribute(kSerializeField)
        .Attribute(kFormerly, formerly(u"selectionColor"));
    klass.Field<&InputField::m_Text>().Attribute(kSerializeField).Attribute(kFormerly, formerly(u"mValue"));
    klass.Field<&InputField::m_CaretBlinkRate>()
        .Attribute(kSerializeField)
        .Attribute("TavroEngine.RangeAttribute", {ScriptValue::FromFloat(0.0f), ScriptValue::FromFloat(8.0f)});
}
// The events are stored with their listeners, as every concrete event class is.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(InputField::SubmitEvent, "TavroEngine.UI", "InputField/SubmitEvent", kUIAssembly) {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(InputField::OnChangeEvent, "TavroEngine.UI", "InputField/OnChangeEvent",
                                  kUIAssembly) {
    klass.Flags(kClassSerializable);
}

} // namespace TavroEngine::UI

// The strings are the names registered for the values, so a value added to the enum needs an entry
// here as well as a case in EnforceContentType.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::InputField::ContentType, "TavroEngine.UI", "InputField/ContentType",
                           TavroEngine::UI::kUIAssembly) {
    using C = TavroEngine::UI::InputField::ContentType;
    klass.EnumValue("Standard", C::Standard).EnumValue("Autocorrected", C::Autocorrected);
    klass.EnumValue("IntegerNumber", C::IntegerNumber).EnumValue("DecimalNumber", C::DecimalNumber);
    klass.EnumValue("Alphanumeric", C::Alphanumeric).EnumValue("Name", C::Name);
    klass.EnumValue("EmailAddress", C::EmailAddress).EnumValue("Password", C::Password);
    klass.EnumValue("Pin", C::Pin).EnumValue("Custom", C::Custom);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::InputField::InputType, "TavroEngine.UI", "InputField/InputType",
                           TavroEngine::UI::kUIAssembly) {
    using I = TavroEngine::UI::InputField::InputType;
    klass.EnumValue("Standard", I::Standard)
        .EnumValue("AutoCorrect", I::AutoCorrect)
        .EnumValue("Password", I::Password);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::InputField::CharacterValidation, "TavroEngine.UI",
                           "InputField/CharacterValidation", TavroEngine::UI::kUIAssembly) {
    using V = TavroEngine::UI::InputField::CharacterValidation;
    klass.EnumValue("None", V::None).EnumValue("Integer", V::Integer).EnumValue("Decimal", V::Decimal);
    klass.EnumValue("Alphanumeric", V::Alphanumeric).EnumValue("Name", V::Name);
    klass.EnumValue("EmailAddress", V::EmailAddress);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::InputField::LineType, "TavroEngine.UI", "InputField/LineType",
                           TavroEngine::UI::kUIAssembly) {
    using L = TavroEngine::UI::InputField::LineType;
    klass.EnumValue("SingleLine", L::SingleLine).EnumValue("MultiLineSubmit", L::MultiLineSubmit);
    klass.EnumValue("MultiLineNewline", L::MultiLineNewline);
}
