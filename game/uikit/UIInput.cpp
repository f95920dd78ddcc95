/*
 * Runs a text field: characters from typed keys, key events, the clipboard or a touch keyboard are
 * filtered and shown in a label. OnSelect records the field as the shared `selection`, Update
 * finishes the set-up on another frame and from then on polls for input, and OnGUI passes on
 * editing keys. Edits at the caret go through Insert, replacement of the whole text through
 * set_value; both filter with AppendValidated. The keyboard and `current` are shared between
 * fields too, so one field is edited at a time. Init must read the label before anything else is
 * written to it.
 */
#include "game/uikit/UIInput.h"

#include <algorithm>
#include <string>

#include "engine/gui/api/Event.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UITexture.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::Input;
using TavroEngine::KeyCode;
using TavroEngine::RuntimePlatform;

namespace {

// Turns a backslash followed by n into a real line break, so a value written on one line can hold
// several. Null becomes empty, which spares callers the test.
String ReplaceNewLineEscapes(const String& text) {
    return text.IsNull() ? String(u"") : text.Replace(String(u"\\n"), String(u"\n"));
}

bool IsTouchKeyboardPlatform(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::WP8Player:
    case RuntimePlatform::BB10Player:
    case RuntimePlatform::MetroPlayerARM:
    case RuntimePlatform::MetroPlayerX64:
    case RuntimePlatform::MetroPlayerX86:
        return true;
    default:
        return false;
    }
}

bool CtrlHeld(int32_t modifiers) {
    const RuntimePlatform p = TavroEngine::Application::platform();
    const bool mac = p == RuntimePlatform::OSXEditor || p == RuntimePlatform::OSXPlayer ||
                     p == RuntimePlatform::OSXWebPlayer;
    // Shortcuts use Command on a Mac, in the editor and web player as well, and Control elsewhere.
    return (modifiers & (mac ? TavroEngine::Command : TavroEngine::Control)) != 0;
}

bool Contains(const std::u16string& text, char16_t ch) { return text.find(ch) != std::u16string::npos; }

} // namespace

Ref<TavroEngine::TouchScreenKeyboard> UIInput::mKeyboard;

bool UIInput::UsesTouchKeyboard() {
    if (!IsTouchKeyboardPlatform(TavroEngine::Application::platform()))
        return false;
    // A handheld platform without the shell's keyboard would read every keyboard as empty and wipe the field; such a
    // device (the headless player without a shell, tests) edits with typed keys instead.
    const DeviceFactsHooks& device = GetDeviceFactsHooks();
    return device.keyboardShow != nullptr && device.keyboardGetText != nullptr;
}

// These values are shared by the fields and would otherwise carry an old selection or keyboard
// into the next session. The keyboard is dropped here without being closed; OnDeselectEvent is
// what closes it.
void UIInput::ResetStaticState() {
    current = nullptr;
    selection = nullptr;
    mDrawStart = 0;
    mLastIME = String(u"");
    mKeyboard = nullptr;
    mWaitForKeyboard = false;
}

bool UIInput::activeAndEnabled() { return LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)); }

// ---- properties ----------------------------------------------------------------------------------------------------

String UIInput::value() {
    if (mDoInit)
        Init();
    return mValue;
}

void UIInput::set_value(const String& newValue) {
    if (mDoInit)
        Init();
    // The old offset into the text may lie beyond the end of the new one.
    mDrawStart = 0;
    String text = newValue.IsNull() ? String(u"") : newValue;
    if (TavroEngine::Application::platform() == RuntimePlatform::BB10Player)
        text = text.Replace(String(u"\\b"), String(u"\b"));
    text = Validate(text);
    // The text is written back to the keyboard when filtering changed it. Recording it in mCached
    // keeps the next Update from taking this write for something the user typed.
    if (isSelected() && mKeyboard != nullptr && mCached != text) {
        mKeyboard->set_text(text);
        mCached = text;
    }
    if (text == mValue)
        return;
    mValue = text;
    // A value set before Start takes precedence over the stored one, as Start then no longer loads
    // it.
    mLoadSavedValue = false;
    // While the field is being edited the caret jumps to the end and storing is left to Submit;
    // otherwise the new value is stored at once.
    if (isSelected()) {
        mSelectionStart = mSelectionEnd = mValue.Length();
    } else {
        SaveToPlayerPrefs(mValue);
    }
    UpdateLabel();
    ExecuteOnChange();
}

