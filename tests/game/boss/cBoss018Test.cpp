// Boss 018's tables (the fan's yaws, the spark's yaw wrap and sub-steps, the pass's blend, the dodge grading, the
// stage tunings' defaults and clamps) and its faults: a volley that brings no bit still ends, a killing hit in the
// side pass gives the steering back with the view (the height stays for the fall), one in the laser takes the laser
// and its loop away, an aborted pass gives everything back, and the projectiles that read the boss refuse another
// boss. A death in the volley leaves the camera's aim and the muzzle as they were.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossForms.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss018.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using A = cBossBehaviour::eAction;
using K = eStageParamKind;
namespace C = Tovrin1::Chase;

namespace {

std::vector<std::string> Effects018(bool withMuzzle) {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/Eff_Boss009_Type002_";
    std::vector<std::string> files;
    for (const char* f : {"BitMuzzle_01", "Attack02_01", "Attack02_02", "Attack03_03", "Attack04_02", "SaveLaserGun_00",
                          "LaserGun_00", "Bit_00", "BitBurst_00", "Attack02_03", "Attack03_01", "Attack03_02", "Bomb",
                          "Attack04_01", "Attack05_01", "BitBurstSign_00"})
        files.push_back(path + f + ".prefab");
    if (withMuzzle)
        files.push_back(path + "BitMuzzle_00.prefab");
    return files;
}

// The stage's BOSSVAR_001 to _020 records (0 unless given).
void StageVariables018(std::initializer_list<std::pair<K, float>> values) {
    InstallBossVariables(20, values);
}

IEnumerator Failing018() {
    co_yield nullptr;
    throw std::runtime_error("a part went missing");
}

} // namespace

class cBoss018Test : public BossTest {
protected:
    void TearDown() override {
        cMakeMap::m_StageParam = nullptr;
        BossTest::TearDown();
    }
    // `without`: a template left out of the registered set (the test registers its own).
    void StartBoss018(bool withMuzzle = true, const std::string& without = "") {
        bossNumber = 18;
        std::vector<std::string> files = Effects018(withMuzzle);
        std::erase_if(files, [&](const std::string& f) { return !without.empty() && f.ends_with(without); });
        RegisterFlyerPrefab(files);
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 30;
        StartBossStage();
        beh = mm->GetBossBehaviour().As<cBoss018Behaviour>();
        ASSERT_NE(beh, nullptr);
    }
    // Runs the action until `until` holds or it ends; answers whether `until` held.
    template <class F> bool RunAction(A action, F until, int frames = 30 * 40) {
        beh->SetAction(action);
        bool started = false;
        for (int i = 0; i < frames; ++i) {
            SetBossDistance(40);
            Step(1.0 / 30.0);
            started = started || (beh->m_Action == action && beh->m_ActionRunning);
            if (started && until())
                return true;
            if (started && !beh->m_ActionRunning)
                return false;
        }
        return false;
    }
    Obj<cBoss018Behaviour> beh;
};

TEST_F(cBoss018Test, TheFansYawsTheSparksWrapAndSubSteps) {
    struct Fan {
        int32_t n;
        std::vector<float> yaws;
    } fans[] = {{1, {0}}, {2, {0, 120}}, {3, {-60, 0, 60}}, {4, {-40, 0, 40, 80}}};
    for (const Fan& f : fans)
        for (int32_t i = 0; i < f.n; ++i)
            EXPECT_NEAR(cBoss018Behaviour::FanYaw(0, 120, f.n, i), f.yaws[size_t(i)], 1e-4f) << f.n << " " << i;
    EXPECT_FLOAT_EQ(cBoss018Behaviour::SparkYaw(380), 20);
    EXPECT_FLOAT_EQ(cBoss018Behaviour::SparkYaw(360), 0);
    EXPECT_FLOAT_EQ(cBoss018Behaviour::SparkYaw(-30), -30);
    EXPECT_EQ(C::cChaseBullet0187::SubSteps(0.05f), 3);
    EXPECT_EQ(C::cChaseBullet0187::SubSteps(0.03f), 1);
    EXPECT_EQ(C::cChaseBullet0187::SubSteps(0.01f), 1);
    EXPECT_EQ(C::cChaseBullet0187::SubSteps(1.0f / 30), 2);
}

