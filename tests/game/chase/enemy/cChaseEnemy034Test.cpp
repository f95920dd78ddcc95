// Enemy type 034, the masked caster: the entry's tuning rows and fallbacks, the lanes, the refused kinds; the fade-in,
// the wait in place (a freeze holding it), the leave to its depth and the removal; a fence death without a gimmick
// test and a killing hit stopping the move loop.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy034.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

TEST(cChaseEnemy034Leave, TheLeaveTime) {
    EXPECT_FLOAT_EQ(mbChaseEnemy034::LeaveTime(30, 0, 2), 15.0f);
    EXPECT_LE(mbChaseEnemy034::LeaveTime(-1, 0, 2), 0.0f) << "at or below its depth it does not move";
}

class cChaseEnemy034Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy034Test, TheEntryTakesItsTuningOrTheFallbacks) {
    StartRace();
    const Ref<cChaseEnemy034> a = RefAs<cChaseEnemy034>(Enter(34, eItemKind::ENEMY_034_01, 20, {30, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WARP_NUM, 1.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_BULLET_SPEED, 1.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_BULLET_SCALE, 0.1f);
    EXPECT_FLOAT_EQ(a->m_X, 0.0f);
    EXPECT_FALSE(a->m_QuakeCancel) << "quakes reach this type";
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_NONE) << "idle until its behaviour starts";
    const Ref<cChaseEnemy034> b = RefAs<cChaseEnemy034>(Enter(34, eItemKind::ENEMY_034_01, 30, {30, 100, 3, 12, 20}));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_WARP_NUM, 3.0f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_BULLET_SPEED, 12.0f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_BULLET_SCALE, 2.0f);
    EXPECT_FLOAT_EQ(b->m_X, 1.0f);
    EXPECT_EQ(b->GetObject()->name(), System::String(u"enemy034_01"));
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_034_02, eItemKind::ENEMY_034_03, eItemKind::ENEMY_034_04})
        EXPECT_EQ(Enter(34, k, 20, {30, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(34, eItemKind::ENEMY_034_01, 20, {30, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// At depth 30 with a 1 s wait and its depth line moved to 26: it fades in, stays for 1 s (1 s more while frozen),
// goes down to 26 at speed 2 (2 s) and is removed.
TEST_F(cChaseEnemy034Test, FadesInWaitsAndLeavesAtItsDepth) {
    StartRace();
    const Ref<cChaseEnemy034> e = RefAs<cChaseEnemy034>(Enter(34, eItemKind::ENEMY_034_01, 20, {30, 100, 1, 10, 10}));
    ASSERT_NE(e, nullptr);
    e->m_Beh->ATK01_POS_ZE = 26.0f;
    int32_t movedAt = -1, goneAt = -1;
    float lastZ = e->m_Z;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        if (f == 10)
            e->m_FreezeCount = 1.0f;
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (movedAt < 0 && e->m_Z < 29.99f)
            movedAt = f;
        lastZ = e->m_Z;
    }
    EXPECT_NEAR(movedAt, 1 + 30 + 30, 3) << "a frame, 1 s of wait and 1 s frozen";
    EXPECT_NEAR(goneAt - movedAt, 60, 3) << "4 course units at 2 a second";
    EXPECT_NEAR(lastZ, 26.0f, 0.3f) << "it leaves at its depth";
    CompareGolden("enemy034_kind01");
}

TEST_F(cChaseEnemy034Test, DiesToAFenceAndToAKillingHit) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_034_HP, 1);
    const Ref<cChaseEnemy034> e = RefAs<cChaseEnemy034>(Enter(34, eItemKind::ENEMY_034_01, 20, {30, 900, 1, 10, 10}));
    ASSERT_NE(e, nullptr);
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    mm->GetEnemyFenceHit().push_back(e->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(e->m_HP, 0);
    EXPECT_TRUE(mm->GetEnemyFenceHit().empty()) << "the hit is spent";
    const Ref<cChaseEnemy034> g = RefAs<cChaseEnemy034>(Enter(34, eItemKind::ENEMY_034_01, 20, {30, 900, 1, 10, 10}));
    ASSERT_NE(g, nullptr);
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    EXPECT_GT(WeaponHit(*g), 0);
    EXPECT_EQ(g->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    int32_t goneAt = -1;
    for (int32_t f = 0; f < 60 && goneAt < 0; ++f) {
        Frame();
        if (g->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_GT(goneAt, 25) << "its death second";
}

} // namespace ChaseStageTests
