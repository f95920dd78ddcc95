// The text field: validation, typing and editing keys while selected, submit and the stored value, change
// notifications, the on-screen keyboard (a stand-in for the shell's), and what the label shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/api/Event.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/player/InputEvent.h"
#include "engine/player/InputManager.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UILocalize.h"
#include "game/uikit/UITexture.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/KitPrefsStore.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIInputTestSupport.h"

using System::String;
using TavroEngine::KeyCode;

namespace UIInputTests {
namespace {

std::string U8(const String& s) { return s.ToUTF8(); }

// What the stand-in keyboard holds; the hooks read and write it.
struct Keyboard {
    std::string text;
    bool shown = false, done = false, canceled = false, inputHidden = false;
    int shows = 0;
};
// The hooks capture nothing, so they and the tests meet in this one static. It outlives a test,
// which is why InstallKeyboard overwrites it with a fresh Keyboard first.
Keyboard& TheKeyboard() {
    static Keyboard s_Keyboard;
    return s_Keyboard;
}

// Runs a field against simulated input frames, with preferences installed for the test and the
// field's static state reset on both sides, so a test that ends while a field is selected leaves
// nothing to the next one.
class UITextFieldTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        // The comma expression registers the bindings during the static's initialisation, so it
        // happens once per process although SetUp runs before each test.
        static const bool s_GUIBindings = (RegisterGUIBindings(), true); // the key events' internal calls
        (void)s_GUIBindings;
        // Preferences go in before any field exists, because a field with savedAs reads its stored
        // value when it starts.
        UIKitTests::InstallMemoryPrefs();
        UIInput::ResetStaticState();
        MakeEventCamera("Camera");
        RealTime::time(); // the kit's clock exists from the first frame on, as in the game
        Step();
    }
    void TearDown() override {
        UIInput::ResetStaticState();
        // Default-constructed hooks replace whatever InstallKeyboard set, so the keyboard stays
        // confined to the tests that ask for it.
        SetDeviceFactsHooks(DeviceFactsHooks());
        UIKitTests::RemoveMemoryPrefs();
        UIInputTest::TearDown();
    }

    // A field over a single-line label in the test font (advance 10), `width` wide, with a collider.
    Obj<UIInput> MakeField(const char* placeholder = "Name", int32_t width = 200) {
        Obj<TavroEngine::GameObject> go = MakeTarget("Field", 0, 0, float(width), 30);
        Obj<TavroEngine::GameObject> text = MakeObject("Text");
        text->transform()->SetParent(go->transform(), false);
        Obj<UILabel> label = text->AddComponent<UILabel>();
        // The first field of a test creates the font and later ones share it. Tests also use
        // m_Font to put the label's font back after swapping it.
        if (m_Font == nullptr) {
            m_Font = MakeObject("Font")->AddComponent<UIFont>();
            FillTestGlyphs(*m_Font->mFont);
        }
        label->set_bitmapFont(m_Font);
        label->set_width(width);
        label->set_height(20);
        // With one line, Return submits. A test that wants line feeds raises the limit through
        // maxLineCount 0.
        label->set_maxLineCount(1);
        // The text and colour given to the label here are what the field shows as its placeholder
        // while it is empty and unselected.
        label->set_text(String(placeholder));
        label->set_color(TavroEngine::Color(0.5f, 0.5f, 0.5f, 1));
        Obj<UIInput> field = go->AddComponent<UIInput>();
        // The field is returned without its value being read, so a test can still set mValue,
        // savedAs or validation and have them take part in its start.
        field->label = label;
        return field;
    }

    // Selects the field and runs the frames until it edits (selection lands at the end of a frame, editing starts in
    // the update after).
    void Select(const Obj<UIInput>& field) {
        field->set_isSelected(true);
        Steps(2);
        // A failed ASSERT leaves only this helper. The calling test carries on, so its later
        // failures may merely follow from this one.
        ASSERT_TRUE(field->isSelected());
    }

    // One frame in which `text` was typed.
    void Type(const std::string& text) {
        // Input for the coming frame is delivered by hand first and inputString is set last,
        // directly before the frame runs, so the field's update sees exactly this text.
        ios::Platform::Get().Backend().AdvanceTo(m_Input.frame() + 1, false);
        m_Input.Deliver();
        GetInputManagerPtr()->inputString = text;
        UIKitTest::Step(1.0 / 60);
    }

