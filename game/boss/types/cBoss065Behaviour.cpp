/*
 * Steps boss 065 through six attacks, its aiming and its death as coroutines. An attack reads its
 * stage tunings, runs the shared opening, moves the boss through m_X, m_Y and m_Z and then gives
 * the choice of the next action back. Helpers started with StartCoroutine run beside it and spawn
 * effects, projectiles or servants. They share m_AimRate, m_LastYdeg, m_DistanceMin and
 * m_BulletNum with the attack, so these must be reset before a helper uses them. m_Z is relative
 * to GetBossZ, which is why a fixed spot on the stage has to be converted again in each frame.
 */
#include "game/boss/types/cBoss065Behaviour.h"

#include "game/boss/cBossElementalImpl.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/boss/cBossShots.h"
#include "game/chase/bullet/cChaseBulletBoss065.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Emits the shared elemental boss code for this class here, which is why cBossElementalImpl.h is
// included above.
template class cBossElementalOf<cBoss065Behaviour>;

namespace {

// The attacks that steer the boss themselves (A, C and E) set 0 at their start and 1 near their
// end. Without a stage or a chase camera the call does nothing.
void SetAim(const Obj<cMakeMap>& mm, float v) {
    if (mm != nullptr && mm->get_ChaseCamera() != nullptr)
        mm->get_ChaseCamera()->SetBossAim(v);
}

// Attack A switches the boss's own collision off before the rush and on again as it closes; attack
// C has it off from the rise to the landing. A new way out of those stretches must keep the pair
// in mind.
void BossCollision(const Obj<cMakeMap>& mm, bool on) {
    if (mm != nullptr && mm->GetBoss() != nullptr)
        mm->GetBoss()->SetCollision2D(on);
}

} // namespace

// The end of a movement phase's frame: the death check runs; a death ends the attack.
#define TAVRO_065_DEAD_CHECK(ON_DEAD)                                                                                  \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD) {                                                                              \
        ON_DEAD;                                                                                                       \
        co_return;                                                                                                     \
    }
// One frame of a movement phase: the 2D collision follows, then the death check.
#define TAVRO_065_FRAME(ON_DEAD)                                                                                       \
    ResetCollision2D();                                                                                                \
    TAVRO_065_DEAD_CHECK(ON_DEAD)

// ---- set-up ----

void cBoss065Behaviour::preload() {
    // Leaving here keeps m_Loaded false, so a later call with a stage still loads everything.
    if (m_MakeMap == nullptr)
        return;
    // Loaded ahead of the m_Loaded check, so the sound prefab follows the present SE_NAME even
    // when the effects are already there.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    const std::string p = EFFPATH;
    m_Attack_00Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_Attack_00.prefab");
    m_FireHole_00Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_FireHole_00.prefab");
    m_FireHole_01Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_FireHole_01.prefab");
    m_ExplosionSlash_00Org = cResources::LoadGameObject(p + "Eff_boss017_Type001_ExplosionSlash_00.prefab");
    m_Explosion_00Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_Explosion_00.prefab");
    m_FireLaser_00Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_FireLaser_00.prefab");
    m_FireLaser_01Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_FireLaser_01.prefab");
    m_FireLaser_02Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_FireLaser_02.prefab");
    m_GroundFire_00Org = cResources::LoadGameObject(p + "Eff_Boss017_Type001_GroundFire_00.prefab");
    // The projectile classes load their own assets: 0651 is the pillar of attack B, 0652 the mark
    // of attack C, 0653 the fireball of attack E and 0654 the wind that SetWind places. A class
    // added here needs its partner in unload.
    C::cChaseBullet0651::preload();
    C::cChaseBullet0652::preload();
    C::cChaseBullet0653::preload();
    C::cChaseBullet0654::preload();
    // The servants of attack F, loaded with the boss and sharing their loaded flag with a course entry of 058.
    cBossShots::Preload("Tovrin1.Chase.cChaseEnemy058");
    // Set last, after the effects, the projectiles and the servants have been asked for.
    m_Loaded = true;
}

// Mirrors preload and clears the flag, so that the next preload loads again. The servant's class
// name must stay the same string in both places.
void cBoss065Behaviour::unload() {
    m_Attack_00Org = m_FireHole_00Org = m_FireHole_01Org = m_ExplosionSlash_00Org = m_Explosion_00Org =
        m_FireLaser_00Org = m_FireLaser_01Org = m_FireLaser_02Org = m_GroundFire_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0651::unload();
    C::cChaseBullet0652::unload();
    C::cChaseBullet0653::unload();
    C::cChaseBullet0654::unload();
    cBossShots::Unload("Tovrin1.Chase.cChaseEnemy058");
    m_Loaded = false;
}

// Turns the control object toward the player at m_AimRate while the boss has health and a base
// rate. A rate of 0 returns before anything is written, so the angle freezes and an attack can
// drive m_LastYdeg itself. Without a base rate or without health, the else branch puts the angle
// back to 0 in each frame.
void cBoss065Behaviour::Update() {
    cBossBehaviour::Update();
    if (m_MakeMap == nullptr || m_ControlObject == nullptr)
        return;
    if (m_AimBaseRate != 0 && Tovrin1::GM::cBattleParam::instance()->enemy.hp != 0) {
        if (m_AimRate <= 0 || m_MakeMap->GetPlayer() == nullptr || m_ControlObject->transform()->parent() == nullptr)
            return;
        // Measured in the parent's frame, because the control object's own frame turns with the
        // angle being computed and would feed back into it.
        const Vector3 p = m_ControlObject->transform()->parent()->InverseTransformPoint(
            m_MakeMap->GetPlayer()->transform()->position());
        // Angle 0 means that the player is straight toward negative z. A player at (0, -5) gives
        // atan2(5, 0) = 90, less 90 = 0; one at (5, -5) gives 45 - 90 = -45.
        const float g = std::atan2(-p.z, p.x) * 57.29578f - 90.0f;
        m_LastYdeg = AimStep(m_LastYdeg, g, TavroEngine::Time::deltaTime(), m_AimRate);
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, m_LastYdeg));
    } else {
        m_LastYdeg = 0;
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
    }
}

// Hands back the shared death coroutine itself, without wrapping it in a second one.
IEnumerator cBoss065Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, true);
}

// ---- shared pieces ----

void cBoss065Behaviour::Closing() {
    // The common end of attacks B to F; attack A does the same steps inline, with its aim and
    // collision restored in between. A random action is asked for only if nothing else was chosen
    // meanwhile, so a pending choice survives. m_ActionRunning falls last, when the state is
    // complete.
    if (m_Action == m_NextAction)
        m_NextAction = A::ACTION_RANDOM;
    SetNotCollision2D(false);
    m_ActionRunning = false;
}

// The callers run this from their frame loops, so the damage camera count is the gate: while it is
// 0, no burn is rolled.
void cBoss065Behaviour::Roll(float rate, float time, float interval, float damage) {
    if (m_MakeMap != nullptr && m_MakeMap->get_DamageCameraCount() > 0)
        RollBurn(rate, time, interval, damage);
}

// Turns the boss back to angle 0 over time1 seconds. The aim rate goes to 0 first, or Update would
// pull the angle toward the player at the same time. From 40 degrees over 1 second, the angle
// after 0.25 seconds is 30.
IEnumerator cBoss065Behaviour::ActionAimReset(float time1) {
    m_AimRate = 0;
    // A time of 0 or less snaps to 0 at once and keeps the division by total below from seeing a
    // zero.
    if (time1 <= 0) {
        m_LastYdeg = 0;
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
        co_yield nullptr;
        co_return;
    }
    const float total = time1, start = m_LastYdeg;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        m_LastYdeg = Mathf::Lerp(start, 0, (total - time1) / total);
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, m_LastYdeg));
        co_yield nullptr;
    }
    co_yield nullptr;
}

// Gives the aim back gradually: the rate climbs from 0 to 1 over time1, so 0.5 seconds into 2 it
// is 0.25. The clamp is needed because the last step takes time1 below 0. With a time of 0 or less
// the loop is skipped and the rate stays as it was.
IEnumerator cBoss065Behaviour::ActionAimRecover(float time1) {
    const float total = time1;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        m_AimRate = Mathf::Clamp01((total - time1) / total);
        co_yield nullptr;
    }
    co_yield nullptr;
}

// Places the wind on the ground under the boss: height 0 whatever m_Y is, and GetBossZ plus m_Z
// because the parent is the stage. The stage's list takes it only if the entry made an object.
// m_MakeMap must be set.
void cBoss065Behaviour::SetWind() {
    const Ref<C::cChaseBullet0654> wind = MakeRef<C::cChaseBullet0654>(m_MakeMap->gameObject());
    if (wind->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z) != nullptr)
        m_MakeMap->AddBullets(wind);
}

