// Worked values of the projectile classes on the stage's bullet loop: the ice shot (held, grown in, launched to the
// release frame's point, turned by its angle), boss 001's held thunder balls, the lightning strike, the nice-dodge
// emitter, the hit flashes, the sound carrier, the warp flash's place and the tackle hit following the boss.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/bullet/cChaseBulletHit.h"
#include "game/chase/bullet/cChaseBulletMagic.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Steps hand-made projectiles through the stage a thirtieth of a second at a time and compares
// their fields and lifetimes with worked numbers. A test makes a shot on the stage's game object,
// calls EntryDirect to place it and give it an object, then adds it to the stage's bullet list so
// that Frame updates it. Flags such as m_Wait are set between entry and the first Frame, because
// that first update may already launch the shot. Two tests call UpdateEnemy themselves and leave
// the list out. A projectile counts as gone once GetObject returns null.
class cChaseBulletClassesTest : public ChaseEnemyTest {
protected:
    // The race is started on the stage that the base SetUp prepares, and the templates are
    // registered before any test body makes a projectile.
    void SetUp() override {
        ChaseEnemyTest::SetUp();
        StartRace();
        Template("Assets/ABResources/Chase/Effect/MagicSet/Freeze/Eff_Freeze_Bullet_00.prefab", false, true,
                 u"Eff_Freeze_Bullet_Rotation_00");
        Template("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/Thunder/"
                 "Eff_Boss001_Type001_Thunder_Bullet_00.prefab",
                 true, true, u"Eff_Freeze_Bullet_Rotation_00");
        Template("Assets/ABResources/Chase/Effect/MagicSet/Thunder/Eff_Thunder_Demo_00.prefab");
        Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_Warp_00.prefab");
        Template("Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Attck_00/Eff_TackleHit_00.prefab", true);
        Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne012_001/Eff_ne012_001_Drain_ShootOut.prefab");
    }
    void TearDown() override {
        // These unload functions are static, so what they release belongs to the class and would
        // otherwise carry over into the next test. They run while the base fixture is still up.
        // The braced list compiles only while all of them share one signature.
        for (auto unload : {&cChaseFreeze::unload, &cChaseBullet0011::unload, &cChaseLightningStroke::unload,
                            &cChaseBulletH001::unload, &cChaseBulletH002::unload, &cChaseBulletE0231::unload,
                            &cChaseBulletE0245::unload, &cChaseBulletE0294::unload})
            unload();
        ChaseEnemyTest::TearDown();
    }
    template <class T> Ref<T> Make() { return MakeRef<T>(mm->gameObject()); }
    // Counts from the call, so frames stepped earlier are not included, and a shot that is already
    // gone gives 0. The shot must be in the stage's bullet list, or nothing here would end it. One
    // that never ends returns the limit, 400 frames or about 13 s, so the caller's comparison
    // fails instead of the loop hanging.
    int32_t FramesUntilGone(const Ref<cChaseEnemy>& b, int32_t limit = 400) {
        int32_t n = 0;
        while (b->GetObject() != nullptr && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

TEST_F(cChaseBulletClassesTest, IceShotHeldGrowsInThenFliesToTheReleaseFramesPointAndOnForHalfASecond) {
    const Ref<cChaseFreeze> shot = Make<cChaseFreeze>();
    ASSERT_NE(shot->EntryDirect(mm->transform(), 1, 2, 40, 0), nullptr);
    ASSERT_NE(shot->m_BulletTrans, nullptr);
    EXPECT_FLOAT_EQ(shot->m_Scale, 2.0f);
    EXPECT_FLOAT_EQ(shot->m_BulletTrans->localScale().x, 0.0f);
    // Set before the first frame: a shot that is not waiting launches on its first update, and the
    // growth while held could not be seen.
    shot->m_Wait = true;
    mm->AddBullets(shot);
    // 60 frames are 2 s, twice the growth time, so this also shows that the scale stops at m_Scale
    // and does not run past it.
    for (int f = 0; f < 60; ++f)
        Frame();
    EXPECT_EQ(shot->m_State, AI::AI_STATE_APPEAR) << "held";
    EXPECT_FLOAT_EQ(shot->m_BulletTrans->localScale().x, 2.0f) << "fully grown after 1 s";
    EXPECT_FLOAT_EQ(shot->m_X, 1.0f);
    shot->m_Wait = false;
    // Read before the launching frame, since the shot takes its aim from where the player is on
    // that frame.
    const float px = mm->GetPlayerX();
    Frame(); // launch
    EXPECT_EQ(shot->m_State, AI::AI_STATE_ACCEL1);
    // The velocity is the whole offset to the aim point, x px, y 0.5, z 20, so at speed 1.0 the
    // flight there takes 1 s from any distance. From z 40 the z part is -20 a second.
    EXPECT_FLOAT_EQ(shot->m_AddX, px - 1.0f);
    EXPECT_FLOAT_EQ(shot->m_AddY, 0.5f - 2.0f);
    EXPECT_FLOAT_EQ(shot->m_AddZ, 20.0f - 40.0f);
    // The launching frame only sets the velocity, so 30 further frames make exactly 1 s of travel:
    // 40 - 20 * 1 = 20.
    for (int f = 0; f < 30; ++f)
        Frame();
    EXPECT_NEAR(shot->m_X, px, 1e-3f);
    EXPECT_NEAR(shot->m_Y, 0.5f, 1e-3f);
    EXPECT_NEAR(shot->m_Z, 20.0f, 1e-2f);
    // 30 frames are already flown, and 1.5 s are 45, which leaves 15. The shot does not stop at
    // the aim point but is still alive for these.
    EXPECT_NEAR(FramesUntilGone(shot), 15, 1) << "1.5 s after launch";
}

TEST_F(cChaseBulletClassesTest, IceShotAngleTurnsTheHorizontalVelocity) {
    const Ref<cChaseFreeze> shot = Make<cChaseFreeze>();
    // dx 0 and dz 10 at 90 degrees: m_AddX 10 and m_AddZ 0.
    ASSERT_NE(shot->EntryDirect(mm->transform(), mm->GetPlayerX(), 0.5f, 10, 90), nullptr);
    // Called directly with the player's x and a z of 20. m_Wait was left alone, so this one update
    // launches the shot, and the start x and y match the aim, leaving only the z offset to turn.
    shot->UpdateEnemy(mm->GetPlayerX(), 20);
    EXPECT_NEAR(shot->m_AddX, 10.0f, 1e-4f);
    EXPECT_NEAR(shot->m_AddZ, 0.0f, 1e-4f);
}

// The ice shot's row gives BULLET_SPEED 1.0 to the ice shot, the wind blade and boss 001's thunder ball, and it is
// the field a firer reaches by that name.
TEST_F(cChaseBulletClassesTest, IceShotsCarryTheirRowsBulletSpeedUnderItsName) {
    // Looks the field up by its script name, as a firer does. A missing field gives -1, which
    // cannot be mistaken for the expected 1.0.
    const auto byName = [](const cChaseEnemy& shot) {
        const ScriptField* f = shot.GetScriptClass().FindField("BULLET_SPEED");
        return f != nullptr ? f->GetValue(&shot).GetFloat() : -1.0f;
    };
    // The temporary Ref lives until the end of the full expression, so the reference handed to
    // byName stays valid during the call.
    EXPECT_FLOAT_EQ(byName(*Make<cChaseFreeze>()), 1.0f);
    EXPECT_FLOAT_EQ(byName(*Make<cChaseKamaitachi>()), 1.0f);
    EXPECT_FLOAT_EQ(byName(*Make<cChaseBullet0011>()), 1.0f);
}

TEST_F(cChaseBulletClassesTest, BossThunderBallsCarryTheirAttackAndStayInFormationWhileHeld) {
    // Must come before the entries, which copy the value into each ball's attack info. The
    // fraction is dropped on the way: 12.6 arrives as 12.
    SetParam(eStageParamKind::BOSS_DECELERATION_A, 12.6f);
    std::vector<Ref<cChaseBullet0011>> balls;
    for (int n = 0; n < 3; ++n) {
        balls.push_back(Make<cChaseBullet0011>());
        ASSERT_NE(balls.back()->EntryDirect(mm->transform(), float(n - 1), 1, 60, 0), nullptr);
        balls.back()->m_Wait = true;
        mm->AddBullets(balls.back());
        const Obj<cChaseAttackInfo> cai = balls.back()->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Kind, eStageParamKind::BOSS_ATTACK_A);
        EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 12.0f);
    }
    for (int f = 0; f < 45; ++f)
        Frame();
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(balls[size_t(n)]->m_State, AI::AI_STATE_APPEAR);
        EXPECT_FLOAT_EQ(balls[size_t(n)]->m_X, float(n - 1));
    }
    // All three are released before the next frame, so that they leave the formation on the same
    // update.
    for (auto& b : balls)
        b->m_Wait = false;
    Frame();
    for (auto& b : balls)
        EXPECT_EQ(b->m_State, AI::AI_STATE_ACCEL1);
}

