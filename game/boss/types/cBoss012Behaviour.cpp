/*
 * Runs the attacks boss 012 does not share and its damage flash, as coroutines that advance frame
 * by frame. preload() fills static prefab handles, held once for the class, and the attacks spawn
 * their effects from them, so it has to run before an attack does. Each attack sets
 * m_ActionRunning and m_Action before its first yield, then rewrites m_X and m_Z on each frame
 * while a local clock decides when the guide appears. The flash runs beside the attacks and hears
 * of further hits from AfterDamage() through m_InDamege2Model and m_NextHit.
 */
#include "game/boss/types/cBoss012Behaviour.h"

#include "game/boss/cBossBehemothImpl.h"

#include "game/chase/bullet/cChaseBulletBoss012.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Instantiates the shared frame's members for this boss in this unit. The template bodies come
// from cBossBehemothImpl.h, so that include has to stay above this line, and the hooks the frame
// calls must exist in cBoss012Behaviour.
template class cBossBehemothOf<cBoss012Behaviour>;

// ---- set-up ----

void cBoss012Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    // The sound prefab sits outside the m_Loaded guard, so it is requested again on each call,
    // while the effect prefabs below are requested once until unload().
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (!m_Loaded) {
        const std::string path = EFFPATH;
        m_GrandShock_00Org = cResources::LoadGameObject(path + "Eff_Boss012_GrandShock_00.prefab");
        m_RollingAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss012_RollingAttack_00.prefab");
        m_NearRollingAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss012_NearRollingAttack_00.prefab");
        m_NearMaelstrom_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type001_NearMaelstrom_00.prefab");
        m_NearMaelstrom_01Org = cResources::LoadGameObject(path + "Eff_Boss006_Type001_NearMaelstrom_01.prefab");
        m_Restart_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type001_Restart_00.prefab");
        m_Aria_Demo_00Org = cResources::LoadGameObject(std::string(EFFCOMM) + "Eff_EnemyMagicAria_Demo_00.prefab");
        // Set after the last effect load. The flag is static like the handles it stands for, so a
        // second instance finds them filled and skips the block.
        m_Loaded = true;
    }
    C::cChaseBullet0120::preload();
    C::cChaseBullet0121::preload();
    C::cChaseBullet0122::preload();
}

// Static, because it drops handles that belong to the class and not to one boss. Clearing m_Loaded
// along with them is what makes the next preload() fetch the effects again; with the flag left
// true, the handles would stay null.
void cBoss012Behaviour::unload() {
    m_GrandShock_00Org = m_RollingAttack_00Org = m_NearRollingAttack_00Org = m_NearMaelstrom_00Org = nullptr;
    m_NearMaelstrom_01Org = m_Restart_00Org = m_Aria_Demo_00Org = m_SeObjOrg = nullptr;
    m_Loaded = false;
    C::cChaseBullet0120::unload();
    C::cChaseBullet0121::unload();
    C::cChaseBullet0122::unload();
}

// ---- the damage flash ----

void cBoss012Behaviour::AfterDamage(int64_t damageValue) {
    // Nothing else starts the flash: it answers a hit the boss survives (a hit during it brings its peak back).
    if (damageValue <= 0 || m_NextAction == A::ACTION_DEAD)
        return;
    // One flash coroutine at a time: while one runs, a new hit only leaves a note in m_NextHit for
    // it to read. Two of them would both write the rim colour in the same frame.
    if (m_InDamege2Model)
        m_NextHit = true;
    else
        StartCoroutine(Damage2Model());
}

// Gives a triangle over twice DAMAGE_FADE_TIME. With 0.2 s, left = 0.3 gives 1 - 0.1 / 0.2 = 0.5,
// left = 0.2 gives 1, and left = 0.1 gives 0.5 again. A value above 0.4 would come out negative,
// so callers keep within the flash's length.
float cBoss012Behaviour::FlashRate(float left) {
    if (left < 0)
        return 0;
    return 1.0f - std::fabs(left - DAMAGE_FADE_TIME) / DAMAGE_FADE_TIME;
}

