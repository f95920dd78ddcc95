/*
 * Runs boss 013's own attacks, its counter and its self-healing. StartMore() turns stage
 * parameters into a bit mask, AfterDamage() compares a hit with it and raises m_CounterAttack,
 * UpdateMore() keeps asking for attack B while that flag is up, and attack B lowers it when it
 * starts. A red rim glow follows the same flag in its own coroutine. Attack A, attack B and near
 * attack C reread their stage tuning before they do anything else. In the near and comet attacks a
 * local dead flag skips the remaining phases, yet the closing steps still run.
 */
#include "game/boss/types/cBoss013Behaviour.h"

#include "game/boss/cBossBehemothImpl.h"

#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss012.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/model/cBattleDamage.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Emits the shared frame's members for this boss. The hooks StartMore(), UpdateMore(),
// AfterDamage() and StormMade() below are this boss's side of that frame.
template class cBossBehemothOf<cBoss013Behaviour>;

// ---- set-up ----

void cBoss013Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    // Guards the effect prefabs only. The sound prefab above and the bullets' own preload() calls
    // below run each time.
    if (!m_Loaded) {
        const std::string path = std::string(EFFPATH) + "Eff_Boss006_Type002_";
        m_NearRollingAttack_00Org = cResources::LoadGameObject(path + "NearRollingAttack_00.prefab");
        m_NearMaelstrom_00Org = cResources::LoadGameObject(path + "NearMaelstrom_00.prefab");
        m_NearMaelstrom_01Org = cResources::LoadGameObject(path + "NearMaelstrom_01.prefab");
        m_Restart_00Org = cResources::LoadGameObject(path + "Restart_00.prefab");
        m_Counter_00Org = cResources::LoadGameObject(path + "Counter_00.prefab");
        m_Regen_00Org = cResources::LoadGameObject(path + "Regen_00.prefab");
        m_Aria_Demo_00Org = cResources::LoadGameObject(std::string(EFFCOMM) + "Eff_EnemyMagicAria_Demo_00.prefab");
        m_Loaded = true;
    }
    C::cChaseBullet0131::preload();
    C::cChaseBullet0132::preload();
}

// Resets the static handles and the flag together, so that a later preload() loads the effects
// anew instead of trusting empty handles.
void cBoss013Behaviour::unload() {
    m_NearRollingAttack_00Org = m_NearMaelstrom_00Org = m_NearMaelstrom_01Org = m_Restart_00Org = nullptr;
    m_Counter_00Org = m_Regen_00Org = m_Aria_Demo_00Org = m_SeObjOrg = nullptr;
    m_Loaded = false;
    C::cChaseBullet0131::unload();
    C::cChaseBullet0132::unload();
}

// Clears the counter state before the map is looked at, so a boss without a map has an empty mask
// and CounterHit() refuses each hit.
void cBoss013Behaviour::StartMore() {
    m_CounterAttack = false;
    m_Affinity = 0;
    if (m_MakeMap == nullptr)
        return;
    // Reads five consecutive parameters from BOSSVAR_005 on; bit i is set when the i-th is above
    // 0. With the first and the fourth positive the mask is 1 + 8 = 9. The enumerators must keep
    // consecutive values for the addition to reach the right ones.
    for (int32_t i = 0; i < 5; ++i)
        if (cMakeMap::GetStageParam(eStageParamKind(int32_t(eStageParamKind::BOSSVAR_005) + i)) > 0)
            m_Affinity |= 1 << i;
}

// ---- the counter ----

bool cBoss013Behaviour::CounterHit(int32_t affinity, eStageParamKind kind, Tovrin1::GM::eEffectType type) {
    using E = Tovrin1::GM::eEffectType;
    // The position in this table is the bit number in the mask, so its order is tied to the order
    // of the stage parameters. A mask of 9 answers WEAK (bit 0) and NO_EFFECT (bit 3).
    static constexpr E kTypes[5] = {E::WEAK, E::RESIST, E::ABSORB, E::NO_EFFECT, E::NORMAL};
    // Only hits of the kind ORBIUM_ATTACK can be countered, whatever their effect type.
    if (affinity == 0 || kind != eStageParamKind::ORBIUM_ATTACK)
        return false;
    for (int32_t i = 0; i < 5; ++i)
        if ((affinity & (1 << i)) != 0 && type == kTypes[i])
            return true;
    return false;
}