    // Hands a key press straight to the field and returns whether the field consumed it. No frame
    // runs, so the expectations after a call see only what ProcessEvent did at once; typed
    // characters go through Type instead.
    static bool Key(const Obj<UIInput>& field, KeyCode key, int32_t modifiers = 0) {
        auto ev = MakeRef<TavroEngine::Event>();
        // The event's native record is filled in place through m_Ptr. The type has to be KeyDown
        // for this to stand for a press.
        InputEvent& record = *reinterpret_cast<InputEvent*>(ev->m_Ptr);
        record.type = int32_t(TavroEngine::EventType::KeyDown);
        record.keyCode = uint16_t(key);
        record.modifiers = modifiers;
        return field->ProcessEvent(ev);
    }

    Obj<UIFont> m_Font;
};

// Counts change callbacks (optionally setting the value from inside one) and records submitted values.
class ChangeCounter : public TavroEngine::ScriptBehaviour {
    // EventDelegate binds its targets by method name on a script behaviour, so the callbacks live
    // in a registered script class and not in plain lambdas.
    TAVRO_SCRIPT_CLASS(ChangeCounter, TavroEngine::ScriptBehaviour)
public:
    void Changed() {
        ++changes;
        // A null echo means count only; an empty but non-null string would be written into the
        // field. The count goes up before the nested set_value, so a second announcement would
        // show as an extra change.
        if (!echo.IsNull() && UIInput::current != nullptr)
            UIInput::current->set_value(echo);
    }
    // Reads the value through UIInput::current without a null check, so it relies on the field
    // being current while its onSubmit callbacks run.
    void Submitted() { submits.push_back(U8(UIInput::current->value())); }
    int changes = 0;
    std::vector<std::string> submits;
    String echo;
};
// The names registered here must match the strings "Changed" and "Submitted" that Listen passes to
// the delegates.
TAVRO_REGISTER_SCRIPT_CLASS(ChangeCounter, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&ChangeCounter::Changed>();
    klass.Method<&ChangeCounter::Submitted>();
}

// The counter sits on the field's own object and hears both events. Call it before the action
// under test, since earlier changes are not counted.
Obj<ChangeCounter> Listen(const Obj<UIInput>& field) {
    Obj<ChangeCounter> c = field->gameObject()->AddComponent<ChangeCounter>();
    EventDelegate::Add(field->onChange, MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(c), String("Changed")));
    EventDelegate::Add(field->onSubmit,
                       MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(c), String("Submitted")));
    return c;
}

// Each character is judged against what was already accepted. In "1.2.3" the second dot is
// dropped, giving "1.23"; in "12a345" with limit 3 the refused 'a' uses up no room, giving "123".
TEST_F(UITextFieldTest, WholeTextValidationFollowsTheKindAndTheLimit) {
    const struct {
        UIInput::Validation kind;
        int32_t limit;
        const char16_t* in;
        const char* out;
    } cases[] = {
        {UIInput::Validation::Integer, 0, u"-5-", "-5"},
        {UIInput::Validation::Integer, 0, u"5-", "5"},
        {UIInput::Validation::Float, 0, u"1.2.3", "1.23"},
        {UIInput::Validation::Float, 0, u"-.5", "-.5"},
        {UIInput::Validation::Alphanumeric, 0, u"a-B_9 ", "aB9"},
        {UIInput::Validation::Username, 0, u"AbC_1", "abc1"},
        {UIInput::Validation::Name, 0, u"john  o'neil", "John O'neil"},
        {UIInput::Validation::Name, 0, u"o''brien", "O'brien"},
        {UIInput::Validation::Name, 0, u" ann", "Ann"},
        {UIInput::Validation::None, 5, u"abcdefg", "abcde"},
        {UIInput::Validation::Integer, 3, u"12a345", "123"},
    };
    for (const auto& c : cases) {
        // A new field per row keeps one row's value, kind and limit from affecting the next.
        Obj<UIInput> field = MakeField();
        field->validation = c.kind;
        field->characterLimit = c.limit;
        field->set_value(String(c.in));
        EXPECT_EQ(U8(field->value()), c.out) << U8(String(c.in));
    }
}

