// The chase screen's button table and the layout scene's behaviour, which makes its own race view at start and
// leaves it alone after.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/hud/L_Chase01.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cLayout.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <string>

namespace ChaseStageTests {

using Tovrin1::Layout::L_Chase01;

// Checks the static button table entry by entry, then runs two layout behaviours side by side on a
// stepped stage. The table's names and rectangles are separate arrays tied together only by their
// index. The behaviours need the HUD prefabs, the layout and the mission goal from the fixture
// before the first step, in which each builds its view.
TEST(L_Chase01Test, FourButtonsInOrderTheColumns713ApartAndEachSlide120BelowItsJump) {
    ASSERT_EQ(L_Chase01::str.size(), 4u);
    ASSERT_EQ(L_Chase01::rect.size(), 4u);
    const struct {
        const char* name;
        float x, y;
    } rows[] = {{"L_JUMP", 20, 400}, {"L_SLIDE", 20, 520}, {"R_JUMP", 733, 400}, {"R_SLIDE", 733, 520}};
    // Row 3 shows both offsets at once: x is 20 + 713 = 733 and y is 400 + 120 = 520.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(L_Chase01::str[i]), rows[i].name);
        EXPECT_FLOAT_EQ(L_Chase01::rect[i].x(), rows[i].x);
        EXPECT_FLOAT_EQ(L_Chase01::rect[i].y(), rows[i].y);
        EXPECT_FLOAT_EQ(L_Chase01::rect[i].width(), 100);
        EXPECT_FLOAT_EQ(L_Chase01::rect[i].height(), 100);
    }
}

class mbChaseLayoutMainTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        ChaseHudTests::RegisterHudPrefabs();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update();
        // The goal is held in two places, the stage's static and the battle parameters, and both
        // are set so that they agree.
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
        Tovrin1::GM::cBattleParam::instance()->missionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    }
    void TearDown() override {
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        ChaseStageTest::TearDown();
    }
};

TEST_F(mbChaseLayoutMainTest, EachBehaviourBuildsOneRaceViewInStartAndKeepsIt) {
    const Obj<TavroEngine::GameObject> a = TavroEngine::GameObject::Create(u"layoutA");
    const Obj<mbChaseLayoutMain> first = a->AddComponent<mbChaseLayoutMain>();
    const Obj<mbChaseLayoutMain> second =
        TavroEngine::GameObject::Create(u"layoutB")->AddComponent<mbChaseLayoutMain>();
    // Adding the component does not build the view yet; that waits for the first step.
    EXPECT_EQ(first->m_view, nullptr);
    Step();
    ASSERT_NE(first->m_view, nullptr);
    ASSERT_NE(second->m_view, nullptr);
    // Both behaviours start in the same step, so a view shared through some static would show up
    // here.
    EXPECT_NE(first->m_view, second->m_view);
    const Ref<Tovrin1::Chase::cChaseRaceView> made = first->m_view;
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(first->m_view, made);
}

} // namespace ChaseStageTests
