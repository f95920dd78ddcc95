#include "game/chase/bullet/cChaseBulletBoss007.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// ---- wall rush ----

template <class T>
Obj<GameObject> cChaseBulletWallRushOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = WAIT_TIME;
    return this->m_Object;
}

template <class T> void cChaseBulletWallRushOf<T>::UpdateEnemy(float, float) {
    const float dt = this->DeltaTime();
    if (this->m_State == AI::AI_STATE_APPEAR) {
        // The wait that runs out only switches the state; the rush starts on the next update.
        if (this->CountDown(this->m_WaitCount, dt)) {
            this->m_State = AI::AI_STATE_ACCEL1;
            this->m_AddX = 0;
            this->m_AddZ = this->BULLET_SPEED;
        }
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    this->m_Z += dt * this->m_AddZ;
    if (this->m_Z < WALL_LIMIT_Z)
        this->RemoveBullet();
}

// ---- standing effects ----

template <class T>
Obj<GameObject> cChaseBulletStandOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

// ---- the fire wave ----

Obj<GameObject> cChaseBullet0073::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    m_Angle = (angle + 180.0f) * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0073::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddY = -6.0f;
        m_AddX = 6.0f * std::sin(m_Angle);
        m_AddZ = 30.0f * std::cos(m_Angle);
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX;
    m_Y = std::max(m_Y + dt * m_AddY, BULLET_Y);
    m_Z += dt * m_AddZ;
    if (m_X > WAVE_LIMIT || m_X < -WAVE_LIMIT || m_Z < WALL_LIMIT_Z)
        RemoveBullet();
}

template class cChaseBulletWallRushOf<cChaseBullet0071>;
template class cChaseBulletWallRushOf<cChaseBullet0081>;
template class cChaseBulletStandOf<cChaseBullet0072>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0071)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0072)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0073)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0081)

} // namespace Tovrin1::Chase