void UIInput::set_defaultText(const String& value) {
    if (mDoInit)
        Init();
    mDefaultText = value;
    UpdateLabel();
}

bool UIInput::isSelected() const { return selection.Get() == this; }

// Asks UICamera to move the focus and leaves `selection` alone; that changes in OnSelectEvent and
// OnDeselectEvent.
void UIInput::set_isSelected(bool value) {
    if (!value) {
        if (isSelected())
            UICamera::set_selectedObject(nullptr);
    } else {
        UICamera::set_selectedObject(gameObject());
    }
}

bool UIInput::inputShouldBeHidden() const {
    // When this holds, the keyboard's own text box stays hidden and Update reads key strokes
    // through a marker character. Multi-line and password fields use the visible box instead.
    return hideInput && label != nullptr && !label->multiLine() && inputType != InputType::Password;
}

int32_t UIInput::cursorPosition() {
    // When the keyboard shows its own box, the caret belongs to it, so the end of the text is
    // reported here and the setter ignores its argument.
    if (isSelected() && (mKeyboard == nullptr || inputShouldBeHidden()))
        return mSelectionEnd;
    return value().Length();
}

void UIInput::set_cursorPosition(int32_t value) {
    if (isSelected() && (mKeyboard == nullptr || inputShouldBeHidden())) {
        mSelectionEnd = value;
        UpdateLabel();
    }
}

int32_t UIInput::selectionStart() {
    // Together with the cursor at the end of the text, a start of 0 makes the whole value the
    // reported range while the keyboard's box is visible.
    if (mKeyboard != nullptr && !inputShouldBeHidden())
        return 0;
    return isSelected() ? mSelectionStart : value().Length();
}

void UIInput::set_selectionStart(int32_t value) {
    if (isSelected() && (mKeyboard == nullptr || inputShouldBeHidden())) {
        mSelectionStart = value;
        UpdateLabel();
    }
}

// ---- initialisation, start and the stored value -------------------------------------------------------------------

void UIInput::Init() {
    // Without a label mDoInit stays set, so a label assigned later is still picked up by the next
    // call.
    if (!mDoInit || label == nullptr)
        return;
    mDoInit = false;
    // The text and colour found on the label become the look of the empty field. They must be read
    // before UpdateLabel, since the label is reused to show the value.
    mDefaultText = label->text();
    mDefaultColor = label->color();
    label->set_supportEncoding(false);
    if (label->alignment() == LoomText::Alignment::Justified) {
        label->set_alignment(LoomText::Alignment::Left);
        TavroEngine::Debug::LogWarning(
            String(u"Input fields using labels with justified alignment are not supported at this time"),
            Obj<TavroEngine::Object>(this));
    }
    mPivot = label->pivot();
    UpdateLabel();
}

void UIInput::Start() {
    if (mLoadSavedValue && !String::IsNullOrEmpty(savedAs))
        LoadValue();
    else
        set_value(ReplaceNewLineEscapes(mValue));
}

void UIInput::LoadValue() {
    if (String::IsNullOrEmpty(savedAs))
        return;
    // The fallback is taken before mValue is emptied. Emptying it makes set_value see a
    // difference, so the label is refreshed and onChange raised even when the loaded text equals
    // the old one.
    const String fallback = ReplaceNewLineEscapes(mValue);
    mValue = String(u"");
    set_value(TavroEngine::PlayerPrefs::HasKey(savedAs) ? TavroEngine::PlayerPrefs::GetString(savedAs) : fallback);
}

void UIInput::SaveToPlayerPrefs(const String& val) {
    if (String::IsNullOrEmpty(savedAs))
        return;
    // An empty value removes the key, so the next LoadValue finds none and falls back to the
    // field's own text.
    if (String::IsNullOrEmpty(val))
        TavroEngine::PlayerPrefs::DeleteKey(savedAs);
    else
        TavroEngine::PlayerPrefs::SetString(savedAs, val);
}

// ---- validation ------------------------------------------------------------------------------------------------------

void UIInput::AppendValidated(std::u16string& result, char16_t ch) {
    // The delegate replaces the built-in rules instead of adding to them. Either one sees the text
    // accepted so far, with the position at its end, and may return another character to
    // substitute or zero to drop this one.
    if (onValidate != nullptr) {
        ch = onValidate.Invoke(String(std::u16string_view(result)), int32_t(result.size()), ch);
    } else if (validation != Validation::None) {
        ch = Validate(String(std::u16string_view(result)), int32_t(result.size()), ch);
    }
    if (ch != 0)
        result.push_back(ch);
}