void cBoss013Behaviour::AfterDamage(int64_t) {
    // Every hit, whatever its damage (a hit of no damage counters too), outside attack B and with none pending.
    if (m_ChaseEnemy == nullptr || m_CounterAttack || (m_ActionRunning && m_Action == A::ACTION_ATTACK_B))
        return;
    if (!CounterHit(m_Affinity, m_ChaseEnemy->m_LastDamageKind, m_ChaseEnemy->get_DamageType()))
        return;
    // Stays up until attack B starts. Until then further hits leave AfterDamage() early, so one
    // counter is counted once.
    m_CounterAttack = true;
    ++m_Counters;
    // A glow from the previous counter may still be finishing its cycle. It tests m_CounterAttack
    // again at the cycle's end and simply goes on, so a second coroutine is not needed.
    if (!m_InCounter2Model)
        StartCoroutine(Counter2Model());
}

void cBoss013Behaviour::UpdateMore() {
    if (!m_CounterAttack)
        return;
    // Written again on each call while the counter is pending, so a different action chosen in
    // between is overwritten.
    m_NextAction = A::ACTION_ATTACK_B;
    // The null test keeps the counter effect to one object and its sound to one play. Attack B
    // destroys the object and nulls the handle, which readies it for the next counter.
    if (m_CounterObj == nullptr) {
        m_CounterObj = AtBoss(m_Counter_00Org);
        PlayAudio(SE_COUNTER, nullptr);
    }
}

IEnumerator cBoss013Behaviour::Counter2Model() {
    if (m_ControlObject == nullptr)
        co_return;
    m_InCounter2Model = true;
    m_NextHit = false;
    if (!CaptureRim()) {
        co_yield nullptr;
        m_InCounter2Model = false;
        co_return;
    }
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    const TavroEngine::Color target(2, 0, 0, 1);
    // The flag is read only between cycles, so a glow under way runs out to its own colour and
    // does not break off in full red.
    while (m_CounterAttack) {
        for (float t = COUNTER_FADE_CYCLE; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            // Another triangle, this time in seconds: t = 1 gives 0, t = 0.75 gives 0.5, t = 0.5
            // gives 1, t = 0.25 gives 0.5 and t = 0 gives 0. Outside 0 to 1 the clamp holds it at
            // 0, which also covers the last step's overshoot.
            const float w = Mathf::Clamp01(1.0f - std::fabs(1.0f - 2.0f * t));
            SetRim(target, ease(0, 1, w, 1));
            co_yield nullptr;
        }
    }
    m_InCounter2Model = false;
}

// The storm is dereferenced at once, so the caller has to pass a live object. A storm without a
// collision component is left as it is.
void cBoss013Behaviour::StormMade(const Obj<GameObject>& storm) {
    // The storm is passed under: its collision asks for a slide.
    if (const Obj<cChaseCollision> cc = storm->GetComponentInChildren<cChaseCollision>(); cc != nullptr)
        cc->m_Type = cChaseCollision::eType::TYPE_SLIDE;
}

// ---- the stage's retuning ----

void cBoss013Behaviour::ReadAttackA() {
    // The parameter is a factor on ATK_A_BULLET_SPEED0: 1.5 makes the wave half as fast again, and
    // 0 or less gives the base speed. Since the base is kept apart from the result, repeated
    // attacks do not multiply the speed up.
    const float v = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_001);
    ATK_A_BULLET_SPEED = v > 0 ? v * ATK_A_BULLET_SPEED0 : ATK_A_BULLET_SPEED0;
}

void cBoss013Behaviour::ReadAttackB() {
    const float n = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_002);
    // The count decides for all three values: at 0 or less, interval and scale keep what they had
    // too.
    if (n <= 0)
        return;
    // The floor of 1 applies before the cast cuts off the fraction, so 0.5 becomes 1 comet and 3.7
    // becomes 3. Interval and scale are taken without limits.
    ATK_B_BULLTE_NUM = int32_t(std::max(n, 1.0f));
    ATK_B_BULLTE_INT = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_003);
    ATK_B_BULLTE_SCALE = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_004);
}

void cBoss013Behaviour::ReadNearC() {
    // BOSSVAR_011 acts as the switch: without a positive heal amount the interval and the duration
    // are not read either.
    const float heal = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_011);
    if (heal <= 0)
        return;
    // The lower bounds matter most here. A stage that gives a heal amount but leaves the interval
    // at 0 gets 0.01 s.
    ATK_NC_HEAL_INT = std::clamp(cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_010), 0.01f, 5.0f);
    ATK_NC_HEAL = std::clamp(heal, 1.0f, 100000000.0f);
    ATK_NC_HEAL_TIME = std::clamp(cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_012), 0.01f, 10.0f);
}

// ---- attack A: the shock wave ----

