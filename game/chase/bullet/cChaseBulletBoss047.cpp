/*
 * Holds the shared behaviour of the projectiles of bosses 047 and 050: marks, course waves, drain
 * effects, a feather wing and a tornado. Each EntryDirect builds and places the object and loads
 * m_WaitCount where the first phase is timed; UpdateEnemy then steps m_State until RemoveBullet.
 * The drain is a chain: when the hit's first phase ends it spawns an orb, which flies along a
 * curve back to the boss that owns both. The tornado keeps a count and a looping sound on boss
 * 050, and both must be given back exactly once.
 */
#include "game/chase/bullet/cChaseBulletBoss047.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/duel/cAssist.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// The family's phase rule for these classes: a timer above 0 runs down by the frame; 0 or below has run out.
bool RunsDown(float& t, float dt) {
    // A timer that starts at 0 reports true at once, which the waves use to end themselves on the
    // update after a bad speed.
    if (t > 0)
        t -= dt;
    return t <= 0;
}

// Null means either no owner or an owner without that behaviour; callers that must tell the two
// apart test the owner first. The pointer is borrowed, so it is looked up again at each use rather
// than stored.
template <class Beh> Beh* OwnerOf(const Obj<GameObject>& owner) {
    return owner != nullptr ? owner->GetComponent<Beh>().Get() : nullptr;
}

} // namespace

// ---- attack mark ----

template <class Self>
Obj<GameObject> cChaseBulletMarkOf<Self>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                      float scale) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->TakeMapRootStage();
    m_Anim = this->m_Object->template GetComponentInChildren<TavroEngine::Animator>();
    // The mark plays its phases on its animator and scales its control child: without either it is not set.
    if (m_Anim == nullptr)
        return this->AbortEntry("no animator");
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    // One factor is used on all three axes, so the mark keeps its proportions.
    this->m_ObjControl->transform()->set_localScale(Vector3(scale, scale, scale));
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = LIFE_TIME1;
    return this->m_Object;
}

template <class Self> void cChaseBulletMarkOf<Self>::UpdateEnemy(float, float) {
    if (this->m_Object == nullptr)
        return;
    // The mark follows its entity in every update in which its timer was still running.
    if (this->m_WaitCount > 0) {
        this->m_WaitCount -= cChaseBullet::DeltaTime();
        if (m_Parent != nullptr && this->m_MakeMap != nullptr) {
            this->m_X = m_Parent->m_X;
            // The entity's m_Z is relative to the boss, so the boss's own road position is added;
            // m_X is used as it is. A mark with no m_Parent stays where it was entered.
            this->m_Z = m_Parent->m_Z + this->m_MakeMap->GetBossZ();
        }
    }
    if (this->m_WaitCount > 0)
        return;
    // Reached only when the timer has run out. Each case loads the next timer and leaves, so at
    // most one phase changes per update.
    switch (this->m_State) {
    case AI::AI_STATE_APPEAR:
        this->m_State = AI::AI_STATE_ACCEL1;
        if (m_Anim != nullptr)
            m_Anim->set_speed(RED_SPEED);
        // The warning's length follows the animation speed: LIFE_TIME2 of 1 at RED_SPEED 2 takes
        // 0.5. A speed of 0 or less gives a timer of 0, so the warning ends on the next update and
        // nothing is divided by zero.
        this->m_WaitCount = RED_SPEED > 0 ? LIFE_TIME2 / RED_SPEED : 0.0f;
        break;
    case AI::AI_STATE_ACCEL1:
        this->m_State = AI::AI_STATE_ACCEL2;
        this->m_WaitCount = LIFE_TIME3;
        if (m_Anim != nullptr)
            m_Anim->set_speed(1.0f);
        break;
    // ACCEL2 lands here, so the end of the third timer removes the mark.
    default:
        this->RemoveBullet();
        break;
    }
}

// ---- course wave ----

