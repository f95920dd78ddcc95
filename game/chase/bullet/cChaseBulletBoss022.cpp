/*
 * Runs the attacks of boss 022 as small state machines: EntryDirect builds and places the object,
 * then UpdateEnemy steps m_State while m_WaitCount, reused from state to state, runs down to
 * removal. The black spot's update creates the tornado and hands it to the map. The dark ball and
 * the tornado both write the boss link's DistanceMin, which keeps the smallest distance to the
 * player and is forced to 0 while the damage camera or barrier counter runs. TARGET_TIME and
 * TORNADE_TIME are read at entry, so a caller sets them first.
 */
#include "game/chase/bullet/cChaseBulletBoss022.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss022Behaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// Gives null for no map, no boss or a boss of another type, so one null test covers all three. The
// raw pointer is borrowed for the current call and is not stored.
cBoss022Behaviour* StageBoss022(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss022Behaviour*>(beh.Get()) : nullptr;
}

// Only raises the stop flag on the fade components under the object; removing the bullet is still
// up to the caller's timer.
void StopFades(const Obj<GameObject>& o) {
    if (o == nullptr)
        return;
    const auto fades = o->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

} // namespace

// ---- road crack, slash, ice wave ----

template <class T>
Obj<GameObject> cChaseBulletRunnerOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(T::kAttack, T::kDecel);
    this->ParentTo(parent);
    this->GetObjControl();
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletRunnerOf<T>::UpdateEnemy(float, float) {
    if (this->m_State == AI::AI_STATE_APPEAR) {
        if (this->m_Wait)
            return;
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_AddZ = -this->BULLET_SPEED;
        this->m_WaitCount = T::LIFE_TIME;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = this->DeltaTime();
    if constexpr (T::kMoves)
        this->m_Z += dt * this->m_AddZ;
    if (this->CountDown(this->m_WaitCount, dt))
        this->RemoveBullet();
}

// The member bodies live in this .cpp, so a new runner class needs its own line here or its
// EntryDirect and UpdateEnemy will not link.
template class cChaseBulletRunnerOf<cChaseBullet0220>;
template class cChaseBulletRunnerOf<cChaseBullet0221>;
template class cChaseBulletRunnerOf<cChaseBullet0223>;

// ---- aimed shot ----

Obj<GameObject> cChaseBullet0222::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_C, eStageParamKind::BOSS_DECELERATION_C);
    ParentTo(parent);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    // It turns its control child along its path: without one it does not enter.
    if (!FindControl(true))
        return nullptr;
    const float lane = cMakeMap::GetLaneSize();
    m_AddX = m_MakeMap->GetPlayerX() - m_X;
    m_AddZ = m_MakeMap->GetPlayerZ() - m_Z;
    // The direction is normalised with x scaled by the lane size and z by 0.3, then each axis is
    // scaled back, so the path still runs through the player's position at entry. With the player
    // straight ahead n is (0, 0, -1) and at speed 0.8 m_AddZ is -0.8 / 0.3, about -2.67 a second.
    Vector3 n(lane * m_AddX, 0, m_AddZ * 0.3f);
    // A shot entered exactly on the player has no direction, so it goes straight down the road.
    n = n.magnitude() > 0 ? n.normalized() : Vector3(0, 0, -1);
    m_AddX = n.x * BULLET_SPEED / lane;
    m_AddZ = BULLET_SPEED * n.z / 0.3f;
    // Straight down the road gives atan2(-1, 0) = -90 degrees, hence 90 - 90 = 0 yaw; a path along
    // +x gives -90.
    m_ObjControl->transform()->set_localRotation(
        TavroEngine::Quaternion::Euler(0, std::atan2(n.z, n.x) * -57.29578f - 90.0f, 0));
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0222::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- dark ball ----

