/*
 * Moves the ring nodes and thunder pillars of boss 023 and measures how close they come to the
 * player. Both kinds write straight into the boss's single m_DistanceMin, so it holds the closest
 * approach across all of them, and 0, set while the damage camera or barrier counter runs, blocks
 * further measuring. A ring node flies out along its entry angle and forms a beam whose far end is
 * the node in m_Target. A pillar runs down the road until its time or its z limit ends it.
 */
#include "game/chase/bullet/cChaseBulletBoss023.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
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

cBoss023Behaviour* StageBoss023(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss023Behaviour*>(beh.Get()) : nullptr;
}

// Takes the first child named exactly "bomb" as the point to measure from. Without one the bullet
// still flies and expires, but measures no distance.
Obj<GameObject> FindBomb(const Obj<GameObject>& root) {
    const auto all = root->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == u"bomb")
            return (*all)[i]->gameObject();
    return nullptr;
}

} // namespace

// ---- ring node ----

float cChaseBullet0232::BeamDistance(const Vector3& p, float length) {
    // The beam runs along +z of the emitter from 0 to length, and height is ignored. For length 2,
    // a player at (0.4, 1) is 0.4 away and one at (3, 6) is sqrt(9 + 16) = 5 from the far end. A z
    // of 0 or less gives -1, which the caller skips.
    if (!(p.z > 0))
        return -1.0f;
    return p.z > length ? std::sqrt(p.x * p.x + (p.z - length) * (p.z - length)) : std::fabs(p.x);
}

Obj<GameObject> cChaseBullet0232::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    // It reads boss 023's closest approach every frame: under another boss it does not enter.
    if (StageBoss023(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0232: the stage's boss is not boss 23; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    ParentTo(parent);
    m_Angle = angle * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_Emitter = FindBomb(m_Object);
    m_ChaseResize = m_Object->GetComponentInChildren<mbChaseResize>();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0232::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // Angle 0 heads down the road toward -z and 90 degrees toward -x; m_Angle is already in
        // radians.
        m_AddX = -std::sin(m_Angle);
        m_AddZ = -std::cos(m_Angle);
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX * BULLET_SCALE_X * BULLET_SPEED;
    // The node sinks at five times its speed and the max holds it at LAND_Y once it gets there.
    m_Y = std::max(m_Y - dt * BULLET_SPEED * 5.0f, LAND_Y);
    m_Z += dt * m_AddZ * BULLET_SCALE_Z * BULLET_SPEED;
    if (m_WaitCount <= 0)
        return;
    cBoss023Behaviour* b = StageBoss023(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        // Done before the measuring and the dodge, both of which need a value above 0, so neither
        // can undo a hit in this frame.
        if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
            b->m_DistanceMin = 0;
        if (!m_SemiAuto) {
            const Obj<GameObject> player = mm.GetPlayer();
            // A jumping player is above the beam, so no distance is taken until the jump ends.
            if (m_Emitter != nullptr && m_ChaseResize != nullptr && m_ChaseResize->m_Target != nullptr &&
                player != nullptr && b->m_DistanceMin > 0 && !mm.IsJumping()) {
                const Vector3 p = m_Emitter->transform()->InverseTransformPoint(player->transform()->position());
                const float r = (m_ChaseResize->m_Target->transform()->position() -
                                 m_ChaseResize->gameObject()->transform()->position())
                                    .magnitude();
                const float d = BeamDistance(p, r);
                if (d >= 0 && d < b->m_DistanceMin)
                    b->m_DistanceMin = d;
            }
            if (b->m_DistanceMin > 0 && mm.IsJumping() && mm.get_InputSemiAuto()) {
                // The jump counts as a dodge and wipes the shared minimum, including what other
                // nodes measured. The flag then stops this node's measuring, while the others may
                // lower the value again.
                b->m_DistanceMin = LARGE_NUM;
                m_SemiAuto = true;
            }
        }
    }
    if (CountDown(m_WaitCount, dt) && m_WaitCount < 0) {
        RemoveBullet();
        return;
    }
    // A beam whose two ends have left the road on the same side vanishes.
    Ref<System::Object> keep;
    // keep holds the next node alive during the comparison. With a limit of 3, ends at -3.2 and
    // -3.5 hide the beam, but -3.2 and 3.2 do not, as it still crosses the road. Only the object
    // is hidden; the timer goes on to the removal.
    const cChaseBullet0232* next = m_Target.Lock(keep);
    if (next != nullptr && m_Object != nullptr &&
        ((m_X < -WALL_LIMIT && next->m_X < -WALL_LIMIT) || (m_X > WALL_LIMIT && next->m_X > WALL_LIMIT)))
        m_Object->SetActive(false);
}

// ---- thunder pillar ----

Obj<GameObject> cChaseBullet0233::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (StageBoss023(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0233: the stage's boss is not boss 23; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_Emitter = FindBomb(m_Object);
    m_Object->AddComponent<cChaseEnemyInfo>()->m_Enemy = this;
    m_HP = 100000000;
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0233::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z -= dt * BULLET_SPEED;
    if (m_WaitCount <= 0)
        return;
    // Looked up again each frame, so a pillar whose boss is gone skips the measuring but still
    // moves and expires.
    cBoss023Behaviour* b = StageBoss023(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        if (mm.get_DamageCameraCount() > 0)
            b->m_DistanceMin = 0;
        else if (mm.get_BarrierWaitCount() > 0)
            b->m_DistanceMin = 0;
        const Obj<GameObject> player = mm.GetPlayer();
        if (m_Emitter != nullptr && player != nullptr && b->m_DistanceMin > 0) {
            const Vector3 p = m_Emitter->transform()->InverseTransformPoint(player->transform()->position());
            // Flat distance in the emitter's own axes, so (3, 4) gives 5 whatever the height;
            // jumping does not pause it here.
            const float d = std::sqrt(p.x * p.x + p.z * p.z);
            if (d < b->m_DistanceMin)
                b->m_DistanceMin = d;
        }
    }
    // Emptying the timer lets the subtraction below take it under 0, so the pillar goes in this
    // frame without a second removal path.
    if (m_Z < LIMIT_OFS_Z)
        m_WaitCount = 0;
    m_WaitCount -= dt;
    if (m_WaitCount < 0) {
        m_WaitCount = 0;
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0232)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0233)

} // namespace Tovrin1::Chase
