/*
 * Runs a rider by coroutines that poll shared state frame by frame. BikerStart sets the plane
 * scales, chooses the attack by the enemy's kind, collects the animators and starts the entrance.
 * TrackPlane turns the 2D body's position into m_X and m_Z, which setDirection and setSpeed
 * compare with a target before they drive the mover, so the scales must be set first.
 * checkStopEnemyUpdate is the common exit test: true tells a coroutine to end, and on death it
 * also starts T's death action.
 */
#pragma once

// The definitions of mbChaseEnemyBikerOf, included by the bike riders' sources only (where the logic classes are
// complete).

#include "game/chase/enemybehaviours/EnemyPrefabLoad.h"
#include "game/chase/enemybehaviours/mbChaseEnemyBiker.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/sys/cResources.h"

#include <cmath>

template <class T>
void mbChaseEnemyBikerOf<T>::PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
    // m_SeBody stays null when BikerStart found no sound prefab or no animator; the call then goes
    // out with a null body.
    mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
}

template <class T> void mbChaseEnemyBikerOf<T>::StopAudio(const System::String& str) {
    mbChaseEnemy::StopOn(m_SeBody, str);
}

template <class T> void mbChaseEnemyBikerOf<T>::SetAnimationParameter(const System::String& stateName, bool value) {
    // BikerStart starts the attack coroutine before it fills m_Anims, so a null array is a normal
    // state here.
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetBool(stateName, value);
}

template <class T> void mbChaseEnemyBikerOf<T>::SetAnimationParameter(const System::String& stateName, float value) {
    if (m_Anims == nullptr)
        return;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            (*m_Anims)[i]->SetFloat(stateName, value);
}

// The first animator that still exists answers for all, since SetAnimationParameter writes the
// same value to each of them.
template <class T> float mbChaseEnemyBikerOf<T>::GetAnimationFloatParameter(const System::String& stateName) const {
    if (m_Anims == nullptr)
        return 0;
    for (int32_t i = 0; i < m_Anims->Length(); ++i)
        if ((*m_Anims)[i] != nullptr)
            return (*m_Anims)[i]->GetFloat(stateName);
    return 0;
}

// Looks at layer 0 of the first animator only. The true result without one lets a wait for a state
// to begin finish, but a loop that runs while the state plays needs another way out.
template <class T> bool mbChaseEnemyBikerOf<T>::checkCurrentAnimation(const System::String& animationName) const {
    if (m_Anims == nullptr || m_Anims->Length() == 0 || (*m_Anims)[0] == nullptr)
        return true;
    return (*m_Anims)[0]->GetCurrentAnimatorStateInfo(0).IsName(animationName);
}

template <class T> void mbChaseEnemyBikerOf<T>::ResetCollision2D() {
    // The inverse of TrackPlane: depth goes into the body's y. With m_ScaleZ 1.5, m_Z 2 becomes y
    // 3. While the scales are still 0 this would put the body at the origin.
    if (m_Enemy != nullptr && m_Enemy->get_Collision2D() != nullptr)
        m_Enemy->get_Collision2D()->transform()->set_position(TavroEngine::Vector3(m_X * m_ScaleX, m_Z * m_ScaleZ, 0));
}

template <class T> Obj<cChaseMove2D> mbChaseEnemyBikerOf<T>::Mover() const {
    return m_Enemy != nullptr ? m_Enemy->get_Move2D() : nullptr;
}

template <class T> bool mbChaseEnemyBikerOf<T>::Held() const {
    const auto* e = m_Enemy.Get();
    return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
}

template <class T> void mbChaseEnemyBikerOf<T>::TrackPlane() {
    // Zero scales mean BikerStart has not set them; leaving here avoids a division by zero and
    // keeps the last m_X and m_Z.
    if (m_Enemy == nullptr || m_Enemy->get_Collision2D() == nullptr || m_ScaleX == 0 || m_ScaleZ == 0)
        return;
    const TavroEngine::Vector3 p = m_Enemy->get_Collision2D()->transform()->position();
    m_X = p.x / m_ScaleX;
    m_Z = p.y / m_ScaleZ;
}

