/*
 * Runs the flight of the behemoths' waves, comets and fireballs. EntryDirect parents the effect
 * object, stores its start position and leaves it in AI_STATE_APPEAR. The next UpdateEnemy, or for
 * the kinds that can be held the first one without m_Wait, fixes the life and any speeds and
 * switches to AI_STATE_ACCEL1 without moving. Later updates advance the position fields and remove
 * the bullet when its time runs out or, for 0133, when it crosses a wall; a comet stays put and
 * measures the player instead.
 */
#include "game/chase/bullet/cChaseBulletBoss012.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// ---- the rushing wave ----

template <class T>
Obj<GameObject> cChaseBulletWaveOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float angle) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(T::kKind, T::kDecel);
    this->ParentTo(parent);
    this->m_X = x;
    // The height passed in is ignored: a wave runs at 0 wherever its firer stands.
    this->m_Y = 0;
    this->m_Z = z;
    m_Angle = angle * 0.017453292f;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletWaveOf<T>::UpdateEnemy(float, float pz) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        // kHeld is a constant of the class, so of the waves only 0122 obeys m_Wait. Nothing is
        // sampled while it is held: the distance to the player's row is taken on release.
        if (T::kHeld && this->m_Wait)
            return;
        // A speed of 0 or less would never reach the player and has no life to count (1 / speed): the class's
        // 0.8 stands in (logged).
        float speed = this->BULLET_SPEED;
        if (speed <= 0) {
            Logger::warning(std::string(this->GetScriptClass().name) + ": BULLET_SPEED " + std::to_string(speed) +
                            " taken as 0.8");
            speed = DEFAULT_SPEED;
        }
        this->m_State = AI::AI_STATE_ACCEL1;
        // pz is read this once, so the wave does not follow the player afterwards. With m_Z 50, pz
        // 0 and speed 0.8 it moves at -40 a second, reaches the row after 1.25 s and, living 1.75
        // s, runs 20 past it.
        this->m_AddZ = (pz - this->m_Z) * speed;
        this->m_WaitCount = T::kFixedLife ? 1.75f : 1.0f / speed + 0.5f;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = this->DeltaTime();
    this->m_Z += dt * this->m_AddZ;
    if (this->m_WaitCount > 0 && this->CountDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

// ---- the comet ----

template <class T>
Obj<GameObject> cChaseBulletCometOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    // The comet reports to its boss in every update: without the boss of its class there is nothing to report to.
    const Obj<cBossBehaviour> beh = this->m_MakeMap != nullptr ? this->m_MakeMap->GetBossBehaviour() : nullptr;
    // The cast gives null both for no behaviour and for one that is no cBossBulletLink, so one
    // test covers both. It stands before Begin so that a refused comet has made nothing.
    const auto* link = dynamic_cast<cBossBulletLink*>(beh.Get());
    if (link == nullptr || link->BulletLinkBossNumber() != T::kBoss) {
        Logger::error(std::string(this->GetScriptClass().name) + ": not entered, the stage's boss is not boss " +
                      std::to_string(T::kBoss));
        return nullptr;
    }
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(T::kKind, T::kDecel);
    this->ParentTo(parent);
    // Must be cleared first: the search below runs only while m_Bomb is null and stops at the
    // first match. With no child named "bomb" it stays null, and the comet lives out its time with
    // the gate shut.
    m_Bomb = nullptr;
    const auto collisions = this->m_Object->template GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length() && m_Bomb == nullptr; ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bomb")
            m_Bomb = (*collisions)[i]->gameObject();
    this->m_X = x;
    this->m_Y = 0;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->LinkBoss(T::kBoss, false, false);
    return this->m_Object;
}

template <class T> void cChaseBulletCometOf<T>::UpdateEnemy(float, float) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_WaitCount = LIFE_TIME;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1 || this->m_WaitCount <= 0)
        return;
    cBossBulletLink* b = this->BossLink();
    const Obj<TavroEngine::Collider> blast =
        m_Bomb != nullptr ? m_Bomb->template GetComponent<TavroEngine::Collider>() : nullptr;
    // The collider's enabled flag is read anew in each update, so the gate follows the blast as it
    // is switched on and off. A DistanceMin of 0 shuts it too.
    const bool gate = m_Bomb != nullptr && this->m_MakeMap != nullptr && !this->m_MakeMap->get_PlayerInvincible() &&
                      b != nullptr && b->DistanceMin() > 0 && blast != nullptr && blast->enabled();
    // The comet has no semi-automatic jump rule: a jump does not stop its measuring.
    this->TrackNearMiss(gate, false);
    // Counted after the measuring, so the comet's last update still measures.
    if (this->CountDown(this->m_WaitCount, this->DeltaTime()))
        this->RemoveBullet();
}