TEST_F(cChaseBulletClassesTest, LightningStrikeAtThePlayersRowStaysAndGoesAfterItsWaitAndRun) {
    const Ref<cChaseLightningStroke> strike = Make<cChaseLightningStroke>();
    ASSERT_NE(strike->EntryDirect(mm->transform(), 0, 0, 20), nullptr);
    mm->AddBullets(strike);
    const int32_t frames = FramesUntilGone(strike);
    EXPECT_FLOAT_EQ(strike->m_Z, 20.0f);
    // At 30 frames a second the wait is 45 frames and the 1.75 s run is 52.5, so the tolerance
    // also takes in the half frame.
    EXPECT_NEAR(frames, 45 + 52, 2) << "1.5 s of wait, then 1 / 0.8 + 0.5 = 1.75 s";
}

TEST_F(cChaseBulletClassesTest, NiceDodgeEmitterEmitsWhenItsWaitRunsOutAndGoesOnTheNextUpdate) {
    const Ref<cChaseBullet0000> emitter = Make<cChaseBullet0000>();
    ASSERT_NE(emitter->EntryDirect(mm->transform(), 0, 1, 20, 0.1f, 6.0f, 3), nullptr);
    EXPECT_EQ(emitter->GetObject()->name(), System::String(u"bullet0000"));
    EXPECT_EQ(emitter->ENERGY_PARTICLE, 3);
    EXPECT_FLOAT_EQ(emitter->ENERGY_NUM, 6.0f);
    mm->AddBullets(emitter);
    int32_t emittedAt = -1;
    // Stops at the first frame that shows the emitting state. That state lasts a single update, so
    // a check made only after the loop's ten frames would miss it. The index counts from 0.
    for (int f = 0; f < 10 && emittedAt < 0; ++f) {
        Frame();
        if (emitter->m_State == AI::AI_STATE_ACCEL1)
            emittedAt = f;
    }
    EXPECT_NEAR(emittedAt, 3, 1) << "0.1 s";
    Frame();
    EXPECT_EQ(emitter->m_State, AI::AI_STATE_NONE);
    // A wait of 0 counts as run out: the reward is not lost.
    const Ref<cChaseBullet0000> now = Make<cChaseBullet0000>();
    ASSERT_NE(now->EntryDirect(mm->transform(), 0, 1, 20, 0, 1, 1), nullptr);
    now->UpdateEnemy(0, 20);
    EXPECT_EQ(now->m_State, AI::AI_STATE_ACCEL1);
}

