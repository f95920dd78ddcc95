/*
 * Moves and ends the projectiles of two chase enemies: a homing fireball with its explosion flash,
 * an attack mark that follows its enemy, and a drain that sits on the player and then sends a
 * flight back to the caster. In the classes written out here EntryDirect makes the object in state
 * APPEAR, and UpdateEnemy takes it through ACCEL1 to RemoveBullet, with m_WaitCount timing each
 * phase. A projectile that sets off another constructs it on the stage's game object, calls its
 * EntryDirect and registers it only when that gave an object. m_ParentObj holds the caster, whose
 * behaviour supplies sounds, settings and the flight's target.
 */
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/bullet/cChaseBulletTimedImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy028.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"
#include "game/chase/enemybehaviours/mbChaseEnemy029.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/cAssist.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {
// Answers null for a null object too, so callers need one test for both a lost caster and a caster
// of another kind.
template <class B> Obj<B> BehaviourOn(const Obj<GameObject>& o) {
    return o != nullptr ? o->GetComponent<B>() : nullptr;
}
} // namespace

// ---- the homing fireball ----

cChaseBulletE0281::cChaseBulletE0281(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    // Both limits are read during updates, not here, so a value the firer writes after
    // construction still counts.
    LIFE_SPAN = 4.0f;
    WALL_LIMIT = 2.7f;
    preload();
}

Obj<GameObject> cChaseBulletE0281::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float speed,
                                               float scale) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    const Obj<GameObject> control = FindDeep(m_Object, System::String(u"control"));
    if (m_EffOrg[1] == nullptr || control == nullptr)
        return AbortEntry(m_EffOrg[1] == nullptr ? "no bomb template" : "no control child");
    const Obj<GameObject> bomb = TavroEngine::Object::Instantiate(m_EffOrg[1], m_EffOrg[1]->transform()->position(),
                                                                  m_EffOrg[1]->transform()->rotation());
    bomb->transform()->set_parent(control->transform());
    // The attack record goes on the bomb under the control child, not on m_Object.
    TagAttack(eStageParamKind::ENEMY_028_ATTACK3, SPEED_DECELERATION, bomb);
    m_Speed = speed;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    // Half the visual scale, compared with a distance in metres: a scale of 1.5 counts as near
    // within 0.75.
    m_Radius = scale * 0.5f;
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    // TargetOffset multiplies by these and UpdateEnemy divides by them, so they must be set before
    // the first update and must not be 0.
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
    return m_Object;
}

// Offset to the player in metres, so that lanes, height and course frames can be compared in one
// vector: 10 frames ahead become 3.0 in z. Needs m_MakeMap, and refreshes the m_Target fields on
// the way.
Vector3 cChaseBulletE0281::TargetOffset() {
    m_TargetX = m_MakeMap->GetPlayerX();
    m_TargetY = m_MakeMap->GetPlayerY();
    m_TargetZ = m_MakeMap->GetPlayerZ();
    return Vector3((m_TargetX - m_X) * BULLET_SCALE_X, m_TargetY - m_Y, (m_TargetZ - m_Z) * BULLET_SCALE_Z);
}

void cChaseBulletE0281::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr || m_Object == nullptr)
        return;
    const float dt = DeltaTime();
    // The first update only starts the life and takes a full aim at the player. Movement and the
    // limited turning begin with the second.
    if (m_State == AI::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        const Vector3 d = TargetOffset().normalized();
        m_AddX = d.x;
        m_AddY = d.y;
        m_AddZ = d.z;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const Vector3 d = TargetOffset();
    // Measured before this frame's move, so the near test below uses the position the fireball had
    // at the end of the last update.
    const float dist = d.magnitude();
    // The heading turns by at most dt * HORMING_RATE a frame, so a player who changes lanes
    // quickly can be overshot.
    const Vector3 dir =
        Vector3::RotateTowards(Vector3(m_AddX, m_AddY, m_AddZ), d.normalized(), dt * HORMING_RATE, 0).normalized();
    m_AddX = dir.x;
    m_AddY = dir.y;
    m_AddZ = dir.z;
    // The direction is in metres, so each step is converted back to lanes and frames. With speed
    // 6, dt 0.05 and m_AddZ 1, the step of 0.3 m moves m_Z by 1 frame.
    m_X += m_Speed * dt * m_AddX / BULLET_SCALE_X;
    m_Y += m_Speed * dt * m_AddY;
    m_Z += m_Speed * dt * m_AddZ / BULLET_SCALE_Z;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    const bool near = dist < m_Radius;
    const bool hit = near || m_hittedFire;
    // Tested before the hit, so a fireball whose life ends in the same frame as a near pass goes
    // without a flash.
    if (m_WaitCount <= 0) {
        RemoveBullet(false);
        return;
    }
    if (m_X >= -WALL_LIMIT && m_X <= WALL_LIMIT && !hit)
        return;
    // Beyond a wall without a near pass, or near while the player is shown hit: the explosion. Near while no hit
    // is shown, it flies on.
    if (m_MakeMap->get_DamageCameraCount() > 0 || !hit) {
        Explode(hit);
        RemoveBullet(false);
        return;
    }
    // Latches the near pass. From then on the wall limit no longer ends the flight: only the
    // damage camera, which brings the explosion, or the end of its life does.
    m_hittedFire = true;
}

