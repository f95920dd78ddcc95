// The target mark's life; good and best slides (pre-wait, the enemy window, the gate, the turn by lane, the time
// scale and camera over the run); the sword signal by speed level; the air-speed zoom; the slide effects.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChaseMark.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/gui3d/OfflineSound.h"

#include <cmath>

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseMark;

Obj<GameObject> Template(const std::string& path, const char* name) {
    const Obj<GameObject> prefab = GameObject::Create(System::String::FromUTF8(name));
    prefab->transform()->set_position(Vector3(0, -100, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_" + path, {{path, prefab}});
    return prefab;
}

class cChasePlayerSlidesTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
        cChaseMark::unload();
    }
    void TearDown() override {
        cChaseMark::unload();
        TavroEngine::Time::set_timeScale(1.0f);
        cChasePlayer::m_Sword_Org.fill(nullptr);
        cChasePlayer::m_AirSpeed_Org = {};
        ChaseStageTest::TearDown();
    }
    // A running stage with both sides standing, so the race does not end under the test.
    Obj<cChasePlayer> Player() {
        BuildStage(true);
        Step();
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.player.hp = battle.player.hpMax = 1000;
        battle.enemy.hp = 1000;
        return mm->get_ChasePlayer();
    }
    // A plain enemy at course distance z, with hit points and an object.
    Ref<cChaseEnemy> Enemy(float z, int64_t hp = 10, bool disappear = false) {
        const auto e = MakeRef<cChaseEnemy>();
        e->m_Object = GameObject::Create("enemy");
        e->m_Z = z;
        e->m_HP = hp;
        e->m_Disappear = disappear;
        return e;
    }
};

TEST_F(cChasePlayerSlidesTest, ANewMarkSendsTheOldAwayAndEachGoesBackToThePoolOnce) {
    Template(cChaseMark::TEMPLATE_PATH, "Eff_Mark_00");
    BuildStage(true);
    Step();
    const auto first = MakeRef<cChaseMark>(mm->gameObject());
    ASSERT_NE(first->EntryDirect(mm->transform(), 1.0f, 0, 30), nullptr);
    mm->AddBullets(first);
    EXPECT_EQ(first->GetObject()->name(), System::String(u"ChaseMark"));
    Step();
    EXPECT_FLOAT_EQ(first->get_WaitCount(), cChaseMark::LIFE_TIME);
    const auto second = MakeRef<cChaseMark>(mm->gameObject());
    ASSERT_NE(second->EntryDirect(mm->transform(), -1.0f, 0, 40), nullptr);
    mm->AddBullets(second);
    EXPECT_FLOAT_EQ(first->get_WaitCount(), 0.01f) << "the older mark ends on its next update";
    const Obj<GameObject> firstObject = first->GetObject();
    Step();
    EXPECT_EQ(first->GetObject(), nullptr);
    EXPECT_FALSE(firstObject->activeSelf()) << "back in the pool";
    EXPECT_EQ(first->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    first->UpdateEnemy(0, 20);
    EXPECT_EQ(first->m_State, cChaseEnemy::eAIState::AI_STATE_NONE) << "later updates do nothing";
    // The second lives its five seconds.
    double t = 0;
    while (second->GetObject() != nullptr && t < 10) {
        Step(0.1);
        t += 0.1;
    }
    EXPECT_NEAR(t, 0.1 + cChaseMark::LIFE_TIME, 0.15) << "the entry frame, then its life";
    // The pool handed the first mark's object out again for the second: a pooled copy is reused.
    const auto third = MakeRef<cChaseMark>(mm->gameObject());
    EXPECT_EQ(third->EntryDirect(mm->transform(), 0, 0, 30), firstObject);
    // Without its template a mark enters nothing.
    cChaseMark::m_BulletOrg = nullptr;
    EXPECT_EQ(MakeRef<cChaseMark>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 30), nullptr);
}