String UIInput::Validate(const String& val) {
    if (String::IsNullOrEmpty(val))
        return String(u"");
    // The result grows from empty, so each character is judged against what was kept before it:
    // under Integer, "1-2" becomes "12" because the minus is no longer first.
    std::u16string result;
    result.reserve(size_t(val.Length()));
    for (char16_t ch : val.View())
        AppendValidated(result, ch);
    // The cut comes after filtering, so dropped characters use up no room: with a limit of 3,
    // Integer turns "a1234" into "123".
    if (characterLimit > 0 && int32_t(result.size()) > characterLimit)
        result.resize(size_t(characterLimit));
    return String(std::u16string_view(result));
}

char16_t UIInput::Validate(const String& textIn, int32_t pos, char16_t ch) {
    // A disabled component applies none of the rules below, though an onValidate delegate is still
    // called by AppendValidated.
    if (validation == Validation::None || !enabled())
        return ch;
    const std::u16string text(textIn.IsNull() ? std::u16string_view() : textIn.View());
    const bool digit = ch >= u'0' && ch <= u'9';
    const bool lower = ch >= u'a' && ch <= u'z';
    const bool upper = ch >= u'A' && ch <= u'Z';
    switch (validation) {
    case Validation::Integer:
        if (digit)
            return ch;
        // A minus is accepted once and at the very start: "-5" stays, "5-" becomes "5".
        if (ch == u'-' && pos == 0 && !Contains(text, u'-'))
            return ch;
        return 0;
    case Validation::Float:
        if (digit)
            return ch;
        if (ch == u'-' && pos == 0 && !Contains(text, u'-'))
            return ch;
        // One point is allowed at any position, so ".5" passes. A comma is dropped whatever the
        // user's locale.
        if (ch == u'.' && !Contains(text, u'.'))
            return ch;
        return 0;
    case Validation::Alphanumeric:
        return lower || upper || digit ? ch : char16_t(0);
    case Validation::Username:
        // Capitals are converted, not refused: "Bob7" becomes "bob7".
        if (upper)
            return char16_t(ch - u'A' + u'a');
        return lower || digit ? ch : char16_t(0);
    case Validation::Name: {
        const int32_t len = int32_t(text.size());
        // AppendValidated passes a position one past the end, which the clamp turns into the last
        // accepted character. Empty text counts as following a space, so the first letter becomes
        // a capital. For example, "jOHN o'Neil" comes out as "John O'Neil".
        const char16_t prev = text.empty() ? u' ' : text[size_t(std::clamp(pos, 0, len - 1))];
        const char16_t next = text.empty() ? u'\n' : text[size_t(std::clamp(pos + 1, 0, len - 1))];
        if (lower)
            return prev == u' ' ? char16_t(ch - u'a' + u'A') : ch;
        // A capital survives after a space or an apostrophe and is lowered elsewhere, while a
        // small letter after an apostrophe stays small.
        if (upper)
            return prev == u' ' || prev == u'\'' ? ch : char16_t(ch - u'A' + u'a');
        // One apostrophe per text, and not at the start or after a space. The space rule below
        // likewise refuses leading and doubled spaces.
        if (ch == u'\'')
            return prev != u' ' && prev != u'\'' && next != u'\'' && !Contains(text, u'\'') ? ch : char16_t(0);
        if (ch == u' ')
            return prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'' ? ch : char16_t(0);
        // Digits, other punctuation and letters outside a to z, such as é, are dropped.
        return 0;
    }
    case Validation::None:
        break;
    }
    return ch;
}

// ---- selecting -------------------------------------------------------------------------------------------------------

void UIInput::OnSelect(bool isSelected) {
    if (isSelected)
        OnSelectEvent();
    else
        OnDeselectEvent();
}

void UIInput::OnSelectEvent() {
    selection = Obj<UIInput>(this);
    if (mDoInit)
        Init();
    // Update compares this with its own frame number and holds the set-up back until the two
    // differ. A field without a label, or an inactive one, requests no set-up.
    if (label != nullptr && activeAndEnabled())
        mSelectMe = TavroEngine::Time::frameCount();
}