// Stops the laser's effects and switches off its colliders on layer 11, so the beam no longer hits
// while it fades. The object itself stays alive; the caller destroys it. Inactive children are
// searched too.
void cBoss065Behaviour::FadeLaser(const Obj<GameObject>& laser) {
    if (laser == nullptr)
        return;
    StopFades(laser);
    const auto ccs = laser->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < ccs->Length(); ++i)
        if ((*ccs)[i]->gameObject()->layer() == 11)
            if (const auto c = (*ccs)[i]->gameObject()->GetComponent<TavroEngine::Collider>(); c != nullptr)
                c->set_enabled(false);
}

// ---- the stage's tunings ----

void cBoss065Behaviour::TuneA() {
    // The values go straight into the fields that the attack and Roll read, so this must run
    // before the first of them is used.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 7.0f, 0.1f, 20.0f, &ATK_A_RUSH_SPEED}, {K::BOSSVAR_002, 2.0f, 0.1f, 10.0f, &ATK_A_WAIT4}},
        {K::BOSSVAR_003, &ATK_A_SLIP_RATE, &ATK_A_SLIP_TIME, &ATK_A_SLIP_INTERVAL, &ATK_A_SLIP_DAMAGE});
}

// ATK_B_EF_NUM is a whole number and goes through the second target pointer, with the float
// pointer left null.
void cBoss065Behaviour::TuneB() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_007, 2.0f, 0.01f, 10.0f, &ATK_B_EF_WAIT2},
         {K::BOSSVAR_008, 3, 1, 5, nullptr, &ATK_B_EF_NUM},
         {K::BOSSVAR_009, 1.0f, 0.1f, 10.0f, &ATK_B_EF_SCALE},
         {K::BOSSVAR_010, 5.0f, 0.1f, 30.0f, &ATK_B_EF_RANGE},
         {K::BOSSVAR_047, 3.0f, 0.01f, 10.0f, &ATK_B_WAIT4}},
        {K::BOSSVAR_011, &ATK_B_SLIP_RATE, &ATK_B_SLIP_TIME, &ATK_B_SLIP_INTERVAL, &ATK_B_SLIP_DAMAGE});
}

void cBoss065Behaviour::TuneC() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_015, 2.0f, 0.1f, 10.0f, &ATK_C_WAIT3},
         {K::BOSSVAR_016, 10.0f, 0.1f, 20.0f, &ATK_C_SPEED},
         {K::BOSSVAR_017, 1.5f, 0.1f, 10.0f, &ATK_C_WAIT5},
         {K::BOSSVAR_018, 1.0f, 0.1f, 10.0f, &ATK_C_EF_SCALE}},
        {K::BOSSVAR_019, &ATK_C_SLIP_RATE, &ATK_C_SLIP_TIME, &ATK_C_SLIP_INTERVAL, &ATK_C_SLIP_DAMAGE});
    // The stage gives the speed in tenths: 10 becomes 1 and the dive lasts ATK_C_WAIT4 seconds, 20
    // becomes 2 and halves it. This relies on the field having just been rewritten above; scaling
    // it without a fresh read would shrink it with each attack.
    ATK_C_SPEED *= 0.1f;
    // Adds up the phases to the end of the dive, so ATK_C_TUTORIAL is an offset from the landing
    // and a negative one shows the guide before it. The result is kept above 0 because CheckAtkC
    // starts at time 0 and fires only for times later than that.
    const float t = ATK_C_TUTORIAL + ATK_C_WAIT1 + ATK_C_WAIT2 + ATK_C_WAIT3 + ATK_C_WAIT4 / ATK_C_SPEED;
    ATK_C_TUTORIAL2 = t > 0 ? t : 0.02f;
}

void cBoss065Behaviour::TuneD() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_023, 5.0f, 0.1f, 10.0f, &ATK_D_EF_END},
         {K::BOSSVAR_024, 2.0f, 0.1f, 10.0f, &ATK_D_EF2_END},
         {K::BOSSVAR_025, 40.0f, 0.1f, 90.0f, &ATK_D_ROT_DEGREE}},
        {K::BOSSVAR_026, &ATK_D_SLIP_RATE, &ATK_D_SLIP_TIME, &ATK_D_SLIP_INTERVAL, &ATK_D_SLIP_DAMAGE});
    // The second laser lives as long as the first, whatever the field held before.
    ATK_D_EF1_END = ATK_D_EF_END;
    // Times the sweep to begin when the second laser's life ends, less the lead that
    // ActionTypeAtkD2 waits by itself. With a life of 5, a second laser at 1 and a lead of 0.5,
    // the coroutine starts at 5.5 and its beam appears at 6, which is 1 + 5.
    ATK_D_EF2_WAIT = ATK_D_EF_END + ATK_D_EF1_WAIT - ATK_D_EF2_WAIT0;
    // The first hold is stretched to cover at least the sweep's start time and its length, as the
    // boss is held in place by that loop.
    ATK_D_WAIT1 = std::max(ATK_D_WAIT1, ATK_D_EF2_WAIT + ATK_D_EF2_END);
    // Makes ATK_D_TUTORIAL an offset from the end of the first laser's life.
    ATK_D_TUTORIAL1 = ATK_D_TUTORIAL + ATK_D_EF_END + ATK_D_EF_WAIT;
}

void cBoss065Behaviour::TuneE() {
    // The block's first value is a count: below 1 as a whole number, the whole block falls back.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_030, 2, 1, 5, nullptr, &ATK_E_NUM},
         {K::BOSSVAR_031, 1.5f, 0.01f, 10.0f, &ATK_E_INTERVAL},
         {K::BOSSVAR_032, 7.0f, 0.1f, 20.0f, &ATK_E_SPEED},
         {K::BOSSVAR_033, 3.0f, 0.01f, 5.0f, &ATK_E_WAIT3}},
        {K::BOSSVAR_034, &ATK_E_SLIP_RATE, &ATK_E_SLIP_TIME, &ATK_E_SLIP_INTERVAL, &ATK_E_SLIP_DAMAGE}, true);
}

void cBoss065Behaviour::TuneF() {
    // The block's first value is a count, as E's.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_038, 3, 1, 10, nullptr, &ATK_F_SERVANT_NUM},
         {K::BOSSVAR_039, 1.5f, 0.01f, 10.0f, &ATK_F_SERVANT_INTERVAL},
         {K::BOSSVAR_040, 2.0f, 0.01f, 10.0f, &ATK_F_SERVANT_WAIT1},
         {K::BOSSVAR_041, 10.0f, 0.01f, 20.0f, &ATK_F_SERVANT_SPEED},
         {K::BOSSVAR_042, 2.0f, 0.01f, 10.0f, &ATK_F_SERVANT_WAIT2}},
        {K::BOSSVAR_043, &ATK_F_SLIP_RATE, &ATK_F_SLIP_TIME, &ATK_F_SLIP_INTERVAL, &ATK_F_SLIP_DAMAGE}, true);
}

// ---- attack A: the rush ----

