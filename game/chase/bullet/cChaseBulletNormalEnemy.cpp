/*
 * Moves the aimed thunder ball, the warp ice and the falling fire, and instantiates the timed
 * effects whose bodies come from the included Impl header. Each entry places the object and sets
 * the appear state. For the thunder ball and the fire, the first update only fixes the direction
 * and starts the life clock, so movement begins one update later; the warp ice leaves its flight
 * to the shared aimed step.
 */
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/bullet/cChaseBulletTimedImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

// ---- the thunder ball ----

cChaseBulletE0011::cChaseBulletE0011(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    LIFE_SPAN = 5.0f;
    WALL_LIMIT = 2.7f;
    preload();
}

// The y argument is unused: the ball flies at a fixed height of 1.
Obj<GameObject> cChaseBulletE0011::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float speed,
                                               float scale) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    TagAttack(eStageParamKind::ENEMY_001_ATTACK1, SPEED_DECELERATION);
    m_X = x;
    m_Y = 1.0f;
    m_Z = z;
    m_Speed = speed;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletE0011::UpdateEnemy(float px, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        if (m_MakeMap != nullptr) {
            m_TargetX = m_MakeMap->GetPlayerX();
            m_TargetZ = m_MakeMap->GetPlayerZ();
        }
        // The direction is normalised in scaled course units, with z carried in the vector's y. An
        // offset of 3 across and -40 along becomes (0.6, -0.8), already of length 1.
        const Vector3 d = Vector3((px - m_X) / BULLET_SCALE_X, (m_TargetZ - m_Z) / BULLET_SCALE_Z, 0).normalized();
        m_AddX = d.x;
        m_AddZ = d.y;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    // The scales are multiplied back in, so the example above moves 3 across and -40 along per
    // second at speed 1. Both scales must match those used when aiming, or the ball misses.
    m_X += m_Speed * dt * m_AddX * BULLET_SCALE_X;
    m_Z += m_Speed * dt * m_AddZ * BULLET_SCALE_Z;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // The limit is strict and checks x alone: a ball at exactly 2.7 flies on, and one that has
    // passed the player lives until its clock runs out.
    if (m_WaitCount <= 0 || m_X > WALL_LIMIT || m_X < -WALL_LIMIT)
        RemoveBullet(false);
}

// ---- the warp ice bullet ----

cChaseBulletE0222::cChaseBulletE0222(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    LIFE_SPAN = 5.0f;
    WALL_LIMIT = 2.7f;
    preload();
}

Obj<GameObject> cChaseBulletE0222::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float speed,
                                               float scale) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    TagAttack(eStageParamKind::ENEMY_022_ATTACK1, SPEED_DECELERATION);
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Speed = speed;
    // StepAimedShot gets no speed argument, so the speed is stored on the object under both names;
    // keep the two equal.
    BULLET_SPEED = speed;
    SetCollisionSingleHit(true);
    if (!FindControl(true))
        return nullptr;
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletE0222::UpdateEnemy(float, float) {
    // The callback spawns the shatter effect at the bullet's current position. The effect joins
    // the stage's list only if its entry succeeded, and without a stage nothing is spawned.
    StepAimedShot([this] {
        if (m_MakeMap == nullptr)
            return;
        const Ref<cChaseBulletE0223> hit = MakeRef<cChaseBulletE0223>(m_MakeMap->gameObject());
        if (hit->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
            m_MakeMap->AddBullets(hit);
    });
}

// ---- falling fire ----

template <class T>
Obj<GameObject> cChaseBulletFallingFireOf<T>::Enter(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->ParentTo(parent);
    this->TagAttack(T::kAttack, this->SPEED_DECELERATION);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletFallingFireOf<T>::UpdateEnemy(float, float) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        const float s = this->BULLET_SPEED;
        this->m_AddZ = -s;
        // From the player's own row there is no distance to cover sideways: the fire falls straight.
        const float gap = this->m_Z - cMakeMap::GetPlayerOffset();
        const float px = this->m_MakeMap != nullptr ? this->m_MakeMap->GetPlayerX() : 0.0f;
        // The sideways speed is the lateral distance divided by the time to reach the player's
        // row. From x 2 with the player at 0, a gap of 40 and speed 10, the trip takes 4 seconds,
        // so AddX is -0.5. The player's lane is read once, so later moves are not followed.
        this->m_AddX = gap != 0 ? (px - this->m_X) * s / gap : 0.0f;
        this->m_WaitCount = this->LIFE_SPAN;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = this->DeltaTime();
    // The clamp stops the sinking at TOP_Y even on a long frame. From 3.1 this takes 1 second;
    // fire that starts at or below TOP_Y keeps its height.
    if (this->m_Y > TOP_Y)
        this->m_Y = std::max(this->m_Y - BULLET_SPEEDY * dt, TOP_Y);
    this->m_X += dt * this->m_AddX;
    this->m_Z += dt * this->m_AddZ;
    if (this->m_WaitCount > 0 && this->CountDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

// The bodies of Enter and UpdateEnemy exist only in this unit, so a new falling fire class needs
// its own line here to link.
template class cChaseBulletFallingFireOf<cChaseBulletE0111>;
template class cChaseBulletFallingFireOf<cChaseBulletE0143>;
template class cChaseBulletTimedOf<cChaseBulletE0041>;
template class cChaseBulletTimedOf<cChaseBulletE0042>;
template class cChaseBulletTimedOf<cChaseBulletE0141>;
template class cChaseBulletTimedOf<cChaseBulletE0142>;
template class cChaseBulletTimedOf<cChaseBulletE0144>;
template class cChaseBulletTimedOf<cChaseBulletE0145>;
template class cChaseBulletTimedOf<cChaseBulletE0221>;
template class cChaseBulletTimedOf<cChaseBulletE0223>;
template class cChaseBulletTimedOf<cChaseBulletE0224>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0011)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0041)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0042)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0111)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0141)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0142)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0143)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0144)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0145)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0221)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0222)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0223)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0224)

} // namespace Tovrin1::Chase