TEST_F(cChasePlayerSlidesTest, GoodSlideWaitsForADeepGateAndTurnsByLane) {
    for (const auto& [depth, speed, wait] :
         {std::tuple{8.0f, 1.0f, 0.0f}, {14.0f, 1.0f, 0.33333334f}, {5.0f, 2.0f, 0.0f}, {20.0f, 2.0f, 0.33333334f}})
        EXPECT_FLOAT_EQ(cChasePlayer::GoodSlidingPreWait(depth, speed), wait) << depth;
    const struct {
        float px, offset, time;
    } lanes[] = {{0, 180, 0.3f}, {1, 180, 0.3f},   {-1, 180, 0.3f},     {1.5f, 210, 0.3f},
                 {2, 210, 0.3f}, {-2, -210, 0.3f}, {2.01f, 190, 0.45f}, {-3, -190, 0.45f}};
    for (const auto& l : lanes) {
        float offset = 0, time = 0;
        cChasePlayer::BestSlidingTurn(l.px, offset, time);
        EXPECT_FLOAT_EQ(offset, l.offset) << l.px;
        EXPECT_FLOAT_EQ(time, l.time) << l.px;
    }
}

TEST_F(cChasePlayerSlidesTest, TheBestSlideWindowCountsLiveEnemiesStrictlyInsideOnAFence01Gate) {
    const Obj<cChasePlayer> p = Player();
    const float pz = mm->GetPlayerZ();
    mm->m_ChaseEnemies = {Enemy(pz - 30),   Enemy(pz + 2), Enemy(pz - 29.9f),
                          Enemy(pz + 1.9f), Enemy(pz, 0),  Enemy(pz, 10, true)};
    mm->m_ChaseEnemies.back()->m_Object = GameObject::Create("leaving");
    const auto gone = Enemy(pz);
    TavroEngine::Object::DestroyImmediate(gone->m_Object);
    mm->m_ChaseEnemies.push_back(gone);
    EXPECT_EQ(p->CountBestSlidingEnemies(nullptr, pz), 2) << "the bounds and the dead, leaving and gone do not count";
    const Obj<GameObject> fence = GameObject::Create("fence01(Clone)");
    const Obj<GameObject> trigger = GameObject::Create("hitCool1");
    trigger->transform()->set_parent(fence->transform());
    EXPECT_EQ(p->CountBestSlidingEnemies(trigger, pz), 2);
    const Obj<GameObject> other = GameObject::Create("hitCool2");
    other->transform()->set_parent(GameObject::Create("fence02")->transform());
    EXPECT_EQ(p->CountBestSlidingEnemies(other, pz), 0) << "another gate gives only the good slide";
    mm->m_ChaseEnemies.clear();
}