IEnumerator cBoss065Behaviour::ActionTypeAtkA() {
    // The phases are: glide to the road's middle ahead of the player, rush to ATK_A_POS_Z3, hold
    // there, recover the aim, then stand at ATK_A_POS_Z4 as an opening for the player. One
    // timeline, curTime, runs through CheckAtkA in the movement loops.
    TuneA();
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_START_WAIT1, ATK_A_START_WAIT2));
    // Stays in force until the false near the end of the attack.
    SetNotCollision2D(true);
    SetAim(m_MakeMap, 0.0f);
    co_yield Run(ActionAimReset(ATK_A_WAIT0));
    co_yield Run(ActionMoveZ(ATK_A_POS_Z1, ATK_A_POS_SPD1));
    // Off from here through the rush and the recovery; switched on again after the last hold.
    BossCollision(m_MakeMap, false);
    m_AimRate = 0;
    const auto eoq = cChaseInterpolate::EaseFunction(EaseType::EaseOutQuad);
    const auto eiq = cChaseInterpolate::EaseFunction(EaseType::EaseInQuad);
    if (ATK_A_EF_TIME > 0 && m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    float x1 = m_X, z1 = m_Z;
    // A positive effect time starts the timeline at 0, and the animation was triggered just above.
    // A negative one puts the effect ahead of the animation: with -0.3 the timeline starts at
    // -0.31, so the effect comes as it crosses -0.3 and CheckAtkA triggers the animation as it
    // crosses 0.
    float curTime = ATK_A_EF_TIME >= 0 ? 0 : ATK_A_EF_TIME - 0.01f;
    for (float t = ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_A_WAIT1 - t) / ATK_A_WAIT1);
        // The ease takes a start and a change, so x1 with -x1 ends at 0, the middle.
        m_X = eoq(x1, -x1, rate, 1.0f);
        // Computed anew in each frame, since the player and the boss's base both move. With the
        // player at 100, an offset of 10 and the base at 95, the target for m_Z is 15.
        const float z2 = m_MakeMap->GetPlayerZ() + ATK_A_POS_Z2 - m_MakeMap->GetBossZ();
        m_Z = eoq(z1, z2 - z1, rate, 1.0f);
        // Comes after m_X and m_Z are written, so the 2D collision follows this frame's position.
        ResetCollision2D();
        CheckAtkA(curTime, dt);
        // A death leaves the attack at once, so the removal of the rush effect is started as a
        // coroutine of its own.
        TAVRO_065_DEAD_CHECK(StartCoroutine(ActionTypeAtkAEnd()))
    }
    x1 = m_X;
    z1 = m_Z;
    for (float t = ATK_A_WAIT2; t > 0;) {
        // The rush speed scales time, not distance: at speed 7 a frame of 0.02 seconds counts as
        // 0.14, and the phase lasts ATK_A_WAIT2 / 7 seconds. CheckAtkA gets the scaled step too,
        // so its events come sooner as well.
        const float dt = TavroEngine::Time::deltaTime() * ATK_A_RUSH_SPEED;
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_A_WAIT2 - t) / ATK_A_WAIT2);
        m_X = x1;
        const float z2 = m_MakeMap->GetPlayerZ() + ATK_A_POS_Z3 - m_MakeMap->GetBossZ();
        m_Z = eiq(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        CheckAtkA(curTime, dt);
        // The burn is rolled in the rush loop alone, not in the approach or the holds.
        Roll(ATK_A_SLIP_RATE, ATK_A_SLIP_TIME, ATK_A_SLIP_INTERVAL, ATK_A_SLIP_DAMAGE);
        TAVRO_065_DEAD_CHECK(StartCoroutine(ActionTypeAtkAEnd()))
    }
    for (float t = ATK_A_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = m_MakeMap->GetPlayerZ() + ATK_A_POS_Z3 - m_MakeMap->GetBossZ();
        ResetCollision2D();
        CheckAtkA(curTime, dt);
        TAVRO_065_DEAD_CHECK(StartCoroutine(ActionTypeAtkAEnd()))
    }
    // Removes the rush effect while the aim recovers, so the last hold no longer has one to clean
    // up on a death.
    StartCoroutine(ActionTypeAtkAEnd());
    co_yield Run(ActionAimRecover(ATK_A_WAIT5));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    m_ChanceTime = true;
    x1 = m_X;
    for (float t = ATK_A_WAIT4; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = m_MakeMap->GetPlayerZ() + ATK_A_POS_Z4 - m_MakeMap->GetBossZ();
        ResetCollision2D();
        CheckAtkA(curTime, dt);
        TAVRO_065_DEAD_CHECK((void)0)
    }
    if (m_Action == m_NextAction)
        m_NextAction = A::ACTION_RANDOM;
    // Takes back the settings made at the start of the attack before m_ActionRunning is cleared.
    SetAim(m_MakeMap, 1.0f);
    BossCollision(m_MakeMap, true);
    SetNotCollision2D(false);
    m_ActionRunning = false;
}

void cBoss065Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    // True in the one frame whose step crosses the given time. With at = 1, a step from 0.98 to
    // 1.02 fires and the next one, from 1.02, does not. A time equal to the timeline's start does
    // not fire, as the first test is strict.
    const auto passes = [&](float at) { return curTime < at && curTime + deltaTime >= at; };
    if (passes(0) && m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    if (passes(ATK_A_EF_TIME) && m_Attack_00Org != nullptr && m_MakeMap->GetBoss() != nullptr &&
        m_MakeMap->GetBoss()->GetShadow() != nullptr) {
        // Kept in a member because another coroutine, ActionTypeAtkAEnd, destroys it.
        rushEffect = EffectOn(m_Attack_00Org, m_MakeMap->GetBoss()->GetShadow()->transform());
        rushEffect->transform()->set_localScale(Vector3(ATK_A_EF_SCALE, ATK_A_EF_SCALE, ATK_A_EF_SCALE));
        // Marks the effect as attack A, with the deceleration read from the stage at the moment it
        // is made.
        const Obj<cChaseAttackInfo> info = rushEffect->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_A;
        info->m_SpeedDeceleration = cMakeMap::GetStageParam(K::BOSS_DECELERATION_A);
    }
    if (passes(ATK_A_TUTORIAL))
        ShowGuide(ATK_A_TUTORIAL_MARK);
    if (passes(ATK_A_WIND_WAIT1))
        SetWind();
    // Must come last: the tests above need the time before this step.
    curTime += deltaTime;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkAEnd() {
    // Clearing rushEffect after the destroy lets a second run pass without touching the old
    // object, and a rush that made no effect is skipped as well.
    co_yield nullptr;
    if (rushEffect != nullptr) {
        TavroEngine::Object::Destroy(rushEffect);
        rushEffect = nullptr;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_WIND_WAIT2);
}

// ---- attack B: the fire holes and pillars ----

IEnumerator cBoss065Behaviour::ActionTypeAtkB() {
    TuneB();
    co_yield Run(Opening(A::ACTION_ATTACK_B, ATK_B_START_WAIT1, ATK_B_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_B_POS_Z1, 1.0f));
    // Cleared before ActionTypeAtkB2 runs, which sets it as its last step; the loop below leaves
    // only when it is set.
    m_ActionNA1done = false;
    // The camera cue runs beside the pillars on its own delay, counted from here.
    StartCoroutine(ActionTypeAtkB4());
    co_yield Run(ActionTypeAtkB2());
    while (!m_ActionNA1done)
        co_yield nullptr;
    m_ChanceTime = true;
    co_yield Run(ActionAimRecover(ATK_B_WAIT4));
    Closing();
}

void cBoss065Behaviour::PillarGrid(int32_t& nx, int32_t& nz) const {
    // Fits as many columns and rows as the spacing allows, rounded down. With ATK_B_EF_X2 = 2.5, a
    // gap of 0.5 and a range of 5, the width of 5 over 2.5 gives 2 columns. The minimum of 1 keeps
    // PillarCell from dividing by zero.
    nx = std::max(int32_t(ATK_B_EF_X2 * 2.0f / (ATK_B_GAP_X * ATK_B_EF_RANGE)), 1);
    nz = std::max(int32_t((ATK_B_EF_Z2 - ATK_B_EF_Z1) / (ATK_B_EF_RANGE * ATK_B_GAP_Z)), 1);
}

void cBoss065Behaviour::PillarCell(int32_t r, int32_t nx, int32_t nz, float& x, float& z) const {
    // Cells are numbered row by row. With 3 columns and 2 rows, cell 4 is row 1, column 1: x = 1 *
    // 2 * X2 / 2 - X2 = 0, and z is ATK_B_EF_Z2. A single column sits at 0 and a single row
    // halfway between the two z limits, which also avoids dividing by nx - 1 or nz - 1 at zero.
    const int32_t zn = r / nx, xn = r - nx * zn;
    x = nx > 1 ? float(xn) * (ATK_B_EF_X2 * 2.0f) / float(nx - 1) - ATK_B_EF_X2 : 0;
    z = nz > 1 ? ATK_B_EF_Z1 + float(zn) * (ATK_B_EF_Z2 - ATK_B_EF_Z1) / float(nz - 1)
               : (ATK_B_EF_Z1 + ATK_B_EF_Z2) * 0.5f;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkB2() {
    // Reset before the first pillar exists, because the projectiles report their closest approach
    // and their number through these two.
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    // The boss stops following the player here; ActionTypeAtkB gives the aim back once the pillars
    // are done.
    m_AimRate = 0;
    StartCoroutine(ActionTypeAtkB1(ATK_B_TUTORIAL));
    const Obj<TavroEngine::Transform> target = m_ControlObject != nullptr ? m_ControlObject->transform() : nullptr;
    Obj<GameObject> hole = EffectOn(m_FireHole_00Org, target);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_WAIT1);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK002);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_WAIT1B);
    int32_t nx = 1, nz = 1;
    PillarGrid(nx, nz);
    const int32_t cells = nx * nz;
    const float scale = ATK_B_EF_SCALE0 * ATK_B_EF_SCALE;
    std::vector<int32_t> used;
    // More pillars than cells are moved past the taken cells beyond the last one and placed by the same column and
    // row formulas, so they rise on spots other pillars already hold.
    for (int32_t i = 0; i < ATK_B_EF_NUM; ++i) {
        // Made with the stage's object, where the projectile finds its stage manager; it hangs under the boss.
        const Ref<C::cChaseBullet0651> rock = MakeRef<C::cChaseBullet0651>(m_MakeMap->gameObject());
        // Draws without repeats: a number among the cells still free, which FreeCell turns into a
        // cell not in used. With 6 cells and 2 taken the draw is 0 to 3.
        const int32_t r = cBossForms::FreeCell(TavroEngine::Random::Range(0, cells - i), used);
        used.push_back(r);
        float x = 0, z = 0;
        PillarCell(r, nx, nz, x, z);
        rock->SHADOW_SIZE_A = ATK_B_SHADOW_A;
        rock->SHADOW_SIZE_B = ATK_B_SHADOW_B;
        const bool made = rock->EntryDirect(transform(), x, 0, z, scale, ATK_B_EF_WAIT2) != nullptr;
        // Listed whatever the entry gave (the stage drops an entry without an object in its next pass), and a placed
        // pillar a second time: the stage steps it twice a frame, so its start time and its life run at double rate
        // and it tests the player twice a frame. It counts itself once, and the stage lets go of it once.
        m_MakeMap->AddBullets(rock);
        if (made)
            m_MakeMap->AddBullets(rock);
        // No pause after the last pillar; the wait below works out what is left.
        if (i < ATK_B_EF_NUM - 1)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_INTERVAL);
    }
    // The first pillar's start delay has been running during the loop, so only the rest is waited
    // for. With a delay of 2, 3 pillars and an interval of 0.5, that is 2 - 1 = 1 second. With
    // nothing left the wait is skipped.
    if (const float t = ATK_B_EF_WAIT2 - ATK_B_EF_INTERVAL * float(ATK_B_EF_NUM - 1); t > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
    // The dodge is rated once the pillars have counted themselves out, when the closest distance
    // can no longer change.
    while (m_BulletNum > 0)
        co_yield nullptr;
    Rate(m_DistanceMin, ATK_B_COOL);
    if (hole != nullptr)
        TavroEngine::Object::Destroy(hole);
    // Reuses the variable, so the first hole must be destroyed before this line.
    hole = EffectOn(m_FireHole_01Org, target);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT2);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK002);
    // The renderers are switched on beside the wait below, after a delay of their own.
    StartCoroutine(ActionTypeAtkB3(ATK_B_VIS1, true));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT3);
    if (hole != nullptr)
        TavroEngine::Object::Destroy(hole);
    // Last step on purpose: ActionTypeAtkB moves on to the recovery once it sees this.
    m_ActionNA1done = true;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkB1(float wait) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    ShowGuide(ATK_B_TUTORIAL_MARK);
}