// The dodge grading (margin 2): 2.0 is cool, 2.01 and the untouched 10000 plain, a hit (0) nothing.
TEST_F(cBoss018Test, TheDodgeIsGradedByTheNearestApproach) {
    StartBoss018();
    struct Case {
        float distance;
        int32_t plain, cool;
    } cases[] = {{2.0f, 0, 1}, {2.01f, 1, 0}, {10000.0f, 1, 0}, {0.0f, 0, 0}, {0.5f, 0, 1}};
    for (const Case& c : cases) {
        beh->m_Dodges = beh->m_CoolDodges = 0;
        beh->m_DistanceMin = c.distance;
        beh->Grade(2.0f);
        EXPECT_EQ(beh->m_Dodges, c.plain) << c.distance;
        EXPECT_EQ(beh->m_CoolDodges, c.cool) << c.distance;
    }
}

// The pass's blend over 8 s: up over the first 2 s, held, down over the last 2; a very short pass lets the rise win.
TEST_F(cBoss018Test, ThePassBlendsInHoldsAndBlendsOut) {
    const Obj<cBoss018Behaviour> b = GameObject::Create(u"boss")->AddComponent<cBoss018Behaviour>();
    b->ATK_D_WAIT1 = 8;
    struct Case {
        float t, current, expect;
    } cases[] = {{0, 0, 0}, {1, 0, 0.5f}, {2.0f, 0.9f, 1}, {4, 0.8f, 0.8f}, {7, 1, 0.5f}, {8, 1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(b->PassRate(c.t, 1.0f / 30, c.current), c.expect, 1e-5f) << c.t;
    b->ATK_D_WAIT1 = 3;
    EXPECT_NEAR(b->PassRate(1.5f, 1.0f / 30, 0), 0.75f, 1e-5f) << "the rise wins while the clock is below 2 s";
}

// The stage tunings: none set gives every default (A 0.3 s, scale 1, 3 s; B 5, 1, 120, 3 shots, 3 s; E 2, 1, 100,
// 3 sparks, 0.5 s, 1, 10 s); a count of 0.5 truncates to 0 and is clamped to 1 shot, 25 to 10.
TEST_F(cBoss018Test, TheStageTuningsFallBackAndClamp) {
    StartBoss018();
    StageVariables018({});
    const auto begin = [&](A action) {
        // Kept far, as RunAction keeps it: a boss left near picks its own close attack. The request is heard only
        // at that distance, so it is set first and asked again until the attack runs (a move the boss had begun
        // takes the request's place otherwise).
        for (int i = 0; i < 30 && !(beh->m_Action == action && beh->m_ActionRunning); ++i) {
            SetBossDistance(40);
            if (beh->m_Action != action)
                beh->SetAction(action);
            Step(1.0 / 30.0);
        }
        ASSERT_EQ(beh->m_Action, action);
    };
    begin(A::ACTION_ATTACK_A);
    EXPECT_FLOAT_EQ(beh->ATK_A_EF_INTERVAL, 0.3f);
    EXPECT_FLOAT_EQ(beh->ATK_A_EF_SCALE, 1.0f);
    EXPECT_FLOAT_EQ(beh->ATK_A_WAIT2, 3.0f);
    beh->StopAllCoroutines();
    beh->m_ActionRunning = false;
    begin(A::ACTION_ATTACK_E);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_SPEED, 2.0f);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_SCALE, 1.0f);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_ANGLE, 100.0f);
    EXPECT_EQ(beh->ATK_E_EF_NUM, 3);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_INTERVAL, 0.5f);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_LIMIT, 1.0f);
    EXPECT_FLOAT_EQ(beh->ATK_E_EF_LIFE, 10.0f);
    for (const auto& [count, shots] : {std::pair{0.0f, 3}, std::pair{0.5f, 1}, std::pair{25.0f, 10}}) {
        beh->StopAllCoroutines();
        beh->m_ActionRunning = false;
        StageVariables018({{K::BOSSVAR_004, count > 0 ? 4.0f : 0.0f}, {K::BOSSVAR_007, count}});
        begin(A::ACTION_ATTACK_B);
        EXPECT_EQ(beh->ATK_B_EF_NUM, shots) << count;
        EXPECT_FLOAT_EQ(beh->ATK_B_EF_SPEED, count > 0 ? 4.0f : 5.0f);
        EXPECT_FLOAT_EQ(beh->ATK_B_EF_FIRE_ANGLE, count > 0 ? 0.1f : 120.0f) << "the unset angle clamped to 0.1";
    }
}

