/*
 * Flies, times and ends the projectiles of boss 18: a bit on an arc that leaves a burst where it
 * drops through a set height, a sign that watches the bit, a fan shot, a ball that makes a ring on
 * landing, a sideways wave and a homing spark. EntryDirect places a shot and returns null when it
 * could not; UpdateEnemy then drives it through m_State from APPEAR on, and for several shots that
 * first update only sets direction and timers. Shots share the boss's link, where Boss018NearMiss
 * keeps the smallest distance to the player. A burst or ring joins the map's bullets only after
 * its own entry succeeded.
 */
#include "game/chase/bullet/cChaseBulletBoss018.h"

#include "game/chase/bullet/cChaseBulletShockImpl.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// Gives null in three cases: no map, no boss on the stage, or a boss of another class, which the
// dynamic_cast turns into null. Callers have to test the result before reading a boss field.
cBoss018Behaviour* StageBoss018(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss018Behaviour*>(beh.Get()) : nullptr;
}

// The classes that read boss 018's fields enter only under it.
cBoss018Behaviour* RequireBoss018(const Obj<cMakeMap>& mm, const char* cls) {
    cBoss018Behaviour* b = StageBoss018(mm);
    if (b == nullptr)
        Logger::error(std::string(cls) + ": the stage's boss is not boss 18; not entered");
    return b;
}

// Sets the layer together with interpolation and continuous collision detection, so that a fast
// shot is tested along its path and not just at its place in each physics step. A null map or
// object is skipped.
void CollisionLayer(const Obj<cMakeMap>& mm, const Obj<GameObject>& o, int32_t layer) {
    if (mm != nullptr && o != nullptr)
        mm->SetCollisionLayer(o, layer, TavroEngine::RigidbodyInterpolation::Interpolate,
                              TavroEngine::CollisionDetectionMode::Continuous);
}

// The first cChaseCollision under `root` (itself included) whose object is named `name`.
Obj<GameObject> NamedCollision(const Obj<GameObject>& root, const char16_t* name) {
    const auto all = root->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name)
            return (*all)[i]->gameObject();
    return nullptr;
}

// Raises the stop flag on the fade components under the root and removes nothing itself. The shot
// must stay alive for its own fade time afterwards, or the effect is cut off.
void EffectStop(const Obj<GameObject>& root) {
    if (root == nullptr)
        return;
    const auto fades = root->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

} // namespace

// Lowers the link's minimum distance when the shot is nearer than before. Zero is final: the
// distance is measured only while the minimum is above 0, so once a hit has set it to 0 no later
// shot raises it. With `flat` the height difference is left out.
void Boss018NearMiss(cChaseBullet& shot, const Obj<GameObject>& bomb, bool flat) {
    cBossBulletLink* b = shot.BossLink();
    if (b == nullptr || shot.m_MakeMap == nullptr)
        return;
    const cMakeMap& mm = *shot.m_MakeMap;
    const Obj<TavroEngine::Collider> c = bomb != nullptr ? bomb->GetComponent<TavroEngine::Collider>() : nullptr;
    // A shot whose collider is absent or disabled does not count as a near miss, nor does one that
    // passes while the player is invincible.
    if (c != nullptr && c->enabled() && !mm.get_PlayerInvincible() && b->DistanceMin() > 0) {
        const float lane = cMakeMap::GetLaneSize();
        const float dx = lane * mm.GetPlayerX() - lane * shot.m_X;
        const float dy = flat ? 0.0f : mm.GetPlayerY() - shot.m_Y;
        // X is held in lanes and Z in rows of 0.3 units, so both are scaled before they are
        // combined with the height. A shot 10 rows away in the player's lane and at the player's
        // height measures 3.0.
        const float dz = mm.GetPlayerZ() * 0.3f - shot.m_Z * 0.3f;
        b->set_DistanceMin(std::min(b->DistanceMin(), std::sqrt(dx * dx + dy * dy + dz * dz)));
    }
    // This runs even when the collider test above failed, so a running damage camera or barrier
    // wait sets the minimum to 0 whichever shot is being updated.
    if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
        b->set_DistanceMin(0);
}

// ---- 0181, the light bit ----

