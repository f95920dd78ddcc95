// Text fields driven by queued mouse and key events: the TextEditor state of the field (cursor, selection anchor,
// scroll) after clicks with click counts, drags, Shift, the editing keys and the copy buffer. The fixed test font
// advances 10 pixels a character on 20-pixel lines; the default skin's field has a padding of 3, so in a field at
// x = 10 the cursor before character i sits at x = 13 + 10 i.
#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gui/api/Event.h"
#include "engine/player/InputManager.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace GUITests {
namespace {

using namespace TavroEngine;
constexpr uint16_t kLeft = 276, kRight = 275, kHome = 278, kEnd = 279, kBackspace = 8;

// Just right of the cursor position before character `index` of a field at x = 10.
float XOf(int index) {
    return 13.0f + 10.0f * float(index) + 2.0f;
}

class TextFieldTest : public GUITest {
protected:
    // One field over `text`; the editor of the focused field is kept after every pass.
    void AddField(Rect position, bool area = false, char16_t mask = 0, int32_t maxLength = -1) {
        AddGUIScript("Field", [=, this](GUIScript&) {
            if (mask != 0)
                text = GUI::PasswordField(position, text, mask, maxLength);
            else
                text = area ? GUI::TextArea(position, text) : GUI::TextField(position, text, maxLength);
            if (const int32_t id = GUIUtility::keyboardControl())
                editor = RefAs<TextEditor>(GUIUtility::GetStateObject(&TextEditor::StaticClass(), id));
        });
    }
    // Press and release with a click count (as the platform counts repeated clicks).
    void Click(float x, float y, int32_t count = 1, int32_t modifiers = 0) {
        Send(kDown, x, y, 0, count, modifiers);
        Send(kUp, x, y, 0, count, modifiers);
    }
    std::pair<int32_t, int32_t> Selection() const { return {editor->selectPos, editor->pos}; }

