// Enemy type 022 on the common frame: the entry's tuning rows (bullet scale and fallbacks), the warp's side, and
// the refused kinds.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

TEST(cChaseEnemy022Warp, TheWarpAlwaysCrossesTheCentreLine) {
    for (const float r : {0.5f, 1.2f, 1.999f}) {
        EXPECT_LT(mbChaseEnemy022::WarpX(0.0f, r), 0.0f) << "the centre goes left";
        EXPECT_LT(mbChaseEnemy022::WarpX(1.5f, r), 0.0f);
        EXPECT_GT(mbChaseEnemy022::WarpX(-0.1f, r), 0.0f);
    }
    EXPECT_FLOAT_EQ(mbChaseEnemy022::WarpX(1.0f, 0.5f), -2.0f);
    EXPECT_FLOAT_EQ(mbChaseEnemy022::WarpX(-1.0f, 2.0f), 2.0f);
}

class cChaseEnemy022Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy022Test, TheEntryTakesTheWarpsAndTheBulletOrTheirFallbacks) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float wait1, warps, speed, scale;
    };
    for (const Row& r :
         {Row{{30, 0, 0, 0, 0}, 0.01f, 1.0f, 1.0f, 0.1f}, Row{{30, 250, 3, 12, 20}, 2.5f, 3.0f, 12.0f, 2.0f}}) {
        const Ref<cChaseEnemy022> e = RefAs<cChaseEnemy022>(Enter(22, eItemKind::ENEMY_022_01, 25, r.target));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WARP_NUM, r.warps);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_BULLET_SPEED, r.speed);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_BULLET_SCALE, r.scale);
        EXPECT_FLOAT_EQ(e->m_X, 0.5f);
        EXPECT_TRUE(e->m_QuakeCancel);
    }
    EXPECT_EQ(Enter(22, eItemKind::ENEMY_022_02, 25, {30, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(22, eItemKind::ENEMY_022_01, 25, {30, 0, 0, 0}), nullptr) << "short";
    const Ref<cChaseEnemy022> e = RefAs<cChaseEnemy022>(mm->get_ChaseEnemies().front());
    e->SetWarpIn(true);
    EXPECT_FALSE(e->m_enableHitFence);
    EXPECT_FALSE(e->m_enableHitGate);
    e->SetWarpIn(false);
    EXPECT_TRUE(e->m_enableHitFence && e->m_enableHitGate);
}

} // namespace ChaseStageTests
