// The chase player: the bike's setters, damage and healing (which formula each hit uses, with what inputs, barrier
// absorption, clamps), steering toward taps and the attack dash, jump and slide timers, the fence pass, and the
// chase timer's slow and haste.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseTimer;
using Tovrin1::GM::cAttackParam;
using Tovrin1::GM::cBattleDamage;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::eEffectType;

class cChasePlayerTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        cBattleParam::Reset();
        // The middle of the fluctuation: exactly 1, so the numbers below are exact.
        cBattleDamage::random01 = [] { return 0.5f; };
    }
    void TearDown() override {
        cBattleDamage::random01 = nullptr;
        cChaseOrbium0012Beh::m_HP = 0;
        cChaseOrbium0013Beh::m_HP = 0;
        cMakeMap::m_StageParam = nullptr;
        cChaseTimer::StartMission();
        ChaseStageTest::TearDown();
    }
    // A running stage whose player is stepped only by the test from here on.
    Obj<cChasePlayer> Player() {
        BuildStage(true);
        Step();
        // A boss still standing: the course can hurt and the stick attacks.
        cBattleParam::instance()->enemy.hp = 1000;
        return mm->get_ChasePlayer();
    }
    void StageParams(std::initializer_list<std::pair<eStageParamKind, float>> values) {
        const Obj<GameObject> holder = GameObject::Create("params");
        cMakeMap::m_StageParam = holder->AddComponent<cChaseStageParams>();
        cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(int32_t(values.size()));
        int32_t i = 0;
        for (const auto& [kind, value] : values) {
            (*cMakeMap::m_StageParam->m_Data)[i] = MakeRef<cChaseStageParam>();
            (*cMakeMap::m_StageParam->m_Data)[i]->m_Kind = kind;
            (*cMakeMap::m_StageParam->m_Data)[i]->m_Value = value;
            ++i;
        }
        cMakeMap::m_StageParam->m_Size = int32_t(values.size());
    }
    static Tovrin1::GM::cBattlePlayerParam& Hp() { return cBattleParam::instance()->player; }
};

TEST_F(cChasePlayerTest, TheEquippedBikeSetsHandlingAccelerationAndSkills) {
    const Obj<cChasePlayer> p = GameObject::Create("rider")->AddComponent<cChasePlayer>();
    for (const auto& [value, rate] : {std::pair{1000, 1.5f}, {0, 0.2f}, {2000, 2.0f}, {500, 0.75f}, {-50, 0.2f}}) {
        p->setHandling(value);
        EXPECT_FLOAT_EQ(p->X_SPEED_RATE, rate) << value;
    }
    for (const auto& [value, limit] : {std::pair{1200, 3.0f}, {0, 60.0f}, {800, 20.0f}, {1150, 3.0f}}) {
        p->setAccel(value);
        EXPECT_FLOAT_EQ(cChaseCamera::GEAR_TIME_LIMIT, limit) << value;
    }
    using F = cChasePlayer::eBikeSkillFlag;
    const struct {
        int32_t flags;
        bool superWall, barricade;
        float heat, charge;
    } skills[] = {
        {F::HeatUp | F::ChargeBoost, false, false, 1.2f, 1.2f},
        {F::None, false, false, 1.0f, 1.0f},
        {F::SuperWallAttack | F::BarricadeBreak, true, true, 1.0f, 1.0f},
    };
    for (const auto& c : skills) {
        p->setSkill(c.flags);
        EXPECT_EQ(p->m_SuperWallAttackSkill, c.superWall) << c.flags;
        EXPECT_EQ(p->m_BarricadeBreakSkill, c.barricade) << c.flags;
        EXPECT_FLOAT_EQ(p->m_HeatUpRate, c.heat) << c.flags;
        EXPECT_FLOAT_EQ(p->m_ChargeBoostRate, c.charge) << c.flags;
        EXPECT_FALSE(p->m_WallAttackSkill) << "not the skill bits' to set";
    }
    // Leaving a forced slide holds auto attacks off for a second; clearing an unset one changes nothing.
    p->set_ForceSlide(false);
    EXPECT_FALSE(p->get_ForceSlideWait());
    p->set_ForceSlide(true);
    p->set_ForceSlide(false);
    EXPECT_FLOAT_EQ(p->m_ForceSlideWait, cChasePlayer::LATENCY_AFTER_FORCE_SLIDE);
    cChaseCamera::GEAR_TIME_LIMIT = 30.0f;
}