Obj<GameObject> cChaseBullet0181::EntryDirect(const Obj<Transform>& parent, const Vector3& v1, const Vector3& v2,
                                              const Vector3& v3) {
    // The boss is checked before Begin, so under another boss the entry leaves with nothing begun.
    // The pointer is also needed below for the sound.
    cBoss018Behaviour* b = RequireBoss018(m_MakeMap, "cChaseBullet0181");
    if (b == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    CollisionLayer(m_MakeMap, m_Object, -1);
    ParentTo(parent);
    SetupArc(v1, v2, v3, LIFE_LIMIT1, 0);
    if (!FindControl(true))
        return nullptr;
    m_ObjControl->transform()->set_localRotation(TavroEngine::Quaternion::Euler(-90.0f, 0, 0));
    LinkBoss(18, false, false);
    b->PlayAudio(b->SE_BIT_FLY, m_Object);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

// The place comes from the elapsed time and not from adding up steps, so the frame rate does not
// change the path. ACCEL1 means the bit has not burst yet, ACCEL2 that it has; the sign 0188
// watches for this change.
void cChaseBullet0181::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_APPEAR && m_State != AI::AI_STATE_ACCEL1 && m_State != AI::AI_STATE_ACCEL2)
        return;
    if (m_State == AI::AI_STATE_APPEAR)
        m_State = AI::AI_STATE_ACCEL1;
    const float oldY = m_Y;
    m_time1 += DeltaTime();
    // A life of zero would divide by zero; the bit is then put at the end of its path at once.
    const Vector3 p = GetPos(LIFE_LIMIT1 > 0 ? m_time1 / LIFE_LIMIT1 : 1.0f);
    m_X = p.x;
    m_Y = p.y;
    m_Z = p.z;
    if (m_State == AI::AI_STATE_ACCEL1) {
        // Compares the heights before and after the step, so a large step cannot jump over BOMB_Y
        // unnoticed. A bit that starts at or below BOMB_Y does not burst until it has risen above
        // it and come down again.
        if (oldY > BOMB_Y && m_Y <= BOMB_Y) {
            CollisionLayer(m_MakeMap, m_Object, 0);
            const Ref<cChaseBullet0182> burst = MakeRef<cChaseBullet0182>(m_MakeMap->gameObject());
            // The burst stands at the bit's new place, at the last height it had above the road.
            if (const Obj<GameObject> o = burst->EntryDirect(m_MakeMap->transform(), m_X, oldY, m_Z); o != nullptr) {
                // The burst does not tag itself in its EntryDirect, so its maker has to give it
                // the attack A record, and does so before the map starts to update it.
                burst->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A, o);
                m_MakeMap->AddBullets(burst);
            }
            // The crossing is counted and the state moves on even if the burst could not enter, so
            // the bit makes no second attempt.
            ++m_Bursts;
            m_State = AI::AI_STATE_ACCEL2;
        } else if (m_time1 >= LIFE_LIMIT1 + kNoBurstGrace) {
            // A path that never passes down through the road would leave the bit hanging at its end for ever.
            RemoveBullet(false);
            DestroyLockOn();
        }
        return;
    }
    // After its burst the bit still flies the rest of its arc and goes at LIFE_LIMIT1, without the
    // extra grace that an unburst bit gets.
    if (m_time1 >= LIFE_LIMIT1) {
        RemoveBullet(false);
        DestroyLockOn();
    }
}

// ---- 0182, the bit's burst ----

Obj<GameObject> cChaseBullet0182::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    cBoss018Behaviour* b = RequireBoss018(m_MakeMap, "cChaseBullet0182");
    if (b == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    CollisionLayer(m_MakeMap, m_Object, -1);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    m_State = AI::AI_STATE_APPEAR;
    m_Bomb = NamedCollision(m_Object, u"bomb");
    // The shots here that pass true as the last argument (0182, 0183 and 0187) are the ones that
    // call ReleaseCount when they end. Keep the two together when changing either.
    LinkBoss(18, false, true);
    b->PlayAudio(b->SE_BIT_HIT, m_Object);
    ScaleControl(b->ATK_A_EF_SCALE);
    return m_Object;
}

// The first update only starts the timer, so the burst is measured and moved from the second one
// on. It runs towards smaller Z until LIFE_SPAN is used up.
void cChaseBullet0182::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z -= dt * BULLET_SPEED;
    Boss018NearMiss(*this, m_Bomb, false);
    if (CountDown(m_WaitCount, dt)) {
        ReleaseCount();
        RemoveBullet();
    }
}

// ---- 0188, the burst sign ----

