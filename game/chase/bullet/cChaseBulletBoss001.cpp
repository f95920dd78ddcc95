/*
 * Drives the boss projectiles that need more than the shared slider and lob shapes: a delayed
 * reward emitter, drums that sound through their boss, and a mine that turns into a net in flight.
 * It also holds the height curve, which is used in a fixed order: StartHeight first makes the
 * start usable, Solve then derives the two coefficients, and a GetPosY evaluates them on each
 * step. Entry functions set position, clock and state, and the updates work from those alone. The
 * mine keeps its flight data across the change of object, so the net carries on along the same
 * path.
 */
#include "game/chase/bullet/cChaseBulletBoss001.h"

#include "game/chase/bullet/cChaseBulletShapesImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// ---- the nice-dodge emitter ----

Obj<GameObject> cChaseBullet0000::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float wait,
                                              float energy, int32_t particle) {
    // The emitter has no template: it is an empty object that serves as its own emission point.
    m_Object = GameObject::Create(u"bullet0000");
    m_Object->transform()->set_parent(parent);
    m_Emitter = m_Object;
    ENERGY_PARTICLE = particle;
    ENERGY_NUM = energy;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_WaitCount = wait;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

// Sending and removal take two separate updates. With a wait of 0.25 and steps of 0.1 the count
// goes 0.15, 0.05, -0.05, so the third update sends the reward and the fourth destroys the object.
void cChaseBullet0000::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        // A wait entered at 0 or below counts as run out: the reward is sent on the first update.
        if (m_WaitCount > 0)
            m_WaitCount -= DeltaTime();
        if (m_WaitCount > 0)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        if (m_MakeMap != nullptr)
            EmitGlowtide(m_MakeMap->GetPlayerHole(), 0.0f, ENERGY_PARTICLE, ENERGY_NUM);
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_State = AI::AI_STATE_NONE;
    }
}

// ---- laser drums ----

template <class T>
Obj<GameObject> cChaseBulletDrumOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    this->ParentTo(parent);
    cMakeMap::SetRigidContinuous(this->m_Object);
    // Only the drum's own boss plays its sounds; the link is kept for nothing else.
    this->LinkBoss(T::kBoss, false, false);
    // The link is null when there is no matching boss, and the drum then flies without sound. The
    // loop is given the drum's object, so this has to come after Begin and ParentTo.
    if (cBossBulletLink* link = this->BossLink()) {
        link->PlayBulletSe("SE_LASER_SHOT", nullptr);
        link->PlayBulletSe("SE_LASER_LOOP", this->m_Object);
    }
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = this->BULLET_WAIT;
    return this->m_Object;
}

// ---- sliders ----

// The slider and lob shapes are defined in cChaseBulletShapesImpl.h.

// ---- lobs ----

float cChaseLobCurve::StartHeight(float y, float topY) {
    // Every start strictly between the road and the apex has its curve and keeps it.
    if (y > 0 && y < topY)
        return y;
    // With an apex of 3, a start of 5 becomes 2.9 and a start of -1 becomes 0.1. An apex of about
    // 0.2 or less leaves no room between the two limits, so the lower one is used for both.
    const float high = topY - LOB_MIN_Y;
    if (high <= LOB_MIN_Y)
        return LOB_MIN_Y;
    return y >= topY ? high : LOB_MIN_Y;
}

// Finds K and A so that topY + A * (rate + K)^2 gives y at rate 0 and 0 at rate 1, which leads to
// y * K^2 + 2 * d * K + d = 0. For y 2.25 and topY 3, d is -0.75, u is 3, K is -1/3 and A is
// -6.75, with the apex a third of the way along. y must not be 0, as it is the divisor;
// StartHeight sees to that.
void cChaseLobCurve::Solve(float y, float topY, float& pK, float& pA) {
    const float d = y - topY;
    const float u = std::sqrt(std::max((2 * d) * (2 * d) - 4 * y * d, 0.0f));
    float k = (-2 * d - u) / (2 * y);
    // The apex lies at rate -K, so a root outside -1 to 0 would put it outside the flight.
    if (k < -1 || k > 0)
        k = (u - 2 * d) / (2 * y);
    pK = k;
    pA = k != 0 ? d / (k * k) : 0.0f;
}

// ---- the mine and its net ----

cChaseBullet0015::cChaseBullet0015(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    BULLET_SPEED = 30.0f;
    preload();
}

Obj<GameObject> cChaseBullet0015::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    // Kept because the net is attached to this parent later, long after the entry has returned.
    m_Parent = parent;
    if (!Begin(0))
        return AbortEntry("no template");
    ParentTo(parent);
    y = cChaseLobCurve::StartHeight(y, TOP_Y);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    cChaseLobCurve::Solve(y, TOP_Y, m_pK, m_pA);
    m_WaitCount = LIFE_SPAN3;
    // A constant drift that reaches the aim point at LIFE_SPAN3: 4 units in 2 s gives 2 a second.
    // A span of 0 gives no drift instead of a division by zero.
    m_AddX = LIFE_SPAN3 > 0 ? (tx - x) / LIFE_SPAN3 : 0.0f;
    m_AddZ = LIFE_SPAN3 > 0 ? (tz - z) / LIFE_SPAN3 : 0.0f;
    m_State = AI::AI_STATE_ACCEL1;
    m_time1 = 0;
    return m_Object;
}

// The curve alone would end at 0; the added ramp brings the end to LAST_Y, which is then held. The
// ramp also lifts the middle above TOP_Y: from a start of 2.25 the height at half time is about
// 3.31.
float cChaseBullet0015::GetPosY(float rate) const {
    if (rate >= 1)
        return LAST_Y;
    return rate * LAST_Y + TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK);
}

void cChaseBullet0015::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    const float t0 = m_time1;
    m_time1 += dt;
    m_X += m_AddX * dt;
    m_Y = GetPosY(LIFE_SPAN2 > 0 ? m_time1 / LIFE_SPAN2 : 1.0f);
    m_Z += m_AddZ * dt;
    // Comparing the times before and after the step makes the swap happen once, in the update that
    // crosses LIFE_SPAN1, whatever the frame length.
    if (t0 < LIFE_SPAN1 && m_time1 >= LIFE_SPAN1) {
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        // The net takes the mine's place and flight; without its template the projectile ends here.
        if (!Begin(1)) {
            RemoveBullet(false);
            return;
        }
        // The entry tags no attack on the mine, so the net is the first to get one here. The
        // control has to be looked up again because the old one went with the mine.
        TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
        ParentTo(m_Parent);
        GetObjControl();
    }
    if (m_time1 >= LIFE_SPAN3)
        RemoveBullet(false);
}

// The drum entry is defined in this source file, so each drum class has to be listed here for
// other sources to link against it.
template class cChaseBulletDrumOf<cChaseBullet0012>;
template class cChaseBulletDrumOf<cChaseBullet0022>;
template class cChaseBulletSliderOf<cChaseBullet0014>;
template class cChaseBulletSliderOf<cChaseBullet0023>;
template class cChaseBulletSliderOf<cChaseBullet0025>;
template class cChaseBulletLobOf<cChaseBullet0013>;
template class cChaseBulletLobOf<cChaseBullet0021>;
template class cChaseBulletLobOf<cChaseBullet0024>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBullet0000, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
}
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0011)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0012)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0013)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0014)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0015)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0021)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0022)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0023)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0024)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0025)

} // namespace Tovrin1::Chase