TEST_F(cChaseBulletClassesTest, ARewardedDodgePlacesTheEmitterAtThePlayerWithTheDodgesPoints) {
    // Puts the last rewarded dodge far enough back that the limit of one a second does not refuse
    // this one.
    mm->m_niceDodgeTime = -10;
    mm->incNiceDodgeCount(true, false);
    ASSERT_FALSE(mm->GetBullets().empty());
    // The emitter was put in the list by incNiceDodgeCount itself, so it is the last entry. The
    // cast gives null if another kind of projectile stands there.
    const auto* emitter = dynamic_cast<cChaseBullet0000*>(mm->GetBullets().back().Get());
    ASSERT_NE(emitter, nullptr);
    EXPECT_FLOAT_EQ(emitter->ENERGY_NUM, Tovrin1::GM::cBattleParam::GetLimitPointOfNice(true, false));
    EXPECT_EQ(emitter->ENERGY_PARTICLE, 4);
    EXPECT_FLOAT_EQ(emitter->m_X, mm->GetPlayerX());
    EXPECT_FLOAT_EQ(emitter->m_Y, 1.0f);
    EXPECT_FLOAT_EQ(emitter->m_WaitCount, 0.1f);
    const size_t count = mm->GetBullets().size();
    // A dodge of the other kind, with no time passed: both kinds share the one limit.
    mm->incNiceDodgeCount(false, true);
    EXPECT_EQ(mm->GetBullets().size(), count) << "at most one reward a second";
}