    System::String text;
    Ref<TextEditor> editor;
};

TEST_F(TextFieldTest, ClicksPlaceTheCursorOrSelectAWordOrTheLine) {
    text = System::String(u"hello world_2 foo");
    AddField(Rect(10, 10, 300, 26));
    struct Case {
        const char* what;
        int index, clickCount;
        std::pair<int32_t, int32_t> selection; // anchor, cursor
    } cases[] = {
        {"one click: the cursor, nothing selected", 7, 1, {7, 7}},
        {"double click: the word, underscore and digit included", 8, 2, {6, 13}},
        {"double click just past a word: that word", 5, 2, {0, 5}},
        {"double click at the end of the text: the last word", 17, 2, {14, 17}},
        {"triple click: the whole line", 2, 3, {0, 17}},
    };
    for (const Case& c : cases) {
        Click(XOf(c.index), 20, c.clickCount);
        ASSERT_NE(editor, nullptr) << c.what;
        EXPECT_EQ(Selection(), c.selection) << c.what;
    }
    EXPECT_EQ(text.ToUTF8(), "hello world_2 foo") << "selecting changes nothing";

    // With the skin's settings off, repeated clicks only place the cursor.
    GUISkin::GetBuiltinSkin()->m_Settings->m_DoubleClickSelectsWord = false;
    GUISkin::GetBuiltinSkin()->m_Settings->m_TripleClickSelectsLine = false;
    Click(XOf(8), 20, 2);
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
    Click(XOf(9), 20, 3);
    EXPECT_EQ(Selection(), std::make_pair(9, 9));
}

// The input manager's GUI text-input flag: raised while a field holds the keyboard, lowered by each repaint in which
// none does, so the player loop can release the game's input in the frame a field takes the keyboard.
TEST_F(TextFieldTest, AFieldHoldingTheKeyboardRaisesTheTextInputFlagUntilARepaintWithoutIt) {
    auto* input =
        static_cast<InputManager*>(::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    text = System::String(u"abc");
    AddField(Rect(10, 10, 200, 26));
    Repaint();
    EXPECT_FALSE(input->guiTextInput) << "no field has the keyboard";
    Click(XOf(1), 20);
    EXPECT_TRUE(input->guiTextInput) << "the click gave the field the keyboard";
    Repaint();
    EXPECT_TRUE(input->guiTextInput) << "the repaint finds the field still holding it";
    SendKey(13, 13); // return ends the edit of a one-line field
    Repaint();
    EXPECT_FALSE(input->guiTextInput);
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

TEST_F(TextFieldTest, ATripleClickInAnAreaSelectsItsLine) {
    text = System::String(u"ab\ncdef\ng");
    AddField(Rect(10, 10, 200, 80), true);
    Click(XOf(1), 13 + 20 + 5, 3); // second line
    EXPECT_EQ(Selection(), std::make_pair(3, 7));
    SendKey(u'X', u'x');
    EXPECT_EQ(text.ToUTF8(), "ab\nX\ng") << "typing replaces the selection";
    SendKey(13, 13);
    EXPECT_EQ(text.ToUTF8(), "ab\nX\n\ng") << "return breaks the line in an area";
    SendKey(0, 273); // up: the line above, near the same column
    EXPECT_EQ(editor->pos, 3);
}

TEST_F(TextFieldTest, DragAndShiftExtendTheSelectionFromItsAnchor) {
    text = System::String(u"abcdefghij");
    AddField(Rect(10, 10, 200, 26));
    Send(kDown, XOf(2), 20);
    Send(kDrag, XOf(6), 20);
    EXPECT_EQ(Selection(), std::make_pair(2, 6));
    Send(kDrag, XOf(0) - 8, 20); // past the left end
    EXPECT_EQ(Selection(), std::make_pair(2, 0));
    Send(kUp, XOf(0), 20);
    Send(kDrag, XOf(8), 20);
    EXPECT_EQ(Selection(), std::make_pair(2, 0)) << "after the release a drag does nothing";

    Click(XOf(7), 20, 1, EventModifiers::Shift);
    EXPECT_EQ(Selection(), std::make_pair(2, 7)) << "Shift+click moves the cursor only";
    SendKey(0, kLeft, EventModifiers::Shift);
    EXPECT_EQ(Selection(), std::make_pair(2, 6));
    SendKey(0, kRight);
    EXPECT_EQ(Selection(), std::make_pair(6, 6)) << "an arrow collapses the selection to its end";
    SendKey(0, kHome, EventModifiers::Shift);
    EXPECT_EQ(Selection(), std::make_pair(6, 0));
    SendKey(kBackspace, kBackspace);
    EXPECT_EQ(text.ToUTF8(), "ghij");
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    SendKey(0, kEnd);
    SendKey(kBackspace, kBackspace);
    EXPECT_EQ(text.ToUTF8(), "ghi");
}

TEST_F(TextFieldTest, ADragAfterADoubleClickGrowsByWholeWords) {
    text = System::String(u"one two three four");
    AddField(Rect(10, 10, 300, 26));
    Send(kDown, XOf(5), 20, 0, 2); // "two"
    EXPECT_EQ(Selection(), std::make_pair(4, 7));
    Send(kDrag, XOf(10), 20); // into "three": from the start of "two" to the end of "three"
    EXPECT_EQ(Selection(), std::make_pair(4, 13));
    Send(kDrag, XOf(1), 20); // back into "one": from the end of "two" to the start of "one"
    EXPECT_EQ(Selection(), std::make_pair(7, 0));
    Send(kDrag, XOf(6), 20);
    EXPECT_EQ(Selection(), std::make_pair(4, 7)) << "back on the first word: that word alone";
}

TEST_F(TextFieldTest, AnAreaTakesFocusAtItsStartAndATripleClickDragGrowsByLines) {
    text = System::String(u"ab\ncd\nef");
    AddField(Rect(10, 60, 200, 80), true);
    SendKey(9, 9); // Tab
    Repaint();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "a multi-line field puts cursor and anchor at the start";
    Send(kDown, XOf(1), 63 + 20 + 5, 0, 3); // the second line
    EXPECT_EQ(Selection(), std::make_pair(3, 5));
    Send(kDrag, XOf(0), 63 + 40 + 5); // into the third line
    EXPECT_EQ(Selection(), std::make_pair(3, 8));
}

TEST_F(TextFieldTest, TabFocusSelectsAllAndTheCopyBufferKeysWork) {
    text = System::String(u"abc");
    AddField(Rect(10, 10, 200, 26), false, 0, 5);
    SendKey(9, 9);
    Repaint();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Selection(), std::make_pair(3, 0)) << "a single-line field selects all when focus arrives";
    SendKey(u'c', u'c', EventModifiers::Control);
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "abc");
    SendKey(0, kEnd);
    SendKey(u'v', u'v', EventModifiers::Command);
    EXPECT_EQ(text.ToUTF8(), "abcab") << "the paste is cut to the field's maximum length";
    SendKey(u'a', u'a', EventModifiers::Control);
    SendKey(u'x', u'x', EventModifiers::Control);
    EXPECT_EQ(text.ToUTF8(), "");
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "abcab");
}