void UIInput::OnDeselectEvent() {
    if (mDoInit)
        Init();
    if (label != nullptr && activeAndEnabled()) {
        // Closing comes before dropping the reference, since nothing could reach the keyboard
        // afterwards.
        if (mKeyboard != nullptr) {
            mKeyboard->set_active(false);
            mKeyboard = nullptr;
        }
        if (String::IsNullOrEmpty(mValue)) {
            label->set_text(mDefaultText);
            label->set_color(mDefaultColor);
        } else {
            label->set_text(mValue);
        }
        // Undoes the On mode that Update set when editing began.
        Input::set_imeCompositionMode(TavroEngine::IMECompositionMode::Auto);
        RestoreLabelPivot();
    }
    // Cleared before the redraw, so isSelected() already answers false when UpdateLabel runs.
    // Nothing here stores the value; leaving a field is not a submit.
    selection = nullptr;
    UpdateLabel();
}

// ---- the frame -------------------------------------------------------------------------------------------------------

void UIInput::Update() {
    if (!isSelected())
        return;
    if (mDoInit)
        Init();
    // An opened keyboard may need some frames to become active. Without this wait the test for an
    // inactive keyboard further down would take it for closed and deselect the field.
    if (mWaitForKeyboard) {
        if (mKeyboard != nullptr && !mKeyboard->active())
            return;
        mWaitForKeyboard = false;
    }

    // -1 means that no set-up is due. The set-up selects the whole text, so on the typed-key path
    // the first character replaces it.
    if (mSelectMe != -1 && mSelectMe != TavroEngine::Time::frameCount()) {
        mSelectMe = -1;
        mSelectionStart = 0;
        mSelectionEnd = String::IsNullOrEmpty(mValue) ? 0 : mValue.Length();
        mDrawStart = 0;
        label->set_color(activeTextColor);
        if (UsesTouchKeyboard()) {
            String kbText;
            TavroEngine::TouchScreenKeyboardType kbType;
            if (inputShouldBeHidden()) {
                TavroEngine::TouchScreenKeyboard::set_hideInput(true);
                kbType = TavroEngine::TouchScreenKeyboardType(keyboardType);
                // The keyboard starts with one marker character, so that a backspace shows up as
                // the marker's disappearance.
                kbText = String(u"|");
            } else {
                TavroEngine::TouchScreenKeyboard::set_hideInput(false);
                kbText = mValue;
                kbType = inputType == InputType::Password ? TavroEngine::TouchScreenKeyboardType::Default
                                                          : TavroEngine::TouchScreenKeyboardType(keyboardType);
                // The keyboard's own box handles the caret, so the field keeps no selected range
                // of its own.
                mSelectionStart = mSelectionEnd;
            }
            mWaitForKeyboard = true;
            // A password is entered with secure input and without autocorrection.
            if (inputType == InputType::Password) {
                mKeyboard = TavroEngine::TouchScreenKeyboard::Open(kbText, kbType, false, false, true);
            } else {
                mKeyboard = TavroEngine::TouchScreenKeyboard::Open(
                    kbText, kbType, !inputShouldBeHidden() && inputType == InputType::AutoCorrect,
                    label->multiLine() && !hideInput, false, false, mDefaultText);
            }
        } else {
            TavroEngine::Vector3* corners = label->worldCorners();
            TavroEngine::Vector2 pos(corners[0].x, corners[0].y);
            if (UICamera::current != nullptr && UICamera::current->cachedCamera() != nullptr) {
                const TavroEngine::Vector3 sp = UICamera::current->cachedCamera()->WorldToScreenPoint(corners[0]);
                pos = TavroEngine::Vector2(sp.x, sp.y);
            }
            // Screen points count y from the bottom, the composition position from the top: at a
            // height of 1080, a y of 200 becomes 880.
            pos.y = float(TavroEngine::Screen::height()) - pos.y;
            Input::set_imeCompositionMode(TavroEngine::IMECompositionMode::On);
            Input::set_compositionCursorPos(pos);
        }
        UpdateLabel();
        // Input is read from the next frame on, after the set-up is complete.
        return;
    }

    if (mKeyboard != nullptr) {
        const String text = mKeyboard->text();
        // The keyboard's text is compared with the marker and then reset to it. "|a" means that
        // "a" was typed, so the part after the marker is inserted; empty text means that the
        // marker was deleted, so it counts as a backspace.
        if (inputShouldBeHidden()) {
            if (text != String(u"|")) {
                if (!String::IsNullOrEmpty(text))
                    Insert(text.Substring(1));
                else
                    DoBackspace();
                mKeyboard->set_text(String(u"|"));
            }
        } else if (mCached != text) {
            // The raw text is recorded before set_value filters it. With Integer and "12a",
            // mCached holds "12a", the filtered "12" differs, and set_value writes "12" back to
            // the keyboard.
            mCached = text;
            set_value(text);
        }
        // Tested again because a change handler run by the edit above may have deselected the
        // field, which clears the keyboard. The text was read first, so the last edit is in mValue
        // before Submit. Cancelling skips Submit, so onSubmit is not raised and nothing is stored
        // here.
        if (mKeyboard != nullptr && (mKeyboard->done() || !mKeyboard->active())) {
            if (!mKeyboard->wasCanceled())
                Submit();
            // Dropped before deselecting, so OnDeselectEvent finds no keyboard left to close.
            mKeyboard = nullptr;
            set_isSelected(false);
            mCached = String(u"");
        }
    } else {
        if (selectOnTab != nullptr && Input::GetKeyDown(KeyCode::Tab)) {
            // Focus has been handed on, so the rest of the frame's input must not be read into
            // this field.
            UICamera::set_selectedObject(selectOnTab);
            return;
        }
        const String ime = Input::compositionString();
        // While an input method is composing, its unfinished text stays out of mValue and typed
        // characters are not read.
        if (String::IsNullOrEmpty(ime)) {
            const String typed = Input::inputString();
            for (char16_t ch : typed.View()) {
                // Control characters such as backspace, tab and return are not text; ProcessEvent
                // handles the editing keys among them. The four private-use codes are skipped too.
                if (ch < u' ' || (ch >= 0xF700 && ch <= 0xF703))
                    continue;
                Insert(String(std::u16string_view(&ch, 1)));
            }
        }
        if (mLastIME != ime) {
            // During composition the end lies past the stored text: "abc" with two composing
            // characters gives 5. When composition ends, it falls back to the start, leaving a
            // plain caret.
            mSelectionEnd = String::IsNullOrEmpty(ime) ? mSelectionStart : mValue.Length() + ime.Length();
            mLastIME = ime;
            UpdateLabel();
            // Raised although mValue may be unchanged; a handler that reads the value does not see
            // the composing text.
            ExecuteOnChange();
        }
    }

    // The caret is toggled at most once per half second.
    if (mCaret != nullptr && mNextBlink < RealTime::time()) {
        mNextBlink = RealTime::time() + 0.5f;
        mCaret->set_enabled(!mCaret->enabled());
    }
    // Submitting or a handler may have ended the selection earlier in this call, hence the new
    // test. The label is redrawn when its final alpha no longer matches the recorded one.
    if (isSelected() && label != nullptr && mLastAlpha != label->finalAlpha)
        UpdateLabel();
}