IEnumerator cBoss065Behaviour::ActionTypeAtkB3(float wait, bool value) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    // The search includes inactive children, so renderers on switched-off objects get the value as
    // well.
    const auto renders = gameObject()->GetComponentsInChildren<cChaseWillRender>(true);
    for (int32_t i = 0; i < renders->Length(); ++i)
        (*renders)[i]->m_xEnabled = value;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkB4() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_DOSIN_TIME);
    m_MakeMap->set_BossCamera(ATK_B_DOSIN_WAIT);
}

// ---- attack C: the marked dive ----

IEnumerator cBoss065Behaviour::ActionTypeAtkC() {
    co_yield Run(Opening(A::ACTION_ATTACK_C, ATK_C_START_WAIT1, ATK_C_START_WAIT2));
    SetNotCollision2D(true);
    // Must come before the first CheckAtkC, which needs the scaled speed and the computed guide
    // time.
    TuneC();
    SetAim(m_MakeMap, 0.0f);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
    // One timeline for the whole attack: the mark, the wind and the guide are timed from here,
    // across the phases below.
    float curTime = 0;
    for (float t = ATK_C_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkC(curTime, dt);
        TAVRO_065_FRAME((void)0)
    }
    StartCoroutine(ActionAimReset(ATK_C_WAIT1));
    BossCollision(m_MakeMap, false);
    const float po = cMakeMap::GetPlayerOffset();
    {
        // oldZ is a place on the stage, not an offset from the boss's base. With m_Z = 30, a
        // player offset of 5 and the base at 100 it is 125; once the base is at 110, the line in
        // the loop gives m_Z = 5 + 125 - 110 = 20, so the boss stays over the same spot.
        const float oldY = m_Y, oldZ = m_Z - po + m_MakeMap->GetBossZ();
        const auto ease = cChaseInterpolate::EaseFunction(ATK_C_EASE1);
        for (float t = ATK_C_WAIT2; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            const float rate = Mathf::Clamp01((ATK_C_WAIT2 - t) / ATK_C_WAIT2);
            CheckAtkC(curTime, dt);
            m_Y = ease(oldY, ATK_C_POS_Y2 - oldY, rate, 1.0f);
            m_Z = po + oldZ - m_MakeMap->GetBossZ();
            TAVRO_065_FRAME((void)0)
        }
    }
    // m_Z is left alone while the boss hovers, so it travels along with its base.
    for (float t = ATK_C_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkC(curTime, dt);
        TAVRO_065_FRAME((void)0)
    }
    PlayAudio(SE_SWOOP, nullptr);
    {
        // The length of the dive; TuneC and the mark's speed use the same quotient and must change
        // together with it.
        const float total = ATK_C_WAIT4 / ATK_C_SPEED;
        const float oldX = m_X, oldY = m_Y, oldZ = m_Z - po + m_MakeMap->GetBossZ();
        // The target is the spot CheckAtkC stored when it placed the mark, so ATK_C_MARK_WAIT has
        // to pass before the dive begins. Subtracting the player offset matches the form of oldZ.
        const float tgtZ = m_TargetZ - po;
        const auto ease = cChaseInterpolate::EaseFunction(ATK_C_EASE2);
        // Puts the wind ATK_C_WIND_LAND seconds after the end of the dive.
        StartCoroutine(ActionTypeAtkC2(ATK_C_WIND_LAND + total));
        for (float t = total; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            const float before = t;
            t -= dt;
            // Fires once, as the time left falls to ATK_C_EF_ZAN: with 0.2 it is the step from
            // 0.21 to 0.19. The dive must last longer than that, or no step crosses it.
            if (before > ATK_C_EF_ZAN && t <= ATK_C_EF_ZAN && m_ExplosionSlash_00Org != nullptr) {
                StartCoroutine(ActionTypeAtkC1());
                StartCoroutine(ActionTypeAtkC3(ATK_C_EXP_TIME));
            }
            const float rate = Mathf::Clamp01((total - t) / total);
            CheckAtkC(curTime, dt);
            m_X = ease(oldX, m_TargetX - oldX, rate, 1.0f);
            // The change of -oldY brings the boss down to height 0.
            m_Y = ease(oldY, -oldY, rate, 1.0f);
            m_Z = po + ease(oldZ, tgtZ - oldZ, rate, 1.0f) - m_MakeMap->GetBossZ();
            TAVRO_065_FRAME((void)0)
        }
    }
    BossCollision(m_MakeMap, true);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
    m_ChanceTime = true;
    {
        // Pins the boss to the landing spot in the same way as during the rise, while its base
        // moves on.
        const float oldZ = m_Z - po + m_MakeMap->GetBossZ();
        for (float t = ATK_C_WAIT5; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            CheckAtkC(curTime, dt);
            m_Z = po + oldZ - m_MakeMap->GetBossZ();
            TAVRO_065_FRAME((void)0)
        }
    }
    co_yield Run(ActionAimRecover(ATK_C_WAIT7));
    SetAim(m_MakeMap, 1.0f);
    Closing();
}

