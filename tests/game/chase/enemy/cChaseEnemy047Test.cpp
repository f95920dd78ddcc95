// Enemy type 047, the rushing ice caster (046's twin on the behaviour base): the cast's tuning in its own places (the
// ice's wait without a fallback), the refused kinds; the block of ice dropped above where the player is when it is
// fired, with its shadow, its fall and crash sounds, its splinters; a caster killed while its ice is in the air
// leaves the block without its sounds.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletIceCaster.h"
#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy047Test : public ChaseEnemyTest {
protected:
    template <class B> std::vector<Ref<B>> All() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
    int32_t Heard(const char* se) const {
        return int32_t(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), se));
    }
};

TEST_F(cChaseEnemy047Test, TheEntryTakesItsTuningOrTheFallbacks) {
    StartRace();
    const Ref<cChaseEnemy047> a = RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_01, 20, {30, 1, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->m_Beh->get_ATK01_WAIT1(), 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->get_ATK01_MOVE_SPD1(), -0.05f) << "the fallback, signed";
    EXPECT_FLOAT_EQ(a->m_Beh->get_ATK01_POS_LEN(), 0.1f);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy047_01"));
    const Ref<cChaseEnemy047> c =
        RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_02, 30, {30, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_WAIT2(), 0.01f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_MOVE_SPD2(), 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_BULLET_WAIT(), 0.0f) << "no fallback";
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_BULLET_SPD(), 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_BULLET_SCALE(), 0.1f);
    EXPECT_FLOAT_EQ(c->m_Beh->get_ATK02_WAIT3(), 0.01f);
    EXPECT_FLOAT_EQ(c->m_X, 1.0f);
    const Ref<cChaseEnemy047> d =
        RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_02, 20, {30, 1, 50, 3, 120, 12, 20, 300}));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_MOVE_SPD2(), -3.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_BULLET_WAIT(), 1.2f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_BULLET_SPD(), 12.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_BULLET_SCALE(), 2.0f);
    EXPECT_FLOAT_EQ(d->m_Beh->get_ATK02_WAIT3(), 3.0f);
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_047_03, eItemKind::ENEMY_047_04})
        EXPECT_EQ(Enter(47, k, 20, {30, 0, 0, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(47, eItemKind::ENEMY_047_02, 20, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "the cast reads eight";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// 047 is a type of its own: its id is 47, so its hit points are its own stage row's (ENEMY_047_HP), not the fire
// caster's, and its kills count for 047.
TEST_F(cChaseEnemy047Test, ItsIdAndHitPointsAreItsOwn) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_046_HP, 40);
    SetParam(eStageParamKind::ENEMY_047_HP, 210);
    const Ref<cChaseEnemy047> e = RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_01, 20, {30, 0, 50, 1, 30, 10, 100}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_EnemyId, 47);
    EXPECT_EQ(e->CurrentHP(), 210);
}

// The cast: the ice appears above the player's place of that moment (047's first attack), its shadow below it on
// the ground (the second), falls after its wait with its sound, crashes with its sound and leaves splinters.
TEST_F(cChaseEnemy047Test, TheIceFallsOnThePlayersPlaceWithItsShadowAndSplinters) {
    StartRace();
    const Ref<cChaseEnemy047> e =
        RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_02, 20, {45, 0, 50, 1, 50, 10, 10, 300}));
    ASSERT_NE(e, nullptr);
    int32_t firedAt = -1, fellAt = -1, crashedAt = -1;
    for (int32_t f = 0; f < 300 && crashedAt < 0; ++f) {
        soundsThisFrame.clear();
        Frame();
        if (Heard("se_chase_nightmare_fall_ice") > 0)
            fellAt = f;
        if (Heard("se_chase_nightmare_crash_ice") > 0)
            crashedAt = f;
        TraceFrame(f);
        const auto ice = All<cChaseBulletE0471>();
        if (firedAt < 0 && !ice.empty()) {
            firedAt = f;
            EXPECT_FLOAT_EQ(ice.front()->m_X, mm->GetPlayerX());
            EXPECT_FLOAT_EQ(ice.front()->m_Y, 3.0f);
            EXPECT_EQ(ice.front()->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind,
                      eStageParamKind::ENEMY_047_ATTACK1);
            ASSERT_EQ(All<cChaseBulletE0472>().size(), 1u);
            EXPECT_EQ(All<cChaseBulletE0472>().front()->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind,
                      eStageParamKind::ENEMY_047_ATTACK2);
        }
    }
    ASSERT_GT(firedAt, 0);
    EXPECT_NEAR(fellAt - firedAt, 16, 2) << "its 0.5 s wait";
    // From 3 under 10 a second squared: sqrt(2 x 3 / 10) s.
    EXPECT_NEAR(crashedAt - fellAt, 23, 2);
    EXPECT_EQ(All<cChaseBulletE0473>().size(), 1u);
    CompareGolden("enemy047_kind02");
}