TEST_F(cChaseBulletClassesTest, HitFlashesLiveTwoPointOneSecondsAndTheBigOneSitsOnTheGround) {
    const Ref<cChaseBulletH001> small = Make<cChaseBulletH001>();
    const Ref<cChaseBulletH002> big = Make<cChaseBulletH002>();
    // Through the base's virtual entry, as the hit effect is made.
    cChaseEnemy& smallBase = *small;
    // Entry through the base reference reaches the flash's own code only while its EntryDirect
    // truly overrides the base's. The ground height of 0, in place of the 1.2 passed in, shows
    // that it does for the big one.
    cChaseEnemy& bigBase = *big;
    ASSERT_NE(smallBase.EntryDirect(mm->transform(), 0, 1.2f, 30), nullptr);
    ASSERT_NE(bigBase.EntryDirect(mm->transform(), 0, 1.2f, 30), nullptr);
    EXPECT_FLOAT_EQ(small->m_Y, 1.2f);
    EXPECT_FLOAT_EQ(big->m_Y, 0.0f);
    mm->AddBullets(small);
    const int32_t frames = FramesUntilGone(small);
    EXPECT_NEAR(frames, 1 + 63, 1) << "the appearing frame, then 2.1 s";
}

TEST_F(cChaseBulletClassesTest, SoundCarrierOfAnEnemyPlayingNothingEndsOnItsFirstUpdate) {
    const Ref<cChaseEnemy> enemy = MakeRef<cChaseEnemy>();
    // The enemy has an object with a child but no sound playing, so the carrier has nothing to
    // wait for. Its name is DeadSe_ followed by the enemy object's name.
    enemy->m_Object = GameObject::Create(u"enemy007_01");
    GameObject::Create(u"loop")->transform()->set_parent(enemy->m_Object->transform());
    enemy->m_X = 1;
    enemy->m_Z = 33;
    const Ref<cChaseBulletSE> carrier = Make<cChaseBulletSE>();
    ASSERT_NE(carrier->EntryDirect(mm->transform(), enemy), nullptr);
    EXPECT_EQ(carrier->GetObject()->name(), System::String(u"DeadSe_enemy007_01"));
    EXPECT_FLOAT_EQ(carrier->m_Z, 33.0f);
    mm->AddBullets(carrier);
    Frame();
    EXPECT_EQ(carrier->GetObject(), nullptr);
    // No live enemy object: nothing is made.
    enemy->m_Object = nullptr;
    EXPECT_EQ(Make<cChaseBulletSE>()->EntryDirect(mm->transform(), enemy), nullptr);
}

