// Stretching a widget, panel or plain transform to a container panel's region or the camera's screen rectangle,
// by style, keeping ratios, and only at start and on screen-size notifications when it runs once.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIStretch.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UIKitTests {
namespace {

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Style = UIStretch::Style;

class UIStretchTest : public UIKitTest {
protected:
    // A plain object stretched to a panel that does not clip: the screen (no root: in screen pixels).
    Obj<UIStretch> NewScreenStretch(Style style) {
        // The panel is made on the first call and kept, so the five stretches of the ratio test
        // share one container.
        if (m_Screen == nullptr)
            m_Screen = Add<UIPanel>("Screen", nullptr);
        Obj<UIStretch> stretch = NewObject("Plain")->AddComponent<UIStretch>();
        stretch->style = style;
        stretch->container = m_Screen->gameObject();
        return stretch;
    }
    Obj<UIPanel> m_Screen;
};

TEST_F(UIStretchTest, AWidgetFillsAClippingPanelLessItsPadding) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(0, 0, 300, 200));
    Obj<UIKitTestQuad> quad = AddQuad(panel->gameObject(), 0, NewMaterial());
    // Starting at 2 gives the last check something to prove: a scale that began at 1 would pass
    // even if the stretch left it alone.
    quad->transform()->set_localScale(Vector3(2, 2, 2));
    Obj<UIStretch> stretch = quad->gameObject()->AddComponent<UIStretch>();
    stretch->style = Style::Both;
    stretch->container = panel->gameObject();
    stretch->borderPadding = Vector2(10, 20);
    Step();
    // The padding comes off once per axis, not once per side: 300 - 10 = 290 and 200 - 20 = 180. A
    // widget takes the result as its width and height, with its scale going back to 1.
    EXPECT_EQ(quad->width(), 290);
    EXPECT_EQ(quad->height(), 180);
    EXPECT_EQ(quad->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(UIStretchTest, RatioKeepingStylesFillOrFitTheScreen) {
    SetScreen(1136, 640);
    const struct {
        Style style;
        Vector3 scale;
    } cases[] = {
        {Style::FillKeepingRatio, Vector3(1136, 852, 1)},
        {Style::FitInternalKeepingRatio, Vector3(640.0f * 4 / 3, 640, 1)},
        {Style::Horizontal, Vector3(568, 1, 1)},
        {Style::Vertical, Vector3(1, 320, 1)},
        {Style::BasedOnHeight, Vector3(320, 320, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        // A new object for each case starts at scale 1, which the untouched axis of Horizontal and
        // Vertical is checked against.
        Obj<UIStretch> stretch = NewScreenStretch(c.style);
        stretch->initialSize = Vector2(4, 3);
        // Halves only the last three cases: 1136 x 0.5 = 568 and 640 x 0.5 = 320. The two ratio
        // styles go by initialSize instead: 4:3 at full width is 1136 x 852, which covers the
        // height of 640, and at full height it is about 853.33 x 640.
        stretch->relativeSize = Vector2(0.5f, 0.5f);
        Step();
        const Vector3 s = stretch->transform()->localScale();
        EXPECT_NEAR(s.x, c.scale.x, 1e-3);
        EXPECT_NEAR(s.y, c.scale.y, 1e-3);
        EXPECT_EQ(s.z, 1.0f);
    }
}

TEST_F(UIStretchTest, RunOnceStretchesAtStartAndOnScreenSizeNotificationsOnly) {
    SetScreen(1136, 640);
    Obj<UIStretch> stretch = NewScreenStretch(Style::Horizontal);
    Step();
    EXPECT_EQ(stretch->transform()->localScale().x, 1136.0f);
    EXPECT_FALSE(stretch->enabled()) << "it waits for screen-size changes";

    SetScreen(1024, 768);
    Step();
    EXPECT_EQ(stretch->transform()->localScale().x, 1136.0f) << "nothing between notifications";
    // Calls the listeners directly with no Step after it, so the new width has to be set inside
    // the notification, although the component is disabled by then.
    UICamera::onScreenResize();
    EXPECT_EQ(stretch->transform()->localScale().x, 1024.0f);

    // Destroyed at once rather than at the end of the frame, so the next line can already look.
    // That check also needs this stretch to be the last listener.
    TavroEngine::Object::DestroyImmediate(stretch->gameObject());
    EXPECT_FALSE(UICamera::onScreenResize) << "a destroyed stretch has left the notification";
}

} // namespace
} // namespace UIKitTests
