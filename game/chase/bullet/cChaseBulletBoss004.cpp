/*
 * Runs the projectiles of boss 004 from entry to removal. An EntryDirect prepares the shot, puts
 * it in a moving or waiting state and returns its object, or null when it is refused; UpdateEnemy
 * then advances it by DeltaTime and finally calls RemoveBullet. The spinning weapon and the
 * caltrop share the boss's m_DistanceMin: they lower it by measuring, set it to LARGE_NUM on an
 * assisted dodge and to 0 on a hit. The bomb hands over to the pillar, which it creates at its
 * landing point and registers with the stage.
 */
#include "game/chase/bullet/cChaseBulletBoss004.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// A null result covers both a missing stage and another boss, so one test on it is enough for
// callers.
Obj<cBoss004Behaviour> Boss004(const cChaseBullet& shot) {
    const Obj<cMakeMap>& mm = shot.m_MakeMap;
    return mm != nullptr ? mm->GetBossBehaviour().As<cBoss004Behaviour>() : Obj<cBoss004Behaviour>();
}

// One step of boss 004's closest-approach tracking: the distance in the road plane (lanes x L, depth x `depth`)
// with the player not invincible, the value above 0 and `gate`.
void Track(const cChaseBullet& shot, cBoss004Behaviour& b, bool gate, float depth) {
    // The stage is dereferenced untested, so callers must have ruled out a null m_MakeMap first.
    const cMakeMap& mm = *shot.m_MakeMap;
    // A value of 0 latches: once a hit has zeroed the distance, measuring leaves it alone.
    if (gate && !mm.get_PlayerInvincible() && b.m_DistanceMin > 0) {
        const float dx = cMakeMap::GetLaneSize() * (mm.GetPlayerX() - shot.m_X);
        const float dz = depth * (mm.GetPlayerZ() - shot.m_Z);
        // Offsets of 3 and 4 give a distance of 5: a stored 7 drops to 5, a stored 2 stays.
        b.m_DistanceMin = std::min(b.m_DistanceMin, std::sqrt(dx * dx + dz * dz));
    }
}

// Must run after Track and the assisted-dodge rule in an update, so that a hit has the last word
// on the distance.
void HitStep(const cChaseBullet& shot, cBoss004Behaviour& b) {
    const cMakeMap& mm = *shot.m_MakeMap;
    if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
        b.m_DistanceMin = 0;
}

// A lob's start inside (0, TOP_Y) (logged when moved) and a flight time above 0 (0 or less lands on the first
// update instead of dividing by it).
float LobStart(const char* who, float y, float topY) {
    const float y0 = cChaseLobCurve::StartHeight(y, topY);
    if (y0 != y)
        Logger::error(std::string(who) + ": entry height " + std::to_string(y) + " outside (0, TOP_Y); taken as " +
                      std::to_string(y0));
    // Callers use this height for both m_Y and Solve, so the arc begins where the shot is placed.
    return y0;
}

} // namespace

// ---- the spinning weapon ----

Obj<GameObject> cChaseBullet0041::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // It plays the boss's spin loop and tells the boss its flight time: under another boss it is not entered.
    if (m_MakeMap == nullptr || Boss004(*this) == nullptr) {
        Logger::error("cChaseBullet0041: the stage's boss is not boss 004; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    StopSuicide();
    // Sets the position, the point list and the flight time from BULLET_SPEED, so a different
    // speed must be set before entry. At the default 3.0 the flight lasts 5 / 3, about 1.67
    // seconds.
    BuildLoop(x, y, z, "cChaseBullet0041");
    LinkBoss(4, false, false);
    const Obj<cBoss004Behaviour> b = Boss004(*this);
    b->PlayAudio(b->SE_WEAPON_SPIN_LOOP, nullptr);
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    return m_Object;
}

void cChaseBullet0041::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    const Obj<cBoss004Behaviour> b = Boss004(*this);
    const float dt = DeltaTime();
    // The last step may leave the count slightly below 0; the rate then exceeds 1 and GetPos
    // answers the final point, which is the starting place.
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // Copied before the removal below, so the boss also receives the final value at or below 0.
    if (b != nullptr)
        b->m_WaitCount = m_WaitCount;
    // With 1.0 of 2.0 seconds left the rate is 0.5, which puts the weapon about where the player
    // stood at entry.
    const Vector3 p = GetPos((m_WaitMax - m_WaitCount) / m_WaitMax);
    // The loop's points are in world units, while m_X and m_Z count in lanes and depth steps; this
    // undoes the scaling of BuildLoop.
    m_X = p.x / cMakeMap::GetLaneSize();
    m_Y = p.y;
    m_Z = p.z / cMakeMap::GetCollision2DScaleY();
    if (b != nullptr) {
        if (!m_SemiAuto) {
            // Nothing is measured during a slide, so ducking under the weapon does not shrink the
            // distance.
            Track(*this, *b, !m_MakeMap->IsSliding(), cMakeMap::GetCollision2DScaleY());
            // The test above 0 keeps an earlier hit from being overwritten. Once granted,
            // m_SemiAuto stops this weapon's measuring, yet the hit step still runs.
            if (b->m_DistanceMin > 0 && m_MakeMap->IsSliding() && m_MakeMap->get_InputSemiAuto()) {
                b->m_DistanceMin = LARGE_NUM;
                m_SemiAuto = true;
            }
        }
        HitStep(*this, *b);
    }
    if (m_WaitCount <= 0) {
        if (b != nullptr)
            b->StopAudio(b->SE_WEAPON_SPIN_LOOP);
        RemoveBullet();
    }
}

