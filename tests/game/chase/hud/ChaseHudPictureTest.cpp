// Pictures of the chase HUD on the headless GL ES 2 device, read back at 1136 x 640 and 1024 x 768: the player's HP
// band reaching both screen edges, its main bar with the red damage bar after a hit and the blue recovery bar after
// a heal, each where the gauge's share puts it.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/sys/cGUIRoot.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"

namespace ChaseHudTests {

using Gui3DTests::kPictureScreens;
using Gui3DTests::ScreenSize;
using TavroEngine::Color;
using TavroEngine::Vector3;

class ChaseHudPictureTest : public Gui3DTests::Gui3DPictureTest {
protected:
    void TearDown() override {
        if (!IsSkipped())
            DropHud();
        Gui3DTests::Gui3DPictureTest::TearDown();
    }
    // The world point of the gauge at a share of its width, on its centre line.
    Vector3 AtShare(const Obj<Tovrin1::Chase::mbHpGaugeParts>& g, float share) {
        return g->transform()->TransformPoint(Vector3(g->m_left + share * g->m_wid, 0, 0));
    }
};

TEST_F(ChaseHudPictureTest, TheHpBandShowsDamageThenRecoveryAcrossTheWholeWidth) {
    const Color grey(0.3f, 0.3f, 0.3f, 1), band(0, 0, 0.4f, 1);
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen(s.w, s.h);
        MakeTestChaseDuelAtlas();
        RegisterPlayerHpPanelPrefab();
        const Ref<Tovrin1::Chase::cPlayerHpPanel> hp = MakeRef<Tovrin1::Chase::cPlayerHpPanel>();
        ASSERT_NE(hp->m_script, nullptr);
        Tovrin1::Sys::cGUIRoot::Add(hp->obj());
        const Obj<Tovrin1::Chase::mbHpGaugeParts> g = hp->m_script->m_hpGauge;

        hp->setHpGauge(1, -1);
        hp->setHpGauge(0.5f, -1);
        Render();
        const float y = AtShare(g, 0).y;
        Expect(AtShare(g, 0.25f).x, y, kMainBar, "the main bar up to the share left");
        Expect(AtShare(g, 0.75f).x, y, kDamageBar, "the damage bar over the share just lost");
        const float bandY = hp->obj()->transform()->position().y;
        Expect(-W / 2.0f + 2, bandY - 15, grey, "the band reaches the left edge");
        Expect(W / 2.0f - 3, bandY - 15, grey, "and the right edge");
        Expect(0, bandY - 15, band, "its centre piece");

        hp->resetSubGauge();
        hp->setHpGauge(0.8f, -1);
        Render();
        Expect(AtShare(g, 0.3f).x, y, kMainBar, "the main bar below the healed share");
        Expect(AtShare(g, 0.65f).x, y, kHealBar, "the recovery bar over the share just healed");
        Expect(AtShare(g, 0.9f).x, y, band, "no damage bar after the heal");

        hp->Destroy();
        ClearScene();
        DropHud();
    }
}

} // namespace ChaseHudTests