Obj<GameObject> cChaseBullet0188::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    // Unlike the other entries written out here, this one neither asks for boss 18 nor links to a
    // boss, so the sign can stand on any stage.
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    if (const Obj<GameObject> root = cMakeMap::get_MapRoot(); root != nullptr)
        m_MakeMap = root->GetComponent<cMakeMap>();
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_TIME1;
    return m_Object;
}

// Two timed phases: the sign shows for LIFE_TIME1, then its effect is stopped and it stays
// LIFE_TIME2 longer to fade. With no m_Bit set, the first phase ends by time alone.
void cChaseBullet0188::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            // The bit's burst cuts the waiting short. Zeroing the count lets the test below start
            // the fade in this same update.
            if (m_Bit != nullptr && m_Bit->m_State == AI::AI_STATE_ACCEL2)
                m_WaitCount = 0;
        }
        if (m_WaitCount <= 0) {
            m_State = AI::AI_STATE_ACCEL1;
            m_WaitCount = LIFE_TIME2;
            EffectStop(m_Object);
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    if (m_WaitCount <= 0) {
        // Drops the reference to the bit, so a finished sign no longer holds on to it.
        m_Bit = nullptr;
        RemoveBullet();
    }
}

// ---- 0183, the fan shot ----

Obj<GameObject> cChaseBullet0183::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (RequireBoss018(m_MakeMap, "cChaseBullet0183") == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    // Degrees to radians: an angle of 90 becomes about 1.571.
    m_Angle = angle * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    LinkBoss(18, false, true);
    const Obj<cChaseCollision> first = m_Object->GetComponentInChildren<cChaseCollision>();
    m_Bomb = first != nullptr ? first->gameObject() : nullptr;
    return m_Object;
}

void cChaseBullet0183::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr)
        return;
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // Angle 0 gives (0, -1), straight down the course towards smaller Z; 90 gives (-1, 0),
        // sideways towards negative X; 180 sends the shot back up the course.
        m_AddX = -std::sin(m_Angle);
        m_AddZ = -std::cos(m_Angle);
        // The rate at which Z falls, positive for a shot coming down the course. At 20 rows a
        // second and 40 rows ahead of the player, t is 2 s; a shot 3 above LAND_Y then gets m_AddY
        // = -1.5.
        const float toward = BULLET_SPEED * m_AddZ * -BULLET_SCALE_Z;
        const float t = toward != 0 ? (m_Z - m_MakeMap->GetPlayerZ()) / toward : 0.0f;
        // The height changes at the rate that brings it to LAND_Y at the player's row; one moving away from that row
        // (behind it, or turned back) changes height the other way at the same rate. Only a shot with no time to
        // the row (sideways, no speed, or on the row) has no rate and keeps its height.
        m_AddY = t != 0 ? (LAND_Y - m_Y) / t : 0.0f;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * BULLET_SPEED * m_AddX * BULLET_SCALE_X;
    m_Z += dt * BULLET_SPEED * m_AddZ * BULLET_SCALE_Z;
    m_Y += dt * m_AddY;
    if (BossLink() != nullptr && BossLink()->DistanceMin() > 0)
        Boss018NearMiss(*this, m_Bomb, false);
    if (!(m_WaitCount > 0))
        return;
    const float before = m_WaitCount;
    m_WaitCount -= dt;
    // True only in the update where the count passes FADE_TIME, so the effect is stopped once and
    // fades while the shot flies on.
    if (before >= FADE_TIME && m_WaitCount < FADE_TIME)
        EffectStop(m_Object);
    if (m_WaitCount < 0 || m_Z < LIMIT_Z) {
        m_WaitCount = 0;
        // m_OutSide also records that the count has been given back. Without this test a shot that
        // had left the road earlier would release it twice, and the boss's count would be wrong.
        if (!m_OutSide) {
            m_OutSide = true;
            ReleaseCount();
        }
        RemoveBullet();
        return;
    }
    if (!m_OutSide && (m_X < -LIMIT_X || m_X > LIMIT_X)) {
        // Off the road: it flies on, but the attack no longer waits for it.
        m_OutSide = true;
        ReleaseCount();
    }
}

// ---- 0184, the light ball ----

Obj<GameObject> cChaseBullet0184::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (RequireBoss018(m_MakeMap, "cChaseBullet0184") == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    m_Object->AddComponent<cChaseAttackInfo>();
    ParentTo(parent);
    m_Angle = 0;
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    LinkBoss(18, false, false);
    return m_Object;
}

