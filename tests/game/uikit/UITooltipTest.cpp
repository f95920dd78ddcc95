// The tooltip: its fade on the kit's real time, the window's size around the text, and its placement inside the
// screen with and without a camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/player/InputManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UISpriteData.h"
#include "game/uikit/UITooltip.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIInputTestSupport.h"

using System::String;
using TavroEngine::Vector3;

namespace UIInputTests {
namespace {

// Runs the tooltip against the input fixture's screen. The expected edges of 568 and -320 are half
// of a 1136 x 640 screen measured from its centre.
class UITooltipTest : public UIInputTest {
protected:
    void TearDown() override {
        // ShowText and isVisible are static and work through mInstance, which would otherwise
        // carry this test's tooltip into the next one. It is cleared before the base class takes
        // the scene down.
        UITooltip::mInstance = nullptr;
        UIInputTest::TearDown();
    }

    // A tooltip with a label at (10, -8) in the test font (advance 10, size 16) over a background whose sprite has
    // borders of 6.
    Obj<UITooltip> MakeTooltip(const Obj<TavroEngine::Camera>& camera) {
        Obj<TavroEngine::GameObject> go = MakeObject("Tooltip");
        go->transform()->SetParent(m_Panel->transform(), false);
        // The object stays inactive while its fields are filled, so the tooltip wakes only once
        // background, text and camera are all in place.
        go->SetActive(false);
        Obj<UITooltip> tip = go->AddComponent<UITooltip>();
        Obj<UIAtlas> atlas = MakeObject("Atlas")->AddComponent<UIAtlas>();
        Ref<UISpriteData> frame = MakeRef<UISpriteData>();
        frame->name = String("Frame");
        frame->width = frame->height = 32;
        frame->borderLeft = frame->borderRight = frame->borderTop = frame->borderBottom = 6;
        atlas->mSprites->Add(frame);
        Obj<TavroEngine::GameObject> back = MakeObject("Back");
        back->transform()->SetParent(go->transform(), false);
        tip->background = back->AddComponent<UISprite>();
        tip->background->set_atlas(atlas);
        tip->background->set_spriteName(String("Frame"));
        Obj<TavroEngine::GameObject> text = MakeObject("Text");
        text->transform()->SetParent(go->transform(), false);
        // The offset also sets the window's padding, mirrored to the far sides: 10 on the left and
        // right adds 20 to the width, 8 above and below adds 16 to the height. The sprite's
        // borders of 6 do not enter the sum.
        text->transform()->set_localPosition(Vector3(10, -8, 0));
        tip->text = text->AddComponent<UILabel>();
        Obj<UIFont> font = MakeObject("Font")->AddComponent<UIFont>();
        FillTestGlyphs(*font->mFont);
        tip->text->set_bitmapFont(font);
        tip->text->set_overflowMethod(UILabel::Overflow::ResizeFreely);
        tip->uiCamera = camera;
        go->SetActive(true);
        Step(0.05);
        return tip;
    }
    // Writes the mouse position straight into the input manager, in screen pixels with y counted
    // from the bottom. Call it before ShowText, which places the window by the pointer at once.
    static void Pointer(float x, float y) {
        GetInputManagerPtr()->mousePosition[0] = x;
        GetInputManagerPtr()->mousePosition[1] = y;
    }
};

TEST_F(UITooltipTest, ItFadesInOnRealTimeAndOutAtOnceOnAnEmptyText) {
    Obj<UITooltip> tip = MakeTooltip(nullptr);
    EXPECT_FLOAT_EQ(tip->text->color().a, 0) << "starts invisible";
    Pointer(100, 300);
    UITooltip::ShowText(String("HELLO"));
    EXPECT_TRUE(UITooltip::isVisible());
    // Each step covers 0.05 s x speed 10 = half of the distance left: 0 to 0.5, then 0.75, then
    // 0.875. Alpha is the square of that value and the scale shrinks from 1.5 to 1, so at 0.5 they
    // are 0.25 and 1.25.
    const float expected[] = {0.5f, 0.75f, 0.875f};
    for (float v : expected) {
        Step(0.05);
        EXPECT_NEAR(tip->mCurrent, v, 1e-5);
        EXPECT_NEAR(tip->text->color().a, v * v, 1e-5);
        EXPECT_NEAR(tip->transform()->localScale().x, 1.5f - 0.5f * v, 1e-5);
    }
    // Halving alone would never reach exactly 1. From 0.875 the gap of 0.125 falls to about
    // 0.00098 after seven more steps, which is within the snapping distance, so ten steps are
    // enough.
    Steps(10, 0.05);
    EXPECT_EQ(tip->mCurrent, 1.0f) << "snaps to 1 once within 0.001";
    UITooltip::ShowText(String(""));
    EXPECT_FALSE(UITooltip::isVisible()) << "while still shown";
    EXPECT_EQ(tip->mCurrent, 1.0f);
    Step(0.1);
    EXPECT_EQ(tip->mCurrent, 0.0f) << "a step of 0.1 s at speed 10 completes the fade";
}

TEST_F(UITooltipTest, TheWindowMirrorsTheLabelsOffsetAndStaysInsideTheScreen) {
    Obj<UITooltip> tip = MakeTooltip(nullptr);
    // Around the centre this is (562, -315). The padding of 20 x 16 alone would reach x 582 and y
    // -331, outside the screen, so both axes have to be pushed back.
    Pointer(1130, 5); // bottom right corner
    UITooltip::ShowText(String("ABCDE"));
    const TavroEngine::Vector2 printed = tip->text->printedSize();
    EXPECT_FLOAT_EQ(tip->mSize.x, printed.x + 20);
    EXPECT_FLOAT_EQ(tip->mSize.y, printed.y + 16);
    EXPECT_EQ(tip->background->width(), int32_t(std::round(printed.x + 20)));
    // Without a camera screen pixels are local units around the centre: the right edge touches the screen's, the
    // lower edge stays on its bottom.
    EXPECT_FLOAT_EQ(tip->mPos.x + tip->mSize.x, 568);
    // mPos is the window's top left corner, so the height is subtracted to find the lower edge.
    EXPECT_FLOAT_EQ(tip->mPos.y - tip->mSize.y, -320);
    // The transform is compared with mPos only after the fade has ended, since the scaling
    // transition is still on here. From 0 the gap drops below 0.001 after ten steps of 0.05 s, and
    // twenty leave a margin.
    Steps(20, 0.05);
    EXPECT_FLOAT_EQ(tip->transform()->localPosition().x, tip->mPos.x);
}

TEST_F(UITooltipTest, WithACameraItLandsOnWholeUnitsInsideTheScreen) {
    Obj<UICamera> cam = MakeEventCamera("Camera");
    Obj<UITooltip> tip = MakeTooltip(cam->cachedCamera());
    // With the scaling transition off, the final position can be checked straight after ShowText,
    // without any step.
    tip->scalingTransitions = false;
    // The fractions make the rounding matter: the pointer lies at (567.5, -316.7) around the
    // centre. The limits below allow half a unit beyond 568 and -320 because the corner is rounded
    // to whole units.
    Pointer(1135.5f, 3.3f);
    UITooltip::ShowText(String("ABCDE"));
    const Vector3 p = tip->transform()->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
    // Camera units are screen pixels around the centre here.
    EXPECT_LE(p.x + tip->mSize.x, 568.5f);
    EXPECT_GE(p.y - tip->mSize.y, -320.5f);
}

} // namespace
} // namespace UIInputTests