TEST_F(UITextFieldTest, ASelectedFieldTakesTypedKeysThroughItsValidator) {
    Obj<UIInput> field = MakeField();
    field->validation = UIInput::Validation::Integer;
    Select(field);
    EXPECT_TRUE(UICamera::inputHasFocus);
    // One frame per key: "-" is accepted in the empty field, "5" follows it, and the second "-" is
    // refused because it is no longer at the start.
    for (const char* key : {"-", "5", "-"})
        Type(key);
    EXPECT_EQ(U8(field->value()), "-5");
    // The literal is split because a hex escape takes every hex digit after it; "\x017" would be
    // one character and the 7 would be lost.
    Type("\x01" "7");
    EXPECT_EQ(U8(field->value()), "-57") << "control characters are skipped";
}

TEST_F(UITextFieldTest, InsertingHonoursTheLimitAndReplacesTheSelection) {
    Obj<UIInput> field = MakeField();
    field->characterLimit = 5;
    Select(field);
    Type("abcde");
    Type("f");
    EXPECT_EQ(U8(field->value()), "abcde") << "the limit drops further keys";
    // Selects "bc". Replacing it leaves "a" and "de", three characters of five, so two of the
    // three inserted ones fit and the Z is dropped. The caret ends at 1 + 2 = 3.
    field->mSelectionStart = 1;
    field->mSelectionEnd = 3;
    field->Insert(String(u"XYZ"));
    EXPECT_EQ(U8(field->value()), "aXYde");
    EXPECT_EQ(field->mSelectionStart, 3);
    EXPECT_EQ(field->mSelectionEnd, 3) << "caret after the Y";

    // Ctrl+A then one key replaces everything.
    EXPECT_TRUE(Key(field, KeyCode::A, TavroEngine::Control));
    Type("q");
    EXPECT_EQ(U8(field->value()), "q");
    // A without Ctrl selects nothing.
    EXPECT_TRUE(Key(field, KeyCode::A));
    // The bare A was consumed but left the caret after the q, so "r" is appended. Had it selected
    // the text, the value would be "r" alone.
    Type("r");
    EXPECT_EQ(U8(field->value()), "qr");
}

TEST_F(UITextFieldTest, EditingKeysMoveDeleteAndCopy) {
    Obj<UIInput> field = MakeField();
    Obj<ChangeCounter> counter = Listen(field);
    Select(field);
    Type("hello");
    // A baseline, so the test does not depend on how many notifications typing five characters in
    // one frame causes.
    const int typed = counter->changes;
    // Keys with nothing to delete are still consumed; only the change count shows that they did
    // nothing.
    EXPECT_TRUE(Key(field, KeyCode::Delete));
    EXPECT_TRUE(Key(field, KeyCode::Home));
    EXPECT_TRUE(Key(field, KeyCode::Backspace));
    EXPECT_EQ(counter->changes, typed) << "Delete at the end and Backspace at the start change nothing";
    EXPECT_TRUE(Key(field, KeyCode::Delete));
    EXPECT_EQ(U8(field->value()), "ello");
    // The caret is at 0 after Home and Delete, so two shifted steps select "el". Cutting leaves
    // "lo", and pasting at the end gives "loel".
    EXPECT_TRUE(Key(field, KeyCode::RightArrow, TavroEngine::Shift));
    EXPECT_TRUE(Key(field, KeyCode::RightArrow, TavroEngine::Shift));
    EXPECT_TRUE(Key(field, KeyCode::X, TavroEngine::Control));
    EXPECT_EQ(U8(field->value()), "lo");
    EXPECT_TRUE(Key(field, KeyCode::End));
    EXPECT_TRUE(Key(field, KeyCode::V, TavroEngine::Control));
    EXPECT_EQ(U8(field->value()), "loel");
    EXPECT_FALSE(Key(field, KeyCode::F1)) << "not an editing key";
}

