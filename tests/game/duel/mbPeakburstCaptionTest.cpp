// The special-attack banner on a virtual clock: it waits only after its 0.4 s opening, closes (even unopened) with
// two bursts in its 0.55 s flashing and a 0.25 s fold, and then is gone with its fade plane; the duel's phase
// machine closes the banner in flight and a duel without one closes nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object/base/Object.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbPeakburstCaption.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/sys/cTexObj.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/game/sys/QuadServiceFixture.h"

namespace Tovrin1::Duel {
namespace {

class mbPeakburstCaptionTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        // The 2D layer's quad service, so that the fade plane is made.
        m_Quads = std::make_unique<QuadService>();
    }
    void TearDown() override {
        mbPeakburstCaption::Instance = nullptr;
        mbDuelMode::SceneReservation = eDuelScene::None;
        m_Quads.reset();
        DuelSceneTest::TearDown();
    }
    std::unique_ptr<QuadService> m_Quads;
    // Frames of 0.05 s until `seconds` have passed.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
            Step(0.05);
    }
};

TEST_F(mbPeakburstCaptionTest, ItWaitsOnlyAfterItsOpening) {
    const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::createPeakburstCaption(false);
    EXPECT_FALSE(caption->isPlayer());
    EXPECT_EQ(caption->m_ContentName, "caption_peakburst_text_e");
    caption->open();
    Run(0.35f);
    EXPECT_FALSE(caption->isWaiting()) << "still opening";
    Run(0.1f);
    EXPECT_TRUE(caption->isWaiting());
    Run(2.0f);
    EXPECT_TRUE(caption->isWaiting()) << "until it is closed";
    ASSERT_NE(caption->m_Fade, nullptr);
    EXPECT_FLOAT_EQ(caption->m_Fade->nowAlpha(), 1.0f) << "the screen is dark behind it";
    // The plane stands at z -992 in the 2D camera's range (-1001 to +1), behind the banner at -995, whatever the
    // banner's own place and scale.
    const Obj<TavroEngine::GameObject> plane = caption->m_Fade->obj();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->activeInHierarchy());
    EXPECT_FLOAT_EQ(plane->transform()->position().z, -992.0f);
    EXPECT_FLOAT_EQ(caption->transform()->localPosition().z, -995.0f);
}

TEST_F(mbPeakburstCaptionTest, ClosingFlashesTwiceFoldsAndDestroysIt_EvenUnopened) {
    for (const bool opened : {true, false}) {
        const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::createPeakburstCaption(true);
        const Obj<TavroEngine::GameObject> root = caption->gameObject();
        if (opened) {
            caption->open();
            Run(0.5f);
        }
        caption->close();
        EXPECT_FALSE(caption->isWaiting());
        Run(0.5f);
        EXPECT_EQ(caption->m_Phase, mbPeakburstCaption::ePhase::Flashing);
        EXPECT_EQ(caption->m_Bursts, 2) << "at 0.25 s and 0.425 s";
        Run(0.1f);
        EXPECT_EQ(caption->m_Phase, mbPeakburstCaption::ePhase::Closing);
        EXPECT_EQ(caption->m_Bursts, 2) << "none after the flashing";
        Run(0.1f);
        EXPECT_LT(caption->m_Cushion->transform()->localScale().y, 1.0f) << "folding";
        Run(0.25f);
        EXPECT_EQ(root, nullptr) << "gone once folded (opened " << opened << ")";
    }
}

// The duel's first guard prompt slows the game to an eighth while the banner closes: the banner still folds within its
// 0.8 s of real time, long before the prompt's "TAP" (0.5 s delay and 0.7 s of prompt clock, both on real time).
TEST_F(mbPeakburstCaptionTest, AGuardsSlowMotionDoesNotHoldTheClosingBannerOverThePrompt) {
    const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::createPeakburstCaption(false);
    const Obj<TavroEngine::GameObject> root = caption->gameObject();
    caption->open();
    Run(0.5f);
    caption->close();
    TavroEngine::Time::set_timeScale(0.125f);
    Run(0.9f);
    TavroEngine::Time::set_timeScale(1.0f);
    EXPECT_EQ(root, nullptr) << "folded and gone on real time";
}

TEST_F(mbPeakburstCaptionTest, TheDuelClosesTheBannerInFlight) {
    mbDuelMode::SceneReservation = eDuelScene::Lose;
    { cSequence nothing_in_flight; }
    const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::createPeakburstCaption(true);
    mbPeakburstCaption::Instance = caption;
    caption->open();
    Run(0.5f);
    cSequence sequence;
    EXPECT_EQ(mbPeakburstCaption::Instance, nullptr);
    EXPECT_EQ(caption->m_Phase, mbPeakburstCaption::ePhase::Flashing);
}

} // namespace
} // namespace Tovrin1::Duel