TEST_F(cChasePlayerTest, EachHitKindTakesItsFormulaAndInputs) {
    const Obj<cChasePlayer> p = Player();
    auto& param = *cBattleParam::instance();
    param.playerPhysicDef = 100;
    param.playerElementEffect = {0, 0, int32_t(eEffectType::RESIST), int32_t(eEffectType::WEAK),
                                 int32_t(eEffectType::ABSORB)};
    param.enemyAttackParams[{46, 2}].physicPow = 500;
    param.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_A)].physicPow = 300;
    auto elemental = [](int32_t element, float power) {
        cAttackParam ap;
        ap.elementPow.assign(size_t(element) + 1, 0.0f);
        ap.elementPow[size_t(element)] = power;
        return ap;
    };
    param.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_B)] = elemental(2, 300);
    param.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_C)] = elemental(3, 300);
    param.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_D)] = elemental(4, 300);
    StageParams({{eStageParamKind::FENCE_HIT, 250.9f}, {eStageParamKind::ENEMY_02_ATTACK1, 180}});
    // A fluctuation of 0.99: the course hazards must not feel it.
    cBattleDamage::random01 = [] { return 0.0f; };
    const struct {
        eStageParamKind kind;
        int64_t damage;
        eEffectType effect;
    } cases[] = {
        {eStageParamKind::ENEMY_046_ATTACK3_7, 395, eEffectType::NORMAL}, // enemy 46, attack index 2: 500 x 0.99 - 100
        {eStageParamKind::ENEMY_046_ATTACK1, 1, eEffectType::NORMAL},     // no parameters
        {eStageParamKind::BOSS_ATTACK_A, 197, eEffectType::NORMAL},       // 300 x 0.99 - 100
        {eStageParamKind::BOSS_ATTACK_E, 1, eEffectType::NORMAL},         // no parameters
        {eStageParamKind::BOSS_ATTACK_B, 98, eEffectType::RESIST},        // element 2: (297 - 100) x 0.5
        {eStageParamKind::BOSS_ATTACK_C, 492, eEffectType::WEAK},         // element 3: 197 x 2.5
        {eStageParamKind::BOSS_ATTACK_D, 0, eEffectType::ABSORB},         // absorbed: no damage, no healing
        {eStageParamKind::FENCE_HIT, 150, eEffectType::NORMAL},           // table value, whole, less defence
        {eStageParamKind::ENEMY_02_ATTACK1, 80, eEffectType::NORMAL},     // short form: stage table
        {eStageParamKind::WALL_CONTACT, 1, eEffectType::NORMAL},          // no table value: at least 1
        {eStageParamKind::ORBIUM_ATTACK, 1, eEffectType::NORMAL},         // power 0
    };
    for (const auto& c : cases) {
        eEffectType effect = eEffectType::NO_EFFECT;
        bool noEffect = true;
        EXPECT_EQ(p->calcDamage(c.kind, 1.0f, effect, noEffect), c.damage) << ToString(c.kind);
        EXPECT_EQ(effect, c.effect) << ToString(c.kind);
        EXPECT_FALSE(noEffect) << ToString(c.kind);
    }
}

TEST_F(cChasePlayerTest, HitsAndHealsKeepHitPointsWithinZeroAndTheMaximum) {
    const Obj<cChasePlayer> p = Player();
    StageParams({{eStageParamKind::FENCE_HIT, 150}, {eStageParamKind::WALL_CONTACT, 150}});
    auto& hp = Hp();
    hp.hpMax = 1000;
    bool noEffect = false;

    // A camera shake for every kind but wall contact, even for a hit that then does nothing.
    cChaseCamera::set_GearTime(10);
    hp.hp = 100;
    EXPECT_EQ(p->ReducePlayerHP(eStageParamKind::WALL_CONTACT, 1.0f, noEffect), 150);
    EXPECT_EQ(hp.hp, 0) << "not below 0";
    EXPECT_FLOAT_EQ(cChaseCamera::get_GearTime(), 10) << "wall contact does not shake";
    EXPECT_EQ(p->ReducePlayerHP(eStageParamKind::FENCE_HIT, 1.0f, noEffect), 0) << "the fallen take nothing";
    p->HealHP(500);
    EXPECT_EQ(hp.hp, 0) << "the fallen are not healed";

    hp.hp = 900;
    cChasePlayer::HealSum = 0;
    p->HealHP(500);
    EXPECT_EQ(hp.hp, 1000);
    EXPECT_EQ(cChasePlayer::HealSum, 100) << "what was restored, not what was asked";
    p->HealHP(-300);
    EXPECT_EQ(hp.hp, 1000) << "a negative heal is no damage";

    p->DirectReducePlayerHP(10, 1.5f);
    EXPECT_EQ(hp.hp, 985);
    EXPECT_EQ(p->ReducePlayerHP(eStageParamKind::FENCE_HIT, 1.0f, noEffect), 150);
    EXPECT_EQ(hp.hp, 835);
    EXPECT_LT(cChaseCamera::get_GearTime(), 10) << "the camera took the shake";
    EXPECT_TRUE(p->get_DamagedCamera()) << "the camera punch runs";
}