template <class Self>
Obj<GameObject> cChaseBulletCourseWaveOf<Self>::EntryDirect(const Obj<Transform>& parent, float x, float, float z,
                                                            float) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    // The attack and slowdown kinds come from constants on the concrete class, so each wave built
    // on this template has to define kKind and kDecel.
    this->TagAttackFromStage(Self::kKind, Self::kDecel);
    this->m_X = x;
    this->m_Y = 0;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class Self> void cChaseBulletCourseWaveOf<Self>::UpdateEnemy(float, float pz) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        // A waiting wave keeps its place and takes its aim only on release, so it targets the
        // player's line of that moment.
        if (this->m_Wait)
            return;
        this->m_State = AI::AI_STATE_ACCEL1;
        // The state has already moved on, so with a timer of 0 the next update removes the wave
        // through the normal path.
        if (!(this->BULLET_SPEED > 0)) {
            Logger::error(std::string(this->GetScriptClass().name) + ": speed not above 0; it ends at once");
            this->m_AddZ = 0;
            this->m_WaitCount = 0;
            return;
        }
        // Speed here is the share of the distance covered per second. From m_Z 40 to pz 10 at
        // speed 2 the wave moves -60 a second, arrives after 0.5, lives 1.0 and ends near -20.
        // Later moves of the player do not change it.
        this->m_AddZ = this->BULLET_SPEED * (pz - this->m_Z);
        this->m_WaitCount = 1.0f / this->BULLET_SPEED + 0.5f;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = cChaseBullet::DeltaTime();
    this->m_Z += dt * this->m_AddZ;
    if (RunsDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

// ---- drain shoot-out ----

template <class Self>
Obj<GameObject> cChaseBulletShootOutOf<Self>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    // The timer is loaded here but starts to run on the second update, as the first one only
    // changes the state. The effect stays where it was entered.
    this->m_WaitCount = this->LIFE_SPAN;
    return this->m_Object;
}

template <class Self> void cChaseBulletShootOutOf<Self>::UpdateEnemy(float, float) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (this->m_State == AI::AI_STATE_ACCEL1 && RunsDown(this->m_WaitCount, cChaseBullet::DeltaTime()))
        this->RemoveBullet();
}

// ---- drain hit ----

template <class Self, class Beh, class Orb>
Obj<GameObject> cChaseBulletDrainHitOf<Self, Beh, Orb>::EntryDirect(const Obj<Transform>& parent, float, float, float) {
    // The hit hands its damage to its owner's behaviour at the end of its hit phase, so it needs an owner; one of
    // another class gives an untagged hit that only shows (no orb, no absorbed damage, no sound at its end).
    if (m_ParentObj == nullptr) {
        Logger::error(std::string(this->GetScriptClass().name) + ": no owner; not entered");
        return nullptr;
    }
    // Read before anything is built; it decides whether the hit gets its attack data. The hit is
    // entered in either case.
    const bool tagged = OwnerOf<Beh>(m_ParentObj) != nullptr;
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    const cMakeMap* mm = this->m_MakeMap.Get();
    // The position passed in is ignored: the hit appears on the player. With no stage it falls
    // back to x 0 and the player's default offset.
    this->m_X = mm != nullptr ? mm->GetPlayerX() : 0;
    this->m_Y = 0.5f;
    this->m_Z = mm != nullptr ? mm->GetPlayerZ() : cMakeMap::GetPlayerOffset();
    if (tagged)
        this->TagAttackFromStage(Self::kKind, Self::kDecel);
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = LIFE_TIME1;
    return this->m_Object;
}

