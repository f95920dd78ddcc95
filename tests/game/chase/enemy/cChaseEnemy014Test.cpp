// Enemy type 014, the flying bomb: the swing and swell codes of its entry, its kinds (04 and, without a boss, 05
// refused before anything is made), pattern 1's swell and explosion as a trace row, pattern 2's one shot, pattern 3's
// homing swell, and its deaths.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy014.h"
#include "game/chase/enemy/types/cChaseEnemy015.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy014Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy014> Enter014(eItemKind kind, int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy014>(Enter(14, kind, posX, std::move(target)));
    }
};

TEST_F(cChaseEnemy014Test, TheSwingAndSwellCodes) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> e = Enter014(eItemKind::ENEMY_014_02, 2, {0});
    ASSERT_NE(e, nullptr);
    e->SetParam1(12 * 100000 + 345 * 100 + 5);
    EXPECT_FLOAT_EQ(e->m_SwingTimeScale, 0.5f);
    EXPECT_FLOAT_EQ(e->m_SwingTime, 345 * 0.017453292f / 0.5f);
    EXPECT_FLOAT_EQ(e->m_SwingSize, 12 * 0.03f * 0.5f);
    e->SetParam1(0);
    EXPECT_FLOAT_EQ(e->m_SwingTimeScale, 1.0f);
    EXPECT_FLOAT_EQ(e->m_SwingSize, 0.0f) << "no swing";
    e->SetParam3(1050);
    EXPECT_FLOAT_EQ(e->m_MoveTime, 5.0f);
    EXPECT_FALSE(e->m_RightSide);
    for (const int32_t p : {0, -3}) {
        e->SetParam3(p);
        EXPECT_FLOAT_EQ(e->m_MoveTime, 0.1f);
        EXPECT_TRUE(e->m_RightSide);
        EXPECT_FLOAT_EQ(e->m_SwingSize, 0.0f);
    }
    // Kind 01 with {30, 0, 250, 15}: depth 30, waits 0.01 and 2.5 s, bomb scale 1.5.
    const Ref<cChaseEnemy014> one = Enter014(eItemKind::ENEMY_014_01, 25, {30, 0, 250, 15});
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->m_Z, 30.0f);
    EXPECT_FLOAT_EQ(one->m_X, 0.5f);
    EXPECT_FLOAT_EQ(one->m_WaitTime1, 0.01f);
    EXPECT_FLOAT_EQ(one->m_WaitTime2, 2.5f);
    EXPECT_FLOAT_EQ(one->m_BombScale, 1.5f);
    EXPECT_NE(one->m_ScaleObj, nullptr);
    EXPECT_NE(one->GetShadow(), nullptr);
}

// A negative code (p = -1234505: speed -0.5, phase -345 degrees, size -12) drives the clock backwards; the swing's
// remainder stays in [0, pi), so the sideways speed is cos of it, not of a negative remainder (opposite sign).
TEST_F(cChaseEnemy014Test, ANegativeSwingCodeKeepsTheRemainderInItsHalfTurn) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> e = Enter014(eItemKind::ENEMY_014_02, 2, {-1234505});
    ASSERT_NE(e, nullptr);
    ASSERT_FLOAT_EQ(e->m_SwingTimeScale, -0.5f);
    for (int32_t f = 0; f < 4; ++f) {
        Frame();
        const float t = e->m_SwingTime * e->m_SwingTimeScale;
        ASSERT_LT(t, 0.0f);
        const float r = t - std::floor(t / 3.14159265f) * 3.14159265f;
        EXPECT_NEAR(e->get_Move2D()->GetDirectionX(), std::cos(r) * e->m_SwingSize, 1e-4f) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(e->get_ATK05_SE_TIME(), 0.5f) << "the kill time 1.5 less the sound's 1.0";
}

TEST_F(cChaseEnemy014Test, KindFourAndKindFiveWithoutABossMakeNothing) {
    StartRace();
    RegisterBombEffects();
    LogCapture log;
    EXPECT_EQ(Enter014(eItemKind::ENEMY_014_04, 2, {10}), nullptr);
    EXPECT_EQ(Enter014(eItemKind::ENEMY_014_05, 2, {25}), nullptr);
    EXPECT_EQ(Enter014(eItemKind::ENEMY_014_01, 2, {30, 0}), nullptr) << "short";
    EXPECT_TRUE(log.Contains("cChaseEnemy014: entry ENEMY_014_05 needs a boss on the stage"));
    const auto all = TavroEngine::Object::FindObjectsOfType<TavroEngine::GameObject>();
    for (int32_t i = 0; i < all->Length(); ++i)
        EXPECT_NE((*all)[i]->name().ToUTF8().rfind("enemy014(Clone)", 0), 0u) << "no instance left behind";
}

// The last step of the flying bombs: 014 hides its body before destroying it, 015 destroys it as it stands (the
// destruction itself waits for the end of the frame).
TEST_F(cChaseEnemy014Test, TheEndHides014sBodyOnly) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> bomb = Enter014(eItemKind::ENEMY_014_02, 2, {0});
    const Ref<cChaseEnemy015> marker = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_02, 3, {0}));
    ASSERT_TRUE(bomb != nullptr && marker != nullptr);
    Frame();
    const Obj<TavroEngine::GameObject> bombBody = bomb->GetObject(), markerBody = marker->GetObject();
    ASSERT_TRUE(bombBody != nullptr && markerBody != nullptr);
    bomb->m_Eai = int32_t(cChaseEnemy014::EAI_KILL);
    marker->m_Eai = int32_t(cChaseEnemy015::EAI_KILL);
    bomb->UpdateEnemy(0, 0);
    marker->UpdateEnemy(0, 0);
    EXPECT_EQ(bomb->GetObject(), nullptr);
    EXPECT_EQ(marker->GetObject(), nullptr);
    EXPECT_FALSE(bombBody->activeSelf());
    EXPECT_TRUE(markerBody->activeSelf());
}

