// Text fields and their TextEditor state. A field is edited through the on-screen keyboard alone (the keyboard flow
// itself is in GUIManagerTest): a touch makes it the keyboard control and keeps it hot, focus arriving through
// ClampPos selects a single-line field whole, keys and drags do not edit it. The editor's own operations (selection,
// deletion, the copy buffer, clamping, scrolling) are driven directly. The fixed test font advances 10 pixels a
// character on 20-pixel lines; the default skin's field has a padding of 3.
#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gui/api/Event.h"
#include "engine/player/InputManager.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace GUITests {
namespace {

using namespace TavroEngine;

class TextFieldTest : public GUITest {
protected:
    // One field over `text`; the editor of the focused field is kept after every pass.
    void AddField(Rect position, bool area = false, int32_t maxLength = -1) {
        AddGUIScript("Field", [=, this](GUIScript&) {
            text = area ? GUI::TextArea(position, text) : GUI::TextField(position, text, maxLength);
            if (const int32_t id = GUIUtility::keyboardControl())
                editor = RefAs<TextEditor>(GUIUtility::GetStateObject(&TextEditor::StaticClass(), id));
            shownType = Event::current()->type();
        });
    }
    std::pair<int32_t, int32_t> Selection() const { return {editor->selectPos, editor->pos}; }
    // A free-standing editor over `content` (other code makes these to reach the copy buffer).
    static Ref<TextEditor> Editor(const char16_t* content, bool multiline = false) {
        auto made = MakeRef<TextEditor>();
        made->set_text(System::String(content));
        made->multiline = multiline;
        return made;
    }

    System::String text;
    Ref<TextEditor> editor;
    EventType shownType = EventType::Ignore;
};

// A touch inside takes the keyboard control and the event and keeps the field hot after the release, and the focus
// it brings selects a single-line field whole; a touch outside does nothing. Keys and drags never edit the text.
TEST_F(TextFieldTest, ATouchTakesTheKeyboardControlAndKeysDoNotEdit) {
    text = System::String(u"abc");
    AddField(Rect(10, 10, 200, 26));
    EXPECT_EQ(Send(kDown, 300, 300), 1u) << "outside: not used";
    EXPECT_EQ(GUIUtility::keyboardControl(), 0);
    EXPECT_EQ(Send(kDown, 30, 20), 0u) << "inside: used";
    const int32_t field = GUIUtility::keyboardControl();
    ASSERT_NE(field, 0);
    Send(kUp, 30, 20);
    EXPECT_EQ(GUIUtility::hotControl(), field) << "the field does not release the hot control";
    Repaint();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Selection(), std::make_pair(3, 0)) << "focus from the touch selects the whole line";
    Send(kDrag, 60, 20);
    EXPECT_EQ(SendKey(u'x', u'x'), 1u) << "a key is left in the queue";
    SendKey(8, 8);
    Repaint();
    EXPECT_EQ(text.ToUTF8(), "abc");
}

// A field's control ID is asked for with hint 0: a plain keyboard control in its place next pass keeps its ID.
TEST_F(TextFieldTest, AFieldsControlIDHasNoHint) {
    bool asField = true;
    int32_t inItsPlace = 0;
    AddGUIScript("Field", [&](GUIScript&) {
        if (asField)
            text = GUI::TextField(Rect(10, 10, 200, 26), text);
        else
            inItsPlace = GUIUtility::GetControlID(FocusType::Keyboard, Rect(10, 10, 200, 26));
    });
    text = System::String(u"abc");
    Send(kDown, 30, 20);
    const int32_t field = GUIUtility::keyboardControl();
    ASSERT_NE(field, 0);
    asField = false;
    Repaint();
    EXPECT_EQ(inItsPlace, field);
}

// A field cuts its text to the maximum length on every call, before any input.
TEST_F(TextFieldTest, ALimitedFieldReturnsItsTextCut) {
    text = System::String(u"abcdef");
    AddField(Rect(10, 10, 200, 26), false, 3);
    Repaint();
    EXPECT_EQ(text.ToUTF8(), "abc");
}

