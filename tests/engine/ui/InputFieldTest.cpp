// The input field on a device with an on-screen keyboard (a stand-in for the shell's): a click opens the keyboard in
// the next frame, its text flows back every frame (validated, cut to the limit and written back), and done, cancel
// and a submitting new line end the edit with the end-edit event. Character validation by table.
#include <gtest/gtest.h>

#include "engine/core/utility/CommandLine.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputEvent.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/text/Font.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIVertexData.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/InputField.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// The keyboard's internal calls: referencing the render bindings links their unit.
void (*volatile s_KeepKeyboardBindings)() = &RegisterRenderScriptBindings;
const bool s_InputFieldHostStarts = StartScriptHostForTestProgram();

using namespace TavroEngine::UI;

struct Keyboard {
    std::string text;
    bool shown = false, done = false, canceled = false, inputHidden = false;
    int shows = 0;
};
Keyboard& TheKeyboard() {
    static Keyboard s_Keyboard;
    return s_Keyboard;
}

void InstallKeyboard() {
    TheKeyboard() = Keyboard();
    DeviceFactsHooks hooks;
    hooks.keyboardShow = [](int32_t, bool, bool, bool, bool, const char* text, const char*) {
        Keyboard& k = TheKeyboard();
        k.text = text != nullptr ? text : "";
        k.shown = true;
        k.done = k.canceled = false;
        ++k.shows;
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

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_InputFieldHostStarts;
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        InstallKeyboard();
        m_Font = canvastest::MakeFixedFont();
    }
    void TearDown() override {
        m_Scene.reset();
        DestroySingleObject(m_Font);
        SetDeviceFactsHooks(DeviceFactsHooks());
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    template <class T> static Obj<T> Add(GameObject* go) {
        return dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(go))->AddComponent<T>();
    }
    // A field with its label, recording its events.
    Obj<InputField> MakeField(const char16_t* text) {
        GameObject* fieldObject = m_Scene->Make("Field", nullptr, {});
        GameObject* labelObject = m_Scene->Make("Label", fieldObject, {"CanvasRenderer"});
        Obj<Text> label = Add<Text>(labelObject);
        label->set_font(Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(m_Font))));
        Obj<InputField> field = Add<InputField>(fieldObject);
        field->set_textComponent(label);
        field->set_text(System::String(text));
        field->onValueChange()->AddListener(
            System::Unbound([this](System::String s) { changes.push_back(s.ToUTF8()); }));
        field->onEndEdit()->AddListener(System::Unbound([this](System::String s) { endEdits.push_back(s.ToUTF8()); }));
        changes.clear();
        return field;
    }
    static void Click(InputField& field) {
        Ref<TavroEngine::EventSystems::PointerEventData> data(new TavroEngine::EventSystems::PointerEventData(nullptr));
        field.OnPointerClick(data);
    }

    std::vector<std::string> changes, endEdits;
    ScriptRuntimeManager* m_Scripts = nullptr;
    ::Font* m_Font = nullptr;
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
};

TEST_F(InputFieldTest, AClickedFieldFollowsTheKeyboardUntilItIsDone) {
    Obj<InputField> field = MakeField(u"ab");
    field->set_shouldHideMobileInput(true);
    Click(*field);
    EXPECT_EQ(TheKeyboard().shows, 0) << "focus comes in the next frame";
    field->LateUpdate();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TheKeyboard().inputHidden) << "the keyboard's own text box follows the field's setting";
    EXPECT_EQ(TheKeyboard().text, "ab");
    TheKeyboard().text = "hello";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "hello");
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "hello");
    EXPECT_EQ(changes, std::vector<std::string>{"hello"});
    EXPECT_EQ(field->selectionAnchorPosition(), 5) << "the caret follows the keyboard's text to its end";
    EXPECT_EQ(field->selectionFocusPosition(), 5);
    // The caret object (made by the next canvas update) follows the label as layout moves it.
    TavroEngine::Canvas::SendWillRenderCanvases();
    ASSERT_TRUE(field->caretRectTransform());
    field->textComponent()->rectTransform()->set_sizeDelta(TavroEngine::Vector2(321, 45));
    field->LateUpdate();
    EXPECT_EQ(field->caretRectTransform()->sizeDelta(), TavroEngine::Vector2(321, 45));
    TheKeyboard().done = true;
    field->LateUpdate();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"hello"});
    EXPECT_FALSE(InputField::keyboard());
    EXPECT_FALSE(TheKeyboard().shown) << "the keyboard is put away";
}