TEST_F(cChasePlayerTest, ABarrierThatAbsorbsTheWholeHitLeavesHitPointsAlone) {
    const Obj<cChasePlayer> p = Player();
    auto& param = *cBattleParam::instance();
    param.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_A)].physicPow = 300;
    Hp().hp = Hp().hpMax = 1000;
    cChaseOrbium0012Beh::m_HP = 1000;
    bool noEffect = false;
    EXPECT_EQ(p->ReducePlayerHP(eStageParamKind::BOSS_ATTACK_A, 1.0f, noEffect), 0);
    EXPECT_TRUE(noEffect);
    EXPECT_EQ(Hp().hp, 1000);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 700) << "the barrier took it";
    EXPECT_FALSE(p->m_RedAction) << "no reaction for an absorbed hit";
    // A barrier with less left than the hit lets the rest through.
    cChaseOrbium0012Beh::m_HP = 50;
    EXPECT_EQ(p->ReducePlayerHP(eStageParamKind::BOSS_ATTACK_A, 1.0f, noEffect), 250);
    EXPECT_FALSE(noEffect);
    EXPECT_EQ(Hp().hp, 750);
}

TEST_F(cChasePlayerTest, TheAilmentForwardersGoThroughTheActivePlayer) {
    const Obj<cChasePlayer> p = Player();
    cChasePlayer::SetIllTime(mbChaseIll::SD_PARALIZE, 2.0f);
    cChasePlayer::SetIllInterval(mbChaseIll::SD_POISON, 0.5f);
    cChasePlayer::SetIllDamage(mbChaseIll::SD_POISON, 7.0f);
    cChasePlayer::set_DarknessRate(40);
    EXPECT_FLOAT_EQ(cChasePlayer::get_ParalyzeCount(), 2.0f);
    EXPECT_FLOAT_EQ(p->m_Ill->m_IllParams[mbChaseIll::ILL_INTERVAL][mbChaseIll::SD_POISON], 0.5f);
    EXPECT_FLOAT_EQ(p->m_Ill->m_IllParams[mbChaseIll::ILL_DAMAGE][mbChaseIll::SD_POISON], 7.0f);
    EXPECT_FLOAT_EQ(cChasePlayer::get_DarknessRate(), 40);
    // A paralysed rider's upward flick asks for nothing.
    p->UpdatePlayerAction(1.0f);
    EXPECT_FALSE(p->InputJump);
    cChasePlayer::ResetIll();
    EXPECT_FLOAT_EQ(cChasePlayer::get_ParalyzeCount(), 0);
    cChasePlayer::s_Current = nullptr;
    EXPECT_FLOAT_EQ(cChasePlayer::get_DarknessRate(), 0) << "no active player: nothing in force";
    cChasePlayer::set_BossBarrierCount(3);
    EXPECT_FLOAT_EQ(cChasePlayer::get_BossBarrierCount(), 0);
}

TEST_F(cChasePlayerTest, SteeringTowardATapAndTheAttackDash) {
    const Obj<cChasePlayer> p = Player();
    const float dt = TavroEngine::Time::deltaTime();
    // The lateral pad: ramps while far, proportional within 0.4, reached within 0.01.
    const struct {
        float dx;
        float kpx;
        bool cleared;
    } taps[] = {{3.0f, std::min(240.0f * dt, 2.0f), false},
                {0.2f, 0.2f / 0.39f, false},
                {-0.2f, 0.2f / -0.39f, false},
                {0.005f, 0.0f, true}};
    for (const auto& c : taps) {
        const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ();
        p->m_Kpx = 0;
        p->TappedFloor = true;
        p->TapX = px + c.dx;
        p->TapZ = pz;
        p->UpdatePlayerAction(0);
        EXPECT_NEAR(p->m_Kpx, c.kpx, 1e-4f) << c.dx;
        EXPECT_EQ(p->TappedFloor, !c.cleared) << c.dx;
    }
    p->TappedFloor = false;

    // The stick turned by a boss: 90 degrees makes the lateral stick a depth stick.
    p->SetSteerInputRotate(90);
    EXPECT_NEAR(p->SteerInputRotateX.x, 0, 1e-6f);
    EXPECT_NEAR(p->SteerInputRotateZ.x, 1, 1e-6f);
    p->SetSteerInputRotate(0);
    EXPECT_FLOAT_EQ(p->SteerInputRotateX.x, 1);
    EXPECT_FLOAT_EQ(p->SteerInputRotateZ.x, 0);

    // The dash runs its remainder down and banks by its step; it ends below 0.1.
    p->LaneAdd = 1.5f;
    p->UpdatePlayerAction(0);
    const float step = 1.5f * p->ATTACK_MOVE_SPEED * dt;
    EXPECT_NEAR(p->LaneAdd, 1.5f - step, 1e-5f);
    EXPECT_NEAR(p->SteerInput, step * p->ATTACK_BANK_RATE, 1e-5f);
    p->LaneAdd = 0.105f;
    p->UpdatePlayerAction(0);
    EXPECT_EQ(p->LaneAdd, 0) << "the remainder fell below 0.1";

    // Released, the smoothed steer decays at STEER_DOWN_SPEED x 30 per second.
    p->SteerInputOld = 1.0f;
    p->UpdatePlayerAction(0);
    EXPECT_NEAR(p->SteerInputOld, 1.0f - p->STEER_DOWN_SPEED * 30 * dt, 1e-5f);
}