// Focus arrives in the first ClampPos that finds the field the keyboard control: a single-line field selects all,
// an area puts cursor and anchor at its start; losing it scrolls back.
// The field edits the content it is given in place (here cut to its limit), and its editor's content is that
// text's own record; a new editor starts with an empty content.
TEST_F(TextFieldTest, AFieldEditsItsContentInPlace) {
    EXPECT_EQ(MakeRef<TextEditor>()->text().ToUTF8(), "");
    Ref<TavroEngine::GUIContent> content = MakeRef<TavroEngine::GUIContent>(System::String(u"abcdef"));
    std::string edited;
    AddGUIScript("Field", [&](GUIScript&) {
        const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, Rect(10, 10, 200, 26));
        GUI::DoTextField(Rect(10, 10, 200, 26), id, content.Get(), false, 3, GUI::skin()->textField().Get(),
                         System::String(), 0);
        edited = RefAs<TextEditor>(GUIUtility::GetStateObject(&TextEditor::StaticClass(), id))->text().ToUTF8();
    });
    Repaint();
    EXPECT_EQ(content->text().ToUTF8(), "abc");
    EXPECT_EQ(edited, "abc");
}

TEST_F(TextFieldTest, FocusSelectsASingleLineFieldWholeAndAnAreaAtItsStart) {
    struct Case {
        bool area;
        std::pair<int32_t, int32_t> selection;
    };
    for (const Case& c : {Case{false, {3, 0}}, Case{true, {0, 0}}}) {
        text = System::String(u"a\nc");
        editor = nullptr;
        AddField(Rect(10, 10, 200, 80), c.area);
        SendKey(9, 9); // Tab gives the field the keyboard control
        Repaint();
        ASSERT_NE(editor, nullptr) << c.area;
        EXPECT_EQ(Selection(), c.selection) << c.area;
        EXPECT_TRUE(editor->hasFocus());
        editor->scrollOffset = Vector2(5, 5);
        Ref<TextEditor> focused = editor;
        Send(kDown, 300, 400); // a press on empty space clears the keyboard control
        Repaint();
        EXPECT_FALSE(focused->hasFocus());
        EXPECT_EQ(focused->scrollOffset.x, 0.0f);
        for (int32_t id : created)
            if (auto* go = dynamic_cast<::GameObject*>(::Object::IDToPointer(id)))
                DestroyObjectImmediate(go);
        created.clear();
    }
}