// While the keyboard is open the field's text is the keyboard's, before the next frame copies it back; setting the
// text to null is the caller's fault and raises.
TEST_F(InputFieldTest, TheTextIsTheOpenKeyboardsAndNullIsRefused) {
    Obj<InputField> field = MakeField(u"ab");
    Click(*field);
    field->LateUpdate();
    TheKeyboard().text = "abz";
    EXPECT_EQ(field->text().ToUTF8(), "abz") << "read from the open keyboard";
    TheKeyboard().shown = false;
    EXPECT_EQ(field->text().ToUTF8(), "ab") << "a keyboard that is not active is not asked";
    EXPECT_THROW(field->set_text(System::String()), System::NullReferenceException);
    EXPECT_EQ(field->text().ToUTF8(), "ab");
}

TEST_F(InputFieldTest, TheLimitCutsAndWritesBackAndCancelRestoresTheTextFromActivation) {
    Obj<InputField> field = MakeField(u"ab");
    field->set_characterLimit(3);
    Click(*field);
    field->LateUpdate();
    TheKeyboard().text = "abcdef";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "abc");
    EXPECT_EQ(TheKeyboard().text, "abc") << "the keyboard shows what was accepted";
    TheKeyboard().shown = false;
    TheKeyboard().canceled = true;
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "ab");
    EXPECT_EQ(endEdits, std::vector<std::string>{"ab"}) << "the end-edit event also follows a cancel";
}

TEST_F(InputFieldTest, ANewLineEndsAMultiLineSubmitFieldAndValidationFiltersKeyboardText) {
    Obj<InputField> field = MakeField(u"");
    field->set_lineType(InputField::LineType::MultiLineSubmit);
    Click(*field);
    field->LateUpdate();
    TheKeyboard().text = "ab\ncd";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "ab");
    EXPECT_EQ(TheKeyboard().text, "ab");
    EXPECT_FALSE(field->isFocused());

    Obj<InputField> number = MakeField(u"");
    number->set_contentType(InputField::ContentType::IntegerNumber);
    Click(*number);
    number->LateUpdate();
    TheKeyboard().text = "-1a2.3";
    number->LateUpdate();
    EXPECT_EQ(number->text().ToUTF8(), "-123");
}

TEST_F(InputFieldTest, CharacterValidationByTable) {
    Obj<InputField> field = MakeField(u"");
    struct Case {
        InputField::CharacterValidation validation;
        const char16_t* text;
        int32_t pos;
        char16_t typed, expected;
    } cases[] = {
        {InputField::CharacterValidation::Integer, u"", 0, u'-', u'-'},
        {InputField::CharacterValidation::Integer, u"1", 1, u'-', 0},
        {InputField::CharacterValidation::Integer, u"-1", 0, u'5', 0},
        {InputField::CharacterValidation::Decimal, u"1", 1, u'.', u'.'},
        {InputField::CharacterValidation::Decimal, u"1.5", 3, u'.', 0},
        {InputField::CharacterValidation::Alphanumeric, u"", 0, u'_', 0},
        {InputField::CharacterValidation::Name, u"", 0, u'j', u'J'},
        {InputField::CharacterValidation::Name, u"Jo", 2, u'N', u'n'},
        {InputField::CharacterValidation::Name, u"Jo ", 3, u' ', 0},
        // Letters of every script count, cased ones change case, uncased ones are taken as typed.
        {InputField::CharacterValidation::Name, u"", 0, u'\u00e9', u'\u00c9'},       // é -> É
        {InputField::CharacterValidation::Name, u"Jo", 2, u'\u00d1', u'\u00f1'},     // Ñ -> ñ
        {InputField::CharacterValidation::Name, u"Jo", 2, u'\u0416', u'\u0436'},     // Ж -> ж
        {InputField::CharacterValidation::Name, u"", 0, u'\u304b', u'\u304b'},       // か
        {InputField::CharacterValidation::Name, u"\u304b", 1, u'\ud55c', u'\ud55c'}, // 한
        {InputField::CharacterValidation::Name, u"", 0, u'\u3001', 0},               // 、 is no letter
        {InputField::CharacterValidation::Name, u"", 0, char16_t(0xd83d), 0},        // nor a surrogate half
        {InputField::CharacterValidation::Name, u"Jo", 2, u'7', 0},
        {InputField::CharacterValidation::EmailAddress, u"a@b", 3, u'@', 0},
        {InputField::CharacterValidation::EmailAddress, u"a.", 2, u'.', 0},
        {InputField::CharacterValidation::EmailAddress, u"a", 1, u'+', u'+'},
    };
    for (const Case& c : cases) {
        field->set_characterValidation(c.validation);
        EXPECT_EQ(int(field->Validate(System::String(c.text), c.pos, c.typed)), int(c.expected))
            << int(c.validation) << " " << int(c.typed);
    }
}

