/*
 * Moves the scorpion bosses' four projectile shapes through a shared pattern. EntryDirect tags the
 * attack from the stage's parameters, links the shot to its boss, places it and leaves it in
 * AI_STATE_APPEAR; UpdateEnemy then switches it to AI_STATE_ACCEL1 and runs it until it is
 * removed. The impact stands still and times its hit window, while the ring node, explosive and
 * fire work out their speed on their first update and move by it afterwards. An explosive makes a
 * ground fire where it lands and hands it to the stage.
 */
#pragma once

// The definitions of the scorpion machines' projectile shapes (cChaseBulletScorpion.h), included only by the
// bosses' projectile files, which instantiate them for their classes.

#include "game/chase/bullet/cChaseBulletScorpion.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovrin1::Chase {

// Boss 009's shots take the boss's rigid-body settings when they link; boss 020's keep their templates' own.
constexpr bool ScorpionShotRigid(int32_t boss) {
    return boss != 20;
}

// The bosses a shape's class links to: its own boss, or every boss that fires it (Self::kFiredBy).
template <class Self, int32_t kBoss> constexpr auto ScorpionLinkBosses() {
    // A class without kFiredBy gets a list of one, {9} for kBoss 9. The two branches may return
    // different types, hence the auto and the if constexpr.
    if constexpr (requires { Self::kFiredBy; })
        return Self::kFiredBy;
    else
        return std::array<int32_t, 1>{kBoss};
}

// ---- machine-gun impact ----

template <class Self, int32_t kBoss>
Obj<TavroEngine::GameObject> cChaseBulletImpactOf<Self, kBoss>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                            float x, float, float z) {
    // A class that measures for its boss only (kRefuseUnlinked) does not enter under another boss.
    if constexpr (Self::kRefuseUnlinked) {
        const Obj<cBossBehaviour> beh =
            this->m_MakeMap != nullptr ? this->m_MakeMap->GetBossBehaviour() : Obj<cBossBehaviour>();
        const auto* link = beh != nullptr ? dynamic_cast<cBossBulletLink*>(beh.Get()) : nullptr;
        // The cast gives null for a boss without the link interface, which is refused like a wrong
        // number. The test stands before Begin, so a refused impact has made nothing, and it
        // compares with kBoss alone, not with kFiredBy.
        if (link == nullptr || link->BulletLinkBossNumber() != kBoss) {
            Logger::error(std::string(Self::kLogName) + ": the stage's boss is not boss " + std::to_string(kBoss) +
                          "; not entered");
            return nullptr;
        }
    }
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    // The last argument is true for the impact and false for the other three shapes; the impact is
    // also the only one that calls ReleaseCount.
    this->LinkBoss(ScorpionLinkBosses<Self, kBoss>(), ScorpionShotRigid(kBoss), true);
    this->ParentTo(parent);
    this->m_X = x;
    // The caller's height is ignored; impacts sit at 0.5.
    this->m_Y = 0.5f;
    this->m_Z = z;
    this->GetObjControl();
    this->m_WaitCount = HIT_LIFE;
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return this->m_Object;
}

