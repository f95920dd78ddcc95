// Boss 032's pieces that its trace does not pin down: the stage tunings of the ring and the rushes as tables (a ring
// count below 1 takes the whole block's defaults), the ring's points, the pillar that refuses another boss, the
// pillar's live phase that lands exactly on 0, and the killing hit in the middle of the close combat, which gives the
// player's steering and the normal view back.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossCameraHook.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss032.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace BossTests {

using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

void StageVariables() {
    InstallBossVariables(18);
}

std::vector<std::string> Boss032Templates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/Eff_Boss006_Type003_";
    std::vector<std::string> files;
    for (const char* f : {"HeadAttack_00", "HeadAttack_01", "Attack_00", "ThunderPillar_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

} // namespace

class cBoss032Test : public BossTest {};

TEST_F(cBoss032Test, TheRingAndTheRushesReadTheirStageTuningsAsBlocks) {
    StageVariables();
    const Obj<cBoss032Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss032Behaviour>();
    struct Ring {
        const char* what;
        float count, gap, radius;
        int32_t num;
        float interval, r, slipRate, slipTime;
    } rings[] = {
        {"0: every default", 0, 0.5f, 3, 5, 0.2f, 8, 70, 10},
        {"0.5 truncates below 1: every default", 0.5f, 0.5f, 3, 5, 0.2f, 8, 70, 10},
        {"2.9 truncates to 2, the others read", 2.9f, 0.5f, 3, 2, 0.5f, 3, 0, 0.01f},
        {"40 clamped to 16, the gap and radius to their ranges", 40, 5, 100, 16, 1, 20, 0, 0.01f},
    };
    for (const Ring& c : rings) {
        cMakeMap::SetStageParam(K::BOSSVAR_002, c.count);
        cMakeMap::SetStageParam(K::BOSSVAR_003, c.gap);
        cMakeMap::SetStageParam(K::BOSSVAR_004, c.radius);
        beh->TuneAtkB();
        EXPECT_EQ(beh->ATK_B_EF_NUM, c.num) << c.what;
        EXPECT_NEAR(beh->ATK_B_EF_INTERVAL, c.interval, 1e-6f) << c.what;
        EXPECT_NEAR(beh->ATK_B_EF_RADIUS, c.r, 1e-6f) << c.what;
        EXPECT_NEAR(beh->ATK_B_SLIP_RATE, c.slipRate, 1e-6f) << c.what;
        EXPECT_NEAR(beh->ATK_B_SLIP_TIME, c.slipTime, 1e-6f) << c.what;
    }
    EXPECT_NEAR(beh->ATK_B_POS_Z, 28.0f, 1e-4f) << "drawn between its two equal bounds";

    struct Rush {
        const char* what;
        float speed, count, pause;
        float expectSpeed;
        int32_t expectCount;
        float expectPause, camera;
    } rushes[] = {
        {"speed 0: 3 rushes of 1 s at 5 with 2 s pauses, 14 s of camera", 0, 9, 9, 5, 3, 2, 14},
        {"9 rushes clamped to 5", 5, 9, 2, 5, 5, 2, 2 + 5 * 4},
        {"one rush, the pause and speed clamped", 40, 1, 0, 20, 1, 0.01f, 2 + 1 * (0.5f + 0.01f)},
    };
    for (const Rush& c : rushes) {
        cMakeMap::SetStageParam(K::BOSSVAR_005, c.speed);
        cMakeMap::SetStageParam(K::BOSSVAR_006, c.count);
        cMakeMap::SetStageParam(K::BOSSVAR_007, c.pause);
        beh->TuneAtkC();
        EXPECT_NEAR(beh->ATK_C_RUSH_SPEED, c.expectSpeed, 1e-6f) << c.what;
        EXPECT_EQ(beh->ATK_C_RUSH_NUM, c.expectCount) << c.what;
        EXPECT_NEAR(beh->ATK_C_WAIT3, c.expectPause, 1e-6f) << c.what;
        EXPECT_NEAR(beh->AtkCCameraTime(), c.camera, 1e-4f) << c.what;
    }
    cMakeMap::m_StageParam = nullptr;
}

// The ring's points in the near-miss metric: a lone pillar straight ahead of the boss (radius / 0.3 along the
// course), four of them a quarter apart with the second at the boss's right (radius / lane size across).
TEST_F(cBoss032Test, TheRingStandsEvenlyAboutTheBoss) {
    const Vector3 one = cBoss032Behaviour::RingOffset(0, 1, 8);
    EXPECT_NEAR(one.x, 0, 1e-6f);
    EXPECT_NEAR(one.z, 8 / 0.3f, 1e-4f);
    const Vector3 second = cBoss032Behaviour::RingOffset(1, 4, 8);
    EXPECT_NEAR(second.x, 8 / cMakeMap::GetLaneSize(), 1e-4f);
    EXPECT_NEAR(second.z, 0, 1e-4f);
    const Vector3 third = cBoss032Behaviour::RingOffset(2, 4, 8);
    EXPECT_NEAR(third.z, -8 / 0.3f, 1e-3f);
}

// The ring's offsets scale sin and cos by the radius in lanes (radius / lane size) and in course units (radius / 0.3),
// each taken first: rows where (sin x radius) / lane size comes out a bit apart in single precision.
TEST_F(cBoss032Test, TheRingScalesTheAngleByTheRadiusInLanes) {
    struct Row {
        int32_t i, n;
    } rows[] = {{1, 5}, {2, 5}, {1, 3}, {5, 7}};
    for (const Row& r : rows) {
        const float angle = float(r.i) * 6.2831855f / float(r.n);
        const float sx = 8.0f / cMakeMap::GetLaneSize(), sz = 8.0f / 0.3f;
        const Vector3 at = cBoss032Behaviour::RingOffset(r.i, r.n, 8);
        EXPECT_EQ(at.x, std::sin(angle) * sx) << r.i << " of " << r.n;
        EXPECT_EQ(at.z, std::cos(angle) * sz) << r.i << " of " << r.n;
    }
}

TEST_F(cBoss032Test, APillarRefusesAnotherBoss) {
    // Under boss 001 the pillar would read another class's fields: nothing is made.
    StartBossStage();
    {
        const Ref<Tovrin1::Chase::cChaseBullet0322> pillar =
            MakeRef<Tovrin1::Chase::cChaseBullet0322>(mm->gameObject());
        EXPECT_EQ(pillar->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
        EXPECT_EQ(pillar->GetObject(), nullptr);
    }
}

class cBoss032StageTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        bossNumber = 32;
        RegisterFlyerPrefab(Boss032Templates());
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 30;
        StartBossStage();
        beh = mm->GetBossBehaviour().As<cBoss032Behaviour>();
        ASSERT_NE(beh, nullptr);
    }
    Obj<cBoss032Behaviour> beh;
};

