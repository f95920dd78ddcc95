/*
 * Runs the tornado from its entry to m_Z 0 and instantiates the whirlwind ring from the shared
 * shock-ring code. The tornado's entry starts a looping sound on boss 031 and works out the flight
 * time; its update moves it, lowers the boss's DistanceMin as the player comes closer, and stops
 * the sound at the end. The boss is the state shared with the rest of the attack, so both steps
 * look it up through the stage.
 */
#include "game/chase/bullet/cChaseBulletBoss031.h"

#include "game/chase/bullet/cChaseBulletShockImpl.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// The stage's boss when it is boss 031 (found anew in each update: the boss may be gone).
cBoss031Behaviour* StageBoss031(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss031Behaviour*>(beh.Get()) : nullptr;
}

} // namespace

Obj<GameObject> cChaseBullet0311::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    // Both refusals come before Begin, so a refused tornado has made no object and started no
    // sound.
    cBoss031Behaviour* b = StageBoss031(m_MakeMap);
    if (b == nullptr) {
        Logger::error("cChaseBullet0311: the stage's boss is not boss 31; not entered");
        return nullptr;
    }
    if (!(BULLET_SPEED > 0)) {
        Logger::error("cChaseBullet0311: a tornado speed of 0 or less never arrives; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    const auto cols = m_Object->GetComponentsInChildren<cChaseCollision>(true);
    // The search stops at the first child named "bomb"; with none, m_Bomb stays null and the
    // update skips the distance measure.
    for (int32_t i = 0; i < cols->Length() && m_Bomb == nullptr; ++i)
        if ((*cols)[i]->gameObject()->name() == u"bomb")
            m_Bomb = (*cols)[i]->gameObject();
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    b->PlayAudio(b->SE_TORNADE_LOOP, m_Object);
    m_AddZ = -BULLET_SPEED;
    // The timer is the travel time to m_Z 0: an entry at 20 with speed 5 lasts 4 seconds.
    m_WaitCount = m_Z / BULLET_SPEED;
    return m_Object;
}

void cChaseBullet0311::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z += dt * m_AddZ;
    if (!(m_WaitCount > 0))
        return;
    m_WaitCount -= dt;
    cBoss031Behaviour* b = StageBoss031(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        const Obj<TavroEngine::Collider> col =
            m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
        // The distance is measured just while the bomb's collider is on, and it can only shrink. A
        // value of 0 closes the measure.
        if (col != nullptr && col->enabled() && !mm.get_PlayerInvincible() && b->get_DistanceMin() > 0) {
            const float d = PlayerDistance();
            if (d < b->get_DistanceMin())
                b->set_DistanceMin(d);
        }
        // This comes after the measure so that a hit or a barrier overrides any distance stored in
        // the same update.
        if (mm.get_DamageCameraCount() > 0)
            b->set_DistanceMin(0);
        else if (mm.get_BarrierWaitCount() > 0)
            b->set_DistanceMin(0);
    }
    if (m_WaitCount < 0) {
        if (b != nullptr)
            b->StopAudio(b->SE_TORNADE_LOOP);
        m_WaitCount = 0;
        RemoveBullet();
    }
}

template class cChaseBulletShockRingOf<cChaseBullet0312, cBoss031Behaviour, 2>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0311)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0312)

} // namespace Tovrin1::Chase