template <class T>
Obj<TavroEngine::GameObject> mbChaseEnemyBikerOf<T>::SpawnHere(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = this->transform();
    const Obj<TavroEngine::GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    // Parented after being placed, so the object moves with the rider and is destroyed with it.
    o->transform()->set_parent(t);
    return o;
}

template <class T> bool mbChaseEnemyBikerOf<T>::setDirection(float targetZ, float speedZ) {
    const Obj<cChaseMove2D> mover = Mover();
    // A rider that divides (027 and 068 by 2.2) does so as written: the quotient and the product with the rounded
    // reciprocal differ in the last bit for some speeds.
    float v = speedZ * m_ScaleZ;
    if constexpr (requires { T::kDirDivisor; })
        v /= T::kDirDivisor;
    else
        v *= T::kDirFactor;
    // The sign of speedZ is the expected direction of approach, so a speed pointing away from the
    // target counts as having passed it and is reversed below.
    const bool passed = (speedZ > 0 && m_Z > targetZ) || (speedZ < 0 && m_Z < targetZ);
    const float dist = std::fabs(targetZ - m_Z);
    if (dist < 0.1f) {
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        return false;
    }
    // Beyond the target: back toward it at half speed; the last stretch slows with the distance.
    if (passed)
        v *= -0.5f;
    // Example: speedZ 2, targetZ 5, m_Z 6. The target is passed, so v is multiplied by -0.5, and
    // dist 1 is under 2, so it is halved again: a quarter of the speed, backwards. A speedZ of 0
    // never enters this division, but it also never arrives, and the method keeps returning true.
    if (dist < std::fabs(speedZ))
        v = v * dist / std::fabs(speedZ);
    if (mover != nullptr)
        mover->SetDirection(0, v);
    return true;
}

template <class T> bool mbChaseEnemyBikerOf<T>::setSpeed(float targetX, float targetZ, float speedX, float speedZ) {
    const Obj<cChaseMove2D> mover = Mover();
    const float dx = std::fabs(targetX - m_X), dz = std::fabs(targetZ - m_Z);
    // Each axis slows on its own: dx 0.1 gives a factor of 0.4, dz 0.5 gives 0.5. Below its
    // arrival limit an axis returns to factor 1, while the other may still be under way.
    const float kx = dx >= 0.05f && dx <= 0.25f ? 4.0f * dx : 1.0f;
    const float kz = dz > 1.0f || dz < 0.1f ? 1.0f : dz;
    if (dx < 0.05f && dz < 0.1f) {
        if (mover != nullptr) {
            mover->m_UseTarget = false;
            mover->SetDirection(0, 0);
        }
        return false;
    }
    if (mover != nullptr)
        mover->SetTargetEnemy(targetX, targetZ, speedX * kx, speedZ * kz);
    return true;
}

template <class T> bool mbChaseEnemyBikerOf<T>::checkStopEnemyUpdate() {
    // Tested before the hit points, so a closing race ends the callers without starting the death
    // action, even at zero points.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        self().OnStopped();
        return true;
    }
    if (m_Enemy == nullptr)
        return false;
    if (m_Enemy->CurrentHP() != 0 && m_Enemy->m_State != Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    // Reached on every call while the enemy is dead, so a rider's OnStopped must bear being
    // repeated.
    self().OnStopped();
    // The death run checks its own flag, so the many callers start it once.
    this->StartCoroutine(self().ActionDead());
    return true;
}

template <class T> void mbChaseEnemyBikerOf<T>::destroyShadow() {
    // Counts down so that removing a child cannot shift the indices still to be visited. Only
    // direct children are searched.
    const Obj<TavroEngine::Transform> t = this->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        if (t->GetChild(i)->gameObject()->name() == System::String(u"shadow"))
            TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
}

