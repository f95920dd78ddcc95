/*
 * Drives one enemy's attack run as a coroutine over a movement object owned by the logic side, and
 * loads the effect prefab that the run needs. Start sets up the animator, scales and sound and
 * launches the coroutines. The run then moves up the course, sways, does the rolling attack and
 * leaves, giving up one frame per step through a wait that also absorbs freezes or wall attacks.
 * The prefab is static and shared by all instances, while the damage-motion names are changed per
 * instance as the run goes on.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy017.h"

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/types/cChaseEnemy017.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy017;
using Tovrin1::Chase::eItemKind;

// Without a resource manager the prefab stays null, and the rolling attack later runs without its
// effect.
void mbChaseEnemy017::preload() {
    if (m_Loaded)
        return;
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        m_RollingAttack_00Org =
            Tovrin1::Sys::cResources::LoadGameObject(EFFPATH + "Eff_ne006_001_RollingAttack_00.prefab");
    mbChaseEnemySoundOf::preload();
}

void mbChaseEnemy017::unload() {
    m_RollingAttack_00Org = nullptr;
    mbChaseEnemySoundOf::unload();
}

// The targets lie at 2.1, just past the 2.0 that the sway tests for, so that the enemy really
// crosses the mark on its way. An x of -3 gives 2.1 and an x of 2.5 gives -2.1, whatever the
// direction; an x of 0.5 with direction -1 gives -2.1. Exactly 2.0 still counts as the middle.
float mbChaseEnemy017::FirstSwayX(float x, float direction) {
    if (x < -2.0f)
        return 2.1f;
    if (x > 2.0f)
        return -2.1f;
    return (direction >= 0 ? 1.0f : -1.0f) * 2.1f;
}

void mbChaseEnemy017::Start() {
    m_Anim = GetComponentInChildren<TavroEngine::Animator>();
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_017_01)
            StartCoroutine(ActionAttack1());
    }
    // The attack above does not depend on the sound object. The motor loop and the visible lock-on
    // do, as both are set in StartAction.
    if (m_SeObjOrg == nullptr)
        return;
    mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

IEnumerator mbChaseEnemy017::StartAction() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_MOTOR_LOOP, nullptr);
    // Tested after the wait, since the logic object may have gone in the meantime.
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

// Gives up at least one frame, so a loop that waits on it cannot spin. The callers take off one
// frame's time per call, so a freeze of 60 frames does not use up their countdowns.
IEnumerator mbChaseEnemy017::CheckFreeze() {
    while (m_Enemy != nullptr && (m_Enemy->get_FreezeCount() > 0 || m_Enemy->get_SuctionCount() > 0))
        co_yield nullptr;
    co_yield nullptr;
}

void mbChaseEnemy017::Move(float x, float z, float speedX, float speedZ) {
    if (m_Enemy != nullptr && m_Enemy->get_Move2D() != nullptr)
        m_Enemy->get_Move2D()->SetTargetEnemy(x, z, speedX, speedZ);
}

void mbChaseEnemy017::Stop() {
    if (m_Enemy != nullptr && m_Enemy->get_Move2D() != nullptr)
        m_Enemy->get_Move2D()->SetDirection(0, 0);
}

void mbChaseEnemy017::SetBool(const System::String& name, bool value) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(name, value);
}

void mbChaseEnemy017::SetTrigger(const System::String& name) {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(name);
}

// Both names get the same motion, so during the sway the side of the hit makes no difference, only
// the direction of movement.
void mbChaseEnemy017::DamageBySway(bool dirRight) {
    STATE_DAMAGE_RIGHT1 = STATE_DAMAGE_LEFT1 = dirRight ? STATE_DAMAGE_RR : STATE_DAMAGE_LL;
}

Obj<GameObject> mbChaseEnemy017::StartRollingAttack() {
    if (m_RollingAttack_00Org == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = transform();
    const Obj<GameObject> effect =
        TavroEngine::Object::Instantiate(m_RollingAttack_00Org, t->position(), t->rotation());
    // Parented so that the effect stays with the robot if it moves.
    effect->transform()->set_parent(t);
    const Obj<cChaseAttackInfo> info = effect->AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::ENEMY_017_ATTACK1;
    info->m_SpeedDeceleration = ATK01_DECELERATION;
    return effect;
}

// Takes the null that StartRollingAttack returns without a prefab. The colliders go off at once so
// that the effect cannot hit while it fades; the object itself is not destroyed here.
void mbChaseEnemy017::EndRollingAttack(const Obj<GameObject>& effect) {
    if (effect == nullptr)
        return;
    const auto fades = effect->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
    const auto colliders = effect->GetComponentsInChildren<TavroEngine::Collider>(true);
    for (int32_t i = 0; i < colliders->Length(); ++i)
        (*colliders)[i]->set_enabled(false);
}

IEnumerator mbChaseEnemy017::ActionAttack1() {
    cChaseEnemy017* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    co_yield nullptr;

    // Up the course.
    float time1 = ATK01_WAIT1;
    float x1 = m_X;
    // Ends one unit short of the target or when the time is up, whichever comes first: with
    // ATK01_POS_Z1 30 it stops from 29 on. The sway therefore starts from wherever the enemy has
    // got to.
    while (time1 > 0 && m_Z < ATK01_POS_Z1 - 1.0f) {
        time1 -= TavroEngine::Time::deltaTime();
        Move(x1, ATK01_POS_Z1, 0.1f, ATK01_SPEED1);
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }

    // The sway: stops of half a second at each side, the time running through them.
    time1 = ATK01_WAIT2;
    // ATK01_DIRECTION holds two things: its size is the sideways speed and its sign picks the
    // first side when the enemy is near the middle. A value of -1.5 there means left first, at
    // speed 1.5.
    const float speed2 = std::fabs(ATK01_DIRECTION);
    float x2 = FirstSwayX(m_X, ATK01_DIRECTION);
    // rightSide keeps the starting side for the whole sway because the animator flags and triggers
    // go by it; dirRight follows the present direction and flips.
    const bool rightSide = x2 > 0;
    bool dirRight = rightSide;
    SetBool(rightSide ? STATE_RIGHT_ROTATION : STATE_LEFT_ROTATION, true);
    DamageBySway(dirRight);
    while (time1 > 0 && HP() > 0) {
        float time2 = 0.5f;
        while (time1 > 0 && HP() > 0) {
            time2 -= TavroEngine::Time::deltaTime();
            time1 -= TavroEngine::Time::deltaTime();
            Stop();
            co_yield StartCoroutine(CheckFreeze());
            // Tested after the frame's wait, so a stop lasts at least one frame.
            if (time2 <= 0)
                break;
        }
        // Captures x2 by reference and reads m_X anew on each call. With x2 at 2.1 it turns true
        // at 2.05, before the target itself is reached.
        const auto passed = [&] { return (x2 > 0 && m_X > 2.0f) || (x2 < 0 && m_X < -2.0f); };
        while (time1 > 0 && HP() > 0 && !passed()) {
            Move(x2, ATK01_POS_Z1, speed2, 0.1f);
            if (HP() == 0) {
                co_yield StartCoroutine(ActionDead());
                co_return;
            }
            time1 -= TavroEngine::Time::deltaTime();
            co_yield StartCoroutine(CheckFreeze());
        }
        // Leaves before the reversal, so no switch is triggered for a crossing that will not take
        // place.
        if (!(time1 > 0 && HP() != 0))
            break;
        // The trigger is the starting side's at every reversal.
        SetTrigger(rightSide ? STATE_RIGHT_ROTATION_SW : STATE_LEFT_ROTATION_SW);
        dirRight = !dirRight;
        DamageBySway(dirRight);
        x2 = -x2;
    }

    if (ATK01_WAIT3 > 0) {
        x1 = m_X;
        const float z1 = m_Z;
        // Freeze and suction are cancelled for the whole rolling attack, and the loops from here
        // to the leave wait with CheckWallAttack instead of CheckFreeze.
        e->set_FreezeCancel(true);
        e->set_SuctionCancel(true);
        Move(x1, z1, 0.1f, 0.1f);
        SetBool(STATE_ATTACK003, true);
        const Obj<GameObject> effect = StartRollingAttack();
        time1 = ATK01_WAIT3;
        while (time1 > 0 && HP() > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            // The target is the spot where the attack began, so the enemy holds its place and any
            // drift is drawn back slowly.
            Move(x1, z1, 0.1f, 0.1f);
            co_yield StartCoroutine(CheckWallAttack());
        }
        // A death also comes through here, because the loop ends on it and does not return. The
        // motion, the effect and the two cancels are thus undone before the death action below.
        SetBool(STATE_ATTACK003, false);
        EndRollingAttack(effect);
        if (cChaseEnemy017* still = Enemy(); still != nullptr) {
            still->set_FreezeCancel(false);
            still->set_SuctionCancel(false);
        }
        time1 = ATK01_WAIT4;
        while (time1 > 0 && HP() > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            Move(x1, z1, 0.1f, 0.1f);
            co_yield StartCoroutine(CheckWallAttack());
        }
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
    } else {
        // Clears the same flag that was set before the sway, which is why it goes by the starting
        // side and not by the last direction.
        SetBool(rightSide ? STATE_RIGHT_ROTATION : STATE_LEFT_ROTATION, false);
    }

    // Away.
    STATE_DAMAGE_RIGHT1 = STATE_DAMAGE_RB;
    // From here the two names differ again, so a hit from the right and one from the left play
    // their own motions.
    STATE_DAMAGE_LEFT1 = STATE_DAMAGE_LB;
    time1 = ATK01_WAIT1;
    x1 = m_X;
    // There is no test for arrival: the leave lasts the full ATK01_WAIT1 unless the health runs
    // out.
    while (time1 > 0 && HP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Move(x1, ATK01_POS_ZE, 0.1f, ATK01_SPEED1);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    // Deaths in the earlier phases return right after their death action; one during the leave
    // goes on to this state change, as a normal leave does.
    if (cChaseEnemy017* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy017::EAI_KILL);
}

// The logic object is a run-time script object, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy017, "", "Tovrin1.dll") {
    using C = mbChaseEnemy017;
    // The rolling-attack prefab is not in the list: it is static and is set and cleared by preload
    // and unload.
    klass.Fields<&C::SE_MOTOR_LOOP, &C::SE_SPIN_ARM_LOOP, &C::SE_DEAD, &C::SE_SWORD_HIT, &C::STATE_DEATH_RIGHT,
                 &C::STATE_DEATH_LEFT, &C::STATE_DAMAGE_RIGHT, &C::STATE_DAMAGE_LEFT, &C::STATE_DAMAGE_RR,
                 &C::STATE_DAMAGE_LL, &C::STATE_DAMAGE_RB, &C::STATE_DAMAGE_LB, &C::STATE_ATTACK001_RIGHT,
                 &C::STATE_ATTACK001_LEFT, &C::STATE_ATTACK002_RIGHT, &C::STATE_ATTACK002_LEFT,
                 &C::STATE_RIGHT_ROTATION, &C::STATE_RIGHT_ROTATION_SW, &C::STATE_LEFT_ROTATION,
                 &C::STATE_LEFT_ROTATION_SW, &C::STATE_ATTACK003, &C::STATE_DAMAGE_RIGHT1, &C::STATE_DAMAGE_LEFT1,
                 &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKOFF_POS_Z, &C::ATK01_POS_X0, &C::ATK01_POS_Z0,
                 &C::ATK01_POS_Z1, &C::ATK01_POS_Y, &C::ATK01_POS_ZE, &C::ATK01_DIRECTION, &C::ATK01_WAIT1,
                 &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_WAIT4, &C::ATK01_SPEED1, &C::ATK01_SPEED2,
                 &C::ATK01_DECELERATION, &C::DEAD_SPEED, &C::DEAD_MOVE_SPD, &C::ATK03_POS_Z0, &C::ATK03_MOVE_SPD1,
                 &C::ATK03_MOVE_SPD2, &C::ATK03_POS_ZA, &C::ATK03_MOVE_SPDX, &C::ATK04_POS_Z0, &C::POS_Z_LIMIT>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_Anim, &C::m_SeBody>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
