/*
 * Drives a boss through six attacks written as coroutines, and makes the effects, projectiles and
 * attack tags they need. An attack raises m_ActionRunning, waits in ActionWaitZ, calls
 * SetNotCollision2D(true), then writes m_X, m_Y and m_Z frame by frame and follows the moves with
 * ResetCollision2D. Its CheckAtk method advances a clock and fires timed cues against it. When a
 * frame's dead check leaves m_NextAction at ACTION_DEAD the attack returns early, in some cases
 * through an End coroutine that removes its effects; otherwise it finishes through Closing.
 * preload must come first, since the cues copy the prefabs it loads.
 */
#include "game/boss/types/cBoss015Behaviour.h"

#include "game/chase/stage/cChaseCamera.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletBoss015.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// The shared forms are defined in cBossFormsOfImpl.h and instantiated for this boss here, which
// lets other units link to them without including that header.
template class cBossFormsOf<cBoss015Behaviour>;

// ---- set-up ----

void cBoss015Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded keeps its value, so a later call with a map can
    // still do the work.
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/bo_008001.prefab");
    // The effect prefabs load once, until unload clears m_Loaded. The sound prefab above and the
    // projectile preloads below are requested again on a repeated call.
    if (!m_Loaded) {
        const std::string path = std::string(EFFPATH) + "Eff_Boss008_Type001_";
        m_Boost_00Org = cResources::LoadGameObject(path + "Boost_00.prefab");
        m_NearRollingAttack_00Org = cResources::LoadGameObject(path + "NearRollingAttack_00.prefab");
        m_FireLaser_00Org = cResources::LoadGameObject(path + "FireLaser_00.prefab");
        m_FireLaser_01Org = cResources::LoadGameObject(path + "FireLaser_01.prefab");
        m_FireWall_00Org = cResources::LoadGameObject(path + "FireWall_00.prefab");
        m_FireWall_03Org = cResources::LoadGameObject(path + "FireWall_03.prefab");
        m_Attack_00Org = cResources::LoadGameObject(path + "Attack_00.prefab");
        m_Loaded = true;
    }
    C::cChaseBullet0152::preload();
    C::cChaseBullet0153::preload();
    C::cChaseBullet0154::preload();
    C::cChaseBullet0155::preload();
    C::cChaseBullet0156::preload();
    C::cChaseBullet0157::preload();
}

void cBoss015Behaviour::unload() {
    m_SeObjOrg = m_Boost_00Org = m_NearRollingAttack_00Org = m_FireLaser_00Org = m_FireLaser_01Org = nullptr;
    m_FireWall_00Org = m_FireWall_03Org = m_Attack_00Org = nullptr;
    // Has to be cleared together with the handles: if it stayed true, the next preload would skip
    // the effect block and leave those prefabs null.
    m_Loaded = false;
    C::cChaseBullet0152::unload();
    C::cChaseBullet0153::unload();
    C::cChaseBullet0154::unload();
    C::cChaseBullet0155::unload();
    C::cChaseBullet0156::unload();
    C::cChaseBullet0157::unload();
}

void cBoss015Behaviour::Start() {
    StartOnControl(STATE_RESTART, m_ControlObject, false);
    if (WireSoundObject(m_SeObjOrg)) {
        PlayAudio(SE_MOVE_LOOP, nullptr);
    }
    m_LastYDeg = 0;
    m_AimRate = 1.0f;
    m_AimWait = AIM_WAIT;
    set_IllSize(1);
}

// ---- small pieces ----