// A device without an on-screen keyboard edits in place from the key-down events of the input queue.
class InPlaceInputFieldTest : public InputFieldTest {
protected:
    void SetUp() override {
        InputFieldTest::SetUp();
        SetDeviceFactsHooks(DeviceFactsHooks());
        if (GetInputEventQueue() == nullptr)
            CreateInputEventQueue();
        GetInputEventQueue()->Clear();
    }
    // Queues key-down events (and a mouse event the field must skip), then lets the selected field drain them.
    static void Type(InputField& field, std::initializer_list<std::tuple<int, char16_t, int>> keys) {
        InputEvent mouse;
        mouse.type = InputEvent::kMouseMove;
        GetInputEventQueue()->Push(mouse);
        for (const auto& [code, character, modifiers] : keys) {
            InputEvent key;
            key.type = 4; // key down
            key.keyCode = uint16_t(code);
            key.character = uint16_t(character);
            key.modifiers = modifiers;
            GetInputEventQueue()->Push(key);
        }
        Ref<TavroEngine::EventSystems::BaseEventData> data(new TavroEngine::EventSystems::BaseEventData(nullptr));
        field.OnUpdateSelected(data);
        EXPECT_TRUE(data->used());
    }
    static void Chars(InputField& field, const char16_t* text) {
        for (const char16_t* c = text; *c != 0; ++c)
            Type(field, {{*c, *c, 0}});
    }
    static constexpr int kShift = 1, kControl = 2;
    static constexpr int kLeft = 276, kRight = 275, kHome = 278, kEnd = 279, kBackspace = 8, kDelete = 127;
};

TEST_F(InPlaceInputFieldTest, AFocusedFieldEditsAtItsCaretAndReturnEndsTheEdit) {
    Obj<InputField> field = MakeField(u"old");
    Click(*field);
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused()) << "no keyboard: the field edits in place";
    EXPECT_EQ(field->GetSelectedString().ToUTF8(), "old") << "focus selects all";
    Chars(*field, u"one tw");
    EXPECT_EQ(field->text().ToUTF8(), "one tw") << "the first character replaced the selection";
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "one tw");
    EXPECT_EQ(changes.size(), 6u);
    Type(*field, {{kLeft, 0, 0}, {kLeft, 0, 0}, {kBackspace, 0, 0}, {kDelete, 0, 0}, {'_', u'_', 0}});
    EXPECT_EQ(field->text().ToUTF8(), "one_w"); // the space went backwards, the 't' forwards
    EXPECT_EQ(field->caretPosition(), 4);
    // Home, then shift+Right twice selects "on"; typing replaces it.
    Type(*field, {{kHome, 0, 0}, {kRight, 0, kShift}, {kRight, 0, kShift}});
    EXPECT_EQ(field->GetSelectedString().ToUTF8(), "on");
    Type(*field, {{'x', u'x', 0}, {kEnd, 0, 0}, {'\t', u'\t', 0}}); // a tab is dropped on one line
    EXPECT_EQ(field->text().ToUTF8(), "xe_w");
    // Select all, copy, paste twice at the end.
    Type(*field, {{'a', u'a', kControl}, {'c', u'c', kControl}, {kEnd, 0, 0}, {'v', u'v', kControl}});
    EXPECT_EQ(field->text().ToUTF8(), "xe_wxe_w");
    endEdits.clear();
    Type(*field, {{13, u'\n', 0}, {'z', u'z', 0}});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"xe_wxe_w"});
    EXPECT_EQ(GetInputEventQueue()->Count(), 1u) << "events after the finishing key stay queued";
}

TEST_F(InPlaceInputFieldTest, EscapeRestoresTheTextAndEditsKeepTheLimitAndValidation) {
    Obj<InputField> field = MakeField(u"abc");
    field->set_characterLimit(3);
    Click(*field);
    field->LateUpdate();
    Type(*field, {{kEnd, 0, 0}, {'d', u'd', 0}});
    EXPECT_EQ(field->text().ToUTF8(), "abc") << "full: nothing inserted";
    Type(*field, {{'a', u'a', kControl}, {'x', u'x', 0}});
    EXPECT_EQ(field->text().ToUTF8(), "x") << "the selection goes before the limit is tested";
    changes.clear();
    Type(*field, {{kHome, 0, 0}, {kBackspace, 0, 0}});
    EXPECT_TRUE(changes.empty()) << "backspace at the start sends nothing";
    Type(*field, {{27, 0, 0}});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(field->text().ToUTF8(), "abc");

    Obj<InputField> number = MakeField(u"");
    number->set_contentType(InputField::ContentType::IntegerNumber);
    Click(*number);
    number->LateUpdate();
    Chars(*number, u"-1a.2");
    EXPECT_EQ(number->text().ToUTF8(), "-12");
}