// The hold of attack A waited on the bursts' count alone: a volley that brings no bit (here the bit muzzle is
// missing) held the boss until it died. It ends, nothing having come near: a plain dodge.
TEST_F(cBoss018Test, AVolleyWithoutBitsEnds) {
    StartBoss018(false);
    RunAction(A::ACTION_ATTACK_A, [] { return false; });
    EXPECT_FALSE(beh->m_ActionRunning) << "attack A ended";
    EXPECT_EQ(beh->m_Bits, 0);
    EXPECT_EQ(beh->m_Dodges, 1);
    EXPECT_EQ(beh->m_BulletNum, 0);
}

// Attack D's fault: a killing hit in the pass left the steering damped to 0, the lane change off and the sliding
// switched off for the rest of the run. The death leaves the pass's hook to run out its time with the view, the
// steering held as the last frame had it and the body rolled and low for the fall; the steering comes back with the
// normal view when the hook goes.
TEST_F(cBoss018Test, AKillingHitInThePassGivesTheSteeringBackWithTheView) {
    StartBoss018();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const float offsetZ = player->PlayerOffsetZ;
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_D, [&] { return beh->m_curRate >= 1.0f; }));
    EXPECT_NEAR(player->SteerInputScale.x, 0, 1e-5f);
    EXPECT_NEAR(player->SteerLaneScale, 0, 1e-5f);
    EXPECT_FALSE(player->ExecGoodSlidingOk);
    EXPECT_FLOAT_EQ(beh->m_Y, beh->ATK_D_POS_Y2) << "rolled and low over the road";
    EXPECT_NEAR(std::fabs(beh->m_X), beh->ATK_D_POS_X2, 1e-3f);
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh));
    beh->ExecDamage(1000, 0);
    Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh)) << "the hook runs on";
    EXPECT_NEAR(player->SteerLaneScale, 0, 1e-5f) << "the steering stays with the view";
    EXPECT_FLOAT_EQ(beh->m_Y, beh->ATK_D_POS_Y2) << "the fall plays from where the pass was";
    int frames = 0;
    while (cBossCameraHook::IsInstalled(*mm, *beh) && frames < 30 * 15) {
        Step(1.0 / 30.0);
        ++frames;
    }
    EXPECT_GT(frames, 30) << "the hook ran out its time";
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh));
    EXPECT_EQ(player->SteerInputScale.x, 1.0f);
    EXPECT_EQ(player->SteerLaneScale, 1.0f);
    EXPECT_EQ(player->PlayerOffsetZ, offsetZ);
    EXPECT_TRUE(player->ExecGoodSlidingOk);
}

