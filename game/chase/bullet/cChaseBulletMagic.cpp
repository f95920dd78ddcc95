/*
 * Runs the ice shot and starts the lightning strike. Entry places the object, stores the course
 * position and leaves it in the appear state; later updates do the moving. The ice shot holds
 * while m_Wait is set, fixes its velocity once at launch and then flies blind until its timer
 * removes it.
 */
#include "game/chase/bullet/cChaseBulletMagic.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

template <class T>
Obj<GameObject> cChaseIceShotOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    if constexpr (T::kAttack != eStageParamKind::NONE)
        this->TagAttackFromStage(T::kAttack, T::kDecel);
    // The angle arrives in degrees and is kept in radians for the launch's sine and cosine.
    this->ParentTo(parent);
    m_Angle = angle * 0.017453292f;
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(T::kRotating))
        return nullptr;
    this->m_State = AI::AI_STATE_APPEAR;
    if constexpr (T::kRotating) {
        const auto all = this->m_ObjControl->template GetComponentsInChildren<Transform>(false);
        for (int32_t i = 0; i < all->Length() && m_BulletTrans == nullptr; ++i)
            if ((*all)[i]->gameObject()->name().View() == u"Eff_Freeze_Bullet_Rotation_00")
                m_BulletTrans = (*all)[i];
        // The authored size is saved before the part is shrunk to nothing, because the growth in
        // UpdateEnemy scales back up to it. Only x is read, so the part grows evenly on all axes.
        if (m_BulletTrans != nullptr) {
            m_Scale = m_BulletTrans->localScale().x;
            m_BulletTrans->set_localScale(Vector3(0, 0, 0));
        }
    }
    m_ScaleCount = BULLET_SCALE_WAIT;
    if (T::kLooksAtPlayer)
        LookAtPlayer();
    return this->m_Object;
}

template <class T> void cChaseIceShotOf<T>::LookAtPlayer() { this->TurnToPlayer(m_BulletTrans); }

template <class T> void cChaseIceShotOf<T>::UpdateEnemy(float px, float pz) {
    const float dt = this->DeltaTime();
    // The growth runs in any state. It works as a fraction because the wait is exactly 1 second:
    // with 0.25 left and a saved scale of 2, s is 1.5. The clamp to 0 makes the last step land on
    // the full size.
    if (m_BulletTrans != nullptr && m_ScaleCount > 0) {
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
        const float s = (1.0f - m_ScaleCount) * m_Scale;
        m_BulletTrans->set_localScale(Vector3(s, s, s));
    }
    if (this->m_State == AI::AI_STATE_APPEAR) {
        if (T::kLooksAtPlayer)
            LookAtPlayer();
        if (this->m_Wait)
            return;
        this->m_State = AI::AI_STATE_ACCEL1;
        // The whole offset to the player serves as velocity per second, so the shot reaches that
        // spot after 1 second whatever the distance. Height works the same way: from 2.0 it falls
        // 1.5 a second and passes 0.5 on arrival.
        const float dx = px - this->m_X;
        const float dz = pz - this->m_Z;
        this->m_AddY = 0.5f - this->m_Y;
        if (m_Angle == 0) {
            this->m_AddX = dx;
            this->m_AddZ = dz;
        } else {
            // Turns the offset around the shot without changing its length. With 90 degrees, dx 0
            // and dz -10 become AddX -10 and AddZ 0.
            this->m_AddZ = dz * std::cos(m_Angle) - dx * std::sin(m_Angle);
            this->m_AddX = dz * std::sin(m_Angle) + dx * std::cos(m_Angle);
        }
        this->m_WaitCount = 1.5f;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    this->m_X += this->m_AddX * dt;
    this->m_Y += this->m_AddY * dt;
    this->m_Z += this->m_AddZ * dt;
    if (this->m_WaitCount > 0)
        this->m_WaitCount -= dt;
    if (this->m_WaitCount <= 0)
        this->RemoveBullet();
}

template class cChaseIceShotOf<cChaseFreeze>;
template class cChaseIceShotOf<cChaseKamaitachi>;
template class cChaseIceShotOf<cChaseBullet0011>;

cChaseLightningStroke::cChaseLightningStroke(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    BULLET_SPEED = 0.8f;
    BULLET_WAIT = 1.5f;
    preload();
}

Obj<GameObject> cChaseLightningStroke::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    cChaseSe::PlayAtObj(m_Object, std::string(LOOP_SE), true);
    m_X = x;
    m_Y = y;
    m_Z = z;
    // The result is ignored, so the strike enters even if no control child is found.
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = BULLET_WAIT;
    return m_Object;
}

TAVRO_REGISTER_CHASE_BULLET(cChaseFreeze)
TAVRO_REGISTER_CHASE_BULLET(cChaseKamaitachi)
TAVRO_REGISTER_CHASE_BULLET(cChaseLightningStroke)

} // namespace Tovrin1::Chase
