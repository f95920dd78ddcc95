/*
 * Makes and steps boss 057's three projectiles, looking the stage's boss up afresh wherever its
 * fields are needed. The explosive and the fireball refuse a wrong boss first, then call Begin to
 * make the object, fill in position and velocity, and link to the boss; UpdateEnemy moves them by
 * the frame time until their life runs out. The explosive does not start the ring itself: it
 * leaves its landing point in the boss's m_BombFlag, m_BombX and m_BombZ. The ring supplies two
 * hooks here and takes its entry and movement from the shared ring template.
 */
#include "game/chase/bullet/cChaseBulletBoss057.h"

#include "game/chase/bullet/cChaseBulletShockImpl.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss057Behaviour.h"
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

// Gives null for no map, no boss or a boss of another type, so one null test covers all three.
// Callers ask again at each use and keep no pointer between frames.
cBoss057Behaviour* StageBoss057(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss057Behaviour*>(beh.Get()) : nullptr;
}

// Every class reads or writes boss 057's fields without a check: under another boss (or none) nothing is made.
bool Refuse057(const Obj<cMakeMap>& mm, const char* cls) {
    if (StageBoss057(mm) != nullptr)
        return false;
    Logger::error(std::string(cls) + ": the stage's boss is not boss 57; not entered");
    return true;
}

// The root must not be null, so this runs after Begin has succeeded. A null result is allowed: the
// fireball then flies on without near-miss tracking.
Obj<GameObject> FindNamedCollision057(const Obj<GameObject>& root, const char16_t* name) {
    const auto all = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name)
            return (*all)[i]->gameObject();
    return nullptr;
}

} // namespace

// ---- explosive ----

bool cChaseBullet0571::Arc(float y, float topY, float& k, float& a) {
    // The root of y k^2 + 2d k + d = 0 in [-1, 0]: the arc passes y at 0, the road at 1, its apex at -k. A start on
    // the road (2y = 0) or at or above the apex has no such root.
    const float d = y - topY;
    // With y = 1 and topY = 3: d = -2, disc = 16 + 8 = 24, w is about 4.899, so k is about -0.449
    // and a = -2 / 0.202, about -9.9. The height is then 3 - 9.9 * 0.202 = 1 at rate 0 and 3 - 9.9
    // * 0.303 = 0 at rate 1.
    const float disc = 4.0f * d * d - 4.0f * y * d;
    if (!(y > 0) || !(d < 0) || !(disc >= 0))
        return false;
    const float w = std::sqrt(disc);
    k = (-2.0f * d - w) / (2.0f * y);
    if (k < -1.0f || k > 0)
        k = (w - 2.0f * d) / (2.0f * y);
    a = d / (k * k);
    return true;
}

Obj<GameObject> cChaseBullet0571::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    if (Refuse057(m_MakeMap, "cChaseBullet0571"))
        return nullptr;
    // The arc is solved before Begin, so a refused throw has no object to take back.
    float k = 0, a = 0;
    if (!Arc(y, TOP_Y, k, a)) {
        // Thrown from the road or from above its apex: no arc reaches the road at the landing time.
        Logger::error("cChaseBullet0571: no arc from height " + std::to_string(y) + " under " + std::to_string(TOP_Y));
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_pK = k;
    m_pA = a;
    // Constant speed that covers the way to the target in exactly LIFE_SPAN1: from x 0 to x 3 in
    // 1.5 s is 2 per second.
    m_AddX = (tx - m_X) / LIFE_SPAN1;
    m_AddZ = (tz - m_Z) / LIFE_SPAN1;
    m_State = AI::AI_STATE_APPEAR;
    m_time1 = 0;
    m_Reported = false;
    LinkBoss(57, false, false);
    return m_Object;
}

// The first update only changes the state, so the shot stays at its start point for that step.
// Afterwards the height is worked out from the total time rather than summed, so the frame length
// does not bend the arc.
void cChaseBullet0571::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    const float old = m_time1;
    m_time1 += dt;
    m_X += dt * m_AddX;
    m_Y = TOP_Y + m_pA * (m_pK + m_time1 / LIFE_SPAN1) * (m_pK + m_time1 / LIFE_SPAN1);
    m_Z += dt * m_AddZ;
    // The landing comes before the removal test: reported once even when this step also passes LIFE_SPAN2.
    if (old < LIFE_SPAN1 && m_time1 >= LIFE_SPAN1)
        if (cBoss057Behaviour* b = StageBoss057(m_MakeMap); b != nullptr) {
            // The crossing test holds in a single step, so the boss gets one report. The point is
            // where this step ended, which can lie up to one frame's travel past the target.
            b->m_BombFlag = true;
            b->m_BombX = m_X;
            b->m_BombZ = m_Z;
            m_Reported = true;
        }
    if (m_time1 >= LIFE_SPAN2)
        RemoveBullet(false);
}

// ---- shock ring ----

Obj<GameObject> cChaseBullet0572::HitOrg() {
    return cBoss057Behaviour::m_Bomb_Org;
}

void cChaseBullet0572::Linked(cBoss057Behaviour& b) {
    b.PlayAudio(b.SE_G_HIT, m_Object);
}

// ---- fireball ----

Obj<GameObject> cChaseBullet0573::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float ax,
                                              float az) {
    if (Refuse057(m_MakeMap, "cChaseBullet0573"))
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_E, eStageParamKind::BOSS_DECELERATION_E);
    m_Bomb = FindNamedCollision057(m_Object, u"bomb");
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_AddX = ax;
    m_AddZ = az;
    GetObjControl();
    // Entered in the moving state, so unlike the explosive it moves in its first update.
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = BULLET_LIFE;
    LinkBoss(57, false, true);
    return m_Object;
}

void cChaseBullet0573::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z += dt * m_AddZ;
    m_X += dt * m_AddX;
    // Once the life has run out, the return keeps the count and the removal from being handled
    // again.
    if (m_WaitCount <= 0)
        return;
    m_WaitCount -= dt;
    const cBoss057Behaviour* b = StageBoss057(m_MakeMap);
    Obj<TavroEngine::Collider> col = m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
    // The fireball has no semi-automatic jump rule.
    TrackNearMiss(b != nullptr && m_Bomb != nullptr && m_MakeMap != nullptr && !m_MakeMap->get_PlayerInvincible() &&
                      col != nullptr && col->enabled(),
                  false);
    // The wall test looks at x alone; along z only the 5 s of BULLET_LIFE end the flight.
    if (m_WaitCount <= 0 || m_X > WALL_LIMIT || m_X < -WALL_LIMIT) {
        ReleaseCount();
        RemoveBullet();
    }
}

// The explicit instantiation below emits the ring template's code in this unit, where
// cBoss057Behaviour is a complete type; the header only forward declares it.
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0571)
template class cChaseBulletShockRingOf<cChaseBullet0572, cBoss057Behaviour, 1>;
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0572)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0573)

} // namespace Tovrin1::Chase
