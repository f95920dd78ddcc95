// The text field's caret and selection, the open popup list and the shown tooltip, drawn at 1136 x 640 on the
// headless GL ES 2 device and read back. The labels print in the test's bitmap font, which has glyph metrics but no
// sheet to draw, so the pictures show the kit's own quads: overlays, backgrounds and highlights.

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UISpriteData.h"
#include "game/uikit/UITexture.h"
#include "game/uikit/UITooltip.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIPictureFixture.h"

namespace UIKitTests {
namespace {

using System::String;
using TavroEngine::Color;
using TavroEngine::Vector3;

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

class UIControlsPictureTest : public UIPictureTest {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted(); // the popup's items get colliders
        UIPictureTest::SetUp();
        if (!m_Gl)
            return;
        Screen(1136, 640);
        m_Panel = Add<UIPanel>("Panel", nullptr);
        m_Font = Add<UIFont>("Font", nullptr);
        FillTestGlyphs(*m_Font->mFont);
        m_Atlas = Add<UIAtlas>("Atlas", nullptr);
        m_Atlas->material = NewMaterial(); // a 2 x 2 white texture
        for (const char* name : {"White", "Light"}) {
            Ref<UISpriteData> s = MakeRef<UISpriteData>();
            s->name = String(name);
            s->width = s->height = 2;
            m_Atlas->mSprites->Add(s);
        }
    }
    void TearDown() override {
        UIInput::ResetStaticState();
        UITooltip::mInstance = nullptr;
        UIPictureTest::TearDown();
    }
    // Pixels of the world box (centre, size) whose colour passes `is`.
    int Count(float cx, float cy, float w, float h, const std::function<bool(const Color&)>& is) const {
        int n = 0;
        for (float y = cy - h / 2; y < cy + h / 2; ++y)
            for (float x = cx - w / 2; x < cx + w / 2; ++x)
                n += is(Pixel(x, y)) ? 1 : 0;
        return n;
    }
    Obj<UILabel> Label(const char* name, const Obj<TavroEngine::GameObject>& parent, const char* text) {
        Obj<UILabel> label = Add<UILabel>(name, parent);
        label->set_bitmapFont(m_Font);
        label->set_text(String(text));
        return label;
    }