TEST_F(cChasePlayerSlidesTest, ABestSlideSlowsTimeAndSwingsTheCameraRoundAndBack) {
    const Obj<cChasePlayer> p = Player();
    ASSERT_NE(p->m_CC, nullptr);
    mm->m_ChaseEnemies = {Enemy(mm->GetPlayerZ() - 5)};
    p->LaneNow = 0;
    p->StartCoroutine(p->GoodSlidingAction(0, nullptr));
    mm->m_ChaseEnemies.clear();
    EXPECT_TRUE(p->GoodSliding && p->BestSliding);
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), cChasePlayer::BEST_SLIDING_TIME_SCALE);
    EXPECT_FLOAT_EQ(p->NoOpWaitCount, 0.63f);
    // A second gate meanwhile is ignored.
    const Obj<GameObject> gate = GameObject::Create("hitCool1");
    p->ExecGoodSliding(true, gate);
    double real = 0;
    bool turned = false;
    while (TavroEngine::Time::timeScale() < 1.0f && real < 5) {
        Step(1.0 / 60);
        real += 1.0 / 60;
        const Obj<TavroEngine::Transform> parent = cChaseCamera::get_StandCamera()->transform()->parent();
        turned = turned || std::fabs(parent->localEulerAngles().y - 180.0f) < 5.0f;
    }
    EXPECT_TRUE(turned) << "the camera went round by 180 in the middle lane";
    // 0.09 + 0.24 s of game time at 0.3 is 1.1 s of real time.
    EXPECT_NEAR(real, (0.09 + 0.24) / 0.3, 0.1);
    EXPECT_TRUE(p->BestSliding);
    for (int i = 0; i < 60 && p->GoodSliding; ++i)
        Step();
    EXPECT_FALSE(p->GoodSliding || p->BestSliding);
    EXPECT_FLOAT_EQ(p->m_CC->CameraPitchOld, p->m_CC->CameraPitch) << "swung back to the camera's own values";

    // After a pre-wait the window is still round where the player met the gate, though it has moved on since.
    const float pz = mm->GetPlayerZ();
    mm->m_ChaseEnemies = {Enemy(pz - 5)};
    p->StartCoroutine(p->GoodSlidingAction(0.2f, nullptr));
    // The stage held still, so that nothing but this test moves the player on during the wait.
    mm->set_enabled(false);
    p->PlayerOffsetZ += 40;
    for (int i = 0; i < 30 && !p->BestSliding; ++i)
        Step();
    EXPECT_TRUE(p->BestSliding);
    p->PlayerOffsetZ -= 40;
    mm->set_enabled(true);
    for (int i = 0; i < 240 && p->GoodSliding; ++i)
        Step(1.0 / 60);
    mm->m_ChaseEnemies.clear();
}

TEST_F(cChasePlayerSlidesTest, AGoodSlideZoomsAndReturnsAndIsRefusedWhileLockedOrRunning) {
    const Obj<cChasePlayer> p = Player();
    const Obj<GameObject> gate = GameObject::Create("hitCool1");
    gate->transform()->set_parent(GameObject::Create("gate")->transform());
    gate->transform()->parent()->set_position(p->GetPlayer()->transform()->position());
    p->DamageWaitCount = 1.0f;
    p->ExecGoodSliding(true, gate);
    EXPECT_FALSE(p->GoodSliding) << "not during the damage lock";
    p->DamageWaitCount = 0;
    p->ExecGoodSlidingOk = false;
    p->ExecGoodSliding(true, gate);
    EXPECT_FALSE(p->GoodSliding) << "not while good slides are off";
    p->ExecGoodSlidingOk = true;
    p->ExecGoodSliding(true, gate);
    ASSERT_TRUE(p->GoodSliding);
    EXPECT_FALSE(p->BestSliding) << "no enemies";
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    for (int i = 0; i < 18; ++i)
        Step();
    EXPECT_NEAR(p->m_CC->CameraPitchOld, 20.0f, 1.0f) << "zoomed in over 0.3 s";
    int frames = 0;
    while (p->GoodSliding && frames++ < 600)
        Step();
    const float speed = mm->get_CameraSpeed();
    EXPECT_NEAR(frames / 60.0, 0.8 + p->PlayerOffsetZ / (speed * 60) + 0.3, 0.1);
}

