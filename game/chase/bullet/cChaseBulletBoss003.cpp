#include "game/chase/bullet/cChaseBulletBoss003.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/bullet/cChaseBulletBoss004.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

template <class T> void cChaseBulletBladeOf<T>::BuildLoop(float x, float y, float z, const char* who) {
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    const float lane = cMakeMap::GetLaneSize(), depth = cMakeMap::GetCollision2DScaleY();
    const Vector3 p0(lane * x, y, depth * z);
    const Vector3 p2(lane * this->m_MakeMap->GetPlayerX(), y, depth * this->m_MakeMap->GetPlayerZ());
    const Vector3 v = p2 - p0;
    m_Distance = v.magnitude();
    Vector3 dir(0, 0, -1);
    if (m_Distance > 0.00001f)
        dir = v / m_Distance;
    else
        m_Distance = 1.0f;
    const Vector3 mid = p0 + (p2 - p0) * ORBITAL_RATE;
    const Vector3 side = Vector3(-dir.z, 0, dir.x) * (ORBITAL_ASPECT * m_Distance * 0.5f);
    const auto nodes =
        MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{p0, mid + side, p2, mid - side, p0});
    this->smoothTipList.clear();
    auto it = cChaseInterpolate::NewCatmullRom(nodes, std::max(SUVDIVISIONS, 1), false).GetEnumerator();
    while (it.MoveNext())
        this->smoothTipList.push_back(it.Current());
    // A speed of 0 or less would never end the flight: the blade takes the class's speed then (logged).
    if (this->BULLET_SPEED <= 0) {
        Logger::error(std::string(who) + ": blade speed <= 0, the default 3.0 stands");
        this->BULLET_SPEED = 3.0f;
    }
    this->m_WaitCount = m_WaitMax = ORBIT_WAIT / this->BULLET_SPEED;
}

template <class T> Vector3 cChaseBulletBladeOf<T>::GetPos(float rate) const {
    const auto& list = this->smoothTipList;
    const size_t n = list.size();
    if (n == 0)
        return Vector3(0, 0, 0);
    if (rate >= 1 || n == 1)
        return list[n - 1];
    if (rate <= 0)
        return list[0];
    const float e = cChaseInterpolate::EaseFunction(EASE_TYPE)(0, 1, rate, 1);
    const float f = e * float(n - 1);
    const size_t i = std::min(size_t(std::max(f, 0.0f)), n - 2);
    const Vector3 a = list[i], b = list[i + 1];
    return a + (b - a) * (f - float(i));
}

template class cChaseBulletBladeOf<cChaseBullet0031>;
template class cChaseBulletBladeOf<cChaseBullet0041>;

namespace {

// The stage's boss behaviour when it is boss 003's; none (logged by the caller) otherwise.
Obj<cBoss003Behaviour> Boss003(const cChaseBullet& shot) {
    const Obj<cMakeMap>& mm = shot.m_MakeMap;
    return mm != nullptr ? mm->GetBossBehaviour().As<cBoss003Behaviour>() : Obj<cBoss003Behaviour>();
}

} // namespace

namespace {

// Step 1 of the tracking: the distance in the road plane with the player not invincible and the value above 0.
void MeasureBoss003Approach(const cChaseBullet& shot, cBoss003Behaviour& b) {
    const cMakeMap& mm = *shot.m_MakeMap;
    if (mm.get_PlayerInvincible() || b.m_DistanceMin <= 0)
        return;
    const float dx = cMakeMap::GetLaneSize() * (mm.GetPlayerX() - shot.m_X);
    const float dz = cMakeMap::GetCollision2DScaleY() * (mm.GetPlayerZ() - shot.m_Z);
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d < b.m_DistanceMin)
        b.m_DistanceMin = d;
}

// Step 2: 0 while the player is hit or a barrier took the hit.
void Boss003HitStep(const cChaseBullet& shot, cBoss003Behaviour& b) {
    const cMakeMap& mm = *shot.m_MakeMap;
    if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
        b.m_DistanceMin = 0;
}

} // namespace

void TrackBoss003Approach(cChaseBullet& shot, bool gate) {
    const Obj<cBoss003Behaviour> b = Boss003(shot);
    if (b == nullptr)
        return;
    if (gate)
        MeasureBoss003Approach(shot, *b);
    Boss003HitStep(shot, *b);
}

// ---- the blade ----