TEST_F(TextFieldTest, APasswordFieldEditsButNeverCopiesOut) {
    text = System::String(u"secret");
    AddField(Rect(10, 10, 200, 26), false, u'*');
    GUIUtility::set_systemCopyBuffer(System::String(u"before"));
    Click(XOf(6), 20, 3);
    EXPECT_EQ(Selection(), std::make_pair(0, 6));
    SendKey(u'c', u'c', EventModifiers::Control);
    SendKey(u'x', u'x', EventModifiers::Control);
    EXPECT_EQ(GUIUtility::systemCopyBuffer().ToUTF8(), "before");
    EXPECT_EQ(text.ToUTF8(), "secret");
    SendKey(u'p', u'p');
    EXPECT_EQ(text.ToUTF8(), "p");
}

// In a field narrower than its text the scroll keeps the cursor inside the padded rectangle, and clicks hit the
// character under the mouse with the scroll taken into account; losing focus scrolls back.
TEST_F(TextFieldTest, TheScrollKeepsTheCursorVisibleInANarrowField) {
    text = System::String(u"abcdefghijklmnopqrst"); // 200 pixels in a 60-pixel field
    AddField(Rect(10, 10, 60, 26));
    Click(XOf(1), 20);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->scrollOffset.x, 0.0f);
    SendKey(0, kEnd);
    // The cursor at 3 + 200 inside the field; the inner width is 60 - 6.
    EXPECT_FLOAT_EQ(editor->scrollOffset.x, 203.0f - 54.0f);
    Click(14.0f + 1.0f, 20); // the field's left edge now shows character 15
    EXPECT_EQ(editor->pos, 15);
    SendKey(0, kHome);
    EXPECT_FLOAT_EQ(editor->scrollOffset.x, 0.0f);
    SendKey(0, kEnd);
    SendKey(u'u', u'u'); // typing at the end scrolls on
    EXPECT_FLOAT_EQ(editor->scrollOffset.x, 213.0f - 54.0f);
    Ref<TextEditor> narrow = editor;
    Send(kDown, 300, 400); // a click elsewhere takes the focus away
    Repaint();
    EXPECT_FALSE(narrow->hasFocus());
    EXPECT_EQ(narrow->scrollOffset.x, 0.0f);
    // A field as wide as its text never scrolls.
    narrow->position = Rect(10, 10, 300, 26);
    narrow->pos = 21;
    narrow->UpdateScrollOffset();
    EXPECT_EQ(narrow->scrollOffset.x, 0.0f);
}

} // namespace
} // namespace GUITests