// ---- the caltrop ----

Obj<GameObject> cChaseBullet0042::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    // It counts itself on the boss and reads its ailment values: under another boss it is not entered.
    if (m_MakeMap == nullptr || Boss004(*this) == nullptr) {
        Logger::error("cChaseBullet0042: the stage's boss is not boss 004; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    const float y0 = LobStart("cChaseBullet0042", y, TOP_Y);
    m_X = x;
    m_Y = y0;
    m_Z = z;
    GetObjControl();
    cChaseLobCurve::Solve(y0, TOP_Y, m_pK, m_pA);
    m_Flight = LIFE_SPAN1 > 0 ? LIFE_SPAN1 : 0.0001f;
    m_WaitCount = m_Flight;
    // A constant rate that covers the gap in one flight: from lane 0 to lane 2 in 0.5 seconds is 4
    // lanes per second. The target is fixed at entry.
    m_AddX = (tx - x) / m_Flight;
    m_AddZ = (tz - z) / m_Flight;
    m_State = AI::AI_STATE_ACCEL1;
    ScaleControl(0.01f);
    m_time1 = 0;
    LinkBoss(4, false, false);
    // Counted only after the last early return, so a refused entry leaves the boss's count
    // untouched.
    ++Boss004(*this)->m_BulletCount;
    m_CountHeld = true;
    return m_Object;
}

// The flag allows one decrement for one counted entry, however often this is called.
void cChaseBullet0042::GiveBackCount() {
    if (!m_CountHeld)
        return;
    m_CountHeld = false;
    if (const Obj<cBoss004Behaviour> b = Boss004(*this))
        --b->m_BulletCount;
}

void cChaseBullet0042::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr)
        return;
    const Obj<cBoss004Behaviour> b = Boss004(*this);
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_ACCEL1) {
        const float prev = m_time1;
        m_time1 += dt;
        m_X += dt * m_AddX;
        // The landing frame can carry the rate past 1, where the arc runs on downwards; the floor
        // holds the caltrop at BOTTOM_Y.
        m_Y = std::max(GetPosY(m_time1 / m_Flight), BOTTOM_Y);
        m_Z += dt * m_AddZ;
        // True only in the frame that crosses the flight time, for example from 0.49 to 0.51 with
        // a flight of 0.5. The clock restarts at 0 to time the growth.
        if (prev < m_Flight && m_Flight <= m_time1) {
            m_time1 = 0;
            m_State = AI::AI_STATE_ACCEL2;
            if (b != nullptr) {
                b->PlayAudio(b->SE_LIGHTNING, nullptr);
                b->PlayAudio(b->SE_LIGHTNING_LOOP, nullptr);
            }
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL2)
        return;
    const float prev = m_time1;
    m_time1 += dt;
    // Testing the previous time lets the crossing frame still run, with the rate clamped to 1, so
    // growth ends at full size.
    if (prev < SCALE_TIME) {
        const float rate = SCALE_TIME > 0 ? std::clamp(m_time1 / SCALE_TIME, 0.0f, 1.0f) : 1.0f;
        ScaleControl(BULLET_SCALE * cChaseInterpolate::EaseFunction(EASE_TYPE)(0, 1, rate, 1));
    }
    if (b != nullptr) {
        if (!m_SemiAuto) {
            // Depth is weighted by 0.3 here, so a gap of 10 in depth counts as 3. Only the road
            // phase measures; the flight returns earlier.
            Track(*this, *b, true, 0.3f);
            if (b->m_DistanceMin > 0 && m_MakeMap->IsJumping() && m_MakeMap->get_InputSemiAuto()) {
                b->m_DistanceMin = LARGE_NUM;
                m_SemiAuto = true;
            }
        }
        // One hit rolls the paralysis once for every caltrop on the road: the hit step below zeroes the distance.
        if (m_MakeMap->get_DamageCameraCount() > 0 && b->m_DistanceMin > 0) {
            // The draw must fall below the rate, so a rate of 0 never paralyses. A barrier without
            // the damage camera does not reach this roll.
            const float rate = cChaseAttackInfo::GetPlayerIllRate(b->ATK_B_SLIP_RATE, GameEnum::Element::Thunder);
            if (TavroEngine::Random::Range(0.0f, 100.0f) < rate)
                cChasePlayer::SetIllTime(cChasePlayer::SD_PARALIZE, b->ATK_B_SLIP_TIME);
        }
        HitStep(*this, *b);
    }
    m_Z -= dt * BULLET_SPEED;
    if (m_Z < Z_LIMIT) {
        if (b != nullptr)
            b->StopAudio(b->SE_LIGHTNING_LOOP);
        // The count is returned ahead of the removal because it reaches the boss through
        // m_MakeMap.
        GiveBackCount();
        RemoveBullet();
    }
}