void cBoss065Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    const auto passes = [&](float at) { return curTime < at && curTime + deltaTime >= at; };
    if (passes(ATK_C_TUTORIAL2))
        ShowGuide(ATK_C_TUTORIAL_MARK);
    if (passes(ATK_C_WIND_WAIT))
        SetWind();
    if (passes(ATK_C_MARK_WAIT)) {
        const Ref<C::cChaseBullet0652> mark = MakeRef<C::cChaseBullet0652>(m_MakeMap->gameObject());
        mark->LIFE_TIME1 = ATK_C_LIFE_TIME1;
        mark->LIFE_TIME2 = ATK_C_LIFE_TIME2;
        mark->LIFE_TIME3 = ATK_C_LIFE_TIME3;
        // Fits the mark's second stage to the dive. The divisor is the time from the mark to the
        // landing, plus ATK_C_WAIT6, less the third stage. If that comes to 2.5 seconds and the
        // second stage is 1 long, the speed is 0.4. The waits must leave the divisor above 0.
        mark->RED_SPEED = ATK_C_LIFE_TIME2 / (ATK_C_WAIT1 + ATK_C_WAIT2 + ATK_C_WAIT3 + ATK_C_WAIT4 / ATK_C_SPEED +
                                              ATK_C_WAIT6 - ATK_C_MARK_WAIT - ATK_C_LIFE_TIME3);
        // The player's position is taken once, so the dive goes to where the player stood and can
        // be dodged by moving away.
        m_TargetX = m_MakeMap->GetPlayerX();
        m_TargetZ = m_MakeMap->GetPlayerZ();
        // The same angle convention as in Update, with x weighted by 2.6 and z by 0.3. A target 10
        // toward negative z and 1 to the side gives atan2(3, 2.6) = 49.1, less 90 = -40.9 degrees.
        m_LastYdeg =
            std::atan2(-((m_TargetZ - m_Z - m_MakeMap->GetBossZ()) * 0.3f), (m_TargetX - m_X) * 2.6f) * 57.29578f -
            90.0f;
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, m_LastYdeg));
        if (const Obj<GameObject> o = mark->EntryDirect(m_MakeMap->transform(), m_TargetX, ATK_C_MARK_Y, m_TargetZ,
                                                        ATK_C_EF_SCALE0 * ATK_C_EF_SCALE);
            o != nullptr) {
            PlayAudio(SE_ATK_SIGN, nullptr);
            // The light is pointed at the player's object before the mark joins the stage's list.
            if (const auto light = o->GetComponentInChildren<mbChaseLight>();
                light != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
                light->m_Target = m_MakeMap->get_ChasePlayer()->GetPlayer();
            m_MakeMap->AddBullets(mark);
        }
    }
    curTime += deltaTime;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkC2(float waitTime) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    SetWind();
}