TEST_F(cChasePlayerSlidesTest, TheSwordSignalFollowsTheSpeedLevelWithinItsThreeTemplates) {
    const Obj<cChasePlayer> p = Player();
    for (int32_t i = 0; i < 3; ++i)
        cChasePlayer::m_Sword_Org[size_t(i)] =
            GameObject::Create(System::String::FromUTF8("sword" + std::to_string(i + 1)));
    for (const auto& [level, name] : {std::pair{0, ""}, {1, "sword1"}, {3, "sword3"}, {4, ""}, {-1, ""}}) {
        const Obj<GameObject> t = cChasePlayer::GetSwordTemplate(level);
        EXPECT_EQ(t == nullptr ? std::string() : t->name().ToUTF8(), name) << level;
    }
    const auto atLevel = [&](int32_t level) {
        cChaseCamera::set_GearTime(cChaseCamera::GEAR_TIME_LIMIT * (float(level) + 0.5f) / 3.0f);
        ASSERT_EQ(p->m_CC->GetSpeedLevel(), level);
        p->UpdateSwordSignal();
    };
    const auto shown = [&] { return p->m_SwordSignal == nullptr ? std::string() : p->m_SwordSignal->name().ToUTF8(); };
    atLevel(2);
    EXPECT_EQ(shown(), "sword2(Clone)");
    const Obj<GameObject> level2 = p->m_SwordSignal;
    atLevel(3);
    EXPECT_EQ(shown(), "sword3(Clone)");
    EXPECT_FALSE(level2->activeSelf()) << "the level-2 sword went back to the pool";
    EXPECT_EQ(p->m_SwordSignal->transform()->parent(), p->GetSwordRoot()->transform());
    EXPECT_FLOAT_EQ(p->m_SwordSignal->transform()->localScale().x, 0.125f);
    atLevel(2);
    EXPECT_EQ(shown(), "sword2(Clone)");
    atLevel(0);
    EXPECT_EQ(shown(), "") << "level 0 shows no sword";
    EXPECT_EQ(p->m_LastSwordLevel, 0);
    // A level without its template shows nothing and is still taken as the last level.
    cChasePlayer::m_Sword_Org[0] = nullptr;
    atLevel(1);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(p->m_LastSwordLevel, 1);
}

TEST_F(cChasePlayerSlidesTest, TheAirSpeedZoomReachesItsLevelsDistanceAndGivesWayToAGoodSlide) {
    const Obj<cChasePlayer> p = Player();
    for (auto& row : cChasePlayer::m_AirSpeed_Org)
        for (auto& t : row)
            t = GameObject::Create("airspeed");
    p->m_SpeedLevel = 3;
    p->StartCoroutine(p->IEAirSpeedAction());
    ASSERT_TRUE(p->get_AirSpeedAction());
    ASSERT_NE(p->m_AirSpeedLoop, nullptr);
    EXPECT_EQ(p->m_AirSpeedLoop->transform()->parent(), cChaseCamera::get_StandCamera()->transform()->parent());
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_NEAR(p->m_CC->CameraDistanceOld, cChasePlayer::m_AirSpeedTable[0][2], 1e-3f) << "level 3 zooms to 0";
    EXPECT_NEAR(p->m_CC->CameraFovOld, cChasePlayer::m_AirSpeedTable[1][2], 1e-2f);
    int frames = 30;
    while (p->get_AirSpeedAction() && frames++ < 600)
        Step();
    EXPECT_NEAR(frames / 60.0, 3.5, 0.05);
    // Cut by a good slide during the zoom-in: at least 1.5 s in all.
    p->StartCoroutine(p->IEAirSpeedAction());
    Step();
    p->GoodSliding = true;
    frames = 1;
    while (p->get_AirSpeedAction() && frames++ < 600)
        Step();
    EXPECT_NEAR(frames / 60.0, 1.5, 0.05);
    p->GoodSliding = false;
    // Cut in the zoom back after a zoom-in whose last frame ran past its end: the hold counts that overrun as time
    // already spent. At 0.3 s frames the zoom-in ends at -0.12, the zoom back is cut at 2.7, so 0.58 s are left to
    // wait (two frames); without the overrun it would be 0.7 s (three).
    p->StartCoroutine(p->IEAirSpeedAction());
    for (int i = 0; i < 3; ++i)
        Step(0.3);
    p->GoodSliding = true;
    frames = 0;
    while (p->get_AirSpeedAction() && frames++ < 10)
        Step(0.3);
    EXPECT_EQ(frames, 3) << "the cut frame, then two frames of hold";
    p->GoodSliding = false;
}