TEST_F(cBoss032StageTest, APillarsLiveCountEndsWhenItsPhaseLandsOnZero) {
    beh->m_BulletNum = 0;
    const Ref<Tovrin1::Chase::cChaseBullet0322> pillar = MakeRef<Tovrin1::Chase::cChaseBullet0322>(mm->gameObject());
    pillar->LIFE_TIME = 1.0f / 60.0f; // one frame exactly
    ASSERT_NE(pillar->EntryDirect(mm->transform(), 0, 3.0f, 60), nullptr);
    EXPECT_EQ(pillar->m_Y, 0.0f) << "the pillar stands on the road";
    EXPECT_EQ(beh->m_BulletNum, 1);
    mm->AddBullets(pillar);
    Step(1.0 / 60.0);
    EXPECT_EQ(beh->m_BulletNum, 0) << "its strike is over, though it still fades";
    EXPECT_NE(pillar->GetObject(), nullptr);
}

// The fault of the close combat: a killing hit while the view looks back left the steering turned by 180 degrees
// for good. The death gives the steering back with the normal view, and only that: the player's other settings,
// which the close combat never touches, stay as they became meanwhile.
TEST_F(cBoss032StageTest, AKillingHitInTheCloseCombatGivesTheSteeringAndTheViewBack) {
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const Vector3 rotateX = player->SteerInputRotateX;
    beh->SetAction(cBossBehaviour::eAction::ACTION_ATTACK_C);
    bool turned = false;
    for (int i = 0; i < 60 * 20 && !turned; ++i) {
        SetBossDistance(40);
        Step(1.0 / 30.0);
        turned = beh->m_curRate > 0.9f;
    }
    ASSERT_TRUE(turned) << "the camera turned back in the close combat";
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, *beh));
    EXPECT_LT(player->SteerInputRotateX.x, -0.5f);
    // What the player's own coroutines may change meanwhile.
    const float laneScale = player->SteerLaneScale * 0.5f;
    const bool sliding = !player->ExecGoodSlidingOk;
    player->SteerLaneScale = laneScale;
    player->ExecGoodSlidingOk = sliding;
    beh->ExecDamage(1000, 0);
    Step(1.0 / 30.0);
    EXPECT_EQ(beh->m_Action, cBossBehaviour::eAction::ACTION_DEAD);
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateX, rotateX), 0, 1e-5f) << "the steering straight again";
    EXPECT_FALSE(cBossCameraHook::IsInstalled(*mm, *beh)) << "the normal view back";
    EXPECT_FALSE(static_cast<bool>(camera->func1));
    EXPECT_EQ(player->SteerLaneScale, laneScale);
    EXPECT_EQ(player->ExecGoodSlidingOk, sliding);
}