// The input manager's GUI text-input flag: raised while a field holds the keyboard control, lowered by each repaint
// in which none does, so the player loop can release the game's input in the frame a field takes the keyboard.
TEST_F(TextFieldTest, AFieldHoldingTheKeyboardRaisesTheTextInputFlagUntilARepaintWithoutIt) {
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    text = System::String(u"abc");
    AddField(Rect(10, 10, 200, 26));
    Repaint();
    EXPECT_FALSE(input->guiTextInput) << "no field has the keyboard";
    Send(kDown, 30, 20);
    EXPECT_TRUE(input->guiTextInput) << "the touch gave the field the keyboard";
    Repaint();
    EXPECT_TRUE(input->guiTextInput) << "the repaint finds the field still holding it";
    Send(kDown, 300, 400);
    Repaint();
    EXPECT_FALSE(input->guiTextInput);
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

// A password field shows its mask on the repaint and the touch, its text to every other event.
TEST_F(TextFieldTest, APasswordShowsItsMaskOnRepaintAndTouchOnly) {
    std::vector<std::pair<EventType, std::string>> shown;
    AddGUIScript("Mask", [&](GUIScript&) {
        shown.emplace_back(Event::current()->type(),
                           GUI::PasswordFieldGetStrToShow(System::String(u"abc"), u'*').ToUTF8());
    });
    Send(kDown, 300, 300);
    Send(kUp, 300, 300);
    Repaint();
    const std::vector<std::pair<EventType, std::string>> expected = {
        {EventType::Layout, "abc"}, {EventType::MouseDown, "***"}, {EventType::Layout, "abc"},
        {EventType::MouseUp, "abc"}, {EventType::Layout, "abc"},    {EventType::Repaint, "***"}};
    EXPECT_EQ(shown, expected);
}

// The editor's selection and deletion, the copy buffer (nothing copied without a selection or out of a password
// editor; an empty buffer pastes nothing) and clamping.
TEST_F(TextFieldTest, EditorsDeleteCopyPasteAndClamp) {
    Ref<TextEditor> seven = Editor(u"abcdefg");
    seven->pos = 5, seven->selectPos = 2;
    EXPECT_TRUE(seven->DeleteSelection());
    EXPECT_EQ(seven->text().ToUTF8(), "abfg");
    EXPECT_EQ(std::make_pair(seven->selectPos, seven->pos), std::make_pair(2, 2));
    EXPECT_FALSE(seven->DeleteSelection());
    EXPECT_EQ(seven->text().ToUTF8(), "abfg");

    GUIUtility::set_systemCopyBuffer(System::String(u"before"));
    Ref<TextEditor> password = Editor(u"secret");
    password->isPasswordField = true;
    password->SelectAll();
    password->Copy();
    seven->Copy(); // nothing selected
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "before");

    Ref<TextEditor> source = Editor(u"copied");
    source->OnFocus();
    source->Copy();
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "copied");
    Ref<TextEditor> target = Editor(u"");
    EXPECT_TRUE(target->Paste());
    EXPECT_EQ(target->text().ToUTF8(), "copied");
    GUIUtility::set_systemCopyBuffer(System::String(u""));
    EXPECT_FALSE(target->Paste());
    EXPECT_EQ(target->text().ToUTF8(), "copied");

    struct Case {
        int32_t pos, selectPos;
        std::pair<int32_t, int32_t> clamped;
    };
    target->controlID = 99; // not the keyboard control: clamping alone, no focus change
    for (const Case& c : {Case{10, -3, {0, 6}}, Case{-1, 4, {4, 0}}}) {
        target->pos = c.pos, target->selectPos = c.selectPos;
        target->ClampPos();
        EXPECT_EQ(std::make_pair(target->selectPos, target->pos), c.clamped) << c.pos;
    }
}

// In a field narrower than its text the scroll keeps the cursor inside the padded rectangle; a field as wide as
// its text never scrolls.
TEST_F(TextFieldTest, TheScrollKeepsTheCursorVisibleInANarrowField) {
    Ref<TextEditor> narrow = Editor(u"abcdefghijklmnopqrst"); // 200 pixels in a 60-pixel field
    narrow->style = GUISkin::GetBuiltinSkin()->textField();
    narrow->position = Rect(10, 10, 60, 26);
    narrow->pos = narrow->selectPos = 20;
    narrow->UpdateScrollOffset();
    // The cursor at 3 + 200 inside the field; the inner width is 60 - 6.
    EXPECT_FLOAT_EQ(narrow->scrollOffset.x, 203.0f - 54.0f);
    narrow->pos = 0;
    narrow->UpdateScrollOffset();
    EXPECT_FLOAT_EQ(narrow->scrollOffset.x, 0.0f);
    narrow->ReplaceSelection(System::String(u"u")); // at the start: the cursor stays in view
    EXPECT_FLOAT_EQ(narrow->scrollOffset.x, 0.0f);
    narrow->position = Rect(10, 10, 300, 26);
    narrow->pos = 21;
    narrow->UpdateScrollOffset();
    EXPECT_EQ(narrow->scrollOffset.x, 0.0f);
}

// A new text editor has the plain style, not none at all.
TEST_F(TextFieldTest, ANewEditorHasThePlainStyle) {
    const Ref<TextEditor> editor = MakeRef<TextEditor>();
    EXPECT_EQ(editor->style.Get(), TavroEngine::GUIStyle::none().Get());
}

} // namespace
} // namespace GUITests