// An input method's composition string is shown at the caret: the caret and selection positions count it in, their
// setters change nothing while it runs, and a key without a character during it updates the label.
TEST_F(InPlaceInputFieldTest, TheCompositionStringMovesTheCaretAndFreezesItsSetters) {
    auto* input = static_cast<InputManager*>(
        Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    Obj<InputField> field = MakeField(u"abcd");
    Click(*field);
    field->LateUpdate();
    field->set_caretPosition(1);
    input->compositionString = "ka";
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(field->selectionAnchorPosition(), 3);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    EXPECT_FALSE(field->hasSelection());
    field->set_selectionAnchorPosition(4);
    field->set_selectionFocusPosition(0);
    field->set_caretPosition(2);
    EXPECT_EQ(field->selectionAnchorPosition(), 3) << "nothing moves while composing";
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    field->textComponent()->set_text(System::String(u"stale"));
    EXPECT_EQ(field->KeyPressed(::InputEvent()), InputField::EditState::Continue);
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "akabcd") << "the label shows the composition at the caret";
    EXPECT_EQ(field->text().ToUTF8(), "abcd");
    // Editing works at the ends counted with the composition: a backspace with the caret at 1 + 2 removes the 'c'.
    field->Backspace();
    EXPECT_EQ(field->text().ToUTF8(), "abd");
    EXPECT_EQ(field->selectionAnchorPosition(), 4);
    input->compositionString.clear();
    EXPECT_EQ(field->caretPosition(), 2);
    field->set_caretPosition(2);
    EXPECT_EQ(field->caretPosition(), 2);
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

TEST_F(InPlaceInputFieldTest, CopyAndPasteGoThroughTheSystemCopyBuffer) {
    SetSystemCopyBuffer("from elsewhere");
    Obj<InputField> field = MakeField(u"abc");
    Click(*field);
    field->LateUpdate();
    Type(*field, {{kEnd, 0, 0}, {'v', u'v', kControl}});
    EXPECT_EQ(field->text().ToUTF8(), "abcfrom elsewhere") << "pasted from the buffer others copy to";
    Type(*field, {{'c', u'c', kControl}});
    EXPECT_EQ(GetSystemCopyBuffer(), "from elsewhere") << "copying an empty selection leaves the buffer";
    Type(*field, {{kHome, 0, 0}, {kRight, 0, kShift}, {kRight, 0, kShift}, {'x', u'x', kControl}});
    EXPECT_EQ(GetSystemCopyBuffer(), "ab");
    EXPECT_EQ(field->text().ToUTF8(), "cfrom elsewhere");
    SetSystemCopyBuffer("");
}

TEST_F(InPlaceInputFieldTest, WordMovesAndSelectionCollapseFollowTheirRules) {
    Obj<InputField> field = MakeField(u"one two");
    struct Case {
        int anchor, focus, key, modifiers, wantAnchor, wantFocus;
    } cases[] = {
        {1, 1, kRight, kControl, 4, 4}, // past the space
        {5, 5, kLeft, kControl, 4, 4},  // back to the word's start
        {2, 2, kLeft, kShift, 2, 1},    // shift moves only the focus
        {5, 2, kLeft, 0, 2, 2},         // a selection collapses onto its left end
        {2, 5, kRight, 0, 5, 5},        // ... or its right end
        {0, 0, kLeft, 0, 0, 0},         // clamped at the start
        {7, 7, kRight, 0, 7, 7},        // and at the end
        {3, 3, 273, 0, 0, 0},           // up on one line: the start
        {3, 3, 274, kShift, 3, 7},      // down on one line: the end
    };
    for (const Case& c : cases) {
        field->set_selectionAnchorPosition(c.anchor);
        field->set_selectionFocusPosition(c.focus);
        ::InputEvent key;
        key.keyCode = uint16_t(c.key);
        key.modifiers = c.modifiers;
        field->KeyPressed(key);
        EXPECT_EQ(field->selectionAnchorPosition(), c.wantAnchor) << c.anchor << " " << c.key;
        EXPECT_EQ(field->selectionFocusPosition(), c.wantFocus) << c.anchor << " " << c.key;
    }
    field->set_selectionAnchorPosition(99);
    EXPECT_EQ(field->selectionAnchorPosition(), 7);
}

// The drawn window, the caret and selection quads and pointer placement, with a label of the test font (glyphs 10
// apart, no canvas: one unit per pixel) whose rectangle is centred on its pivot.
class InputFieldDisplayTest : public InPlaceInputFieldTest {
protected:
    Obj<InputField> MakeShownField(const char16_t* text, float width) {
        Obj<InputField> field = MakeField(text);
        Obj<Text> label = field->textComponent();
        label->rectTransform()->set_sizeDelta(TavroEngine::Vector2(width, 20));
        label->set_horizontalOverflow(TavroEngine::HorizontalWrapMode::Overflow);
        field->set_shouldHideMobileInput(true); // this platform is a handheld one: the field draws its own caret
        Click(*field);
        field->LateUpdate();
        EXPECT_TRUE(field->isFocused());
        return field;
    }
    // Lays the label and the caret out as the canvas update before rendering does.
    static void Render() { TavroEngine::Canvas::SendWillRenderCanvases(); }
    static std::vector<UI::UIVertexData> CaretVertices(InputField& field) {
        if (!field.caretRenderer())
            return {};
        auto* renderer = dynamic_cast<UI::CanvasRenderer*>(field.caretRenderer()->GetCachedPtr());
        return std::vector<UI::UIVertexData>(renderer->GetVertices(),
                                             renderer->GetVertices() + renderer->GetVertexCount());
    }
    static void ExpectQuad(const std::vector<UI::UIVertexData>& verts, size_t quad, float left, float bottom,
                           float right, float top) {
        ASSERT_GE(verts.size(), 4 * quad + 4);
        const UI::UIVertexData* v = &verts[4 * quad];
        const Vector3f want[4] = {Vector3f(left, bottom, 0), Vector3f(right, bottom, 0), Vector3f(right, top, 0),
                                  Vector3f(left, top, 0)};
        for (int k = 0; k < 4; ++k) {
            // Rectangle sizes pass through float arithmetic: a few ulps either way.
            EXPECT_NEAR(v[k].position.x, want[k].x, 1e-3f) << "quad " << quad << " corner " << k;
            EXPECT_NEAR(v[k].position.y, want[k].y, 1e-3f) << "quad " << quad << " corner " << k;
        }
    }
};

TEST_F(InputFieldDisplayTest, ASingleLineWindowKeepsTheCaretInside) {
    Obj<InputField> field = MakeShownField(u"abcdefghij", 55); // five glyphs fit
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "abcde") << "select all puts the focus at 0";
    struct Step {
        int key;
        char16_t character;
        const char* shown;
        int drawStart;
    } steps[] = {
        {kEnd, 0, "fghij", 5},  // the window ends at the caret and reaches back as far as it fits
        {kLeft, 0, "fghij", 5}, // inside the window: nothing moves
        {kHome, 0, "abcde", 0}, // before the window: it starts at the caret and refills to the right
        {kEnd, 0, "fghij", 5},  {'k', u'k', "ghijk", 6}, // typing at the end scrolls
    };
    for (const Step& step : steps) {
        Type(*field, {{step.key, step.character, 0}});
        EXPECT_EQ(field->textComponent()->text().ToUTF8(), step.shown) << step.key;
        EXPECT_EQ(field->drawStart(), step.drawStart) << step.key;
    }
    field->DeactivateInputField();
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "ghijk")
        << "ending the edit keeps the window until the next label update";
    field->UpdateLabel();
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "abcde") << "the next update shows the window from the start";
}

