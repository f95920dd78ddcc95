// The boss's movement operations: immediate steps (FastMove, MoveXZ, MoveZ) and the coroutines a boss's actions
// wait for (settling, the run state, and the eased moves measured from the player's fixed or current position).

#include "game/boss/cBossBehaviour.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Mathf;

// Goes the share `rate` of the remaining way per call, regardless of frame time. From 0 toward 10
// at 0.25 the first call gives 2.5 and the second 4.375.
void cBossBehaviour::FastMove(float targetX, float targetZ, float rate) {
    m_X = Mathf::Lerp(m_X, targetX, rate);
    m_Z = Mathf::Lerp(m_Z, targetZ, rate);
    ResetCollision2D();
}

void cBossBehaviour::MoveXZ(float targetX, float targetZ, float, float speedX, float speedZ) {
    m_ChaseEnemy->get_Move2D()->SetTarget(targetX, targetZ, speedX, speedZ);
}

// Far away it only steers through Move2D; within twice the range it writes m_Z itself. With target
// 10 and range 1, 13 steers back, 11 becomes 10.9 and 10.05 snaps to 10. The snap is needed
// because steps of a tenth would only creep toward the target.
void cBossBehaviour::MoveZ(float targetZ, float range) {
    const float d = m_Z - targetZ;
    if (d > 2 * range) {
        m_ChaseEnemy->get_Move2D()->SetDirection(0, -1);
        return;
    }
    if (d < -2 * range) {
        m_ChaseEnemy->get_Move2D()->SetDirection(0, 1);
        return;
    }
    if (d >= -0.1f * range && d <= 0.1f * range)
        m_Z = targetZ;
    else
        m_Z = 0.1f * targetZ + 0.9f * m_Z;
    ResetCollision2D();
}

