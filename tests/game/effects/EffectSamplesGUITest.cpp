// The sample panels in an immediate-mode GUI pass: their controls sit inside a "box" panel fitted around them, so
// the box's margin and padding keep them off the panel's corner (the glow panel in its area, the motion-blur panel
// at the top left of the screen).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/effects/samples/EffectSamples.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace EffectSamplesGUITests {
namespace {

class SamplePanelGUITest : public GUITests::GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        panel = TavroEngine::GameObject::Create("panel");
    }
    void TearDown() override {
        TavroEngine::Object::DestroyImmediate(panel);
        GUITest::TearDown();
    }
    Obj<TavroEngine::GameObject> panel;
};

// The panels' GUI message is the engine's: the GUI pass calls it on the enabled behaviours.
TEST_F(SamplePanelGUITest, TheGlowPanelsControlsSitInsideItsBox) {
    const Obj<Demo> demo = panel->AddComponent<Demo>();
    panel->SendMessage(System::String(u"Start"));
    ASSERT_TRUE(demo->ControlsShown());
    Repaint();
    Click(2, 2); // the area's corner: the box's margin
    EXPECT_TRUE(demo->ControlsShown());
    Click(160, 18); // the first button, "Toggle Controls"
    EXPECT_FALSE(demo->ControlsShown());
}

TEST_F(SamplePanelGUITest, TheMotionBlurPanelsControlsSitInsideItsBox) {
    const Obj<MotionBlurDemo> blur = panel->AddComponent<MotionBlurDemo>();
    blur->enableMotionBlur = false;
    Repaint();
    Click(2, 2);
    EXPECT_FALSE(blur->enableMotionBlur);
    Click(20, 16); // the first toggle, "Enable Motion Blur"
    EXPECT_TRUE(blur->enableMotionBlur);
}

} // namespace
} // namespace EffectSamplesGUITests
