/*
 * Moves the projectiles of boss 015 along the course and makes the fire that two of them leave
 * behind. An EntryDirect goes through the shared Spawn, which puts the bullet in place and leaves
 * it in APPEAR. The first UpdateEnemy, or for 0151, 0154 and 0157 the first with m_Wait clear,
 * sets speeds and life and switches to ACCEL1 without moving. Later updates step the position by
 * the frame time until a count, a z limit or a height ends the bullet. Children come from
 * SpawnChild, which hands them to the map's bullet list, and sounds pass through PlayBossSe.
 */
#include "game/chase/bullet/cChaseBulletBoss015.h"

#include "game/chase/runtime/cChaseAudioClip.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss015Behaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// ---- the shared shape ----

template <class T>
Obj<GameObject> cChaseBullet015Of<T>::Spawn(const Obj<Transform>& parent, float x, float y, float z) {
    // A failed Begin stops here, before record, parent, place or state are touched. The entries
    // that do more after Spawn test its null for this reason.
    if (!this->Begin())
        return this->AbortEntry("no template");
    // Settled at compile time per class. 0154 and 0155 skip it; a wall gets its record from
    // whoever spawns it, as 0154 does below.
    if constexpr (T::kTagged)
        this->TagAttackFromStage(T::kKind, T::kDecel);
    this->ParentTo(parent);
    this->m_X = x;
    // With kRaiseY at 0.5, a fire point or wall entered at y 0 stands at 0.5.
    this->m_Y = y + T::kRaiseY;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    m_ScaleCount = T::BULLET_SCALE_WAIT;
    return this->m_Object;
}

template <class T> Obj<cBoss015Behaviour> cChaseBullet015Of<T>::Boss() const {
    return this->m_MakeMap != nullptr ? this->m_MakeMap->GetBossBehaviour().template As<cBoss015Behaviour>()
                                      : Obj<cBoss015Behaviour>();
}

template <class T>
void cChaseBullet015Of<T>::PlayBossSe(const System::String cBoss015Behaviour::*se, const Obj<GameObject>& at) const {
    // The member pointer is read only once the boss is found, so callers can name a sound without
    // testing which boss is on the stage.
    if (const Obj<cBoss015Behaviour> b = Boss(); b != nullptr)
        b->PlayAudio((*b).*se, at);
}

namespace {

// A child projectile of boss 015 at (x, 0, z) on the stage; registered when it entered.
template <class C> Ref<C> SpawnChild(cChaseEnemy& from, float x, float z, Obj<GameObject>& object) {
    // The child is built on the map's object and parented to the map's transform, not to the
    // projectile, so it does not hang on the object of the bullet that made it. The caller's
    // m_MakeMap must be set.
    const Ref<C> child = MakeRef<C>(from.m_MakeMap->gameObject());
    object = child->EntryDirect(from.m_MakeMap->transform(), x, 0, z);
    if (object != nullptr)
        from.m_MakeMap->AddBullets(child);
    return child;
}

} // namespace

// ---- 0151, the aimed shot ----

Obj<GameObject> cChaseBullet0151::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle,
                                              const Obj<cBoss015Behaviour>&) {
    if (Spawn(parent, x, y, z) == nullptr)
        return nullptr;
    // Degrees to radians: 90 becomes about 1.571.
    m_Angle = angle * 0.017453292f;
    LookAtPlayer();
    return m_Object;
}

void cChaseBullet0151::LookAtPlayer() { TurnToPlayer(m_BulletTrans); }

void cChaseBullet0151::SmokeEnabled(bool val) { SetSmokeEmission(val); }