template <class Self, class Beh, class Orb> void cChaseBulletDrainHitOf<Self, Beh, Orb>::EndHit() {
    Beh* b = OwnerOf<Beh>(m_ParentObj);
    if (b != nullptr && this->m_MakeMap != nullptr) {
        // The owner, lifetime and target height must be set before the orb's EntryDirect, which
        // checks the owner, aims with TARGET_Y and loads its timer from LIFE_SPAN.
        const Ref<Orb> orb = MakeRef<Orb>(this->m_MakeMap->gameObject());
        orb->m_ParentObj = m_ParentObj;
        orb->LIFE_SPAN = LIFE_TIME3;
        orb->TARGET_Y = TARGET_Y;
        if (orb->EntryDirect(this->m_MakeMap->transform(), this->m_X, this->m_Y, this->m_Z) != nullptr) {
            // Only an orb that entered is handed to the stage to be updated; a refused one is
            // dropped when the local reference goes.
            this->m_MakeMap->AddBullets(orb);
            m_Orb = orb;
        }
        // The damage is read at the end of the hit phase, so it is the last value recorded by
        // then. Without attack info the boss keeps its earlier m_AbsorpVal.
        if (const Obj<cChaseAttackInfo> info = this->m_Object->template GetComponent<cChaseAttackInfo>();
            info != nullptr)
            b->m_AbsorpVal = info->m_LastDamage;
        b->PlayAudio(b->SE_BULLET, nullptr);
    }
    // Set outside the owner test, so a hit whose owner is gone or of another class still runs its
    // second phase and is removed.
    this->m_WaitCount = LIFE_TIME2;
    this->m_State = AI::AI_STATE_ACCEL1;
}

template <class Self, class Beh, class Orb> void cChaseBulletDrainHitOf<Self, Beh, Orb>::UpdateEnemy(float, float) {
    if (this->m_Object == nullptr || this->m_MakeMap == nullptr)
        return;
    // The hit stays on the player in both phases, and the orb starts from the position set here.
    this->m_X = this->m_MakeMap->GetPlayerX();
    this->m_Z = this->m_MakeMap->GetPlayerZ();
    if (!RunsDown(this->m_WaitCount, cChaseBullet::DeltaTime()))
        return;
    // The first expiry spawns the orb and the second removes the hit, so EndHit runs once and the
    // whole life is LIFE_TIME1 plus LIFE_TIME2.
    if (this->m_State == AI::AI_STATE_APPEAR)
        EndHit();
    else
        this->RemoveBullet();
}

// ---- drain orb ----

template <class Self, class Beh> void cChaseBulletDrainOrbOf<Self, Beh>::AimAtBoss(const Beh& b) {
    // The end height is the emitter's height above the boss object plus TARGET_Y: emitter at 3,
    // object at 1 and TARGET_Y 0.5 give 2.5. A missing part counts as height 0.
    float e = 0, o = 0;
    if (m_Boss != nullptr) {
        if (m_Boss->GetEmitter() != nullptr)
            e = m_Boss->GetEmitter()->transform()->position().y;
        if (m_Boss->GetObject() != nullptr)
            o = m_Boss->GetObject()->transform()->position().y;
    }
    m_SplineEnd = Vector3(b.m_X, e - o + TARGET_Y, b.m_Z + this->m_MakeMap->GetBossZ());
}

template <class Self, class Beh>
Obj<GameObject> cChaseBulletDrainOrbOf<Self, Beh>::EntryDirect(const Obj<Transform>& parent, float x, float y,
                                                               float z) {
    Beh* b = OwnerOf<Beh>(m_ParentObj);
    if (b == nullptr || this->m_MakeMap == nullptr) {
        Logger::error(std::string(this->GetScriptClass().name) + ": no owner of its boss class; not entered");
        return nullptr;
    }
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    m_SplineStart = Vector3(x, y, z);
    // m_Boss has to be set before AimAtBoss, which reads both heights from it, and the pivot in
    // turn needs the end point that call writes.
    m_Boss = this->m_MakeMap->GetBoss();
    AimAtBoss(*b);
    // The curve bends through a point above the middle, up to 2 to either side. From (0, 0.5, 0)
    // to (0, 2.5, 20) the middle is (0, 1.5, 10), so the pivot is at height 6.5 with x between -2
    // and 2. It stays fixed even when the end moves.
    m_SplinePivot = (m_SplineStart + m_SplineEnd) * 0.5f;
    m_SplinePivot.x += TavroEngine::Random::value() * 4.0f - 2.0f;
    m_SplinePivot.y += 5.0f;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = this->LIFE_SPAN;
    return this->m_Object;
}

