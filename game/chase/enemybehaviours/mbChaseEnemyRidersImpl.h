/*
 * Drives a rider through its life with coroutines: RiderStart reads the plane scales, collects the
 * animators and starts the attack routine that the type picks, and the attack then moves the rider
 * until it is ended through the logic object. Position has two forms, the 2D body in scaled plane
 * units and m_X and m_Z in course units; RiderUpdate copies the first into the second, so code
 * that sets m_X or m_Z itself must call ResetCollision2D to make it last. Steering goes either
 * through the mover (Move), through the flock's force (MoveFlock) or by direct placement (EaseTo).
 * Most loops use CheckWallAttack as their frame step, which also holds them while the enemy is
 * frozen. Differences between the types are settled at compile time through constants and members
 * of T.
 */
#pragma once

// The definitions of mbChaseEnemyRiderOf (the riders' frame, their shared moves and the attacks both types fly),
// included by the two behaviours' sources only, where the logic classes are complete.

#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/enemybehaviours/EnemyPrefabLoad.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"

#include <cmath>

namespace RiderDetail {
// +value or -value, by a coin.
inline float Signed(float value) {
    // The integer form of Range leaves out its upper bound, so the draw is 0 or 1 and both signs
    // are equally likely.
    return TavroEngine::Random::Range(0, 2) == 0 ? -value : value;
}
// Takes the distance to cover, not the end value: going from 10 to 4 means start 10 and distance
// -6.
inline float Ease(int32_t type, float start, float distance, float rate, float duration) {
    using I = cChaseInterpolate;
    return I::EaseFunction(I::EaseType(type))(start, distance, rate, duration);
}
// These numbers are cast straight to cChaseInterpolate's EaseType, so they have to stay in step
// with that enumeration.
constexpr int32_t kInQuad = 1;
constexpr int32_t kOutQuad = 2;
constexpr int32_t kInOutQuad = 3;
} // namespace RiderDetail

// ---- statics ----

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::LoadAria() {
    m_Eff_Aria_Demo_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
}

// The paths are joined without a separator, so the folder has to end in a slash. This neither sets
// m_Loaded nor loads m_SeObjOrg, although ClearShared resets both.
template <class T, int32_t F>
void mbChaseEnemyRiderOf<T, F>::LoadShared(const std::string& folder, const std::string& prefix) {
    m_AttackRange_00Org = LoadEnemyPrefabUntyped(folder + prefix + "_AttackRange_00.prefab");
    m_MuzzleFlare_L_00Org = LoadEnemyPrefabUntyped(folder + prefix + "_MuzzleFlare_L_00.prefab");
    m_MuzzleFlare_R_00Org = LoadEnemyPrefabUntyped(folder + prefix + "_MuzzleFlare_R_00.prefab");
    m_Bomb_Org = LoadEnemyPrefabUntyped(folder + prefix + "_Bomb.prefab");
}

// The statics belong to one instantiation of the template, so clearing 024's set leaves 025's
// loaded, and the reverse. Prefabs that a type declares itself are not touched here.
template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::ClearShared() {
    m_Eff_Aria_Demo_00Org = m_AttackRange_00Org = m_MuzzleFlare_L_00Org = m_MuzzleFlare_R_00Org = m_Bomb_Org =
        m_SeObjOrg = nullptr;
    m_Loaded = false;
}

// ---- animators and the plane ----

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::SetAnimTrigger(const System::String& name) {
    // The array does not exist until RiderStart has made it, so a call before that does nothing.
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetTrigger(name);
}

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::SetAnimBool(const System::String& name, bool val) {
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetBool(name, val);
}

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::SetAnimFloat(const System::String& name, float val) {
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetFloat(name, val);
}

// Reads the body directly instead of the copy in m_X, which is as old as the last RiderUpdate.
// Without an enemy or a body, or while the scale is still zero, the stored value is returned; the
// zero test also prevents a division by zero.
template <class T, int32_t F> float mbChaseEnemyRiderOf<T, F>::get_Collision2DX() const {
    if (m_Enemy == nullptr || m_Enemy->get_Collision2D() == nullptr || m_ScaleX == 0)
        return m_X;
    return m_Enemy->get_Collision2D()->transform()->position().x / m_ScaleX;
}

// Course depth lies on the body's y axis, hence position().y for a Z value.
template <class T, int32_t F> float mbChaseEnemyRiderOf<T, F>::get_Collision2DZ() const {
    if (m_Enemy == nullptr || m_Enemy->get_Collision2D() == nullptr || m_ScaleZ == 0)
        return m_Z;
    return m_Enemy->get_Collision2D()->transform()->position().y / m_ScaleZ;
}

// The inverse of the copy in RiderUpdate. With a lane scale of 1.5, an m_X of 2 puts the body at x
// = 3, and the next update reads back 3 / 1.5 = 2. A direct change of m_X or m_Z without this call
// is overwritten by the body's old place.
template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::ResetCollision2D() {
    if (m_Enemy != nullptr && m_Enemy->get_Collision2D() != nullptr)
        m_Enemy->get_Collision2D()->transform()->set_position(TavroEngine::Vector3(m_X * m_ScaleX, m_Z * m_ScaleZ, 0));
}

