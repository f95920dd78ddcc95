// The least chase actor: a reward object enters the stage's projectile list and is stepped and placed by the
// frame; a defeated actor is counted by the stage.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using cChaseEnemyTest = ChaseStageTest;

TEST_F(cChaseEnemyTest, ARewardObjectJoinsTheProjectilesAndADefeatIsCounted) {
    BuildStage();
    Step();
    Step();
    const Ref<Tovrin1::Chase::cChaseBullet0000> reward = MakeRef<Tovrin1::Chase::cChaseBullet0000>(mm->gameObject());
    const Obj<TavroEngine::GameObject> obj = reward->EntryDirect(mm->transform(), 1, 0, 60, 0.5f, 10, 0);
    ASSERT_NE(obj, nullptr);
    ASSERT_EQ(mm->m_Bullets.size(), 1u);
    EXPECT_EQ(mm->m_Bullets[0], Ref<Tovrin1::Chase::cChaseEnemy>(reward));
    Step();
    EXPECT_EQ(reward->m_UpdateCount, 1) << "stepped by the frame";

    const int before = cMakeMap::m_TotalDeadCount;
    reward->ExecDead();
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, before + 1);
    // Outside a stage nothing counts.
    cMakeMap::m_MapRoot = nullptr;
    reward->ExecDead();
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, before + 1);
}

} // namespace ChaseStageTests
