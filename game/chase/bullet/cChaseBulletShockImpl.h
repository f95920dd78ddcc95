#pragma once

// The definitions of the ring and puff shapes (cChaseBulletShock.h); included only by the rows' own files.

#include "game/chase/bullet/cChaseBulletShock.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseDispCollider.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cDebugSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovrin1::Chase {

namespace shock_detail {

// The stage's boss behaviour when it is of class Beh.
template <class Beh> Beh* StageBossOf(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<Beh*>(beh.Get()) : nullptr;
}

// A timer with the family's end rule: one that is already at 0 or below, or gets there now, has run out.
inline bool RunsOut(float& t, float dt) {
    if (t <= 0)
        return true;
    t -= dt;
    return t <= 0;
}

} // namespace shock_detail

// ---- ring ----

template <class Self, class Beh, size_t N> Beh* cChaseBulletShockRingOf<Self, Beh, N>::Boss() const {
    return this->m_BehObj != nullptr ? dynamic_cast<Beh*>(this->m_BehObj.Get()) : nullptr;
}

template <class Self, class Beh, size_t N>
float cChaseBulletShockRingOf<Self, Beh, N>::LineDistance(const TavroEngine::Vector3& v, float radius) {
    return std::fabs(v.magnitude() - radius);
}

// A ring's own DEFAULT_LIFE hides the shape's where the ring declares one.
template <class Self, class Beh, size_t N> float cChaseBulletShockRingOf<Self, Beh, N>::Life() {
    return Self::DEFAULT_LIFE;
}

template <class Self, class Beh, size_t N>
Obj<TavroEngine::GameObject> cChaseBulletShockRingOf<Self, Beh, N>::HitTemplate() {
    if constexpr (requires { Self::HitOrg(); })
        return Self::HitOrg();
    else
        return cChaseBulletOf<Self, N>::m_EffOrg[1];
}

template <class Self, class Beh, size_t N> bool cChaseBulletShockRingOf<Self, Beh, N>::HitAllowed() {
    // A row whose hit step needs its template (057's) skips the whole step without it.
    if constexpr (requires { Self::kHitNeedsTemplate; })
        return !Self::kHitNeedsTemplate || HitTemplate() != nullptr;
    else
        return true;
}

template <class Self, class Beh, size_t N>
Obj<TavroEngine::GameObject>
cChaseBulletShockRingOf<Self, Beh, N>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                                   float speed) {
    // The ring reads its boss's DistanceMin every frame: under another boss it is not entered.
    if (shock_detail::StageBossOf<Beh>(this->m_MakeMap) == nullptr) {
        Logger::error(std::string(this->GetScriptClass().name) + ": the stage's boss is not boss " +
                      std::to_string(Self::kBoss) + "; not entered");
        return nullptr;
    }
    if constexpr (requires { Self::kEntryLogName; }) {
        // A ring that names its own entry failures: a missing template and a failed instance apart, as info lines.
        if (this->m_EffOrg[0] == nullptr) {
            Logger::info(std::string(Self::kEntryLogName) + " NULL");
            return nullptr;
        }
        if (!this->Begin(0)) {
            Logger::info(std::string(Self::kEntryLogName) + " Instantiate NULL");
            return this->DropEntry();
        }
    } else if (!this->Begin(0))
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    // Every playing animation state and every particle system runs at the ring's rate.
    const auto anims = this->m_Object->template GetComponentsInChildren<TavroEngine::Animation>(true);
    for (int32_t i = 0; i < anims->Length(); ++i) {
        const Obj<TavroEngine::Animation> a = (*anims)[i];
        for (int32_t k = 0; k < a->GetStateCount(); ++k)
            if (const Ref<TavroEngine::AnimationState> st = a->GetStateAtIndex(k); st != nullptr && st->enabled())
                st->set_speed(speed);
    }
    const auto systems = this->m_Object->template GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*systems)[i]->set_playbackSpeed(speed);
    m_AnimObj = nullptr;
    const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length() && m_AnimObj == nullptr; ++i)
        if ((*all)[i]->gameObject()->name() == u"anim")
            m_AnimObj = (*all)[i]->gameObject();
    this->LinkBoss(Self::kBoss, false, false);
    // A row's own step once linked (057's ring plays its boss's hit sound at itself).
    if constexpr (requires(Self & s, Beh & b) { s.Linked(b); })
        if (Beh* b = Boss())
            static_cast<Self*>(this)->Linked(*b);
    this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
    if (speed > 0)
        this->m_WaitCount = Life() / speed;
    else {
        // A rate of 0 would give a ring that never ends: it ends on its first update.
        Logger::error(std::string(this->GetScriptClass().name) + ": ring speed " + std::to_string(speed) +
                      " is not above 0; it ends at once");
        this->m_WaitCount = 0;
    }
    // The hit band shows only for a ring that hits: 054's shock never tests the player.
    if (Self::kHits && m_AnimObj != nullptr && Tovrin1_Debug::cDebugSetting::showCollision()) {
        const Obj<mbChaseDispCollider> disp = m_AnimObj->template AddComponent<mbChaseDispCollider>();
        disp->m_Shape = mbChaseDispCollider::eShapeType::TORUS;
        disp->m_Color = TavroEngine::Color(1, 0, 0, 0.3f);
        disp->m_TorusCenter = TavroEngine::Vector3(0, 0, 0);
        disp->m_TorusR1 = COLLISION_SCALE;
        disp->m_TorusR2 = COLLISION_RADIUS;
    }
    return this->m_Object;
}

