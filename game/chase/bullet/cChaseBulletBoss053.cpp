/*
 * Drives a boss's falling rock from entry to removal, and rolls the status ailments that two
 * bosses' breath bullets put on the player. The rock passes through two states on one timer,
 * m_WaitCount: a start delay, then the fall plus a short remaining life. While falling it writes
 * to state it shares with its boss: the rock count, and the closest distance to the player, which
 * damage or a barrier resets to 0. The ring and breath classes are template instantiations that
 * add little more than their own ailment roll.
 */
#include "game/chase/bullet/cChaseBulletBoss053.h"

#include "game/chase/bullet/cChaseBulletShockImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/GameEnum.h"
#include "game/data/util/Logger.h"
#include "game/effects/FallingEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdint>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

// Takes the first collision body whose name is exactly "bomb". Null means no root or no such body,
// so callers have to test for it.
Obj<GameObject> FindBombCollision(const Obj<GameObject>& root) {
    if (root == nullptr)
        return nullptr;
    const auto collisions = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length(); ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bomb")
            return (*collisions)[i]->gameObject();
    return nullptr;
}

template class cChaseBulletShockRingOf<cChaseBullet0531, cBoss053Behaviour>;
template class cChaseBulletShockRingOf<cChaseBullet0541, cBoss054Behaviour>;
template class cChaseBulletBreathOf<cChaseBullet0532, cBoss053Behaviour>;
template class cChaseBulletBreathOf<cChaseBullet0542, cBoss054Behaviour>;

// The rate is a percentage set against a roll from 0 to 100: a rate of 30 succeeds on about three
// rolls in ten. Time, interval and damage all go to the same ailment index, 8, and have to stay
// together. The cast drops any fraction of the damage before the element adjustment.
void cChaseBullet0532::Ill(cBoss053Behaviour& b) {
    const float rate = cChaseAttackInfo::GetPlayerIllRate(b.ATK_NB_SLIP_RATE, GameEnum::Element::Poison);
    if (TavroEngine::Random::Range(0.0f, 100.0f) < rate) {
        cChasePlayer::SetIllTime(8, b.ATK_NB_SLIP_TIME);
        cChasePlayer::SetIllInterval(8, b.ATK_NB_SLIP_INTERVAL);
        cChasePlayer::SetIllDamage(
            8, float(cChaseAttackInfo::GetPlayerIllDamage(int64_t(b.ATK_NB_SLIP_DAMAGE), GameEnum::Element::Poison)));
    }
}

// Same roll as the poison one, but without an element and on index 14; it sets no damage.
void cChaseBullet0542::Ill(cBoss054Behaviour& b) {
    const float rate = cChaseAttackInfo::GetPlayerIllRate(b.ATK_NC_ILL_RATE, GameEnum::Element::None);
    if (TavroEngine::Random::Range(0.0f, 100.0f) < rate) {
        cChasePlayer::SetIllTime(14, b.ATK_NC_ILL_TIME);
        cChasePlayer::SetIllInterval(14, b.ATK_NC_ILL_MISS);
    }
}

// ---- falling rock ----

cBoss054Behaviour* cChaseBullet0543::Boss() const {
    // Null both when no behaviour is linked and when it is of another class.
    return m_BehObj != nullptr ? dynamic_cast<cBoss054Behaviour*>(m_BehObj.Get()) : nullptr;
}

Obj<GameObject> cChaseBullet0543::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float fallSpeed,
                                              float startTime) {
    // The rock counts itself on boss 054 and plays its sounds: under another boss it is not entered.
    if (shock_detail::StageBossOf<cBoss054Behaviour>(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0543: the stage's boss is not boss 54; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    // Written as a negation so that NaN is caught as well as 0 and negatives; the speed is a
    // divisor below and in UpdateEnemy.
    if (!(fallSpeed > 0)) {
        Logger::error("cChaseBullet0543: fall speed " + std::to_string(fallSpeed) + " is not above 0; taken as 1");
        fallSpeed = 1.0f;
    }
    if (const Obj<Eff_RockFall> fall = m_Object->GetComponentInChildren<Eff_RockFall>(); fall != nullptr) {
        fall->m_playSpeed = 1.0f / fallSpeed;
        // The effect gets the same delay as m_WaitCount, which keeps the visible fall in step with
        // the state change.
        fall->m_EffAutoStartTime = startTime;
        fall->m_shadowSizeA = SHADOW_SIZE_A;
        fall->m_shadowSizeB = SHADOW_SIZE_B;
    }
    m_Bomb = FindBombCollision(m_Object);
    m_State = AI::AI_STATE_APPEAR;
    m_FallSpeed = fallSpeed;
    m_WaitCount = startTime;
    LinkBoss(54, false, true);
    m_FallDone = false;
    return m_Object;
}

void cChaseBullet0543::Remove() {
    // A rock that never landed (no "bomb" body, or dropped early) gives its count back here, once: the rock fall
    // waits for the count to reach 0.
    ReleaseCount();
    RemoveBullet();
}

void cChaseBullet0543::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    cBoss054Behaviour* b = Boss();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (shock_detail::RunsOut(m_WaitCount, dt)) {
            // The timer is set afresh, so time overshot in the delay is not carried over. At fall
            // speed 2 the fall takes 0.5 s, and DEFAULT_LIFE is added to that.
            m_WaitCount = 1.0f / m_FallSpeed + DEFAULT_LIFE;
            m_State = AI::AI_STATE_ACCEL1;
            if (b != nullptr)
                b->PlayAudio(b->SE_FALL_ROCK, m_Object);
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    // The landing, the measuring and the reset run in every update the rock starts with time left, the one that runs
    // its timer out included.
    const bool live = m_WaitCount > 0;
    const bool out = shock_detail::RunsOut(m_WaitCount, dt);
    if (live && m_Bomb != nullptr && b != nullptr && m_MakeMap != nullptr) {
        cMakeMap& mm = *m_MakeMap;
        // Landing is judged by height, not by the timer: with the rock's root at y 0, the body has
        // landed once it is below -1. m_FallDone lets this happen once and also ends the
        // measuring.
        if (!m_FallDone && m_Bomb->transform()->position().y < m_Object->transform()->position().y - 1.0f) {
            ReleaseCount();
            m_FallDone = true;
            b->PlayAudio(b->SE_HIT_ROCK, m_Object);
            mm.set_BossCamera(DOSIN_WAIT);
        }
        if (!m_FallDone && !mm.get_PlayerInvincible() && b->DistanceMin() > 0)
            if (const Obj<GameObject> player = mm.GetPlayer(); player != nullptr) {
                // Any lower answer is taken, the look-up's -1 for a body with no enabled collider too: the attack
                // then counts no dodge for the volley, and the measuring stops (DistanceMin is no longer above 0).
                const float d = cChaseCollision::GetDistance(m_Bomb, player->transform()->position());
                if (d < b->DistanceMin())
                    b->set_DistanceMin(d);
            }
        // Placed after the measuring so that the 0 wins within the same update. It also stops the
        // boss's other rocks from measuring, since they need a distance above 0.
        if (mm.get_DamageCameraCount() > 0)
            b->set_DistanceMin(0);
        else if (mm.get_BarrierWaitCount() > 0)
            b->set_DistanceMin(0);
    }
    // Removal comes last because the steps above still use m_Object and m_Bomb.
    if (out)
        Remove();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0531)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0532)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0541)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0542)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0543)

} // namespace Tovrin1::Chase
