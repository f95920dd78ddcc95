// A slider with steps pressed and dragged through the headless platform's input file and the event camera.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

// A 400 x 40 slider of 5 steps centred on the screen: 30 % of its track lies at screen x 568 - 200 + 120.
TEST_F(UIInputTest, ASliderOfFiveStepsReadsAQuarterForThirtyPercent) {
    MakeEventCamera("Camera");
    Obj<TavroEngine::GameObject> go = MakeTarget("Slider", 0, 0, 400, 40);
    Obj<UISlider> slider = go->AddComponent<UISlider>();
    Obj<TavroEngine::GameObject> fore = MakeObject("Foreground");
    fore->transform()->set_parent(go->transform());
    Obj<UIWidget> fg = fore->AddComponent<UIWidget>();
    fg->set_width(400);
    fg->set_height(40);
    slider->set_foregroundWidget(fg);
    slider->numberOfSteps = 5;
    slider->set_value(1);
    Step();
    LoadScript(Touch(2, "began", 568 - 200 + 120, 320) + Touch(4, "moved", 568 - 200 + 150, 320) +
               Touch(6, "moved", 568 - 200 + 350, 320) + Touch(8, "ended", 568 - 200 + 350, 320));
    Steps(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "0.3 snaps to the nearest of 0, 0.25, 0.5, 0.75, 1";
    Steps(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a move within the drag threshold changes nothing yet";
    Steps(4);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f) << "dragged to 0.875 of the track";
}

} // namespace
} // namespace UIInputTests