template <class Self, class Beh, size_t N> void cChaseBulletShockRingOf<Self, Beh, N>::RingTest(Beh& b) {
    cMakeMap& mm = *this->m_MakeMap;
    if (m_AnimObj == nullptr || mm.IsJumping() || mm.get_PlayerInvincible() || !(b.DistanceMin() > 0))
        return;
    const float lane = cMakeMap::GetLaneSize();
    const TavroEngine::Vector3 v(lane * (mm.GetPlayerX() - this->m_X), mm.GetPlayerY() - this->m_Y,
                                 0.3f * (mm.GetPlayerZ() - this->m_Z));
    const float radius = COLLISION_SCALE * m_AnimObj->transform()->localScale().x;
    const float t = LineDistance(v, radius);
    if (!this->m_SemiAuto) {
        const Obj<cChasePlayer> player = mm.get_ChasePlayer();
        if (t < COLLISION_RADIUS + SEMI_COLLISION_RADIUS && cMakeMap::m_IsAutoPlay && player != nullptr &&
            cChasePlayer::get_ParalyzeCount() == 0 && !cMakeMap::PlayerNoOp() && player->DamageWaitCount == 0) {
            // Auto play jumps over the ring rather than be hit; the attack then counts a plain dodge.
            mm.set_InputJump(true);
            b.set_DistanceMin(cChaseBullet::LARGE_NUM);
            this->m_SemiAuto = true;
        } else if (IsHit(t) && HitAllowed()) {
            const Obj<TavroEngine::GameObject> at = mm.GetPlayer();
            const Obj<TavroEngine::GameObject> org = HitTemplate();
            if (at != nullptr && org != nullptr) {
                const Obj<TavroEngine::Transform> pt = at->transform();
                const Obj<TavroEngine::GameObject> bomb =
                    TavroEngine::Object::Instantiate(org, pt->position(), pt->rotation());
                bomb->transform()->set_parent(pt);
                this->TagAttackFromStage(Self::kKind, Self::kDecel, bomb);
                ++m_BombsPlaced;
            }
            b.set_DistanceMin(0);
        }
    }
    if (t < b.DistanceMin() && !this->m_SemiAuto)
        b.set_DistanceMin(t);
}

template <class Self, class Beh, size_t N> void cChaseBulletShockRingOf<Self, Beh, N>::UpdateEnemy(float, float) {
    if (this->m_State != cChaseEnemy::eAIState::AI_STATE_ACCEL1)
        return;
    // The test runs in every update the ring starts with time left, the one that runs its timer out included.
    const bool live = this->m_WaitCount > 0;
    const bool out = shock_detail::RunsOut(this->m_WaitCount, cChaseBullet::DeltaTime());
    if constexpr (Self::kHits) {
        if (live && this->m_MakeMap != nullptr)
            if (Beh* b = Boss())
                RingTest(*b);
    }
    if (out)
        this->RemoveBullet();
}