// A label two lines tall over a text of four: the window fills downwards from its first line, and upwards only once
// the text's last line is in it.
TEST_F(InputFieldDisplayTest, AMultiLineWindowFillsDownwardsFirst) {
    Obj<InputField> field = MakeField(u"a\nb\nc\nd"); // lines start at 0, 2, 4 and 6
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->set_shouldHideMobileInput(true);
    Click(*field);
    field->LateUpdate();
    ASSERT_EQ(field->cachedInputTextGenerator()->lineCount(), 4);
    const float lineHeight = float((*field->cachedInputTextGenerator()->GetLinesArray())[0].height);
    ASSERT_GT(lineHeight, 0.0f);
    field->textComponent()->rectTransform()->set_sizeDelta(TavroEngine::Vector2(100, 2.5f * lineHeight));
    struct Step {
        int key;
        const char* shown;
    } steps[] = {
        {kHome, "a\nb\n"}, // from the first line down as far as two lines go
        {kEnd, "c\nd"},    // the last line in: filled upwards from it
        {kLeft, "c\nd"},   // (up from the very end of the text goes to its start)
        {273, "c\nd"},     // up into the window: nothing moves
        {273, "b\nc\n"},   // up above it: the window starts at the caret's line and fills downwards
    };
    for (const Step& step : steps) {
        Type(*field, {{step.key, 0, 0}});
        EXPECT_EQ(field->textComponent()->text().ToUTF8(), step.shown) << step.key;
    }
}

