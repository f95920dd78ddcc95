/*
 * Runs the attack sequences of one enemy as nested coroutines. Start picks a sequence by the entry
 * kind, and the sequence runs its steps one after another, testing for a stop after each, before
 * it hands the enemy over with EAI_KILL. The steps share m_X and m_Z as the current road place,
 * the mover that carries the enemy, and the animator, whose current state decides when effects and
 * charges begin. CheckFreeze stretches a step while the enemy is held, whereas Held lets a step
 * give up instead. The effect fields double as flags for an effect that already exists, so the
 * start methods can be called repeatedly.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy060.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy060.h"
#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0601;
using Tovrin1::Chase::cChaseBulletE0602;
using Tovrin1::Chase::cChaseEnemy060;
using Tovrin1::Chase::eItemKind;

namespace {
// Takes the field by reference and nulls it after the destroy. The start methods test the field
// for null, so a stopped effect can be made again, and a second stop does nothing.
void DestroyOwn(Obj<GameObject>& o) {
    if (o != nullptr)
        TavroEngine::Object::Destroy(o);
    o = nullptr;
}
} // namespace

// The prefabs are static and shared by every enemy of this class, so m_Loaded turns repeated calls
// into no-ops.
void mbChaseEnemy060::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne015_001/";
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_RushEffect00Org = LoadEnemyPrefab(ne + "Eff_ne015_001_Rush_00.prefab");
    m_AcidChargeEffectOrg = LoadEnemyPrefab(ne + "Eff_ne015_001_ShotOut_01.prefab");
    m_AcidShootOutEffectOrg = LoadEnemyPrefab(ne + "Eff_ne015_001_ShotOut_00.prefab");
}

void mbChaseEnemy060::unload() {
    // Drops the shared references for the whole class, so a later enemy finds null prefabs until
    // preload runs again. The code that makes effects tests for null first.
    m_InEffect00Org = m_RushEffect00Org = m_AcidChargeEffectOrg = m_AcidShootOutEffectOrg = nullptr;
    mbChaseEnemySoundOf::unload();
}

void mbChaseEnemy060::Start() {
    CommonStartScales();
    // Without a map or an enemy no sequence starts, but the common start steps on both sides of
    // this block still run.
    if (m_MakeMap != nullptr && m_Enemy != nullptr) {
        if (m_Enemy->m_Kind == eItemKind::ENEMY_060_02)
            StartCoroutine(ActionAttack2());
        else if (m_Enemy->m_Kind == eItemKind::ENEMY_060_01)
            StartCoroutine(ActionAttack1());
    }
    CommonStartTail();
}

// True while a wall attack, a freeze or a suction has hold of the enemy. A missing enemy counts as
// not held, so loops that test this need their own exit.
bool mbChaseEnemy060::Held() const {
    const cChaseEnemy060* e = Enemy();
    return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
}

// May return null, so callers test the result before steering. Several steps fetch it once and
// keep it for their whole run.
Obj<cChaseMove2D> mbChaseEnemy060::Mover() const {
    const cChaseEnemy060* e = Enemy();
    return e != nullptr ? e->get_Move2D() : nullptr;
}

void mbChaseEnemy060::SetAnimationParameter(const System::String& stateName, bool value) {
    if (m_Anim == nullptr)
        return;
    // The hover parameter is set before the damage parameter, and whatever value was passed for
    // the damage. Without it a hit during the hover would leave the hover request as it last was.
    if (stateName == STATE_DAMAGE && checkCurrentAnimation(ATK_HOVERING_MOTION_KINETRA_NAME))
        m_Anim->SetBool(STATE_HOVERING, true);
    m_Anim->SetBool(stateName, value);
}

// Acts only while the hover state plays, so a call during an attack or damage motion changes
// nothing.
void mbChaseEnemy060::setAnimationRun() {
    if (checkCurrentAnimation(ATK_HOVERING_MOTION_KINETRA_NAME))
        SetAnimationParameter(STATE_MOVE, true);
}

void mbChaseEnemy060::setAnimationHovering() {
    // Skips the call when the hover already plays, which lets the loops below call this on every
    // pass.
    if (!checkCurrentAnimation(ATK_HOVERING_MOTION_KINETRA_NAME))
        SetAnimationParameter(STATE_HOVERING, true);
}

IEnumerator mbChaseEnemy060::setAnimationHoveringDelay() {
    for (float delay = 1.0f; delay > 0;) {
        delay -= TavroEngine::Time::deltaTime();
        if (m_damaged) {
            m_damaged = false;
            delay = 1.0f;
        }
        co_yield nullptr;
    }
    setAnimationHovering();
}

// The co_return leaves only the coroutine that contains the test. A parent waiting on Run
// therefore has to test again after each step, or it would go on to the next step after a stop.
// The caller supplies the closing semicolon.
#define TAVRO_STOP_TEST()                                                                                              \
    if (checkStopEnemyUpdate())                                                                                        \
    co_return

// Each step is awaited to its end before the next one begins. A stop between steps leaves without
// the final SetEai, so EAI_KILL marks a sequence that ran through.
IEnumerator mbChaseEnemy060::ActionAttack1() {
    cChaseEnemy060* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield Run(ActionAppear());
    TAVRO_STOP_TEST();
    co_yield Run(ActionWait(ATK01_WAIT1, true));
    TAVRO_STOP_TEST();
    co_yield Run(ActionMoveFromSideToSide(ATK01_WARP_NUM));
    TAVRO_STOP_TEST();
    co_yield Run(ActionRush());
    TAVRO_STOP_TEST();
    e->SetEai(cChaseEnemy060::EAI_KILL);
}

// The approach must come before the circling, which pulls the enemy towards the ring round the
// player but has no distance test of its own. The spit may end early, and the exit follows in
// either case.
IEnumerator mbChaseEnemy060::ActionAttack2() {
    cChaseEnemy060* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN2;
    co_yield Run(ActionAppear());
    TAVRO_STOP_TEST();
    co_yield Run(ActionMoveForPlayer());
    TAVRO_STOP_TEST();
    co_yield Run(ActionCirclePlayer());
    TAVRO_STOP_TEST();
    co_yield Run(actionAcid());
    TAVRO_STOP_TEST();
    co_yield Run(ActionDisappear(ATK02_WAIT_TIME));
    TAVRO_STOP_TEST();
    e->SetEai(cChaseEnemy060::EAI_KILL);
}

IEnumerator mbChaseEnemy060::ActionAppear() {
    cChaseEnemy060* e = Enemy();
    if (e == nullptr)
        co_return;
    e->SetCollision2D(true);
    // An enemy that arrives with no hit points goes straight to its death, before the fade-in and
    // the entry effect.
    if (e->CurrentHP() == 0) {
        co_yield Run(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    if (m_InEffect00Org != nullptr) {
        const Obj<GameObject> fx =
            TavroEngine::Object::Instantiate(m_InEffect00Org, transform()->position(), transform()->rotation());
        // The lift by m_Y is applied before parenting, so it is an offset in world space. From
        // then on the effect moves with the enemy.
        fx->transform()->set_position(fx->transform()->position() + Vector3(0, m_Y, 0));
        fx->transform()->set_parent(transform());
    }
    PlayAudio(SE_APPEAR, nullptr);
    SetAnimationParameter(STATE_APPEAR, true);
    // The countdown runs once per pass, and frames spent inside CheckFreeze while held are not
    // subtracted. With the default 0.5 s, a freeze of 2 s makes the appearance last about 2.5 s.
    for (float remaining = ATK_WARP_OUT_TIME; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        co_yield Run(CheckFreeze());
        if (e->CurrentHP() == 0) {
            co_yield Run(ActionDead());
            co_return;
        }
    }
}

// Each move picks the half of the road opposite to where the enemy is at that moment, so repeated
// moves that arrive swing from side to side.
IEnumerator mbChaseEnemy060::ActionMoveFromSideToSide(int32_t warpNum) {
    for (int32_t i = 0; i < warpNum; ++i) {
        co_yield Run(ActionMoveToSide());
        TAVRO_STOP_TEST();
    }
}

float mbChaseEnemy060::calculateAimAngle(float x, float z) const {
    // With the enemy at x 1, z 20 and the target at x -1, z 30, the first test gives 45 and the
    // depth test raises it to 135. An equal x counts as the left side and gives 45.
    float yaw = x - m_X <= 0 ? 45.0f : -45.0f;
    if (z - m_Z > 0)
        yaw += yaw > 0 ? 90.0f : -90.0f;
    return yaw;
}

void mbChaseEnemy060::aimForPlayerDirection() {
    if (m_MakeMap == nullptr || m_MakeMap->GetPlayer() == nullptr)
        return;
    aimForTargetDirection(m_MakeMap->GetPlayer()->transform()->position());
}

void mbChaseEnemy060::aimForTargetDirection(Vector3 target) {
    const Vector3 local = transform()->InverseTransformPoint(target);
    // Yaw 0 faces along local -z, and a target on the -x side gives a positive yaw. A local offset
    // of (-1, 0, -1) gives atan2(-1, 1) = -45 degrees, which the negative factor turns into 45.
    // This is the same sign convention as calculateAimAngle.
    aimForTargetAngle(std::atan2(local.x, -local.z) * -57.29578f);
}

void mbChaseEnemy060::aimForTargetAngle(float yDeg) {
    TurnControlTowards(yDeg);
}

IEnumerator mbChaseEnemy060::ActionMoveToSide() {
    // 0.5 to 2 lanes into the other half of the road (from the middle, to the left).
    float x = TavroEngine::Random::Range(0.5f, 2.0f);
    // Shifts the range 0.5 to 2.0 to -2.0 to -0.5, so both halves keep the same distance from the
    // middle. An enemy exactly at 0 goes left.
    if (m_X >= 0)
        x -= 2.5f;
    const float z = TavroEngine::Random::Range(ATK_POS_Z2, ATK_POS_Z1);
    const Obj<cChaseMove2D> mover = Mover();
    setAnimationRun();
    for (float timer = ATK01_RANDOM_MOVE_TIME; timer > 0;) {
        // Arrival uses the sum of both offsets, not the straight distance. Offsets of 0.6 and 0.3
        // arrive, while 0.6 and 0.6 do not.
        if (std::abs(x - m_X) + std::abs(z - m_Z) <= 1.0f) {
            setAnimationHovering();
            aimForPlayerDirection();
            if (mover != nullptr) {
                mover->SetDirection(0, 0);
                // Clearing the direction alone is not enough, because the mover would still have
                // its target to steer to.
                mover->m_UseTarget = false;
            }
            // Leaves only the travel loop, so the pause below follows an arrival as well as a
            // timeout.
            break;
        }
        aimForTargetAngle(calculateAimAngle(x, z));
        if (mover != nullptr)
            mover->SetTargetEnemy(x, z, ATK01_RANDOM_MOVE_SPD, ATK01_RANDOM_MOVE_SPD);
        timer -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
    // Not arrived in time: the pause with the mover still steering to the target.
    for (float timer = ATK01_RANDOM_MOVE_WAIT; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        setAnimationHovering();
        aimForPlayerDirection();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

// A hold cancels the charge here instead of pausing it. Each waiting loop tests Held itself, plays
// the damage motion, waits the hold out and goes to the exit.
IEnumerator mbChaseEnemy060::ActionRush() {
    cChaseEnemy060* e = Enemy();
    if (e == nullptr)
        co_return;
    // Stays off for the whole charge. ActionDisappear turns it on again, so the cancelled and the
    // edge paths get it back, while the normal end at RUSH_END_Z leaves it off.
    m_DamageMotionEnable = false;
    e->SetCollision2D(false);
    SetAnimationParameter(STATE_DAMAGE, false);
    SetAnimationParameter(STATE_RUSH, true);
    // The animator changes state some time after the parameter is set, so the wind-up is timed
    // from the moment the rush motion really plays. This wait has no time limit and ends by the
    // motion, a stop or a hold.
    while (!checkCurrentAnimation(ATK01_RUSH_MOTION_KINETRA_NAME)) {
        if (checkCurrentAnimation(ATK_RUN_MOTION_KINETRA_NAME))
            setAnimationHovering();
        aimForPlayerDirection();
        TAVRO_STOP_TEST();
        if (Held()) {
            // The rush motion has not begun yet, so its request is withdrawn. Left set, it could
            // still start the attack motion after the cancel.
            SetAnimationParameter(STATE_RUSH, false);
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_yield Run(ActionDisappear(ATK01_WAIT2));
            co_return;
        }
        co_yield nullptr;
    }
    for (float t = RUSH_WINDUP_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        aimForPlayerDirection();
        TAVRO_STOP_TEST();
        if (Held()) {
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_yield Run(ActionDisappear(ATK01_WAIT2));
            co_return;
        }
        co_yield nullptr;
    }
    // Read once, after the last aim of the wind-up. The loop below no longer aims, so the charge
    // keeps a straight course even if the player moves away.
    const Vector3 direction = calculateAttackDirection();
    startRushEffect();
    PlayAudio(SE_RUSH, nullptr);
    const Obj<cChaseMove2D> mover = Mover();
    for (;;) {
        if (m_Z <= RUSH_END_Z) {
            // The effect, the sound and the course stay: the attack removes the enemy.
            co_yield nullptr;
            co_return;
        }
        if (mover != nullptr) {
            mover->SetDirection(direction.x, direction.z);
            mover->SetSpeed(ATK01_ATK_SPEED);
        }
        // Written out instead of using the stop macro, because the rush effect and its looping
        // position on the enemy, as well as the sound, must be ended before leaving.
        if (checkStopEnemyUpdate()) {
            stopRushEffect();
            StopAudio(SE_RUSH);
            co_return;
        }
        // The edge counts only when the charge heads outwards. At x 2.6 a direction x of 0.3 ends
        // the charge, but -0.3 lets it carry on back over the road.
        const bool edge = (direction.x > 0 && m_X > RUSH_LANE_BOUND) || (direction.x < 0 && m_X < -RUSH_LANE_BOUND);
        // The edge takes precedence, so an enemy that is held in the same frame plays the wall
        // motion and not the damage motion.
        const bool held = !edge && Held();
        if (edge || held) {
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            e->SetCollision2D(false);
            stopRushEffect();
            StopAudio(SE_RUSH);
            if (edge) {
                SetAnimationParameter(STATE_HIT_WALL, true);
            } else {
                SetAnimationParameter(STATE_DAMAGE, true);
                co_yield Run(CheckFreeze());
            }
            co_yield Run(ActionDisappear(ATK01_WAIT2));
            co_return;
        }
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy060::ActionDisappear(float waitTime) {
    // Ends the ban on damage motions that the charge and the spit set at their start.
    m_DamageMotionEnable = true;
    for (float remaining = waitTime; remaining > 0;) {
        setAnimationHovering();
        remaining -= TavroEngine::Time::deltaTime();
        aimForPlayerDirection();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
    if (cChaseEnemy060* e = Enemy(); e != nullptr)
        e->SetFadeIn(false);
    // Counts one second for the fade, starting with the current frame. Held frames do not count
    // here either, so a freeze delays the return to the sequence and with it the removal.
    float remaining = 1.0f - TavroEngine::Time::deltaTime();
    TAVRO_STOP_TEST();
    co_yield Run(CheckFreeze());
    while (remaining > 0) {
        remaining -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

// Returns whether the enemy is still on its way, which makes it the loop condition of
// ActionMoveForPlayer. A missing map or mover also returns false, so the approach ends instead of
// waiting forever.
bool mbChaseEnemy060::setMoveSpeedForPlayer(float minimumDistance, float speedValue) {
    const Obj<cChaseMove2D> mover = Mover();
    if (m_MakeMap == nullptr || mover == nullptr)
        return false;
    // Both places are scaled first, since the two road axes may have different scales. With scales
    // 1 and 0.5, road offsets of 3 and 8 become 3 and 4, a distance of 5.
    const float vx = m_MakeMap->GetPlayerX() * m_ScaleX - m_X * m_ScaleX;
    const float vy = m_MakeMap->GetPlayerZ() * m_ScaleZ - m_Z * m_ScaleZ;
    if (std::sqrt(vx * vx + vy * vy) < minimumDistance) {
        mover->SetSpeed(0);
        return false;
    }
    mover->SetDirection(vx, vy);
    mover->SetSpeed(speedValue);
    aimForPlayerDirection();
    return true;
}

void mbChaseEnemy060::setMoveSpeedToCirclePlayer() {
    const Obj<cChaseMove2D> mover = Mover();
    if (m_MakeMap == nullptr || mover == nullptr)
        return;
    const float px = m_MakeMap->GetPlayerX() * m_ScaleX, py = m_MakeMap->GetPlayerZ() * m_ScaleZ;
    const float ex = m_X * m_ScaleX, ey = m_Z * m_ScaleZ;
    const float len = std::sqrt((ex - px) * (ex - px) + (ey - py) * (ey - py));
    // (ua, ub) is the unit vector from the player to the enemy and (ub, -ua) is the tangent. With
    // the player at (0, 0), the enemy at (2, 0) and a distance of 1, the target is (1, -1) and the
    // direction (-1, -1), inwards and round at once. On the ring at (1, 0) the direction is (0,
    // -1), purely along it. At the player's own place both parts are 0, which avoids a division by
    // zero.
    const float ua = len > 0 ? (ex - px) / len : 0, ub = len > 0 ? (ey - py) / len : 0;
    // The point of the circle towards the enemy, one unit on along the circle.
    const float tx = px + ATK02_PLAYER_DIST * ua + ub, ty = py + ATK02_PLAYER_DIST * ub - ua;
    mover->SetDirection(tx - ex, ty - ey);
    mover->SetSpeed(ATK02_MOVE_SPD1 * ATK02_CIRCLE_SPD_COEFFICIENT);
}

void mbChaseEnemy060::setMoveSpeedToKeepPlayerDistance(float keepDistance) {
    const Obj<cChaseMove2D> mover = Mover();
    if (m_MakeMap == nullptr || mover == nullptr)
        return;
    const float px = m_MakeMap->GetPlayerX() * m_ScaleX, py = m_MakeMap->GetPlayerZ() * m_ScaleZ;
    const float ex = m_X * m_ScaleX, ey = m_Z * m_ScaleZ;
    const float len = std::sqrt((ex - px) * (ex - px) + (ey - py) * (ey - py));
    // The speed fades out over the last unit so the enemy settles on the ring instead of
    // overshooting. With a keep distance of 1, a distance of 1.25 gives factor 0.25, and 3 is
    // capped at 1. Below the keep distance the target lies outwards, so the enemy backs away.
    const float factor = std::min(1.0f, std::abs(len - keepDistance));
    const float tx = px + (len > 0 ? keepDistance * (ex - px) / len : 0);
    const float ty = py + (len > 0 ? keepDistance * (ey - py) / len : 0);
    mover->SetDirection(tx - ex, ty - ey);
    mover->SetSpeed(factor * ATK02_MOVE_SPD1);
}

IEnumerator mbChaseEnemy060::ActionMoveForPlayer() {
    SetAnimationParameter(STATE_MOVE, true);
    // The condition does the steering for this frame as well as the test. There is no time limit,
    // so a player who keeps away prolongs the approach.
    while (setMoveSpeedForPlayer(ATK02_PLAYER_DIST, ATK02_MOVE_SPD1)) {
        aimForPlayerDirection();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy060::ActionCirclePlayer() {
    if (cChaseEnemy060* e = Enemy(); e != nullptr)
        e->SetCollision2D(false);
    setAnimationHovering();
    // The ring point is worked out anew on every pass, so the circle follows a moving player. The
    // last direction and speed remain set at the end, and actionAcid halts the mover first.
    for (float remaining = ATK02_SPIN_STOP_TIME; remaining > 0;) {
        aimForPlayerDirection();
        setMoveSpeedToCirclePlayer();
        remaining -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy060::actionAcid() {
    cChaseEnemy060* e = Enemy();
    if (e == nullptr)
        co_return;
    const Obj<cChaseMove2D> mover = Mover();
    // The lambda refers to the mover held in the coroutine's own frame, so it stays valid across
    // the yields.
    const auto halt = [&mover] {
        if (mover != nullptr) {
            mover->SetDirection(0, 0);
            mover->m_UseTarget = false;
        }
    };
    m_DamageMotionEnable = false;
    setAnimationHovering();
    SetAnimationParameter(STATE_DAMAGE, false);
    SetAnimationParameter(STATE_ACID, true);
    PlayAudio(SE_ACID_CHARGE, nullptr);
    halt();
    for (float remaining = ATK02_CHARGE_TIME; remaining > 0;) {
        if (checkCurrentAnimation(ATK_RUN_MOTION_KINETRA_NAME))
            setAnimationHovering();
        // Waits for the charge motion before showing the effect. The call repeats on each later
        // pass, and the filled field makes the repeats do nothing.
        if (checkCurrentAnimation(ATK02_CHARGE_MOTION_KINETRA_NAME))
            startAcidChargeEffect();
        aimForPlayerDirection();
        remaining -= TavroEngine::Time::deltaTime();
        setMoveSpeedToKeepPlayerDistance(ATK02_PLAYER_DIST);
        TAVRO_STOP_TEST();
        // Only a wall attack cancels the charge. A freeze or a suction merely pauses it in
        // CheckFreeze, unlike the wait for the spit motion below, where any hold cancels.
        if (e->m_WallAttacked) {
            // No spit: the sequence goes on with the exit.
            stopAcidChargeEffect();
            m_DamageMotionEnable = true;
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_return;
        }
        co_yield Run(CheckFreeze());
    }
    StopAudio(SE_ACID_CHARGE);
    stopAcidChargeEffect();
    halt();
    // Clearing the parameter comes before the wait for the spit motion, so that the acid leaves
    // the enemy when that motion plays and not when the charge timer runs out.
    SetAnimationParameter(STATE_ACID, false);
    while (!checkCurrentAnimation(ATK02_ACID_MOTION_KINETRA_NAME)) {
        TAVRO_STOP_TEST();
        if (Held()) {
            m_DamageMotionEnable = true;
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    startAcidEffects();
    for (float t = ACID_AFTER_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

#undef TAVRO_STOP_TEST

void mbChaseEnemy060::startRushEffect() {
    // Comes before both tests, so the flash is made on each call, even when the lasting effect
    // already exists or its prefab is missing.
    createRushShootOutEffect();
    if (m_rushEffect != nullptr)
        return;
    if (m_RushEffect00Org == nullptr) {
        Logger::error("RushEffect is null.");
        return;
    }
    const cChaseEnemy060* e = Enemy();
    const Obj<Transform> at = e != nullptr ? e->GetControlTransform() : nullptr;
    const Obj<Transform> from = at != nullptr ? at : transform();
    m_rushEffect = TavroEngine::Object::Instantiate(m_RushEffect00Org, from->position(), from->rotation());
    const Vector3 euler = m_rushEffect->transform()->localEulerAngles();
    // Keeps only the yaw and turns it round, so 30 becomes 210 and any tilt is dropped. The effect
    // has no parent yet, so these local angles are world angles.
    m_rushEffect->transform()->set_localEulerAngles(Vector3(0, euler.y + 180.0f, 0));
    m_rushEffect->transform()->set_position(m_rushEffect->transform()->position() + Vector3(0, 1.2f, 0));
    m_rushEffect->transform()->set_parent(transform());
    // The attack data sits on the effect object itself, so stopRushEffect removes the attack
    // together with the picture.
    const Obj<cChaseAttackInfo> info = m_rushEffect->AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::ENEMY_060_ATTACK1;
    info->m_SpeedDeceleration = 10.0f;
}

void mbChaseEnemy060::stopRushEffect() {
    DestroyOwn(m_rushEffect);
}

void mbChaseEnemy060::createRushShootOutEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0602> flash = MakeRef<cChaseBulletE0602>(m_MakeMap->gameObject());
    // The bullet joins the map's list only when EntryDirect gave it an object.
    if (const Obj<GameObject> o = flash->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z); o != nullptr) {
        o->SetActive(true);
        m_MakeMap->AddBullets(flash);
    }
}

void mbChaseEnemy060::startAcidChargeEffect() {
    // Made once per enemy: the field keeps the faded effect.
    if (m_AcidChargeEffectOrg == nullptr || m_acidChargeEffect00 != nullptr)
        return;
    const cChaseEnemy060* e = Enemy();
    const Obj<Transform> at = e != nullptr ? e->GetControlTransform() : nullptr;
    // Placed from the control transform when there is one, but parented to the behaviour's own
    // transform, so it follows the enemy without the turns of the control.
    const Vector3 p = (at != nullptr ? at : transform())->position() + Vector3(0, 2.5f, 0);
    m_acidChargeEffect00 =
        TavroEngine::Object::Instantiate(m_AcidChargeEffectOrg, p, TavroEngine::Quaternion::identity());
    m_acidChargeEffect00->transform()->set_parent(transform());
}

void mbChaseEnemy060::startAcidEffects() {
    const cChaseEnemy060* e = Enemy();
    const Obj<Transform> control = e != nullptr ? e->GetControlTransform() : nullptr;
    const Vector3 angles = control != nullptr ? control->localEulerAngles() : Vector3(0, 0, 0);
    if (m_acidEffect00 == nullptr && m_MakeMap != nullptr) {
        const Ref<cChaseBulletE0601> acid = MakeRef<cChaseBulletE0601>(m_MakeMap->gameObject());
        const float a = angles.y * 0.017453292f;
        acid->BULLET_ANGLE = angles;
        // Turns the yaw into a flight direction under the same convention as the aim. Yaw 0 gives
        // (0, 0, -1) and yaw 90 gives (-1, 0, 0), so the acid leaves the way the enemy faces.
        acid->BULLET_DIRECTION = Vector3(-std::sin(a), 0, -std::cos(a));
        acid->m_ScaleX = m_ScaleX;
        acid->m_ScaleZ = m_ScaleZ;
        acid->ATK02_POISON_RATE = ATK02_POISON_RATE;
        acid->ATK02_POISON_SLIP_TIME = ATK02_POISON_SLIP_TIME;
        acid->ATK02_POISON_SLIP_INTERVAL = ATK02_POISON_SLIP_INTERVAL;
        acid->ATK02_POISON_SLIP_DAMAGE = ATK02_POISON_SLIP_DAMAGE;
        acid->BULLET_SPEED = ATK02_ACID_MOVE_SPD;
        acid->LIFE_TIME = ATK02_ACID_LIFE_TIME;
        // The object is kept so that a second spit is blocked while it is set, and so that
        // stopAcidEffects can remove the acid in flight.
        m_acidEffect00 = acid->EntryDirect(m_MakeMap->transform(), m_X, m_Y + 1.0f, m_Z);
        if (m_acidEffect00 != nullptr)
            m_MakeMap->AddBullets(acid);
    }
    if (m_acidEffect01 == nullptr && m_AcidShootOutEffectOrg != nullptr) {
        m_acidEffect01 =
            TavroEngine::Object::Instantiate(m_AcidShootOutEffectOrg, transform()->position(), transform()->rotation());
        m_acidEffect01->transform()->set_position(m_acidEffect01->transform()->position() + Vector3(0, 1.5f, 0));
        m_acidEffect01->transform()->set_parent(transform());
        // The child is optional. When present it takes the same angles as the bullet, so the
        // splash points along the shot.
        if (const Obj<Transform> c = m_acidEffect01->transform()->Find(u"control"); c != nullptr)
            c->set_localEulerAngles(angles);
    }
}

// Also reached through stopAllEffects, so ending the enemy's effects takes the flying acid away
// too.
void mbChaseEnemy060::stopAcidEffects() {
    DestroyOwn(m_acidEffect00);
    DestroyOwn(m_acidEffect01);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy060, "", "Tovrin1.dll") {
    using C = mbChaseEnemy060;
    // Members are listed as member pointers, so renaming one in the header breaks the build here
    // until the list follows. The static prefabs and constexpr limits are not part of it.
    klass.Fields<
        &C::SE_APPEAR, &C::SE_MOVE, &C::SE_ACID_CHARGE, &C::SE_RUSH, &C::SE_SWORD_HIT, &C::SE_HOVERING, &C::SE_HIT_WALL,
        &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::SE_ACID, &C::STATE_APPEAR, &C::STATE_MOVE, &C::STATE_HOVERING,
        &C::STATE_RUSH, &C::STATE_HIT_WALL, &C::STATE_ACID, &C::STATE_DAMAGE, &C::STATE_DEATH,
        &C::ATK01_RUSH_MOTION_KINETRA_NAME, &C::ATK02_CHARGE_MOTION_KINETRA_NAME, &C::ATK02_ACID_MOTION_KINETRA_NAME,
        &C::ATK_HOVERING_MOTION_KINETRA_NAME, &C::ATK_RUN_MOTION_KINETRA_NAME, &C::ATK01_WAIT1, &C::ATK01_WARP_NUM,
        &C::ATK01_ATK_SPEED, &C::ATK01_WAIT2, &C::ATK02_MOVE_SPD1, &C::ATK02_PLAYER_DIST, &C::ATK02_SPIN_STOP_TIME,
        &C::ATK02_CHARGE_TIME, &C::ATK02_ACID_MOVE_SPD, &C::ATK02_WAIT_TIME, &C::ATK02_POISON_RATE,
        &C::ATK02_POISON_SLIP_TIME, &C::ATK02_POISON_SLIP_INTERVAL, &C::ATK02_POISON_SLIP_DAMAGE,
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_WARP_OUT_TIME, &C::ATK_POS_Z1, &C::ATK_POS_Z2,
        &C::ATK01_RANDOM_MOVE_SPD, &C::ATK01_RANDOM_MOVE_TIME, &C::ATK01_RANDOM_MOVE_WAIT, &C::ATK02_ACID_LIFE_TIME,
        &C::ATK02_CIRCLE_SPD_COEFFICIENT, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_Anim, &C::m_SeBody>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::m_rushEffect, &C::m_acidChargeEffect00, &C::m_acidEffect00, &C::m_acidEffect01,
                 TAVRO_COMMON_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_DamageMotionEnable, &C::m_deadedEnemy,
                 &C::m_damaged, &C::workingMoveHeight, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