template <class Self, class Beh> void cChaseBulletDrainOrbOf<Self, Beh>::UpdateEnemy(float, float) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    if (m_ParentObj != nullptr) {
        // Progress runs from 0 to 1 as the timer drains: a LIFE_SPAN of 2 with 0.5 left gives
        // 0.75. It is read before this frame's countdown, so the first moving update is still at
        // the start point. A LIFE_SPAN of 0 or less goes straight to the end.
        const float t =
            this->LIFE_SPAN > 0 ? TavroEngine::Mathf::Clamp01(1.0f - this->m_WaitCount / this->LIFE_SPAN) : 1.0f;
        Beh* b = OwnerOf<Beh>(m_ParentObj);
        if (b != nullptr && Tovrin1::GM::cBattleParam::instance()->enemy.hp > 0) {
            // The end is aimed again in each update so that the orb still meets a boss that moves
            // during the flight.
            AimAtBoss(*b);
            const Vector3 p = Tovrin1::Duel::cAssist::CalcSpline2(m_SplineStart, m_SplinePivot, m_SplineEnd, t);
            this->m_X = p.x;
            this->m_Y = p.y;
            this->m_Z = p.z;
        } else
            m_ParentObj = nullptr; // the boss is beaten (or gone): the orb stops where it is
    }
    // The timer is tested first and so always runs; an orb whose owner was just cleared is removed
    // in this same update.
    if (RunsDown(this->m_WaitCount, cChaseBullet::DeltaTime()) || m_ParentObj == nullptr)
        this->RemoveBullet();
}

// ---- feather wing ----

Obj<GameObject> cChaseBullet0476::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float angle) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    // The wing turns its control child: without one it is not set.
    if (!FindControl(true))
        return nullptr;
    // The angle is in degrees about the vertical axis, and it turns only the control child, not
    // the root object.
    m_ObjControl->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, angle, 0));
    m_WaitCount = CHANGE_WAIT;
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0476::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    if (!RunsDown(m_WaitCount, DeltaTime()))
        return;
    // The first expiry changes the playback speed of all the wing's particle systems; the second
    // removes the wing.
    if (m_State == AI::AI_STATE_APPEAR) {
        const auto systems = m_Object->GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
        for (int32_t i = 0; i < systems->Length(); ++i)
            (*systems)[i]->set_playbackSpeed(PLAY_SPEED);
        m_State = AI::AI_STATE_ACCEL1;
        // CHANGE_WAIT has already passed, so only the rest is loaded and the whole life stays
        // LIFE_TIME: 3 with a wait of 1 leaves 2. PLAY_SPEED does not alter this timer.
        m_WaitCount = LIFE_TIME - CHANGE_WAIT;
    } else
        RemoveBullet();
}

// ---- tornado ----

cBoss050Behaviour* cChaseBullet0503::Boss() const {
    // Uses the linked behaviour and not the stage's current boss, so the count is given back to
    // the boss that it was added to.
    return m_BehObj != nullptr ? dynamic_cast<cBoss050Behaviour*>(m_BehObj.Get()) : nullptr;
}