void UIInput::OnGUI() {
    Ref<TavroEngine::Event> ev = TavroEngine::Event::current();
    if (isSelected() && ev != nullptr && ev->rawType() == TavroEngine::EventType::KeyDown)
        ProcessEvent(ev);
}

void UIInput::OnDisable() { Cleanup(); }

// ---- key events ------------------------------------------------------------------------------------------------------

bool UIInput::ProcessEvent(const Ref<TavroEngine::Event>& ev) {
    if (label == nullptr || ev == nullptr)
        return false;
    const int32_t mods = ev->modifiers();
    const bool ctrl = CtrlHeld(mods);
    const bool shift = (mods & TavroEngine::Shift) != 0;
    const int32_t length = mValue.Length();
    const bool empty = String::IsNullOrEmpty(mValue);
    const KeyCode key = KeyCode(ev->keyCode());
    // mSelectionStart is the anchor and mSelectionEnd the moving caret. With both at 2 in "hello",
    // Right with Shift leaves 2 and 3, selecting "l"; without Shift both end at 3.
    auto moved = [&] {
        if (!shift)
            mSelectionStart = mSelectionEnd;
        UpdateLabel();
    };
    switch (key) {
    case KeyCode::Backspace:
        ev->Use();
        DoBackspace();
        return true;
    case KeyCode::Delete:
        ev->Use();
        if (empty)
            return true;
        // With nothing selected, the range is widened by one to the right and then replaced with
        // nothing: "abcd" with the caret at 1 becomes "acd". At the end of the text there is
        // nothing to remove.
        if (mSelectionStart == mSelectionEnd) {
            if (mSelectionEnd >= length)
                return true;
            ++mSelectionEnd;
        }
        Insert(String(u""));
        return true;
    case KeyCode::Return:
    case KeyCode::KeypadEnter: {
        ev->Use();
        // Default breaks the line only in a multi-line label that does not clamp its content and
        // has no validation, and Ctrl with Return submits even there. NewLine applies regardless
        // of these conditions.
        const bool newLine =
            onReturnKey == OnReturnKey::NewLine ||
            (onReturnKey == OnReturnKey::Default && label->multiLine() && !ctrl &&
             label->overflowMethod() != UILabel::Overflow::ClampContent && validation == Validation::None);
        if (newLine) {
            Insert(String(u"\n"));
        } else {
            // Set around Submit so that its handlers can see which key caused it. The key is
            // cleared afterwards; the scheme stays.
            UICamera::currentScheme = UICamera::ControlScheme::Controller;
            UICamera::currentKey = key;
            Submit();
            UICamera::currentKey = KeyCode::None;
        }
        return true;
    }
    case KeyCode::A:
        // Without Ctrl the event is not used up, and the plain letter reaches the field through
        // the typed characters in Update. The same goes for C, V and X below.
        if (ctrl) {
            ev->Use();
            mSelectionStart = 0;
            mSelectionEnd = length;
            UpdateLabel();
        }
        return true;
    case KeyCode::C:
        if (ctrl) {
            ev->Use();
            LoomTools::set_clipboard(GetSelection());
        }
        return true;
    case KeyCode::V:
        if (ctrl) {
            ev->Use();
            Insert(LoomTools::clipboard());
        }
        return true;
    case KeyCode::X:
        if (ctrl) {
            ev->Use();
            // Copied first, because Insert replaces the text and collapses the selection.
            LoomTools::set_clipboard(GetSelection());
            Insert(String(u""));
        }
        return true;
    case KeyCode::UpArrow:
        ev->Use();
        if (!empty) {
            mSelectionEnd = label->GetCharacterIndex(mSelectionEnd, KeyCode::UpArrow);
            // The label counts from the first visible character, so the draw offset is added: 4
            // with an offset of 10 becomes 14. Zero is kept as it is and means the start of the
            // whole text.
            if (mSelectionEnd != 0)
                mSelectionEnd += mDrawStart;
            moved();
        }
        return true;
    case KeyCode::DownArrow:
        ev->Use();
        if (!empty) {
            const int32_t i = label->GetCharacterIndex(mSelectionEnd, KeyCode::DownArrow);
            // Reaching the end of the label's text means the end of the whole value, even if more
            // of it lies beyond the visible part.
            mSelectionEnd = i == label->processedText().Length() ? length : i + mDrawStart;
            moved();
        }
        return true;
    case KeyCode::RightArrow:
        ev->Use();
        if (!empty) {
            mSelectionEnd = std::min(mSelectionEnd + 1, length);
            moved();
        }
        return true;
    case KeyCode::LeftArrow:
        ev->Use();
        if (!empty) {
            mSelectionEnd = std::max(mSelectionEnd - 1, 0);
            moved();
        }
        return true;
    case KeyCode::Home:
        ev->Use();
        if (!empty) {
            // In a multi-line label Home and End work within the line, by the label's answer;
            // PageUp and PageDown go to the ends of the whole text.
            mSelectionEnd = label->multiLine() ? label->GetCharacterIndex(mSelectionEnd, KeyCode::Home) : 0;
            moved();
        }
        return true;
    case KeyCode::End:
        ev->Use();
        if (!empty) {
            mSelectionEnd = label->multiLine() ? label->GetCharacterIndex(mSelectionEnd, KeyCode::End) : length;
            moved();
        }
        return true;
    case KeyCode::PageUp:
        ev->Use();
        if (!empty) {
            mSelectionEnd = 0;
            moved();
        }
        return true;
    case KeyCode::PageDown:
        ev->Use();
        if (!empty) {
            mSelectionEnd = length;
            moved();
        }
        return true;
    default:
        return false;
    }
}