IEnumerator cBoss065Behaviour::ActionTypeAtkC1() {
    // Judges the dive by the player's closest approach while the slash lasts. Damage or a used
    // barrier sets the distance to 0, which closes the measuring branch for good and means that no
    // dodge is rated.
    const Obj<GameObject> slash =
        EffectOn(m_ExplosionSlash_00Org, m_ControlObject != nullptr ? m_ControlObject->transform() : nullptr);
    PlayAudio(SE_CLAW, nullptr);
    m_DistanceMin = LARGE_NUM;
    for (float t = ATK_C_SLASH_LIFE; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        if (m_DistanceMin > 0) {
            if (m_ControlObject != nullptr && m_ControlObject->transform()->parent() != nullptr &&
                m_MakeMap->GetPlayer() != nullptr) {
                // Measured from the parent's origin in x and z alone, so heights do not count.
                const Vector3 p = m_ControlObject->transform()->parent()->InverseTransformPoint(
                    m_MakeMap->GetPlayer()->transform()->position());
                m_DistanceMin = std::min(m_DistanceMin, std::sqrt(p.x * p.x + p.z * p.z));
            }
            if (m_MakeMap->get_DamageCameraCount() > 0)
                m_DistanceMin = 0;
            else if (m_MakeMap->get_BarrierWaitCount() > 0)
                m_DistanceMin = 0;
            // Sits inside the branch, so the burn is rolled in the frame that first sees the
            // damage and not again while the count stays up.
            Roll(ATK_C_SLIP_RATE, ATK_C_SLIP_TIME, ATK_C_SLIP_INTERVAL, ATK_C_SLIP_DAMAGE);
        }
        co_yield nullptr;
    }
    if (m_DistanceMin > 0) {
        // Turns the distance from the centre into one from the blast's edge. With a radius of 2, a
        // player 3 away gets 1; one who was 1.5 away and not hit gets the minimum of 0.01 rather
        // than a negative value.
        const float dm = std::max(m_DistanceMin - ATK_C_EF_SCALE * (ATK_C_EF_SCALE0 * ATK_C_EF_SCALE1), 0.01f);
        Rate(dm, ATK_C_COOL);
    }
    if (slash != nullptr)
        TavroEngine::Object::Destroy(slash);
    co_yield nullptr;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkC3(float waitTime) {
    // The delay counts from the slash, as both coroutines are started in the same frame.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    const Obj<GameObject> explosion =
        EffectOn(m_Explosion_00Org, m_ControlObject != nullptr ? m_ControlObject->transform() : nullptr);
    if (explosion != nullptr) {
        const auto all = explosion->GetComponentsInChildren<TavroEngine::Transform>(true);
        // The same product that sizes the mark, so the explosion and the mark on the road scale
        // together.
        const float s = ATK_C_EF_SCALE0 * ATK_C_EF_SCALE;
        // The first child whose name begins with "control" takes the scale and the search stops
        // there.
        for (int32_t i = 0; i < all->Length(); ++i) {
            const std::string n = (*all)[i]->gameObject()->name().ToUTF8();
            if (n.size() > 6 && n.rfind("control", 0) == 0) {
                (*all)[i]->set_localScale(Vector3(s, s, s));
                break;
            }
        }
        const Obj<cChaseAttackInfo> info = explosion->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_C;
        info->m_SpeedDeceleration = cMakeMap::GetStageParam(K::BOSS_DECELERATION_C);
        PlayAudio(SE_EXPLOSION, nullptr);
    }
    // A death cuts the wait short but still reaches the destroy below.
    for (float t = ATK_C_EXPLOSION_LIFE; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    if (explosion != nullptr)
        TavroEngine::Object::Destroy(explosion);
    co_yield nullptr;
}

// ---- attack D: the fire lasers ----

IEnumerator cBoss065Behaviour::ActionTypeAtkD() {
    TuneD();
    co_yield Run(Opening(A::ACTION_ATTACK_D, ATK_D_START_WAIT1, ATK_D_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_D_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    // Both holds share this timeline, so the laser times may lie in either of them.
    float curTime = 0;
    const float oldX = m_X;
    for (const float hold : {ATK_D_WAIT1, ATK_D_WAIT2})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            CheckAtkD(curTime, dt);
            m_X = oldX;
            // Worked out in each frame because GetBossZ changes; this keeps the boss from drifting
            // off its place during the lasers.
            m_Z = cMakeMap::GetPlayerOffset() + ATK_D_POS_Z - m_MakeMap->GetBossZ();
            TAVRO_065_FRAME((void)0)
        }
    co_yield Run(ActionAimRecover(ATK_D_WAIT3));
    Closing();
}

void cBoss065Behaviour::CheckAtkD(float& curTime, float deltaTime) {
    const auto passes = [&](float at) { return curTime < at && curTime + deltaTime >= at; };
    if (passes(ATK_D_TUTORIAL1))
        ShowGuide(ATK_D_TUTORIAL_MARK);
    // The three stages run as separate coroutines and may overlap. A stage whose prefab is missing
    // is skipped without stopping the others.
    if (passes(ATK_D_EF_WAIT) && m_FireLaser_01Org != nullptr)
        StartCoroutine(ActionTypeAtkD0());
    if (passes(ATK_D_EF1_WAIT) && m_FireLaser_02Org != nullptr)
        StartCoroutine(ActionTypeAtkD1());
    if (passes(ATK_D_EF2_WAIT) && m_FireLaser_00Org != nullptr)
        StartCoroutine(ActionTypeAtkD2());
    curTime += deltaTime;
}

IEnumerator cBoss065Behaviour::LaserStage(Obj<GameObject> prefab, float life, bool stopAim) {
    // Shows one of the two lasers before the sweep: it hangs on the head for its life, fades for a
    // second and is destroyed. No distance is measured here; the sweep does the judging.
    const Obj<GameObject> laser = EffectOn(prefab, m_HeadPosObj != nullptr ? m_HeadPosObj->transform() : nullptr);
    if (laser == nullptr) {
        co_yield nullptr;
        co_return;
    }
    ++m_Lasers;
    // The second laser freezes the aim, so the sweep starts from an angle that has stopped
    // following the player.
    if (stopAim)
        m_AimRate = 0;
    // A death ends this wait and the fade below early, and the laser is still destroyed.
    for (float t = life; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    StopFades(laser);
    for (float t = 1.0f; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    if (laser != nullptr)
        TavroEngine::Object::Destroy(laser);
    co_yield nullptr;
}

IEnumerator cBoss065Behaviour::ActionTypeAtkD0() {
    return LaserStage(m_FireLaser_01Org, ATK_D_EF_END, false);
}

IEnumerator cBoss065Behaviour::ActionTypeAtkD1() {
    return LaserStage(m_FireLaser_02Org, ATK_D_EF1_END, true);
}

IEnumerator cBoss065Behaviour::ActionTypeAtkD2() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    // The animation's lead before the beam. TuneD subtracts the same time from the start, so the
    // two must stay matched.
    for (float t = ATK_D_EF2_WAIT0; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    Obj<GameObject> laser;
    // The control object is required too, as the sweep turns it and measures in its frame.
    if (m_FireLaser_00Org != nullptr && m_HeadPosObj != nullptr && m_ControlObject != nullptr)
        laser = EffectOn(m_FireLaser_00Org, m_HeadPosObj->transform());
    if (laser != nullptr) {
        ++m_Sweeps;
        const Obj<cChaseAttackInfo> info = laser->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_D;
        info->m_SpeedDeceleration = cMakeMap::GetStageParam(K::BOSS_DECELERATION_D);
        // In the control object's turned frame, x is how far the player stands to the side of the
        // beam's line. A missing player gives 0, which the distance test below does not count.
        const auto local = [this] {
            return m_MakeMap->GetPlayer() != nullptr ? m_ControlObject->transform()->InverseTransformPoint(
                                                           m_MakeMap->GetPlayer()->transform()->position())
                                                     : Vector3(0, 0, 0);
        };
        const Vector3 p1 = local();
        float d = LARGE_NUM;
        const float start = m_LastYdeg;
        // Sweeps by the side the player is on as the beam appears, and does not change direction
        // later. From 10 degrees with a turn of 40, the end is 50 for x at 0 or below and -30
        // otherwise.
        const float end = p1.x <= 0 ? start + ATK_D_ROT_DEGREE : start - ATK_D_ROT_DEGREE;
        bool faded = false, semi = false;
        // The time before the distance is measured and hits are looked at.
        float hold = ATK_D_EF2_HIT_WAIT;
        for (float t = ATK_D_EF2_END; t > 0 && m_NextAction != A::ACTION_DEAD;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            // Near the end the beam loses its colliders but keeps turning until the time runs out.
            if (t < ATK_D_EF2_FADE && !faded) {
                FadeLaser(laser);
                faded = true;
            }
            m_LastYdeg = Mathf::Lerp(start, end, (ATK_D_EF2_END - t) / ATK_D_EF2_END);
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, m_LastYdeg));
            if (hold > 0)
                hold = std::max(hold - dt, 0.0f);
            // Once d is 0 after damage or a barrier, neither the distance nor the burn is taken
            // again.
            if (d > 0 && hold == 0) {
                const float px = std::fabs(local().x);
                const bool sliding = m_MakeMap->IsSliding();
                // A sliding player's distance is not taken, since the beam may pass close by
                // without harm to the rating.
                if (!semi && !sliding && 0 < px && px < d)
                    d = px;
                // A slide under the semi-automatic input drops the distance measured so far and
                // stops measuring for the rest of the sweep; damage or a barrier can still bring d
                // to 0.
                if (sliding && m_MakeMap->get_InputSemiAuto()) {
                    d = LARGE_NUM;
                    semi = true;
                }
                if (m_MakeMap->get_DamageCameraCount() > 0)
                    d = 0;
                else if (m_MakeMap->get_BarrierWaitCount() > 0)
                    d = 0;
                Roll(ATK_D_SLIP_RATE, ATK_D_SLIP_TIME, ATK_D_SLIP_INTERVAL, ATK_D_SLIP_DAMAGE);
            }
            co_yield nullptr;
        }
        // A death can leave the loop before the fade was due, so the colliders are switched off
        // here.
        if (!faded)
            FadeLaser(laser);
        Rate(d, ATK_D_COOL);
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    for (float t = 1.0f; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    if (laser != nullptr)
        TavroEngine::Object::Destroy(laser);
    co_yield nullptr;
}

// ---- attack E: the swooping passes ----

IEnumerator cBoss065Behaviour::ActionTypeAtkE() {
    TuneE();
    co_yield Run(Opening(A::ACTION_ATTACK_E, ATK_E_START_WAIT1, ATK_E_START_WAIT2));
    SetNotCollision2D(true);
    SetAim(m_MakeMap, 0.0f);
    // Unlike attacks A and C, the angle snaps to 0 without a turn, and the passes below set their
    // own angles.
    m_LastYdeg = 0;
    m_AimRate = 0;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
    // 0 or 1: the side of the first pass. The later passes alternate from it.
    atkB_side = TavroEngine::Random::Range(0, 2);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    StartCoroutine(ActionTypeAtkE2());
    StartCoroutine(ActionTypeAtkE3());
    const float po = cMakeMap::GetPlayerOffset();
    {
        // Stage coordinates as in attack C, so the glide is not distorted by the moving base.
        const float oldX = m_X, oldZ = m_Z - po + m_MakeMap->GetBossZ();
        const float tgtX = atkB_side == 1 ? ATK_E_POS_X : -ATK_E_POS_X, tgtZ = po + ATK_E_POS_Z1;
        const auto ease = cChaseInterpolate::EaseFunction(ATK_E_EASE1);
        for (float t = ATK_E_WAIT0A; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            const float rate = (ATK_E_WAIT0A - t) / ATK_E_WAIT0A;
            m_X = ease(oldX, tgtX - oldX, rate, 1.0f);
            m_Z = po + ease(oldZ, tgtZ - oldZ, rate, 1.0f) - m_MakeMap->GetBossZ();
            TAVRO_065_FRAME((void)0)
        }
    }
    for (float t = ATK_E_WAIT0B; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_Y = ATK_E_POS1.y;
        TAVRO_065_FRAME((void)0)
    }
    // Cleared after the approach and before the first pass, as the fireballs report their distance
    // and number here.
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    for (int32_t i = 0; i < ATK_E_NUM; ++i) {
        // Started before m_Atk_side is set for this pass. That works because the coroutine waits
        // first and reads the side when it fires.
        StartCoroutine(ActionTypeAtkE1());
        // With a first side of 1 the passes go 1, 0, 1.
        m_Atk_side = (atkB_side + i) % 2;
        // The path points are written for side 1; side 0 mirrors x and the angle.
        const float s = m_Atk_side == 0 ? -1.0f : 1.0f;
        float oldX = s * ATK_E_POS1.x, tgtX = s * ATK_E_POS2.x;
        m_LastYdeg = s * ATK_E_YDEG;
        float oldY = ATK_E_POS1.y, tgtY = ATK_E_POS2.y;
        float oldZ = ATK_E_POS1.z - po + m_MakeMap->GetBossZ(), tgtZ = po + ATK_E_POS2.z;
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, m_LastYdeg));
        // One pass flies from ATK_E_POS1 through ATK_E_POS2 to ATK_E_POS3. The second half begins
        // at the first half's target, not at the place the last frame reached, so a long frame
        // does not bend the path.
        for (int32_t half = 0; half < 2; ++half) {
            if (half == 1) {
                oldX = tgtX;
                tgtX = s * ATK_E_POS3.x;
                oldY = tgtY;
                tgtY = ATK_E_POS3.y;
                oldZ = tgtZ;
                tgtZ = po + ATK_E_POS3.z;
            }
            const float dur = half == 0 ? ATK_E_WAIT1A : ATK_E_WAIT1B;
            const auto ease = cChaseInterpolate::EaseFunction(half == 0 ? ATK_E_EASE2 : ATK_E_EASE3);
            // Height has a curve of its own, so the dip can differ from the forward motion.
            const auto easeY = cChaseInterpolate::EaseFunction(half == 0 ? ATK_E_EASE2Y : ATK_E_EASE3Y);
            for (float t = dur; t > 0;) {
                t -= TavroEngine::Time::deltaTime();
                const float rate = (dur - t) / dur;
                m_X = ease(oldX, tgtX - oldX, rate, 1.0f);
                m_Y = easeY(oldY, tgtY - oldY, rate, 1.0f);
                m_Z = po + ease(oldZ, tgtZ - oldZ, rate, 1.0f) - m_MakeMap->GetBossZ();
                TAVRO_065_FRAME((void)0)
            }
        }
        // No pause after the last pass.
        if (i < ATK_E_NUM - 1)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_INTERVAL);
    }
    // The rating waits for the last fireball to count itself out.
    while (m_BulletNum > 0)
        co_yield nullptr;
    Rate(m_DistanceMin, ATK_E_COOL);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    m_ChanceTime = true;
    // The boss is set straight onto its resting place rather than flown there, and then held at
    // it.
    m_X = ATK_E_POS4.x;
    m_Y = ATK_E_POS4.y;
    for (float t = ATK_E_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_Z = po + ATK_E_POS4.z - m_MakeMap->GetBossZ();
        TAVRO_065_FRAME((void)0)
    }
    SetAim(m_MakeMap, 1.0f);
    co_yield Run(ActionAimRecover(ATK_E_WAIT3));
    Closing();
}

IEnumerator cBoss065Behaviour::ActionTypeAtkE2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_EF_WAIT3);
    SetWind();
}

