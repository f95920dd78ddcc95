#include "game/chase/bullet/cChaseBulletBoss031.h"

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
        if (col != nullptr && col->enabled() && !mm.get_PlayerInvincible() && b->get_DistanceMin() > 0) {
            const float lane = cMakeMap::GetLaneSize();
            const float dx = lane * mm.GetPlayerX() - lane * m_X;
            const float dy = mm.GetPlayerY() - m_Y;
            const float dz = mm.GetPlayerZ() * 0.3f - m_Z * 0.3f;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d < b->get_DistanceMin())
                b->set_DistanceMin(d);
        }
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

float cChaseBullet0312::RingDistance(float dx, float dy, float dz, float radius) {
    return std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - radius);
}

Obj<GameObject> cChaseBullet0312::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float speed) {
    if (StageBoss031(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0312: the stage's boss is not boss 31; not entered");
        return nullptr;
    }
    if (!(speed > 0)) {
        Logger::error("cChaseBullet0312: a ring speed of 0 or less has no life; not entered");
        return nullptr;
    }
    if (!Begin(0))
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    const auto ps = m_Object->GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
    for (int32_t i = 0; i < ps->Length(); ++i)
        (*ps)[i]->set_playbackSpeed(speed);
    const auto all = m_Object->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length() && m_AnimObj == nullptr; ++i)
        if ((*all)[i]->gameObject()->name() == u"anim")
            m_AnimObj = (*all)[i]->gameObject();
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = DEFAULT_LIFE / speed;
    return m_Object;
}

void cChaseBullet0312::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || !(m_WaitCount > 0))
        return;
    const float dt = DeltaTime();
    m_WaitCount -= dt;
    cBoss031Behaviour* b = StageBoss031(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr && m_AnimObj != nullptr && !m_MakeMap->IsJumping() &&
        !m_MakeMap->get_PlayerInvincible() && b->get_DistanceMin() > 0) {
        cMakeMap& mm = *m_MakeMap;
        const float lane = cMakeMap::GetLaneSize();
        const float t =
            RingDistance(lane * mm.GetPlayerX() - lane * m_X, mm.GetPlayerY() - m_Y,
                         0.3f * mm.GetPlayerZ() - 0.3f * m_Z, COLLISION_SCALE * m_AnimObj->transform()->localScale().x);
        bool jumped = false;
        if (!m_SemiAuto && t < COLLISION_RADIUS + SEMI_COLLISION_RADIUS) {
            const Obj<cChasePlayer> player = mm.get_ChasePlayer();
            if (cChasePlayer::get_ParalyzeCount() == 0 && !cMakeMap::PlayerNoOp() && player != nullptr &&
                player->DamageWaitCount == 0 && cMakeMap::m_IsAutoPlay) {
                mm.set_InputJump(true);
                b->set_DistanceMin(LARGE_NUM);
                m_SemiAuto = true;
                jumped = true;
            }
        }
        if (!m_SemiAuto && !jumped && IsHit(t)) {
            if (const Obj<GameObject> target = mm.GetPlayer(); target != nullptr && m_EffOrg[1] != nullptr) {
                const Obj<GameObject> bomb = TavroEngine::Object::Instantiate(
                    m_EffOrg[1], target->transform()->position(), target->transform()->rotation());
                bomb->transform()->set_parent(target->transform());
                const Obj<cChaseAttackInfo> info = bomb->AddComponent<cChaseAttackInfo>();
                info->m_Kind = eStageParamKind::BOSS_ATTACK_NB;
                info->m_SpeedDeceleration =
                    TruncateDeceleration(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_NB));
            }
            b->set_DistanceMin(0);
        }
        if (b->get_DistanceMin() > t && !m_SemiAuto)
            b->set_DistanceMin(t);
    }
    if (m_WaitCount < 0) {
        m_WaitCount = 0;
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0311)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0312)

} // namespace Tovrin1::Chase