// Killed while its ice is in the air: the block falls and crashes without the behaviour's sounds.
TEST_F(cChaseEnemy047Test, AKillWhileTheIceFallsSilencesTheBlock) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_047_HP, 1);
    const Ref<cChaseEnemy047> e =
        RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_02, 20, {45, 0, 50, 1, 100, 10, 10, 300}));
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0471> ice;
    for (int32_t f = 0; f < 300 && ice == nullptr; ++f) {
        Frame();
        if (const auto all = All<cChaseBulletE0471>(); !all.empty())
            ice = all.front();
    }
    ASSERT_NE(ice, nullptr);
    EXPECT_GT(WeaponHit(*e), 0);
    int32_t sounds = 0;
    for (int32_t f = 0; f < 90; ++f) {
        soundsThisFrame.clear();
        Frame();
        sounds += Heard("se_chase_nightmare_fall_ice") + Heard("se_chase_nightmare_crash_ice");
    }
    EXPECT_EQ(ice->m_ParentObj, nullptr);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(All<cChaseBulletE0473>().size(), 1u) << "it still lands";
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
}

// Raised once the coroutine `wait` has finished.
static bool s_waitEnded = false;
static IEnumerator AfterWait(Ref<TavroEngine::Coroutine> wait) {
    co_yield wait;
    s_waitEnded = true;
}

// 047 has 046's collision-plane operations, wall-attack wait and hit reaction coroutine: the body reported in course
// units and put back at the behaviour's place; the wait held while the wall attack lasts; the reaction stops the run
// loop, raises the damage motion and starts the loop again half a second later (the fixture's animator has no
// parameters, so the motion is not looked at).
TEST_F(cChaseEnemy047Test, ThePlaneTheWallWaitAndTheHitReactionAsIn046) {
    StartRace();
    const Ref<cChaseEnemy047> e =
        RefAs<cChaseEnemy047>(Enter(47, eItemKind::ENEMY_047_02, 20, {30, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(e, nullptr);
    Frame();
    mbChaseEnemy047& b = *e->m_Beh;
    b.m_X = 1.5f;
    b.m_Z = 25.0f;
    b.ResetCollision2D();
    EXPECT_NEAR(b.get_Collision2DX(), 1.5f, 1e-4f);
    EXPECT_NEAR(b.get_Collision2DZ(), 25.0f, 1e-4f);
    EXPECT_NEAR(e->get_Collision2D()->transform()->position().x, 1.5f * b.m_ScaleX, 1e-4f);

    e->m_WallAttacked = true;
    const Ref<TavroEngine::Coroutine> wall = b.StartCoroutine(b.CheckWallAttack());
    s_waitEnded = false;
    b.StartCoroutine(AfterWait(wall));
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    EXPECT_FALSE(s_waitEnded) << "held by the wall attack";
    e->m_WallAttacked = false;
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(s_waitEnded);

    b.StartCoroutine(b.DamageAction());
    int32_t loopAt = -1;
    for (int32_t f = 0; f < 30 && loopAt < 0; ++f) {
        soundsThisFrame.clear();
        Frame();
        if (Heard("se_chase_footstep_loop") > 0)
            loopAt = f;
    }
    EXPECT_NEAR(loopAt, 14, 2) << "the run loop again after 0.5 s";
}

} // namespace ChaseStageTests