IEnumerator cBoss065Behaviour::ActionTypeAtkE3() {
    // Gives up at least one frame before the guide, even with no delay set.
    if (ATK_E_TUTORIAL > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_TUTORIAL);
    else
        co_yield nullptr;
    ShowGuide(ATK_E_TUTORIAL_MARK);
}

IEnumerator cBoss065Behaviour::ActionTypeAtkE1() {
    // One stream of fireballs, started once for each pass. It runs beside the flight and takes the
    // boss's position at the moment of each shot.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_EF_WAIT1);
    const Obj<GameObject> fire =
        EffectOn(m_GroundFire_00Org, m_HeadPosObj != nullptr ? m_HeadPosObj->transform() : nullptr);
    if (fire == nullptr) {
        co_yield nullptr;
        co_return;
    }
    for (float t = ATK_E_EF_WAIT1A; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    // Makes the first ball come in the loop's first frame: subtracting the same frame time leaves
    // -0.001, which is below 0.
    float next = TavroEngine::Time::deltaTime() - 0.001f;
    for (float t = ATK_E_EF_WAIT2 - ATK_E_EF_WAIT1A; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        next -= dt;
        if (next < 0) {
            // Adding the interval, instead of setting it, carries the overshoot on and keeps the
            // rhythm. With 0.2 and frames of 0.05, next becomes 0.199 and is below 0 again after
            // four frames. One frame fires one ball at most.
            next += ATK_E_EF_INTERVAL;
            const Ref<C::cChaseBullet0653> ball = MakeRef<C::cChaseBullet0653>(m_MakeMap->gameObject());
            ball->BULLET_SPEED = ATK_E_SPEED0 * ATK_E_SPEED;
            // The muzzle offset is mirrored with the pass's side.
            const float dx = m_Atk_side != 0 ? -ATK_E_EF_POS.x : ATK_E_EF_POS.x;
            if (const Obj<GameObject> o =
                    ball->EntryDirect(m_MakeMap->transform(), m_X + dx, ATK_E_EF_POS.y, ATK_E_EF_POS.z + m_Z);
                o != nullptr) {
                if (const auto light = o->GetComponentInChildren<mbChaseLight>();
                    light != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
                    light->m_Target = m_MakeMap->get_ChasePlayer()->GetPlayer();
                m_MakeMap->AddBullets(ball);
            }
        }
        co_yield nullptr;
    }
    StopFades(fire);
    // Leaves a second for the flame to fade before it is destroyed; a death skips that second.
    for (float t = 1.0f; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    if (fire != nullptr)
        TavroEngine::Object::Destroy(fire);
    co_yield nullptr;
}

// ---- attack F: the summoned enemies ----

int32_t cBoss065Behaviour::SummonPosX(float x, float maxX) {
    // Packs a sideways position into the whole number EntryEnemy takes: clamped, moved by 2 and
    // counted in tenths, with the rest cut off. With a limit of 2, x = 1.25 gives 32 and x = -3
    // gives 0. A limit above 2 would let negative numbers through.
    return int32_t((std::clamp(x, -maxX, maxX) + 2.0f) * 10.0f);
}

IEnumerator cBoss065Behaviour::ActionTypeAtkF() {
    TuneF();
    co_yield Run(Opening(A::ACTION_ATTACK_F, ATK_F_START_WAIT1, ATK_F_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_F_POS_Z, 1.0f));
    StartCoroutine(ActionTypeAtkF1());
    StartCoroutine(ActionTypeAtkF2(ATK_F_TUTORIAL));
    // Has to outlast the first servant's entry, because the loop below ends the attack as soon as
    // it finds none. The same holds for the gap between servants: if the last one present is gone
    // before the next arrives, the attack closes.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_WAIT1);
    float d = LARGE_NUM;
    while (true) {
        int32_t found = 0;
        for (const Ref<C::cChaseEnemy>& e : m_MakeMap->get_ChaseEnemies()) {
            // Counted by type number alone, so an enemy of that type that the course placed keeps
            // the attack going too.
            if (e == nullptr || e->m_EnemyId != ATK_F_SERVANT_ID)
                continue;
            ++found;
            if (d > 0 && e->GetObject() != nullptr && m_MakeMap->GetPlayer() != nullptr) {
                // The servant's active collisions only: a part it switched off is not watched.
                const auto ccs = e->GetObject()->GetComponentsInChildren<cChaseCollision>();
                for (int32_t i = 0; i < ccs->Length(); ++i) {
                    const Obj<GameObject> go = (*ccs)[i]->gameObject();
                    const auto c = go->GetComponent<TavroEngine::Collider>();
                    // Takes the first enabled collider on layer 11 of a servant and leaves its
                    // others aside.
                    if (go->layer() != 11 || c == nullptr || !c->enabled())
                        continue;
                    if (go->transform()->parent() != nullptr) {
                        const Vector3 p = go->transform()->parent()->InverseTransformPoint(
                            m_MakeMap->GetPlayer()->transform()->position());
                        d = std::min(d, std::sqrt(p.x * p.x + p.z * p.z));
                    }
                    break;
                }
            }
        }
        // Checked before the loop can end, so damage seen in the frame the last servant is gone
        // still counts against the dodge.
        if (m_MakeMap->get_DamageCameraCount() > 0)
            d = 0;
        else if (m_MakeMap->get_BarrierWaitCount() > 0)
            d = 0;
        if (found == 0)
            break;
        // A death leaves without a rating and without Closing.
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    Rate(d, ATK_F_COOL);
    Closing();
}

IEnumerator cBoss065Behaviour::ActionTypeAtkF1() {
    // The servant's settings travel as whole numbers: times and the burn interval in hundredths,
    // speed in tenths. A wait of 1.5 is sent as 150 and a speed of 10 as 100. The last two places
    // stay 0. The servant's class must undo the same factors.
    std::array<int32_t, 10> target{};
    co_yield nullptr;
    for (int32_t i = 0; i < ATK_F_SERVANT_NUM; ++i) {
        // Type 058 is the enemies' class, made through the enemy factory by its number.
        const Ref<C::cChaseEnemy> e = C::cChaseEnemy::CreateEnemy(ATK_F_SERVANT_ID, m_MakeMap->gameObject());
        // The boss's place along the stage when this servant is made, without its fraction.
        target[0] = int32_t(m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ());
        target[1] = int32_t(ATK_F_SERVANT_WAIT1 * 100.0f);
        target[2] = int32_t(ATK_F_SERVANT_SPEED * 10.0f);
        target[3] = int32_t(ATK_F_SERVANT_WAIT2 * 100.0f);
        target[4] = int32_t(ATK_F_SLIP_RATE);
        target[5] = int32_t(ATK_F_SLIP_TIME * 100.0f);
        target[6] = int32_t(ATK_F_SLIP_INTERVAL * 100.0f);
        target[7] = int32_t(ATK_F_SLIP_DAMAGE);
        const int32_t side = TavroEngine::Random::Range(0, 2);
        // The distance is drawn between the two limits and then gets its side, so with both limits
        // above 0 no servant appears right at the boss's middle. SummonPosX clamps the sum with
        // m_X.
        float x = TavroEngine::Random::Range(ATK_F_EF_X1, ATK_F_EF_X2);
        if (side == 0)
            x = -x;
        // Counts the attempts, including those whose entry gives no object.
        ++m_Summons;
        if (e != nullptr &&
            e->EntryEnemy(m_MakeMap->transform(), ATK_F_SERVANT_KIND, SummonPosX(m_X + x, ATK_F_EF_MAX_X), false, 0,
                          std::span<const int32_t>(target.data(), target.size())) != nullptr) {
            // The factory sets the type's attributes before the entry: a SetupAttribute(NONE, 58) after it would
            // change nothing, and is left out (as boss 002's riders).
            m_MakeMap->AddChaseEnemies(e);
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_SERVANT_INTERVAL);
    }
}

IEnumerator cBoss065Behaviour::ActionTypeAtkF2(float wait) {
    if (wait > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    else
        co_yield nullptr;
    ShowGuide(eActionGuide::MOVE);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss065Behaviour, "", "Tovrin1.dll") {
    using C = cBoss065Behaviour;
    // Makes the fields known to the script class by their names. ATK_D_EF1_END and ATK_D_EF2_WAIT
    // are listed, but TuneD overwrites them at the start of attack D, so values set from outside
    // do not last. ATK_C_TUTORIAL2 and ATK_D_TUTORIAL1 are likewise derived and are registered as
    // private.
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003, &C::STATE_ATTACK004,
                &C::STATE_ATTACK005, &C::SE_SWORD_HIT, &C::SE_PILLAR, &C::SE_EXPLOSION, &C::SE_ATK_SIGN, &C::SE_SWOOP,
                &C::SE_CLAW, &C::SE_FLAME, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_WAIT0, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2,
                &C::ATK_A_WAIT3, &C::ATK_A_WAIT4, &C::ATK_A_WAIT5, &C::ATK_A_POS_SPD1, &C::ATK_A_POS_Z1,
                &C::ATK_A_POS_Z2, &C::ATK_A_POS_Z3, &C::ATK_A_POS_Z4, &C::ATK_A_EF_TIME, &C::ATK_A_EF_SCALE,
                &C::ATK_A_RUSH_SPEED, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_WIND_WAIT1,
                &C::ATK_A_WIND_WAIT2, &C::ATK_A_SLIP_RATE, &C::ATK_A_SLIP_TIME, &C::ATK_A_SLIP_INTERVAL,
                &C::ATK_A_SLIP_DAMAGE, &C::ATK_A_START_WAIT1, &C::ATK_A_START_WAIT2, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3,
                &C::ATK_B_WAIT4, &C::ATK_B_VIS1, &C::ATK_B_POS_Z1, &C::ATK_B_EF_X2, &C::ATK_B_EF_Z1, &C::ATK_B_EF_Z2,
                &C::ATK_B_SHADOW_A, &C::ATK_B_SHADOW_B, &C::ATK_B_GAP_X, &C::ATK_B_GAP_Z, &C::ATK_B_EF_WAIT1,
                &C::ATK_B_EF_WAIT1B, &C::ATK_B_EF_WAIT2, &C::ATK_B_EF_NUM, &C::ATK_B_EF_INTERVAL, &C::ATK_B_EF_SCALE0,
                &C::ATK_B_EF_SCALE, &C::ATK_B_EF_RANGE, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_COOL,
                &C::ATK_B_DOSIN_TIME, &C::ATK_B_DOSIN_WAIT, &C::ATK_B_SLIP_RATE, &C::ATK_B_SLIP_TIME,
                &C::ATK_B_SLIP_INTERVAL, &C::ATK_B_SLIP_DAMAGE, &C::ATK_B_START_WAIT1, &C::ATK_B_START_WAIT2,
                &C::ATK_C_WAIT1, &C::ATK_C_WAIT2, &C::ATK_C_WAIT3, &C::ATK_C_WAIT4, &C::ATK_C_WAIT5, &C::ATK_C_WAIT6,
                &C::ATK_C_WAIT7, &C::ATK_C_SPEED, &C::ATK_C_EF_SCALE0, &C::ATK_C_EF_SCALE1, &C::ATK_C_EF_SCALE,
                &C::ATK_C_WIND_WAIT, &C::ATK_C_WIND_LAND, &C::ATK_C_POS_Y2, &C::ATK_C_MARK_Y, &C::ATK_C_MARK_WAIT,
                &C::ATK_C_EF_ZAN, &C::ATK_C_EXP_TIME, &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_LIFE_TIME1,
                &C::ATK_C_LIFE_TIME2, &C::ATK_C_LIFE_TIME3, &C::ATK_C_SLASH_LIFE, &C::ATK_C_EXPLOSION_LIFE,
                &C::ATK_C_COOL, &C::ATK_C_EASE1, &C::ATK_C_EASE2, &C::ATK_C_SLIP_RATE, &C::ATK_C_SLIP_TIME,
                &C::ATK_C_SLIP_INTERVAL, &C::ATK_C_SLIP_DAMAGE, &C::ATK_C_START_WAIT1, &C::ATK_C_START_WAIT2,
                &C::ATK_D_WAIT1, &C::ATK_D_WAIT2, &C::ATK_D_WAIT3, &C::ATK_D_EF_WAIT, &C::ATK_D_EF_END,
                &C::ATK_D_EF1_WAIT, &C::ATK_D_EF1_END, &C::ATK_D_EF2_WAIT0, &C::ATK_D_EF2_WAIT, &C::ATK_D_EF2_END,
                &C::ATK_D_EF2_FADE, &C::ATK_D_EF2_HIT_WAIT, &C::ATK_D_POS_Z, &C::ATK_D_ROT_DEGREE, &C::ATK_D_COOL,
                &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_D_SLIP_RATE, &C::ATK_D_SLIP_TIME,
                &C::ATK_D_SLIP_INTERVAL, &C::ATK_D_SLIP_DAMAGE, &C::ATK_D_START_WAIT1, &C::ATK_D_START_WAIT2,
                &C::ATK_E_WAIT0A, &C::ATK_E_WAIT0B, &C::ATK_E_WAIT1A, &C::ATK_E_WAIT1B, &C::ATK_E_WAIT2,
                &C::ATK_E_WAIT3, &C::ATK_E_NUM, &C::ATK_E_INTERVAL, &C::ATK_E_SPEED0, &C::ATK_E_SPEED, &C::ATK_E_POS1,
                &C::ATK_E_POS2, &C::ATK_E_POS3, &C::ATK_E_POS4, &C::ATK_E_POS_Z1, &C::ATK_E_POS_X, &C::ATK_E_YDEG,
                &C::ATK_E_EF_WAIT1, &C::ATK_E_EF_WAIT2, &C::ATK_E_EF_WAIT3, &C::ATK_E_EF_WAIT1A, &C::ATK_E_EF_INTERVAL,
                &C::ATK_E_EF_POS, &C::ATK_E_TUTORIAL, &C::ATK_E_TUTORIAL_MARK, &C::ATK_E_SLIP_RATE, &C::ATK_E_SLIP_TIME,
                &C::ATK_E_SLIP_INTERVAL, &C::ATK_E_SLIP_DAMAGE, &C::ATK_E_EASE1, &C::ATK_E_EASE2, &C::ATK_E_EASE2Y,
                &C::ATK_E_EASE3, &C::ATK_E_EASE3Y, &C::ATK_E_COOL, &C::ATK_E_START_WAIT1, &C::ATK_E_START_WAIT2,
                &C::ATK_F_WAIT1, &C::ATK_F_POS_Z, &C::ATK_F_SERVANT_ID, &C::ATK_F_SERVANT_KIND, &C::ATK_F_SERVANT_NUM,
                &C::ATK_F_SERVANT_INTERVAL, &C::ATK_F_SERVANT_WAIT1, &C::ATK_F_SERVANT_SPEED, &C::ATK_F_SERVANT_WAIT2,
                &C::ATK_F_SLIP_RATE, &C::ATK_F_SLIP_TIME, &C::ATK_F_SLIP_INTERVAL, &C::ATK_F_SLIP_DAMAGE,
                &C::ATK_F_TUTORIAL, &C::ATK_F_COOL, &C::ATK_F_EF_X1, &C::ATK_F_EF_X2, &C::ATK_F_EF_MAX_X,
                &C::ATK_F_START_WAIT1, &C::ATK_F_START_WAIT2>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_TargetX>(kFieldPrivate)
        .Field<&C::m_TargetZ>(kFieldPrivate)
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Fields<&C::m_BulletNum, &C::m_HeadPosObj>()
        .Field<&C::rushEffect>(kFieldPrivate)
        .Field<&C::m_ActionNA1done>(kFieldPrivate)
        .Field<&C::atkB_side>(kFieldPrivate)
        .Field<&C::m_Atk_side>(kFieldPrivate)
        .Field<&C::ATK_C_TUTORIAL2>(kFieldPrivate)
        .Field<&C::ATK_D_TUTORIAL1>(kFieldPrivate);
    klass.Method<&C::unload>();
}