TEST_F(UITextFieldTest, ReturnSubmitsAndStoresUnderSavedAs) {
    Obj<UIInput> field = MakeField();
    field->savedAs = String("Field.Saved");
    Obj<ChangeCounter> counter = Listen(field);
    Select(field);
    Type("abc");
    EXPECT_FALSE(TavroEngine::PlayerPrefs::HasKey(String("Field.Saved"))) << "typing stores nothing";
    EXPECT_TRUE(Key(field, KeyCode::Return));
    EXPECT_EQ(counter->submits, std::vector<std::string>{"abc"});
    EXPECT_EQ(U8(TavroEngine::PlayerPrefs::GetString(String("Field.Saved"))), "abc");

    // A multi-line label takes a line feed instead, unless Ctrl is held.
    field->label->set_maxLineCount(0);
    // The same key now edits instead of submitting. The line feed landing after "abc" also shows
    // that the first submit left the field selected.
    EXPECT_TRUE(Key(field, KeyCode::Return));
    EXPECT_EQ(U8(field->value()), "abc\n");
    EXPECT_TRUE(Key(field, KeyCode::KeypadEnter, TavroEngine::Control));
    EXPECT_EQ(counter->submits.size(), 2u);

    // Set while unselected: stored at once; empty text removes the key.
    field->RemoveFocus();
    // Losing the focus needs frames to take effect, and the next assignment has to reach a field
    // that is no longer selected to be stored at once.
    Steps(2);
    field->set_value(String("zz"));
    EXPECT_EQ(U8(TavroEngine::PlayerPrefs::GetString(String("Field.Saved"))), "zz");
    field->set_value(String(""));
    EXPECT_FALSE(TavroEngine::PlayerPrefs::HasKey(String("Field.Saved")));
}

TEST_F(UITextFieldTest, AStoredValueWinsAtStartAndEscapedLineFeedsBecomeLineFeeds) {
    // The entry must exist before the field starts, as the stored text replaces the start value
    // only then.
    TavroEngine::PlayerPrefs::SetString(String("Field.Saved"), String("stored"));
    Obj<UIInput> saved = MakeField();
    saved->savedAs = String("Field.Saved");
    // Written to mValue directly, as a preset start value would be; going through set_value would
    // be an ordinary assignment and not test the start.
    saved->mValue = String("start");
    Obj<UIInput> plain = MakeField();
    // Four characters: a, a backslash, n and b. Starting the field turns the middle two into one
    // line feed.
    plain->mValue = String(u"a\\nb");
    Step();
    EXPECT_EQ(U8(saved->value()), "stored");
    EXPECT_EQ(U8(plain->value()), "a\nb");
}

TEST_F(UITextFieldTest, ChangeCallbacksRunOnceAndNotFromInsideACallback) {
    Obj<UIInput> field = MakeField();
    Obj<ChangeCounter> counter = Listen(field);
    field->set_value(String("x"));
    field->set_value(String("x"));
    EXPECT_EQ(counter->changes, 1) << "the same value again runs nothing";
    counter->echo = String("from handler");
    // Setting "y" announces once, and the handler then sets the echo from inside that
    // announcement. The total goes from 1 to 2, not 3, although the value changed twice.
    field->set_value(String("y"));
    EXPECT_EQ(counter->changes, 2);
    EXPECT_EQ(U8(field->value()), "from handler") << "the handler's change lands without a second announcement";
}

TEST_F(UITextFieldTest, TheCaretBlinksEveryHalfSecondAndAKeyShowsItAgain) {
    Obj<UIInput> field = MakeField();
    Select(field);
    Obj<UITexture> caret = field->caret();
    // The caret texture must exist before the checks below dereference it; a selected field
    // without a touch keyboard creates it.
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(U8(caret->name()), "Input Caret");
    EXPECT_TRUE(caret->enabled());
    // The running times at the checks are 0.4, 0.52, 0.78, 1.12 and 1.6 s, each kept off the
    // half-second switches at about 0.5, 1.0 and 1.5 so that a frame of drift does not matter.
    Steps(20, 0.02); // 0.4 s
    EXPECT_TRUE(caret->enabled());
    Steps(6, 0.02); // past 0.5 s
    EXPECT_FALSE(caret->enabled());
    Steps(13, 0.02);
    EXPECT_FALSE(caret->enabled()) << "hidden for half a second";
    Steps(17, 0.02);
    EXPECT_TRUE(caret->enabled()) << "then shown again";
    Steps(24, 0.02);
    EXPECT_FALSE(caret->enabled());
    Type("k");
    EXPECT_TRUE(caret->enabled()) << "a key shows the caret at once";
    field->RemoveFocus();
    Steps(2);
    EXPECT_FALSE(caret->enabled()) << "no caret without the focus";
}