// ---- breath puff ----

template <class Self, class Beh> Beh* cChaseBulletBreathOf<Self, Beh>::Boss() const {
    return this->m_BehObj != nullptr ? dynamic_cast<Beh*>(this->m_BehObj.Get()) : nullptr;
}

template <class Self, class Beh>
Obj<TavroEngine::GameObject> cChaseBulletBreathOf<Self, Beh>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                          float x, float y, float z) {
    // The puff counts itself on its boss and reads the boss's ailment tuning: under another boss it is not entered.
    if (shock_detail::StageBossOf<Beh>(this->m_MakeMap) == nullptr) {
        Logger::error(std::string(this->GetScriptClass().name) + ": the stage's boss is not boss " +
                      std::to_string(Self::kBoss) + "; not entered");
        return nullptr;
    }
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->TagAttackFromStage(Self::kKind, Self::kDecel);
    m_Bomb = FindBombCollision(this->m_Object);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    this->m_WaitCount = BULLET_MOVE_X_TIME;
    this->LinkBoss(Self::kBoss, false, true);
    return this->m_Object;
}

template <class Self, class Beh> void cChaseBulletBreathOf<Self, Beh>::StartTravel() {
    this->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL2;
    this->m_AddZ = -this->BULLET_SPEED;
    if (this->BULLET_SPEED > 0)
        this->m_WaitCount = 30.0f / this->BULLET_SPEED + 0.5f;
    else {
        Logger::error(std::string(this->GetScriptClass().name) + ": speed " + std::to_string(this->BULLET_SPEED) +
                      " is not above 0; it ends at once");
        this->m_WaitCount = 0;
    }
}

template <class Self, class Beh> void cChaseBulletBreathOf<Self, Beh>::UpdateEnemy(float, float) {
    using AI = cChaseEnemy::eAIState;
    const float dt = cChaseBullet::DeltaTime();
    switch (this->m_State) {
    case AI::AI_STATE_APPEAR:
        // The slide is not bounded: the walls hold the puff only once it travels.
        this->m_X += dt * BULLET_MOVE_X_SPEED;
        if (shock_detail::RunsOut(this->m_WaitCount, dt)) {
            if (BULLET_WAIT_TIME >= 0) {
                this->m_State = AI::AI_STATE_ACCEL1;
                this->m_WaitCount = BULLET_WAIT_TIME;
            } else
                StartTravel();
        }
        return;
    case AI::AI_STATE_ACCEL1:
        if (shock_detail::RunsOut(this->m_WaitCount, dt))
            StartTravel();
        return;
    case AI::AI_STATE_ACCEL2: {
        this->m_Z += dt * this->m_AddZ;
        this->m_X = std::clamp(this->m_X + dt * BULLET_MOVE_X_SPEED1, -this->WALL_LIMIT, this->WALL_LIMIT);
        // Measuring, the ailment roll and the reset run in every update the puff starts with time left, the one
        // that runs its timer out included.
        const bool live = this->m_WaitCount > 0;
        const bool out = shock_detail::RunsOut(this->m_WaitCount, dt);
        Beh* b = Boss();
        if (live && b != nullptr && this->m_MakeMap != nullptr) {
            const cMakeMap& mm = *this->m_MakeMap;
            Obj<TavroEngine::Collider> col =
                m_Bomb != nullptr ? m_Bomb->template GetComponent<TavroEngine::Collider>() : nullptr;
            // The puff has no semi-automatic jump rule.
            this->MeasureNearMiss(m_Bomb != nullptr && !mm.get_PlayerInvincible() && col != nullptr && col->enabled(),
                                  false);
            // The roll comes before this frame's reset: the first puff update that sees the damage camera rolls
            // once, then DistanceMin is 0 and no later update of the attack rolls again.
            if (mm.get_DamageCameraCount() > 0 && b->DistanceMin() > 0) {
                ++m_IllRolls;
                Self::Ill(*b);
            }
            this->ResetNearMiss();
        }
        if (out) {
            this->ReleaseCount();
            this->RemoveBullet();
        }
        return;
    }
    default:
        return;
    }
}

} // namespace Tovrin1::Chase