// The compile-time branch lets 025 do without an IsAlive method. HP() gives 0 when there is no
// logic object, so the runs of 025 end in that case as well.
template <class T, int32_t F> bool mbChaseEnemyRiderOf<T, F>::Going() {
    if constexpr (T::kMovesOnHP)
        return HP() > 0;
    else
        return self().IsAlive();
}

// Picks the call by the shape of the type's ActionMoveIn: 025 takes the depth alone, 024 also a
// drift width. With the width 0.1, 024 draws from 0.1 x 0.1 = 0.01 up to 0.1, the same range as
// 025. Both methods are private, so this relies on the types' friend declarations.
template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::SwarmMoveIn(float targetZ) {
    if constexpr (requires(T & t, float z) { t.ActionMoveIn(z); })
        return self().ActionMoveIn(targetZ);
    else
        return self().ActionMoveIn(targetZ, 0.1f);
}

// Not a plain query: finding the enemy dead starts ActionDead, so a caller that gets true should
// leave its own run. The closing race is tested first, and in that case no death run is started. A
// missing logic object counts as a reason to go on.
template <class T, int32_t F> bool mbChaseEnemyRiderOf<T, F>::checkStopEnemyUpdate() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        return true;
    if (m_Enemy == nullptr)
        return false;
    if (m_Enemy->CurrentHP() != 0 && m_Enemy->m_State != Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    this->StartCoroutine(ActionDead());
    return true;
}

// Sets the mover's direction and leaves it set; a run that stops steering has to send (0, 0) or
// the rider keeps its last drive.
template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::Move(float x, float y) {
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
        m->SetDirection(x, y);
}

// Sets the kill state on the logic object and returns; nothing is destroyed at this point, and the
// calling coroutine continues with its next statement.
template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::EndEnemy() {
    if (auto* e = LogicObject(); e != nullptr)
        e->SetEai(T::Logic::EAI_KILL);
}

// The copy is placed at the rider's pose and then made its child, so it travels with the rider. A
// prefab that was not loaded gives null, which callers that use the result must test for.
template <class T, int32_t F>
Obj<TavroEngine::GameObject> mbChaseEnemyRiderOf<T, F>::SpawnHere(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = this->transform();
    const Obj<TavroEngine::GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    o->transform()->set_parent(t);
    return o;
}

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::BossPlace(float& x, float& z) {
    // The swarms steer by the boss at every step: on a stage without one the attack ends here, as the stage's
    // boss look-up raises there. The rider is taken off the course too, so it does not stand there for the rest
    // of the stage with nothing to do.
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = m_MakeMap != nullptr ? m_MakeMap->GetBoss() : nullptr;
    // EndEnemy has to come before the throw, since nothing after the throw is reached.
    if (boss == nullptr) {
        EndEnemy();
        throw System::IndexOutOfRangeException(System::String(u"the swarm attack needs a boss on the stage"));
    }
    // The boss's m_Z is an offset from the stage's boss depth, so the two are added: a boss depth
    // of 50 and an offset of -2 give 48. x needs no such base.
    x = boss->m_X;
    z = m_MakeMap->GetBossZ() + boss->m_Z;
}