TEST_F(cChasePlayerTest, WithTheVirtualPadTheStickSteersAndTapsDoNot) {
    const Obj<cChasePlayer> p = Player();
    const bool saved = Tovrin1_Debug::cDebugSetting::isVirtualPad();
    Tovrin1_Debug::cDebugSetting::set_isVirtualPad(true);
    const float sx = p->SteerInputScale.x;
    // A full stick (grade +-1000 reads +-2) banks by 0.2 x the stick scaled twice; a tap target is left alone.
    for (const int32_t grade : {1000, -1000, 0}) {
        p->m_input->m_handle = grade;
        p->m_Kpx = 0;
        p->TappedFloor = true;
        p->TapX = mm->GetPlayerX() - 2.0f;
        p->TapZ = mm->GetPlayerZ();
        p->UpdatePlayerAction(0);
        EXPECT_NEAR(p->SteerInput, 0.2f * sx * (float(grade) / 500.0f) * sx, 1e-5f) << grade;
        EXPECT_EQ(p->m_Kpx, 0) << "no auto-steer toward the tap";
        EXPECT_TRUE(p->TappedFloor);
    }
    p->TappedFloor = false;
    Tovrin1_Debug::cDebugSetting::set_isVirtualPad(saved);
}

TEST_F(cChasePlayerTest, JumpTimersRequestsAndReserve) {
    const Obj<cChasePlayer> p = Player();
    const float dt = TavroEngine::Time::deltaTime();
    // No request at 0.1; above it a take-off whose rise is not counted on its own frame.
    p->UpdatePlayerJump(0.1f);
    EXPECT_EQ(p->JumpCountWait1, 0);
    p->UpdatePlayerJump(0.11f);
    EXPECT_FLOAT_EQ(p->JumpCountWait1, cChasePlayer::JUMP_WAIT_TIME1);
    EXPECT_FLOAT_EQ(p->JumpCountHeight, 1.0f);
    EXPECT_NEAR(p->JumpProhibitedTime, 0.5f - dt, 1e-6f);
    // A request during the rise is the jump attack, not a second jump (the flick path is locked meanwhile).
    p->JumpProhibitedTime = 0;
    p->UpdatePlayerJump(1.0f);
    EXPECT_FLOAT_EQ(p->JumpCountWait1, cChasePlayer::JUMP_WAIT_TIME1);
    EXPECT_NEAR(p->m_JumpAttackTime, cChasePlayer::JUMP_ATTACK_TIME - dt, 1e-6f);
    EXPECT_FLOAT_EQ(p->GetHandleVertical(), 2 * p->m_JumpAttackTime);
    // The rise runs out: the flick lock and the buffer start; a request in the buffer is reserved and fires after.
    while (p->JumpCountWait1 > 0)
        p->UpdatePlayerJump(0);
    EXPECT_NEAR(p->m_AfterJumpCount, cChasePlayer::AFTER_JUMP_WAIT, 1e-5f);
    p->UpdatePlayerJump(1.0f);
    EXPECT_TRUE(p->m_ReserveJump);
    EXPECT_EQ(p->JumpCountWait1, 0);
    int frames = 0;
    while (p->JumpCountWait1 == 0 && frames++ < 100)
        p->UpdatePlayerJump(0);
    EXPECT_FLOAT_EQ(p->JumpCountWait1, cChasePlayer::JUMP_WAIT_TIME1) << "the reserved jump fired by itself";
    EXPECT_NEAR(frames * dt, cChasePlayer::AFTER_JUMP_WAIT, 2 * dt);
    // A big jump stops the jump timers.
    p->BigJumping = true;
    const float held = p->JumpCountWait1;
    p->UpdatePlayerJump(1.0f);
    EXPECT_EQ(p->JumpCountWait1, held);
    p->BigJumping = false;
}

TEST_F(cChasePlayerTest, SlideTimersRequestsBufferAndForcedSlide) {
    const Obj<cChasePlayer> p = Player();
    const float dt = TavroEngine::Time::deltaTime();
    p->UpdatePlayerSlide(-0.1f);
    EXPECT_EQ(p->SlideCountWait1, 0) << "-0.1 is no request";
    p->UpdatePlayerSlide(-0.11f);
    EXPECT_FLOAT_EQ(p->SlideCountWait1, cChasePlayer::SLIDE_WAIT_TIME1) << "not counted on its start frame";
    EXPECT_NEAR(p->SlideProhibitedTime, 0.5f - dt, 1e-6f);
    // A slide cuts a rising jump.
    p->JumpCountWait1 = 0.2f;
    p->SlideCountWait1 = 0;
    p->SlideProhibitedTime = 0;
    p->UpdatePlayerSlide(-1.0f);
    EXPECT_EQ(p->JumpCountWait1, 0);
    // Forced, the slide holds just under 0.2 s until the flag clears.
    p->set_ForceSlide(true);
    for (int i = 0; i < 200; ++i)
        p->UpdatePlayerSlide(0);
    EXPECT_GT(p->SlideCountWait1, 0);
    EXPECT_LT(p->SlideCountWait1, 0.2f);
    p->set_ForceSlide(false);
    int frames = 0;
    while (p->SlideCountWait1 > 0 && frames++ < 100)
        p->UpdatePlayerSlide(0);
    EXPECT_NEAR(p->m_AfterSlideCount, cChasePlayer::AFTER_SLIDE_WAIT, 1e-6f);
    // A request in the buffer is reserved and starts the next slide once the buffer runs out.
    p->UpdatePlayerSlide(-1.0f);
    EXPECT_TRUE(p->m_ReserveSlide);
    frames = 0;
    while (p->SlideCountWait1 == 0 && frames++ < 100)
        p->UpdatePlayerSlide(0);
    EXPECT_FLOAT_EQ(p->SlideCountWait1, cChasePlayer::SLIDE_WAIT_TIME1);
}