// A death in the volley plays the boss out and turns nothing back: the camera's boss aim stays off as the attack set
// it, and the bit muzzle stays on the body.
TEST_F(cBoss018Test, ADeathInTheVolleyLeavesTheAimAndTheMuzzle) {
    StartBoss018();
    const Obj<cChaseCamera> cc = mm->get_ChaseCamera();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_A, [&] { return beh->m_RayObj != nullptr && cc->get_BossAim() == 0; }));
    const Obj<GameObject> muzzle = beh->m_RayObj;
    beh->ExecDamage(1000, 0);
    for (int i = 0; i < 20; ++i)
        Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_EQ(cc->get_BossAim(), 0.0f);
    EXPECT_NE(muzzle, nullptr);
    EXPECT_EQ(beh->m_RayObj, muzzle);
}

// The volley's bits leave from the muzzle's active attach points: a hidden one has no slot and sends no bit.
TEST_F(cBoss018Test, AHiddenAttachPointSendsNoBit) {
    StartBoss018();
    const auto points = cBoss018Behaviour::m_BitMuzzle_00Org->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < points->Length(); ++i)
        if ((*points)[i]->gameObject()->name() == System::String(u"Attach_RayBall_R_01"))
            (*points)[i]->gameObject()->SetActive(false);
    ASSERT_TRUE(
        RunAction(A::ACTION_ATTACK_A, [&] { return beh->rayAttach.size() == 8 && beh->rayAttach[0] != nullptr; }));
    EXPECT_EQ(beh->rayAttach[1], nullptr);
    EXPECT_NE(beh->rayAttach[5], nullptr);
    RunAction(A::ACTION_ATTACK_A, [] { return false; });
    EXPECT_EQ(beh->m_Bits, 5);
}

// The volley's closing muzzle is placed as the attack's own: an object already held there is left alone.
TEST_F(cBoss018Test, TheClosingMuzzleLeavesWhatWasHeld) {
    StartBoss018();
    const Obj<GameObject> earlier = GameObject::Create(u"earlier");
    beh->m_RayObj = earlier;
    IEnumerator closing = beh->ActionTypeAtkA3();
    ASSERT_TRUE(closing.MoveNext()); // its first wait
    ASSERT_TRUE(closing.MoveNext()); // placed, its second wait
    Step(1.0 / 30.0);
    EXPECT_NE(earlier, nullptr);
    EXPECT_NE(beh->m_RayObj, earlier);
    EXPECT_NE(beh->m_RayObj, nullptr);
}

// The action guard on 018: a pass ended by an error runs the standard ending and gives the steering and hook back.
TEST_F(cBoss018Test, TheGuardsEndingGivesThePassBack) {
    StartBoss018();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_D, [&] { return beh->m_curRate > 0.5f; }));
    IEnumerator guarded = cBossForms::Guarded(*beh, Failing018(), "ActionTypeAtkD");
    EXPECT_TRUE(guarded.MoveNext());
    EXPECT_FALSE(guarded.MoveNext()) << "the error ends the action";
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_EQ(player->SteerLaneScale, 1.0f);
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh));
    EXPECT_FALSE(beh->m_InPass);
}

// Attack F: the beam stands for its time and goes with the attack; a killing hit while it stands takes it away at
// once (it would hurt on through the fall).
TEST_F(cBoss018Test, TheLaserGoesWithItsAttackAndWithTheDeath) {
    StartBoss018();
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_F, [&] { return beh->m_Laser != nullptr; }));
    EXPECT_EQ(beh->m_Lasers, 1);
    RunAction(A::ACTION_ATTACK_F, [] { return false; });
    EXPECT_EQ(beh->m_Laser, nullptr);
    EXPECT_EQ(beh->m_LaserCharge, nullptr);
    EXPECT_EQ(beh->m_Dodges + beh->m_CoolDodges, 1) << "graded after the beam's time";
    ASSERT_TRUE(RunAction(A::ACTION_ATTACK_F, [&] { return beh->m_Laser != nullptr; }));
    beh->ExecDamage(1000, 0);
    Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
    EXPECT_EQ(beh->m_Laser, nullptr);
}