// ---- editing ---------------------------------------------------------------------------------------------------------

String UIInput::GetLeftText() {
    // The caret may lie before or after the anchor, so the smaller index bounds the left part and
    // the larger one the right part.
    const int32_t i = std::min(mSelectionStart, mSelectionEnd);
    if (String::IsNullOrEmpty(mValue) || i < 0)
        return String(u"");
    return mValue.Substring(0, std::min(i, mValue.Length()));
}

String UIInput::GetRightText() {
    const int32_t i = std::max(mSelectionStart, mSelectionEnd);
    if (String::IsNullOrEmpty(mValue) || i >= mValue.Length())
        return String(u"");
    return mValue.Substring(std::max(i, 0));
}

String UIInput::GetSelection() {
    if (String::IsNullOrEmpty(mValue) || mSelectionStart == mSelectionEnd)
        return String(u"");
    const int32_t len = mValue.Length();
    // The indices can lie outside the value, for instance during composition or after a caller set
    // them, so they are limited to it before cutting.
    const int32_t a = std::clamp(std::min(mSelectionStart, mSelectionEnd), 0, len);
    const int32_t b = std::clamp(std::max(mSelectionStart, mSelectionEnd), 0, len);
    return mValue.Substring(a, b - a);
}

void UIInput::Insert(const String& text) {
    // Replaces the selected range: "abcd" with 1 and 3 selected and "X" inserted becomes "aXd"
    // with the caret at 2. Empty text simply deletes the range, which is how cut, delete and
    // backspace work.
    const String left = GetLeftText();
    const String right = GetRightText();
    const int32_t rightLength = right.Length();
    std::u16string result(left.View());
    if (!text.IsNull()) {
        for (char16_t ch : text.View()) {
            // A backspace character (pasted, or from a keyboard that spells it) is never part of a value.
            if (ch == u'\b')
                continue;
            // Room for the right part is reserved: with a limit of 5, "ab" on the left and "cd" on
            // the right, one character fits and the rest of a paste is dropped.
            if (characterLimit > 0 && int32_t(result.size()) + rightLength >= characterLimit)
                break;
            AppendValidated(result, ch);
        }
    }
    // Taken before the right part is appended, so the caret ends up just after the inserted text.
    mSelectionStart = mSelectionEnd = int32_t(result.size());
    // The right part is filtered again because its validity depends on what now precedes it:
    // typing 1 before "-5" under Integer gives "15", as the minus is no longer first.
    for (char16_t ch : right.View())
        AppendValidated(result, ch);
    mValue = String(std::u16string_view(result));
    UpdateLabel();
    // Raised even if the text came out the same, unlike in set_value. Nothing is stored until
    // Submit.
    ExecuteOnChange();
}