void cChaseBullet0151::UpdateEnemy(float px, float pz) {
    const float dt = DeltaTime();
    if (m_BulletTrans != nullptr && m_ScaleCount > 0)
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
    if (m_State == AI::AI_STATE_APPEAR) {
        // While m_Wait holds the shot it keeps turning to the player. The aim itself is taken from
        // px and pz in the update that releases it, not at entry.
        LookAtPlayer();
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        // Speed is the gap times BULLET_SPEED, so the flight time does not depend on distance. At
        // 1.5, a z gap of -12 gives -18 per second and closes in 0.667 s; the height reaches 0.5
        // in the same time.
        const float dx = (px - m_X) * BULLET_SPEED, dz = (pz - m_Z) * BULLET_SPEED;
        m_AddX = dx;
        m_AddY = (0.5f - m_Y) * BULLET_SPEED;
        m_AddZ = dz;
        if (m_Angle != 0) {
            const float s = std::sin(m_Angle), c = std::cos(m_Angle);
            m_AddZ = dz * c - dx * s;
            m_AddX = dz * s + dx * c;
        }
        // The time needed to close the gap plus half a second of flight beyond it: 0.667 + 0.5 =
        // 1.167 s at speed 1.5.
        m_WaitCount = 1.0f / BULLET_SPEED + 0.5f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_Y += dt * m_AddY;
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- 0152, the fire point ----

Obj<GameObject> cChaseBullet0152::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (Spawn(parent, x, y, z) == nullptr)
        return nullptr;
    PlayBossSe(&cBoss015Behaviour::SE_FIREBALL_HIT, m_Object);
    PlayBossSe(&cBoss015Behaviour::SE_FIREPILLAR, m_Object);
    return m_Object;
}

void cChaseBullet0152::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_BulletTrans != nullptr && m_ScaleCount > 0)
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        // Runs toward lower z at 40 per second. Started at z 100 it passes LIMIT_Z after 90 / 40 =
        // 2.25 s, well before the 5.1 s life is over.
        m_AddZ = -BULLET_SPEED;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_Z += dt * m_AddZ;
    // CountDown stands first in the test so that it runs in every frame; the z limit is looked at
    // only while life remains.
    if (m_WaitCount > 0 && (CountDown(m_WaitCount, dt) || m_Z < LIMIT_Z))
        RemoveBullet();
}

// ---- 0153, the dash wave ----

Obj<GameObject> cChaseBullet0153::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return Spawn(parent, x, y, z);
}

void cChaseBullet0153::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    // BULLET_SPEED is read in each frame, so a change takes effect in flight. There is no z limit:
    // the wave covers 15 * 5 = 75 and ends by time.
    m_Z -= dt * BULLET_SPEED;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- 0154, the falling fireball ----

Obj<GameObject> cChaseBullet0154::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return Spawn(parent, x, y, z);
}

void cChaseBullet0154::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        // m_AddY is a downward speed here, since the step subtracts it. Gravity adds to it after
        // the move: with a frame of 0.1 s the ball drops 0.5, then falls at 5.5 per second.
        m_AddY = BULLET_SPEED_Y;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float h = m_Y;
    m_Y -= dt * m_AddY;
    m_AddY += dt * BULLET_GRAVITY;
    // Comparing the heights before and after the step catches the crossing in whichever frame it
    // falls. As the ball only sinks, this is true once at most, and never for a ball entered below
    // BOMB_Y.
    if (m_Y < BOMB_Y && h >= BOMB_Y) {
        Obj<GameObject> object;
        SpawnChild<cChaseBullet0155>(*this, m_X, m_Z, object);
        if (object != nullptr) {
            ++m_Walls;
            // Tagged after the entry because the record goes on the wall's own object, which does
            // not exist before.
            TagAttackFromStage(eStageParamKind::BOSS_ATTACK_C, eStageParamKind::BOSS_DECELERATION_C, object);
            PlayBossSe(&cBoss015Behaviour::SE_FIREBALL_HIT, object);
            PlayBossSe(&cBoss015Behaviour::SE_FIREWALL_LOOP, object);
        }
    }
    if (m_Y < LIMIT_Y)
        RemoveBullet();
}

// ---- 0155, the fire wall ----

Obj<GameObject> cChaseBullet0155::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return Spawn(parent, x, y, z);
}