    Obj<UIPanel> m_Panel;
    Obj<UIFont> m_Font;
    Obj<UIAtlas> m_Atlas;
};

// The selection colour (1, 0.875, 0.553) at half alpha over black, and the caret's white at 0.8.
const Color kSelection(0.5f, 0.4373f, 0.2765f);
const Color kCaret(0.8f, 0.8f, 0.8f);

TEST_F(UIControlsPictureTest, TheSelectedFieldDrawsItsSelectionThenItsCaret) {
    Obj<UILabel> label = Label("Text", m_Panel->gameObject(), "HELLO");
    label->set_pivot(UIWidget::Pivot::Left);
    label->set_width(200);
    label->set_height(20);
    label->set_maxLineCount(1);
    label->cachedTransform()->set_localPosition(Vector3(-100, 0, 0));
    Obj<UIInput> field = label->gameObject()->AddComponent<UIInput>();
    field->label = label;
    field->mValue = String("HELLO");
    Render();
    field->OnSelect(true); // what the event camera delivers
    Render();              // editing starts: the whole text selected
    Render();
    const float textWidth = label->printedSize().x; // 5 characters of advance 10
    EXPECT_GT(Count(-100 + textWidth / 2, 0, textWidth - 4, 10, [](const Color& c) { return Near(c, kSelection); }),
              int(textWidth - 4) * 8)
        << "the highlight covers the text";
    EXPECT_EQ(Count(-100 + textWidth + 20, 0, 20, 10, [](const Color& c) { return Near(c, kSelection); }), 0)
        << "and ends with it";

    field->set_selectionStart(5); // caret at the end, nothing selected
    Render();
    EXPECT_EQ(Count(-100 + textWidth / 2, 0, textWidth - 4, 10, [](const Color& c) { return Near(c, kSelection); }), 0);
    EXPECT_GE(Count(-100 + textWidth, 0, 6, 16, [](const Color& c) { return Near(c, kCaret); }), 8)
        << "a caret after the last character";
}

TEST_F(UIControlsPictureTest, AnOpenPopupListDrawsItsBackgroundAndHighlightBelowItsObject) {
    Obj<UISprite> button = Add<UISprite>("List", m_Panel->gameObject());
    button->set_atlas(m_Atlas);
    button->set_spriteName(String("White"));
    button->set_width(160);
    button->set_height(30);
    button->set_color(Color(0, 0, 1, 1));
    button->cachedTransform()->set_localPosition(Vector3(0, 200, 0));
    Obj<UIPopupList> list = button->gameObject()->AddComponent<UIPopupList>();
    list->atlas = m_Atlas;
    list->bitmapFont = m_Font;
    list->backgroundSprite = String("White");
    list->highlightSprite = String("Light");
    list->backgroundColor = Color(0, 0.5f, 0, 1);
    list->isAnimated = false;
    for (const char* item : {"ONE", "TWO", "THREE"})
        list->items->Add(String(item));
    Render();
    list->OnClick();
    Render();
    // Rows of 16 + 4 hang from the object's bottom edge (y 185): the list spans y 185 down to 185 - 64, 160 wide.
    const Color highlight(225 / 255.0f, 200 / 255.0f, 150 / 255.0f);
    EXPECT_TRUE(Near(Pixel(0, 200), Color(0, 0, 1))) << "the object";
    EXPECT_TRUE(Near(Pixel(-40, 185 - 4 - 8), highlight)) << "the first item highlighted";
    EXPECT_TRUE(Near(Pixel(-40, 185 - 24 - 10), Color(0, 0.5f, 0))) << "the background under the second item";
    EXPECT_TRUE(Near(Pixel(70, 185 - 60), Color(0, 0.5f, 0))) << "as wide as the object, down to its bottom";
    EXPECT_TRUE(Near(Pixel(0, 185 - 70), Color(0, 0, 0))) << "nothing below the list";
}

TEST_F(UIControlsPictureTest, AShownTooltipFadesInInsideTheScreen) {
    Obj<TavroEngine::GameObject> go = Add<UIPanel>("TooltipPanel", m_Panel->gameObject())->gameObject();
    go->SetActive(false);
    Obj<UITooltip> tip = go->AddComponent<UITooltip>();
    tip->background = Add<UISprite>("Back", go);
    tip->background->set_atlas(m_Atlas);
    tip->background->set_spriteName(String("White"));
    tip->background->set_pivot(UIWidget::Pivot::TopLeft); // keeps the rectangle in place: put it back
    tip->background->cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    tip->background->set_color(Color(0.8f, 0.2f, 0.2f, 1));
    tip->text = Label("Text", go, "TIP TEXT");
    tip->text->set_pivot(UIWidget::Pivot::TopLeft);
    tip->text->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    tip->text->cachedTransform()->set_localPosition(Vector3(6, -6, 0));
    go->SetActive(true);
    Render();
    EXPECT_FALSE(Near(Pixel(-560, -320 + 10), Color(0.8f, 0.2f, 0.2f))) << "hidden before it is shown";
    // The pointer rests at the screen's bottom-left corner: the window hangs right of it and is lifted so its lower
    // edge stays on the screen's.
    UITooltip::ShowText(String("TIP TEXT"));
    for (int i = 0; i < 30; ++i)
        Step();
    Render();
    const float w = float(tip->background->width()), h = float(tip->background->height());
    EXPECT_FLOAT_EQ(w, 80 + 12);
    EXPECT_TRUE(Near(Pixel(-568 + w - 3, -320 + 3), Color(0.8f, 0.2f, 0.2f))) << "the window's far corner";
    EXPECT_TRUE(Near(Pixel(-568 + 3, -320 + h - 3), Color(0.8f, 0.2f, 0.2f))) << "its top-left corner";
    EXPECT_TRUE(Near(Pixel(-568 + w + 4, -320 + 3), Color(0, 0, 0))) << "nothing beside it";
}

} // namespace
} // namespace UIKitTests