TEST_F(cChaseBulletClassesTest, WarpFlashIsPulledTowardThePlayerAndTackleHitFollowsTheBoss) {
    const Ref<cChaseBulletE0231> warp = Make<cChaseBulletE0231>();
    const float px = mm->GetPlayerX();
    ASSERT_NE(warp->EntryDirect(mm->transform(), 2, 1, 40), nullptr);
    // The flash stands nine tenths of the way from the player to the given x, and 1.5 nearer in z.
    // With the player at x 0 it would be at 1.8.
    EXPECT_FLOAT_EQ(warp->m_X, px + 0.9f * (2 - px));
    EXPECT_FLOAT_EQ(warp->m_Z, 38.5f);
    mm->AddBullets(warp);
    EXPECT_NEAR(FramesUntilGone(warp), 90, 1) << "3 s";

    // Has to run before set_ChaseBoss below: without a boss on the stage the entry makes nothing
    // and returns null.
    EXPECT_EQ(Make<cChaseBulletE0245>()->EntryDirect(mm->transform(), 0, 0, 2, nullptr), nullptr) << "no boss";
    const Ref<cChaseEnemy> boss = MakeRef<cChaseEnemy>();
    boss->m_X = 1;
    boss->m_Z = 5;
    mm->set_ChaseBoss(boss);
    const Ref<cChaseBulletE0245> tackle = Make<cChaseBulletE0245>();
    ASSERT_NE(tackle->EntryDirect(mm->transform(), 0.5f, 0.2f, 2, nullptr), nullptr);
    // The x passed in is an offset from the boss: 1 + 0.5. The z adds up the offset 2, the stage's
    // boss distance and the boss's own 5.
    EXPECT_FLOAT_EQ(tackle->m_X, 1.5f);
    EXPECT_FLOAT_EQ(tackle->m_Z, 2 + mm->GetBossZ() + 5);
    mm->AddBullets(tackle);
    // Moved before the first update to show that this update leaves the place alone; following
    // would have given 2.5.
    boss->m_X = 2;
    Frame();
    EXPECT_FLOAT_EQ(tackle->m_X, 1.5f) << "the first update only starts its clock";
    boss->m_X = -1;
    Frame();
    // The offset of 0.5 is kept: -1 + 0.5.
    EXPECT_FLOAT_EQ(tackle->m_X, -0.5f) << "follows the boss";
    // Takes the boss made by this test off the stage before the fixture is torn down.
    mm->set_ChaseBoss(nullptr);
}

// 029's charge effect has its 2 s on the clock from its entry, so a fresh one can be killed: its first update only
// switches its state, the next ends it.
TEST_F(cChaseBulletClassesTest, TheChargeEffectIsTimedFromItsEntry) {
    const Ref<cChaseBulletE0294> charge = Make<cChaseBulletE0294>();
    ASSERT_NE(charge->EntryDirect(mm->transform(), 0, 0.88f, 20), nullptr);
    EXPECT_FLOAT_EQ(charge->m_WaitCount, 2.0f);
    EXPECT_EQ(charge->m_State, cChaseEnemy::eAIState::AI_STATE_APPEAR);
    // Killed before it has had any update, which is the earliest case: the effect still passes
    // through its switching update and ends on the one after.
    charge->Kill();
    mm->AddBullets(charge);
    Frame();
    EXPECT_NE(charge->GetObject(), nullptr) << "the first update only switches the state";
    Frame();
    EXPECT_EQ(charge->GetObject(), nullptr);
    const Ref<cChaseBulletE0294> whole = Make<cChaseBulletE0294>();
    ASSERT_NE(whole->EntryDirect(mm->transform(), 0, 0.88f, 20), nullptr);
    mm->AddBullets(whole);
    // One switching frame and then 60 frames for the 2 s, which do not begin to run down until the
    // state has switched.
    EXPECT_NEAR(FramesUntilGone(whole), 61, 1) << "2 s after the switching update";
}

} // namespace ChaseStageTests