// ---- Start, Update, OnDestroy ----

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::RiderStart() {
    // Without a stage both scales stay 0, which the conversions between plane and course test for
    // before they divide.
    if (m_MakeMap != nullptr) {
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    }
    // Slot 0 is the bike and slot 1 the rider. SetDirection reads its starting value from slot 0,
    // so the order matters; a missing object leaves its slot null.
    m_Anims = MakeRef<System::Array<Obj<TavroEngine::Animator>>>(2);
    if (m_BikeObject != nullptr) {
        m_SeBody = m_BikeObject;
        (*m_Anims)[0] = m_BikeObject->template GetComponent<TavroEngine::Animator>();
    }
    if (m_HumanObject != nullptr)
        (*m_Anims)[1] = m_HumanObject->template GetComponent<TavroEngine::Animator>();
    // Started after the scales, animators and sound body are set, because the attack routines use
    // them. An empty routine, for a kind without an attack, is not started.
    if (m_MakeMap != nullptr && m_Enemy != nullptr)
        if (IEnumerator attack = self().AttackRoutine(m_Enemy->m_Kind))
            this->StartCoroutine(std::move(attack));
    if (m_SeObjOrg == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = this->transform();
    const Obj<TavroEngine::GameObject> sound =
        TavroEngine::Object::Instantiate(m_SeObjOrg, t->position(), t->rotation());
    sound->transform()->set_parent(t);
    // Both animators play the sounds of the one sound instance.
    const auto anims = this->template GetComponentsInChildren<TavroEngine::Animator>();
    for (int32_t i = 0; i < anims->Length(); ++i)
        (*anims)[i]->gameObject()->template AddComponent<cChaseAudioClip>()->m_ReferAudioObj = sound;
    this->StartCoroutine(StartAction());
}

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::RiderUpdate() {
    if (m_MakeMap == nullptr)
        return;
    // The scale tests guard the two divisions; until the scales are known, m_X and m_Z keep their
    // values.
    if (m_Enemy != nullptr && m_Enemy->get_Collision2D() != nullptr && m_ScaleX != 0 && m_ScaleZ != 0) {
        const TavroEngine::Vector3 p = m_Enemy->get_Collision2D()->transform()->position();
        m_X = p.x / m_ScaleX;
        m_Z = p.y / m_ScaleZ;
    }
    // What follows is the clean-up for a closing race. Each reference is set to null once handled,
    // so the following frames, in which the race is still closing, do not stop or destroy it
    // again.
    if (!m_MakeMap->IsRaceStatClosing())
        return;
    if (m_BikeAS != nullptr) {
        m_BikeAS->Stop();
        m_BikeAS = nullptr;
    }
    // Compiled for the type that has a barrier, which is 025; 024 has no such member and skips the
    // block.
    if constexpr (requires(T & t) { t.m_BarrierAttackObj; }) {
        if (self().m_BarrierAttackObj != nullptr) {
            TavroEngine::Object::Destroy(self().m_BarrierAttackObj);
            self().m_BarrierAttackObj = nullptr;
        }
    }
    if (m_AttackRangeObj != nullptr) {
        TavroEngine::Object::Destroy(m_AttackRangeObj);
        m_AttackRangeObj = nullptr;
    }
}

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::RiderDestroy() {
    if (m_BikeAS != nullptr)
        m_BikeAS->Stop();
}

// ---- the shared coroutines ----

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::StartAction() {
    // The random delay spreads out the engine loops of riders that start together, so they do not
    // all begin on the same frame.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(TavroEngine::Random::Range(0.2f, 0.6f));
    PlayAudio(SE_ENGINE_LOOP, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

// The frame step of the moving loops. When the enemy is not frozen it yields once and returns, so
// a caller waiting on it advances by a step. While frozen it holds the caller and centres the
// steering; after the thaw it sets m_Freezed, which stays set until ActionAttack3 clears it. That
// flag is how EaseTo and the strike learn that they were interrupted.
template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::CheckWallAttack() {
    if (m_Enemy == nullptr || !m_Enemy->get_Freezed()) {
        co_yield nullptr;
        co_return;
    }
    while (m_Enemy != nullptr && m_Enemy->get_Freezed()) {
        SetAnimFloat(STATE_DIR, 0);
        co_yield nullptr;
    }
    m_Freezed = true;
    co_yield nullptr;
}

// Blends the steering value from its present state to val over half a second. After 0.25 seconds
// the rate is (0.5 - 0.25) x 2 = 0.5, half way. A last step that overshoots gives a rate above 1,
// which Lerp clamps, and the end test comes after the yield, so val itself is reached before the
// run ends.
template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::SetDirection(float val) {
    const float val0 = m_Anims != nullptr && (*m_Anims)[0] != nullptr ? (*m_Anims)[0]->GetFloat(STATE_DIR) : 0.0f;
    float time1 = 0.5f;
    while (true) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = (0.5f - time1) * 2.0f;
        SetAnimFloat(STATE_DIR, TavroEngine::Mathf::Lerp(val0, val, rate));
        co_yield nullptr;
        if (time1 <= 0)
            co_return;
    }
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::MoveIn(float targetZ, float lo, float hi) {
    const float ofsX = RiderDetail::Signed(TavroEngine::Random::Range(lo, hi));
    const float z1 = m_Z;
    float time1 = MOVE_IN_WAIT;
    co_yield nullptr;
    // The base speed is a tenth of the whole distance per MOVE_IN_WAIT and carries the sign of the
    // way: from -10 to 60 with a wait of 1 it is 70 x 0.1 = 7.
    const float z0 = (targetZ - z1) * 0.1f / MOVE_IN_WAIT;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // Scales the speed near the target: beyond 5 units the factor is clamped to 1, at 2 units
        // it is 0.4, and below 0.5 units the value drops under 0.1 and the move ends. Otherwise
        // the MOVE_IN_WAIT timer ends it, wherever the rider is.
        const float dist = std::fabs(m_Z - targetZ) * 0.2f;
        Move(ofsX, z0 * TavroEngine::Mathf::Clamp01(dist));
        if (dist < 0.1f)
            break;
        // 024 ends on its liveness; 025 on the stop test (which starts its death run).
        if constexpr (T::kMovesOnHP) {
            if (checkStopEnemyUpdate())
                co_return;
        } else if (!self().IsAlive()) {
            co_return;
        }
        co_yield this->StartCoroutine(CheckWallAttack());
    }
    Move(0, 0);
    co_yield nullptr;
}

// First closes up to the player's depth, then weaves beside the player for ATK5_FIRE_TIME. It uses
// m_MakeMap without a test, so the stage must be set, as RiderStart requires before it starts an
// attack.
template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionOutward() {
    float ofsX = RiderDetail::Signed(TavroEngine::Random::Range(0.01f, 0.1f));
    // A ceiling for the approach; normally the distance test below ends the loop.
    float time1 = 100.0f;
    co_yield nullptr;
    while (time1 > 0 && Going()) {
        time1 -= TavroEngine::Time::deltaTime();
        const float dist = m_MakeMap->GetPlayerZ() - m_Z;
        const float sign = TavroEngine::Mathf::Sign(dist);
        // sign * dist is the absolute gap, so the speed equals the gap up to ATK5_MOVE_SPEED1.
        // With a limit of 10, a gap of 25 is closed at 10 and a gap of 4 at 4, which slows the
        // rider as it draws level.
        const float len = std::min(sign * dist, ATK5_MOVE_SPEED1);
        Move(ofsX, sign * len);
        if (len < 0.1f)
            break;
        co_yield this->StartCoroutine(CheckWallAttack());
    }
    if (checkStopEnemyUpdate())
        co_return;
    Move(0, 0);
    co_yield nullptr;
    time1 = ATK5_FIRE_TIME;
    ofsX = RiderDetail::Signed(ATK5_MOVE_SPEED_X);
    // Runs alongside the weave without being waited for; the value is clamped because the sideways
    // speed may exceed the steering range of -1 to 1 used here.
    this->StartCoroutine(SetDirection(TavroEngine::Mathf::Clamp(ofsX, -1.0f, 1.0f)));
    while (time1 > 0 && Going()) {
        time1 -= TavroEngine::Time::deltaTime();
        const float dist = m_MakeMap->GetPlayerZ() - m_Z;
        const float sign = TavroEngine::Mathf::Sign(dist);
        const float len = std::min(sign * dist, ATK5_MOVE_SPEED_Z);
        Move(ofsX, sign * len);
        // Turns back outside the band from -2 to 2. Testing the sign of ofsX as well keeps the
        // rider from flipping again on each frame: at 2.1, already heading left, it goes on
        // inwards.
        if ((m_X > 2.0f && ofsX > 0) || (m_X < -2.0f && ofsX < 0)) {
            ofsX = -ofsX;
            this->StartCoroutine(SetDirection(TavroEngine::Mathf::Clamp(ofsX, -1.0f, 1.0f)));
        }
        co_yield this->StartCoroutine(CheckWallAttack());
    }
    checkStopEnemyUpdate();
}

// Drops back at a constant speed until the rider is at or behind ATK5_POS_Z2, or until its run is
// over; a rider that is already there does not move.
template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionReturn() {
    while (m_Z > ATK5_POS_Z2 && Going()) {
        Move(0, -ATK5_MOVE_SPEED2);
        co_yield this->StartCoroutine(CheckWallAttack());
    }
    if constexpr (T::kMovesOnHP) {
        if (checkStopEnemyUpdate())
            co_yield this->StartCoroutine(ActionDead());
    } else {
        checkStopEnemyUpdate();
    }
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionDead() {
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
        m->m_UseTarget = false;
    const float ofsX = RiderDetail::Signed(TavroEngine::Random::Range(0.01f, 0.1f));
    // The time needed to fall back to the end depth at DEAD_SPEED. With 025's defaults, end depth
    // -10 and speed 1, a rider at depth 20 takes 30 seconds. At or behind the end depth the time
    // is not positive, and the rider is ended without a drive. DEAD_SPEED must not be zero.
    float time1 = (m_Z - self().ATK1_POS_Z2) / DEAD_SPEED;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Move(ofsX, -DEAD_SPEED);
        co_yield nullptr;
    }
    Move(0, 0);
    EndEnemy();
    co_yield nullptr;
}

// ---- the swarm beside the boss (variant 03) ----

template <class T, int32_t F> float mbChaseEnemyRiderOf<T, F>::GetBossDistance() {
    // Measured to the strike point, ATK3_TARGET_POS_Z1 away from the boss, not to the boss itself.
    // Each axis is scaled first, so the result is in plane units: at scale 1, with the strike
    // point at (0, 35) and the rider at (3, 39), it is 5.
    float bx = 0, bz = 0;
    BossPlace(bx, bz);
    const float dx = (bx - m_X) * m_ScaleX;
    const float dz = (bz + ATK3_TARGET_POS_Z1 - m_Z) * m_ScaleZ;
    return std::sqrt(dx * dx + dz * dz);
}

template <class T, int32_t F>
void mbChaseEnemyRiderOf<T, F>::MoveFlock(float& direction, float& target, TavroEngine::Vector2 speed,
                                          TavroEngine::Vector2 accel, float targetZ, float rot) {
    if (m_Flock == nullptr)
        return;
    // Followers just show their own sideways force on the animators; the steering below is left to
    // the leader. speed.x is the divisor here and must not be zero.
    if (!m_Flock->m_IsLeader) {
        SetAnimFloat(STATE_DIR, m_Flock->m_Force.x / speed.x);
        return;
    }
    TavroEngine::Vector3 f = m_Flock->m_Force;
    const TavroEngine::Vector3 c = m_Flock->m_FlockCenter;
    const float dt = TavroEngine::Time::deltaTime();
    // Swings the swarm from side to side. Heading right, the force grows up to speed.x until the
    // flock's centre passes target, then it is braked to zero, and after that direction and target
    // both change sign for the way back. The caller keeps the two between frames, and they must
    // start with the same sign.
    if (direction >= 0) {
        if (target > c.x) {
            if (f.x < speed.x)
                f.x += accel.x * dt;
        } else if (f.x > 0) {
            f.x -= accel.x * dt;
        } else {
            direction = -direction;
            target = -target;
        }
    } else {
        if (target < c.x) {
            if (f.x > -speed.x)
                f.x -= accel.x * dt;
        } else if (f.x < 0) {
            f.x += accel.x * dt;
        } else {
            direction = -direction;
            target = -target;
        }
    }
    // Depth is compared in plane units with a band of 1 either side of the target. Inside the band
    // the force is halved on each call, which settles the swarm instead of letting it swing past.
    const float zt = targetZ * m_ScaleZ;
    if (zt > c.y + 1.0f) {
        if (f.y < speed.y)
            f.y += accel.y * dt;
    } else if (zt < c.y - 1.0f) {
        if (f.y > -speed.y)
            f.y -= accel.y * dt;
    } else {
        f.y *= 0.5f;
    }
    const int32_t i = m_Flock->GetFlockIndex();
    m_Flock->SetFlockForce(i, f);
    m_Flock->SetFlockRotation(i, rot);
    SetAnimFloat(STATE_DIR, m_Flock->m_Force.x / speed.x);
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::Attack3Move(float waitVal) {
    // The readiness test runs when a positive timer runs out. A wait of 0 would never start that
    // timer, so it is turned into 0.1; a negative wait skips the move altogether.
    float time1 = waitVal == 0 ? 0.1f : waitVal;
    if (waitVal < 0)
        co_return;
    while (true) {
        if (HP() <= 0)
            co_return;
        if (time1 > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            if (time1 <= 0) {
                // A member may strike when the flock's sleep query gives 0, it is marked as the
                // nearest, and it is closer to the strike point than ATK3_DISTANCE_MAX. Otherwise
                // it tries again after 0.2 seconds and keeps flying with the flock meanwhile.
                if (m_Flock != nullptr && m_Flock->GetFlockSleep(-1) == 0 && m_Flock->get_Nearest() &&
                    GetBossDistance() < ATK3_DISTANCE_MAX)
                    co_return;
                time1 = 0.2f;
            }
        }
        float bx = 0, bz = 0;
        BossPlace(bx, bz);
        MoveFlock(m_direction, m_target, TavroEngine::Vector2(ATK3_MOVE_SPEEDX, ATK3_MOVE_SPEEDZ),
                  TavroEngine::Vector2(ATK3_MOVE_ACCELX, ATK3_MOVE_ACCELZ), bz + ATK3_TARGET_POS_ZC, ATK3_ROT_SPEED);
        // The leader alone runs the search for the nearest member, measured from the strike point
        // in plane units.
        if (m_Flock != nullptr && m_Flock->m_IsLeader)
            m_Flock->GetNearestFlock(-1, TavroEngine::Vector3(bx * m_ScaleX, (bz + ATK3_TARGET_POS_Z1) * m_ScaleZ, 0));
        co_yield this->StartCoroutine(CheckWallAttack());
    }
}

template <class T, int32_t F>
template <class End>
IEnumerator mbChaseEnemyRiderOf<T, F>::EaseTo(float time, int32_t ease, End end) {
    // The start is fixed while the end is asked for again at each step, so the path follows a
    // moving boss. A quarter of the way through the time the rate is 0.25, which the easing curve
    // then shapes. A time of 0 runs no step and leaves the rider where it is.
    const float x1 = m_X, z1 = m_Z;
    const float timeMax = time;
    while (time > 0 && HP() > 0 && !m_Freezed) {
        time -= TavroEngine::Time::deltaTime();
        const float rate = timeMax > 0 ? TavroEngine::Mathf::Clamp01((timeMax - time) / timeMax) : 1.0f;
        float x2 = 0, z2 = 0;
        end(x2, z2);
        m_X = RiderDetail::Ease(ease, x1, x2 - x1, rate, 1.0f);
        m_Z = RiderDetail::Ease(ease, z1, z2 - z1, rate, 1.0f);
        // This curve is used for the approach to the strike point, the one part of the strike in
        // which the steering follows the flock's velocity.
        if (ease == RiderDetail::kInOutQuad && m_Flock != nullptr)
            SetAnimFloat(STATE_DIR, TavroEngine::Mathf::Clamp01(m_Flock->m_Velocity.x * 0.2f));
        // Without this the next RiderUpdate would replace the eased place with the body's old one.
        ResetCollision2D();
        co_yield this->StartCoroutine(CheckWallAttack());
    }
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::SwarmDeath(float z2, float time) {
    // Leaves the flock first, since from here the place is set directly. m_Flock must exist, so
    // this can run only after the attack has joined its flock.
    m_Flock->RemoveFlock();
    const float x1 = m_X, z1 = m_Z;
    float time1 = time;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01((time - time1) / time);
        m_X = x1;
        m_Z = TavroEngine::Mathf::Lerp(z1, z2, rate);
        ResetCollision2D();
        co_yield this->StartCoroutine(CheckWallAttack());
    }
    EndEnemy();
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionAttack3() {
    m_Enemy->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield this->StartCoroutine(SwarmMoveIn(ATK3_POS_Z1));
    // As for the throwing swarm: the flock alone moves the body from here.
    Move(0, 0);
    co_yield nullptr;
    // Direction and target start with matching signs, as MoveFlock expects. They are members here
    // because Attack3Move is a separate coroutine that is started again after each strike.
    m_direction = TavroEngine::Random::Range(0, 2) != 0 ? 1.0f : -1.0f;
    m_target = m_direction >= 0 ? 2.0f : -2.0f;
    m_Flock = this->gameObject()->template AddComponent<mbChaseFlock>();
    m_Flock->SetParam(ATK3_FLOCK_SEPARATION, ATK3_FLOCK_ALIGNMENT, ATK3_FLOCK_COHESION);
    m_Flock->m_MakeMap = m_MakeMap;
    m_Flock->AddFlock(m_Enemy, ATK3_FLOCK_ID);
    co_yield this->StartCoroutine(Attack3Move(ATK3_MOVE_TIME1));
    // EaseTo takes this by value, so its coroutine holds a copy of its own; the boss's place is
    // read afresh at each call.
    auto strikePoint = [this](float& x, float& z) {
        BossPlace(x, z);
        z += ATK3_TARGET_POS_Z1;
    };
    while (true) {
        if (HP() <= 0) {
            co_yield this->StartCoroutine(SwarmDeath(ATK3_POS_Z2, ATK3_DEAD_TIME));
            co_return;
        }
        // The strike: to the point before the boss, two holds there, the lunge at the boss, the way back.
        m_Flock->set_Sleep(true);
        // CheckWallAttack sets this flag but does not clear it, so a freeze during the earlier
        // flight would otherwise cancel the strike before it began.
        m_Freezed = false;
        // The approach time grows with the distance: 5 plane units at a time scale of 0.5 take 2.5
        // seconds.
        co_yield this->StartCoroutine(
            EaseTo(GetBossDistance() * ATK3_TIME_SCALE, RiderDetail::kInOutQuad, strikePoint));
        if (!m_Freezed) {
            SetAnimBool(STATE_ATTACK03, true);
            // During both holds the rider is put back on the strike point each step, so it keeps
            // pace with the boss. The attack flag is lowered after the first hold, and also when a
            // freeze cuts that hold short.
            for (const float hold : {ATK3_ATTACK_TIME1, ATK3_ATTACK_TIME2}) {
                float time1 = hold;
                while (time1 > 0 && HP() > 0 && !m_Freezed) {
                    time1 -= TavroEngine::Time::deltaTime();
                    strikePoint(m_X, m_Z);
                    ResetCollision2D();
                    co_yield this->StartCoroutine(CheckWallAttack());
                }
                SetAnimBool(STATE_ATTACK03, false);
                if (m_Freezed)
                    break;
            }
        }
        if (!m_Freezed)
            co_yield this->StartCoroutine(EaseTo(ATK3_ATTACK_TIME3, RiderDetail::kInQuad, [this](float& x, float& z) {
                BossPlace(x, z);
                z += ATK3_TARGET_POS_Z2;
            }));
        // The hit exists only if the lunge was not interrupted and the rider still has hit points.
        // It is registered with the stage after its attack values are set, and not at all when
        // EntryDirect gives no object.
        if (!m_Freezed && HP() > 0) {
            const Ref<typename T::Strike> strike = MakeRef<typename T::Strike>(m_MakeMap->gameObject());
            if (const Obj<TavroEngine::GameObject> objX =
                    strike->EntryDirect(m_MakeMap->transform(), 0, 0, ATK3_TARGET_POS_Z3, &self());
                objX != nullptr) {
                const Obj<cChaseAttackInfo> info = objX->template AddComponent<cChaseAttackInfo>();
                info->m_Kind = T::kStrikeAttack;
                info->m_SpeedDeceleration = ATK3_DECELERATION;
                m_MakeMap->AddBullets(strike);
            }
        }
        if (!m_Freezed)
            co_yield this->StartCoroutine(EaseTo(ATK3_BACK_TIME, RiderDetail::kOutQuad, strikePoint));
        // Reached on all paths through the strike, frozen or not, so that the rider returns to the
        // flock's control before the next wait.
        m_Flock->set_Sleep(false);
        co_yield this->StartCoroutine(Attack3Move(ATK3_MOVE_TIME2));
    }
}

// ---- the swarm ahead throwing at the boss (variant 04) ----

template <class T, int32_t F> void mbChaseEnemyRiderOf<T, F>::CheckAtk4(float& curTime, float deltaTime) {
    // An event fires in the frame whose span from c to n crosses its time, so it fires once per
    // round. With ATK4_ACT_TIME at 0.4, a frame from 0.39 to 0.41 sets the trigger and the next
    // one, starting at 0.41, does not. One long frame can fire both events. A time of 0 does not
    // fire, because c starts at 0 and has to be below it.
    const float c = curTime, n = curTime + deltaTime;
    if (c < ATK4_ACT_TIME && ATK4_ACT_TIME <= n)
        SetAnimTrigger(STATE_ATTACK04);
    if (c < ATK4_FIRE_EF_TIME && ATK4_FIRE_EF_TIME <= n) {
        float bx = 0, bz = 0;
        BossPlace(bx, bz);
        // The throw is an arc through three points. With the defaults, a rider at (1, 60) and a
        // boss at (0, 40) give a start of (0.9, 1.3, 60.3), an end of (0, 0, 41) and a middle of
        // (0.45, 3, 50.65).
        const TavroEngine::Vector3 start(m_X + ATK4_FIRE_POS_X, ATK4_FIRE_POS_Y, m_Z + ATK4_FIRE_POS_Z);
        const TavroEngine::Vector3 end(bx, ATK4_TARGET_POS_Y, bz + ATK4_TARGET_POS_Z);
        const TavroEngine::Vector3 mid((start.x + end.x) * 0.5f, ATK4_FIRE_TOP_Y, (start.z + end.z) * 0.5f);
        const Ref<typename T::Grenade> g = MakeRef<typename T::Grenade>(m_MakeMap->gameObject());
        if (const Obj<TavroEngine::GameObject> o =
                g->EntryDirect(m_MakeMap->transform(), start, mid, end, ATK4_THROWING_TIME, 0, &self());
            o != nullptr)
            cChaseReflect::SetReflect(o, this->gameObject(), g);
        m_MakeMap->AddBullets(g);
    }
    curTime = n;
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionAttack4() {
    m_Enemy->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield this->StartCoroutine(SwarmMoveIn(ATK4_POS_Z1));
    // The swarm moves the body by the flock alone: a move-in cut short (a rider that entered before the race began)
    // must not leave its drive on, or the whole swarm rides off down the course after it.
    Move(0, 0);
    co_yield nullptr;
    // Locals are enough here, since the flight loop is in this same coroutine; MoveFlock changes
    // them by reference.
    float direction = TavroEngine::Random::Range(0, 2) != 0 ? 1.0f : -1.0f;
    float target = direction >= 0 ? 2.5f : -2.5f;
    m_Flock = this->gameObject()->template AddComponent<mbChaseFlock>();
    m_Flock->SetParam(ATK4_FLOCK_SEPARATION, ATK4_FLOCK_ALIGNMENT, ATK4_FLOCK_COHESION);
    m_Flock->m_MakeMap = m_MakeMap;
    m_Flock->AddFlock(m_Enemy, ATK4_FLOCK_ID);
    while (true) {
        if (HP() <= 0) {
            co_yield this->StartCoroutine(SwarmDeath(ATK4_POS_Z2, ATK4_BACK_TIME));
            co_return;
        }
        float time1 = ATK4_MOVE_TIME;
        while (time1 > 0 && HP() > 0) {
            // The timer runs down only while the rider is far enough ahead, so a swarm that is
            // still coming up does not throw. With the defaults it stands still at depth 20 and
            // runs at 26. The second condition admits a rider whose flock count is 1 once it is
            // within 1 of ATK4_POS_Z1 or beyond.
            if (m_Z > ATK4_POS_ZA || (m_Flock->GetFlockCount(-1) == 1 && m_Z > ATK4_POS_Z1 - 1.0f))
                time1 -= TavroEngine::Time::deltaTime();
            MoveFlock(direction, target, TavroEngine::Vector2(ATK4_MOVE_SPEEDX, ATK4_MOVE_SPEEDZ),
                      TavroEngine::Vector2(ATK4_MOVE_ACCELX, ATK4_MOVE_ACCELZ), ATK4_POS_Z1, ATK4_ROT_SPEED);
            co_yield this->StartCoroutine(CheckWallAttack());
        }
        // Starts at 0 for each round, so both events of CheckAtk4 can fire again. ATK4_ATTACK_TIME
        // has to outlast their times, as the defaults do with 0.7 against 0.4 and 0.5.
        float curTime = 0;
        time1 = ATK4_ATTACK_TIME;
        while (time1 > 0 && HP() > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            CheckAtk4(curTime, TavroEngine::Time::deltaTime());
            co_yield this->StartCoroutine(CheckWallAttack());
        }
    }
}

// ---- the side attack (024 variant 05, 025 variant 02) ----

template <class T, int32_t F> bool mbChaseEnemyRiderOf<T, F>::AimOk() {
    // A fire time of 0 switches the side attack off.
    if (ATK5_FIRE_TIME == 0 || m_MakeMap == nullptr || m_MakeMap->GetPlayer() == nullptr)
        return false;
    const TavroEngine::Vector3 p =
        this->transform()->InverseTransformPoint(m_MakeMap->GetPlayer()->transform()->position());
    m_RelPlayerX = p.x;
    m_RangeZ = std::tan(ATK5_FIRE_ANGLE * 0.017453292f * 0.5f) * ATK5_FIRE_DISTANCE;
    // The angle is taken from the nearer side axis, mirrored for a player on the left, so one test
    // serves both sides. With the defaults, distance 1 and angle 10, a player at x 0.8, z 0.05 is
    // at about 3.6 degrees and inside the half angle of 5; at z 0.1 it is about 7.1 and outside.
    const float a = (p.x > 0 ? std::atan2(p.z, p.x) : std::atan2(-p.z, -p.x)) * 57.29578f;
    return std::fabs(p.x) < ATK5_FIRE_DISTANCE && std::fabs(a) < ATK5_FIRE_ANGLE * 0.5f;
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionAttack5A() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK5_ONE_TIME2);
    // Looked up after the wait, so a player that has gone by then gets no bomb.
    const Obj<TavroEngine::GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (m_Bomb_Org == nullptr || player == nullptr)
        co_return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    const Obj<TavroEngine::GameObject> bomb =
        TavroEngine::Object::Instantiate(m_Bomb_Org, pt->position(), pt->rotation());
    // As a child of the player the bomb moves with it for the 0.1 seconds it exists, so moving
    // away after the shot does not avoid it.
    bomb->transform()->set_parent(pt);
    const Obj<cChaseAttackInfo> info = bomb->template AddComponent<cChaseAttackInfo>();
    info->m_Kind = T::kSideAttack;
    info->m_SpeedDeceleration = ATK5_DECELERATION;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.1f);
    TavroEngine::Object::Destroy(bomb);
}

template <class T, int32_t F> IEnumerator mbChaseEnemyRiderOf<T, F>::ActionAttack5() {
    m_Enemy->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield this->StartCoroutine(ActionOutward());
    if (checkStopEnemyUpdate())
        co_return;
    Move(0, 0);
    this->StartCoroutine(SetDirection(0));
    // A player outside the fan is not aimed at; the rider goes straight to its return.
    if (AimOk()) {
        m_Enemy->set_FreezeCancel(true);
        if constexpr (T::kAimCancelsSuction)
            m_Enemy->set_SuctionCancel(true);
        m_AttackRangeObj = SpawnHere(m_AttackRange_00Org);
        // The side is fixed now and kept in locals, because the second AimOk below overwrites
        // m_RelPlayerX while the same animator state has to be switched off again. A player
        // exactly in line counts as left.
        const bool left = m_RelPlayerX <= 0;
        const System::String attackState = left ? STATE_ATTACK07_L : STATE_ATTACK07_R;
        const Obj<TavroEngine::GameObject> muzzleOrg = left ? m_MuzzleFlare_L_00Org : m_MuzzleFlare_R_00Org;
        SetAnimBool(attackState, true);
        if (m_AttackRangeObj != nullptr) {
            // The fan turns to the player's side and takes the attack's reach and opening.
            const auto all = m_AttackRangeObj->template GetComponentsInChildren<TavroEngine::Transform>(true);
            for (int32_t i = 0; i < all->Length(); ++i) {
                const Obj<TavroEngine::Transform> t = (*all)[i];
                if (t->gameObject()->name() == System::String(u"control"))
                    t->set_localEulerAngles(TavroEngine::Vector3(0, left ? -90.0f : 90.0f, 0));
                else if (t->gameObject()->name() == System::String(u"pos_scale_control"))
                    t->set_localScale(TavroEngine::Vector3(m_RangeZ * 2.0f, 1, ATK5_FIRE_DISTANCE));
            }
            // A clip one second long is stretched to the aim time: with 2 seconds the speed is
            // 0.5.
            if (const auto a = m_AttackRangeObj->template GetComponentInChildren<TavroEngine::Animator>(); a != nullptr)
                a->set_speed(1.0f / ATK5_AIM_TIME);
        }
        float time2 = ATK5_AIM_TIME;
        while (time2 > 0 && HP() > 0) {
            time2 -= TavroEngine::Time::deltaTime();
            Move(0, 0);
            co_yield nullptr;
        }
        if (checkStopEnemyUpdate())
            co_return;
        // Tested again after the aim time, so a player who has left the fan meanwhile is not hit
        // and the shot is left out.
        const bool aim = AimOk();
        SetAnimBool(STATE_TARGET_INSITE, aim);
        SetAnimBool(attackState, false);
        if (aim) {
            // Runs beside the wait below: by the defaults the bomb appears after 0.1 seconds while
            // the rider holds still for 0.53.
            this->StartCoroutine(ActionAttack5A());
            SpawnHere(muzzleOrg);
            time2 = ATK5_ONE_TIME;
            while (time2 > 0 && HP() > 0) {
                time2 -= TavroEngine::Time::deltaTime();
                Move(0, 0);
                co_yield nullptr;
            }
            if (checkStopEnemyUpdate())
                co_return;
        }
        SetAnimBool(STATE_TARGET_INSITE, false);
        m_Enemy->set_FreezeCancel(false);
        if constexpr (T::kAimCancelsSuction)
            m_Enemy->set_SuctionCancel(false);
    }
    // Waited for, so the kill state is not set until the rider has dropped back.
    co_yield this->StartCoroutine(ActionReturn());
    Move(0, 0);
    EndEnemy();
}
