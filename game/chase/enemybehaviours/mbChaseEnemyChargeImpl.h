/*
 * Runs a bomb enemy from its approach to its discharge as coroutines, with T supplying the steps
 * that differ between types. JumpAttack carries the enemy along an arc and then waits on
 * ActionAttack1StartedMove, whose countdown phases go through CheckFreeze on each pass. The
 * coroutines pass no results to each other: they meet in m_Y, m_doingAttack and m_enemyDeaded. An
 * attack that runs to its end sets EAI_KILL itself, while a death does so from ActionDead.
 */
#pragma once

// The definitions of mbChaseEnemyChargeOf, included by the sources of 032's and 033's behaviours only.

#include "game/chase/enemybehaviours/mbChaseEnemyCharge.h"
#include "game/chase/enemybehaviours/mbChaseEnemyDestructImpl.h"

#include "engine/script/api/Random.h"

#include <algorithm>
#include <cmath>

template <class T, class TEnemy>
float mbChaseEnemyChargeOf<T, TEnemy>::ScaleStep(float scale, bool isSwell, float maxSize, float maxTime, float dt) {
    // Growing covers 1 to maxSize in maxTime and shrinking covers maxSize to about 0 in the same
    // time, so the rates differ: with maxSize 3 and maxTime 2, a second adds 1 or takes away 1.5.
    // maxTime must not be 0.
    scale += isSwell ? dt * (maxSize - 1.0f) / maxTime : -maxSize * dt / maxTime;
    return std::min(std::max(scale, 0.0001f), maxSize);
}

template <class T, class TEnemy> float mbChaseEnemyChargeOf<T, TEnemy>::TargetLaneFor(float x) {
    // Beyond lane -1 only the far side has room for a jump of 1.5 lanes: from x = -2 the draw is
    // -0.5 to 2.5. The case above lane 1 mirrors this.
    if (x < -1.0f)
        return TavroEngine::Random::Range(x + 1.5f, 2.5f);
    if (x > 1.0f)
        return TavroEngine::Random::Range(-2.5f, x - 1.5f);
    // Both sides have room here. The draw is split at x and each part pushed outward by 1.5, which
    // opens the gap: for x = 0, a draw of 0.4 becomes 1.9 and -0.4 becomes -1.9.
    const float r = TavroEngine::Random::Range(-1.0f, 1.0f);
    return r >= x ? r + 1.5f : r - 1.5f;
}

template <class T, class TEnemy>
void mbChaseEnemyChargeOf<T, TEnemy>::updateScale(bool isSwell, float maxSize, float maxTime) {
    TEnemy* e = this->Enemy();
    const Obj<mbChasePostST> hips = e != nullptr ? e->GetHipsPostST() : nullptr;
    if (hips != nullptr)
        hips->m_Scale = ScaleStep(hips->m_Scale, isSwell, maxSize, maxTime, TavroEngine::Time::deltaTime());
}