float cBoss015Behaviour::Ahead(float distance) const {
    // Converts a distance in front of the player into m_Z, which counts from GetBossZ. With the
    // player offset at 5, GetBossZ at 30 and a distance of 40 it gives 15, and 30 + 15 equals 5 +
    // 40. The moves call it again in each frame, so a shift of either reference during a move is
    // followed.
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// Hands a launched projectile to the map and counts it in m_Shots. A launch that returned no
// object is dropped and not counted, so callers can pass the result of EntryDirect straight in.
// The return value tells them whether there is an object to attach a sound to.
bool cBoss015Behaviour::Register(const Ref<cChaseEnemy>& shot, const Obj<GameObject>& object) {
    if (shot == nullptr || object == nullptr)
        return false;
    m_MakeMap->AddBullets(shot);
    ++m_Shots;
    return true;
}

// Copies the prefab at the anchor's position and rotation and then parents it, so the effect
// starts on the anchor and moves with it. A missing prefab or anchor gives null, which callers may
// store and pass to TagAttack without a check of their own.
Obj<GameObject> cBoss015Behaviour::EffectAt(const Obj<GameObject>& prefab, const Obj<GameObject>& anchor) {
    if (prefab == nullptr || anchor == nullptr)
        return nullptr;
    const Obj<GameObject> e =
        TavroEngine::Object::Instantiate(prefab, anchor->transform()->position(), anchor->transform()->rotation());
    e->transform()->set_parent(anchor->transform());
    return e;
}

// Makes an object count as an attack. The kind is stored as a key, while the deceleration is
// looked up now, so a later change of that parameter does not reach an object already tagged. The
// cast to int32_t keeps whole numbers only. A call adds a new component, so tag an object once.
void cBoss015Behaviour::TagAttack(const Obj<GameObject>& target, eStageParamKind kind, eStageParamKind decel) {
    if (target == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = target->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
}

// Takes back the SetNotCollision2D(true) that the attacks make after their opening wait. The flag
// is restored before EndAction, so whatever action follows does not inherit it.
void cBoss015Behaviour::Closing() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Gives the move 0.02 s per unit of distance with a floor of half a second: 50 units take 1 s,
// while 10 units would take 0.2 s and get 0.5 s. The floor also keeps the result above zero, which
// the divisions in ActionMoveZAndAimReset depend on.
float cBoss015Behaviour::ResetTime(float dz) {
    return std::max(0.02f * std::fabs(dz), 0.5f);
}

// Returns the indices of the rows whose time, held in column 3, lies between t0 and t1. A step
// from 0.4 to 0.5 picks a row timed at 0.45, and a long frame can pick several at once. They come
// back in table order, not sorted by time.
std::vector<int32_t> cBoss015Behaviour::FanRowsIn(const std::array<FanRow, 5>& table, float t0, float t1) {
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < 5; ++i)
        if (t0 <= table[size_t(i)][3] && table[size_t(i)][3] <= t1)
            rows.push_back(i);
    return rows;
}

// ---- aim, restart, death ----

IEnumerator cBoss015Behaviour::ActionMoveZAndAimReset(float zval) {
    // Moves the boss to zval ahead of the player while its body turns back to yaw 0, both over the
    // time ResetTime gives for the starting distance. m_X is held at its starting value, and the
    // goal is recomputed as the move runs, so a shifting player changes the path but not the
    // duration.
    const float x1 = m_X, z1 = m_Z;
    const float maxTime = ResetTime(Ahead(zval) - z1);
    float time1 = maxTime;
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    m_LastYDeg = 0;
    m_AimRate = -0.1f;
    Vector3 aimAng = m_ControlObject != nullptr ? m_ControlObject->transform()->localEulerAngles() : Vector3(0, 0, 0);
    // Euler angles can be reported from 0 to 360, so the yaw is folded into -180 to 180 to turn
    // the short way. A yaw of 350 becomes -10 and the body turns 10 degrees instead of 350.
    if (aimAng.y > 180.0f)
        aimAng.y -= 360.0f;
    if (aimAng.y < -180.0f)
        aimAng.y += 360.0f;
    // Signed turn speed: a yaw of -10 with 0.5 s to go gives 20 degrees a second.
    const float angAdd = -aimAng.y / time1;
    while (time1 > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        aimAng.y += angAdd * dt;
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localEulerAngles(aimAng);
        // The wall attack holds the boss: the move waits with the time it has left.
        while (m_MakeMap->GetBoss() != nullptr && m_MakeMap->GetBoss()->m_Type == cChaseEnemy::eAIType::AI_WALL_ATTACK)
            co_yield nullptr;
        // The delta is read afresh because the wait above may have let frames pass since dt was
        // taken. Frames spent in that wait are not charged to the move, apart from the one that
        // ends it.
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((maxTime - time1) / maxTime);
        m_X = x1;
        m_Z = ease(z1, Ahead(zval) - z1, rate, 1.0f);
        ResetCollision2D();
        co_yield nullptr;
    }
    // The frame steps need not add up to the exact angle, so the yaw is set to 0 outright. Attack
    // G reads it straight afterwards and counts its turns from it.
    aimAng.y = 0;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localEulerAngles(aimAng);
}

IEnumerator cBoss015Behaviour::ActionTypeRestart() {
    // Faces the body straight ahead before the shared restart plays, and brings the aim back only
    // after the running state is reached. A negative m_AimRate is written first; ActionAimOn takes
    // over at the end.
    m_LastYDeg = 0;
    m_AimRate = -1.0f;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYDeg, 0));
    co_yield Run(cBossBehaviour::ActionTypeRestart());
    // This wait has no time limit: the controller must reach a state with exactly this full name,
    // or the aim-on is not started. Without an animator the wait is skipped. The aim-on then runs
    // as its own coroutine, so the restart does not wait for it.
    if (m_Anim != nullptr)
        while (!m_Anim->GetCurrentAnimatorStateInfo(0).IsName(u"Base Layer.Run_Normal"))
            co_yield nullptr;
    StartCoroutine(ActionAimOn(ATK_RS_AIMON_TIME));
}