// Pattern 1 with {30, 100, 140, 10} at lane 0: appears at depth 30, waits 1 s, swells 1.4 s (the hips' swell grows),
// explodes (one E0142 of scale 1, the explosion sound) and is gone 0.1 s later.
TEST_F(ChaseEnemyTest, Enemy014Pattern1SwellsAndExplodes) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> e = RefAs<cChaseEnemy014>(Enter(14, eItemKind::ENEMY_014_01, 20, {30, 100, 140, 10}));
    ASSERT_NE(e, nullptr);
    int32_t swellAt = -1, bombAt = -1, goneAt = -1, bombs = 0, explosions = 0;
    for (int32_t f = 0; f < 200 && goneAt < 0; ++f) {
        const size_t before = mm->GetBullets().size();
        const int32_t eai = e->m_Eai;
        Frame();
        for (const std::string& s : soundsThisFrame)
            explosions += s == "se_chase_bomb_explosion";
        TraceFrame(f);
        if (eai == cChaseEnemy014::EAI_01_RUN1 && e->m_Eai == cChaseEnemy014::EAI_01_RUN2)
            swellAt = f;
        for (size_t i = before; i < mm->GetBullets().size(); ++i)
            if (RefAs<cChaseBulletE0142>(mm->GetBullets()[i]) != nullptr) {
                ++bombs;
                bombAt = f;
            }
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_NEAR(swellAt, 31, 2) << "a frame to appear, then 1 s";
    EXPECT_NEAR(bombAt - swellAt, 42, 2) << "1.4 s of swelling";
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(explosions, 1);
    EXPECT_NEAR(goneAt - bombAt, 4, 1) << "0.1 s, then the kill step";
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy014_pattern1");
}

// Pattern 2 with no swing: down the course from 50 at 0.2, the circle below 39, one shot a second later, away below -1.
TEST_F(cChaseEnemy014Test, Pattern2FiresOnceAfterItsCircle) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> e = Enter014(eItemKind::ENEMY_014_02, 2, {0});
    ASSERT_NE(e, nullptr);
    int32_t circleAt = -1, shotAt = -1, shots = 0;
    float zAtCircle = 0;
    for (int32_t f = 0; f < 3000 && e->GetObject() != nullptr; ++f) {
        const size_t before = mm->GetBullets().size();
        Frame();
        if (circleAt < 0 && e->m_AriaObj != nullptr) {
            circleAt = f;
            zAtCircle = e->m_Z;
        }
        for (size_t i = before; i < mm->GetBullets().size(); ++i)
            if (RefAs<cChaseBulletE0143>(mm->GetBullets()[i]) != nullptr) {
                ++shots;
                shotAt = f;
            }
    }
    EXPECT_LT(zAtCircle, 39.0f);
    EXPECT_GT(zAtCircle, 38.5f);
    EXPECT_EQ(shots, 1);
    EXPECT_NEAR(shotAt - circleAt, 30, 2);
    EXPECT_EQ(e->GetObject(), nullptr) << "gone below -1";
}

// Pattern 3 with 20 (2 s of swelling, to the right): it homes to within 0.3 of the player's depth, swells from scale 8
// to 24 over 2 s with the warning 1.4 s before the end, and bursts.
TEST_F(cChaseEnemy014Test, Pattern3HomesSwellsAndBursts) {
    StartRace();
    RegisterBombEffects();
    const Ref<cChaseEnemy014> e = Enter014(eItemKind::ENEMY_014_03, 2, {20});
    ASSERT_NE(e, nullptr);
    float maxScale = 0;
    int32_t nearAt = -1, burstAt = -1;
    for (int32_t f = 0; f < 3000 && e->GetObject() != nullptr; ++f) {
        const size_t before = mm->GetBullets().size();
        Frame();
        if (nearAt < 0 && e->m_IsNear)
            nearAt = f;
        if (e->m_ScaleObj != nullptr)
            maxScale = std::max(maxScale, e->m_ScaleObj->transform()->localScale().x);
        for (size_t i = before; i < mm->GetBullets().size(); ++i)
            if (RefAs<cChaseBulletE0144>(mm->GetBullets()[i]) != nullptr)
                burstAt = f;
    }
    ASSERT_GT(nearAt, 0);
    EXPECT_NEAR(maxScale, 24.0f, 0.5f);
    EXPECT_NEAR(burstAt - nearAt, 63, 3) << "2 s of swelling, then 0.1 s";
}

TEST_F(cChaseEnemy014Test, DiesByWeaponFenceAndAHitWhileFrozen) {
    StartRace();
    RegisterBombEffects();
    SetParam(eStageParamKind::ENEMY_014_HP, 150);
    const Ref<cChaseEnemy014> a = Enter014(eItemKind::ENEMY_014_01, 20, {30, 500, 500, 10});
    const Ref<cChaseEnemy014> b = Enter014(eItemKind::ENEMY_014_01, 30, {30, 500, 500, 10});
    const Ref<cChaseEnemy014> c = Enter014(eItemKind::ENEMY_014_01, 10, {30, 500, 500, 10});
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    for (int32_t f = 0; f < 10; ++f)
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
    for (int32_t f = 0; f < 55; ++f)
        Frame();
    for (const Ref<cChaseEnemy014>& e : {a, b, c})
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