// Every projectile that reads boss 018's fields refuses to enter under another boss (nothing made, logged); the
// sign, which reads none, enters.
TEST_F(cBoss018Test, TheProjectilesRefuseAnotherBoss) {
    bossNumber = 17;
    RegisterFlyerPrefab(Effects018(true));
    StartBossStage();
    ASSERT_NE(mm->GetBossBehaviour().As<cBoss017Behaviour>(), nullptr);
    const Obj<GameObject> stage = mm->gameObject();
    const Obj<TavroEngine::Transform> parent = mm->transform();
    EXPECT_EQ(MakeRef<C::cChaseBullet0181>(stage)->EntryDirect(parent, Vector3(0, 40, 20), Vector3(0, 20, 20),
                                                               Vector3(0, -10, 20)),
              nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0182>(stage)->EntryDirect(parent, 0, 0, 20), nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0183>(stage)->EntryDirect(parent, 0, 2, 40, 0), nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0184>(stage)->EntryDirect(parent, 0, 2, 40), nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0185>(stage)->EntryDirect(parent, 0, 0, 40, 1), nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0186>(stage)->EntryDirect(parent, 0, 0, 40), nullptr);
    EXPECT_EQ(MakeRef<C::cChaseBullet0187>(stage)->EntryDirect(parent, 0, 2, 40, 0), nullptr);
    EXPECT_NE(MakeRef<C::cChaseBullet0188>(stage)->EntryDirect(parent, 0, 0, 20, 1), nullptr);
}

// The spark hangs for its straight time, then flies and turns toward the ground under the player; it holds its
// count until it is removed, its collider off from the fade on.
// The fan shot's height rate brings it to 0.3 at the player's row: one ahead of the row sinks, one entered behind it
// (moving away) rises at the same formula's rate, one with no speed keeps its height.
TEST_F(cBoss018Test, TheFanShotsHeightRateFollowsItsTimeToThePlayersRow) {
    StartBoss018();
    const float pz = mm->GetPlayerZ();
    struct Case {
        float dz, speed;
    } cases[] = {{20, 5}, {-5, 5}, {20, 0}};
    for (const Case& c : cases) {
        const Ref<C::cChaseBullet0183> shot = MakeRef<C::cChaseBullet0183>(mm->gameObject());
        shot->BULLET_SPEED = c.speed;
        ASSERT_NE(shot->EntryDirect(mm->transform(), 0, 2.0f, pz + c.dz, 0), nullptr);
        mm->AddBullets(shot);
        Step(1.0 / 30.0);
        const float t = c.dz / (c.speed * 10.0f);
        EXPECT_NEAR(shot->m_AddY, c.speed == 0 ? 0.0f : (0.3f - 2.0f) / t, 1e-3f) << c.dz;
    }
    EXPECT_EQ(C::cChaseBullet0183::LIFE_SPAN, 10.0f);
    EXPECT_EQ(C::cChaseBullet0182::LIFE_SPAN, 1.0f);
    EXPECT_EQ(C::cChaseBullet0184::LIFE_SPAN, 5.0f);
    EXPECT_EQ(C::cChaseBullet0186::LIFE_SPAN, 3.0f);
}

TEST_F(cBoss018Test, TheSparkHangsThenHomesAndReleasesItsCountOnce) {
    StartBoss018();
    beh->m_BulletNum = 0;
    const Ref<C::cChaseBullet0187> spark = MakeRef<C::cChaseBullet0187>(mm->gameObject());
    spark->LIFE_SPAN = 1.0f;
    ASSERT_NE(spark->EntryDirect(mm->transform(), 1.5f, 3.0f, 60.0f, 0), nullptr);
    mm->AddBullets(spark);
    EXPECT_EQ(beh->m_BulletNum, 1);
    Step(1.0 / 30.0); // the first update only sets the direction
    const float x0 = spark->m_X, z0 = spark->m_Z;
    for (int i = 0; i < 12; ++i)
        Step(1.0 / 30.0);
    EXPECT_EQ(spark->m_X, x0) << "hanging";
    EXPECT_EQ(spark->m_Z, z0);
    for (int i = 0; i < 10; ++i)
        Step(1.0 / 30.0);
    EXPECT_LT(spark->m_Z, z0) << "flying toward the player";
    EXPECT_LT(spark->m_X, x0) << "turning toward the player's lane";
    for (int i = 0; i < 60 && spark->GetObject() != nullptr; ++i)
        Step(1.0 / 30.0);
    EXPECT_TRUE(spark->m_Faded);
    EXPECT_EQ(spark->GetObject(), nullptr);
    EXPECT_EQ(beh->m_BulletNum, 0);
}