IEnumerator cBoss012Behaviour::Damage2Model() {
    if (m_ControlObject == nullptr)
        co_return;
    // Raised before the first yield, so a hit in a later frame finds the flash running. Each exit
    // after this point has to lower it again, or no flash would start any more.
    m_InDamege2Model = true;
    m_NextHit = false;
    // Without a captured rim there is no own colour to blend from, so the flash gives up after one
    // frame and touches nothing.
    if (!CaptureRim()) {
        co_yield nullptr;
        m_InDamege2Model = false;
        co_return;
    }
    // Waits in whole frames, so the delay is rounded up: at 0.1 s a frame, 0.25 falls to 0.15,
    // 0.05 and -0.05, which makes three frames.
    for (float t = DAMAGE_FADE_START; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_NextHit = false;
        co_yield nullptr;
    }
    const TavroEngine::Color target(DAMAGE_FADE_VALUE, DAMAGE_FADE_VALUE, DAMAGE_FADE_VALUE, 1);
    for (float t = 2.0f * DAMAGE_FADE_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (m_NextHit) {
            if (t > DAMAGE_FADE_TIME)
                t = 2.0f * DAMAGE_FADE_TIME - t;
            m_NextHit = false;
        }
        float rate = FlashRate(t);
        // The last step usually overshoots zero. Pinning t and the rate to 0 makes the final
        // SetRim() leave the own colour in place and ends the loop.
        if (t < 0) {
            t = 0;
            rate = 0;
        }
        SetRim(target, rate);
        co_yield nullptr;
    }
    m_InDamege2Model = false;
}

// ---- attack A: the shock wave ----

IEnumerator cBoss012Behaviour::ActionTypeAtkA() {
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    // One clock runs through both waits. With the defaults the guide's mark at 1.0 s therefore
    // falls about 0.6 s after the wave is sent, since the first wait takes 0.4 s.
    float curTime = 0;
    const float x1 = m_X;
    for (float t = ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        // Recomputed on each frame, so the boss keeps its place relative to what Ahead() measures
        // from. ResetCollision2D() follows the new position and not the old one.
        m_Z = Ahead(ATK_A_POS_Z);
        CheckAtkA(curTime, dt);
        ResetCollision2D();
        co_yield nullptr;
    }
    const Obj<GameObject> obj = AtBoss(m_GrandShock_00Org);
    // bulletPosA is indexed by i, so BULLET_NUM must not exceed that array's size; both are 1 now.
    // The entry supplies the height (6) and an extra depth on top of the boss's own.
    for (int32_t i = 0; i < BULLET_NUM; ++i) {
        const Ref<C::cChaseBullet0122> wave = MakeRef<C::cChaseBullet0122>(m_MakeMap->gameObject());
        const Obj<GameObject> o = wave->EntryDirect(m_MakeMap->transform(), 0, bulletPosA[size_t(i)].y,
                                                    m_MakeMap->GetBossZ() + m_Z + bulletPosA[size_t(i)].z, 0);
        // A wave that fails to register is passed over: it gets no sound and its m_Wait is left
        // alone.
        if (!Register(wave, o))
            continue;
        PlayAudio(SE_SHOCKWAVE, o);
        wave->m_Wait = false;
    }
    for (float t = ATK_A_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = Ahead(ATK_A_POS_Z);
        CheckAtkA(curTime, dt);
        ResetCollision2D();
        co_yield nullptr;
    }
    // The shock effect stays for the whole second wait and is removed here, before the action
    // closes.
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    Closing();
}

// curTime is taken by reference and advanced after the test, so Passes() sees the time at the
// start of the step together with its length. Advancing first would shift the mark by a frame.
void cBoss012Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime += deltaTime;
}

// ---- attack C: the whirlwind ----

IEnumerator cBoss012Behaviour::ActionTypeAtkC() {
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_C_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK007, true);
    float landTime = 0;
    // Unlike attack A, the depth reached by the move is stored and written back unchanged; Ahead()
    // is not asked again while the whirlwind is out.
    const float x1 = m_X, z1 = m_Z;
    for (float t = ATK_C_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkC(landTime, dt);
        m_X = x1;
        m_Z = z1;
        ResetCollision2D();
        co_yield nullptr;
    }
    const Ref<C::cChaseBullet0120> wind = MakeRef<C::cChaseBullet0120>(m_MakeMap->gameObject());
    // The sound plays only for a registered whirlwind. The second wait runs its full 5.5 s either
    // way.
    if (const Obj<GameObject> o = wind->EntryDirect(m_MakeMap->transform(), 0, 0, m_MakeMap->GetBossZ() + m_Z, 0);
        Register(wind, o))
        PlayAudio(SE_FIREWAVE, o);
    for (float t = ATK_C_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkC(landTime, dt);
        m_X = x1;
        m_Z = z1;
        ResetCollision2D();
        co_yield nullptr;
    }
    Closing();
}