IEnumerator cBoss015Behaviour::ActionTypeDead() {
    // This boss's death also stops the effects attached to its body, once its fade is placed.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false, true, false, true);
}

// Removes the lunge's effect after one yield. Attack B starts it on a death and returns at once,
// so the removal needs a coroutine of its own. The null test covers a death that comes before the
// effect's cue.
IEnumerator cBoss015Behaviour::ActionTypeAtkBEnd() {
    co_yield nullptr;
    if (m_AtkBObj != nullptr) {
        TavroEngine::Object::Destroy(m_AtkBObj);
        m_AtkBObj = nullptr;
    }
}

IEnumerator cBoss015Behaviour::ActionTypeNAtkBEnd() {
    co_yield nullptr;
    if (m_NearRollingAttackObj != nullptr) {
        TavroEngine::Object::Destroy(m_NearRollingAttackObj);
        m_NearRollingAttackObj = nullptr;
    }
}

// Ends attack G on both ways out: a death starts it as a separate coroutine, while the normal end
// runs it and waits. Either way the lasers go first, then Closing and the aim-on follow.
IEnumerator cBoss015Behaviour::ActionTypeAtkGEnd() {
    co_yield nullptr;
    // The loop walks over pointers to the two members so that the handles themselves are cleared,
    // not copies. A laser whose cue was not reached is still null and is skipped.
    for (Obj<GameObject>* o : {&m_FireLaser_00, &m_FireLaser_01})
        if (*o != nullptr) {
            TavroEngine::Object::Destroy(*o);
            *o = nullptr;
        }
    Closing();
    StartCoroutine(ActionAimOn(ATK_G_AIMON_TIME));
}

// ---- attack B: the lunge, the dive and the rise ----

IEnumerator cBoss015Behaviour::ActionTypeAtkB() {
    // The attack runs in stages: glide to the centre at ATK_B_Z1, wait for the lunge animation,
    // lunge to ATK_B_Z2, pause, drop below the road, rise again at ATK_B_Z1, then settle. A death
    // during the wind-up or the lunge also starts ActionTypeAtkBEnd, because m_AtkBObj may exist
    // in those two stages; the other stages simply return.
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    StartCoroutine(ActionAimOff(ATK_B_AIMOFF_TIME));
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    const float x0 = m_X, z0 = m_Z;
    // A length of 0 or less skips the loop and with it the division by ATK_B_WAIT1; the next stage
    // then places the boss directly. The other timed moves in these attacks are guarded the same
    // way.
    for (float t = ATK_B_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float r = Mathf::Clamp01((ATK_B_WAIT1 - t) / ATK_B_WAIT1);
        // The second argument is the change, not the end value: from x0 = 3 a change of -3 leads
        // to 0, the middle of the road.
        m_X = ease(x0, -x0, r, 1.0f);
        m_Z = ease(z0, Ahead(ATK_B_Z1) - z0, r, 1.0f);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The camera's boss aim is off from here until the boss is back on the road. The two calls
    // belong together, so a new normal exit between them would have to restore it.
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(0);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, true);
    float curTime = 0;
    // The lunge's full name carries the controller's own first layer, whatever that layer is called.
    const System::String lunge =
        (m_Anim != nullptr ? m_Anim->GetLayerName(0) : System::String(u"Base Layer")) + u"." + STATE_ATTACK002_01;
    // Holds the boss in place until the animator enters the lunge state, for at most 3 s. The
    // limit lets the attack go on when there is no animator or the state is not reached. Cues run
    // here too, so their times count from the moment STATE_ATTACK002 is set, not from the lunge.
    for (float t = 3.0f; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (m_Anim != nullptr && m_Anim->GetCurrentAnimatorStateInfo(0).IsName(lunge))
            break;
        m_X = 0;
        m_Z = Ahead(ATK_B_Z1);
        CheckAtkB(curTime, TavroEngine::Time::deltaTime());
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeAtkBEnd());
            co_return;
        }
    }
    // The start of the lunge is frozen here while its end is recomputed in each frame, so the boss
    // lands at ATK_B_Z2 from wherever the player is then.
    const float z1 = m_Z;
    for (float t = ATK_B_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_B_WAIT2 - t) / ATK_B_WAIT2);
        m_X = 0;
        m_Z = Mathf::Lerp(z1, Ahead(ATK_B_Z2), rate);
        CheckAtkB(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeAtkBEnd());
            co_return;
        }
    }
    if (m_AtkBObj != nullptr) {
        TavroEngine::Object::Destroy(m_AtkBObj);
        m_AtkBObj = nullptr;
    }
    // m_X and m_Z are left alone in this pause, so the boss keeps its offset from GetBossZ instead
    // of holding a distance from the player.
    for (float t = ATK_B_WAIT3; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, false);
    // The boss is put 5 below the road at the place where it will come up. The projectile entered
    // next uses height 0 rather than m_Y, so it appears on the surface above the boss.
    m_Y = -5.0f;
    m_Z = Ahead(ATK_B_Z1);
    ResetCollision2D();
    const Ref<C::cChaseBullet0156> mark = MakeRef<C::cChaseBullet0156>(m_MakeMap->gameObject());
    Register(mark, mark->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z));
    // A rise of 0 s or less has no speed to rise at: the boss is back on the road at once.
    const float addY = ATK_B_WAIT4 > 0 ? -m_Y / ATK_B_WAIT4 : -m_Y;
    // With ATK_B_WAIT4 at 0.5 the speed is 5 / 0.5 = 10 units a second. After 0.52 s the height
    // would be 0.2, so it is clamped to 0 and the loop ends. That break skips the rest of the
    // frame, including ResetCollision2D, which the settling loop below makes up for.
    for (float t = ATK_B_WAIT4; t > 0;) {
        m_Y += addY * TavroEngine::Time::deltaTime();
        if (m_Y > 0) {
            m_Y = 0;
            break;
        }
        t -= TavroEngine::Time::deltaTime();
        m_X = 0;
        m_Z = Ahead(ATK_B_Z1);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (ATK_B_WAIT4 <= 0)
        m_Y = 0;
    // A do loop, so at least one frame passes with the boss at road height. Both ways of reaching
    // height 0 above leave the collision to be refreshed here.
    float t = 0.1f;
    do {
        t -= TavroEngine::Time::deltaTime();
        m_X = 0;
        m_Z = Ahead(ATK_B_Z1);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    } while (t > 0);
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1);
    Closing();
    StartCoroutine(ActionAimOn(ATK_B_AIMON_TIME));
}