template <class T> void mbChaseEnemyBikerOf<T>::EffectStop(const Obj<TavroEngine::GameObject>& effect) {
    mbChaseEnemy::StopEffectFades(effect);
}

template <class T> void mbChaseEnemyBikerOf<T>::BikerStart() {
    if (m_MakeMap != nullptr) {
        // Set before the attack starts, because the steering multiplies by m_ScaleZ.
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
        if (m_Enemy != nullptr) {
            using Logic = typename T::Logic;
            using AI = Tovrin1::Chase::cChaseEnemy::eAIType;
            // A kind that matches no row keeps its m_Type and starts no attack.
            const Tovrin1::Chase::eItemKind kind = m_Enemy->m_Kind;
            // The kind's pattern by its row (044 has one kind, 026 and 027 two, 068 four), the same attack for all.
            for (size_t i = 0; i < Logic::kKinds.size() && i < 4; ++i)
                if (kind == Logic::kKinds[i].kind) {
                    // Row 0 gives AI_PATTERN1 and row 2 the value two above it, so the pattern
                    // values must be consecutive and in the order of kKinds.
                    m_Enemy->m_Type = AI(int32_t(AI::AI_PATTERN1) + int32_t(i));
                    this->StartCoroutine(self().ActionAttack1());
                    break;
                }
        }
    }
    if (m_SeObjOrg == nullptr) {
        // StartAction yields before it touches anything, so m_Anims is filled by the time it goes
        // on.
        this->StartCoroutine(StartAction());
        m_Anims = this->template GetComponentsInChildren<TavroEngine::Animator>();
        return;
    }
    const Obj<TavroEngine::Transform> t = this->transform();
    const Obj<TavroEngine::GameObject> se = TavroEngine::Object::Instantiate(m_SeObjOrg, t->position(), t->rotation());
    se->transform()->set_parent(t);
    m_Anims = this->template GetComponentsInChildren<TavroEngine::Animator>();
    if (m_Anims->Length() > 0) {
        // A clip component already on the first or second animator is reused; one is added only
        // when neither has it.
        Obj<cChaseAudioClip> clip = (*m_Anims)[0]->gameObject()->template GetComponent<cChaseAudioClip>();
        if (clip == nullptr && m_Anims->Length() > 1)
            clip = (*m_Anims)[1]->gameObject()->template GetComponent<cChaseAudioClip>();
        if (clip == nullptr)
            clip = (*m_Anims)[0]->gameObject()->template AddComponent<cChaseAudioClip>();
        clip->m_ReferAudioObj = se;
        m_SeBody = (*m_Anims)[0]->gameObject();
    }
    this->StartCoroutine(StartAction());
}

template <class T> bool mbChaseEnemyBikerOf<T>::checkChangeCurrentTargetDirection(float targetDirection) const {
    return std::fabs(m_currentTargetBikeDirection - targetDirection) > 0.01f;
}

template <class T>
IEnumerator mbChaseEnemyBikerOf<T>::changeBikeDirectionCoroutine(float targetDirection, bool isLastDirectionChange) {
    if (m_restrictChangeBikeDirection)
        co_return;
    // Locks before the comparison below, so a last request for the direction already held still
    // shuts out later ones.
    if (isLastDirectionChange)
        m_restrictChangeBikeDirection = true;
    // The two tests are written out here: the riders never call checkChangeCurrentTargetDirection.
    if (std::fabs(m_currentTargetBikeDirection - targetDirection) <= 0.01f)
        co_return;
    // Publishing the new target is what makes an older run of this coroutine quit at its next
    // step.
    m_currentTargetBikeDirection = targetDirection;
    float timer = BIKE_DIRECTION_CHANGE_TIME_SEC;
    // Starts from the value now shown, so a request that interrupts another lean continues without
    // a jump. With 0.3 of 0.5 seconds left, a lean from 0 to 1 stands at 0.4.
    const float start = GetAnimationFloatParameter(STATE_DIRECTION);
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        // A newer request has taken over.
        if (std::fabs(m_currentTargetBikeDirection - targetDirection) > 0.01f)
            co_return;
        SetAnimationParameter(STATE_DIRECTION, TavroEngine::Mathf::Lerp(start, targetDirection,
                                                                        1.0f - timer / BIKE_DIRECTION_CHANGE_TIME_SEC));
        co_yield nullptr;
    }
    // Lands exactly on the target, also when the change time is 0 and the loop is skipped.
    SetAnimationParameter(STATE_DIRECTION, targetDirection);
}

