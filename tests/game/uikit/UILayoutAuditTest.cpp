// The layout check of the drawn labels: a text past its own box, past the widget it sits on, or over another
// label's text is named once; texts that fit, and texts the panels clip away, are not.

#include <gtest/gtest.h>

#include <string>

#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UILayoutAudit.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UIKitTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

class UILayoutAuditTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        SetScreen(960, 640);
        m_Root = Add<UIRoot>("UI Root", nullptr);
        m_Panel = Add<UIPanel>("Panel", m_Root->gameObject());
        m_Font = Add<UIFont>("Font", nullptr);
        FillTestGlyphs(*m_Font->mFont); // 10 units a character, 12 high
        m_Font->set_material(NewMaterial());
    }
    // A label of `text` in a box w x h at (x, y) under `parent`, shrinking to fit as labels do by default.
    Obj<UILabel> Label(const char* name, const Obj<GameObject>& parent, const char* text, int32_t w, int32_t h,
                       float x = 0, float y = 0) {
        Obj<UILabel> label = Add<UILabel>(name, parent);
        label->set_bitmapFont(m_Font);
        label->set_text(System::String(text));
        label->SetDimensions(w, h);
        label->transform()->set_localPosition(Vector3(x, y, 0));
        return label;
    }
    std::vector<std::string> Problems() {
        Step();
        Step();
        return UILayoutAudit::Problems();
    }

    Obj<UIRoot> m_Root;
    Obj<UIPanel> m_Panel;
    Obj<UIFont> m_Font;
};

TEST_F(UILayoutAuditTest, TextsThatFitTheirBoxesAreFine) {
    const Obj<UIKitTestQuad> plate = AddQuad(m_Panel->gameObject(), 1, NewMaterial(), 200);
    Label("Word", plate->gameObject(), "HELLO", 180, 40);
    // Shrinking keeps a long text inside its box.
    Label("Long", m_Panel->gameObject(), "A TEXT FAR WIDER THAN ITS BOX", 100, 20, 0, 150);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(UILayoutAuditTest, ATextPastTheBoxItSitsOnIsNamed) {
    const Obj<UIKitTestQuad> plate = AddQuad(m_Panel->gameObject(), 1, NewMaterial(), 30);
    plate->gameObject()->set_name(System::String("Plate"));
    Label("Word", plate->gameObject(), "HELLO", 180, 40);
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the label UI Root\\Panel\\Plate\\Word (text \"HELLO\") draws"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find("past the box it sits on, UI Root\\Panel\\Plate"), std::string::npos) << problems[0];
}

TEST_F(UILayoutAuditTest, TextsOverEachOtherAreNamedOnce) {
    Label("First", m_Panel->gameObject(), "AAAA", 100, 20);
    Label("Second", m_Panel->gameObject(), "BBBB", 100, 20, 10, 4);
    Label("Apart", m_Panel->gameObject(), "CCCC", 100, 20, 0, 100);
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("(text \"AAAA\") covers the label UI Root\\Panel\\Second (text \"BBBB\")"),
              std::string::npos)
        << problems[0];
}

// A caption placed under an icon does not sit on it; a label under a label is a second line, not in a box; a text
// that a plate drawn after it covers whole is not seen.
TEST_F(UILayoutAuditTest, CaptionsSecondLinesAndCoveredTextsAreNotInABox) {
    const Obj<UIKitTestQuad> icon = AddQuad(m_Panel->gameObject(), 1, NewMaterial(), 20);
    Label("Caption", icon->gameObject(), "WEAKNESS", 100, 20, 0, -20);
    const Obj<UILabel> title = Label("Title", m_Panel->gameObject(), "TITLE", 100, 20, 0, 100);
    Label("Date", title->gameObject(), "2026/12/17 TO 2027/01/31", 300, 20, 0, -20);
    const Obj<UILabel> under = Label("Under", m_Panel->gameObject(), "HIDDEN", 100, 20, 0, -150);
    under->set_depth(2);
    Label("Over", m_Panel->gameObject(), "SHOWN", 100, 20, 0, -150)->set_depth(2);
    const Obj<UIKitTestQuad> plate = AddQuad(m_Panel->gameObject(), 3, NewMaterial(), 200);
    plate->transform()->set_localPosition(Vector3(0, -150, 0));
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 0u) << problems.front();
    // The plate below them instead: the two texts are seen over each other.
    plate->set_depth(1);
    EXPECT_EQ(Problems().size(), 1u);
}

TEST_F(UILayoutAuditTest, WhatAClippingPanelHidesIsNotLookedAt) {
    m_Panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    m_Panel->set_baseClipRegion(Vector4(0, 0, 200, 100));
    // Both texts lie below the clipped area: their cover of each other is never drawn.
    Label("First", m_Panel->gameObject(), "AAAA", 100, 20, 0, -200);
    Label("Second", m_Panel->gameObject(), "BBBB", 100, 20, 10, -196);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

} // namespace
} // namespace UIKitTests