// Must run before RemoveBullet, because it still needs the position, direction and caster.
void cChaseBulletE0281::Explode(bool hit) {
    float x = m_X;
    if (hit) {
        // The flash never shows beyond the player in the fireball's sideways direction of travel.
        const float px = m_MakeMap->GetPlayerX();
        // Moving right (m_AddX 0.4) at lane 1.3 with the player at 1.0, the flash is drawn at 1.0;
        // at lane 0.8 it stays at 0.8. A direction of exactly 0 is treated as moving left.
        if ((m_AddX > 0 && m_X > px) || (m_AddX <= 0 && m_X < px))
            x = px;
    }
    const Ref<cChaseBulletE0283> flash = MakeRef<cChaseBulletE0283>(m_MakeMap->gameObject());
    if (flash->EntryDirect(m_MakeMap->transform(), x, m_Y, m_Z) == nullptr)
        return;
    m_MakeMap->AddBullets(flash);
    if (const Obj<mbChaseEnemy028> beh = BehaviourOn<mbChaseEnemy028>(m_ParentObj); beh != nullptr)
        beh->PlayAudio(beh->SE_FIRE_HIT, nullptr);
}

// ---- the attack mark ----

Obj<GameObject> cChaseBulletE0291::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    // On failure FindControl has already destroyed the object, so null can be returned directly.
    if (!FindControl(true))
        return nullptr;
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_TIME1;
    return m_Object;
}

void cChaseBulletE0291::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    if (m_WaitCount > 0) {
        // A mark whose enemy is gone stays where it was.
        if (m_Parent != nullptr) {
            // Height is not followed; m_Y keeps the value given at entry.
            m_X = m_Parent->m_X;
            m_Z = m_Parent->m_Z;
        }
        m_WaitCount -= DeltaTime();
        if (m_WaitCount > 0)
            return;
    }
    // Reached only once the current phase has run out: the first time the fades are told to stop
    // and LIFE_TIME2 leaves them time to finish, the second time the mark is removed.
    if (m_State == AI::AI_STATE_APPEAR) {
        const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>();
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME2;
    } else if (m_State == AI::AI_STATE_ACCEL1) {
        RemoveBullet(false);
    }
}

// ---- the drain hit and the drained life ----

Obj<GameObject> cChaseBulletE0292::EntryDirect(const Obj<Transform>& parent, float, float, float) {
    // The position arguments are ignored: the effect takes the player's lane and row at a fixed
    // height.
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    if (m_MakeMap != nullptr) {
        m_X = m_MakeMap->GetPlayerX();
        m_Z = m_MakeMap->GetPlayerZ();
    }
    m_Y = 0.5f;
    // Only a drain of a winged caster hurts.
    if (const Obj<mbChaseEnemy029> beh = BehaviourOn<mbChaseEnemy029>(m_ParentObj); beh != nullptr)
        TagAttack(eStageParamKind::ENEMY_029_ATTACK1, beh->ATK01_DECELERATION);
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_TIME1;
    return m_Object;
}