// Tests the cues of attack B against one step of its clock. The clock moves on after the last
// test, so the cues see the same step. Callers keep curTime in the coroutine and start it at 0,
// which lets the cues fire anew in the next attack.
void cBoss015Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_B_EF1_TIME))
        EffectAt(m_Boost_00Org, gameObject());
    if (Passes(c, dt, ATK_B_EF2_TIME)) {
        // The handle is about to be overwritten, so an effect still held from before is destroyed
        // first; otherwise nothing could remove it later.
        if (m_AtkBObj != nullptr)
            TavroEngine::Object::Destroy(m_AtkBObj);
        m_AtkBObj = EffectAt(m_Attack_00Org, gameObject());
        TagAttack(m_AtkBObj, eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    }
    if (Passes(c, dt, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime = c + dt;
}

// ---- attack C: the fire walls and the fireball ----

IEnumerator cBoss015Behaviour::ActionTypeAtkC() {
    // Glides to the centre, triggers the animation and then holds ATK_C_Z1 while CheckAtkC fires
    // the walls and the ball. The cue clock starts with the animation and runs only during
    // ATK_C_WAIT2, so a cue timed later than that does not fire.
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    const float x0 = m_X, z0 = m_Z;
    for (float t = ATK_C_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float r = Mathf::Clamp01((ATK_C_WAIT1 - t) / ATK_C_WAIT1);
        m_X = ease(x0, -x0, r, 1.0f);
        m_Z = ease(z0, Ahead(ATK_C_Z1) - z0, r, 1.0f);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK010);
    float curTime = 0;
    for (float t = ATK_C_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = 0;
        m_Z = Ahead(ATK_C_Z1);
        CheckAtkC(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    Closing();
}

void cBoss015Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_C_EF1_TIME))
        EffectAt(m_FireWall_03Org, m_ControlObject);
    if (Passes(c, dt, ATK_C_EF2_TIME))
        EffectAt(m_FireWall_00Org, m_ControlObject);
    if (Passes(c, dt, ATK_C_EF3_TIME)) {
        const Ref<C::cChaseBullet0154> ball = MakeRef<C::cChaseBullet0154>(m_MakeMap->gameObject());
        // Speed and gravity are set before EntryDirect launches the ball, so the launch already
        // finds this boss's values.
        ball->BULLET_SPEED_Y = ATK_C_BULLET_SPEED_Y;
        ball->BULLET_GRAVITY = ATK_C_BULLET_GRAVITY;
        const Obj<GameObject> emitter = m_ChaseEnemy != nullptr ? m_ChaseEnemy->GetEmitter() : nullptr;
        // The launch height is the emitter's height above the boss's own transform: an emitter at
        // 7 with the boss at 2 gives 5. Without an enemy or an emitter the ball starts at 0.
        const float y = emitter != nullptr ? emitter->transform()->position().y - transform()->position().y : 0.0f;
        Register(ball, ball->EntryDirect(m_MakeMap->transform(), m_X, y, m_MakeMap->GetBossZ() + m_Z));
    }
    if (Passes(c, dt, ATK_C_EF4_TIME))
        EffectAt(m_FireWall_03Org, m_ControlObject);
    if (Passes(c, dt, ATK_C_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime = c + dt;
}

// ---- attack E: the fan of big fireballs ----

IEnumerator cBoss015Behaviour::ActionTypeAtkE() {
    // One random draw picks both the animation and the fan table. The boss glides in, fires the
    // table's five rows by time, falls back to ATK_E_Z2 and pauses. The guide's clock starts with
    // the animation, so it already runs during the glide, whereas the row times start after it.
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const int32_t rr = TavroEngine::Random::Range(0, 2);
    if (m_Anim != nullptr)
        m_Anim->SetBool(rr == 0 ? STATE_ATTACK005R : STATE_ATTACK005L, true);
    float curTime = 0;
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    const float x0 = m_X, z0 = m_Z;
    for (float t = ATK_E_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float r = Mathf::Clamp01((ATK_E_WAIT1 - t) / ATK_E_WAIT1);
        m_X = ease(x0, -x0, r, 1.0f);
        m_Z = ease(z0, Ahead(ATK_E_Z1) - z0, r, 1.0f);
        CheckAtkE(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The pairing is crossed: a draw of 0 plays STATE_ATTACK005R with bulletEL, and the other draw
    // plays STATE_ATTACK005L with bulletER. Keep both choices in step when changing either.
    const std::array<FanRow, 5>& table = rr == 0 ? bulletEL : bulletER;
    float t1 = 0;
    // Each row fires once: a frame that ends exactly on a row's time would otherwise fire it again in the next
    // frame, whose step starts there (both ends of a step count).
    bool fired[5] = {};
    // The loop ends in the frame that fires row 4, so that row has to hold the latest time in the
    // table; a row timed after it would be lost.
    for (bool lastDone = false; !lastDone;) {
        const float dt = TavroEngine::Time::deltaTime();
        const float t0 = t1;
        t1 += dt;
        for (const int32_t i : FanRowsIn(table, t0, t1)) {
            if (fired[i])
                continue;
            fired[i] = true;
            const FanRow& row = table[size_t(i)];
            const Ref<C::cChaseBullet0157> ball = MakeRef<C::cChaseBullet0157>(m_MakeMap->gameObject());
            const Obj<GameObject> o = ball->EntryDirect(m_MakeMap->transform(), m_X + row[0], row[1],
                                                        m_Z + m_MakeMap->GetBossZ(), row[2], row[4], row[5]);
            if (Register(ball, o))
                PlayAudio(SE_FIREBALL, o);
            // Set whether or not the ball could be registered, so a failed launch of the last row
            // cannot keep the loop running.
            lastDone = lastDone || i == 4;
        }
        m_X = 0;
        m_Z = Ahead(ATK_E_Z1);
        CheckAtkE(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    const float z1 = m_Z;
    for (float t = ATK_E_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float r = Mathf::Clamp01((ATK_E_WAIT2 - t) / ATK_E_WAIT2);
        m_X = 0;
        m_Z = Mathf::Lerp(z1, Ahead(ATK_E_Z2), r);
        CheckAtkE(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // Waits ATK_E_WAIT2 a second time after the retreat of the same length, so changing that value
    // counts twice. CheckAtkE is no longer called, which means the guide must be due before this
    // pause.
    for (float t = ATK_E_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    Closing();
}

void cBoss015Behaviour::CheckAtkE(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_E_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

// ---- attack G: the spinning fire laser ----

IEnumerator cBoss015Behaviour::ActionTypeAtkG() {
    // After moving into place with yaw 0, the body swings a quarter turn one way, spins two full
    // turns the other way at growing speed, and then turns on until it faces ahead again. A death
    // in any of the three turns goes through ActionTypeAtkGEnd, which also removes the lasers.
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_G;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZAndAimReset(ATK_G_Z1));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK009, true);
    float curTime = 0;
    const Vector3 euAng =
        m_ControlObject != nullptr ? m_ControlObject->transform()->localEulerAngles() : Vector3(0, 0, 0);
    // angY runs opposite to the yaw that write applies, which is 360 - angY. The preceding reset
    // left the yaw at 0, so angY starts at 360; at 270 the yaw is 90.
    float angY = euAng.y + 360.0f;
    float addAng = 0;
    const auto write = [&] {
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localEulerAngles(Vector3(euAng.x, 360.0f - angY, euAng.z));
    };
    // A turn rate of 0 or less would never reach its end: the turns take one frame then.
    const auto turn = [](float rate, float dt) { return rate > 0 ? rate * dt : 360.0f; };
    // The swing takes angY from 360 down to 270. At a rate of 180 degrees a second that is half a
    // second, and the clamp stops a long frame from going past the quarter turn.
    while (angY > 270.0f) {
        const float dt = TavroEngine::Time::deltaTime();
        angY = std::max(angY - turn(ATK_G_ROT1, dt), 270.0f);
        write();
        CheckAtkG(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeAtkGEnd());
            co_return;
        }
    }
    // This total is a member and still holds the 720 or more of an earlier attack, so without the
    // reset a second spin would end after one frame.
    m_SpinSum = 0;
    do {
        const float dt = TavroEngine::Time::deltaTime();
        // ATK_G_ROT_SCALE1 is an acceleration: it raises the speed addAng, and the speed then
        // raises the angle. At 720 the two turns take about 1.4 s, since half of 720 times 1.4
        // squared is roughly 720. A value of 0 or less falls back to 720, because the spin would
        // otherwise not reach its end.
        addAng += (ATK_G_ROT_SCALE1 > 0 ? ATK_G_ROT_SCALE1 : 720.0f) * dt;
        const float deltaAng = addAng * dt;
        m_SpinSum += deltaAng;
        angY += deltaAng;
        // Only angY is wrapped, while m_SpinSum keeps the full total that ends the loop. Starting
        // from 270, two turns with 5 degrees of overshoot leave angY at 275, so the closing turn
        // has 85 degrees left.
        if (angY >= 360.0f)
            angY -= 360.0f;
        write();
        CheckAtkG(curTime, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeAtkGEnd());
            co_return;
        }
    } while (m_SpinSum < 720.0f);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK009, false);
    // The closing turn goes on in the direction of the spin and stops at 360, which is yaw 0.
    // CheckAtkG is not called any more, so its cues must be due before the spin ends.
    while (angY < 360.0f) {
        const float dt = TavroEngine::Time::deltaTime();
        angY = std::min(angY + turn(ATK_G_ROT2, dt), 360.0f);
        write();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeAtkGEnd());
            co_return;
        }
    }
    co_yield Run(ActionTypeAtkGEnd());
}

// The two lasers hang on different anchors. The first is attached to the boss's own object; the
// second is attached to m_ControlObject, which the attack turns, so it sweeps round with the body.
// The second is also the one tagged as an attack.
void cBoss015Behaviour::CheckAtkG(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_G_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    if (Passes(c, dt, ATK_G_EF1_TIME)) {
        if (m_FireLaser_00 != nullptr)
            TavroEngine::Object::Destroy(m_FireLaser_00);
        m_FireLaser_00 = EffectAt(m_FireLaser_00Org, gameObject());
    }
    if (Passes(c, dt, ATK_G_EF2_TIME)) {
        if (m_FireLaser_01 != nullptr)
            TavroEngine::Object::Destroy(m_FireLaser_01);
        m_FireLaser_01 = EffectAt(m_FireLaser_01Org, m_ControlObject);
        TagAttack(m_FireLaser_01, eStageParamKind::BOSS_ATTACK_G, eStageParamKind::BOSS_DECELERATION_G);
    }
    curTime = c + dt;
}

// ---- near attack A: the fire laser and the fire wall ----

IEnumerator cBoss015Behaviour::ActionTypeNAtkA() {
    // Keeps the boss at its current m_X rather than bringing it to the centre, and holds
    // ATK_NA_POS_Z1 through two phases: the laser pose for ATK_NA_WAIT1, then the recovery for
    // ATK_NA_WAIT2.
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_NA_POS_Z1, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK008, true);
    co_yield nullptr;
    float curTime = 0;
    const float x0 = m_X;
    // Both phases share one cue clock. With ATK_NA_WAIT1 at 1, a cue timed at 1.4 fires 0.4 s into
    // the second phase.
    for (int32_t phase = 0; phase < 2; ++phase) {
        if (phase == 1) {
            if (m_Anim != nullptr)
                m_Anim->SetBool(STATE_ATTACK008, false);
            // The laser ends with its pose. For this to remove it, ATK_NA_EF1_TIME has to fall
            // within the first phase.
            if (m_FireLaser_00 != nullptr) {
                TavroEngine::Object::Destroy(m_FireLaser_00);
                m_FireLaser_00 = nullptr;
            }
        }
        for (float t = phase == 0 ? ATK_NA_WAIT1 : ATK_NA_WAIT2; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_X = x0;
            m_Z = Ahead(ATK_NA_POS_Z1);
            ResetCollision2D();
            CheckAtkNA(curTime, dt);
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    Closing();
}

void cBoss015Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    if (Passes(c, dt, ATK_NA_EF1_TIME)) {
        // Attack G keeps its first laser in the same member, so this also clears one left over
        // from there.
        if (m_FireLaser_00 != nullptr)
            TavroEngine::Object::Destroy(m_FireLaser_00);
        m_FireLaser_00 = EffectAt(m_FireLaser_00Org, m_ControlObject);
    }
    if (Passes(c, dt, ATK_NA_EF2_TIME)) {
        const Ref<C::cChaseBullet0155> wall = MakeRef<C::cChaseBullet0155>(m_MakeMap->gameObject());
        if (const Obj<GameObject> o = wall->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z + m_MakeMap->GetBossZ());
            o != nullptr) {
            // The wall is tagged before it is registered, so the map receives it with its attack
            // data in place. Its sound plays on the wall's own object, and a failed launch skips
            // the tag, the registration and the sound together.
            TagAttack(o, eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
            Register(wall, o);
            PlayAudio(SE_FIREWALL_LOOP, o);
        }
    }
    curTime = c + dt;
}

// ---- near attack B: the rolling fire attack ----

IEnumerator cBoss015Behaviour::ActionTypeNAtkB() {
    // Shares the aim-off and aim-on times with attack B, so retuning those changes both attacks.
    // The boss glides to the centre at ATK_NB_POS_Z1, pauses, rolls to ATK_NB_POS_Z2, holds there,
    // returns to ATK_NB_POS_Z3 and holds again.
    StartCoroutine(ActionAimOff(ATK_B_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const auto ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    const auto aim = [this](float v) {
        if (m_MakeMap->get_ChaseCamera() != nullptr)
            m_MakeMap->get_ChaseCamera()->SetBossAim(v);
    };
    float x0 = m_X, z0 = m_Z;
    for (float t = ATK_NB_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float r = Mathf::Clamp01((ATK_NB_WAIT1 - t) / ATK_NB_WAIT1);
        m_X = ease(x0, -x0, r, 1.0f);
        m_Z = ease(z0, Ahead(ATK_NB_POS_Z1) - z0, r, 1.0f);
        // The camera's boss aim fades from 1 to 0 during the glide, and the last phase of the
        // attack raises it back. Halfway through, with r at 0.5, it stands at 0.5.
        aim(1.0f - r);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    float curTime = 0;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK007, true);
    x0 = m_X;
    // The cue clock does not move in this pause: CheckAtkNB is first called in the roll below, so
    // the times of this attack count from the start of the roll and not from the animation.
    for (float t = ATK_NB_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_X = x0;
        m_Z = Ahead(ATK_NB_POS_Z1);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeNAtkBEnd());
            co_return;
        }
    }
    x0 = m_X;
    z0 = m_Z;
    for (float t = ATK_NB_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkNB(curTime, dt);
        const float r = Mathf::Clamp01((ATK_NB_WAIT3 - t) / ATK_NB_WAIT3);
        m_X = x0;
        m_Z = ease(z0, Ahead(ATK_NB_POS_Z2) - z0, r, 1.0f);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeNAtkBEnd());
            co_return;
        }
    }
    // Started rather than waited for, so the rolling effect is removed while the boss goes
    // straight on to its recovery.
    StartCoroutine(ActionTypeNAtkBEnd());
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK007, false);
    x0 = m_X;
    // Three recovery phases in order: hold at ATK_NB_POS_Z2, ease back to ATK_NB_POS_Z3, then hold
    // there while the camera's aim returns. ATK_NB_WAIT6 has to be above 0, since that loop is
    // what raises the aim; in its last step r is clamped to 1, which restores it fully.
    const float phases[3] = {ATK_NB_WAIT4, ATK_NB_WAIT5, ATK_NB_WAIT6};
    for (int32_t p = 0; p < 3; ++p) {
        z0 = m_Z;
        for (float t = phases[p]; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            const float r = Mathf::Clamp01((phases[p] - t) / phases[p]);
            m_X = x0;
            if (p == 0)
                m_Z = Ahead(ATK_NB_POS_Z2);
            else if (p == 1)
                m_Z = ease(z0, Ahead(ATK_NB_POS_Z3) - z0, r, 1.0f);
            else {
                m_Z = Ahead(ATK_NB_POS_Z3);
                aim(r);
            }
            ResetCollision2D();
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    Closing();
    StartCoroutine(ActionAimOn(ATK_B_AIMON_TIME));
}

void cBoss015Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    if (Passes(c, dt, ATK_NB_EF_TIME1)) {
        if (m_NearRollingAttackObj != nullptr)
            TavroEngine::Object::Destroy(m_NearRollingAttackObj);
        m_NearRollingAttackObj = EffectAt(m_NearRollingAttack_00Org, m_ControlObject);
        if (m_NearRollingAttackObj != nullptr) {
            // The same factor on the three axes keeps the effect's proportions. It is set after
            // parenting, so it is relative to the scale of m_ControlObject.
            const float k = ATK_NB_EF_SCALE;
            m_NearRollingAttackObj->transform()->set_localScale(Vector3(k, k, k));
            TagAttack(m_NearRollingAttackObj, eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
        }
    }
    curTime = c + dt;
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss015Behaviour, "", "Tovrin1.dll") {
    using C = cBoss015Behaviour;
    // m_Shots, m_SpinSum and the two fan tables are not among the fields named here, so this
    // registration does not expose them.
    klass
        .Fields<&C::STATE_ATTACK002, &C::STATE_ATTACK002_01, &C::STATE_ATTACK005L, &C::STATE_ATTACK005R,
                &C::STATE_DAMAGE, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK007, &C::STATE_ATTACK008,
                &C::STATE_ATTACK009, &C::STATE_ATTACK010, &C::SE_SWORD_HIT, &C::SE_FIREBALL, &C::SE_FIREBALL_HIT,
                &C::SE_FIREWALL_LOOP, &C::SE_FIREPILLAR, &C::SE_MOVE_LOOP, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_B_WAIT1, &C::ATK_B_Z1, &C::ATK_B_Z2, &C::ATK_B_WAIT2,
                &C::ATK_B_WAIT3, &C::ATK_B_WAIT4, &C::ATK_B_EF1_TIME, &C::ATK_B_EF2_TIME, &C::ATK_B_TUTORIAL,
                &C::ATK_C_WAIT1, &C::ATK_C_WAIT2, &C::ATK_C_Z1, &C::ATK_C_EF1_TIME, &C::ATK_C_EF2_TIME,
                &C::ATK_C_EF3_TIME, &C::ATK_C_EF4_TIME, &C::ATK_C_BULLET_SPEED_Y, &C::ATK_C_BULLET_GRAVITY,
                &C::ATK_C_TUTORIAL, &C::ATK_E_WAIT1, &C::ATK_E_WAIT2, &C::ATK_E_Z1, &C::ATK_E_Z2, &C::ATK_E_TUTORIAL,
                &C::ATK_G_Z1, &C::ATK_G_EF1_TIME, &C::ATK_G_EF2_TIME, &C::ATK_G_ROT1, &C::ATK_G_ROT2,
                &C::ATK_G_ROT_SCALE1, &C::ATK_G_TUTORIAL, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_POS_Z1,
                &C::ATK_NA_EF1_TIME, &C::ATK_NA_EF2_TIME, &C::ATK_NA_TUTORIAL, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2,
                &C::ATK_NB_WAIT3, &C::ATK_NB_WAIT4, &C::ATK_NB_WAIT5, &C::ATK_NB_WAIT6, &C::ATK_NB_POS_Z1,
                &C::ATK_NB_POS_Z2, &C::ATK_NB_POS_Z3, &C::ATK_NB_TUTORIAL, &C::ATK_NB_EF_TIME1, &C::ATK_NB_EF_SCALE,
                &C::AIM_WAIT, &C::ATK_RS_AIMON_TIME>()
        .Field<&C::ATK_G_AIMON_TIME>(kFieldPrivate)
        .Field<&C::ATK_B_AIMOFF_TIME>(kFieldPrivate)
        .Field<&C::ATK_B_AIMON_TIME>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::m_AtkBObj>(kFieldPrivate)
        .Field<&C::m_FireLaser_00>(kFieldPrivate)
        .Field<&C::m_FireLaser_01>(kFieldPrivate)
        .Field<&C::m_NearRollingAttackObj>(kFieldPrivate);
    klass.Method<&cBoss015Behaviour::unload>();
}