// Two countdowns share m_WaitCount: HIT_LIFE (0.6 s) in APPEAR, then LIFE_SPAN (about 1.5 s) in
// ACCEL1, so an impact is removed some 2.1 s after its entry.
template <class Self, int32_t kBoss> void cChaseBulletImpactOf<Self, kBoss>::UpdateEnemy(float, float) {
    using AI = cChaseEnemy::eAIState;
    const float dt = this->DeltaTime();
    if (this->m_State == AI::AI_STATE_APPEAR) {
        if (this->m_WaitCount <= 0)
            return;
        const bool ended = this->CountDown(this->m_WaitCount, dt);
        // Measured after the countdown but before its result is used, so the frame that closes the
        // window still counts for the near miss.
        this->TrackNearMiss(true);
        if (ended) {
            this->m_WaitCount = this->LIFE_SPAN;
            this->m_State = AI::AI_STATE_ACCEL1;
            // The hit window is over: the boss's dodge judgement no longer waits for this impact.
            this->ReleaseCount();
        }
        return;
    }
    if (this->m_State == AI::AI_STATE_ACCEL1 && this->m_WaitCount > 0 && this->CountDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

// ---- thunder-ring node ----

template <class Self, int32_t kBoss>
Obj<TavroEngine::GameObject> cChaseBulletRingOf<Self, kBoss>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                          float x, float y, float z, float angle) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    this->ParentTo(parent);
    this->LinkBoss(ScorpionLinkBosses<Self, kBoss>(), ScorpionShotRigid(kBoss), false);
    // Degrees to radians, for the sine and cosine in UpdateEnemy.
    m_Angle = angle * 0.017453292f;
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class Self, int32_t kBoss> void cChaseBulletRingOf<Self, kBoss>::UpdateEnemy(float, float) {
    using AI = cChaseEnemy::eAIState;
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        // Angle 0 gives (0, -1), straight down the course at 50 a second. At 30 degrees it gives
        // (-0.5, -0.87), which the two scales turn into 2.5 a second sideways and about 43
        // forward.
        this->m_AddX = -std::sin(m_Angle);
        this->m_AddZ = -std::cos(m_Angle);
        this->m_WaitCount = this->LIFE_SPAN;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = this->DeltaTime();
    this->m_X += dt * this->m_AddX * BULLET_SCALE_X;
    // Sinks by 5 a second and stops at LAND_Y: a node entered at 3.3 is down after 0.5 s. One
    // entered below 0.8 is lifted to it by the first step.
    this->m_Y = std::max(this->m_Y - 5.0f * dt, LAND_Y);
    this->m_Z += dt * this->m_AddZ * BULLET_SCALE_Z;
    if (this->m_WaitCount <= 0)
        return;
    // CountDown stands first so that the time runs every frame. In 5.1 s a straight node covers
    // 255, so one started nearer than about z 265 goes by the limit, one farther off by time.
    if (this->CountDown(this->m_WaitCount, dt) || this->m_Z < LIMIT_Z) {
        this->RemoveBullet();
        return;
    }
    // A node that has left the road stays hidden and moves on until one of the tests above removes it.
    if ((this->m_X < -3.0f || this->m_X > 3.0f) && this->m_Object != nullptr)
        this->m_Object->SetActive(false);
}

// ---- explosive ----

template <class Self, class Fire, int32_t kBoss>
Obj<TavroEngine::GameObject>
cChaseBulletThrowOf<Self, Fire, kBoss>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                                    float z, float angle, float lap) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    this->ParentTo(parent);
    this->LinkBoss(ScorpionLinkBosses<Self, kBoss>(), ScorpionShotRigid(kBoss), false);
    // A throw made `lap` seconds later flies that much shorter, so the throws of one attack land
    // together, but for the few random milliseconds.
    m_LifeSpan = LIFE_SPAN1 - lap + TavroEngine::Random::Range(-0.002f, 0.002f);
    // A throw left no time to fly (a lap at or past its flight time) lands at once rather than flying backwards.
    if (m_LifeSpan <= 0)
        m_LifeSpan = 0.001f;
    // Makes up in speed for the lost time. With a lap of 0.5 the flight is about 1 s and the speed
    // 75, which covers the same 75 forward as a full 1.5 s flight at 50.
    m_BulletScale = LIFE_SPAN1 / m_LifeSpan * BULLET_SCALE;
    this->m_X = x;
    this->m_Z = z;
    m_Angle = angle * 0.017453292f;
    if (!this->FindControl(true))
        return nullptr;
    // There is no break, so the last node of that name wins. Without one m_StandObj is not set
    // here, and UpdateEnemy skips the turn when it is null.
    const auto nodes = this->m_ObjControl->template GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == u"Eff_Boss003_Type001_Explosives_00")
            m_StandObj = (*nodes)[i]->gameObject();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    // The arc divides by the start height and by k squared: a start outside (0, TOP_Y) has no arc and is taken at
    // the nearest height that has one.
    const float start = cChaseLobCurve::StartHeight(y, TOP_Y);
    if (start != y)
        Logger::warning(std::string(Self::kLogName) + ": start height " + std::to_string(y) + " taken as " +
                        std::to_string(start));
    this->m_Y = start;
    cChaseLobCurve::Solve(start, TOP_Y, m_pK, m_pA);
    this->m_time1 = 0;
    return this->m_Object;
}

