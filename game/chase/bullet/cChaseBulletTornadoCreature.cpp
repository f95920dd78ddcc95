/*
 * Drives a tornado that flies in a straight line, fades for a second and is then destroyed.
 * EntryDirect turns BULLET_DIRECTION from a direction into a velocity, which UpdateEnemy adds to
 * the position each frame. One timer, m_lifeTime, serves first the flight and then the fade. Once
 * destroyEffect has cleared m_Object, further updates return at once.
 */
#include "game/chase/bullet/cChaseBulletTornadoCreature.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;

Obj<GameObject> cChaseBulletE0801::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (m_EffOrg[0] == nullptr || m_EffOrg[1] == nullptr) {
        Logger::error("TornadeEffect is null.");
        return nullptr;
    }
    if (!Begin(1))
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_080_ATTACK2, SPEED_DECELERATION);
    // The destruction effect is created at its template's own position and rotation, then hung
    // under the tornado so that it moves along.
    const Obj<Transform> t = m_EffOrg[0]->transform();
    TavroEngine::Object::Instantiate(m_EffOrg[0], t->position(), t->rotation())
        ->transform()
        ->set_parent(m_Object->transform());
    ParentTo(parent);
    // The start point needs BULLET_DIRECTION while it is still unscaled, so this comes before the
    // speed is multiplied in. With x 0, direction 1, distance 2 and m_ScaleX 2, the tornado starts
    // at 1.
    m_X = x + TORNADE_APPEAR_DIST * BULLET_DIRECTION.x / m_ScaleX;
    m_Y = 0;
    m_Z = z + TORNADE_APPEAR_DIST * BULLET_DIRECTION.z / m_ScaleZ;
    GetObjControl();
    m_State = eAIState::AI_STATE_ACCEL1;
    m_lifeTime = LIFE_TIME;
    // Scaled in place, so the direction must be set afresh before another entry. Speed 6 with
    // m_ScaleX 2 turns direction 1 into 3 units a second.
    BULLET_DIRECTION.x *= BULLET_SPEED / m_ScaleX;
    BULLET_DIRECTION.z *= BULLET_SPEED / m_ScaleZ;
    return m_Object;
}

void cChaseBulletE0801::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    const float dt = DeltaTime();
    m_X += BULLET_DIRECTION.x * dt;
    m_Z += BULLET_DIRECTION.z * dt;
    m_lifeTime -= dt;
    // Flying (AI_STATE_ACCEL1), fading (AI01_STATE_ACCEL2), gone (AI01_STATE_ACCEL3).
    if (m_State == eAIState::AI01_STATE_ACCEL2) {
        if (m_lifeTime < 0) {
            m_State = eAIState::AI01_STATE_ACCEL3;
            destroyEffect();
        }
    } else if (m_State == eAIState::AI_STATE_ACCEL1) {
        // Only the edge ahead counts: a tornado heading right from -3 is not off the road until it
        // passes 2.
        const bool off = BULLET_DIRECTION.x > 0 ? m_X > ROAD_WIDTH : m_X < -ROAD_WIDTH;
        if (m_lifeTime < 0 || off) {
            m_State = eAIState::AI01_STATE_ACCEL2;
            fadeOutEffect();
            m_lifeTime = 1.0f;
        }
    }
    // This may follow a destroyEffect in the same update; the second call finds m_Object null and
    // does nothing.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        destroyEffect();
}

void cChaseBulletE0801::fadeOutEffect() {
    if (m_Object == nullptr)
        return;
    const auto all = m_Object->GetComponentsInChildren<Transform>(false);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"bomb"))
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
    // Like the "bomb" walk above, the fade and the silence reach the tornado's active parts only; a part switched
    // off in the prefab keeps its own state.
    const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
    const auto sources = m_Object->GetComponentsInChildren<TavroEngine::AudioSource>();
    for (int32_t i = 0; i < sources->Length(); ++i)
        (*sources)[i]->set_volume(0);
}

void cChaseBulletE0801::destroyEffect() {
    if (m_Object == nullptr)
        return;
    TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    m_ObjControl = nullptr;
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0801)

} // namespace Tovrin1::Chase