void UIInput::DoBackspace() {
    if (String::IsNullOrEmpty(mValue))
        return;
    if (mSelectionStart == mSelectionEnd) {
        // At the start of the text there is nothing to the left. Otherwise the range is widened by
        // one to the left and Insert removes it.
        if (mSelectionStart < 1)
            return;
        --mSelectionEnd;
    }
    Insert(String(u""));
}

// ---- submit and change -----------------------------------------------------------------------------------------------

void UIInput::Submit() {
    if (!activeAndEnabled())
        return;
    if (mDoInit)
        Init();
    // A Submit made from within a handler does not run the handlers again. The local object's
    // destructor clears `current` on leaving the block, even through an exception.
    if (current == nullptr) {
        current = Obj<UIInput>(this);
        struct Clear {
            ~Clear() { UIInput::current = nullptr; }
        } clear;
        EventDelegate::Execute(onSubmit);
    }
    // Stored after the handlers, so a value that one of them changed is the one kept.
    SaveToPlayerPrefs(mValue);
}

void UIInput::ExecuteOnChange() {
    // Shares `current` with Submit, so text changed by an onSubmit or onChange handler raises no
    // further change event and cannot recurse.
    if (current != nullptr || !EventDelegate::IsValid(onChange))
        return;
    current = Obj<UIInput>(this);
    struct Clear {
        ~Clear() { UIInput::current = nullptr; }
    } clear;
    EventDelegate::Execute(onChange);
}

// ---- pointer selection -----------------------------------------------------------------------------------------------

void UIInput::OnPress(bool isPressed) {
    if (!isPressed || !isSelected() || label == nullptr)
        return;
    // Keyboard and controller presses carry no pointer position to place the caret by.
    if (UICamera::currentScheme != UICamera::ControlScheme::Mouse &&
        UICamera::currentScheme != UICamera::ControlScheme::Touch)
        return;
    // The end moves first and the start then follows it, which leaves a plain caret. With Shift
    // held the start stays, so the selection extends from the old anchor to the click.
    set_selectionEnd(GetCharUnderMouse());
    if (!Input::GetKey(KeyCode::LeftShift) && !Input::GetKey(KeyCode::RightShift))
        set_selectionStart(mSelectionEnd);
}