IEnumerator cBoss013Behaviour::ActionTypeAtkA() {
    // Comes before the wave is made, because the speed is copied onto each wave from
    // ATK_A_BULLET_SPEED.
    ReadAttackA();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    float curTime = 0;
    const float x1 = m_X;
    // Phase 0 is only the wind-up; phase 1 sends the wave and then waits it out. Both share
    // curTime, so the guide's mark counts from the start of the wind-up.
    for (int32_t phase = 0; phase < 2; ++phase) {
        if (phase == 1)
            for (int32_t i = 0; i < BULLET_NUM; ++i) {
                const Ref<C::cChaseBullet0132> wave = MakeRef<C::cChaseBullet0132>(m_MakeMap->gameObject());
                // Set before EntryDirect(), so the wave has its stage speed when it enters the
                // course.
                wave->BULLET_SPEED = ATK_A_BULLET_SPEED;
                const Obj<GameObject> o = wave->EntryDirect(m_MakeMap->transform(), 0, bulletPosA[size_t(i)].y,
                                                            m_MakeMap->GetBossZ() + m_Z + bulletPosA[size_t(i)].z, 0);
                // An unregistered wave keeps its m_Wait and makes no sound; the attack still runs
                // to its end.
                if (!Register(wave, o))
                    continue;
                PlayAudio(SE_SHOCKWAVE, o);
                wave->m_Wait = false;
            }
        for (float t = phase == 0 ? ATK_A_WAIT1 : ATK_A_WAIT2; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_X = x1;
            m_Z = Ahead(ATK_A_POS_Z);
            CheckAtkA(curTime, dt);
            ResetCollision2D();
            co_yield nullptr;
        }
    }
    Closing();
}

void cBoss013Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(ATK_A_TUTORIAL_MARK);
    curTime += deltaTime;
}

// ---- attack B: the comets, the counter's answer ----

IEnumerator cBoss013Behaviour::ActionTypeAtkB() {
    ReadAttackB();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    // Answers the pending counter. m_ActionRunning and m_Action are already set, so AfterDamage()
    // refuses hits for the rest of the attack and cannot queue another one.
    m_CounterAttack = false;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_B_POS_Z0, 1.0f));
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    // The counter effect stays through the wait and the approach and goes when the casting begins.
    // With m_CounterAttack already down, UpdateMore() does not make a new one.
    if (m_CounterObj != nullptr) {
        TavroEngine::Object::Destroy(m_CounterObj);
        m_CounterObj = nullptr;
    }
    AtBoss(m_Aria_Demo_00Org);
    PlayAudio(SE_COMET_AURA, nullptr);
    const float x1 = m_X;
    float z1 = m_Z;
    bool dead = false;
    for (float t = ATK_B_WAIT1; t > 0 && !dead;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_B_WAIT1 - t) / ATK_B_WAIT1);
        m_X = x1;
        // The target is asked for again on each frame and the change measured from the fixed start
        // z1, so the rise ends on the target's latest place.
        const float z2 = Ahead(ATK_B_POS_Z1);
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    // A death in the rise still sends the whole volley (at once: the volley skips its gaps once the boss is dying).
    StartCoroutine(ActionTypeAtkB1());
    co_yield Run(CometVolley<C::cChaseBullet0131>(ATK_B_BULLTE_NUM, ATK_B_BULLTE_INT, ATK_B_POS_Z1, x1, false));
    // Read again after the volley, since a death may have come while the comets were being sent.
    dead = m_NextAction == A::ACTION_DEAD;
    for (float t = ATK_B_WAIT2; t > 0 && !dead;) {
        t -= TavroEngine::Time::deltaTime();
        m_X = x1;
        m_Z = Ahead(ATK_B_POS_Z1);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    posIdx.clear();
    // A boss that died before this point gives no dodge grade and makes no return. posIdx is
    // emptied in both cases.
    if (!dead) {
        JudgeDodge(ATK_B_BULLET_COOL);
        z1 = m_Z;
        for (float t = ATK_B_WAIT3; t > 0 && !dead;) {
            t -= TavroEngine::Time::deltaTime();
            const float rate = Mathf::Clamp01((ATK_B_WAIT3 - t) / ATK_B_WAIT3);
            m_X = x1;
            const float z2 = Ahead(ATK_B_POS_Z0);
            m_Z = ease(z1, z2 - z1, rate, 1.0f);
            ResetCollision2D();
            co_yield nullptr;
            dead = m_NextAction == A::ACTION_DEAD;
        }
    }
    // Reached on a death as well, because the loops only stop early and do not leave the
    // coroutine.
    Closing();
}