// The ball moves forward and sinks until it passes LAND_Y, makes its ring there, and then only
// sinks further until LIFE_SPAN ends. With m_Angle 0 from the entry it runs straight down the
// course.
void cChaseBullet0184::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = -std::sin(m_Angle);
        m_AddZ = -std::cos(m_Angle);
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    m_X += dt * BULLET_SPEED1 * m_AddX;
    const float before = m_Y;
    m_Y += dt * (BULLET_SPEED1 * -BULLET_SCALE_Y);
    // While the ball sinks this is true in one update only, so one ball makes one ring. A ball
    // entered below LAND_Y makes none.
    if (before >= LAND_Y && m_Y < LAND_Y) {
        cBoss018Behaviour* b = StageBoss018(m_MakeMap);
        const Ref<cChaseBullet0185> ring = MakeRef<cChaseBullet0185>(m_MakeMap->gameObject());
        if (b != nullptr) {
            // The boss's sizes are handed over before EntryDirect, so they are in place when the
            // ring is set up. Without boss 18 the ring keeps its own values.
            ring->COLLISION_SCALE = b->ATK_C_COLLISION_SCALE;
            ring->COLLISION_RADIUS = b->ATK_C_COLLISION_RADIUS;
        }
        // The ring is placed at height 0 and not at the ball's height, which is already below
        // LAND_Y by part of a step.
        if (ring->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z, BULLET_SPEED2) != nullptr) {
            m_MakeMap->AddBullets(ring);
            ++m_Rings;
            if (b != nullptr)
                m_MakeMap->set_BossCamera(b->ATK_C_DOSIN_WAIT);
        }
        // Cleared before the Z step below, so the ball does not slide past the ring's centre even
        // in the landing update.
        m_AddX = m_AddZ = 0;
    }
    m_Z += dt * BULLET_SPEED1 * m_AddZ * BULLET_SCALE_Z;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt)) {
        m_WaitCount = 0;
        RemoveBullet();
    }
}

// ---- 0185, the ring ----

void cChaseBullet0185::Linked(cBoss018Behaviour& b) {
    b.PlayAudio(b.SE_LIGHTBALL_HIT, m_Object);
}

// The explicit instantiation makes the compiler emit the ring template's members here for this
// pairing of ring and boss.
template class cChaseBulletShockRingOf<cChaseBullet0185, cBoss018Behaviour, 2>;

// ---- 0186, the ground wave ----

Obj<GameObject> cChaseBullet0186::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (RequireBoss018(m_MakeMap, "cChaseBullet0186") == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    CollisionLayer(m_MakeMap, m_Object, -1);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    m_State = AI::AI_STATE_APPEAR;
    m_Bomb = NamedCollision(m_Object, u"bomb");
    LinkBoss(18, false, false);
    // It faces the way it runs.
    m_ObjControl->transform()->set_localRotation(
        TavroEngine::Quaternion::Euler(0, BULLET_SPEED > 0 ? -90.0f : 90.0f, 0));
    return m_Object;
}

// The wave runs across the lanes: only X changes, and the sign of BULLET_SPEED gives the side.
// That sign must be set before EntryDirect, which reads it once to turn the model.
void cChaseBullet0186::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * BULLET_SPEED;
    Boss018NearMiss(*this, m_Bomb, false);
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- 0187, the homing spark ----

int32_t cChaseBullet0187::SubSteps(float deltaTime) {
    // The division is cut to a whole number and is at least 1. A frame of 2.5 times MAX_DELTA
    // gives 2 steps of 1.25 times MAX_DELTA each, so a single step can be longer than MAX_DELTA.
    return std::max(1, int32_t(deltaTime / MAX_DELTA));
}

Obj<GameObject> cChaseBullet0187::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    cBoss018Behaviour* b = RequireBoss018(m_MakeMap, "cChaseBullet0187");
    if (b == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    CollisionLayer(m_MakeMap, m_Object, -1);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    m_State = AI::AI_STATE_APPEAR;
    m_Bomb = NamedCollision(m_Object, u"fence");
    LinkBoss(18, false, true);
    b->PlayAudio(b->SE_SPARK_LOOP, m_Object);
    ScaleControl(b->ATK_E_EF_SCALE);
    BULLET_SCALE = b->ATK_E_EF_SCALE * 0.5f;
    m_Angle = angle * 0.017453292f;
    m_StraightCount = STRAIGHT_TIME;
    return m_Object;
}