template <class T, class TEnemy> void mbChaseEnemyChargeOf<T, TEnemy>::AppearEffect() {
    if (this->m_InEffect00Org == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = this->transform();
    TavroEngine::Object::Instantiate(this->m_InEffect00Org, t->position(), t->rotation())->transform()->set_parent(t);
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyChargeOf<T, TEnemy>::CheckFreeze() {
    // A free enemy still costs one frame here. The countdown loops have no other yield, so this is
    // what paces them.
    if (!this->Frozen()) {
        co_yield nullptr;
        co_return;
    }
    while (this->Frozen()) {
        if (this->m_Enemy->get_SuctionCount() > 0)
            this->m_Suctioned = true;
        // This ends only the wait, not the attack that waits on it, so the caller has to run its
        // own stop test afterwards.
        if (this->checkStopEnemyUpdate()) {
            static_cast<T*>(this)->FrozenDeath();
            co_return;
        }
        // A discharge, a spin or a tornado runs on while the enemy is held.
        if (m_doingAttack)
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyChargeOf<T, TEnemy>::ActionDead() {
    // With no logic object there is nothing to take the kill state, so the behaviour removes its
    // own game object.
    if (this->m_Enemy == nullptr) {
        TavroEngine::Object::Destroy(this->gameObject());
        co_return;
    }
    if (this->m_enemyDeaded)
        co_return;
    this->m_enemyDeaded = true;
    static_cast<T*>(this)->StopForDeath();
    const Obj<cChaseMove2D> mover = this->m_Enemy->get_Move2D();
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    do {
        time1 -= TavroEngine::Time::deltaTime();
        // Zeroed again on every frame, so a direction set meanwhile by an attack coroutine that is
        // still running does not last.
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        if constexpr (T::kDeathBool)
            this->SetAnimationParameter(this->STATE_DEATH, true);
        co_yield nullptr;
    } while (time1 > 0);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    // Handed over every frame until the logic object removes the enemy (and with it this behaviour).
    for (;;) {
        // The loop has no exit of its own, so a coroutine that yields on ActionDead does not get
        // past it. The enemy is fetched anew on each pass because it may be gone by then.
        if (TEnemy* e = this->Enemy(); e != nullptr)
            e->SetEai(TEnemy::EAI_KILL);
        co_yield nullptr;
    }
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyChargeOf<T, TEnemy>::ActionAttack1StartedMove() {
    T& self = *static_cast<T*>(this);
    float timer = this->ATK01_WAIT1;
    // The approach.
    while (timer > 0) {
        // Each pass takes off one frame, however long the freeze wait below lasts, so a hold of
        // two seconds makes the approach about two seconds longer.
        timer -= TavroEngine::Time::deltaTime();
        this->setMoveSpeedForPlayer(this->ATK01_STOP_DIST1, this->ATK01_MOVE_SPD);
        if (this->checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
    }
    // The swell.
    timer = this->ATK01_WAIT2;
    self.SwellBegin();
    while (timer > 0) {
        this->setMoveSpeedForPlayer(this->ATK01_STOP_DIST1, this->ATK01_MOVE_SPD);
        timer -= TavroEngine::Time::deltaTime();
        self.SwellStep(timer);
        co_yield this->StartCoroutine(CheckFreeze());
        // Tested after the wait, so a death during a hold is seen before the next swell step or
        // the discharge. From the swell on, a stop must also end the destruct effects.
        if (this->checkStopEnemyUpdate()) {
            this->stopDestructEffects();
            co_return;
        }
    }
    // The discharge and its time.
    if (!self.Discharge())
        co_return;
    timer = self.AttackTime();
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        co_yield this->StartCoroutine(CheckFreeze());
        if (self.AttackStep(timer))
            co_return;
    }
    self.AttackEnd();
    if (TEnemy* e = this->Enemy(); e != nullptr)
        e->SetEai(TEnemy::EAI_KILL);
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyChargeOf<T, TEnemy>::JumpAttack() {
    T& self = *static_cast<T*>(this);
    TEnemy* e = this->Enemy();
    if (e == nullptr || this->m_MakeMap == nullptr)
        co_return;
    // The limit is 0 for the flight and gets its old value back at the landing.
    const float savedLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    m_DamageMotionEnable = false;
    e->m_Type = T::kJumpType;
    e->SetCollision2D(true);
    if (this->checkStopEnemyUpdate())
        co_return;
    if constexpr (T::kJumpFadesIn)
        e->SetFadeIn(true);
    co_yield nullptr;
    AppearEffect();
    this->SetAnimationParameter(STATE_ATTACK007, true);
    if constexpr (T::kJumpSwapsLoopOff)
        this->SetAnimationParameter(STATE_LOOP_OFF, false);
    // The flight peaks at height 3 from 1 under -10: its launch speed and its time to fall back to 0.
    constexpr float appearY = 1.0f, topY = 3.0f, accel = -10.0f;
    const float targetX = calculateTargetPositionX();
    const float targetZ = float(TavroEngine::Random::Range(20, int32_t(this->m_Z)));
    // Rising from 1 to 3 under -10 takes sqrt(2 * 20), about 6.32, which puts the peak 0.63
    // seconds after the launch.
    const float vy0 = std::sqrt((topY - appearY) * (-2.0f * accel));
    const float tmax = std::sqrt(std::max(0.0f, -2.0f * topY / accel + vy0 * vy0 / (accel * accel))) - vy0 / accel;
    // The offsets are fixed before the flight and scaled to the collision plane's units, so the
    // direction and the speed are measured alike on both axes.
    const float addX = this->m_ScaleX * (targetX - this->m_X);
    const float addZ = this->m_ScaleZ * (targetZ - this->m_Z);
    const float spd = std::sqrt(addX * addX + addZ * addZ) / tmax * 0.1f;
    float t = 0;
    for (;;) {
        t += TavroEngine::Time::deltaTime();
        if (TEnemy* still = this->Enemy(); still != nullptr && still->get_Move2D() != nullptr) {
            still->get_Move2D()->SetDirection(addX, addZ);
            still->get_Move2D()->SetSpeed(spd);
        }
        // The height is computed from the whole flight time, 1 + t * (6.32 - 5t), and not from the
        // previous m_Y, so frame length does not bend the arc. LandY ends the flight, not tmax.
        this->m_Y = appearY + t * (vy0 + t * (accel * 0.5f));
        if (this->m_Y < self.LandY())
            break;
        co_yield nullptr;
        if (this->checkStopEnemyUpdate())
            co_return;
    }
    // The landing.
    this->m_Y = self.LandY();
    if (TEnemy* still = this->Enemy(); still != nullptr)
        still->m_WallAttackLimit = savedLimit;
    m_DamageMotionEnable = true;
    if constexpr (T::kJumpSwapsLoopOff)
        this->SetAnimationParameter(STATE_ATTACK007, false);
    this->SetAnimationParameter(STATE_LOOP_OFF, true);
    // The height recovers alongside the charge attack; only the attack is waited for.
    this->StartCoroutine(JumpResetY());
    co_yield this->StartCoroutine(ActionAttack1StartedMove());
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyChargeOf<T, TEnemy>::JumpResetY() {
    for (;;) {
        // Climbs one unit a second and finishes exactly on 0: from -0.5 that takes half a second,
        // and a height already at or above 0 is set to 0 at once.
        if (this->m_Y < 0)
            this->m_Y += TavroEngine::Time::deltaTime();
        if (this->m_Y >= 0) {
            this->m_Y = 0;
            co_return;
        }
        co_yield nullptr;
    }
}