Obj<GameObject> cChaseBullet0224::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // It counts itself on boss 022 and measures for it every frame: under another boss it does not enter.
    if (StageBoss022(m_MakeMap) == nullptr) {
        Logger::error("cChaseBullet0224: the stage's boss is not boss 22; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    ParentTo(parent);
    m_X0 = x;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_AddZ = -BULLET_SPEED0;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = TARGET_TIME;
    LinkBoss(22, false, true);
    const auto all = m_Object->GetComponentsInChildren<Transform>(true);
    // The first child with this name reports whether the ball is drawn. If none matches,
    // m_WillRender stays null and the rush lasts its full LIFE_TIME.
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == WILL_RENDER_TARGET) {
            m_WillRender = (*all)[i]->gameObject()->AddComponent<cChaseWillRender>();
            break;
        }
    if (const Obj<cChaseCollision> c = m_Object->GetComponentInChildren<cChaseCollision>(); c != nullptr)
        m_Bomb = c->gameObject();
    return m_Object;
}

// Lowers the shared minimum and never raises it, apart from the dodge: with 1.2 stored, a distance
// of 0.9 replaces it and a later 1.5 changes nothing. A stored 0 is final here, since both the
// measuring and the dodge need a value above 0.
void cChaseBullet0224::Track() {
    cBossBulletLink* b = BossLink();
    if (b == nullptr || m_MakeMap == nullptr)
        return;
    const cMakeMap& mm = *m_MakeMap;
    if (!m_SemiAuto) {
        const Obj<TavroEngine::Collider> collider =
            m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : Obj<TavroEngine::Collider>();
        if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && !mm.IsSliding() && b->DistanceMin() > 0 &&
            collider != nullptr && collider->enabled()) {
            const float d = PlayerDistance();
            if (d < b->DistanceMin())
                b->set_DistanceMin(d);
        }
        // The ball passes at head height: a slide under semi-automatic input counts the attack as dodged.
        if (b->DistanceMin() > 0 && mm.IsSliding() && mm.get_InputSemiAuto()) {
            // The flag belongs to this ball alone: it stops measuring for the rest of its life,
            // while other balls can still lower the minimum.
            b->set_DistanceMin(LARGE_NUM);
            m_SemiAuto = true;
        }
    }
    // Runs after the dodge and outside its flag, so damage or a barrier in the same frame still
    // overrides LARGE_NUM with 0.
    if (mm.get_DamageCameraCount() > 0)
        b->set_DistanceMin(0);
    else if (mm.get_BarrierWaitCount() > 0)
        b->set_DistanceMin(0);
}

void cChaseBullet0224::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_NONE)
        return;
    Track();
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_Z += dt * m_AddZ;
        // With TARGET_TIME 2 and 1.5 s left the rate is 0.25, so a ball going from x 0 to 2 stands
        // at 0.5. A time of 0 puts it at TARGET_X at once and avoids the division.
        const float rate =
            TARGET_TIME > 0 ? TavroEngine::Mathf::Clamp01((TARGET_TIME - m_WaitCount) / TARGET_TIME) : 1.0f;
        m_X = m_X0 + (TARGET_X - m_X0) * rate;
        // A spread time of 0 or less ends the spread at once (the timer rule), so the ball still hovers and rushes.
        if (CountDown(m_WaitCount, dt)) {
            m_AddZ = -BULLET_SPEED;
            m_State = AI::AI_STATE_ACCEL1;
            m_WaitCount = BULLET_WAIT;
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        if (CountDown(m_WaitCount, dt)) {
            m_WaitCount = LIFE_TIME;
            m_State = AI::AI_STATE_ACCEL2;
        }
        return;
    }
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0) {
        m_WaitCount -= dt;
        // Visibility counts only in the rush; a ball unseen while it spreads or hovers stays.
        // Setting -1 makes the test below remove it in this same frame.
        if (m_WillRender != nullptr && m_WillRender->m_Visible == 0)
            m_WaitCount = -1;
    }
    if (m_WaitCount < 0) {
        ReleaseCount();
        RemoveBullet();
    }
}

// ---- black spot ----

Obj<GameObject> cChaseBullet0225::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NC, eStageParamKind::BOSS_DECELERATION_NC);
    ParentTo(parent);
    m_X0 = x;
    m_Y = y;
    m_Z0 = z;
    m_X = x;
    m_Z = z;
    m_TornadeTime = TORNADE_TIME;
    if (!FindControl(true))
        return nullptr;
    m_Scale = scale;
    m_ObjControl->transform()->set_localScale(Vector3(scale, scale, scale));
    m_State = AI::AI_STATE_APPEAR;
    // Replaces the default so that the spot outlasts its tornado's delay and life by one fade.
    // With delay 2, life 1 and fade 1 it lasts 4 s: the tornado rises at about 2 s, the spot
    // starts fading at 3 s and goes at 4 s.
    LIFE_TIME = TORNADE_LIFE + TORNADE_TIME + FADE_TIME;
    return m_Object;
}

