/*
 * Runs a wall that waits and then rushes, standing effects, a fire wave and boss 008's ice.
 * Entries place the object and set a first state, and UpdateEnemy steps through the states, often
 * using its first call only to load a timer or speeds. The lobbed ball 0082 enters the pillar 0083
 * where it lands, and a hit reported through HitSignal swaps that pillar for its shattered form.
 * The pillar and the falling ice 0085 both report the player's closest approach to the boss
 * through cBossBulletLink, so they share one DistanceMin value; under another boss they get no
 * link and skip both sounds and measuring.
 */
#include "game/chase/bullet/cChaseBulletBoss007.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cBossBulletLink.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/FallingEffects.h"
#include "game/model/cBattleDamage.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// ---- wall rush ----

template <class T>
Obj<GameObject> cChaseBulletWallRushOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = WAIT_TIME;
    return this->m_Object;
}

template <class T> void cChaseBulletWallRushOf<T>::UpdateEnemy(float, float) {
    const float dt = this->DeltaTime();
    if (this->m_State == AI::AI_STATE_APPEAR) {
        // The wait that runs out only switches the state; the rush starts on the next update.
        if (this->CountDown(this->m_WaitCount, dt)) {
            this->m_State = AI::AI_STATE_ACCEL1;
            this->m_AddX = 0;
            // This speed is added to m_Z, while the pillar's BULLET_SPEED is subtracted: here a
            // negative value brings the wall towards WALL_LIMIT_Z.
            this->m_AddZ = this->BULLET_SPEED;
        }
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    this->m_Z += dt * this->m_AddZ;
    if (this->m_Z < WALL_LIMIT_Z)
        this->RemoveBullet();
}

// ---- standing effects ----

template <class T>
Obj<GameObject> cChaseBulletStandOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Places the effect and leaves it in AI_STATE_APPEAR; no timer, speed or attack is set at this
    // point.
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

// ---- the fire wave ----

Obj<GameObject> cChaseBullet0073::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    // Degrees to radians after a half turn, so that angle 0 heads towards smaller z: the sine is 0
    // and the cosine -1.
    m_Angle = (angle + 180.0f) * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0073::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // Sideways and depth speeds have different factors, so the path is not at the given angle:
        // angle 30 becomes 210 degrees and gives about -3 in x and -26 in z per second. This
        // update sets the speeds without moving the wave.
        m_AddY = -6.0f;
        m_AddX = 6.0f * std::sin(m_Angle);
        m_AddZ = 30.0f * std::cos(m_Angle);
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX;
    // The wave sinks at 6 per second and then glides at BULLET_Y; one entered below that height is
    // lifted to it on its first move.
    m_Y = std::max(m_Y + dt * m_AddY, BULLET_Y);
    m_Z += dt * m_AddZ;
    // There is no timer: leaving the lanes on either side or passing WALL_LIMIT_Z is what ends the
    // wave.
    if (m_X > WAVE_LIMIT || m_X < -WAVE_LIMIT || m_Z < WALL_LIMIT_Z)
        RemoveBullet();
}

// ---- boss 008's ice ----

namespace {

// Boss 008's behaviour as the projectile's link (its sounds and closest approach); none under another boss.
cBossBulletLink* Boss008(const cChaseEnemy& shot) {
    if (shot.m_MakeMap == nullptr)
        return nullptr;
    // A dynamic_cast of null gives null, so a stage without a boss behaviour ends up with no link
    // as well.
    auto* link = dynamic_cast<cBossBulletLink*>(shot.m_MakeMap->GetBossBehaviour().Get());
    return link != nullptr && link->BulletLinkBossNumber() == 8 ? link : nullptr;
}

// The part of that name among the active ones; a part the prefab keeps switched off is passed over.
Obj<GameObject> NamedPart(const Obj<GameObject>& root, const char16_t* name) {
    Obj<GameObject> found;
    if (root == nullptr)
        return found;
    const auto nodes = root->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == name)
            found = (*nodes)[i]->gameObject(); // the last one found stays
    return found;
}

} // namespace

// Lowers the boss's DistanceMin to the player's distance from the part when that is nearer than
// what is stored. The gate and a missing part stop the measuring, but not the reset to 0 before
// it.
void TrackBoss008Approach(cChaseEnemy& shot, const Obj<GameObject>& part, bool gate, float judgeY) {
    cBossBulletLink* b = Boss008(shot);
    if (b == nullptr)
        return;
    const cMakeMap& mm = *shot.m_MakeMap;
    // Zero works as a latch: the test below returns at 0 or less, so nothing here raises or
    // replaces it afterwards. A running damage camera or barrier wait therefore voids the
    // measurement until the value is set anew elsewhere.
    if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
        b->set_DistanceMin(0);
    if (part == nullptr || b->DistanceMin() <= 0 || !gate)
        return;
    const Obj<GameObject> player = mm.GetPlayer();
    if (player == nullptr)
        return;
    // The player is taken into the part's own space, so the distance is in the part's scale and
    // flat in its x and z: (3, y, 4) gives 5, which replaces a stored 7 but not a stored 4. At
    // judgeY or higher nothing is measured.
    const TavroEngine::Vector3 p = part->transform()->InverseTransformPoint(player->transform()->position());
    if (p.y >= judgeY)
        return;
    const float d = std::sqrt(p.x * p.x + p.z * p.z);
    if (d < b->DistanceMin())
        b->set_DistanceMin(d);
}