// Attack E end to end: three sparks, the count back at 0 once the last has gone, then the grading: a run the player
// rides through untouched counts a plain dodge; one in which the player is hit (here shielding, which the sparks'
// reset rule takes as a hit) counts nothing.
TEST_F(cBoss018Test, TheSparksAreGradedOnceTheLastHasGoneAndAHitCountsNothing) {
    StartBoss018();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    RunAction(
        A::ACTION_ATTACK_E, [] { return false; }, 30 * 40);
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_EQ(beh->m_Sparks, 3);
    EXPECT_EQ(beh->m_BulletNum, 0);
    EXPECT_EQ(beh->m_Dodges, 1);
    bool counted = false;
    RunAction(A::ACTION_ATTACK_E, [&] {
        player->BarrierWaitCount = 1.0f;
        counted = counted || beh->m_BulletNum > 0;
        return false;
    });
    EXPECT_TRUE(counted);
    EXPECT_EQ(beh->m_Sparks, 6);
    EXPECT_EQ(beh->m_Dodges, 1) << "the hit run counts no dodge";
    EXPECT_EQ(beh->m_CoolDodges, 0);
}

// A projectile whose template lacks the control child it turns or scales is refused at entry (what it made is
// destroyed, logged) instead of failing later in its updates.
TEST_F(cBoss018Test, AProjectileWithoutItsControlChildIsRefused) {
    const Obj<GameObject> bare = GameObject::Create(u"Eff_Boss009_Type002_Attack04_01");
    bare->transform()->set_position(Vector3(0, -2000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(
        "test_bare_wave", {{C::cChaseBullet0186::EFFPATH + C::cChaseBullet0186::kFiles[0], bare}});
    StartBoss018(true, "Attack04_01.prefab");
    ASSERT_EQ(C::cChaseBullet0186::m_EffOrg[0], bare);
    const size_t before = mm->GetBullets().size();
    const Ref<C::cChaseBullet0186> wave = MakeRef<C::cChaseBullet0186>(mm->gameObject());
    EXPECT_EQ(wave->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(wave->GetObject(), nullptr) << "what it made is gone";
    EXPECT_EQ(mm->GetBullets().size(), before);
}

// The burst sign keeps the map root's stage manager as its own from its spawn, even when it was made with an object
// that has none; the inherited one stays what its constructor found.
TEST_F(cBoss018Test, TheBurstSignTakesTheMapRootsStageAtSpawn) {
    StartBoss018();
    ASSERT_EQ(cMakeMap::get_MapRoot()->GetComponent<cMakeMap>(), mm);
    const Obj<GameObject> elsewhere = GameObject::Create(u"Elsewhere");
    const Ref<C::cChaseBullet0188> sign = MakeRef<C::cChaseBullet0188>(elsewhere);
    EXPECT_EQ(sign->m_MakeMap, nullptr);
    ASSERT_NE(sign->EntryDirect(mm->transform(), 0, 0, 20, 1), nullptr);
    EXPECT_EQ(sign->m_MakeMap, mm);
    EXPECT_EQ(static_cast<C::cChaseEnemy&>(*sign).m_MakeMap, nullptr);
}

} // namespace BossTests