// ---- the split's smoke ----

Obj<GameObject> cChaseBullet0043::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    // No boss test is needed, as the smoke never uses the boss behaviour.
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    ScaleControl(scale);
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = BULLET_WAIT;
    return m_Object;
}

void cChaseBullet0043::UpdateEnemy(float, float) {
    // The smoke goes when its timer runs out rather than standing on the course for the rest of the stage.
    if (m_State == AI::AI_STATE_ACCEL1 && CountDown(m_WaitCount, DeltaTime()))
        RemoveBullet();
}

// ---- the bomb at the player and its thunder pillar ----

Obj<GameObject> cChaseBullet0044::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    const float y0 = LobStart("cChaseBullet0044", y, TOP_Y);
    m_X = x;
    m_Y = y0;
    m_Z = z;
    GetObjControl();
    cChaseLobCurve::Solve(y0, TOP_Y, m_pK, m_pA);
    m_Flight = LIFE_SPAN1 > 0 ? LIFE_SPAN1 : 0.0001f;
    m_WaitCount = m_Flight;
    m_AddX = (tx - x) / m_Flight;
    m_AddZ = (tz - z) / m_Flight;
    m_State = AI::AI_STATE_ACCEL1;
    m_time1 = 0;
    return m_Object;
}

void cChaseBullet0044::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    const float prev = m_time1;
    m_time1 += dt;
    m_X += dt * m_AddX;
    m_Y = GetPosY(m_time1 / m_Flight);
    m_Z += dt * m_AddZ;
    if (prev < m_Flight && m_Flight <= m_time1) {
        const Ref<cChaseBullet0045> pillar = MakeRef<cChaseBullet0045>(m_MakeMap->gameObject());
        // Set before the entry, because the pillar copies its speed into m_AddZ there.
        pillar->BULLET_SPEED = BULLET_SPEED;
        if (pillar->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z) != nullptr)
            m_MakeMap->AddBullets(pillar);
    }
    // Hiding follows its own time, independent of the landing.
    if (prev < LIFE_SPAN2 && LIFE_SPAN2 <= m_time1 && m_Object != nullptr) {
        const auto rs = m_Object->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (int32_t i = 0; i < rs->Length(); ++i)
            (*rs)[i]->set_enabled(false);
    }
    // Both times must have passed. With a flight of 1.0 and LIFE_SPAN2 of 0.8 the bomb is hidden
    // at 0.8 but must live until 1.0 to create its pillar.
    if (m_time1 >= m_Flight && m_time1 >= LIFE_SPAN2)
        RemoveBullet();
}

Obj<GameObject> cChaseBullet0045::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    // It plays the boss's thunder: under another boss it is not entered.
    const Obj<cBoss004Behaviour> b = Boss004(*this);
    // This also catches a missing stage. The height argument is ignored: the pillar stands at 0.
    if (b == nullptr) {
        Logger::error("cChaseBullet0045: the stage's boss is not boss 004; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    b->PlayAudio(b->SE_THUNDER, nullptr);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    m_AddZ = BULLET_SPEED;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0045::UpdateEnemy(float, float) {
    // The first update only starts the timer, so LIFE_SPAN is read here and not at entry, and
    // movement begins one frame later.
    if (m_State == AI::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1 || m_WaitCount <= 0)
        return;
    const float dt = DeltaTime();
    // m_AddZ holds a positive speed and is subtracted, so the pillar travels towards lower depth.
    m_Z -= dt * m_AddZ;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0041)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0042)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0043)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0044)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0045)

} // namespace Tovrin1::Chase
