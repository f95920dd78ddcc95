/*
 * Runs the timed life of the swoop marks and of the wind wall. EntryDirect builds the object,
 * places it and sets the APPEAR state; UpdateEnemy then steps that state each frame. A mark
 * changes phase when m_WaitCount runs out, while the wall leaves APPEAR when m_Wait is cleared and
 * uses m_WaitCount for its flight alone.
 */
#include "game/chase/bullet/cChaseBulletBoss024.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// Callers assign the next phase's full length, so time overshot is dropped: a timer of 0.01 with a
// frame of 0.03 ends at -0.02 and none of it carries over.
template <class T> bool cChaseBulletSwoopMarkOf<T>::PhaseOver(float& t, float dt) {
    if (t > 0)
        t -= dt;
    return t <= 0;
}

template <class T> void cChaseBulletSwoopMarkOf<T>::SetAnimSpeed(float speed) {
    // A template without an animator still runs its three phases (its look just does not change).
    if (m_Anim != nullptr)
        m_Anim->set_speed(speed);
}

template <class T>
Obj<GameObject> cChaseBulletSwoopMarkOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->TakeMapRootStage();
    m_Anim = this->m_Object->template GetComponentInChildren<TavroEngine::Animator>();
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = LIFE_TIME1;
    return this->m_Object;
}

template <class T> void cChaseBulletSwoopMarkOf<T>::UpdateEnemy(float, float) {
    const float dt = cChaseBullet::DeltaTime();
    switch (this->m_State) {
    case AI::AI_STATE_APPEAR:
        if (PhaseOver(this->m_WaitCount, dt)) {
            this->m_State = AI::AI_STATE_ACCEL1;
            // Playback and timer change together so the same stretch of animation is shown: at
            // RED_SPEED 2 the 1.0 of LIFE_TIME2 takes 0.5.
            SetAnimSpeed(RED_SPEED);
            // A RED_SPEED of 0 or less would never end the warning: the phase takes LIFE_TIME2 as at speed 1.
            this->m_WaitCount = RED_SPEED > 0 ? LIFE_TIME2 / RED_SPEED : LIFE_TIME2;
        }
        break;
    case AI::AI_STATE_ACCEL1:
        if (PhaseOver(this->m_WaitCount, dt)) {
            this->m_State = AI::AI_STATE_ACCEL2;
            this->m_WaitCount = LIFE_TIME3;
            // LIFE_TIME3 is not divided by RED_SPEED, so the animator has to be back at speed 1
            // for the last phase.
            SetAnimSpeed(1.0f);
        }
        break;
    case AI::AI_STATE_ACCEL2:
        if (PhaseOver(this->m_WaitCount, dt))
            this->RemoveBullet(false);
        break;
    default:
        break;
    }
}

// The template bodies are in this .cpp, so a further mark class needs its own instantiation here
// to link.
template class cChaseBulletSwoopMarkOf<cChaseBullet0241>;
template class cChaseBulletSwoopMarkOf<cChaseBullet0252>;

Obj<GameObject> cChaseBullet0251::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0251::UpdateEnemy(float, float pz) {
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        if (!(BULLET_SPEED > 0)) {
            Logger::error("cChaseBullet0251: a wall speed of 0 or less never arrives; removed");
            RemoveBullet();
            return;
        }
        m_State = AI::AI_STATE_ACCEL1;
        // The aim is taken once, at release: from m_Z 30 to pz 5 at speed 5 this gives -125 a
        // second, arrival after 0.2 and removal after 0.7.
        m_AddZ = BULLET_SPEED * (pz - m_Z);
        m_WaitCount = 1.0f / BULLET_SPEED + 0.5f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z += dt * m_AddZ;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0241)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0251)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0252)

} // namespace Tovrin1::Chase