Obj<GameObject> cChaseBullet0031::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // The blade plays and stops the boss's spin loop: under any other boss it is not entered at all.
    if (m_MakeMap == nullptr || Boss003(*this) == nullptr) {
        Logger::error("cChaseBullet0031: the stage's boss is not boss 003; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    StopSuicide();
    BuildLoop(x, y, z, "cChaseBullet0031");
    LinkBoss(3, false, false);
    if (const Obj<cBoss003Behaviour> b = Boss003(*this))
        b->PlayAudio(b->SE_WEAPON_SPIN_LOOP, nullptr);
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0031::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    const Vector3 p = GetPos((m_WaitMax - m_WaitCount) / m_WaitMax);
    m_X = p.x / cMakeMap::GetLaneSize();
    m_Y = p.y;
    m_Z = p.z / cMakeMap::GetCollision2DScaleY();
    // The sliding variant: measured while not sliding, then the assisted-dodge rule, then the hit step.
    if (const Obj<cBoss003Behaviour> b = Boss003(*this)) {
        if (!m_SemiAuto) {
            if (!m_MakeMap->IsSliding())
                MeasureBoss003Approach(*this, *b);
            if (b->m_DistanceMin > 0 && m_MakeMap->IsSliding() && m_MakeMap->get_InputSemiAuto()) {
                b->m_DistanceMin = LARGE_NUM;
                m_SemiAuto = true;
            }
        }
        Boss003HitStep(*this, *b);
    }
    const Obj<cBoss003Behaviour> b = Boss003(*this);
    if (m_WaitCount <= 0) {
        if (b != nullptr)
            b->StopAudio(b->SE_WEAPON_SPIN_LOOP);
        RemoveBullet();
    }
}

// ---- the bomb ----

Obj<GameObject> cChaseBullet0032::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    // The arc is defined for a start between the road and its apex only: a start outside is taken inside.
    const float y0 = cChaseLobCurve::StartHeight(y, TOP_Y);
    if (y0 != y)
        Logger::error("cChaseBullet0032: entry height " + std::to_string(y) + " outside (0, TOP_Y); taken as " +
                      std::to_string(y0));
    // A flight time of 0 or less would divide by it: the bomb lands on its first update.
    m_LifeSpan = LIFE_SPAN2 > 0 ? LIFE_SPAN2 : 0.0001f;
    m_BulletScale = BULLET_SPEED * LIFE_SPAN1 / m_LifeSpan;
    m_X = x;
    m_Y = y0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    m_AddX = 0;
    m_AddZ = -m_BulletScale;
    cChaseLobCurve::Solve(y0, TOP_Y, m_pK, m_pA);
    m_time1 = 0;
    return m_Object;
}

void cChaseBullet0032::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    const float prev = m_time1;
    m_time1 += dt;
    m_Y = GetPosY(m_time1 / m_LifeSpan);
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    if (prev < m_LifeSpan && m_LifeSpan <= m_time1) {
        if (m_Mark != nullptr)
            m_Mark->m_Fade = true;
        const Ref<cChaseBullet0033> burst = MakeRef<cChaseBullet0033>(m_MakeMap->gameObject());
        if (burst->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z, BOMB_SCALE) != nullptr)
            m_MakeMap->AddBullets(burst);
    }
    if (m_time1 >= m_LifeSpan)
        RemoveBullet();
}

// ---- the burst ----

Obj<GameObject> cChaseBullet0033::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    // The burst plays the boss's explosion and feeds its dodge credit: under any other boss it is not entered.
    if (m_MakeMap == nullptr || Boss003(*this) == nullptr) {
        Logger::error("cChaseBullet0033: the stage's boss is not boss 003; not entered");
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
    ScaleControl(scale);
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = BULLET_WAIT;
    LinkBoss(3, false, false);
    if (const Obj<cBoss003Behaviour> b = Boss003(*this))
        b->PlayAudio(b->SE_BOMB_EXPLO, nullptr);
    return m_Object;
}

void cChaseBullet0033::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || m_WaitCount <= 0)
        return;
    m_WaitCount -= DeltaTime();
    TrackBoss003Approach(*this, true);
    // A count that lands exactly on 0 ends it too: the test above would hold such a burst for good.
    if (m_WaitCount <= 0)
        RemoveBullet();
}

// ---- the warning area ----

Obj<GameObject> cChaseBullet0034::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0034::UpdateEnemy(float, float) {
    if (m_Fade && m_Object != nullptr) {
        const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
        m_Fade = false;
    }
    StepCountdownTwoStep(LIFE_SPAN);
}

// ---- the rush wave ----

Obj<GameObject> cChaseBullet0035::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = BULLET_WAIT;
    return m_Object;
}

void cChaseBullet0035::UpdateEnemy(float, float) {
    // Below 0 the wave ends by the standard removal (counter 0, fields cleared, state NONE); the count is not held
    // at exactly 0, so such a wave still ends on the next frame.
    if (m_State == AI::AI_STATE_ACCEL1 && m_Object != nullptr && CountDownBelow(m_WaitCount, DeltaTime()))
        RemoveBullet();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0031)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0032)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0033)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0034)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0035)

} // namespace Tovrin1::Chase
