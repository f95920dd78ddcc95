// The button transform family driven by the event camera: scale and rotation tween toward their hover and pressed
// values and back to the rest value captured at start.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/uikit/TweenRotation.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/UIButtonRotation.h"
#include "game/uikit/UIButtonScale.h"
#include "game/uikit/UICamera.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

class UIButtonTransformTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        MakeEventCamera("Camera");
        button = MakeTarget("Button", 0, 0, 100, 100);
        button->transform()->set_localScale(Vector3(2, 2, 2));
        scale = button->AddComponent<UIButtonScale>();
    }
    float ScaleX() { return button->transform()->localScale().x; }

    Obj<GameObject> button;
    Obj<UIButtonScale> scale;
};

// A tap from the input file: 1.05 times while the finger is down, back to rest after the release (touch scheme).
TEST_F(UIButtonTransformTest, AButtonGrowsWhilePressedAndReturnsOnRelease) {
    LoadScript(Touch(2, "began", 568, 320) + Touch(20, "ended", 568, 320));
    Steps(2);
    EXPECT_FLOAT_EQ(scale->mScale.x, 2) << "the rest value was captured at start";
    Steps(16);
    EXPECT_FLOAT_EQ(ScaleX(), 2.1f);
    Obj<TweenScale> tween = button->GetComponent<TweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->method, UITweener::Method::EaseInOut);
    Steps(20);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(UIButtonTransformTest, HoverSelectionAndDisablingUnderEachScheme) {
    Step();
    UICamera::currentScheme = UICamera::ControlScheme::Mouse;
    UICamera::Notify(button, System::String(u"OnHover"), true);
    Steps(15);
    EXPECT_FLOAT_EQ(ScaleX(), 2.2f);
    // Selection counts as hover only under the controller scheme.
    UICamera::Notify(button, System::String(u"OnSelect"), false);
    Steps(15);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    UICamera::Notify(button, System::String(u"OnSelect"), true);
    Steps(15);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f) << "mouse scheme: selection is no hover";
    UICamera::currentScheme = UICamera::ControlScheme::Controller;
    UICamera::Notify(button, System::String(u"OnSelect"), true);
    Step();
    Step();
    // Disabled mid-tween: at rest at once, and the tween stops.
    scale->set_enabled(false);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_FALSE(button->GetComponent<TweenScale>()->enabled());
    Steps(5);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(UIButtonTransformTest, DefaultRotationsStartTweensThatChangeNothing) {
    Obj<UIButtonRotation> rotation = button->AddComponent<UIButtonRotation>();
    Step();
    UICamera::Notify(button, System::String(u"OnPress"), true);
    Steps(15);
    ASSERT_NE(button->GetComponent<TweenRotation>(), nullptr);
    const TavroEngine::Quaternion q = button->transform()->localRotation();
    EXPECT_NEAR(q.w, 1, 1e-6);
}

} // namespace
} // namespace UIInputTests
