/*
 * Flies the projectiles of boss 017: balls that follow an arc or a line and burst, a sweep, a bolt
 * and a tornado. Each EntryDirect makes the object with Begin, places it and leaves it in APPEAR,
 * and UpdateEnemy then drives it through ACCEL1 to its removal. Most flights are a function of
 * m_time1 over a duration, so place and end come from the same clock. 0172 and 0176 create their
 * bursts, 0173 and 0177, in mid-flight, tag them and add them to the map. 0173 also feeds the
 * boss's shared minimum distance, and 0176 can be turned back by SetReflect.
 */
#include "game/chase/bullet/cChaseBulletBoss017.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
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

// Null when there is no map, no boss behaviour or a boss of another type. The pointer is borrowed
// from the behaviour and owns nothing.
cBoss017Behaviour* StageBoss017(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss017Behaviour*>(beh.Get()) : nullptr;
}

// A straight flight's place: from the first point to the second at `rate`, clamped to the line's ends.
Vector3 LerpClamped(const std::array<Vector3, 2>& pos, float rate) {
    return Vector3::Lerp(pos[0], pos[1], std::clamp(rate, 0.0f, 1.0f));
}

// Every projectile of this boss but the sweep's hit sets its colliders up for the stage right after it is made: no
// layer changed, the bodies interpolated with continuous detection.
void StageCollision(const Obj<cMakeMap>& mm, const Obj<GameObject>& obj) {
    if (mm != nullptr)
        mm->SetCollisionLayer(obj, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                              TavroEngine::CollisionDetectionMode::Continuous);
}

} // namespace

// ---- ray ball ----

Obj<GameObject> cChaseBullet0172::EntryDirect(const Obj<Transform>& parent, const Vector3& v1, const Vector3& v2,
                                              const Vector3& v3) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    ParentTo(parent);
    // The arc is only set up here; m_X, m_Y and m_Z get their first values from GetPos in the
    // first update.
    SetupArc(v1, v2, v3, LIFE_LIMIT1, 0);
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0172::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_APPEAR && m_State != AI::AI_STATE_ACCEL1)
        return;
    const float before = m_time1;
    m_time1 += DeltaTime();
    // Both states move the ball along the arc, so the first update already places it. The burst
    // and the end are tested from the second update on.
    const Vector3 p = GetPos(m_time1 / LIFE_LIMIT1);
    m_X = p.x;
    m_Y = p.y;
    m_Z = p.z;
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    // The time before and after the step makes the burst go off in the one frame that crosses
    // LIFE_LIMIT1A. Testing m_time1 alone would make a new burst in every later frame.
    if (before < LIFE_LIMIT1A && m_time1 >= LIFE_LIMIT1A) {
        if (m_Object != nullptr)
            m_MakeMap->SetCollisionLayer(m_Object, 0, TavroEngine::RigidbodyInterpolation::Interpolate,
                                         TavroEngine::CollisionDetectionMode::Continuous);
        // The burst starts at the ball's current place, but on the map's object and transform. Its
        // entry answers null under another boss, and then nothing is tagged or added, while the
        // ball flies on to LIFE_LIMIT1B.
        const Ref<cChaseBullet0173> burst = MakeRef<cChaseBullet0173>(m_MakeMap->gameObject());
        if (const Obj<GameObject> o = burst->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z); o != nullptr) {
            burst->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B, o);
            m_MakeMap->AddBullets(burst);
        }
    }
    if (m_time1 >= LIFE_LIMIT1B) {
        // The lock-on mark is taken away separately, here and at the other ends of a ball that was
        // not reflected.
        RemoveBullet(false);
        DestroyLockOn();
    }
}

// ---- ray burst ----