// The height comes from the elapsed time, by the same curve as GetPos, while x and z add up step
// by step. The rate runs from 0 to 1 over m_LifeSpan and is not clamped, so the curve goes on
// after the landing. The top, TOP_Y, is where the rate equals -m_pK.
template <class Self, class Fire, int32_t kBoss> void cChaseBulletThrowOf<Self, Fire, kBoss>::Move(float dt) {
    this->m_time1 += dt;
    const float t = m_pK + this->m_time1 / m_LifeSpan;
    this->m_Y = TOP_Y + m_pA * t * t;
    this->m_X += dt * this->m_AddX;
    this->m_Z += dt * this->m_AddZ;
}

template <class Self, class Fire, int32_t kBoss>
void cChaseBulletThrowOf<Self, Fire, kBoss>::UpdateEnemy(float, float) {
    using AI = cChaseEnemy::eAIState;
    const float dt = this->DeltaTime();
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_AddX = 0;
        this->m_AddZ = -m_BulletScale;
        if (m_StandObj != nullptr) {
            // Worked out before the heading is turned, while m_AddX is still 0: atan2 of a
            // positive number and 0 is 90 degrees, and with the 90 added the node faces 180,
            // whatever m_Angle is.
            const float a =
                std::atan2(-0.3f * this->m_AddZ, this->m_AddX * cMakeMap::GetLaneSize()) * 57.29578f + 90.0f;
            m_StandObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, a, 0));
        }
        if (m_Angle != 0) {
            // Both old values are copied first, since each new one needs the two of them. A speed
            // of 50 at 30 degrees becomes about -43.3 in z and -25 in x, leaning to the same side
            // as a ring node of that angle.
            const float z = this->m_AddZ, x = this->m_AddX;
            this->m_AddZ = z * std::cos(m_Angle) - x * std::sin(m_Angle);
            this->m_AddX = z * std::sin(m_Angle) + x * std::cos(m_Angle);
        }
        // The explosive flies from its first update on, unlike the ring node and the fire, which
        // only set their speed then.
        Move(dt);
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float before = this->m_time1;
    Move(dt);
    // True only on the step that crosses the flight time, so an explosive leaves no more than one
    // fire. The fire starts at the explosive's x and z on the ground and joins the stage's list
    // only if its entry succeeded.
    if (before < m_LifeSpan && this->m_time1 >= m_LifeSpan && this->m_MakeMap != nullptr) {
        const Ref<Fire> fire = MakeRef<Fire>(this->m_MakeMap->gameObject());
        if (fire->EntryDirect(this->m_MakeMap->transform(), this->m_X, 0, this->m_Z, 0) != nullptr)
            this->m_MakeMap->AddBullets(fire);
    }
    // Counted from the throw, not from the landing: a full 1.5 s flight leaves 0.5 s after it, a 1
    // s flight leaves 1 s.
    if (this->m_time1 >= LIFE_SPAN2)
        this->RemoveBullet(false);
}

// ---- ground fire ----

template <class Self, int32_t kBoss>
Obj<TavroEngine::GameObject> cChaseBulletFireOf<Self, kBoss>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                          float x, float y, float z, float angle) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    this->ParentTo(parent);
    this->LinkBoss(ScorpionLinkBosses<Self, kBoss>(), ScorpionShotRigid(kBoss), false);
    // Of the explosives of one attack only the one landing in this lane range sounds.
    if (cBossBulletLink* b = this->BossLink(); b != nullptr && x > 0 && x < 1) {
        b->PlayBulletSe("SE_NAPALM_HIT", this->m_Object);
        b->PlayBulletSe("SE_FIREWALL_LOOP", this->m_Object);
    }
    m_Angle = (angle + 180.0f) * 0.017453292f;
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class Self, int32_t kBoss> void cChaseBulletFireOf<Self, kBoss>::UpdateEnemy(float, float) {
    using AI = cChaseEnemy::eAIState;
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_AddX = 0;
        // The sign of BULLET_SPEED carries the direction. It has to stay negative, because the z
        // limit below is the only thing here that ends the fire.
        this->m_AddZ = this->BULLET_SPEED;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    // At -90 a second a fire that starts at z 83 reaches the limit of -7 after 1 s.
    this->m_Z += this->DeltaTime() * this->m_AddZ;
    if (this->m_Z < WALL_LIMIT_Z)
        this->RemoveBullet(false);
}

} // namespace Tovrin1::Chase