// Disabling the collider also ends the distance measuring in Boss018NearMiss. The remaining life
// is cut to FADE_TIME at most, so a call from outside ends the spark early, and m_Faded keeps
// UpdateEnemy from fading it again.
void cChaseBullet0187::SetFade() {
    EffectStop(m_Object);
    if (m_Bomb != nullptr)
        if (const Obj<TavroEngine::Collider> c = m_Bomb->GetComponent<TavroEngine::Collider>(); c != nullptr)
            c->set_enabled(false);
    if (cBoss018Behaviour* b = StageBoss018(m_MakeMap); b != nullptr)
        b->StopAudio(b->SE_SPARK_LOOP, m_Object);
    m_Faded = true;
    m_AddX = m_AddZ = 0;
    m_WaitCount = std::min(m_WaitCount, FADE_TIME);
}

// One homing step: turn the direction a little towards the player, then move along it. It reads
// m_MakeMap unchecked, so callers must have tested it, as UpdateEnemy does.
void cChaseBullet0187::UpdateBulletDelta(float deltaTime) {
    // Until the count has run below zero the step returns here, with neither a turn nor a move.
    if (m_StraightCount > 0) {
        m_StraightCount -= deltaTime;
        if (m_StraightCount >= 0)
            return;
        m_StraightCount = 0;
    }
    const float lane = cMakeMap::GetLaneSize();
    // The target is taken in world units, with lanes and rows scaled, because the angle would be
    // distorted in mixed units. It aims at height 0 in the player's place, not at the player's own
    // height.
    const Vector3 target =
        Vector3(lane * m_MakeMap->GetPlayerX() - lane * m_X, 0 - m_Y, 0.3f * m_MakeMap->GetPlayerZ() - 0.3f * m_Z)
            .normalized();
    Vector3 dir(m_AddX, m_AddY, m_AddZ);
    const float a = Vector3::Angle(target, dir);
    // The turn is at most deltaTime radians, about 57 degrees a second, and less when the target
    // is further off than HORMING_LIMIT degrees. At twice the limit k is 0.5, so a step of 0.02 s
    // turns by 0.01 radians; a player far to the side or behind is followed more slowly.
    const float k = a > HORMING_LIMIT ? HORMING_LIMIT / a : 1.0f;
    const float turn = std::clamp(deltaTime * k, 0.0f, 1.0f);
    dir = Vector3::RotateTowards(dir, target, turn, 0).normalized();
    m_AddX = dir.x;
    m_AddY = dir.y;
    m_AddZ = dir.z;
    // The speed is in world units, so it is divided by the lane width and by 0.3 to give lanes and
    // rows. Height is already in world units.
    m_X += deltaTime * m_AddX * (BULLET_SPEED / lane);
    m_Y += deltaTime * m_AddY * BULLET_SPEED;
    m_Z += deltaTime * m_AddZ * (BULLET_SPEED / 0.3f);
}

// Splitting a long frame keeps the curve close to the one flown at a high frame rate, since each
// step turns before it moves. The distance is measured once, at the final place, and ignores
// height.
void cChaseBullet0187::UpdateBullet(float deltaTime) {
    const int32_t n = SubSteps(deltaTime);
    for (int32_t i = 0; i < n; ++i)
        UpdateBulletDelta(deltaTime / float(n));
    Boss018NearMiss(*this, m_Bomb, true);
}

void cChaseBullet0187::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr)
        return;
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // The fade is added on top of LIFE_SPAN, so the spark has its full life before SetFade is
        // called at FADE_TIME remaining.
        m_WaitCount = LIFE_SPAN + FADE_TIME;
        const Vector3 d = Vector3(-std::sin(m_Angle), BULLET_DIR_Y, -std::cos(m_Angle)).normalized();
        m_AddX = d.x;
        m_AddY = d.y;
        m_AddZ = d.z;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    UpdateBullet(dt);
    if (!(m_WaitCount > 0))
        return;
    const float before = m_WaitCount;
    m_WaitCount -= dt;
    if (before >= FADE_TIME && m_WaitCount < FADE_TIME && !m_Faded)
        SetFade();
    if (m_WaitCount < 0) {
        ReleaseCount();
        m_WaitCount = 0;
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0181)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0182)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0183)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0184)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0185)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0186)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0187)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0188)

} // namespace Tovrin1::Chase