// A course object touched by one of the bike's colliders: "<parent>/<name>", the parent carrying the attack
// descriptor and the object kind when given.
struct FenceHit {
    Obj<GameObject> entry, parent, other;
};

FenceHit Touch(cMakeMap& mm, const char* collider, const char* name, eStageParamKind kind, int32_t idKind,
               bool withInfo = true) {
    FenceHit hit;
    hit.parent = GameObject::Create("fence");
    hit.other = GameObject::Create(name);
    hit.other->transform()->set_parent(hit.parent->transform());
    if (withInfo) {
        const Obj<cChaseAttackInfo> info = hit.parent->AddComponent<cChaseAttackInfo>();
        info->m_Kind = kind;
        info->m_SpeedDeceleration = 20;
    }
    if (idKind != 0)
        hit.parent->AddComponent<cChaseID>()->m_Kind = idKind;
    hit.entry = GameObject::Create(collider);
    const Obj<cChaseCollision> cc = hit.entry->AddComponent<cChaseCollision>();
    cc->m_OtherObject = hit.other;
    cc->m_Hit = true;
    mm.AddPlayerFenceHit(hit.entry);
    return hit;
}

TEST_F(cChasePlayerTest, TheFencePassDecidesEachTouchsOutcome) {
    const Obj<cChasePlayer> p = Player();
    StageParams({{eStageParamKind::FENCE_HIT, 100}, {eStageParamKind::ENEMY_02_ATTACK1, 40}});
    cBattleParam::instance()->bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_A)].physicPow = 300;
    // Outside the race the player cannot be hurt.
    mm->m_raceStat = eRaceStat::RACE;
    enum Lock { NONE, CRASH, SPIN };
    const struct {
        const char* what;
        const char* collider;
        const char* name;
        eStageParamKind kind;
        int32_t idKind;
        bool withInfo;
        int64_t hpLoss;
        Lock lock;
        bool cry; // the rider's damage voice
    } cases[] = {
        {"no descriptor: a fence hit", "bikecollisionF", "wall", eStageParamKind::NONE, 0, false, 100, CRASH, true},
        {"a fence takes no hit points", "bikecollisionF", "fence", eStageParamKind::FENCE_HIT, 5, true, 0, CRASH, true},
        {"a slippery obstacle spins out", "bikecollisionF", "oil", eStageParamKind::FENCE_HIT, 17, true, 0, SPIN, false},
        {"a course attack", "bikecollisionD", "spike", eStageParamKind::ENEMY_02_ATTACK1, 0, true, 40, CRASH, true},
        {"a good wall never hurts", "bikecollisionU", "GoodWall", eStageParamKind::NONE, 0, false, 0, NONE, false},
        {"nor a ramp", "bikecollisionD", "JumpEnd", eStageParamKind::NONE, 0, false, 0, NONE, false},
    };
    for (const auto& c : cases) {
        Hp().hp = Hp().hpMax = 1000;
        p->DamageWaitCount = p->NoOpWaitCount = p->SlipWaitCount = p->InvincibleCount = 0;
        mm->m_LastVoice = cMakeMap::eVoicePlayer(-1);
        Touch(*mm, c.collider, c.name, c.kind, c.idKind, c.withInfo);
        p->CollisionCheckPlayerFence(mm->GetCurrentTime());
        EXPECT_EQ(mm->m_LastVoice == cMakeMap::eVoicePlayer::VO_DAMAGE_01, c.cry) << c.what;
        EXPECT_EQ(1000 - Hp().hp, c.hpLoss) << c.what;
        EXPECT_FLOAT_EQ(p->DamageWaitCount, c.lock == CRASH ? 2.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(p->SlipWaitCount, c.lock == SPIN ? 2.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(p->NoOpWaitCount, c.lock == CRASH ? 1.0f : c.lock == SPIN ? 2.0f : 0.0f) << c.what;
        EXPECT_TRUE(mm->GetPlayerFenceHit().empty()) << c.what;
    }

    // Airborne only the upper collider counts; sliding, a "NiceFence" never hurts.
    p->DamageWaitCount = p->NoOpWaitCount = 0;
    Hp().hp = 1000;
    p->JumpCountHeight = 1.0f;
    Touch(*mm, "bikecollisionD", "spike", eStageParamKind::ENEMY_02_ATTACK1, 0);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    p->JumpCountHeight = 0;
    p->SlideCountWait1 = 1.0f;
    Touch(*mm, "bikecollisionD", "NiceFence", eStageParamKind::ENEMY_02_ATTACK1, 0);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    p->SlideCountWait1 = 0;
    EXPECT_EQ(Hp().hp, 1000);
    EXPECT_EQ(p->DamageWaitCount, 0);

    // A good wall touched while sliding during the damage lock starts no good slide and leaves the lock.
    p->SlideCountWait1 = 1.0f;
    p->DamageWaitCount = 2.0f;
    Touch(*mm, "bikecollisionU", "GoodWall", eStageParamKind::NONE, 0);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    EXPECT_FALSE(p->GoodSliding);
    EXPECT_FLOAT_EQ(p->DamageWaitCount, 2.0f);
    p->SlideCountWait1 = 0;
    p->DamageWaitCount = 0;

    // An absorbed hit lets the walk go on, and of several damaging hits only the first costs.
    cChaseOrbium0012Beh::m_HP = 10000;
    Touch(*mm, "bikecollisionF", "shot", eStageParamKind::BOSS_ATTACK_A, 0);
    Touch(*mm, "bikecollisionF", "spike", eStageParamKind::ENEMY_02_ATTACK1, 0);
    Touch(*mm, "bikecollisionF", "spike", eStageParamKind::ENEMY_02_ATTACK1, 0);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    EXPECT_FLOAT_EQ(p->BarrierWaitCount, 2.0f);
    EXPECT_EQ(Hp().hp, 960);
    EXPECT_FLOAT_EQ(p->DamageWaitCount, 2.0f);

    // With the barricade-break skill a barricade is broken, not felt, and a second one within 0.5 s is passed.
    p->DamageWaitCount = p->NoOpWaitCount = 0;
    p->m_BarricadeBreakSkill = true;
    const FenceHit barricade = Touch(*mm, "bikecollisionF", "barricade", eStageParamKind::ENEMY_02_ATTACK1, 14);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    EXPECT_FALSE(barricade.other->activeSelf());
    EXPECT_FLOAT_EQ(p->m_SturdyWait, cChasePlayer::STURDY_WAIT);
    EXPECT_TRUE(p->IsBarricadeBreak());
    const FenceHit second = Touch(*mm, "bikecollisionF", "barricade", eStageParamKind::ENEMY_02_ATTACK1, 14);
    p->CollisionCheckPlayerFence(mm->GetCurrentTime());
    EXPECT_TRUE(second.other->activeSelf());
    EXPECT_EQ(Hp().hp, 960);
}

TEST_F(cChasePlayerTest, APressWhoseFramesLandExactlyOnItsEndStillPutsTheObjectAgainstTheWall) {
    const Obj<cChasePlayer> p = Player();
    Step(0.2); // frames of 0.2 s: two add up to exactly the 0.4 s press
    const auto w = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    w->m_HP = 100;
    w->m_X = 2.4f;
    mm->m_WallEnemy = w;
    p->LaneNow = 2.5f;
    ASSERT_TRUE(p->UpdateWallAttackSkill(1.0f));
    for (int i = 0; i < 2; ++i) {
        p->UpdateWallAttackSkill(1.0f);
        p->LaneNow = 2.5f;
    }
    EXPECT_FLOAT_EQ(p->m_WallAttackTime, p->WALL_ATTACK_TIME2);
    EXPECT_TRUE(w->m_WallAttackHit) << "the grind's damage ticks need it";
}

TEST_F(cChasePlayerTest, TheWallAttackPinsGrindsAndCounters) {
    const Obj<cChasePlayer> p = Player();
    const auto w = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    w->m_HP = 100;
    w->m_WallAttackRadius = 0.5f;
    w->m_WallAttackLimit = 0.5f;
    w->m_X = 2.4f;
    mm->m_WallEnemy = w;
    // Not at the wall (lane 2.3): nothing; at 2.5 pushing right, the attack starts and pins toward 2.577 - 0.65.
    p->LaneNow = 2.3f;
    EXPECT_FALSE(p->UpdateWallAttackSkill(1.0f));
    p->LaneNow = 2.5f;
    EXPECT_FALSE(p->UpdateWallAttackSkill(-1.0f)) << "pushing away from the wall";
    ASSERT_TRUE(p->UpdateWallAttackSkill(1.0f));
    EXPECT_TRUE(p->m_WallAttacked && w->m_WallAttacked);
    EXPECT_EQ(mm->m_LastVoice, cMakeMap::eVoicePlayer::VO_WALL_ATTACK) << "the rider calls the wall attack";
    EXPECT_NEAR(p->m_WallAttackX2, 1.9269231f, 1e-5f);
    EXPECT_EQ(p->GetHandleWallAttack(), 1.0f);
    // Grinding until the enemy's limit: then the counter throws the player off once.
    int frames = 0;
    p->LaneNow = 2.5f;
    while (p->m_WallAttacked && frames++ < 200) {
        p->UpdateWallAttackSkill(1.0f);
        p->LaneNow = 2.5f;
    }
    EXPECT_FALSE(p->m_WallAttacked);
    EXPECT_FALSE(w->m_WallAttacked);
    EXPECT_FLOAT_EQ(p->LaneAdd, -p->WALL_ATTACK_SEPARATE);
    EXPECT_FLOAT_EQ(p->NoOpWaitCount, p->WALL_ATTACK_WAIT_TIME);
    EXPECT_EQ(p->GetHandleWallCounterAttack(), 1.0f);
    EXPECT_EQ(p->GetHandleWallCounterAttack(), 0.0f) << "once";
    EXPECT_FALSE(p->UpdateWallAttackSkill(1.0f)) << "the input lock holds the next one off";
    // The attack handle: its sign, decaying to 0 within 1/15 s.
    p->m_Attack = 1;
    EXPECT_EQ(p->GetHandleAttack(), 1.0f);
    for (int i = 0; i < 5; ++i)
        p->GetHandleAttack();
    EXPECT_EQ(p->GetHandleAttack(), 0.0f);
    EXPECT_EQ(cChasePlayer::GetEff_Sword_Line(2, 0), nullptr);
    EXPECT_EQ(cChasePlayer::GetEff_Sword_Line(0, 4), nullptr);
}

// A pinned enemy that is unconscious (a stunned boss) never counters, however long the grind lasts.
TEST_F(cChasePlayerTest, AnUnconsciousPinnedEnemyNeverCounters) {
    const Obj<cChasePlayer> p = Player();
    const auto w = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    w->m_HP = 100000;
    w->m_WallAttackRadius = 0.5f;
    w->m_WallAttackLimit = 0.5f;
    w->m_X = 2.4f;
    w->m_Unconscious = true;
    mm->m_WallEnemy = w;
    p->LaneNow = 2.5f;
    ASSERT_TRUE(p->UpdateWallAttackSkill(1.0f));
    for (int frame = 0; frame < 120; ++frame) {
        p->UpdateWallAttackSkill(1.0f);
        p->LaneNow = 2.5f;
    }
    EXPECT_TRUE(p->m_WallAttacked) << "still pinned";
    EXPECT_EQ(p->GetHandleWallCounterAttack(), 0.0f);
    EXPECT_FLOAT_EQ(p->LaneAdd, 0.0f);
}

// A crash shakes the damage camera for 0.5 s, unless what hit the rider was a comet of the orbium skills.
TEST_F(cChasePlayerTest, ACometOfTheOrbiumSkillsShakesNoDamageCamera) {
    const Obj<cChasePlayer> p = Player();
    StageParams({{eStageParamKind::FENCE_HIT, 100}, {eStageParamKind::ENEMY_02_ATTACK1, 40}});
    mm->m_raceStat = eRaceStat::RACE;
    for (const bool comet : {false, true}) {
        Hp().hp = Hp().hpMax = 1000;
        p->DamageWaitCount = p->NoOpWaitCount = p->SlipWaitCount = p->InvincibleCount = 0;
        p->DamageCameraCount = 0;
        const FenceHit hit = Touch(*mm, "bikecollisionF", "shot",
                                   comet ? eStageParamKind::ORBIUM_ATTACK : eStageParamKind::ENEMY_02_ATTACK1, 0);
        if (comet) {
            auto act = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
            act->action1 = Tovrin1::GM::eOrbiumAction::COMET;
            hit.parent->GetComponent<cChaseAttackInfo>()->set_orbiumAct(act);
        }
        p->CollisionCheckPlayerFence(mm->GetCurrentTime());
        EXPECT_FLOAT_EQ(p->DamageWaitCount, 2.0f) << comet;
        EXPECT_FLOAT_EQ(p->get_DamageCameraCount(), comet ? 0.0f : 0.5f) << comet;
    }
}

TEST_F(cChasePlayerTest, TheRidersComboNamesAndTheLengthItsTimingsAllow) {
    EXPECT_EQ(cPlayer01Behaviour::GetAttackName(1), "Base.attack");
    EXPECT_EQ(cPlayer01Behaviour::GetAttackName(2), "Base.attack_002");
    EXPECT_EQ(cPlayer01Behaviour::GetAttackName(4), "Base.attack_004");
    // Longer combos than the four timed attacks are cut to four.
    for (const auto& [weapon, combo] : {std::pair{1, 1}, {4, 4}, {5, 4}, {9, 4}})
        EXPECT_EQ(cPlayer01Behaviour::ClampAttackMax(weapon), combo) << weapon;
    // Without an animator nothing gates the slide, and the rider is neither jumping nor sliding.
    const Obj<cPlayer01Behaviour> rider = GameObject::Create("rider")->AddComponent<cPlayer01Behaviour>();
    EXPECT_TRUE(rider->GetEnableSlide());
    EXPECT_FALSE(rider->get_IsJump() || rider->get_IsSlide());
}

TEST_F(cChasePlayerTest, EscapePointsWithinReachPullTheDash) {
    const Obj<cChasePlayer> p = Player();
    const Obj<GameObject> hitObject = GameObject::Create("crate");
    for (const auto& [name, x] : {std::pair{"escapeL", -3.9f}, {"escapeR", 1.3f}, {"escapeFar", 6.5f}, {"esc", 0.1f}}) {
        const Obj<GameObject> point = GameObject::Create(name);
        point->transform()->set_parent(hitObject->transform());
        point->transform()->set_position(TavroEngine::Vector3(x, 0, 0));
    }
    const Obj<cChaseCollision> cc = GameObject::Create("bikecollisionF")->AddComponent<cChaseCollision>();
    cc->m_OtherObject = hitObject;
    p->LaneNow = 0;
    p->LaneAdd = 0;
    p->EscapePlayer(cc, TavroEngine::Vector3(), TavroEngine::Vector3(1, 0, 0));
    // escapeR is 1 lane away (1.3 / 1.3); escapeL 3 lanes; escapeFar (5 lanes) is out of reach; "esc" is too short.
    EXPECT_NEAR(p->LaneAdd, 1.0f * cMakeMap::GetLaneSize() / p->ATTACK_MOVE_SPEED, 1e-5f);
}

TEST_F(cChasePlayerTest, TheChaseTimerSlowsInRealTimeAndHastesInGameTime) {
    cChaseTimer::StartMission();
    cChaseTimer::slow(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 0.5f);
    // A second slow replaces both values; the time left runs down by game time over the scale.
    cChaseTimer::slow(0.25f, 2.0f);
    EXPECT_FLOAT_EQ(cChaseTimer::get_TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(cChaseTimer::SlowRestTime(), 2.0f);
    TavroEngine::Time::set_timeScale(1.0f);
    cChaseTimer::EndPause();
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 0.25f) << "the pause gives back the slowed scale";
    cChaseTimer::haste(1.5f, 5.0f);
    EXPECT_FLOAT_EQ(cChaseTimer::get_AttackSpeed(), 1.5f);
    Step(0.25);
    const float dt = TavroEngine::Time::deltaTime();
    ASSERT_GT(dt, 0);
    cChaseTimer::Update();
    EXPECT_NEAR(cChaseTimer::SlowRestTime(), 2.0f - dt / 0.25f, 1e-5f);
    EXPECT_NEAR(cChaseTimer::HasteRestTime(), 5.0f - dt, 1e-5f);
    int frames = 0;
    while (cChaseTimer::SlowRestTime() > 0 && frames++ < 10000)
        cChaseTimer::Update();
    EXPECT_FLOAT_EQ(cChaseTimer::get_TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    EXPECT_GT(cChaseTimer::HasteRestTime(), 0) << "haste counts game time";
    while (cChaseTimer::HasteRestTime() > 0 && frames++ < 20000)
        cChaseTimer::Update();
    EXPECT_FLOAT_EQ(cChaseTimer::get_AttackSpeed(), 1.0f);
    // A slow to a stopped clock still ends, by real time.
    cChaseTimer::slow(0.0f, 0.1f);
    Step(0.05);
    for (int i = 0; i < 1000 && cChaseTimer::SlowRestTime() > 0; ++i) {
        Step(0.05);
        cChaseTimer::Update();
    }
    EXPECT_EQ(cChaseTimer::SlowRestTime(), 0);
    cChaseTimer::EndChase();
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 1.0f);
}

TEST_F(cChasePlayerTest, ASupportersCureHealsUpToTheMaximumAndCountsIt) {
    BuildStage(true);
    Step();
    auto& player = Hp();
    player.hpMax = 1000;
    player.hp = 900;
    cChasePlayer::HealSum = 0;
    // A heal comes with its effect entered: the cure's template is there.
    Tovrin1::Chase::cChaseOrbium0003010::unload();
    RegisterSkillTemplate(Tovrin1::Chase::cChaseOrbium0003010::PATH);
    const Obj<GameObject> holder = GameObject::Create("cure");
    const Obj<cChaseOrbium0003Beh> cure = holder->AddComponent<cChaseOrbium0003Beh>();
    auto action = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    action->action1 = Tovrin1::GM::eOrbiumAction::CURE;
    cure->m_OrbiumAction = action;
    cure->m_SupportSkill = true;
    cure->m_SSHealVal = 250;
    Step();
    EXPECT_EQ(player.hp, 1000) << "not above the maximum";
    EXPECT_EQ(cChasePlayer::HealSum, 100) << "what it healed";
    Tovrin1::Chase::cChaseOrbium0003010::unload();
}

} // namespace
} // namespace ChaseStageTests
