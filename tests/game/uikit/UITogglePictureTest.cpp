// A radio group of three toggles drawn on the headless GL ES 2 device at 1136 x 640 and read back: each toggle a
// grey box with a green check mark; only the active toggle's mark shows, and a click moves it after the fade.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/uikit/UIPictureFixture.h"

namespace UIKitTests {
namespace {

using TavroEngine::Color;
using TavroEngine::Vector3;

class UITogglePictureTest : public UIPictureTest {};

TEST_F(UITogglePictureTest, OnlyTheActiveToggleOfAGroupShowsItsMark) {
    Screen(1136, 640);
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    Obj<UIToggle> toggles[3];
    for (int i = 0; i < 3; ++i) {
        Obj<UIToggle> t = Add<UIToggle>("Toggle", panel->gameObject());
        t->transform()->set_localPosition(Vector3(-200.0f + 200.0f * float(i), 0, 0));
        t->group = 1;
        t->startsActive = i == 0;
        Obj<UIKitTestQuad> box = AddQuad(t->gameObject(), 0, NewMaterial(), 60);
        box->set_color(Color(0.5f, 0.5f, 0.5f, 1));
        Obj<UIKitTestQuad> mark = AddQuad(t->gameObject(), 1, NewMaterial(), 30);
        mark->set_color(Color(0, 1, 0, 1));
        t->activeSprite = Obj<UIWidget>(mark.Get());
        toggles[i] = t;
    }
    Render();
    // The mark (green) covers the box's centre; the box's rim stays grey.
    const float xs[] = {-200, 0, 200};
    auto marked = [&](int i) { return Pixel(xs[i], 0).g > 0.9f && Pixel(xs[i], 0).r < 0.1f; };
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(2));
    for (float x : xs)
        EXPECT_NEAR(Pixel(x + 25, 0).r, 0.5f, 0.02f) << "the box at " << x;

    toggles[2]->OnClick();
    for (int i = 0; i < 10; ++i)
        Step(0.05);
    Render();
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_NEAR(Pixel(-200, 0).r, 0.5f, 0.02f) << "the box shows through where the mark faded out";
}

} // namespace
} // namespace UIKitTests
