/*
 * Runs effects that stay where they are placed and end by time, with the traits of T fixing the
 * attack, ground height, scaling and first state at compile time. EntryDirect places the effect
 * and picks its state; UpdateEnemy then moves it from appearing to active and counts m_WaitCount
 * down until the bullet is removed.
 */
#pragma once

// The definitions of the timed effects' shape (cChaseBulletTimedOf), included by the sources that instantiate it
// for their classes.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"

namespace Tovrin1::Chase {

// ---- timed effects ----

template <class T>
Obj<TavroEngine::GameObject> cChaseBulletTimedOf<T>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                                 float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->ParentTo(parent);
    if constexpr (T::kAttack != eStageParamKind::NONE)
        this->TagAttack(T::kAttack, this->SPEED_DECELERATION);
    this->m_X = x;
    this->m_Y = T::kGroundY ? 0.0f : y;
    this->m_Z = z;
    if (!this->FindControl(T::kScaleControl))
        return nullptr;
    if (T::kScaleControl)
        this->ScaleControl(this->BULLET_SCALE);
    // First state 2 is active at once. The others spend one update appearing, and 3 already takes
    // its life span here.
    if (T::kFirstState == 2) {
        this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
        this->m_WaitCount = this->LIFE_SPAN;
    } else {
        this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
        if (T::kFirstState == 3)
            this->m_WaitCount = this->LIFE_SPAN;
    }
    return this->m_Object;
}

template <class T> void cChaseBulletTimedOf<T>::UpdateEnemy(float, float) {
    if (this->m_State == cChaseEnemy::eAIState::AI_STATE_APPEAR) {
        this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
        // For first state 3 the count was set at entry, so setting it again is skipped. The return
        // below means that counting starts with the next update.
        if (T::kFirstState != 3)
            this->m_WaitCount = this->LIFE_SPAN;
        return;
    }
    if (this->m_State != cChaseEnemy::eAIState::AI_STATE_ACCEL1)
        return;
    if constexpr (T::kStrictEnd)
        this->StepStrictEnd();
    else if (this->m_WaitCount > 0 && this->CountDown(this->m_WaitCount, this->DeltaTime()))
        this->RemoveBullet();
}

} // namespace Tovrin1::Chase
