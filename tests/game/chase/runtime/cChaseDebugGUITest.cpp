// The bloom tuning panel in an immediate-mode GUI pass: its header row only while the effect is off or the panel
// closed, the sliders once opened, the reset values, and nothing without the effect on the camera.

#include <gtest/gtest.h>

#include "engine/gui/GUIClipState.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseDebugGUI.h"
#include "game/effects/FastBloom.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace ChaseDebugGUITests {
namespace {

void WideTarget(int* width, int* height) {
    *width = 1136;
    *height = 640;
}

class DebugPanelTest : public GUITests::GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        GUIClipState::SetTargetSizeFunction(&WideTarget); // the panel is 650 points wide
        camera = TavroEngine::GameObject::Create("TrueCamera");
        bloom = camera->AddComponent<FastBloom>();
        bloom->set_enabled(false);
        panel = MakeRef<cChaseDebugGUI>();
        AddGUIScript("Panel", [this](GUITests::GUIScript&) {
            panel->m_TrueCamera = camera;
            used = panel->guiFastBloom(150, 150);
        });
    }
    void TearDown() override {
        TavroEngine::Object::DestroyImmediate(camera);
        GUITest::TearDown();
    }

    Obj<TavroEngine::GameObject> camera;
    Obj<FastBloom> bloom;
    Ref<cChaseDebugGUI> panel;
    int32_t used = -1;
};

TEST_F(DebugPanelTest, TheHeaderSwitchesTheEffectTheSlidersOpenAndResetPutsTheValuesBack) {
    Repaint();
    EXPECT_EQ(used, 50) << "the effect is off: the header row only";
    Click(160, 165); // the "FastBloom" toggle
    EXPECT_TRUE(bloom->enabled());
    Repaint();
    EXPECT_EQ(used, 50) << "on, the panel still closed";
    Click(560, 165); // "open"
    EXPECT_TRUE(panel->m_FastBloomOpen);
    Repaint();
    EXPECT_EQ(used, 180) << "the sliders are shown";

    bloom->threshhold = 1.2f;
    bloom->intensity = 2.0f;
    bloom->blurSize = 4.0f;
    bloom->resolution = FastBloom::Resolution::High;
    bloom->blurIterations = 3;
    Click(460, 160); // "reset"
    EXPECT_FLOAT_EQ(bloom->threshhold, 0.25f);
    EXPECT_FLOAT_EQ(bloom->intensity, 0.75f);
    EXPECT_FLOAT_EQ(bloom->blurSize, 1.0f);
    EXPECT_EQ(bloom->resolution, FastBloom::Resolution::Low);
    EXPECT_EQ(bloom->blurIterations, 1);

    Click(160, 165);
    EXPECT_FALSE(bloom->enabled());
    Repaint();
    EXPECT_EQ(used, 50);
}

TEST_F(DebugPanelTest, WithoutTheEffectNothingIsDrawn) {
    TavroEngine::Object::DestroyImmediate(bloom);
    Repaint();
    EXPECT_EQ(used, 0);
    panel->m_TrueCamera = nullptr;
    EXPECT_EQ(panel->guiFastBloom(0, 0), 0);
}

} // namespace
} // namespace ChaseDebugGUITests