IEnumerator cBoss013Behaviour::ActionTypeAtkB1() {
    // Not a coroutine itself: it hands back the one ShortWait() makes. Started beside the volley,
    // it lets the guide's time run on while the comets are being sent.
    return cBossForms::ShortWait(*this, ATK_B_TUTORIAL, ATK_B_TUTORIAL_MARK, {&m_Guides});
}

// ---- near attack A: the rolling charge ----

IEnumerator cBoss013Behaviour::ActionTypeNAtkA() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(0);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    float oldX = m_X, oldZ = m_Z;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK005, true);
    float landTime = 0;
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    bool dead = false;
    for (float t = ATK_NA_WAIT1; t > 0 && !dead;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckNAtkA(landTime, dt);
        const float rate = Mathf::Clamp01((ATK_NA_WAIT1 - t) / ATK_NA_WAIT1);
        m_X = oldX;
        const float target = Ahead(ATK_NA_POS_Z1);
        m_Z = ease(oldZ, target - oldZ, rate, 1.0f);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    // The charge lines up ATK_NA_OFFSETX beside the player, on the side toward the road's centre.
    const float side = m_MakeMap->GetPlayerX() > 0 ? -ATK_NA_OFFSETX : ATK_NA_OFFSETX;
    oldX = m_X;
    oldZ = m_Z;
    for (float t = ATK_NA_WAIT2; t > 0 && !dead;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckNAtkA(landTime, dt);
        const float r = Mathf::Clamp01((ATK_NA_WAIT2 - t) / ATK_NA_WAIT2);
        const float px = m_MakeMap->GetPlayerX();
        // The player's x is read on each frame, so the boss follows sideways moves.
        // ATK_NA_MOVE_XRATE shortens the sideways part: at 2 the clamp is reached halfway through
        // the phase, and from then on the boss stays level with the player plus the offset.
        m_X = ease(oldX, (px + side) - oldX, Mathf::Clamp01(r * ATK_NA_MOVE_XRATE), 1.0f);
        m_Z = Mathf::Lerp(oldZ, Ahead(ATK_NA_POS_Z2), r);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    if (ATK_NA_WAIT3 > 0) {
        oldZ = m_Z;
        for (float t = ATK_NA_WAIT3; t > 0 && !dead;) {
            t -= TavroEngine::Time::deltaTime();
            const float r = Mathf::Clamp01((ATK_NA_WAIT3 - t) / ATK_NA_WAIT3);
            // The retreat changes the depth only; m_X is left where the charge ended.
            m_Z = Mathf::Lerp(oldZ, Ahead(ATK_NA_POS_Z3), r);
            ResetCollision2D();
            co_yield nullptr;
            dead = m_NextAction == A::ACTION_DEAD;
        }
    }
    // On a death the camera's boss aim is not switched back here, while the collision reset and
    // EndAction() below still run.
    if (!dead && m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1);
    SetNotCollision2D(false);
    co_yield nullptr;
    cBossForms::EndAction(*this);
}

// ---- near attack C: the regeneration ----

IEnumerator cBoss013Behaviour::ActionTypeNAtkC() {
    ReadNearC();
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z, 1.0f));
    // Notes the depth held after the approach as a distance from the player's offset. The last
    // phase passes it to Ahead() to find its target.
    const float d0 = m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ();
    float curTime = 0;
    const float x1 = m_X;
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    bool dead = false;
    // Holds the place for both the lead-in and the healing: CheckAtkNC() starts the healing at
    // ATK_NC_REGENE_TIME, and ATK_NC_HEAL_TIME more is left for it.
    for (float t = ATK_NC_REGENE_TIME + ATK_NC_HEAL_TIME; t > 0 && !dead;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = Ahead(ATK_NC_POS_Z);
        CheckAtkNC(curTime, dt);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    const float z1 = m_Z;
    for (float t = ATK_NC_WAIT1; t > 0 && !dead;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_NC_WAIT1 - t) / ATK_NC_WAIT1);
        m_X = x1;
        const float z2 = Ahead(d0);
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        co_yield nullptr;
        dead = m_NextAction == A::ACTION_DEAD;
    }
    Closing();
}

// Tests three marks against the same step, using the time before the advance, so two marks that
// fall in one frame both fire. curTime moves on only after the last test.
void cBoss013Behaviour::CheckAtkNC(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NC_TUTORIAL))
        ShowGuide(ATK_NC_TUTORIAL_MARK);
    if (Passes(c, dt, ATK_NC_CAST_TIME)) {
        AtBoss(m_Aria_Demo_00Org);
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    if (Passes(c, dt, ATK_NC_REGENE_TIME))
        StartCoroutine(ActionTypeNAtkC1());
    curTime = c + dt;
}