// The close combat's camera function: its view leans with the rider's steering (-25 degrees at full steer) at the
// blend's start and on its last call, and it runs a quake down itself on top of the quake's own count in its shake.
TEST_F(cBoss032StageTest, TheCloseCombatsCameraLeansWithTheSteeringAndRunsTheQuakeDown) {
    const cBossOrbitFields path{beh->m_index, beh->m_CameraSPos, beh->m_CameraSAng, beh->sum, beh->m_totalSum,
                                beh->m_Back};
    ASSERT_TRUE(cBossCameraHook::BuildOrbit(*mm, path, 1.0f, Vector3(-2, 0, 3), 15.0f, Vector3(0, 1, 6), 10.0f, 16));
    const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(player, nullptr);
    beh->m_curRate = 0;
    for (const float steer : {0.0f, 0.8f, -1.0f}) {
        player->SteerInputOld = steer;
        const TavroEngine::Quaternion expected = TavroEngine::Quaternion::Euler(camera->CameraPitchOld, 0, -25.0f * steer);
        mm->set_BossCamera(5.0f);
        EXPECT_TRUE(beh->CameraFuncC());
        EXPECT_NEAR(TavroEngine::Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f)
            << "steer " << steer;
        mm->set_BossCamera(0.0f);
        EXPECT_FALSE(beh->CameraFuncC());
        EXPECT_NEAR(TavroEngine::Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f)
            << "steer " << steer << ", the last call";
    }
    player->SteerInputOld = 0;
    Step(1.0 / 30.0); // the frame time the camera function counts with
    mm->set_BossCamera(5.0f);
    mm->set_QuakeCamera(1.0f);
    beh->CameraFuncC();
    EXPECT_NEAR(mm->get_QuakeCamera(), 1.0f - 2.0f / 30.0f, 1e-4f) << "two counts a frame";
}


// The death leaves a rolling zone and a barrier that are up as they are: both are children of the falling body.
// The stand camera's parent follows the player's forward offset, (0, 0.05, -0.3) times it: through the boss's own
// follow, and after every frame of the close combat's camera, its last call (when the normal view comes back)
// included. Left behind, the view stays where an earlier offset put it while the rider moves on.
TEST_F(cBoss032StageTest, TheCloseCombatsCameraBringsTheStandParentAlong) {
    const cBossOrbitFields path{beh->m_index, beh->m_CameraSPos, beh->m_CameraSAng,
                                beh->sum,     beh->m_totalSum,   beh->m_Back};
    ASSERT_TRUE(cBossCameraHook::BuildOrbit(*mm, path, 1.0f, Vector3(-2, 0, 3), 15.0f, Vector3(0, 1, 6), 10.0f, 16));
    const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(player, nullptr);
    const Obj<TavroEngine::Transform> parent = stand->transform()->parent();
    ASSERT_NE(parent, nullptr);
    beh->m_curRate = 0.5f;
    // The follow itself (time -1: no frame), a frame on the path, and the last call.
    for (const auto& [oz, time] : {std::pair{2.0f, -1.0f}, std::pair{4.0f, 5.0f}, std::pair{-3.0f, 0.0f}}) {
        player->PlayerOffsetZ = oz;
        parent->set_localPosition(Vector3(9, 9, 9));
        if (time < 0) {
            beh->UpdateStandCameraParentPosition();
        } else {
            mm->set_BossCamera(time);
            EXPECT_EQ(beh->CameraFuncC(), time > 0);
        }
        EXPECT_NEAR(Vector3::Distance(parent->localPosition(), Vector3(0, 0.05f * oz, -0.3f * oz)), 0, 1e-5f)
            << "time " << time;
    }
}

