#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UISlider.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace SliderTests {

using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {

// A slider 100 units long around the origin, seen by an orthographic camera that maps one unit to one pixel of its
// 128 x 128 view (the origin at the view's centre).
class UISliderTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        Obj<TavroEngine::Camera> cam = Add<TavroEngine::Camera>("Camera", nullptr);
        cam->set_orthographic(true);
        cam->set_orthographicSize(64);
        cam->transform()->set_position(Vector3(0, 0, -10));
        UICamera::currentCamera = cam;
        UICamera::currentScheme = UICamera::ControlScheme::Touch;
        slider = Add<UISlider>("Slider", nullptr);
        Obj<UIWidget> fg = Add<UIWidget>("Foreground", slider->gameObject());
        fg->set_width(100);
        fg->set_height(20);
        slider->set_foregroundWidget(fg);
        slider->set_value(0.5f);
    }
    void TearDown() override {
        UICamera::currentCamera = nullptr;
        UIKitTest::TearDown();
    }
    // The screen point over the slider's local x.
    static Vector2 Over(float x) { return Vector2(64 + x, 64); }
    Obj<UISlider> slider;
};

} // namespace

// Pressing the track takes the value under the finger; a grabbed thumb keeps its offset from the finger while
// dragged; releasing runs the drag-finished callback.
TEST_F(UISliderTest, TheTrackTakesTheFingerAndTheThumbKeepsItsGrip) {
    int32_t finished = 0;
    slider->onDragFinished = System::Unbound([&] { ++finished; });
    UICamera::lastTouchPosition = Over(-30);
    slider->OnPressBackground(nullptr, true);
    EXPECT_NEAR(slider->value(), 0.2f, 1e-5f);
    EXPECT_EQ(finished, 0);
    UICamera::lastTouchPosition = Over(10);
    slider->OnDragBackground(nullptr, Vector2());
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f) << "the value follows the finger";
    slider->OnPressBackground(nullptr, false);
    EXPECT_EQ(finished, 1);

    slider->set_value(0.5f);
    UICamera::lastTouchPosition = Over(10); // 0.1 past the value
    slider->OnPressForeground(nullptr, true);
    UICamera::lastTouchPosition = Over(35); // a quarter of the track further
    slider->OnDragForeground(nullptr, Vector2());
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    slider->OnPressForeground(nullptr, false);
    EXPECT_EQ(finished, 2);

    UICamera::currentScheme = UICamera::ControlScheme::Controller;
    UICamera::lastTouchPosition = Over(-50);
    slider->OnPressBackground(nullptr, true);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f) << "pointer input is ignored under controller input";
}

} // namespace SliderTests
