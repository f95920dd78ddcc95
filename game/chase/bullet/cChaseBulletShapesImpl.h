/*
 * Moves a slider straight down the Z axis at a speed copied at entry, and a lob along a height
 * curve solved at entry. The two are chained: once a lob's time reaches LIFE_SPAN1 it enters a
 * slider of its row's type at its own speed and hands it to the stage. EntryDirect sets the state,
 * place and speeds UpdateEnemy works from, so it has to come first.
 */
#pragma once

// The definitions of the slider (cChaseBulletSliderOf) and lob (cChaseBulletLobOf) shapes, included only by the
// projectile files whose classes are rows of them (bosses 001, 002 and 021), which instantiate them.

#include "game/chase/bullet/cChaseBulletBoss001.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"

namespace Tovrin1::Chase {

// The unnamed height argument is ignored: a slider runs at m_Y 0. The row's speed is copied into
// m_AddZ here, so changing it after entry does not reach this slider.
template <class T>
Obj<TavroEngine::GameObject> cChaseBulletSliderOf<T>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                                  float, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(T::kAttack, T::kDecel);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = 0;
    this->m_Z = z;
    this->m_AddZ = RowSpeed(static_cast<T&>(*this));
    this->FindControl(false);
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletSliderOf<T>::UpdateEnemy(float, float) {
    if (this->m_State == cChaseEnemy::eAIState::AI_STATE_APPEAR) {
        this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
        this->m_WaitCount = this->LIFE_SPAN;
        return;
    }
    if (this->m_State != cChaseEnemy::eAIState::AI_STATE_ACCEL1 || this->m_WaitCount <= 0)
        return;
    const float dt = this->DeltaTime();
    // A positive m_AddZ lowers m_Z: at 10 with a dt of 0.1, the slider goes from 30 to 29.
    this->m_Z -= this->m_AddZ * dt;
    if (this->CountDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

template <class T>
Obj<TavroEngine::GameObject> cChaseBulletLobOf<T>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                               float y, float z, float tx, float tz) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    this->ParentTo(parent);
    y = cChaseLobCurve::StartHeight(y, TOP_Y);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    cChaseLobCurve::Solve(y, TOP_Y, m_pK, m_pA);
    this->m_WaitCount = LIFE_SPAN1;
    // Constant speeds that cover the distance in LIFE_SPAN1 seconds: from x 1 to tx 4 in 1.5
    // seconds is 2 a second. A span of 0 or less gives 0 instead of a division by zero.
    this->m_AddX = LIFE_SPAN1 > 0 ? (tx - x) / LIFE_SPAN1 : 0.0f;
    this->m_AddZ = LIFE_SPAN1 > 0 ? (tz - z) / LIFE_SPAN1 : 0.0f;
    this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
    this->m_time1 = 0;
    return this->m_Object;
}

template <class T> void cChaseBulletLobOf<T>::UpdateEnemy(float, float) {
    if (this->m_State != cChaseEnemy::eAIState::AI_STATE_ACCEL1)
        return;
    const float dt = this->DeltaTime();
    const float t0 = this->m_time1;
    this->m_time1 += dt;
    this->m_X += this->m_AddX * dt;
    this->m_Y = GetPosY(LIFE_SPAN1 > 0 ? this->m_time1 / LIFE_SPAN1 : 1.0f);
    this->m_Z += this->m_AddZ * dt;
    // True only in the update that crosses LIFE_SPAN1: with a span of 1, going from 0.95 to 1.05
    // makes the slider, and the next update starts past it.
    if (t0 < LIFE_SPAN1 && this->m_time1 >= LIFE_SPAN1 && this->m_MakeMap != nullptr) {
        const Ref<typename T::Slider> slider = MakeRef<typename T::Slider>(this->m_MakeMap->gameObject());
        // Must come before the slider's EntryDirect, which copies the speed.
        RowSpeed(*slider) = RowSpeed(static_cast<T&>(*this));
        const float sx = T::kSliderAtCentre ? 0.0f : this->m_X;
        if (slider->EntryDirect(this->m_MakeMap->transform(), sx, 0, this->m_Z) != nullptr)
            this->m_MakeMap->AddBullets(slider);
    }
    if (this->m_time1 >= LIFE_SPAN2)
        this->RemoveBullet(false);
}

} // namespace Tovrin1::Chase