Obj<GameObject> cChaseBullet0173::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // It counts itself in boss 017's volley and measures for it: under another boss it does not enter.
    cBoss017Behaviour* b = StageBoss017(m_MakeMap);
    // Tested before Begin, so a refused burst has made no object to clean up.
    if (b == nullptr) {
        Logger::error("cChaseBullet0173: the stage's boss is not boss 17; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    ParentTo(parent);
    b->PlayAudio(b->SE_RAY_HIT, m_Object);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // Takes the first collision part named "bomb" and stops looking. With none, m_Bomb stays null
    // and the distance measuring in UpdateEnemy is skipped, though the burst still moves and ends.
    const auto collisions = m_Object->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < collisions->Length() && m_Bomb == nullptr; ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bomb")
            m_Bomb = (*collisions)[i]->gameObject();
    // Done last, so that none of the failed entries above leaves a link behind. ReleaseCount in
    // UpdateEnemy is its counterpart.
    LinkBoss(17, false, true);
    return m_Object;
}

void cChaseBullet0173::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z -= dt * BULLET_SPEED;
    if (m_MakeMap != nullptr && BossLink() != nullptr) {
        // Fetched anew in each frame because what counts is whether the collider is enabled at
        // this moment.
        const Obj<TavroEngine::Collider> strike =
            m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
        // Measures only while the burst could strike: the part exists, its collider is on and the
        // player is not invincible. A minimum already at 0 is left alone.
        const bool gate = m_Bomb != nullptr && !m_MakeMap->get_PlayerInvincible() && BossLink()->DistanceMin() > 0 &&
                          strike != nullptr && strike->enabled();
        // No semi-automatic jump rule for the bursts: the gate alone decides.
        if (gate) {
            // m_X and the player's x count lanes, so both are scaled by the lane size, while z is
            // weighted by 0.3. With a lane size of 2, a player one lane and 10 in z away at equal
            // height is at sqrt(4 + 9) = 3.61; a stored minimum of 5 drops to that.
            const float lane = cMakeMap::GetLaneSize();
            const float dx = lane * m_MakeMap->GetPlayerX() - lane * m_X;
            const float dy = m_MakeMap->GetPlayerY() - m_Y;
            const float dz = m_MakeMap->GetPlayerZ() * 0.3f - m_Z * 0.3f;
            BossLink()->set_DistanceMin(std::min(BossLink()->DistanceMin(), std::sqrt(dx * dx + dy * dy + dz * dz)));
        }
        // Comes after the measuring so that it overrides it. Once 0, the minimum fails the gate
        // above, and no burst changes it again until something else sets it higher.
        if (m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0)
            BossLink()->set_DistanceMin(0);
    }
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt)) {
        // Gives up the place taken by LinkBoss before the bullet is removed.
        ReleaseCount();
        RemoveBullet();
    }
}

// ---- tail sweep ----

Obj<GameObject> cChaseBullet0178::EntryDirect(const Obj<Transform>& parent, const Vector3& v1) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    ParentTo(parent);
    m_Pos[0] = v1;
    // The end point is fixed at entry: the player's x at that moment, the start's height, and z 10
    // below the player offset. A player who changes lane afterwards is not followed.
    m_Pos[1] = Vector3(m_MakeMap != nullptr ? m_MakeMap->GetPlayerX() : 0, v1.y, cMakeMap::GetPlayerOffset() - 10);
    m_X = v1.x;
    m_Y = v1.y;
    m_Z = v1.z;
    m_time1 = 0;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_LIMIT0;
    return m_Object;
}

// The rate is clamped, so a frame that overshoots the flight time still lands on the end point.
Vector3 cChaseBullet0178::GetPos(float rate) const {
    return LerpClamped(m_Pos, rate);
}

void cChaseBullet0178::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    const auto place = [this](float r) {
        const Vector3 p = GetPos(r);
        m_X = p.x;
        m_Y = p.y;
        m_Z = p.z;
    };
    if (m_State == AI::AI_STATE_APPEAR) {
        // During the hold m_time1 stays 0, so the sweep rests on its start point. The flight clock
        // starts only after LIFE_LIMIT0 has run out.
        m_WaitCount -= dt;
        place(m_time1 / LIFE_LIMIT1);
        if (m_WaitCount < 0)
            m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_time1 += dt;
    // Share of the flight done: with LIFE_LIMIT1 at 2, half a second gives 0.25, and a run from z
    // 40 to 0 stands at 30. At 1 the sweep has reached its end and goes.
    const float r = m_time1 / LIFE_LIMIT1;
    place(r);
    if (r >= 1)
        RemoveBullet();
}

// ---- thunder bolt ----

Obj<GameObject> cChaseBullet0175::EntryDirect(const Obj<Transform>& parent, const Vector3& v1) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_D, eStageParamKind::BOSS_DECELERATION_D);
    ParentTo(parent);
    m_time1 = 0;
    m_X = v1.x;
    m_Y = v1.y;
    m_Z = v1.z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0175::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        // The clock runs while m_Wait holds the bolt, but its end is tested only in ACCEL1. A bolt
        // held beyond LIFE_LIMIT1 therefore stays until it is released and goes after its first
        // step.
        m_time1 += dt;
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        m_AddZ = -BULLET_SPEED;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_time1 += dt;
    m_Z += dt * m_AddZ;
    // Its 5 s count from its entry, the time held for the wall included.
    if (m_time1 >= LIFE_LIMIT1)
        RemoveBullet();
}