TEST_F(InputFieldDisplayTest, TheCaretAndTheSelectionAreQuadsInTheCaretRenderer) {
    Obj<InputField> field = MakeShownField(u"abc", 100); // label rectangle x -50..50, y -10..10
    Type(*field, {{kEnd, 0, 0}});
    Render();
    ASSERT_TRUE(field->caretRenderer()) << "the caret object comes with the first geometry update";
    Obj<TavroEngine::Transform> caret = field->caretRenderer()->transform();
    EXPECT_EQ(caret->name().ToUTF8(), "Field Input Caret");
    EXPECT_EQ(caret->parent().Get(), field->textComponent()->transform()->parent().Get());
    EXPECT_EQ(caret->parent()->GetChild(0).Get(), caret.Get()) << "drawn before the label";
    EXPECT_EQ(field->caretRectTransform()->sizeDelta(), TavroEngine::Vector2(100, 20)) << "placed like the label";
    // One unit wide and a font size (14) tall, hanging from the caret position after 'c'.
    std::vector<UI::UIVertexData> verts = CaretVertices(*field);
    ASSERT_EQ(verts.size(), 4u);
    ExpectQuad(verts, 0, -20, -4, -19, 10);
    EXPECT_EQ(verts[0].color[0], 255) << "the label's colour";

    // Shift+Home selects "abc": one quad from the first character's caret to the end of the last, one line tall.
    Type(*field, {{kHome, 0, kShift}});
    Render();
    verts = CaretVertices(*field);
    const float lineHeight = float((*field->cachedInputTextGenerator()->GetLinesArray())[0].height);
    ASSERT_EQ(verts.size(), 4u);
    ExpectQuad(verts, 0, -50, 10 - lineHeight, -20, 10);
    EXPECT_EQ(verts[0].color[2], 255);
    EXPECT_EQ(verts[0].color[3], 192) << "the selection colour";

    field->DeactivateInputField();
    Render();
    EXPECT_TRUE(CaretVertices(*field).empty()) << "an unfocused field draws no caret";
}

// On this handheld platform a field whose keyboard shows its own text box draws no caret and makes no caret object.
TEST_F(InputFieldDisplayTest, WithoutHidingTheKeyboardsInputNoCaretIsMade) {
    Obj<InputField> field = MakeField(u"abc");
    EXPECT_FALSE(field->shouldHideMobileInput());
    Click(*field);
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused());
    Render();
    EXPECT_FALSE(field->caretRenderer());
    field->set_shouldHideMobileInput(true);
    field->set_caretBlinkRate(0); // steady
    Type(*field, {{kEnd, 0, 0}});
    Render();
    ASSERT_TRUE(field->caretRenderer());
    EXPECT_TRUE(field->caretVisible());
    EXPECT_EQ(CaretVertices(*field).size(), 4u);
}

TEST_F(InputFieldDisplayTest, ASelectionOverThreeLinesGivesThreeQuads) {
    Obj<InputField> field = MakeField(u"ab\ncd\nef");
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->textComponent()->rectTransform()->set_sizeDelta(TavroEngine::Vector2(100, 100));
    field->set_shouldHideMobileInput(true);
    Click(*field);
    field->LateUpdate();
    Render(); // select all: anchor 8, focus 0
    const std::vector<UI::UIVertexData> verts = CaretVertices(*field);
    ASSERT_EQ(verts.size(), 12u);
    // Each quad starts at its line's left edge; lines go downwards.
    EXPECT_NEAR(verts[3].position.x, -50, 1e-3f);
    EXPECT_NEAR(verts[7].position.x, -50, 1e-3f);
    EXPECT_GT(verts[3].position.y, verts[7].position.y);
    EXPECT_GT(verts[7].position.y, verts[11].position.y);
    // Down from the first line keeps the caret column.
    Type(*field, {{kHome, 0, 0}, {kRight, 0, 0}, {274, 0, 0}});
    EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(InputFieldDisplayTest, APressOnAFocusedFieldPutsTheCaretAtTheNearerEdge) {
    Add<TavroEngine::EventSystems::EventSystem>(m_Scene->Make("EventSystem", nullptr, {})); // a press selects
    Obj<InputField> field = MakeField(u"abc");
    field->textComponent()->rectTransform()->set_sizeDelta(TavroEngine::Vector2(100, 20));
    Render();
    auto press = [&](float x) {
        Ref<TavroEngine::EventSystems::PointerEventData> data(new TavroEngine::EventSystems::PointerEventData(nullptr));
        data->position = TavroEngine::Vector2(x, 0); // no canvas: screen and label space agree
        field->OnPointerDown(data);
        return data->used();
    };
    EXPECT_TRUE(press(-37));
    EXPECT_EQ(field->caretPosition(), 0) << "an unfocused field places no caret";
    Click(*field);
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->GetSelectedString().ToUTF8(), "abc") << "activation selects all";
    Render();
    struct Case {
        float x;
        int caret;
    } cases[] = {{-37, 1}, {-33, 2}, {-51, 0}, {-5, 3}};
    for (const Case& c : cases) {
        press(c.x);
        EXPECT_EQ(field->selectionAnchorPosition(), c.caret) << c.x;
        EXPECT_EQ(field->selectionFocusPosition(), c.caret) << c.x;
    }
    // A drag moves only the focus.
    Ref<TavroEngine::EventSystems::PointerEventData> drag(new TavroEngine::EventSystems::PointerEventData(nullptr));
    drag->position = TavroEngine::Vector2(-47, 0);
    field->OnBeginDrag(drag);
    field->OnDrag(drag);
    field->OnEndDrag(drag);
    EXPECT_EQ(field->GetSelectedString().ToUTF8(), "abc");
}

