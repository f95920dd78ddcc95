/*
 * Runs boss 032's road wave and its thunder pillars. The wave is a plain timed run down the road.
 * A pillar strikes in APPEAR and fades in ACCEL1, with m_WaitCount reloaded between the two. The
 * pillars of a ring share the boss's m_DistanceMin, which holds the nearest approach and, once 0,
 * also tells the other pillars that the hit has been dealt with.
 */
#include "game/chase/bullet/cChaseBulletBoss032.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// Gives null for no stage, no boss or a boss of another class, so one null test covers all three.
// The pointer is borrowed and is fetched again in each update.
cBoss032Behaviour* StageBoss032(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss032Behaviour*>(beh.Get()) : nullptr;
}

} // namespace

// ---- shock wave ----

Obj<GameObject> cChaseBullet0321::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    // The wave runs on the road: the height it is given is not its own.
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // The angle arrives in degrees and is kept in radians: 90 becomes about 1.571.
    m_Angle = angle * 0.017453292f;
    return m_Object;
}

void cChaseBullet0321::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // Velocity and lifetime are fixed on the first update, and movement starts on the next. At
        // the default speed of 0.8 the wave lives 60 / 0.8 + 0.5 = 75.5 seconds.
        m_AddZ = -BULLET_SPEED;
        // A wave given no speed would stand for ever: it lasts its half second past the road's end either way.
        m_WaitCount = BULLET_SPEED > 0 ? 60.0f / BULLET_SPEED + 0.5f : 0.5f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- thunder pillar ----

Obj<GameObject> cChaseBullet0322::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    // It reads boss 032's counts and its slip settings every frame: under another boss it does not enter.
    if (StageBoss032(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0322: the stage's boss is not boss 32; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    const auto collisions = m_Object->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < collisions->Length() && m_Bomb == nullptr; ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bomb")
            m_Bomb = (*collisions)[i]->gameObject();
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // The link is made only after the object exists, and the update gives the count back with
    // ReleaseCount when the strike ends.
    LinkBoss(32, false, true);
    cBoss032Behaviour* b = StageBoss032(m_MakeMap);
    b->PlayAudio(b->SE_THUNDER, m_Object);
    m_WaitCount = LIFE_TIME;
    return m_Object;
}

void cChaseBullet0322::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    // ACCEL1 is the fade: nothing is measured or rolled here, the pillar just waits out FADE_TIME
    // and goes.
    if (m_State == AI::AI_STATE_ACCEL1) {
        if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
            RemoveBullet();
        return;
    }
    if (m_State != AI::AI_STATE_APPEAR || !(m_WaitCount > 0))
        return;
    m_WaitCount -= dt;
    cBoss032Behaviour* b = StageBoss032(m_MakeMap);
    // Without a boss the measuring is skipped, but the timer has already run down, so the pillar
    // still reaches its fade.
    if (b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        const Obj<TavroEngine::Collider> strike =
            m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
        // The nearest approach counts only while the strike collider is on and the player can be
        // hit; std::min keeps the smallest value across the whole ring.
        if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && b->m_DistanceMin > 0 && strike != nullptr &&
            strike->enabled()) {
            b->m_DistanceMin = std::min(b->m_DistanceMin, PlayerDistance());
        }
        // The ring's first hit rolls the paralysis once: the step below zeroes the distance for the others.
        if (mm.get_DamageCameraCount() > 0 && b->m_DistanceMin > 0) {
            const float rate = cChaseAttackInfo::GetPlayerIllRate(b->ATK_B_SLIP_RATE, GameEnum::Element::Thunder);
            // The rate is a percentage: at 30, draws below 30 paralyse, and a rate of 0 never
            // does.
            if (TavroEngine::Random::Range(0.0f, 100.0f) < rate)
                cChasePlayer::SetIllTime(cChasePlayer::SD_PARALIZE, b->ATK_B_SLIP_TIME);
        }
        // This has to follow the roll, which needs the distance still above 0. A barrier zeroes it
        // too, but causes no roll.
        if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
            b->m_DistanceMin = 0;
    }
    // A live phase that lands exactly on 0 is over too (it would hold the ring's count for ever).
    if (m_WaitCount <= 0) {
        // The count is released at the end of the strike, so the boss does not wait for the fade.
        // With the defaults the pillar strikes for 1 second and is visible for about 3.
        ReleaseCount();
        m_WaitCount = FADE_TIME;
        if (m_Object != nullptr) {
            const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
            for (int32_t i = 0; i < fades->Length(); ++i)
                (*fades)[i]->m_EffStop = true;
        }
        // The object lives on through the fade, so its collider is switched off to keep a fading
        // pillar from hitting.
        if (m_Bomb != nullptr)
            if (const Obj<TavroEngine::Collider> strike = m_Bomb->GetComponent<TavroEngine::Collider>();
                strike != nullptr)
                strike->set_enabled(false);
        m_State = AI::AI_STATE_ACCEL1;
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0321)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0322)

} // namespace Tovrin1::Chase
