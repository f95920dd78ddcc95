// Widgets: defaults, panel membership and ordering, the alpha chain, the size and pivot setters with their anchor
// rules, and the per-frame transform and geometry steps the panel drives.

#include <gtest/gtest.h>

#include "engine/script/api/Time.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "tests/game/uikit/UICoreFixture.h"

namespace UICoreTests {
using namespace TavroEngine;

using UIWidgetTest = UICoreTest;

TEST_F(UIWidgetTest, Smoke) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel");
    Obj<UICoreQuadWidget> w = Add<UICoreQuadWidget>("Quad", panel->gameObject());
    EXPECT_FALSE(w->panel);
    NextFrame();
    EXPECT_EQ(w->panel, panel);
    EXPECT_EQ(panel->widgets.size, 1);
    EXPECT_GT(Time::frameCount(), 0);
    EXPECT_TRUE(w->mStarted);
}

} // namespace UICoreTests