// Stops the boss, then waits until the stage reports the distance as fixed or maxWait seconds
// pass. Both ends look the same to the caller.
IEnumerator cBossBehaviour::ActionWaitZ(float maxWait) {
    m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    co_yield nullptr;
    float t = maxWait;
    while (t > 0) {
        if (m_MakeMap->DistanceBossFixed())
            co_return;
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
}

// Waits up to wait1 for the run state. The extra wait2 follows only if a frame was really spent
// waiting, also after a timeout; a boss already running costs one frame. A null animator counts as
// not running.
IEnumerator cBossBehaviour::WaitForRun(float wait1, float wait2) {
    const auto running = [this] {
        return m_Anim != nullptr && m_Anim->GetCurrentAnimatorStateInfo(0).IsName(STATE_RUN_NORMAL);
    };
    float t = wait1;
    if (!running()) {
        bool waited = false;
        while (t > 0 && !running()) {
            t -= TavroEngine::Time::deltaTime();
            waited = true;
            co_yield nullptr;
        }
        if (waited)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(wait2);
    }
    co_yield nullptr;
}

// The shared body of the eased moves. zval is a distance from the reference, while m_Z is measured
// from GetBossZ(), so values are converted on the way in and out.
IEnumerator cBossBehaviour::EasedMove(MoveKind kind, float xval, float zval, float speed) {
    const bool fixedReference = kind == MoveKind::XZ || kind == MoveKind::Z || kind == MoveKind::Z0;
    // Every eased move takes the 0.01 floor of a speed that is not positive; the player-relative lateral move
    // included, which would otherwise divide by zero or run backwards.
    if (fixedReference || kind == MoveKind::PX)
        if (!(speed > 0))
            speed = 0.01f;
    const auto reference = [&] { return fixedReference ? cMakeMap::GetPlayerOffset() : m_MakeMap->GetPlayerZ(); };
    const float r = reference();
    const float x1 = m_X;
    // With m_Z 2, the boss base at 100 and the reference at 90, zorg is 12; for a zval of 20, z2
    // is 10.
    const float zorg = m_Z + m_MakeMap->GetBossZ() - r;
    const float z2 = r + zval - m_MakeMap->GetBossZ();
    // The duration grows with the distance and has a floor, so short moves do not jerk. For Z, 100
    // units at speed 1 take 2 seconds, and at speed 10 the floor of 0.5 applies. PZ and PXZ leave
    // speed out.
    float T = 0;
    switch (kind) {
    case MoveKind::XZ:
    case MoveKind::Z:
        T = std::max(std::fabs(z2 - m_Z) * 0.02f / speed, 0.5f);
        break;
    case MoveKind::Z0:
        T = std::max(std::hypot(m_X * 2.6f, (z2 - m_Z) * 0.3f) * 0.0666666f / speed, 1.0f);
        break;
    case MoveKind::PZ:
        T = std::max(std::fabs(z2 - m_Z) * 0.02f, 0.5f);
        break;
    case MoveKind::PXZ:
        T = std::max(std::hypot((m_X - xval) * 2.6f, (z2 - m_Z) * 0.3f) * 0.06666666f, 1.0f);
        break;
    case MoveKind::PX:
        T = std::max(
            std::hypot((m_X - (m_MakeMap->GetPlayerX() + xval)) * 2.6f, (z2 - m_Z) * 0.3f) * 0.06666666f / speed, 1.0f);
        break;
    }
    // Takes a start and a change, not an end value, which is why the calls below pass differences.
    const auto E = &cChaseInterpolate::EaseInOutQuad;
    float t = T;
    while (t > 0) {
        // A wall attack freezes the move: t does not fall and no position is written, so it
        // resumes from the same progress.
        while (m_MakeMap->GetBoss() != nullptr &&
               m_MakeMap->GetBoss()->m_Type == Tovrin1::Chase::cChaseEnemy::eAIType::AI_WALL_ATTACK)
            co_yield nullptr;
        t -= TavroEngine::Time::deltaTime();
        // The last frame usually takes t below 0; the clamp makes it land exactly on the target.
        const float p = Mathf::Clamp01((T - t) / T);
        switch (kind) {
        case MoveKind::XZ:
        case MoveKind::PXZ:
            m_X = E(x1, xval - x1, p, 1.0f);
            break;
        case MoveKind::Z0:
            m_X = E(x1, -x1, p, 1.0f);
            break;
        case MoveKind::PX:
            // The player's X is read anew each frame, so the move ends beside where the player is
            // then, though T came from the starting position.
            m_X = E(x1, m_MakeMap->GetPlayerX() + xval - x1, p, 1.0f);
            break;
        case MoveKind::Z:
        case MoveKind::PZ:
            m_X = x1;
            break;
        }
        // Reference and base are also read each frame, so the eased distance follows them as they
        // move.
        m_Z = reference() + E(zorg, zval - zorg, p, 1.0f) - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield nullptr;
    }
}

IEnumerator cBossBehaviour::ActionMoveXZ(float xval, float zval, float speed) {
    return EasedMove(MoveKind::XZ, xval, zval, speed);
}
// Returns with m_ActionRunning still true: the action that opens with it continues from there and
// has to clear the flag.
IEnumerator cBossBehaviour::OpenAndMoveZ(eAction action, float wait, float posZ) {
    m_ActionRunning = true;
    m_Action = action;
    co_yield Run(ActionWaitZ(wait));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(posZ, 1.0f));
}

IEnumerator cBossBehaviour::ActionMoveZ(float zval, float speed) {
    return EasedMove(MoveKind::Z, 0, zval, speed);
}
IEnumerator cBossBehaviour::ActionMoveZ0(float zval, float speed) {
    return EasedMove(MoveKind::Z0, 0, zval, speed);
}
IEnumerator cBossBehaviour::ActionMovePZ(float zval) {
    return EasedMove(MoveKind::PZ, 0, zval, 1.0f);
}
IEnumerator cBossBehaviour::ActionMovePXZ(float xval, float zval) {
    return EasedMove(MoveKind::PXZ, xval, zval, 1.0f);
}
IEnumerator cBossBehaviour::ActionMovePX(float xval, float zval, float speed) {
    return EasedMove(MoveKind::PX, xval, zval, speed);
}