// The member bodies are in this file, not in the header, so each class built on these shapes needs
// its line here or it will not link. The lines must follow the bodies, since only members already
// defined are instantiated.
template class cChaseBulletWaveOf<cChaseBullet0120>;
template class cChaseBulletWaveOf<cChaseBullet0122>;
template class cChaseBulletWaveOf<cChaseBullet0132>;
template class cChaseBulletCometOf<cChaseBullet0121>;
template class cChaseBulletCometOf<cChaseBullet0131>;

// ---- the bouncing fireball ----

Obj<GameObject> cChaseBullet0130::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_C, eStageParamKind::BOSS_DECELERATION_C);
    ParentTo(parent);
    // The lap starts at half a cycle, which is the low point of the bounce. A start 75 beyond the
    // player offset gives a lap of 0.5 s, a cycle of 1 s and a gravity of 16.
    m_LapTime = (z - cMakeMap::GetPlayerOffset()) / 150.0f;
    m_CycleTime = 2.0f * m_LapTime;
    // A start on the player's row has no bounce (the gravity divides by the lap): it rolls on the ground.
    m_Gravity = m_LapTime != 0 ? 4.0f / (m_LapTime * m_LapTime) : 0.0f;
    m_X = x;
    m_Y = 0.5f;
    m_Z = z;
    m_Angle = angle * 0.017453292f;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_ScaleCount = BULLET_SCALE_WAIT;
    LookAtPlayer();
    return m_Object;
}

// Changes addX only when a wall was passed. With limit 2.7, an x of 3.0 comes back as 2.4 with
// addX negated. One reflection is made, so a step must overshoot by less than the road's full
// width.
float cChaseBullet0130::Mirror(float x, float& addX, float limit) {
    if (x > limit) {
        addX = -addX;
        return 2.0f * limit - x;
    }
    if (x < -limit) {
        addX = -addX;
        return -2.0f * limit - x;
    }
    return x;
}

void cChaseBullet0130::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    // Stands before the state test, so this count also runs down while m_Wait holds the ball.
    if (m_BulletTrans != nullptr && m_ScaleCount > 0)
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
    if (m_State == AI::AI_STATE_APPEAR) {
        LookAtPlayer();
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        // The angle adds speed across without taking any from the course: at 30 degrees it is -15
        // across and still -30 along.
        m_AddX = m_Angle != 0 ? -BULLET_SPEED * std::sin(m_Angle) : 0.0f;
        m_AddZ = -BULLET_SPEED;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_LapTime += dt;
    if (m_LapTime > m_CycleTime)
        m_LapTime -= m_CycleTime;
    // The new position is worked out with the old speed before Mirror turns m_AddX, so the turn
    // takes effect from the next step.
    m_X = Mirror(m_X + dt * m_AddX, m_AddX, WALL_LIMIT);
    // Folds the cycle into the time away from the top. With a cycle of 1 s and gravity 16, a lap
    // of 0.7 gives t 0.3 and height 2.28; t 0 gives 3 and t 0.5 gives 1.
    const float t = m_LapTime >= m_CycleTime * 0.5f ? m_CycleTime - m_LapTime : m_LapTime;
    m_Y = 3.0f - 0.5f * m_Gravity * t * t;
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

void cChaseBullet0130::LookAtPlayer() { TurnToPlayer(m_BulletTrans); }

void cChaseBullet0130::SmokeEnabled(bool val) { SetSmokeEmission(val); }

// ---- the straight fireball ----

Obj<GameObject> cChaseBullet0133::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    m_Angle = angle * 0.017453292f;
    m_X = x;
    m_Y = y + 0.5f;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_ScaleCount = BULLET_SCALE_WAIT;
    return m_Object;
}

void cChaseBullet0133::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_BulletTrans != nullptr && m_ScaleCount > 0)
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        m_AddZ = BULLET_SPEED;
        if (m_Angle != 0) {
            // At 30 degrees this is 3 * 0.866 * 5, about 13 along, with 1.5 across, against 3
            // along for a straight ball.
            m_AddZ = BULLET_SPEED * std::cos(m_Angle) * BULLET_SCALE_Z;
            m_AddX = BULLET_SPEED * std::sin(m_Angle);
        }
        // Only the straight one, which cannot reach a wall, is given an end of time; a turned one has no timer.
        m_WaitCount = m_Angle == 0 ? MAX_LIFE : 0.0f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    // A turned ball carries a count of 0, meaning no timer; the > 0 test keeps it out of
    // CountDown, so only the wall tests end it.
    if (m_X > WALL_LIMIT || m_X < -WALL_LIMIT || (m_WaitCount > 0 && CountDown(m_WaitCount, dt)))
        RemoveBullet(false);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0120)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0121)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0122)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0130)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0131)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0132)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0133)

} // namespace Tovrin1::Chase