TEST_F(cChasePlayerSlidesTest, ApproximateValueStepsTowardItsTargetAndStopsThere) {
    Step(0.1);
    const struct {
        float val, target, step, want;
    } rows[] = {{0, 10, 1, 3}, {0, 2, 1, 2}, {10, 0, 1, 7}, {1, 0, 1, 0}, {5, 5, 1, 5}, {-1, -4, 0.5f, -2.5f}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(cChasePlayer::ApproximateValue(r.val, r.target, r.step), r.want) << r.val << " " << r.target;
}

TEST_F(cChasePlayerSlidesTest, ASlideShowsItsSprayAndWheelMarksOrTheSpinAndClearsThemAtTheEnd) {
    const Obj<cChasePlayer> p = Player();
    using Bike = Tovrin1::Chase::cChaseBike;
    Bike::m_Eff_Slide_00_Org = GameObject::Create("spray");
    Bike::m_Eff_Slide_01_Org = GameObject::Create("burst");
    Bike::m_Eff_Wheelmark_00_Org = GameObject::Create("wheelmark");
    cChasePlayer::m_Eff_SlideSpin_Demo_00_Org = GameObject::Create("spin");
    const Obj<cPlayer01Behaviour> rider = p->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    p->UpdatePlayerSlide(-1.0f);
    ASSERT_GT(p->SlideCountWait1, 0);
    // The animation chose a side slide: the spray on the bike and the wheel marks on the body once 0.2 s ran.
    rider->m_SlideKind = 0;
    for (int i = 0; i < 6; ++i) {
        Step();
        EXPECT_EQ(p->m_Effect03, nullptr) << "not before 0.2 s into the slide";
    }
    for (int i = 0; i < 12 && p->m_Effect03 == nullptr; ++i)
        Step();
    ASSERT_NE(p->m_Effect03, nullptr);
    EXPECT_EQ(p->m_Effect03->transform()->parent(), p->GetPlayerBike001()->transform());
    ASSERT_NE(p->m_Eff_Wheelmark, nullptr);
    EXPECT_EQ(p->m_Eff_Wheelmark->transform()->parent(), p->GetPlayerBody()->transform());
    // A spin replaces them at once, without wheel marks.
    p->SlideCountWait1 = 0;
    p->SlideProhibitedTime = 0;
    rider->m_SlideKind = 1;
    p->UpdatePlayerSlide(-1.0f);
    Step();
    ASSERT_NE(p->m_Effect03, nullptr);
    EXPECT_EQ(p->m_Effect03->name(), System::String(u"spin(Clone)"));
    // The end stops it all and leaves the burst behind, killing itself after 2.5 s.
    rider->m_SlideKind = -1;
    p->StopBikeSlide();
    EXPECT_EQ(p->m_Effect03, nullptr);
    EXPECT_EQ(p->m_Eff_Wheelmark, nullptr);
    int frames = 0;
    while (p->SlideCountWait1 > 0 && frames++ < 200)
        p->UpdatePlayerSlide(0);
    const Obj<TavroEngine::Transform> body = p->GetPlayerBody()->transform();
    Obj<GameObject> burst;
    for (int32_t i = 0; i < body->childCount(); ++i)
        if (body->GetChild(i)->gameObject()->name() == System::String(u"burst(Clone)"))
            burst = body->GetChild(i)->gameObject();
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->GetComponent<cChaseAutoKill>(), nullptr);
    EXPECT_FLOAT_EQ(burst->GetComponent<cChaseAutoKill>()->m_KillTime, 2.5f);
    Bike::m_Eff_Slide_00_Org = Bike::m_Eff_Slide_01_Org = Bike::m_Eff_Wheelmark_00_Org = nullptr;
    cChasePlayer::m_Eff_SlideSpin_Demo_00_Org = nullptr;
}