// Disabling clears only the caret's vertices: the renderer keeps the material it was made with, so the field enabled
// again draws its caret. Its colour is the one the label had when the caret was first drawn.
TEST_F(InputFieldDisplayTest, AFieldEnabledAgainDrawsItsCaretInItsFirstColour) {
    Obj<InputField> field = MakeShownField(u"abc", 100);
    field->set_caretBlinkRate(0); // steady
    Type(*field, {{kEnd, 0, 0}});
    Render();
    ASSERT_EQ(CaretVertices(*field).size(), 4u);
    auto* renderer = dynamic_cast<UI::CanvasRenderer*>(field->caretRenderer()->GetCachedPtr());
    const int32_t material = renderer->GetMaterialID();
    ASSERT_NE(material, 0);

    field->set_enabled(false);
    EXPECT_TRUE(CaretVertices(*field).empty()) << "a disabled field shows no caret";
    EXPECT_EQ(renderer->GetMaterialID(), material);
    field->set_enabled(true);
    field->textComponent()->set_color(TavroEngine::Color(1, 0, 0, 1));
    Click(*field);
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused());
    Type(*field, {{kEnd, 0, 0}});
    Render();
    const std::vector<UI::UIVertexData> verts = CaretVertices(*field);
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_EQ(renderer->GetMaterialID(), material);
    EXPECT_EQ(verts[0].color[1], 255) << "the caret keeps the label's colour from its first drawing";
}

// A label whose rectangle cuts its text: the line ends and the press below the last line go by the characters that
// got a quad, not by the character entries of the cut layout.
TEST_F(InputFieldDisplayTest, ACutLayoutEndsAtItsVisibleCharacterCount) {
    Obj<InputField> field = MakeField(u"");
    Obj<Text> label = field->textComponent();
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    TavroEngine::TextGenerationSettings settings = label->GetGenerationSettings(TavroEngine::Vector2(30, 100));
    settings.horizontalOverflow = TavroEngine::HorizontalWrapMode::Overflow;
    settings.verticalOverflow = TavroEngine::VerticalWrapMode::Overflow;
    generator->Populate(System::String(u"ab\ncd"), settings);
    const float lineHeight = float((*generator->GetLinesArray())[0].height);
    settings.verticalOverflow = TavroEngine::VerticalWrapMode::Truncate;
    settings.generationExtents = TavroEngine::Vector2(30, 1.5f * lineHeight);
    generator->Populate(System::String(u"ab\ncd"), settings);
    const int32_t visible = generator->characterCountVisible();
    ASSERT_LT(visible, 5) << "the rectangle cuts the second line";
    EXPECT_EQ(InputField::GetLineEndPosition(generator, generator->lineCount() - 1), visible);
}

// While the keyboard edits, a label update shows the keyboard's text; assigning the placeholder only stores it.
TEST_F(InputFieldTest, TheLabelShowsTheOpenKeyboardsTextAndSettersOnlyStore) {
    Obj<InputField> field = MakeField(u"abc");
    Click(*field);
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused());
    TheKeyboard().text = "abcd";
    field->UpdateLabel(); // e.g. the label's own dirty callback, before the copy-back
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "abcd");

    GameObject* holder = m_Scene->Make("Placeholder", nullptr, {"CanvasRenderer"});
    Obj<Text> placeholder = Add<Text>(holder);
    ASSERT_TRUE(placeholder->enabled());
    field->set_placeholder(placeholder);
    EXPECT_TRUE(placeholder->enabled()) << "assigning it is not a label update";
    field->UpdateLabel();
    EXPECT_FALSE(placeholder->enabled()) << "the text is not empty";
}

// A script activation selects the field, whose select handler asks for activation again: that request is spent
// with the activation, so a field deselected before the next frame stays unfocused.
TEST_F(InPlaceInputFieldTest, AnActivationSpendsTheRequestItsOwnSelectionMade) {
    Obj<TavroEngine::EventSystems::EventSystem> system =
        Add<TavroEngine::EventSystems::EventSystem>(m_Scene->Make("EventSystem", nullptr, {}));
    Obj<InputField> field = MakeField(u"abc");
    field->ActivateInputField();
    field->LateUpdate();
    ASSERT_TRUE(field->isFocused());
    ASSERT_EQ(system->currentSelectedGameObject(), field->gameObject());
    system->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->isFocused());
    field->LateUpdate();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldDisplayTest, SumLineHeightsAddsTheFirstLines) {
    Obj<InputField> field = MakeField(u"a\nb\nc");
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->UpdateLabel();
    const Ref<TavroEngine::TextGenerator> generator = field->cachedInputTextGenerator();
    ASSERT_EQ(generator->lineCount(), 3);
    const float h = float((*generator->GetLinesArray())[0].height);
    EXPECT_FLOAT_EQ(InputField::SumLineHeights(2, generator), 2 * h);
    EXPECT_EQ(InputField::SumLineHeights(0, generator), 0.0f);
    EXPECT_EQ(InputField::SumLineHeights(-1, generator), 0.0f);
}