TEST_F(UITextFieldTest, TheLabelShowsPlaceholderMaskAndSelection) {
    Obj<UIInput> field = MakeField("Your name");
    Obj<UILabel> label = field->label;
    const TavroEngine::Color grey(0.5f, 0.5f, 0.5f, 1);
    // Assigning even an empty value makes the field refresh its label, which then falls back to
    // the placeholder and its colour.
    field->set_value(String(""));
    EXPECT_EQ(U8(label->text()), "Your name");
    EXPECT_EQ(label->color(), grey);
    Select(field);
    EXPECT_EQ(U8(label->text()), "") << "selected and empty: nothing shown";
    EXPECT_EQ(label->color(), field->activeTextColor);

    field->inputType = UIInput::InputType::Password;
    Type("abc");
    EXPECT_EQ(U8(label->text()), "***");
    // A bitmap font without '*' masks with x.
    Obj<UIFont> letters = MakeObject("Letters")->AddComponent<UIFont>();
    // Creates glyphs for the letters and the x but none for '*', which is what sends the mask to
    // its fallback.
    for (int32_t code : {'a', 'b', 'c', 'x'})
        letters->mFont->GetGlyph(code, true)->advance = 10;
    label->set_bitmapFont(letters);
    // The font was changed on the label behind the field's back, so the mask is recomputed by an
    // explicit call.
    field->UpdateLabel();
    EXPECT_EQ(U8(label->text()), "xxx");
    label->set_bitmapFont(m_Font);

    // A selection draws the highlight beside the caret.
    field->inputType = UIInput::InputType::Standard;
    EXPECT_TRUE(Key(field, KeyCode::A, TavroEngine::Control));
    Obj<UITexture> highlight = field->mHighlight;
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(U8(highlight->name()), "Input Highlight");
    EXPECT_TRUE(highlight->enabled());
    // End without Shift collapses the selection to a caret, and the highlight goes with it.
    EXPECT_TRUE(Key(field, KeyCode::End));
    EXPECT_FALSE(highlight->enabled());
}

TEST_F(UITextFieldTest, ALongClampedLineScrollsToKeepTheCaretVisible) {
    Obj<UIInput> field = MakeField("", 50); // five characters of the test font
    Obj<UILabel> label = field->label;
    label->set_overflowMethod(UILabel::Overflow::ClampContent);
    label->set_pivot(UIWidget::Pivot::Center);
    // mPivot is the pivot the field puts back once its text fits, so it is set to agree with the
    // label's before the field is used.
    field->mPivot = UIWidget::Pivot::Center;
    Select(field);
    Type("abcdefgh");
    // Eight characters at advance 10 need 80 in a width of 50, so the start must move. The exact
    // offset is left open, and the label is compared with the text from whatever offset was
    // chosen.
    EXPECT_GT(UIInput::mDrawStart, 0);
    EXPECT_EQ(label->pivot(), UIWidget::Pivot::Right) << "typing at the end pins the label right";
    EXPECT_EQ(U8(label->text()), U8(String(u"abcdefgh").Substring(UIInput::mDrawStart)));
    EXPECT_TRUE(Key(field, KeyCode::Home));
    EXPECT_EQ(UIInput::mDrawStart, 0);
    EXPECT_EQ(label->pivot(), UIWidget::Pivot::Left) << "the caret at 0 scrolls back and pins left";
    EXPECT_TRUE(Key(field, KeyCode::A, TavroEngine::Control));
    // Two characters take 20 of the 50, so nothing is scrolled any more.
    Type("ab");
    EXPECT_EQ(label->pivot(), UIWidget::Pivot::Center) << "text that fits gets its own pivot back";
}

TEST_F(UITextFieldTest, ALocalisedFieldLabelSetsThePlaceholder) {
    Obj<UIInput> field = MakeField("Old");
    // Reading the value first makes the field take "Old" as its placeholder, so the localised text
    // has to replace one already held.
    field->value(); // initialise
    Obj<UILocalize> loc = field->label->gameObject()->AddComponent<UILocalize>();
    loc->set_value(String("Translated"));
    EXPECT_EQ(U8(field->defaultText()), "Translated");
    EXPECT_EQ(U8(field->label->text()), "Translated");
}

// ---- the on-screen keyboard ------------------------------------------------------------------------------------

