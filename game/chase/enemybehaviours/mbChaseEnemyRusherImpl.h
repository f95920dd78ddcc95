/*
 * Carries out a rush in three stages within one coroutine: aiming until the animator reaches the
 * rush motion, waiting out that motion, then moving along a fixed direction. Each stage asks for a
 * stop before it looks at holds, so a death or a closing race wins over a wall attack. The caller
 * waits for the coroutine and, for types that do not exit inside, reads m_enableFadeOut afterwards
 * to learn whether the exit is due.
 */
#pragma once

// The definitions of mbChaseEnemyRusherOf, included by the rushers' own sources.

#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRusher.h"

// The rush's end after a hold or off the road: the exit now (057), or after the attack's rush (056). Inline, so
// that 056's rush ends in the frame it did.
#define TAVRO_RUSH_EXIT()                                                                                              \
    if constexpr (T::kRushExitInside)                                                                                  \
        co_yield this->Run(b.ActionRiseFadeOut(b.ATK01_WAIT2));                                                        \
    else                                                                                                               \
        b.m_enableFadeOut = true

template <class T, class TEnemy> IEnumerator mbChaseEnemyRusherOf<T, TEnemy>::ActionRush() {
    T& b = this->self();
    TEnemy* e = this->Enemy();
    if (e == nullptr)
        co_return;
    b.m_DamageMotionEnable = false;
    b.SetAnimationParameter(b.STATE_DASH, true);
    b.startFlapEffect();
    // Collision stays off through the wind-up and the launch; the sideways exit below turns it on
    // again.
    e->SetCollision2D(false);
    // The wind-up: turning towards the player until the rush motion plays.
    while (!b.checkCurrentAnimation(b.ATK01_ATK_MOTION_KINETRA_NAME)) {
        b.aimForPlayerDirection();
        if (b.checkStopEnemyUpdate()) {
            if constexpr (T::kStopEndsRushEffects)
                b.stopFlapEffect();
            co_return;
        }
        if (Held()) {
            b.SetAnimationParameter(b.STATE_DAMAGE, true);
            b.SetAnimationParameter(b.STATE_DASH, false);
            co_yield this->Run(b.CheckFreeze());
            TAVRO_RUSH_EXIT();
            co_return;
        }
        co_yield nullptr;
    }
    // The motion up to the launch, the facing held.
    for (float t = b.ATK01_ATK_MOTION_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (b.checkStopEnemyUpdate()) {
            if constexpr (T::kStopEndsRushEffects)
                b.stopFlapEffect();
            co_return;
        }
        if (Held()) {
            b.SetAnimationParameter(b.STATE_DASH, false);
            b.SetAnimationParameter(b.STATE_DAMAGE, true);
            co_yield this->Run(b.CheckFreeze());
            TAVRO_RUSH_EXIT();
            co_return;
        }
        co_yield nullptr;
    }
    // The direction is taken once, after the motion, and reused on each pass, so the rush does not
    // follow a player who moves aside.
    const TavroEngine::Vector3 direction = b.calculateAttackDirection();
    b.stopFlapEffect();
    b.startDashEffect();
    b.PlayAudio(b.SE_DASH, nullptr);
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    for (;;) {
        // Tested before any movement, so an enemy already at depth 12 or less ends here without
        // moving. m_enableFadeOut is not raised on this path.
        if (b.m_Z <= RUSH_END_Z) {
            b.stopDashEffect();
            co_return;
        }
        if (mover != nullptr) {
            mover->SetDirection(direction.x, direction.z);
            mover->SetSpeed(b.ATK01_ATK_SPEED);
        }
        if (b.checkStopEnemyUpdate()) {
            if constexpr (T::kStopEndsRushEffects)
                b.stopDashEffect();
            b.StopAudio(b.SE_DASH);
            co_return;
        }
        // Only the side being headed for counts: at m_X 2.6 a direction.x of 0.4 ends the rush,
        // while -0.4 leads back in and goes on. With direction.x at 0 neither test can hold.
        if ((direction.x > 0 && b.m_X > RUSH_LANE_BOUND) || (direction.x < 0 && b.m_X < -RUSH_LANE_BOUND)) {
            // Off the road sideways: back on the collision plane, then the exit.
            b.stopDashEffect();
            e->SetCollision2D(true);
            b.m_DamageMotionEnable = true;
            b.SetAnimationParameter(b.STATE_DASH, false);
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            b.StopAudio(b.SE_DASH);
            TAVRO_RUSH_EXIT();
            co_return;
        }
        if (e->m_WallAttacked) {
            b.stopDashEffect();
            b.SetAnimationParameter(b.STATE_DASH, false);
            b.SetAnimationParameter(b.STATE_DAMAGE, true);
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            b.m_DamageMotionEnable = true;
            // Types that do not end here fall through to the hold below, and the next pass sets
            // direction and speed again, which resumes the rush without its trail.
            if constexpr (T::kRushEndsOnWall) {
                co_yield this->Run(b.CheckFreeze());
                TAVRO_RUSH_EXIT();
                co_return;
            }
        }
        co_yield this->Run(b.CheckFreeze());
    }
}

#undef TAVRO_RUSH_EXIT