TEST_F(cChasePlayerSlidesTest, TheSpeedSignalPlaysOnALevelChangeOutsideDamageAndRunningEffects) {
    const Obj<cChasePlayer> p = Player();
    for (auto& row : cChasePlayer::m_AirSpeed_Org)
        for (auto& t : row)
            t = GameObject::Create("airspeed");
    const auto atLevel = [&](int32_t level) {
        cChaseCamera::set_GearTime(cChaseCamera::GEAR_TIME_LIMIT * (float(level) + 0.5f) / 3.0f);
        p->UpdateSpeedSignal();
    };
    atLevel(1);
    EXPECT_TRUE(p->get_AirSpeedAction()) << "a rise to level 1 plays the speed-up";
    EXPECT_EQ(p->m_LastSpeedLevel, 1);
    atLevel(2);
    EXPECT_EQ(p->m_LastSpeedLevel, 1) << "not while the speed-up runs: the change is seen later";
    p->m_AirSpeedAction = false;
    p->m_DamagedCameraAction = true;
    atLevel(2);
    EXPECT_EQ(p->m_LastSpeedLevel, 1) << "nor while the damage punch runs";
    p->m_DamagedCameraAction = false;
    // A level reached while damaged plays nothing when the damage ends.
    p->Damaged = true;
    atLevel(3);
    EXPECT_TRUE(p->m_LastDamaged);
    p->Damaged = false;
    atLevel(3);
    EXPECT_FALSE(p->m_LastDamaged);
    EXPECT_EQ(p->m_LastSpeedLevel, 3);
    EXPECT_EQ(p->m_SpeedLevel, 3);
    EXPECT_FALSE(p->get_AirSpeedAction());
    atLevel(3);
    EXPECT_FALSE(p->get_AirSpeedAction()) << "no change, no effect";
}

TEST_F(cChasePlayerSlidesTest, TheBigJumpCameraLeavesTheCameraOutsideItsRampAndEndsWithTheJump) {
    const Obj<cChasePlayer> p = Player();
    p->m_CC->CameraDistanceOld = p->m_CC->CameraDistance;
    p->m_CC->CameraPitchOld = p->m_CC->CameraPitch;
    p->BigJumping = true;
    p->StartCoroutine(p->BigJumpActionIE());
    EXPECT_TRUE(p->BigJumpAction);
    // The test course is 18 m straights: the bike is never within the ramp keys (85 to 222 m), so the camera keeps its
    // values.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FLOAT_EQ(p->m_CC->CameraDistanceOld, p->m_CC->CameraDistance);
    EXPECT_FLOAT_EQ(p->m_CC->CameraPitchOld, p->m_CC->CameraPitch);
    p->BigJumping = false;
    Step();
    EXPECT_FALSE(p->BigJumpAction) << "cleared on the frame after the jump ends";
}

