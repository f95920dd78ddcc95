// The duel's win view: its two textures' places, and the first touch completing it once.

#include <gtest/gtest.h>

#include "game/duel/cDuelDemoView.h"
#include "game/duel/cDuelViewRunner.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

class cDuelWinViewTest : public DuelSceneTest {
protected:
    void TearDown() override {
        cViewInput::touchDown = nullptr;
        DuelSceneTest::TearDown();
    }
};

TEST_F(cDuelWinViewTest, SpecTableAndAFirstTouchCompletesOnce) {
    const auto& spec = cDuelWinView::s_spec();
    ASSERT_EQ(spec.size(), 2u);
    EXPECT_EQ(spec[0]->texName, "win00");
    EXPECT_EQ(spec[0]->x, 438.0f);
    EXPECT_EQ(spec[0]->y, 248.0f);
    EXPECT_EQ(spec[1]->texName, "touch00");
    EXPECT_EQ(spec[1]->y, 510.0f);

    const Ref<cDuelWinView> view = MakeRef<cDuelWinView>();
    EXPECT_EQ(view->m_obj.size(), 2u) << "one slot per texture, empty where it does not load";
    bool touch = false;
    cViewInput::touchDown = [&] { return touch; };
    EXPECT_FALSE(view->Update());
    touch = true;
    EXPECT_TRUE(view->Update());
    EXPECT_FALSE(view->Update()) << "only the first";
    EXPECT_FALSE(view->IsAvail());
}

} // namespace
} // namespace Tovrin1::Duel