Obj<GameObject> cChaseBullet0083::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Both forms must be there: a pillar that could not shatter is not entered.
    if (m_EffOrg[0] == nullptr || m_EffOrg[1] == nullptr)
        return AbortEntry("no template");
    if (!Begin(0))
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    if (cBossBulletLink* b = Boss008(*this)) {
        b->PlayBulletSe("SE_BOMB_EXPLOSION", m_Object);
        b->PlayBulletSe("SE_PILLAR", m_Object);
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    // Active parts only, as for the falling ice: a switched-off "bomb" or "col" is not the pillar's.
    const auto nodes = m_Object->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < nodes->Length(); ++i) {
        const Obj<GameObject> part = (*nodes)[i]->gameObject();
        if (part->name() == u"bomb")
            m_Emitter = part;
        else if (part->name() == WILL_RENDER_TARGET)
            part->AddComponent<cChaseWillRender>();
    }
    // Gives the object a way back to this pillar. Hit points do not decide the shattering:
    // HitSignal does, and it sets m_HP to 0 itself.
    m_Object->AddComponent<cChaseEnemyInfo>()->m_Enemy = Ref<cChaseEnemy>(this);
    m_HP = 100000000;
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0083::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        m_Z -= dt * BULLET_SPEED;
        // The approach is measured only while the pillar stands whole and has time left; the
        // shattered form in AI_STATE_ACCEL2 just drifts on at the same speed.
        if (m_WaitCount > 0) {
            TrackBoss008Approach(*this, m_Emitter, true);
            if (CountDown(m_WaitCount, dt))
                RemoveBullet();
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL2) {
        m_Z -= dt * BULLET_SPEED;
        if (CountDown(m_WaitCount, dt))
            RemoveBullet();
    }
}

// Works in AI_STATE_ACCEL1 alone, so a hit before the first update is ignored and a second one
// cannot shatter the pillar again or restart its timer.
void cChaseBullet0083::HitSignal(const Obj<cChaseCollision>& cc) {
    if (m_State != AI::AI_STATE_ACCEL1 || cc == nullptr)
        return;
    // Only the player's fire orbium shatters the pillar; a contact with no attack record does too.
    if (const Obj<cChaseAttackInfo> a = cChaseAttackInfo::GetFromParent(cc->m_OtherObject); a != nullptr) {
        using O = Tovrin1::GM::eOrbiumAction;
        const bool fire =
            a->m_OrbiumAction == O::FIRE || a->m_OrbiumAction == O::FIRE_II || a->m_OrbiumAction == O::FIRE_III;
        if (a->m_NoHit || a->m_Kind != eStageParamKind::ORBIUM_ATTACK || !fire)
            return;
    }
    // Read before the old object is destroyed, as the shattered form has to hang under the same
    // parent.
    const Obj<Transform> parent = m_Object != nullptr ? m_Object->transform()->parent() : Obj<Transform>();
    m_State = AI::AI_STATE_ACCEL2;
    // The pieces get a full LIFE_TIME from the hit, whatever the pillar had left.
    m_WaitCount = LIFE_TIME;
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    // Both pointers belong to the destroyed object and are cleared before the new one is made.
    // m_Emitter is left as it is, since the update reads it only in AI_STATE_ACCEL1.
    m_Object = nullptr;
    m_ObjControl = nullptr;
    m_HP = 0;
    // If this fails the pillar stays without an object, but the state and timer are already set,
    // so the countdown still removes it.
    if (!InstantiateEffect(m_EffOrg[1]))
        return;
    m_Object->transform()->set_parent(parent);
    GetObjControl();
    if (cBossBulletLink* b = Boss008(*this))
        b->PlayBulletSe("SE_DESTROY_ICE", m_Object);
}