void InstallKeyboard() {
    TheKeyboard() = Keyboard();
    DeviceFactsHooks hooks;
    hooks.keyboardShow = [](int32_t, bool, bool, bool, bool, const char* text, const char*) {
        Keyboard& k = TheKeyboard();
        k.shown = true;
        ++k.shows;
        // A null text leaves the stored one alone here, while keyboardSetText turns null into an
        // empty string.
        if (text != nullptr)
            k.text = text;
    };
    hooks.keyboardHide = [] { TheKeyboard().shown = false; };
    hooks.keyboardSetText = [](const char* text) { TheKeyboard().text = text != nullptr ? text : ""; };
    hooks.keyboardGetText = [] { return TheKeyboard().text; };
    hooks.keyboardIsActive = [] { return TheKeyboard().shown; };
    hooks.keyboardIsDone = [] { return TheKeyboard().done; };
    hooks.keyboardWasCanceled = [] { return TheKeyboard().canceled; };
    hooks.keyboardSetInputHidden = [](bool hidden) { TheKeyboard().inputHidden = hidden; };
    SetDeviceFactsHooks(hooks);
}

TEST_F(UITextFieldTest, TheKeyboardsDoneSubmitsAndCancelDoesNot) {
    InstallKeyboard();
    // Checked first because without the touch keyboard the field would edit through typed keys and
    // the rest would test nothing of this path.
    ASSERT_TRUE(UIInput::UsesTouchKeyboard());
    Obj<UIInput> field = MakeField();
    field->validation = UIInput::Validation::Integer;
    field->mValue = String("12");
    Obj<ChangeCounter> counter = Listen(field);
    Step();
    Select(field);
    EXPECT_EQ(TheKeyboard().shows, 1);
    EXPECT_EQ(TheKeyboard().text, "12");
    // The keyboard reports its whole line, not single keys. The field validates "12a3" to "123"
    // and writes that back.
    TheKeyboard().text = "12a3";
    Steps(2);
    EXPECT_EQ(U8(field->value()), "123");
    EXPECT_EQ(TheKeyboard().text, "123") << "the keyboard shows what was accepted";
    EXPECT_EQ(field->caret(), nullptr) << "the keyboard's own line shows the caret";
    TheKeyboard().done = true;
    Steps(2);
    EXPECT_EQ(counter->submits, std::vector<std::string>{"123"});
    EXPECT_FALSE(field->isSelected());

    // Clears the done flag left from the first round, which would otherwise end the new selection
    // with another submit.
    TheKeyboard() = Keyboard();
    InstallKeyboard();
    Select(field);
    TheKeyboard().text = "9";
    Steps(2);
    TheKeyboard().canceled = true;
    // A cancelled keyboard also disappears, so both flags change together. The one submit still
    // counted is the one from the first round.
    TheKeyboard().shown = false;
    Steps(2);
    EXPECT_EQ(counter->submits.size(), 1u) << "cancel does not submit";
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(U8(field->value()), "9") << "what was typed stays";
}

TEST_F(UITextFieldTest, AHiddenKeyboardLineEditsThroughItsSentinel) {
    InstallKeyboard();
    Obj<UIInput> field = MakeField();
    field->hideInput = true;
    field->mValue = String("ab");
    Step();
    Select(field);
    EXPECT_TRUE(TheKeyboard().inputHidden);
    // The keyboard holds only the sentinel, not "ab", so any difference from "|" can be read as an
    // edit at the field's own caret.
    EXPECT_EQ(TheKeyboard().text, "|");
    EXPECT_TRUE(Key(field, KeyCode::End));
    // End put the caret after "ab", so an emptied line removes the b, and the sentinel is put back
    // for the next edit.
    TheKeyboard().text = "";
    Steps(1);
    EXPECT_EQ(U8(field->value()), "a") << "erasing the sentinel is one backspace";
    EXPECT_EQ(TheKeyboard().text, "|");
    // Whatever follows the sentinel is inserted at the caret: "a" plus "cd" gives "acd".
    TheKeyboard().text = "|cd";
    Steps(1);
    EXPECT_EQ(U8(field->value()), "acd");
    EXPECT_NE(field->caret(), nullptr) << "with the keyboard's line hidden the field draws its caret";
}

} // namespace
} // namespace UIInputTests