void cChaseBulletE0292::UpdateEnemy(float, float) {
    if (m_Object == nullptr || m_MakeMap == nullptr)
        return;
    // Followed in both phases, so the flight below starts from where the player is at that moment.
    m_X = m_MakeMap->GetPlayerX();
    m_Z = m_MakeMap->GetPlayerZ();
    if (m_WaitCount > 0) {
        m_WaitCount -= DeltaTime();
        if (m_WaitCount > 0)
            return;
    }
    if (m_State == AI::AI_STATE_APPEAR) {
        if (const Obj<mbChaseEnemy029> beh = BehaviourOn<mbChaseEnemy029>(m_ParentObj); beh != nullptr) {
            const Ref<cChaseBulletE0293> flight = MakeRef<cChaseBulletE0293>(m_MakeMap->gameObject());
            // These three must be set before EntryDirect, which reads the caster and TARGET_Y for
            // the curve and LIFE_SPAN for the clock.
            flight->m_ParentObj = m_ParentObj;
            flight->LIFE_SPAN = LIFE_TIME3;
            flight->TARGET_Y = TARGET_Y;
            if (flight->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
                m_MakeMap->AddBullets(flight);
            // Read at the end of the first phase, after the attack has had its time to land. The
            // caster gets the value even when no flight could be made.
            if (const Obj<cChaseAttackInfo> cai = m_Object->GetComponent<cChaseAttackInfo>(); cai != nullptr)
                beh->m_AbsorpVal = int64_t(cai->m_LastDamage);
            beh->PlayAudio(beh->SE_BULLET, nullptr);
        }
        m_WaitCount = LIFE_TIME2;
        m_State = AI::AI_STATE_ACCEL1;
    } else if (m_State == AI::AI_STATE_ACCEL1) {
        RemoveBullet(false);
    }
}

Obj<GameObject> cChaseBulletE0293::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<mbChaseEnemy029> beh = BehaviourOn<mbChaseEnemy029>(m_ParentObj);
    if (beh == nullptr)
        return nullptr;
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_SplineStart = Vector3(x, y, z);
    m_SplineEnd = Vector3(beh->m_X, TARGET_Y + beh->m_Y, beh->m_Z);
    // The curve's middle point lies halfway, shifted sideways by up to 2 lanes at random and
    // raised by 5: heights 0.5 and 2.5 give 6.5. It is set once, while the end point keeps
    // following the caster.
    m_SplinePivot = (m_SplineStart + m_SplineEnd) * 0.5f;
    m_SplinePivot.x += 4.0f * TavroEngine::Random::value() - 2.0f;
    m_SplinePivot.y += 5.0f;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_SPAN;
    return m_Object;
}

void cChaseBulletE0293::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // A flight of no time has nothing to fly.
        if (LIFE_SPAN <= 0)
            RemoveBullet(false);
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    if (m_ParentObj != nullptr) {
        // Taken before the subtraction, so the first step is at 0 and the end is not quite
        // reached: a life of 1 with steps of 0.25 places it at 0, 0.25, 0.5 and 0.75, then removes
        // it. LIFE_SPAN is above 0 here because the first update removes any other flight.
        const float t = TavroEngine::Mathf::Clamp01(1.0f - m_WaitCount / LIFE_SPAN);
        const Obj<mbChaseEnemy029> beh = BehaviourOn<mbChaseEnemy029>(m_ParentObj);
        const cChaseEnemy* enemy = beh != nullptr ? beh->m_Enemy.Get() : nullptr;
        if (enemy == nullptr || enemy->m_HP <= 0) {
            // Clearing the link makes the test at the end remove the flight in this same frame
            // when the caster is dead or gone.
            m_ParentObj = nullptr;
        } else {
            m_SplineEnd = Vector3(beh->m_X, TARGET_Y + beh->m_Y, beh->m_Z);
            const Vector3 p = Duel::cAssist::CalcSpline2(m_SplineStart, m_SplinePivot, m_SplineEnd, t);
            m_X = p.x;
            m_Y = p.y;
            m_Z = p.z;
        }
    }
    if (m_WaitCount > 0)
        m_WaitCount -= DeltaTime();
    if (m_WaitCount <= 0 || m_ParentObj == nullptr)
        RemoveBullet(false);
}

// Explicit instantiations, so that the timed base's members for these three classes are emitted in
// this translation unit.
template class cChaseBulletTimedOf<cChaseBulletE0282>;
template class cChaseBulletTimedOf<cChaseBulletE0283>;
template class cChaseBulletTimedOf<cChaseBulletE0294>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0281)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0282)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0283)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0291)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0292)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0293)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0294)

} // namespace Tovrin1::Chase
