#include "game/chase/bullet/cChaseBulletBoss017.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

Obj<GameObject> cChaseBullet0174::EntryDirect(const Obj<Transform>& parent, const Vector3& v1, float waitTime) {
    if (!Begin())
        return AbortEntry("no template");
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
        if (m_time1 > m_timeWait) {
            // A travel time of 0 would divide by it: such a tornado reaches the lane in its next frame.
            const float travel = LIFE_LIMIT2 > 0 ? LIFE_LIMIT2 : std::max(dt, 1e-3f);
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
    if (m_time1 >= LIFE_LIMIT1)
        RemoveBullet(false);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0174)

} // namespace Tovrin1::Chase