template <class T> IEnumerator mbChaseEnemyBikerOf<T>::StartAction() {
    co_yield nullptr;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_MOVE, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

template <class T> IEnumerator mbChaseEnemyBikerOf<T>::ActionAppear() {
    if (m_Enemy != nullptr)
        m_Enemy->SetCollision2D(true);
    // A rider already stopped gets neither the fade-in nor the appearance effect, though its
    // collision is on by now.
    if (checkStopEnemyUpdate())
        co_return;
    if (auto* e = LogicObject(); e != nullptr)
        e->SetFadeIn(true);
    co_yield nullptr;
    SpawnHere(m_InEffect00Org);
}

template <class T> IEnumerator mbChaseEnemyBikerOf<T>::CheckFreeze() {
    // Yields a frame even when nothing holds the rider, so a caller may loop on this wait without
    // spinning inside one frame.
    if (!Held()) {
        co_yield nullptr;
        co_return;
    }
    while (Held()) {
        // Held is false without a logic object, so m_Enemy needs no check in this loop.
        // m_Suctioned is only set here, never cleared.
        if (m_Enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        // A type whose hold ends only on its hit points (T::kHoldEndsOnHitPoints) waits out a hold through the race's
        // close or a dead state with points left; the others end it on the whole stop test.
        if constexpr (requires { T::kHoldEndsOnHitPoints; }) {
            if (m_Enemy->CurrentHP() == 0)
                co_return;
        } else if (checkStopEnemyUpdate()) {
            // Ends without a result, so the caller must run its own stop test to tell this from a
            // released hold.
            co_return;
        }
        co_yield nullptr;
    }
    co_yield nullptr;
}

template <class T> IEnumerator mbChaseEnemyBikerOf<T>::DeadRun() {
    bool& dead = self().DeadFlag();
    if (dead)
        co_return;
    // Set before the first yield, so further starts leave at once.
    dead = true;
    self().BeforeDeadRun();
    const Obj<cChaseMove2D> mover = Mover();
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float ofsX = TavroEngine::Random::Range(0.01f, 0.1f);
    // The integer Range excludes its upper bound: 0 or 1, an even chance of drifting left or
    // right.
    if (TavroEngine::Random::Range(0, 2) == 0)
        ofsX = -ofsX;
    float time1 = 1.0f;
    do {
        time1 -= TavroEngine::Time::deltaTime();
        if (mover != nullptr) {
            // Cleared again each frame, so a freeze set during the run does not last.
            mover->m_Freeze = false;
            mover->m_UseTarget = false;
            mover->SetDirection(ofsX, -self().DEAD_SPEED);
        }
        co_yield nullptr;
    } while (time1 > 0);
    // With kKillEveryFrame the last velocity is left on the mover while the kill state is being
    // set.
    if constexpr (!T::kKillEveryFrame) {
        if (mover != nullptr)
            mover->SetDirection(0, 0);
    }
    // With kKillEveryFrame this loop has no exit of its own and ends only when the coroutine is
    // stopped with its object; otherwise it makes one pass.
    do {
        if (auto* e = LogicObject(); e != nullptr)
            e->SetEai(T::Logic::EAI_KILL);
        co_yield nullptr;
    } while (T::kKillEveryFrame);
}