Obj<GameObject> cChaseBullet0174::EntryDirect(const Obj<Transform>& parent, const Vector3& v1, float waitTime) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_C, eStageParamKind::BOSS_DECELERATION_C);
    ParentTo(parent);
    m_X = v1.x;
    m_Y = v1.y;
    m_Z = v1.z;
    m_time1 = 0;
    m_timeWait = waitTime;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // Its loop is the boss's sound; under another boss it runs silent.
    if (m_MakeMap != nullptr)
        if (auto* b = dynamic_cast<cBoss017Behaviour*>(m_MakeMap->GetBossBehaviour().Get()); b != nullptr)
            b->PlayAudio(b->SE_TORNADO_LOOP, m_Object);
    return m_Object;
}

void cChaseBullet0174::UpdateEnemy(float px, float pz) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_time1 += dt;
        // The tornado stands for m_timeWait, then aims at where the player is in this update. The
        // comparison is strict, so even a wait of 0 needs a frame with some time in it.
        if (m_time1 > m_timeWait) {
            // A travel time of 0 would divide by it: such a tornado reaches the lane in its next frame.
            const float travel = LIFE_LIMIT2 > 0 ? LIFE_LIMIT2 : std::max(dt, 1e-3f);
            // The speed is set once, to arrive after the travel time: a player 6 away in x and 30
            // in z, with 2 s to travel, gives 3 and 15 per second. It is not corrected if the
            // player moves.
            m_AddX = (px - m_X) / travel;
            m_AddZ = (pz - m_Z) / travel;
            m_State = AI::AI_STATE_ACCEL1;
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    m_time1 += dt;
    // m_time1 was not reset at the launch, so LIFE_LIMIT1 includes the wait. Until then the
    // tornado keeps its speed and runs on past the point it aimed at.
    if (m_time1 >= LIFE_LIMIT1)
        RemoveBullet(false);
}

// ---- the classes no behaviour fires ----

Obj<GameObject> cChaseBullet0171::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                              const Obj<cBoss017Behaviour>&) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0171::UpdateEnemy(float, float) {
    StepCountdownTwoStep(LIFE_SPAN);
}

// Adds no attack record of its own: Burst does that after the entry, since a plain burst and a
// reflected one need different records.
Obj<GameObject> cChaseBullet0177::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0177::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    // Slides toward lower z from the second update on. Burst sets BULLET_SPEED to 0 for a
    // reflected one, which then stands where it went off.
    m_Z -= dt * BULLET_SPEED;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

Obj<GameObject> cChaseBullet0176::EntryDirect(const Obj<Transform>& parent, const Vector3& v1) {
    if (!Begin())
        return AbortEntry("no template");
    StageCollision(m_MakeMap, m_Object);
    ParentTo(parent);
    m_Pos[0] = v1;
    // The same straight line as the sweep's, aimed once at entry. No record is added for the ball
    // here; this class tags its bursts.
    m_Pos[1] = Vector3(m_MakeMap != nullptr ? m_MakeMap->GetPlayerX() : 0, v1.y, cMakeMap::GetPlayerOffset() - 10);
    m_X = v1.x;
    m_Y = v1.y;
    m_Z = v1.z;
    m_time1 = 0;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

Vector3 cChaseBullet0176::GetPos(float rate) const {
    return LerpClamped(m_Pos, rate);
}

void cChaseBullet0176::Burst(bool reflected) {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBullet0177> burst = MakeRef<cChaseBullet0177>(m_MakeMap->gameObject());
    // Set before the burst's first move, so it never leaves the spot.
    if (reflected)
        burst->BULLET_SPEED = 0;
    const Obj<GameObject> o = burst->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z);
    // A failed entry adds nothing to the map and leaves m_Burst as it was.
    if (o == nullptr)
        return;
    if (reflected) {
        // At the boss the burst is the player's: the reflection record on the reflection layer (its deceleration
        // the record's own default).
        const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
        info->m_Kind = eStageParamKind::REFLECTION_BULLET;
        info->m_Level = 1;
        info->m_Speed = 1;
        m_MakeMap->SetCollisionLayer(o, 13, TavroEngine::RigidbodyInterpolation::Interpolate,
                                     TavroEngine::CollisionDetectionMode::Continuous);
    } else {
        TagAttackFromStage(eStageParamKind::BOSS_ATTACK_F, eStageParamKind::BOSS_DECELERATION_F, o);
    }
    m_MakeMap->AddBullets(burst);
    m_Burst = burst;
}