void cChaseBullet0225::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    // A TORNADE_TIME of 0, the default, never passes this test, so such a spot raises no tornado.
    if (m_TornadeTime > 0) {
        m_TornadeTime -= dt;
        if (m_TornadeTime < 0 && m_MakeMap != nullptr) {
            // Clearing the delay before the entry allows one attempt only: if the tornado refuses
            // to enter, it is not tried again and m_Raised stays false.
            m_TornadeTime = 0;
            const Ref<cChaseBullet0226> tornado = MakeRef<cChaseBullet0226>(m_MakeMap->gameObject());
            tornado->BULLET_SPEED = BULLET_SPEED;
            tornado->LIFE_TIME = TORNADE_LIFE;
            if (tornado->EntryDirect(m_MakeMap->transform(), m_X0, 0, m_Z0, m_Scale) != nullptr) {
                m_MakeMap->AddBullets(tornado);
                m_Raised = true;
            }
        }
    }
    // Pins the spot to its entry point, so a change made to m_X or m_Z between updates does not
    // last.
    m_X = m_X0;
    m_Z = m_Z0;
    if (m_WaitCount > 0) {
        const float before = m_WaitCount;
        m_WaitCount -= dt;
        // True only in the frame that crosses the limit, such as 1.01 to 0.99 with a fade of 1, so
        // the fades are stopped once.
        if (before >= FADE_TIME && m_WaitCount < FADE_TIME)
            StopFades(m_Object);
    }
    if (m_WaitCount < 0)
        RemoveBullet();
}

// ---- tornado ----

Obj<GameObject> cChaseBullet0226::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    cBoss022Behaviour* beh = StageBoss022(m_MakeMap);
    // It counts itself on boss 022 and measures for it: under another boss it does not enter.
    if (beh == nullptr) {
        Logger::error("cChaseBullet0226: the stage's boss is not boss 22; not entered");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NC, eStageParamKind::BOSS_DECELERATION_NC);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    // Comes after the last check that can refuse the entry, so a tornado that does not enter makes
    // no sound.
    beh->PlayAudio(beh->SE_TORNADO_LOOP, m_Object);
    m_ObjControl->transform()->set_localScale(Vector3(scale, scale, scale));
    LinkBoss(22, false, true);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0226::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_NONE)
        return;
    // Stands before the state test, so the distance is also measured while the tornado is held by
    // m_Wait. Unlike the dark ball, a slide neither pauses the measuring nor counts as a dodge.
    if (cBossBulletLink* b = BossLink(); b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        if (!mm.get_PlayerInvincible() && b->DistanceMin() > 0) {
            const float d = PlayerDistance();
            if (d < b->DistanceMin())
                b->set_DistanceMin(d);
        }
        if (mm.get_DamageCameraCount() > 0)
            b->set_DistanceMin(0);
        else if (mm.get_BarrierWaitCount() > 0)
            b->set_DistanceMin(0);
    }
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Wait)
            return;
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME + FADE_TIME;
        return;
    }
    if (m_WaitCount > 0) {
        const float before = m_WaitCount;
        m_WaitCount -= DeltaTime();
        if (before >= FADE_TIME && m_WaitCount < FADE_TIME)
            StopFades(m_Object);
        // The colliders go off shortly after the fade begins. With life 1, fade 1 and limit 0.8
        // the fade starts at 1.0 s, the colliders stop at 1.2 s and the tornado is removed at 2.0
        // s.
        if (before >= COLLISION_OFF_TIME && m_WaitCount < COLLISION_OFF_TIME && m_Object != nullptr) {
            const auto cs = m_Object->GetComponentsInChildren<TavroEngine::Collider>(true);
            for (int32_t i = 0; i < cs->Length(); ++i)
                (*cs)[i]->set_enabled(false);
        }
    }
    if (m_WaitCount < 0) {
        ReleaseCount();
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0220)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0221)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0222)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0223)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0224)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0225)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0226)

} // namespace Tovrin1::Chase