TEST_F(cBoss032StageTest, TheDeathLeavesTheRollingZoneAndTheBarrierOnTheBody) {
    const Obj<GameObject> zone = GameObject::Create(u"zone"), barrier = GameObject::Create(u"barrier");
    zone->transform()->set_parent(beh->transform());
    barrier->transform()->set_parent(beh->transform());
    beh->m_NearRollingAttack = zone;
    beh->m_BarrierObj = barrier;
    beh->ExecDamage(1000, 0);
    Step(1.0 / 30.0);
    ASSERT_EQ(beh->m_Action, cBossBehaviour::eAction::ACTION_DEAD);
    EXPECT_EQ(beh->m_NearRollingAttack, zone);
    EXPECT_NE(zone, nullptr) << "the zone is not destroyed";
    EXPECT_EQ(beh->m_BarrierObj, barrier);
    EXPECT_NE(barrier, nullptr) << "the barrier is not destroyed";
}

// Attack D's rolling zone goes only at ATK_D_CL_TIME2 of the swoop's clock: timed past the clock's end it stays on
// after the attack, and the next attack D makes its own beside it.
TEST_F(cBoss032StageTest, ARollingZoneTimedPastTheSwoopStaysOn) {
    const Obj<GameObject> saved = cBoss032Behaviour::m_NearRollingAttack_00Org;
    cBoss032Behaviour::m_NearRollingAttack_00Org = GameObject::Create(u"rolling");
    beh->ATK_D_CL_TIME2 = 100;
    const auto swoop = [&] {
        beh->StopAllCoroutines();
        beh->m_NextAction = beh->m_Action = cBossBehaviour::eAction::ACTION_ATTACK_D;
        beh->StartCoroutine(beh->ActionTypeAtkD());
        for (int f = 0; f < 30 * 10 && beh->m_ActionRunning && beh->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_D;
             ++f) {
            SetBossDistance(40);
            Step(1.0 / 30.0);
        }
        return beh->m_NearRollingAttack;
    };
    const Obj<GameObject> first = swoop();
    EXPECT_NE(first, nullptr) << "the first zone outlives its attack";
    const Obj<GameObject> second = swoop();
    EXPECT_NE(first, nullptr) << "the second attack leaves the first zone";
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    cBoss032Behaviour::m_NearRollingAttack_00Org = saved;
}

// The close combat samples its camera path into the boss's own fields (positions, angles and arc lengths of one
// count, the total the last sum) and walks them there: the view at its end stands on the last sample, on its way back.
TEST_F(cBoss032StageTest, TheCloseCombatWalksItsCameraPathInItsOwnFields) {
    beh->SetAction(cBossBehaviour::eAction::ACTION_ATTACK_C);
    for (int i = 0; i < 60 * 20 && beh->m_curRate < 1.0f; ++i) {
        SetBossDistance(40);
        Step(1.0 / 30.0);
    }
    ASSERT_GE(beh->m_curRate, 1.0f) << "the camera reached the path's end";
    Step(1.0 / 30.0);
    ASSERT_NE(beh->m_CameraSPos, nullptr);
    ASSERT_NE(beh->m_CameraSAng, nullptr);
    ASSERT_NE(beh->sum, nullptr);
    const int32_t n = beh->m_CameraSPos->Count();
    ASSERT_GE(n, 2);
    EXPECT_EQ(beh->m_CameraSAng->Count(), n);
    ASSERT_EQ(beh->sum->Length(), n);
    EXPECT_EQ((*beh->sum)[n - 1], beh->m_totalSum);
    EXPECT_GT(beh->m_totalSum, 0.0f);
    EXPECT_TRUE(beh->m_Back);
    EXPECT_EQ(beh->m_index, n - 1);
}

