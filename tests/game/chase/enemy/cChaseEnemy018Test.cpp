// Enemy types 018 and 019 (one design): the entry's worked values, the attack start of variants 01 and 02 (attack
// record, collisions, the drill or typhoon), variant 03's weave as a trace row, and the deaths.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy018.h"
#include "game/chase/enemy/types/cChaseEnemy019.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy018Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy018Test, EntryTakesTheSideTheLaneAndTheWeave) {
    StartRace();
    // Kind 03 with 12055 at posX 100: 12 more before the weave, 5.5 s of it, lane -2, weaving to 2, right-hand.
    for (const auto& [kind, right] :
         {std::pair{eItemKind::ENEMY_018_03, true}, std::pair{eItemKind::ENEMY_018_04, false}}) {
        const Ref<cChaseEnemy018> e = RefAs<cChaseEnemy018>(Enter(18, kind, 100, {12055}));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_MoveZ, 12.0f);
        EXPECT_FLOAT_EQ(e->m_RambleTime, 5.5f);
        EXPECT_FLOAT_EQ(e->m_X, -2.0f);
        EXPECT_EQ(e->m_Target, 2);
        EXPECT_EQ(e->m_TurnRight, right);
        EXPECT_EQ(e->m_Eai, cChaseEnemy018::EAI_03_APPEAR);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    }
    // Kind 01: 103 picks the right-hand animations and swerve lane 3; 3 the left-hand ones, the same lane.
    for (const auto& [t, right] : {std::pair{103, true}, std::pair{3, false}}) {
        const Ref<cChaseEnemy018> e = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_01, 2, {t}));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_TurnRight, right);
        EXPECT_EQ(e->m_Target, 3);
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy018_01"));
        EXPECT_EQ(e->ATK_TURN_END, right ? e->m_Beh->ATK01_TURN_R_END : e->m_Beh->ATK01_TURN_L_END);
    }
    const Ref<cChaseEnemy019> two = RefAs<cChaseEnemy019>(Enter(19, eItemKind::ENEMY_019_02, 2, {101}));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_EQ(two->GetObject()->name(), System::String(u"enemy019_02"));
    EXPECT_EQ(two->m_EnemyId, 19);
    EXPECT_EQ(Enter(18, eItemKind::ENEMY_019_01, 2, {3}), nullptr) << "019's kind is not 018's";
    EXPECT_EQ(Enter(18, eItemKind::ENEMY_018_01, 2, {}), nullptr) << "short";
}

// Variant 01 overtakes from behind and past depth 30 attacks: the drill under it, its body an attack of
// ENEMY_018_ATTACK1, its 2D collision off; it steers toward its swerve lane.
TEST_F(cChaseEnemy018Test, Variant01AttacksWithTheDrillPastItsDepth) {
    StartRace();
    const Ref<cChaseEnemy018> e = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_01, 2, {104}));
    ASSERT_NE(e, nullptr);
    float zAtAttack = 0;
    for (int32_t f = 0; f < 600 && e->m_Eai != cChaseEnemy018::EAI_01_ACCEL2; ++f) {
        Frame();
        zAtAttack = e->m_Z;
    }
    ASSERT_EQ(e->m_Eai, cChaseEnemy018::EAI_01_ACCEL2);
    EXPECT_GT(zAtAttack, e->m_Beh->ATK01_POS_Z1);
    const Obj<cChaseAttackInfo> info = e->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_018_ATTACK1);
    EXPECT_NE(e->m_AttackObj, nullptr) << "the drill";
    for (int32_t f = 0; f < 30; ++f)
        Frame();
    EXPECT_GT(e->m_X, 0.5f) << "steering toward lane 4 (x 2)";
    // A killing hit takes the drill with it.
    SetParam(eStageParamKind::ENEMY_018_HP, 1);
    e->m_HP = 1;
    WeaponHit(*e, 10);
    EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
    EXPECT_EQ(e->m_AttackObj, nullptr);
}

// Variant 03 with 2030 from lane -2: up from behind to depth 22, a weave of 3 s between the outer lanes (its
// direction switching at each side), then back until removed below depth 10.
TEST_F(cChaseEnemy018Test, Variant03WeavesBetweenTheOuterLanes) {
    StartRace();
    const Ref<cChaseEnemy018> e = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_03, 100, {2030}));
    ASSERT_NE(e, nullptr);
    int32_t weaveFrom = -1, weaveTo = -1, switches = 0, prevTarget = e->m_Target;
    float zAtWeave = 0, minX = 10, maxX = -10;
    for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
        const int32_t before = e->m_Eai;
        Frame();
        TraceFrame(f);
        if (e->m_Eai == cChaseEnemy018::EAI_03_ACCEL2 && before != cChaseEnemy018::EAI_03_ACCEL2) {
            weaveFrom = f;
            zAtWeave = e->m_Z;
        }
        if (e->m_Eai == cChaseEnemy018::EAI_03_DECELE1 && before == cChaseEnemy018::EAI_03_ACCEL2)
            weaveTo = f;
        if (e->m_Eai == cChaseEnemy018::EAI_03_ACCEL2) {
            switches += e->m_Target != prevTarget;
            minX = std::min(minX, e->m_X);
            maxX = std::max(maxX, e->m_X);
        }
        prevTarget = e->m_Target;
    }
    EXPECT_GT(zAtWeave, 22.0f);
    EXPECT_LT(zAtWeave, 23.0f);
    EXPECT_NEAR(weaveTo - weaveFrom, 90, 2) << "3 s of weaving";
    EXPECT_GE(switches, 1);
    EXPECT_GT(maxX, 1.5f);
    EXPECT_LT(minX, -1.5f);
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy018_kind03");
}

TEST_F(cChaseEnemy018Test, DiesByWeaponFenceAndAHitWhileFrozen) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_018_HP, 200);
    SetParam(eStageParamKind::ENEMY_018_PARTICLE, 3);
    const Ref<cChaseEnemy018> a = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_03, 100, {2030}));
    const Ref<cChaseEnemy018> b = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_04, 104, {2030}));
    const Ref<cChaseEnemy018> c = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_03, 102, {2030}));
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    for (int32_t f = 0; f < 20; ++f)
        Frame();
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    for (int32_t i = 0; i < 5 && a->IsAlive(); ++i)
        WeaponHit(*a, 10);
    EXPECT_EQ(a->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    mm->GetEnemyFenceHit().push_back(b->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_EQ(b->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    c->get_Move2D()->m_Freeze = true;
    c->m_FreezeCount = cChaseEnemy::THUNDER_FREEZE_COUNT;
    for (int32_t i = 0; i < 5 && c->IsAlive(); ++i)
        WeaponHit(*c, 10);
    EXPECT_EQ(c->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 3);
    // Dead, each slides and fades for 50 units of 1/30 s, then goes.
    for (int32_t f = 0; f < 55; ++f)
        Frame();
    for (const Ref<cChaseEnemy018>& e : {a, b, c})
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