IEnumerator cBoss013Behaviour::ActionTypeNAtkC1() {
    PlayAudio(SE_REGENE, nullptr);
    const Obj<GameObject> effect = AtBoss(m_Regen_00Org);
    // An interval of 0 or less would heal for ever in one frame: the clamp of the stage's value keeps 0.01 as the
    // least; a prefab's own 0 is taken as that least too.
    const float interval = std::max(ATK_NC_HEAL_INT, 0.01f);
    // The first heal comes at once and one more after each interval while time is left: 3 s at an
    // interval of 1 heals at 3, 2 and 1, so three times; 2.5 s also heals three times, and the
    // effect then lasts 3 s.
    for (float t = ATK_NC_HEAL_TIME; t > 0; t -= interval) {
        // The cast drops the fraction, so 150.7 heals 150. ReadNearC() keeps a stage's amount at 1
        // or more, so that cut cannot turn it into 0.
        HealHP(int64_t(ATK_NC_HEAL));
        ++m_Heals;
        co_yield MakeRef<TavroEngine::WaitForSeconds>(interval);
    }
    if (effect != nullptr)
        TavroEngine::Object::Destroy(effect);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss013Behaviour, "", "Tovrin1.dll") {
    using C = cBoss013Behaviour;
    // ATK_A_POS_Z and the guide marks are registered here as instance fields, where 012 has a
    // constant and fixed guides. The stage readers above overwrite some of the listed values
    // during play, such as ATK_B_BULLTE_NUM and ATK_NC_HEAL.
    klass
        .Fields<&C::SE_RUN, &C::SE_SHOCKWAVE, &C::SE_FIREWAVE, &C::SE_CHARGE, &C::SE_CHARGE_END, &C::SE_COUNTER,
                &C::SE_COMET_AURA, &C::SE_MAGIC_CAST, &C::SE_REGENE, &C::SE_SWORD_HIT, &C::ACTION_WAIT,
                &C::STATE_ATTACK001, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::STATE_ATTACK005,
                &C::STATE_ATTACK006, &C::STATE_JUMP, &C::STATE_RESTART, &C::STATE_RUN, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2,
                &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_BULLET_SPEED0, &C::ATK_A_BULLET_SPEED,
                &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3, &C::ATK_NA_SE_TIME,
                &C::ATK_NA_EF_TIME, &C::ATK_NA_CL_TIME1, &C::ATK_NA_CL_TIME2, &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z2,
                &C::ATK_NA_POS_Z3, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK, &C::ATK_NA_MOVE_XRATE,
                &C::ATK_NA_OFFSETX, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK,
                &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_POS_Z0, &C::ATK_NB_POS_Z, &C::ATK_NB_CHARGE_TIME,
                &C::ATK_NB_CHARGE_SE0, &C::ATK_NB_CHARGE_SE1, &C::ATK_NB_CHARGE_SE2, &C::ATK_NB_CHARGE_SE3,
                &C::ATK_NB_STORM_TIME, &C::ATK_NB_LAND_EF_TIME, &C::ATK_B_KEY_WAIT, &C::ATK_B_TUTORIAL,
                &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_BULLTE_NUM, &C::ATK_B_BULLTE_INT,
                &C::ATK_B_BULLTE_SCALE, &C::ATK_B_BULLET_COOL, &C::ATK_B_WAIT3, &C::ATK_B_POS_Z0, &C::ATK_B_POS_Z1,
                &C::ATK_NC_KEY_WAIT, &C::ATK_NC_POS_Z, &C::ATK_NC_WAIT1, &C::ATK_NC_CAST_TIME, &C::ATK_NC_REGENE_TIME,
                &C::ATK_NC_HEAL_INT, &C::ATK_NC_HEAL, &C::ATK_NC_HEAL_TIME, &C::ATK_NC_TUTORIAL,
                &C::ATK_NC_TUTORIAL_MARK, &C::RESTART_EF_TIME, &C::RESTART_EF_SCALE, &C::LAYER_Y>()
        .Field<&C::m_Affinity>(kFieldPrivate)
        .Field<&C::m_CounterAttack>(kFieldPrivate)
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Field<&C::m_CounterObj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_MaterialNum>(kFieldPrivate)
        .Field<&C::m_InCounter2Model>(kFieldPrivate)
        .Field<&C::m_NextHit>(kFieldPrivate)
        .Field<&C::m_NearRollingAttack>(kFieldPrivate)
        .Field<&C::m_ChargeObj>(kFieldPrivate)
        .Field<&C::m_StormObj>(kFieldPrivate)
        .Field<&C::restartObj>(kFieldPrivate);
    klass.Method<&cBoss013Behaviour::unload>();
}