// The clock counts from the start of the first wait, so with the defaults the guide's mark lies
// 0.4 s after the whirlwind is entered (1.0 - 0.6).
void cBoss012Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_C_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime += deltaTime;
}

// ---- near attack A: the leap and the rolling attack ----

IEnumerator cBoss012Behaviour::ActionTypeNAtkA() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(0);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const float oldX = m_X;
    float oldZ = m_Z;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK005, true);
    // Handed to CheckNAtkA() through the leap and the rolling attack with no reset in between.
    float landTime = 0;
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    for (float t = ATK_NA_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckNAtkA(landTime, dt);
        const float rate = Mathf::Clamp01((ATK_NA_WAIT1 - t) / ATK_NA_WAIT1);
        m_X = oldX;
        const float targetZ = Ahead(ATK_NA_POS_Z1);
        // The ease takes a start and a change, so the change is worked out anew from the moving
        // target. At rate 1 the boss stands on the target as it is in that frame, wherever it was
        // when the leap began.
        m_Z = ease(oldZ, targetZ - oldZ, rate, 1.0f);
        ResetCollision2D();
        co_yield nullptr;
        // Tested right after the yield, so a death that came in meanwhile stops the action before
        // another position is written. This exit drops only the running flag and skips the closing
        // steps at the end.
        if (m_NextAction == A::ACTION_DEAD) {
            m_ActionRunning = false;
            co_return;
        }
    }
    // Each row is a duration and a distance: the run in to 25 over 4.3 s, then the retreat to 35
    // over 1 s. Both move linearly from where the previous phase stopped.
    const float phases[2][2] = {{ATK_NA_WAIT2, ATK_NA_POS_Z2}, {ATK_NA_WAIT3, ATK_NA_POS_Z3}};
    for (int32_t p = 0; p < 2; ++p) {
        const float wait = phases[p][0];
        // A stage with no retreat sets its time to 0 or less, and the action goes straight to its
        // closing steps.
        if (p == 1 && wait <= 0)
            break;
        oldZ = m_Z;
        for (float t = wait; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            // The retreat runs no check.
            if (p == 0)
                CheckNAtkA(landTime, dt);
            const float rate = Mathf::Clamp01((wait - t) / wait);
            m_X = oldX;
            m_Z = Mathf::Lerp(oldZ, Ahead(phases[p][1]), rate);
            ResetCollision2D();
            co_yield nullptr;
            if (m_NextAction == A::ACTION_DEAD) {
                m_ActionRunning = false;
                co_return;
            }
        }
    }
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1);
    // Collision handling is given back and one frame passes before EndAction() hands the boss on.
    SetNotCollision2D(false);
    co_yield nullptr;
    cBossForms::EndAction(*this);
}

// ---- near attack C: the comets ----