// Along the ramp (the road part under the bike at the start, placed here so that the bike stands where each case
// wants it) every segment is a plain lerp between the values its step names: the saved camera values into key 0,
// the keys between them, key 3 back to the saved values; the field of view goes to the true camera, the camera's
// own value is left alone; the bike's shadows fade out over the first segment and back in over the last.
TEST_F(cChasePlayerSlidesTest, TheBigJumpCameraFollowsItsKeysAlongTheRamp) {
    const Obj<cChasePlayer> p = Player();
    const Obj<GameObject> trueCamera = cMakeMap::GetTrueCamera();
    ASSERT_NE(trueCamera, nullptr);
    const Obj<TavroEngine::Camera> camera = trueCamera->GetComponent<TavroEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    p->m_CC->set_enabled(false); // its own placement would ease the values between the frames
    p->m_CC->CameraDistanceOld = 1.0f;
    p->m_CC->CameraPitchOld = 5.0f;
    p->m_CC->CameraYOld = 0.8f;
    p->m_CC->CameraFovOld = 60.0f;
    camera->set_fieldOfView(60.0f);
    const Obj<GameObject> shadowObject = GameObject::Create("BikeShadow");
    shadowObject->transform()->set_parent(p->m_Bike->transform());
    const Obj<cChaseShadow> shadow = shadowObject->AddComponent<cChaseShadow>();
    p->m_BikeShadowRate0 = 0.8f;
    p->m_BikeShadowRate1 = 0.6f;
    const int32_t n = cMakeMap::get_animIdx() > 0 ? cMakeMap::get_animIdx() : mm->GetMapNum();
    ASSERT_GE(n, 1);
    // The ramp's road part: a stand-in in the slot of the part under the bike (the bike rides inside the real one),
    // put back once the jump has started: the jump measures along the part it took at its start.
    const Obj<GameObject> original = mm->m_Maps[size_t(n - 1)];
    const Obj<GameObject> ramp = GameObject::Create("Ramp");
    ramp->transform()->set_rotation(original->transform()->rotation());
    const Obj<TavroEngine::Transform> part = ramp->transform();
    mm->m_Maps[size_t(n - 1)] = ramp;
    p->BigJumping = true;
    p->StartCoroutine(p->BigJumpActionIE());
    mm->m_Maps[size_t(n - 1)] = original;

    const struct {
        float z; // where along the ramp the bike stands
        float dist, pitch, y, fov;
    } cases[] = {
        {85 + 23 * 0.5f, 0.7f, 12.5f, 0.8f, 60.0f},      // segment 0: saved values into key 0 (Y and FOV are key 0)
        {108 + 64 * 0.5f, 0.45f, 2.5f, 0.9f, 75.0f},     // segment 1: key 0 to key 1
        {172 + 12 * 0.5f, 0.525f, -13.0f, 1.1f, 91.0f},  // segment 2
        {184 + 26 * 0.5f, 0.575f, -9.0f, 1.25f, 101.0f}, // segment 3
        {210 + 12 * 0.5f, 0.8f, -1.0f, 1.05f, 85.0f},    // segment 4: key 3 back to the saved values
    };
    // The bike rides on between the frames: the part is placed where the bike will be, from its last move.
    const auto basePosition = [&] { return mm->GetPlayerBase(0)->transform()->position(); };
    Step();
    Vector3 previous = basePosition();
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        const Vector3 now = basePosition();
        part->set_position(now + (now - previous) + part->forward() * c.z);
        previous = now;
        Step();
        const float z = -Vector3::Dot(basePosition() - part->position(), part->forward());
        ASSERT_NEAR(z, c.z, 0.5f);
        EXPECT_NEAR(p->m_CC->CameraDistanceOld, c.dist, 0.02f);
        EXPECT_NEAR(p->m_CC->CameraPitchOld, c.pitch, 0.6f);
        EXPECT_NEAR(p->m_CC->CameraYOld, c.y, 0.02f);
        EXPECT_NEAR(camera->fieldOfView(), c.fov, 0.6f);
        EXPECT_FLOAT_EQ(p->m_CC->CameraFovOld, 60.0f) << "the camera's own field of view is not written";
    }
    // The shadows: faded to half on the first segment's middle, then back to half on the last's.
    EXPECT_NEAR(shadow->m_RateYmin, 0.8f * 0.5f, 0.02f);
    EXPECT_NEAR(shadow->m_RateYmax, 0.6f * 0.5f, 0.02f);
    p->BigJumping = false;
    Step();
    EXPECT_FALSE(p->BigJumpAction);
}

// A landing cut short by a slide: below the landing height the jump's height count ends, a rise still running ends
// too, and the landing camera takes the camera's height up toward the hips' offset.
TEST_F(cChasePlayerSlidesTest, ALandingDuringTheRiseEndsItAndStartsTheLandingCamera) {
    const Obj<cChasePlayer> p = Player();
    ASSERT_NE(p->m_Player_body, nullptr);
    p->m_CC->set_enabled(false);
    p->m_LandingHeight = 1e6f; // any hips height counts as landed
    p->JumpCountHeight = 1.0f;
    p->JumpCountWait1 = 0.2f;
    p->m_CC->CameraYOld = p->m_CC->CameraY - 3.0f;
    const float start = p->m_CC->CameraYOld;
    p->Landing();
    EXPECT_EQ(p->JumpCountHeight, 0);
    EXPECT_EQ(p->JumpCountWait1, 0);
    Step();
    EXPECT_GT(p->m_CC->CameraYOld, start);
}