Obj<GameObject> cChaseBullet0082::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    // The ball leaves from its entry height, below the road or above the apex too (a negative value under the root
    // counts as 0, so such an arc still starts at y). Only two starts have no arc: at 0 the solution divides by the
    // height, at TOP_Y by its k, which is 0 there; those take the nearest height that has one.
    const bool noArc = y == 0 || y == TOP_Y;
    const float arcStart = noArc ? cChaseLobCurve::StartHeight(y, TOP_Y) : y;
    if (noArc)
        Logger::warning("cChaseBullet0082: start height " + std::to_string(y) + " has no arc, taken as " +
                        std::to_string(arcStart));
    cChaseLobCurve::Solve(arcStart, TOP_Y, m_pK, m_pA);
    m_WaitCount = LIFE_SPAN1;
    // The ball reaches (tx, tz) at LIFE_SPAN1; with a span of 0 or less it keeps its x and z
    // instead of dividing by it.
    m_AddX = LIFE_SPAN1 > 0 ? (tx - x) / LIFE_SPAN1 : 0.0f;
    m_AddZ = LIFE_SPAN1 > 0 ? (tz - z) / LIFE_SPAN1 : 0.0f;
    m_State = AI::AI_STATE_ACCEL1;
    m_time1 = 0;
    return m_Object;
}

void cChaseBullet0082::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    const float prev = m_time1;
    m_time1 += dt;
    m_X += dt * m_AddX;
    // The height runs over LIFE_SPAN2 while x and z were timed by LIFE_SPAN1: with spans of 1.5
    // and 2, the ball is over its target at rate 0.75 of the arc. Changing one span shifts the two
    // against each other.
    m_Y = GetPosY(LIFE_SPAN2 > 0 ? m_time1 / LIFE_SPAN2 : 1.0f);
    m_Z += dt * m_AddZ;
    // Holds for the single frame that crosses LIFE_SPAN1, so one ball makes one pillar; it comes
    // before the removal so that equal spans still leave a pillar.
    if (prev < LIFE_SPAN1 && LIFE_SPAN1 <= m_time1 && m_MakeMap != nullptr) {
        const Ref<cChaseBullet0083> pillar = MakeRef<cChaseBullet0083>(m_MakeMap->gameObject());
        // The ball does not move by BULLET_SPEED itself; it carries the value for the pillar's
        // drift. The pillar is registered with the chase enemies, not with the bullets as boss
        // 005's burst is.
        pillar->BULLET_SPEED = BULLET_SPEED;
        if (pillar->EntryDirect(m_MakeMap->transform(), m_X, PILLAR_Y, m_Z) != nullptr)
            m_MakeMap->AddChaseEnemies(pillar);
        if (m_ShadowObj != nullptr)
            TavroEngine::Object::Destroy(m_ShadowObj);
        m_ShadowObj = nullptr;
    }
    if (m_time1 >= LIFE_SPAN2)
        RemoveBullet(false);
}

Obj<GameObject> cChaseBullet0085::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // The point the approach is measured from. Without an active "bomb" part it is null and the
    // ice measures no distance, though it can still reset the boss's value to 0.
    m_BombObj = NamedPart(m_Object, u"bomb");
    return m_Object;
}

void cChaseBullet0085::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = FALL_TIME;
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        if (!CountDown(m_WaitCount, dt))
            return;
        // The class does not change m_Y: the fall is left to the Eff_IceFall components, which are
        // switched on here once FALL_TIME has run out.
        if (m_Object != nullptr) {
            const auto falls = m_Object->GetComponentsInChildren<Eff_IceFall>();
            for (int32_t i = 0; i < falls->Length(); ++i)
                (*falls)[i]->m_EffStart = true;
        }
        // From here m_time1 counts from the start of the fall, not from the entry, and CRASH_TIME
        // and JUDGE_TIME are compared with it.
        m_time1 = 0;
        m_WaitCount = LIFE_TIME;
        m_State = AI::AI_STATE_ACCEL2;
        if (IS_CENTER)
            if (cBossBulletLink* b = Boss008(*this))
                b->PlayBulletSe("SE_FALL_ICE", m_Object);
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL2 || m_WaitCount <= 0)
        return;
    if (cBossBulletLink* b = Boss008(*this)) {
        // Since m_time1 is advanced further down, this frame's end is m_time1 + dt: with
        // CRASH_TIME 1, a frame from 0.98 to 1.02 plays the sound once. Moving the advance above
        // this test would make the sound come a frame early.
        if (IS_CENTER && m_time1 < CRASH_TIME && CRASH_TIME <= m_time1 + dt)
            b->PlayBulletSe("SE_CRASH_ICE", m_Object);
        // After JUDGE_TIME the gate closes and coming near the fallen ice no longer lowers the
        // distance.
        TrackBoss008Approach(*this, m_BombObj, m_time1 < JUDGE_TIME, JUDGE_Y);
    }
    m_time1 += dt;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// These templates have member bodies in this .cpp, so each projectile type built on them is
// instantiated here for use from other files.
template class cChaseBulletWallRushOf<cChaseBullet0071>;
template class cChaseBulletWallRushOf<cChaseBullet0081>;
template class cChaseBulletStandOf<cChaseBullet0072>;
template class cChaseBulletStandOf<cChaseBullet0084>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0071)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0072)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0073)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0081)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0082)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0083)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0084)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0085)

} // namespace Tovrin1::Chase