// The killing hit sounds like any other unflagged hit; a flagged one is silent.
TEST_F(cBoss032StageTest, TheKillingHitPlaysTheHitSoundUnlessFlagged) {
    static std::vector<std::string> started;
    Tovrin1::Chase::ChaseSoundTrace::sink = [](std::string_view name) { started.emplace_back(name); };
    for (const int32_t flag : {1, 0}) {
        TearDown();
        SetUp();
        const Obj<GameObject> sounds = GameObject::Create(u"sounds");
        GameObject::Create(beh->SE_SWORD_HIT)->transform()->set_parent(sounds->transform());
        ASSERT_NE(beh->m_SeBody, nullptr);
        Obj<cChaseAudioClip> list = beh->m_SeBody->GetComponent<cChaseAudioClip>();
        if (list == nullptr)
            list = beh->m_SeBody->AddComponent<cChaseAudioClip>();
        list->m_ReferAudioObj = sounds;
        started.clear();
        beh->ExecDamage(1000, flag);
        EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_DEAD);
        EXPECT_EQ(std::count(started.begin(), started.end(), "se_sword_hit_02"), flag == 0 ? 1 : 0) << "flag " << flag;
    }
    Tovrin1::Chase::ChaseSoundTrace::sink = nullptr;
}

// Attack E's barrier takes its time from the timer field when it comes up and again for its life: a second attack E
// in the barrier's delay that set the field gives its time to the first barrier.
TEST_F(cBoss032StageTest, TheBarrierReadsItsTimerWhenItComesUp) {
    const Obj<GameObject> saved = cBoss032Behaviour::m_MBarrier_00Org;
    cBoss032Behaviour::m_MBarrier_00Org = GameObject::Create(u"mbarrier");
    beh->StopAllCoroutines();
    beh->ATK_E_EF_TIME1 = 1.0f;
    beh->ATK_E_EF_FADE = 0.5f;
    cChasePlayer::set_BossMBarrierCount(0);
    beh->StartCoroutine(beh->ActionTypeAtkE());
    EXPECT_EQ(beh->ATK_E_TIMER, 15.0f) << "no stage value: 15";
    for (int i = 0; i < 15; ++i)
        Step(1.0 / 30.0);
    EXPECT_EQ(cChasePlayer::get_BossMBarrierCount(), 0.0f) << "still in its delay";
    beh->ATK_E_TIMER = 2.0f; // as a second attack E would set it
    int frames = 0;
    for (; frames < 30 * 30 && cChasePlayer::get_BossMBarrierCount() == 0; ++frames)
        Step(1.0 / 30.0);
    EXPECT_EQ(cChasePlayer::get_BossMBarrierCount(), 2.0f);
    ASSERT_NE(beh->m_BarrierObj, nullptr);
    for (frames = 0; frames < 30 * 30 && beh->m_BarrierObj != nullptr; ++frames)
        Step(1.0 / 30.0);
    EXPECT_NEAR(frames / 30.0, 2.5, 0.1) << "its life of 2 s and the fade";
    cBoss032Behaviour::m_MBarrier_00Org = saved;
}

// The close combat ends with the steering turned straight by its own turn back, and leaves the rest of the player's
// settings as they became meanwhile.
TEST_F(cBoss032StageTest, TheCloseCombatLeavesWhatThePlayerSettingsBecameMeanwhile) {
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const Vector3 rotateX = player->SteerInputRotateX;
    beh->SetAction(cBossBehaviour::eAction::ACTION_ATTACK_C);
    bool started = false, changed = false, toggled = false;
    for (int i = 0; i < 30 * 60; ++i) {
        SetBossDistance(40);
        Step(1.0 / 30.0);
        started = started || (beh->m_ActionRunning && beh->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_C);
        if (started && !changed && beh->m_curRate > 0.5f) {
            toggled = player->ExecGoodSlidingOk = !player->ExecGoodSlidingOk;
            changed = true;
        }
        if (changed && beh->m_Action != cBossBehaviour::eAction::ACTION_ATTACK_C)
            break;
    }
    ASSERT_TRUE(changed);
    ASSERT_NE(beh->m_Action, cBossBehaviour::eAction::ACTION_ATTACK_C) << "the close combat ended";
    EXPECT_FALSE(beh->m_PlayerHold.Held());
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateX, rotateX), 0, 1e-4f) << "the steering straight";
    EXPECT_EQ(player->ExecGoodSlidingOk, toggled) << "the change made during the attack stands";
}

} // namespace BossTests