// The stored form: every stored field in declaration order after the selectable's, and a write then read carries each
// value into a fresh field (script serialization stores no character type, so the mask keeps its default).
TEST_F(InputFieldTest, EveryStoredFieldIsWrittenInOrderAndReadBack) {
    const ScriptClass& klass = ScriptClassOf<InputField>();
    TypeTree tree;
    {
        TypeTreeTransfer transfer(tree, 0, nullptr, 0);
        transfer.BeginTransfer("Base", klass.name.c_str(), nullptr, 0);
        TransferScriptFields(transfer, nullptr, &klass, nullptr);
        transfer.EndTransfer();
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    const std::vector<std::string> own = {
        "m_TextComponent",  "m_Placeholder",   "m_ContentType",     "m_InputType",
        "m_KeyboardType",   "m_LineType",      "m_HideMobileInput", "m_CharacterValidation",
        "m_CharacterLimit", "m_EndEdit",       "m_OnValueChange",   "m_SelectionColor",
        "m_Text",           "m_CaretBlinkRate"};
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - own.size(), names.end()), own);

    Obj<InputField> a = Add<InputField>(m_Scene->Make("From", nullptr, {}));
    Obj<InputField> b = Add<InputField>(m_Scene->Make("To", nullptr, {}));
    a->set_contentType(InputField::ContentType::IntegerNumber);
    a->set_characterLimit(7);
    a->set_caretBlinkRate(3.5f);
    a->set_selectionColor(TavroEngine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    a->set_text(System::String(u"42"));
    a->set_asteriskChar(u'#');
    ASSERT_TRUE(canvastest::CopyScriptFields(a.Get(), b.Get(), klass));
    EXPECT_EQ(b->contentType(), InputField::ContentType::IntegerNumber);
    EXPECT_EQ(b->lineType(), InputField::LineType::SingleLine);
    EXPECT_EQ(b->characterValidation(), InputField::CharacterValidation::Integer);
    EXPECT_EQ(b->keyboardType(), TavroEngine::TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(b->characterLimit(), 7);
    EXPECT_FLOAT_EQ(b->caretBlinkRate(), 3.5f);
    EXPECT_FLOAT_EQ(b->selectionColor().b, 0.75f);
    EXPECT_EQ(b->text().ToUTF8(), "42");
    EXPECT_EQ(b->asteriskChar(), u'*');
}

// Changing an option that a content type sets turns the content type to Custom; the line type does so only away from
// Standard and Autocorrected, and setting an unchanged value changes nothing.
TEST_F(InputFieldTest, ChangingAnOptionOfTheContentTypeMakesItCustom) {
    using CT = InputField::ContentType;
    struct Case {
        const char* change;
        CT start;
        void (*apply)(InputField&);
        CT expected;
    };
    const Case cases[] = {
        {"line type on Standard", CT::Standard,
         [](InputField& f) { f.set_lineType(InputField::LineType::MultiLineNewline); }, CT::Standard},
        {"line type on Autocorrected", CT::Autocorrected,
         [](InputField& f) { f.set_lineType(InputField::LineType::MultiLineSubmit); }, CT::Autocorrected},
        {"line type on Name", CT::Name, [](InputField& f) { f.set_lineType(InputField::LineType::MultiLineSubmit); },
         CT::Custom},
        {"same line type on Name", CT::Name, [](InputField& f) { f.set_lineType(InputField::LineType::SingleLine); },
         CT::Name},
        {"input type", CT::Standard, [](InputField& f) { f.set_inputType(InputField::InputType::Password); },
         CT::Custom},
        {"keyboard type", CT::Pin, [](InputField& f) { f.set_keyboardType(TavroEngine::TouchScreenKeyboardType::URL); },
         CT::Custom},
        {"validation", CT::IntegerNumber,
         [](InputField& f) { f.set_characterValidation(InputField::CharacterValidation::Decimal); }, CT::Custom},
        {"same validation", CT::IntegerNumber,
         [](InputField& f) { f.set_characterValidation(InputField::CharacterValidation::Integer); }, CT::IntegerNumber},
    };
    for (const Case& c : cases) {
        Obj<InputField> field = Add<InputField>(m_Scene->Make(c.change, nullptr, {}));
        field->set_contentType(c.start);
        c.apply(*field);
        EXPECT_EQ(field->contentType(), c.expected) << c.change;
    }
}

} // namespace