void UIInput::OnDrag(TavroEngine::Vector2) {
    if (label == nullptr)
        return;
    if (UICamera::currentScheme != UICamera::ControlScheme::Mouse &&
        UICamera::currentScheme != UICamera::ControlScheme::Touch)
        return;
    // Only the end follows the pointer; the start stays where the press put it, so dragging
    // selects the text between.
    set_selectionEnd(GetCharUnderMouse());
}

int32_t UIInput::GetCharUnderMouse() {
    TavroEngine::Vector3* c = label->worldCorners();
    const TavroEngine::Vector3 c0 = c[0], c1 = c[1], c2 = c[2];
    const TavroEngine::Ray ray = UICamera::currentRay();
    // The pointer's ray is cut with the plane through three of the label's corners, which also
    // works for a tilted label. A ray that misses gives 0. The label's answer counts from the
    // first visible character, hence the added draw offset.
    const TavroEngine::Plane plane(c0, c1, c2);
    float dist = 0;
    if (!plane.Raycast(ray, dist))
        return 0;
    return mDrawStart + label->GetCharacterIndexAtPosition(ray.GetPoint(dist));
}

// ---- registration ----------------------------------------------------------------------------------------------------

TAVRO_REGISTER_SCRIPT_TYPE(UIInput::InputType, "", "UIInput/InputType", "Tovrin1.dll") {
    klass.EnumValue("Standard", UIInput::InputType::Standard);
    klass.EnumValue("AutoCorrect", UIInput::InputType::AutoCorrect);
    klass.EnumValue("Password", UIInput::InputType::Password);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIInput::Validation, "", "UIInput/Validation", "Tovrin1.dll") {
    klass.EnumValue("None", UIInput::Validation::None);
    klass.EnumValue("Integer", UIInput::Validation::Integer);
    klass.EnumValue("Float", UIInput::Validation::Float);
    klass.EnumValue("Alphanumeric", UIInput::Validation::Alphanumeric);
    klass.EnumValue("Username", UIInput::Validation::Username);
    klass.EnumValue("Name", UIInput::Validation::Name);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIInput::KeyboardType, "", "UIInput/KeyboardType", "Tovrin1.dll") {
    klass.EnumValue("Default", UIInput::KeyboardType::Default);
    klass.EnumValue("ASCIICapable", UIInput::KeyboardType::ASCIICapable);
    klass.EnumValue("NumbersAndPunctuation", UIInput::KeyboardType::NumbersAndPunctuation);
    klass.EnumValue("URL", UIInput::KeyboardType::URL);
    klass.EnumValue("NumberPad", UIInput::KeyboardType::NumberPad);
    klass.EnumValue("PhonePad", UIInput::KeyboardType::PhonePad);
    klass.EnumValue("NamePhonePad", UIInput::KeyboardType::NamePhonePad);
    klass.EnumValue("EmailAddress", UIInput::KeyboardType::EmailAddress);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIInput::OnReturnKey, "", "UIInput/OnReturnKey", "Tovrin1.dll") {
    klass.EnumValue("Default", UIInput::OnReturnKey::Default);
    klass.EnumValue("Submit", UIInput::OnReturnKey::Submit);
    klass.EnumValue("NewLine", UIInput::OnReturnKey::NewLine);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIInput, "", "Tovrin1.dll") {
    klass.Fields<&UIInput::label, &UIInput::inputType, &UIInput::onReturnKey, &UIInput::keyboardType,
                 &UIInput::hideInput, &UIInput::validation, &UIInput::characterLimit, &UIInput::savedAs,
                 &UIInput::selectOnTab, &UIInput::activeTextColor, &UIInput::caretColor, &UIInput::selectionColor,
                 &UIInput::onSubmit, &UIInput::onChange>();
    // Registered as the bare member, so a value filled in this way does not pass the filter in
    // set_value until Start sends it through.
    klass.Field<&UIInput::mValue>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Method<&UIInput::OnSelect>();
    klass.Method<&UIInput::OnPress>();
    klass.Method<&UIInput::OnDrag>();
    klass.Method<&UIInput::Submit>();
    klass.Method<&UIInput::RemoveFocus>();
    klass.Method<&UIInput::SaveValue>();
    klass.Method<&UIInput::LoadValue>();
}