Obj<GameObject> cChaseBullet0503::EntryDirect(const Obj<Transform>& parent, float x, float, float z, float) {
    // The tornado counts itself on boss 050 and plays its loop: under another boss it is not entered.
    const Obj<cBossBehaviour> beh = m_MakeMap != nullptr ? m_MakeMap->GetBossBehaviour() : nullptr;
    if (beh == nullptr || dynamic_cast<cBoss050Behaviour*>(beh.Get()) == nullptr) {
        Logger::error("cChaseBullet0503: the stage's boss is not boss 50; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    m_Bomb = nullptr;
    const auto collisions = m_Object->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length() && m_Bomb == nullptr; ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bomb")
            m_Bomb = (*collisions)[i]->gameObject();
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // The link must come before Boss(), which reads m_BehObj and whose result is used below with
    // no null test.
    LinkBoss(50, false, false);
    cBoss050Behaviour* b = Boss();
    b->PlayAudio(b->SE_TORNADE_LOOP, m_Object);
    b->set_TornadeNum(b->get_TornadeNum() + 1);
    // Set together with the count: this flag is what entitles the tornado to take 1 off again in
    // Uncount.
    m_InTornadeNum = true;
    return m_Object;
}

// Both the normal end and BulletDropped call this. The flag is cleared before anything else, so a
// tornado that has ended and is then dropped lowers the count once, not twice.
void cChaseBullet0503::Uncount() {
    if (!m_InTornadeNum)
        return;
    m_InTornadeNum = false;
    if (cBoss050Behaviour* b = Boss()) {
        b->set_TornadeNum(b->get_TornadeNum() - 1);
        b->StopAudio(b->SE_TORNADE_LOOP);
    }
}

void cChaseBullet0503::BulletDropped() {
    // Dropped by the stage's purge before its end (its object gone from outside): its count and loop go with it, once.
    Uncount();
    cChaseBulletOf::BulletDropped();
}

void cChaseBullet0503::UpdateEnemy(float px, float pz) {
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        if (!(BULLET_SPEED > 0)) {
            Logger::error("cChaseBullet0503: speed not above 0; it ends at once");
            m_AddX = m_AddZ = 0;
            // The timer of 0 sends the next update to the common end below, where the count and
            // the loop are released as usual.
            m_WaitCount = 0;
            return;
        }
        // Both axes are aimed once, at release. From (1, 30) to a player at (0, 10) with speed 2
        // the tornado moves (-2, -40) a second, arrives after 0.5 and runs on to about (-1, -10).
        m_AddX = BULLET_SPEED * (px - m_X);
        m_AddZ = BULLET_SPEED * (pz - m_Z);
        m_WaitCount = 1.0f / BULLET_SPEED + 0.5f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0) {
        m_WaitCount -= dt;
        cBoss050Behaviour* b = Boss();
        if (b != nullptr && m_MakeMap != nullptr) {
            const cMakeMap& mm = *m_MakeMap;
            const Obj<TavroEngine::Collider> col =
                m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
            if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && b->DistanceMin() > 0 && col != nullptr &&
                col->enabled()) {
                // The near-miss measure without the semi-automatic jump rule.
                const float lane = cMakeMap::GetLaneSize();
                // m_X is in lanes, so it is scaled by the lane size, while distance along the road
                // is weighted down: 10 units ahead in the same lane and at the same height count
                // as 3.
                const float dx = lane * (mm.GetPlayerX() - m_X), dy = mm.GetPlayerY() - m_Y,
                            dz = 0.3f * (mm.GetPlayerZ() - m_Z);
                const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (d < b->DistanceMin())
                    b->set_DistanceMin(d);
            }
            // Runs after the measure, so a hit or a barrier has the last word; from 0 the measure
            // above stays closed.
            if (mm.get_DamageCameraCount() > 0)
                b->set_DistanceMin(0);
            else if (mm.get_BarrierWaitCount() > 0)
                b->set_DistanceMin(0);
        }
    }
    // Outside the countdown block, because a tornado with a bad speed arrives here with its timer
    // already at 0.
    if (m_WaitCount <= 0) {
        Uncount();
        RemoveBullet();
    }
}

template class cChaseBulletMarkOf<cChaseBullet0471>;
template class cChaseBulletMarkOf<cChaseBullet0502>;
template class cChaseBulletCourseWaveOf<cChaseBullet0472>;
template class cChaseBulletCourseWaveOf<cChaseBullet0501>;
template class cChaseBulletShootOutOf<cChaseBullet0473>;
template class cChaseBulletShootOutOf<cChaseBullet0506>;
// The hit and its orb must name the same boss class: the orb is given the hit's owner and refuses
// to enter if that owner lacks its own Beh.
template class cChaseBulletDrainHitOf<cChaseBullet0474, cBoss047Behaviour, cChaseBullet0475>;
template class cChaseBulletDrainHitOf<cChaseBullet0504, cBoss050Behaviour, cChaseBullet0505>;
template class cChaseBulletDrainOrbOf<cChaseBullet0475, cBoss047Behaviour>;
template class cChaseBulletDrainOrbOf<cChaseBullet0505, cBoss050Behaviour>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0471)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0472)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0473)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0474)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0475)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0476)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0501)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0502)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0503)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0504)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0505)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0506)

} // namespace Tovrin1::Chase
