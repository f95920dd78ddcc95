/*
 * Enters a short launch flash under a parent transform and counts it down until its time runs out
 * or the race closes. UpdateEnemy does nothing until EntryDirect has made m_Object, and a null
 * m_Object afterwards marks the flash as finished.
 */
#include "game/chase/bullet/cChaseBulletE0581.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;

cChaseBulletE0581::cChaseBulletE0581(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    preload();
}

Obj<GameObject> cChaseBulletE0581::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // A missing prefab is only logged at this point; whether the entry goes on is decided by
    // Begin.
    if (m_EffOrg[0] == nullptr)
        Logger::error("Rush ShootOut Effect is null.");
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = eAIState::AI_STATE_APPEAR;
    // The member starts at 0, so the full time must be set before the first update.
    m_lifeTime = LIFE_TIME;
    return m_Object;
}

void cChaseBulletE0581::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    StepCountdownPlain(m_lifeTime);
    // The closing test comes after the countdown: a flash whose time ran out this step is already gone.
    if (m_Object != nullptr && m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0581)

} // namespace Tovrin1::Chase
