#include "game/chase/bullet/cChaseBulletBoss009.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

namespace {
constexpr int32_t kBoss = 9;
} // namespace

// ---- machine-gun impact ----

Obj<GameObject> cChaseBullet0091::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    LinkBoss(kBoss, true, true);
    ParentTo(parent);
    m_X = x;
    m_Y = 0.5f;
    m_Z = z;
    GetObjControl();
    m_WaitCount = HIT_LIFE;
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0091::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_WaitCount <= 0)
            return;
        const bool ended = CountDown(m_WaitCount, dt);
        TrackNearMiss(true);
        if (ended) {
            m_WaitCount = LIFE_SPAN;
            m_State = AI::AI_STATE_ACCEL1;
            // The hit window is over: the boss's dodge judgement no longer waits for this impact.
            ReleaseCount();
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1 && m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- thunder ring ----

Obj<GameObject> cChaseBullet0092::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    LinkBoss(kBoss, true, false);
    m_Angle = angle * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0092::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = -std::sin(m_Angle);
        m_AddZ = -std::cos(m_Angle);
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX * BULLET_SCALE_X;
    m_Y = std::max(m_Y - 5.0f * dt, LAND_Y);
    m_Z += dt * m_AddZ * BULLET_SCALE_Z;
    if (m_WaitCount <= 0)
        return;
    if (CountDown(m_WaitCount, dt) || m_Z < LIMIT_Z) {
        RemoveBullet();
        return;
    }
    // A ring that has left the road stays hidden and moves on until one of the tests above removes it.
    if ((m_X < -3.0f || m_X > 3.0f) && m_Object != nullptr)
        m_Object->SetActive(false);
}

// ---- explosive ----

Obj<GameObject> cChaseBullet0093::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle,
                                              float lap) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    LinkBoss(kBoss, true, false);
    m_LifeSpan = LIFE_SPAN1 - lap + TavroEngine::Random::Range(-0.002f, 0.002f);
    // A throw left no time to fly (a lap at or past its flight time) lands at once rather than flying backwards.
    if (m_LifeSpan <= 0)
        m_LifeSpan = 0.001f;
    m_BulletScale = LIFE_SPAN1 / m_LifeSpan * THROW_SCALE;
    m_X = x;
    m_Z = z;
    m_Angle = angle * 0.017453292f;
    if (!FindControl(true))
        return nullptr;
    const auto nodes = m_ObjControl->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == u"Eff_Boss003_Type001_Explosives_00")
            m_StandObj = (*nodes)[i]->gameObject();
    m_State = AI::AI_STATE_APPEAR;
    // The arc divides by the start height and by k squared: a start outside (0, TOP_Y) has no arc and is taken at
    // the nearest height that has one.
    const float start = cChaseLobCurve::StartHeight(y, TOP_Y);
    if (start != y)
        Logger::warning("cChaseBullet0093: start height " + std::to_string(y) + " taken as " + std::to_string(start));
    m_Y = start;
    cChaseLobCurve::Solve(start, TOP_Y, m_pK, m_pA);
    m_time1 = 0;
    return m_Object;
}

void cChaseBullet0093::Move(float dt) {
    m_time1 += dt;
    const float t = m_pK + m_time1 / m_LifeSpan;
    m_Y = TOP_Y + m_pA * t * t;
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
}

void cChaseBullet0093::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        m_AddZ = -m_BulletScale;
        if (m_StandObj != nullptr) {
            const float a = std::atan2(-0.3f * m_AddZ, m_AddX * cMakeMap::GetLaneSize()) * 57.29578f + 90.0f;
            m_StandObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, a, 0));
        }
        if (m_Angle != 0) {
            const float z = m_AddZ, x = m_AddX;
            m_AddZ = z * std::cos(m_Angle) - x * std::sin(m_Angle);
            m_AddX = z * std::sin(m_Angle) + x * std::cos(m_Angle);
        }
        Move(dt);
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float before = m_time1;
    Move(dt);
    if (before < m_LifeSpan && m_time1 >= m_LifeSpan && m_MakeMap != nullptr) {
        const Ref<cChaseBullet0094> fire = MakeRef<cChaseBullet0094>(m_MakeMap->gameObject());
        if (fire->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z, 0) != nullptr)
            m_MakeMap->AddBullets(fire);
    }
    if (m_time1 >= LIFE_SPAN2)
        RemoveBullet(false);
}

// ---- ground fire ----

Obj<GameObject> cChaseBullet0094::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    ParentTo(parent);
    LinkBoss(kBoss, true, false);
    // Of the explosives of one attack only the one landing in this lane range sounds.
    if (cBossBulletLink* b = BossLink(); b != nullptr && x > 0 && x < 1) {
        b->PlayBulletSe("SE_NAPALM_HIT", m_Object);
        b->PlayBulletSe("SE_FIREWALL_LOOP", m_Object);
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0094::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        m_AddZ = BULLET_SPEED;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    m_Z += DeltaTime() * m_AddZ;
    if (m_Z < WALL_LIMIT_Z)
        RemoveBullet(false);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0091)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0092)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0093)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0094)

} // namespace Tovrin1::Chase
