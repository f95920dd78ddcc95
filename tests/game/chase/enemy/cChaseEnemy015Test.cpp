// Enemy types 015 and 016, the marker bombs: the entry's codes and kinds, pattern 1 as a trace row (armed after 1 s,
// stops below depth 23, the marker 4 s later, the explosion 1.4 s after that), a kill during the warning ending the
// marker, and the deaths (and how often each plays the hit clip).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy015.h"
#include "game/chase/enemy/types/cChaseEnemy016.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy015Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy015Test, EntryCodesAndKinds) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy016> e = RefAs<cChaseEnemy016>(Enter(16, eItemKind::ENEMY_016_03, 2, {2000}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_MoveTime, 0.1f);
    EXPECT_FALSE(e->m_RightSide);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy016_03"));
    EXPECT_EQ(e->m_EnemyId, 16);
    EXPECT_EQ(Enter(16, eItemKind::ENEMY_016_04, 2, {0}), nullptr) << "kind 04 has no enemy";
    EXPECT_EQ(Enter(15, eItemKind::ENEMY_016_01, 2, {0}), nullptr) << "016's kind is not 015's";
    const Ref<cChaseEnemy015> one = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_01, 2, {0}));
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->m_Z, one->m_Beh->ATK01_POS_Z0);
    EXPECT_EQ(one->GetObject()->name(), System::String(u"enemy015_01"));
}

// Pattern 1 with the defaults: from depth 50 at 0.2, armed after 1 s (its 2D collision on), stops once below 23,
// lays the marker 4 s later and explodes 1.4 s after that, hidden and removed.
TEST_F(ChaseEnemyTest, Enemy015Pattern1ArmsStopsMarksAndExplodes) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy015> e = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_01, 2, {0}));
    ASSERT_NE(e, nullptr);
    int32_t armedAt = -1, stopAt = -1, markAt = -1, bombAt = -1, goneAt = -1;
    float zAtStop = 0;
    for (int32_t f = 0; f < 3000 && goneAt < 0; ++f) {
        const int32_t eai = e->m_Eai;
        const size_t before = mm->GetBullets().size();
        Frame();
        TraceFrame(f);
        if (eai == cChaseEnemy015::EAI_01_RUN && e->m_Eai == cChaseEnemy015::EAI_01_DECELE1)
            armedAt = f;
        if (eai == cChaseEnemy015::EAI_01_DECELE1 && e->m_Eai == cChaseEnemy015::EAI_01_DECELE2) {
            stopAt = f;
            zAtStop = e->m_Z;
        }
        for (size_t i = before; i < mm->GetBullets().size(); ++i) {
            if (RefAs<cChaseBulletE0141>(mm->GetBullets()[i]) != nullptr)
                markAt = f;
            if (RefAs<cChaseBulletE0142>(mm->GetBullets()[i]) != nullptr)
                bombAt = f;
        }
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_NEAR(armedAt, 31, 2) << "a frame to appear, then 1 s";
    EXPECT_LT(zAtStop, 23.0f);
    EXPECT_GT(zAtStop, 22.8f);
    EXPECT_NEAR(markAt - stopAt, 120, 2) << "4 s";
    EXPECT_NEAR(bombAt - markAt, 42, 2) << "1.4 s";
    EXPECT_NEAR(goneAt - bombAt, 1, 1);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy015_pattern1");
}

// A kill during the warning ends the marker at once; a fence and a hit while frozen kill the others.
TEST_F(cChaseEnemy015Test, AKillDuringTheWarningEndsTheMarker) {
    StartRace();
    RegisterBombEffects();
    SetParam(eStageParamKind::ENEMY_015_HP, 120);
    const Ref<cChaseEnemy015> e = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_01, 2, {0}));
    const Ref<cChaseEnemy015> b = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_02, 3, {0}));
    const Ref<cChaseEnemy015> c = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_03, 1, {20}));
    ASSERT_TRUE(e != nullptr && b != nullptr && c != nullptr);
    for (int32_t f = 0; f < 3000 && e->m_Yokoku == nullptr; ++f)
        Frame();
    ASSERT_NE(e->m_Yokoku, nullptr);
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    for (int32_t i = 0; i < 5 && e->IsAlive(); ++i)
        WeaponHit(*e, 10);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_LE(e->m_Yokoku->m_WaitCount, 0.01f) << "the marker ends";
    if (b->GetObject() != nullptr) {
        mm->GetEnemyFenceHit().push_back(b->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
        Frame();
        EXPECT_EQ(b->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    }
    if (c->GetObject() != nullptr && c->IsAlive()) {
        c->get_Move2D()->m_Freeze = true;
        c->m_FreezeCount = cChaseEnemy::THUNDER_FREEZE_COUNT;
        for (int32_t i = 0; i < 5 && c->IsAlive(); ++i)
            WeaponHit(*c, 10);
        EXPECT_EQ(c->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    }
    EXPECT_GE(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1);
}

// The hit clip: a fence found by CheckDead plays it before the death and the death plays it again; a pass through a
// gimmick (setDeadByGimmick alone) plays only the death's.
TEST_F(cChaseEnemy015Test, AFenceDeathPlaysTheHitClipTwiceAGimmickDeathOnce) {
    StartRace();
    for (const bool fence : {true, false}) {
        SCOPED_TRACE(fence ? "fence" : "gimmick");
        const Ref<cChaseEnemy015> e = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_02, 3, {0}));
        ASSERT_NE(e, nullptr);
        e->m_AudioClip = AddClipList(e->GetObject(), {"enemy015_hit"});
        Frame();
        soundsThisFrame.clear();
        if (fence) {
            mm->GetEnemyFenceHit().push_back(e->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
            e->CheckDead();
        } else {
            e->setDeadByGimmick();
        }
        EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
        EXPECT_EQ(e->m_HP, 0);
        EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), "enemy015_hit"), fence ? 2 : 1);
    }
}

} // namespace ChaseStageTests