void cChaseBullet0176::UpdateEnemy(float px, float pz) {
    if (m_State == AI::AI_STATE_NONE)
        return;
    UpdateLockOn();
    const float dt = DeltaTime();
    const auto place = [this](const Vector3& p) {
        m_X = p.x;
        m_Y = p.y;
        m_Z = p.z;
    };
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_time1 += dt;
        place(GetPos(m_time1 / LIFE_LIMIT1));
        // Shows the lock-on mark once the ball has its first place on the line. A mark without a
        // handler for the message is no error.
        if (m_LockOnObj != nullptr)
            m_LockOnObj->SendMessage(System::String(u"SetVisible"), true,
                                     TavroEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        const float z0 = m_Z;
        m_time1 += dt;
        const float r = m_time1 / LIFE_LIMIT1;
        place(GetPos(r));
        // Tests whether this step passed the player's row, so a fast ball cannot jump over it:
        // from z 12 to 11.2 with the player at 11.5 counts as a hit if x differs by less than 1.
        // m_Bomb limits it to one burst.
        if (!m_Bomb && m_Z <= pz && pz < z0 && std::fabs(px - m_X) < 1) {
            m_Bomb = true;
            m_DelayCount = LIFE_LIMIT1A;
            if (m_Object != nullptr && m_MakeMap != nullptr)
                m_MakeMap->SetCollisionLayer(m_Object, 0, TavroEngine::RigidbodyInterpolation::Interpolate,
                                             TavroEngine::CollisionDetectionMode::Continuous);
            Burst(false);
        }
        // After the hit the ball flies on for LIFE_LIMIT1A, this frame's time already taken off,
        // and the end of the line is not tested meanwhile. A ball that missed goes at r = 1
        // without a burst.
        if (m_Bomb && m_DelayCount > 0) {
            m_DelayCount -= dt;
            if (m_DelayCount <= 0) {
                RemoveBullet(false);
                DestroyLockOn();
            }
        } else if (r >= 1) {
            RemoveBullet(false);
            DestroyLockOn();
        }
        return;
    }
    if (m_State != AI::AI_STATE_REFLECT1)
        return;
    const float before = m_time1;
    m_time1 += dt;
    place(GetPos(m_time1 / LIFE_LIMIT2));
    // Goes off once, in the frame that reaches the end of the way back. GetPos is clamped, so the
    // ball then rests on that point until LIFE_LIMIT2A.
    if (before < LIFE_LIMIT2 && m_time1 >= LIFE_LIMIT2)
        Burst(true);
    if (m_time1 >= LIFE_LIMIT2A)
        RemoveBullet(false);
}

void cChaseBullet0176::SetReflect(bool) {
    if (m_State == AI::AI_STATE_NONE)
        return;
    // ReflectBase can refuse, and then the ball keeps its state, clock and line. The bool argument
    // has no effect.
    if (!ReflectBase())
        return;
    m_State = AI::AI_STATE_REFLECT1;
    // The way back is a new flight: the clock restarts, and the line begins where the ball is now.
    // The new state also drops the hit test and any delay still running.
    m_time1 = 0;
    m_Pos[0] = Vector3(m_X, m_Y, m_Z);
    // Back to the boss; with no boss on the stage it bursts where it was hit.
    const Ref<cChaseEnemy> boss = m_MakeMap != nullptr ? m_MakeMap->GetBoss() : nullptr;
    // The boss's m_Z is relative to GetBossZ, so 40 and -3 give 37, and BOSS_Y lifts the aim above
    // its base. The point is taken once; a boss that moves on is not followed.
    m_Pos[1] = boss != nullptr ? Vector3(boss->m_X, boss->m_Y + BOSS_Y, m_MakeMap->GetBossZ() + boss->m_Z) : m_Pos[0];
    // Must happen here, since the reflected flight ends with RemoveBullet alone.
    DestroyLockOn();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0172)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0173)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0174)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0175)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0178)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0171)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0176)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0177)

} // namespace Tovrin1::Chase