void cChaseBullet0155::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        // BULLET_SPEED is 0 from the constructor, so the z step below leaves the wall in place
        // unless a spawner sets another speed before the first update.
        m_AddZ = BULLET_SPEED;
        m_WaitCount = LIFE_SPAN;
        m_SeCount = LIFE_SE;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_Z += dt * m_AddZ;
    if (m_SeCount > 0) {
        m_SeCount -= dt;
        // The wall's looping sounds stop once, its fire burning on silent.
        if (m_SeCount < 0)
            cChaseAudioClip::StopAudio(System::String(cChaseAudioClip::SE_LOOP_ALL), m_Object);
    }
    // The z limit holds for a standing wall too: one placed below 10 is removed in its first
    // update after arming.
    if (m_WaitCount > 0 && (CountDown(m_WaitCount, dt) || m_Z < LIMIT_Z))
        RemoveBullet();
}

// ---- 0156, the rising mark ----

Obj<GameObject> cChaseBullet0156::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return Spawn(parent, x, y, z);
}

void cChaseBullet0156::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        // The first update only arms the life; the mark never moves, and m_WaitCount alone ends
        // it.
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1 && m_WaitCount > 0 && CountDown(m_WaitCount, DeltaTime()))
        RemoveBullet();
}

// ---- 0157, the big fireball ----

Obj<GameObject> cChaseBullet0157::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle,
                                              float speedX, float speedY) {
    if (Spawn(parent, x, y, z) == nullptr)
        return nullptr;
    m_Angle = angle * 0.017453292f;
    m_SpeedX = speedX;
    m_SpeedY = speedY;
    return m_Object;
}

void cChaseBullet0157::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_BulletTrans != nullptr && m_ScaleCount > 0)
        m_ScaleCount = std::max(m_ScaleCount - dt, 0.0f);
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        m_AddY = m_SpeedY;
        // m_SpeedX is the speed down the course, so it goes into z with a minus sign. An angle
        // turns it without changing its length: speed 2 at 30 degrees gives z -1.732 and x -1.
        m_AddZ = -m_SpeedX;
        if (m_Angle != 0) {
            m_AddZ = -m_SpeedX * std::cos(m_Angle);
            m_AddX = -m_SpeedX * std::sin(m_Angle);
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float h = m_Y;
    // The two ground axes are stretched by different factors, 5 for x and 10 for z, so the path on
    // the stage is steeper than m_Angle. The example above moves -5 in x and -17.3 in z per
    // second.
    m_X += dt * m_AddX * BULLET_SCALE_X;
    m_Y += dt * m_AddY;
    m_Z += dt * m_AddZ * BULLET_SCALE_Z;
    m_AddY -= dt * GRAVITY;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // True only on the way down, so a ball that starts below 2 and rises through it leaves its
    // fire point when it comes back. The fire point tags itself in Spawn and needs no record from
    // here.
    if (h >= EARTH_Y1 && m_Y < EARTH_Y1) {
        PlayBossSe(&cBoss015Behaviour::SE_FIREBALL_HIT, m_Object);
        SpawnChild<cChaseBullet0152>(*this, m_X, m_Z, m_SpawnObj);
    }
    // The ball sinks on to -2.5 after leaving the fire point. Its object is destroyed directly
    // here, and state NONE makes later updates return early.
    if (m_Y < EARTH_Y2) {
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_State = AI::AI_STATE_NONE;
    }
}

// The template's members are defined in this file, so these instantiations are what other files
// link against. A bullet that uses the template from elsewhere needs its line here.
template class cChaseBullet015Of<cChaseBullet0151>;
template class cChaseBullet015Of<cChaseBullet0152>;
template class cChaseBullet015Of<cChaseBullet0153>;
template class cChaseBullet015Of<cChaseBullet0154>;
template class cChaseBullet015Of<cChaseBullet0155>;
template class cChaseBullet015Of<cChaseBullet0156>;
template class cChaseBullet015Of<cChaseBullet0157>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0151)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0152)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0153)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0154)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0155)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0156)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0157)

} // namespace Tovrin1::Chase
