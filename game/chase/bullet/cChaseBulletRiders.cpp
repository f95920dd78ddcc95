#include "game/chase/bullet/cChaseBulletRiders.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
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
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return;
    }
    StepCountdownPlain(m_lifeTime);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0441)

} // namespace Tovrin1::Chase
