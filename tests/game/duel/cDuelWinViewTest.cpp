// The duel's win view: its two textures' places, and the first touch completing it once.

#include <gtest/gtest.h>

#include "game/duel/cDuelDemoView.h"
#include "game/duel/cDuelViewRunner.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

// Checks three timed or touch-driven duel displays by driving them by hand and reading their state
// back. The win view is polled through Update with a fake touch hook, while the ability caption
// and info objects are created and then advanced by the fixture's Step in sixtieths of a second.
// Their vertical scale shows how far each has opened. The touch hook and the screen size are
// static state shared between tests, so whatever changes them has to put them back.
class cDuelWinViewTest : public DuelSceneTest {
protected:
    void TearDown() override {
        cViewInput::touchDown = nullptr;
        DuelSceneTest::TearDown();
    }
};

TEST_F(cDuelWinViewTest, SpecTableAndAFirstTouchCompletesOnce) {
    const auto& spec = cDuelWinView::s_spec();
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(spec.size(), 2u);
    EXPECT_EQ(spec[0]->texName, "win00");
    EXPECT_EQ(spec[0]->x, 438.0f);
    EXPECT_EQ(spec[0]->y, 248.0f);
    EXPECT_EQ(spec[1]->texName, "touch00");
    EXPECT_EQ(spec[1]->y, 510.0f);

    const Ref<cDuelWinView> view = MakeRef<cDuelWinView>();
    EXPECT_EQ(view->m_obj.size(), 2u) << "one slot per texture, empty where it does not load";
    bool touch = false;
    // Captures the local by reference, so flipping it changes what the next Update sees. The hook
    // must not outlive this test body, which is why TearDown clears it.
    cViewInput::touchDown = [&] { return touch; };
    EXPECT_FALSE(view->Update());
    touch = true;
    EXPECT_TRUE(view->Update());
    // The touch is still held here, so false comes from the view having completed already, not
    // from a lack of input.
    EXPECT_FALSE(view->Update()) << "only the first";
    EXPECT_FALSE(view->IsAvail());
}

} // namespace
} // namespace Tovrin1::Duel

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbAbilityCaption.h"
#include "game/duel/mbAbilityInfo.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"

namespace Tovrin1::Duel {
namespace {

TEST(mbAbilityCaptionTest, HeightFactorOpensHoldsAndCloses) {
    // Each row is time, display time, fade time and expected factor. Opening at 0.04 gives 0.04 /
    // 0.0825, about 0.48; closing at 2.2 of 2.25 has 0.05 left, about 0.61. Time zero and times
    // past the end give 0.
    const std::tuple<float, float, float, float> rows[] = {
        {0.04f, 2.25f, 0.0825f, 0.04f / 0.0825f}, {2.2f, 2.25f, 0.0825f, (2.25f - 2.2f) / 0.0825f},
        {1.0f, 3.0f, 0.0825f, 1.0f},               {3.5f, 3.0f, 0.0825f, 0.0f},
        {0.0f, 3.0f, 0.0825f, 0.0f}};
    for (const auto& [t, disp, fade, y] : rows)
        EXPECT_FLOAT_EQ(mbAbilityCaption::HeightFactor(t, disp, fade), y) << t;
}

TEST_F(cDuelWinViewTest, AbilityCaptionWaitsItsDelayThenOpens) {
    const Obj<TavroEngine::GameObject> root = mbAbilityCaption::create(System::String(u"Barrier"));
    ASSERT_EQ(root->name(), System::String(u"AbilityCaption"));
    const Obj<mbAbilityCaption> caption = root->GetComponent<mbAbilityCaption>();
    // Six steps make 0.1 s, just short of the delay.
    for (int i = 0; i < 6; ++i)
        Step(1.0 / 60.0);
    EXPECT_EQ(caption->m_Time, 0.0f) << "still in its 0.125 s delay";
    EXPECT_EQ(root->transform()->localScale().y, 0.0f) << "flat until it opens";
    // Brings the total to 0.6 s; less the delay, that leaves about 0.475 s on the caption's own
    // clock.
    for (int i = 0; i < 30; ++i)
        Step(1.0 / 60.0);
    EXPECT_GT(caption->m_Time, 0.3f);
    // Open: as high as it is wide (both under the layout's scale).
    EXPECT_EQ(root->transform()->localScale().y, root->transform()->localScale().x);
}

TEST_F(cDuelWinViewTest, AbilityInfoOpensHoldsClosesAndStaysForItsCreatorToRemove) {
    // A screen twice the design size, so the layout's scale is not zero.
    Sys::cScreen::SetSize(1706, 1280);
    // Has to follow SetSize, as the layout's scale comes from the screen size.
    Sys::cLayout::Setup();
    const Obj<TavroEngine::GameObject> root = mbAbilityInfo::create(System::String(u"Shield"));
    ASSERT_EQ(root->name(), System::String(u"AbilityInfo"));
    const Obj<TavroEngine::GameObject> probe = TavroEngine::GameObject::Create(System::String(u"probe"));
    // The probe goes through the layout itself, so the expected position needs no hard-coded world
    // coordinates.
    Sys::cLayout::SetPosition(probe->transform(), Sys::eLayout::CENTER, 426, 512, -100);
    EXPECT_EQ(root->transform()->position(), probe->transform()->position()) << "low in the middle of the screen";
    const Obj<mbAbilityInfo> info = root->GetComponent<mbAbilityInfo>();
    ASSERT_NE(info, nullptr);
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    EXPECT_GT(root->transform()->localScale().y, 0.0f) << "no delay: opening at once";
    // After two steps, about 0.033 s, the height is still growing towards the width.
    EXPECT_LT(root->transform()->localScale().y, root->transform()->localScale().x);
    for (int i = 0; i < 30; ++i)
        Step(1.0 / 60.0);
    EXPECT_EQ(root->transform()->localScale().y, root->transform()->localScale().x) << "open";
    // With the 32 steps before, this reaches about 3.03 s.
    for (int i = 0; i < 150; ++i)
        Step(1.0 / 60.0);
    ASSERT_NE(root, nullptr) << "past its 2.25 s it stays, flat";
    EXPECT_EQ(root->transform()->localScale().y, 0.0f);
    // Width keeps its scale, so only the height has closed.
    EXPECT_GT(root->transform()->localScale().x, 0.0f);
    Sys::cScreen::SetSize(0, 0);
}

} // namespace
} // namespace Tovrin1::Duel