TEST_F(cChasePlayerSlidesTest, TheSharedEffectsReleasedWithTheirBundleAreLoadedAgainNotTheMissingOnes) {
    const std::string sword = "Assets/ABResources/Chase/Effect/Player/Sword/Eff_Sword_Type01_LV1_01.prefab";
    cChasePlayer::baseUnload();
    const Obj<GameObject> first = Template(sword, "Eff_Sword_Type01_LV1_01");
    cChasePlayer::basePreload();
    ASSERT_EQ(cChasePlayer::m_Sword_Org[0], first);
    EXPECT_EQ(cChasePlayer::m_Sword_Org[1], nullptr) << "not found: stays missing";
    // A duel between two turns releases the bundle; the next turn's stage has it loaded again.
    Tovrin1::Sys::cResources::RemoveAssetBundle("test_" + sword);
    ASSERT_EQ(first, nullptr);
    const Obj<GameObject> again = Template(sword, "Eff_Sword_Type01_LV1_01");
    cChasePlayer::basePreload();
    EXPECT_EQ(cChasePlayer::m_Sword_Org[0], again);
    EXPECT_TRUE(cChasePlayer::m_baseLoaded);
    cChasePlayer::baseUnload();
}

} // namespace
} // namespace ChaseStageTests

namespace ChaseStageTests {
namespace {

// Whether one of the sound service's slots holds `clip`.
bool InASlot(const Obj<TavroEngine::AudioClip>& clip) {
    for (int32_t i = 0; i < Tovrin1::Sys::cSe::SLOT_SIZE; ++i)
        if (const auto player = Tovrin1::Sys::cSe::slot(i);
            player != nullptr && player->audio() != nullptr && player->audio()->clip() == clip)
            return true;
    return false;
}

// A spin starts its roll loop and then its second roll once, both in the sound service's slots (the one-shot
// player is the menus'); only the loop is kept, to be stopped when the spin ends.
TEST_F(cChasePlayerSlidesTest, ASpinPlaysBothRollsInSlotsAndKeepsOnlyTheLoop) {
    const Obj<cChasePlayer> p = Player();
    Gui3DTests::OfflineSound sound;
    sound.Start();
    const Obj<TavroEngine::AudioClip> roll = sound.NewClip("roll", 0.5f);
    const Obj<TavroEngine::AudioClip> roll2 = sound.NewClip("roll2", 0.5f);
    const Obj<cChaseAudioClip> clips = GameObject::Create(u"bike clips")->AddComponent<cChaseAudioClip>();
    clips->m_AudioClip = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(2);
    (*clips->m_AudioClip)[int32_t(cMakeMap::eACIDbike::SE_SLIDING_ROLL)] = roll;
    (*clips->m_AudioClip)[int32_t(cMakeMap::eACIDbike::SE_SLIDING_ROLL_02)] = roll2;
    mm->m_BikeAudioClip = clips;
    const Obj<cMakeMap> stageBefore = cChaseSe::m_MakeMap;
    cChaseSe::m_MakeMap = mm;
    p->PlaySe_BikeSpin();
    EXPECT_TRUE(InASlot(roll));
    EXPECT_TRUE(InASlot(roll2));
    ASSERT_NE(p->m_BikeSpinPlayer, nullptr);
    EXPECT_EQ(p->m_BikeSpinPlayer->audio()->clip(), roll);
    EXPECT_TRUE(p->m_BikeSpinPlayer->audio()->loop());
    mm->m_BikeAudioClip = nullptr;
    cChaseSe::m_MakeMap = stageBefore;
    sound.Stop();
}

} // namespace
} // namespace ChaseStageTests