IEnumerator cBoss012Behaviour::ActionTypeNAtkC() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z0, 1.0f));
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    AtBoss(m_Aria_Demo_00Org);
    PlayAudio(SE_COMET_AURA, nullptr);
    // Neither the rise nor the volley advances this clock. It first moves in the wait after the
    // comets, so the guide's mark counts from there.
    float curTime = 0;
    const float x1 = m_X;
    float z1 = m_Z;
    for (float t = ATK_NC_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_NC_WAIT1 - t) / ATK_NC_WAIT1);
        m_X = x1;
        const float z2 = Ahead(ATK_NC_POS_Z1);
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        // The only yield in this loop, so the frame's wait comes from ActionDeadCheck(). The flag
        // still has to be read here, because the nested routine cannot end this one.
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_ActionRunning = false;
            co_return;
        }
    }
    co_yield Run(CometVolley<C::cChaseBullet0121>(ATK_NC_BULLTE_NUM, ATK_NC_BULLTE_INT, ATK_NC_POS_Z1, x1, true));
    if (m_NextAction == A::ACTION_DEAD) {
        m_ActionRunning = false;
        co_return;
    }
    for (float t = ATK_NC_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = Ahead(ATK_NC_POS_Z1);
        CheckNAtkC(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_ActionRunning = false;
            co_return;
        }
    }
    // The volley's positions are dropped before the dodge is graded. The grading waits out
    // ATK_NC_WAIT2 first, which gives the comets time to lower m_DistanceMin.
    posIdx.clear();
    JudgeDodge(ATK_NC_BULLET_COOL);
    // The return starts from the depth held now, not from the one the rise began at, so the first
    // step does not jump.
    z1 = m_Z;
    for (float t = ATK_NC_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_NC_WAIT3 - t) / ATK_NC_WAIT3);
        m_X = x1;
        const float z2 = Ahead(ATK_NC_POS_Z0);
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        CheckNAtkC(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_ActionRunning = false;
            co_return;
        }
    }
    Closing();
}

void cBoss012Behaviour::CheckNAtkC(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_NC_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

// Inside this body C names the class and hides the namespace alias used above. The static
// constexpr tuning values, such as ATK_C_WAIT1, are not registered; those listed are instance
// fields.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss012Behaviour, "", "Tovrin1.dll") {
    using C = cBoss012Behaviour;
    klass
        .Fields<&C::SE_RUN, &C::SE_SHOCKWAVE, &C::SE_FIREWAVE, &C::SE_CHARGE, &C::SE_CHARGE_END, &C::SE_COMET_AURA,
                &C::SE_SWORD_HIT, &C::ACTION_WAIT, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACKBACK,
                &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH,
                &C::STATE_ATTACK005, &C::STATE_ATTACK006, &C::STATE_ATTACK007, &C::STATE_JUMP, &C::STATE_RESTART,
                &C::STATE_RUN, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1,
                &C::ATK_A_WAIT2, &C::ATK_A_TUTORIAL, &C::ATK_C_LAND_TIME, &C::ATK_C_KEY_WAIT, &C::ATK_C_TUTORIAL,
                &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3, &C::ATK_NA_SE_TIME,
                &C::ATK_NA_EF_TIME, &C::ATK_NA_CL_TIME1, &C::ATK_NA_CL_TIME2, &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z2,
                &C::ATK_NA_POS_Z3, &C::ATK_NA_TUTORIAL, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_TUTORIAL, &C::ATK_NB_WAIT1,
                &C::ATK_NB_WAIT2, &C::ATK_NB_POS_Z0, &C::ATK_NB_POS_Z, &C::ATK_NB_CHARGE_TIME, &C::ATK_NB_CHARGE_SE0,
                &C::ATK_NB_CHARGE_SE1, &C::ATK_NB_CHARGE_SE2, &C::ATK_NB_CHARGE_SE3, &C::ATK_NB_STORM_TIME,
                &C::ATK_NB_LAND_EF_TIME, &C::ATK_NC_KEY_WAIT, &C::ATK_NC_TUTORIAL, &C::ATK_NC_WAIT1, &C::ATK_NC_WAIT2,
                &C::ATK_NC_BULLTE_NUM, &C::ATK_NC_BULLTE_INT, &C::ATK_NC_BULLET_COOL, &C::ATK_NC_WAIT3,
                &C::ATK_NC_POS_Z0, &C::ATK_NC_POS_Z1, &C::RESTART_EF_TIME, &C::RESTART_EF_SCALE, &C::LAYER_Y>()
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_MaterialNum>(kFieldPrivate)
        .Field<&C::m_InDamege2Model>(kFieldPrivate)
        .Field<&C::m_NextHit>(kFieldPrivate)
        .Field<&C::m_NearRollingAttack>(kFieldPrivate)
        .Field<&C::m_ChargeObj>(kFieldPrivate)
        .Field<&C::m_StormObj>(kFieldPrivate)
        .Field<&C::restartObj>(kFieldPrivate);
    klass.Method<&cBoss012Behaviour::unload>();
}
