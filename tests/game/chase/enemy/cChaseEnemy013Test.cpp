// Enemy type 013, the running beast of the same design as 021: pattern 2 as a trace row (up from behind, alongside
// drifting across, back), and its deaths: any weapon hit kills it whatever its hit points, a fence too.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy013.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy013Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy013> Enter013(eItemKind kind, int32_t posX, bool group = false) {
        const Ref<cChaseEnemy013> e = RefAs<cChaseEnemy013>(cChaseEnemy::CreateEnemy(13, mm->gameObject()));
        if (e == nullptr || e->EntryEnemy(mm->transform(), kind, posX, group, 0, {}) == nullptr)
            return nullptr;
        mm->AddChaseEnemies(e);
        return e;
    }
};

TEST_F(cChaseEnemy013Test, Pattern2RunsAlongsideDriftingAndFallsBack) {
    StartRace();
    const Ref<cChaseEnemy013> e = Enter013(eItemKind::ENEMY_013_02, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_X, 2.0f) << "alone, away from the player at lane 0";
    float xAtRun = 0, xAtEnd = 0;
    AI prev = e->m_State;
    for (int32_t f = 0; f < 900 && e->m_State != AI::AI_STATE_NONE; ++f) {
        Frame();
        TraceFrame(f);
        if (e->m_State == AI::AI_STATE_RUN && prev != AI::AI_STATE_RUN)
            xAtRun = e->m_X;
        if (e->m_State == AI::AI_STATE_DECELE && prev == AI::AI_STATE_RUN)
            xAtEnd = e->m_X;
        prev = e->m_State;
    }
    EXPECT_LT(xAtEnd, xAtRun) << "from the right side it drifts left while alongside";
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy013_pattern2");
}

TEST_F(cChaseEnemy013Test, AnyWeaponHitKillsItAndAFenceToo) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_011_PARTICLE, 2);
    const Ref<cChaseEnemy013> a = Enter013(eItemKind::ENEMY_013_01, 1, true);
    const Ref<cChaseEnemy013> b = Enter013(eItemKind::ENEMY_013_04, 3);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    a->m_HP = 100000;
    for (int32_t f = 0; f < 20; ++f)
        Frame();
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    EXPECT_GT(WeaponHit(*a), 0);
    EXPECT_EQ(a->m_State, AI::AI_STATE_DEAD) << "one hit, whatever its hit points";
    EXPECT_EQ(a->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    // A fence counts where the beast watches for one: once it runs back.
    while (b->m_State != AI::AI02_STATE_DECELE)
        Frame();
    mm->GetEnemyFenceHit().push_back(b->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_EQ(b->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 2);
    for (int32_t f = 0; f < 60; ++f)
        Frame();
    EXPECT_EQ(a->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(b->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
