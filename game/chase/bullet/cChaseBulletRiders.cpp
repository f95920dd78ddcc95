/*
 * Runs a plain timed effect and enemy 046's fireball. The fireball takes a bomb instance under its
 * control child, aims once on its first update and then flies straight, testing each step for the
 * player, the road's sides, the row limit and its life. A hit on the player is remembered until
 * the stage's damage camera count is positive; then a flash with sound replaces the ball.
 */
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/bullet/cChaseBulletTimedImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemybehaviours/mbChaseEnemy046.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

Obj<TavroEngine::GameObject> cChaseBulletE0441::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                                            float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_lifeTime = LIFE_TIME;
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletE0441::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    // When the race is closing the effect is destroyed at once instead of running out its time.
    // Clearing m_Object makes later updates stop at the check above.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return;
    }
    StepCountdownPlain(m_lifeTime);
}

// ---- 046's fireballs ----

cChaseBulletE0461::cChaseBulletE0461(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
    LIFE_SPAN = 4.0f;
    WALL_LIMIT = 2.7f;
    preload();
}

Obj<TavroEngine::GameObject> cChaseBulletE0461::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                                            float z, float speed, float scale) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    const Obj<TavroEngine::GameObject> control = FindDeep(m_Object, System::String(u"control"));
    // Both parts are checked before the bomb is created, since it is copied from the second
    // template and hung under the control child.
    if (m_EffOrg[1] == nullptr || control == nullptr)
        return AbortEntry(m_EffOrg[1] == nullptr ? "no bomb template" : "no control child");
    const Obj<TavroEngine::Transform> bt = m_EffOrg[1]->transform();
    const Obj<TavroEngine::GameObject> bomb =
        TavroEngine::Object::Instantiate(m_EffOrg[1], bt->position(), bt->rotation());
    bomb->transform()->set_parent(control->transform());
    // The bomb is passed along with the attack record, so it has to exist by this point.
    TagAttack(eStageParamKind::ENEMY_046_ATTACK3, SPEED_DECELERATION, bomb);
    m_Speed = speed;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    // The hit radius is half the visual scale: a ball of scale 1.2 hits within 0.6.
    m_Radius = scale * 0.5f;
    ScaleControl(scale);
    m_State = eAIState::AI_STATE_APPEAR;
    // Both scales must be set before the first update, because aiming multiplies by them and
    // movement divides by them.
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
    return m_Object;
}

// Refreshes the stored target and returns the offset to the player in weighted units, where a z
// gap of 2 counts as 0.6. It needs a stage, which UpdateEnemy checks first.
TavroEngine::Vector3 cChaseBulletE0461::TargetOffset() {
    m_TargetX = m_MakeMap->GetPlayerX();
    m_TargetY = m_MakeMap->GetPlayerY();
    m_TargetZ = m_MakeMap->GetPlayerZ();
    return TavroEngine::Vector3((m_TargetX - m_X) * BULLET_SCALE_X, m_TargetY - m_Y,
                                (m_TargetZ - m_Z) * BULLET_SCALE_Z);
}

void cChaseBulletE0461::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr || m_Object == nullptr)
        return;
    const float dt = DeltaTime();
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = eAIState::AI_STATE_ACCEL1;
        // Aimed once, then turned by the fan's angle; the direction never changes afterwards.
        const TavroEngine::Vector3 d = TavroEngine::Quaternion::Euler(0, BULLET_ANGLE, 0) * TargetOffset().normalized();
        m_AddX = d.x;
        m_AddY = d.y;
        m_AddZ = d.z;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    // Dividing undoes the weighting of the aim. Flying straight down the course at speed 3, the
    // ball covers 3 / 0.3 = 10 units of z per second.
    m_X += m_Speed * dt * m_AddX / BULLET_SCALE_X;
    m_Y += m_Speed * dt * m_AddY;
    m_Z += m_Speed * dt * m_AddZ / BULLET_SCALE_Z;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // The distance uses the player's current place, not the one aimed at, and an invincible player
    // is never newly touched.
    const bool near = TargetOffset().magnitude() < m_Radius && !m_MakeMap->m_PlayerInvincible;
    if (m_Z < Z_LIMIT) {
        RemoveBullet(false);
        return;
    }
    const bool hit = near || m_hittedFire;
    // The call comes last because it spawns the flash, so it must run only when the ball has
    // really touched something and has life left. When it returns false the ball flies on and
    // tries again next update.
    if ((m_X < -WALL_LIMIT || m_X > WALL_LIMIT || hit) && m_WaitCount > 0 && hitFireForPlayerOrWall(hit)) {
        RemoveBullet(false);
        return;
    }
    if (m_WaitCount <= 0) {
        RemoveBullet(false);
        return;
    }
    // Latches the touch, so the hit still counts if the ball has left the radius by the time the
    // damage shows. The row limit and the life clock can still end it without a flash.
    m_hittedFire = m_hittedFire || hit;
}

bool cChaseBulletE0461::hitFireForPlayerOrWall(bool hit) {
    // False means not yet: a player hit waits until the damage camera count is above 0. Wall hits
    // skip this wait.
    if (hit && m_MakeMap->get_DamageCameraCount() <= 0)
        return false;
    float x = m_X;
    if (hit) {
        const float px = m_MakeMap->GetPlayerX();
        // A ball that flew past the player while waiting gets its flash pulled back to the player.
        // Moving right at x 0.8 with the player at 0.5, the flash appears at 0.5; a ball still
        // short of the player keeps its own x.
        if ((m_AddX > 0 && m_X > px) || (m_AddX <= 0 && m_X < px))
            x = px;
    }
    const Ref<cChaseBulletE0463> flash = MakeRef<cChaseBulletE0463>(m_MakeMap->gameObject());
    const Obj<TavroEngine::GameObject> o = flash->EntryDirect(m_MakeMap->transform(), x, m_Y, m_Z);
    // The ball is spent even if the flash could not be created, so the caller still removes it.
    if (o == nullptr)
        return true;
    m_MakeMap->AddBullets(flash);
    if (const Obj<mbChaseEnemy046> beh =
            m_ParentObj != nullptr ? m_ParentObj->GetComponent<mbChaseEnemy046>() : nullptr;
        beh != nullptr) {
        // On the player at full volume, on a wall at the behaviour's wall-hit volume.
        if (hit)
            beh->PlayAudio(beh->SE_FIRE_HIT, o);
        else
            beh->PlayAudioSmall(beh->SE_FIRE_HIT, o);
    }
    return true;
}

template class cChaseBulletTimedOf<cChaseBulletE0462>;
template class cChaseBulletTimedOf<cChaseBulletE0463>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0441)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0461)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0462)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0463)

} // namespace Tovrin1::Chase
