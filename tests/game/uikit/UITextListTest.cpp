/*
 * Fills a text list with numbered lines, moves it by scroll value, drag, wheel or scroll bar, and
 * compares the label's text with the slice that should show. Ten lines fit, so 30 lines leave 20
 * to scroll through, and the first line shown is the scroll value times 20. MakeList has to run
 * before a test reads the label, because it creates both. The list reacts to direct calls here, so
 * no test advances a frame.
 */
#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollBar.h"
#include "game/uikit/UITextList.h"
#include "tests/game/uikit/KitTextFixture.h"

#include <string>

using System::String;

namespace {

class UITextListTest : public KitTextTest {
protected:
    // A text list over a 200 x 160 label in the test font (size 16: ten lines fit).
    Obj<UITextList> MakeList() {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(String("Log"));
        created.push_back(go.GetInstanceID());
        label = go->AddComponent<UILabel>();
        label->mWidth = 200;
        // The expected slices rest on this height: 160 / 16 = 10 lines. Another height or font
        // size would shift them.
        label->mHeight = 160;
        label->set_bitmapFont(MakeFont());
        Obj<UITextList> list = go->AddComponent<UITextList>();
        list->textLabel = label;
        return list;
    }
    // Null until MakeList runs; a second call would point it at the newer label.
    Obj<UILabel> label;
};

// Both ends are included, and the newline goes before each line but the first, so Lines(0, 9) is
// ten lines with no newline at the end.
std::string Lines(int32_t from, int32_t to) {
    std::string out;
    for (int32_t i = from; i <= to; ++i)
        out += (i > from ? "\n" : "") + ("line " + std::to_string(i));
    return out;
}

} // namespace

// The label shows the slice of wrapped lines that fits at the scroll value; drags move it by lines.
TEST_F(UITextListTest, TheLabelShowsTheSliceAtTheScrollValue) {
    Obj<UITextList> list = MakeList();
    for (int32_t i = 0; i < 30; ++i)
        list->Add(String(("line " + std::to_string(i)).c_str()));
    EXPECT_EQ(list->mTotalLines, 30);
    EXPECT_EQ(label->text().ToUTF8(), Lines(0, 9)) << "the oldest at the top";
    list->set_scrollValue(0.5f);
    EXPECT_EQ(label->text().ToUTF8(), Lines(10, 19)) << "half of the 20 lines that do not fit are skipped";
    list->set_scrollValue(1);
    EXPECT_EQ(label->text().ToUTF8(), Lines(20, 29));
    // 64 pixels are four lines, or 4 / 20 = 0.2 of the scroll range: the value goes from 1 to 0.8,
    // and 0.8 x 20 = 16 is the first line shown.
    list->OnDrag(TavroEngine::Vector2(0, -16 * 4));
    EXPECT_EQ(label->text().ToUTF8(), Lines(16, 25)) << "dragging down by four lines shows four earlier lines";
    // Carries on from the drag: 0.8 - 0.2 = 0.6, and 0.6 x 20 = 12.
    list->OnScroll(0.25f);
    EXPECT_EQ(label->text().ToUTF8(), Lines(12, 21)) << "the wheel scrolls toward the top (0.25 x 16 / 20)";

    // This is paragraph 31, so a total above 31 lines means that it took more than one.
    list->Add(String("a long paragraph that the width of the label wraps"));
    EXPECT_GT(list->mTotalLines, 31) << "wrapped with the label's settings";
}

// The history keeps the newest paragraphs, recycling the oldest.
TEST_F(UITextListTest, TheOldestParagraphGoesWhenTheHistoryIsFull) {
    Obj<UITextList> list = MakeList();
    list->paragraphHistory = 50;
    for (int32_t i = 0; i < 51; ++i)
        list->Add(String(("line " + std::to_string(i)).c_str()));
    EXPECT_EQ(list->mParagraphs.size, 50);
    EXPECT_EQ(list->mParagraphs[0]->text.ToUTF8(), "line 1");
    EXPECT_EQ(list->mParagraphs[49]->text.ToUTF8(), "line 50");
    list->Clear();
    EXPECT_EQ(label->text().ToUTF8(), "");
}

// An attached scroll bar shows the part of the lines that fits and scrolls the list through its value.
TEST_F(UITextListTest, AScrollBarSizesToTheVisiblePartAndScrollsTheList) {
    Obj<UITextList> list = MakeList();
    Obj<TavroEngine::GameObject> barObject = TavroEngine::GameObject::Create(String("Bar"));
    created.push_back(barObject.GetInstanceID());
    Obj<UIScrollBar> bar = barObject->AddComponent<UIScrollBar>();
    list->scrollBar = bar;
    list->style = UITextList::Style::Chat;
    // Start is sent by hand, once the bar and the style are set, so that it finds both.
    list->gameObject()->SendMessage(String("Start"));
    EXPECT_EQ(label->pivot(), UIWidget::Pivot::BottomLeft);
    for (int32_t i = 0; i < 30; ++i)
        list->Add(String(("line " + std::to_string(i)).c_str()));
    EXPECT_NEAR(bar->barSize(), 1.0f / 3.0f, 1e-6f) << "10 of 30 lines fit";
    EXPECT_EQ(label->text().ToUTF8(), Lines(20, 29)) << "a chat shows the newest lines";
    bar->set_value(0.5f);
    EXPECT_FLOAT_EQ(list->scrollValue(), 0.5f);
    EXPECT_EQ(label->text().ToUTF8(), Lines(10, 19));
    list->set_scrollValue(0);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "the list scrolls through its bar";
    EXPECT_EQ(label->text().ToUTF8(), Lines(0, 9));
}
