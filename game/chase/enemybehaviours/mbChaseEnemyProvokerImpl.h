/*
 * Two coroutines run until finishedProvoke is set: MoveProvoke swings the rider from side to side,
 * and actionReduceEnergy steals energy at fixed intervals. They meet in m_provokeCalcParam, which
 * the sway writes and createReduceEnergiesEffect reads to place the marker the trails fly to. The
 * energy count is not lowered here; each trail hands its share to its homing component as a
 * negative amount. m_MakeMap has to be set before the drain starts.
 */
#pragma once

// The definitions of mbChaseEnemyProvokerOf, included by the provoking riders' sources only.

#include "game/chase/enemybehaviours/mbChaseEnemyBikerImpl.h"
#include "game/chase/enemybehaviours/mbChaseEnemyProvoker.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/stage/cChaseAutoKill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

template <class T> IEnumerator mbChaseEnemyProvokerOf<T>::MoveProvoke() {
    T& b = this->self();
    constexpr float pi = std::numbers::pi_v<float>;
    const float l = b.ATK_PROVOKE_AMPLITUDE * 1.625f;
    const float w = b.ATK_INTERVAL_MAP_WIDTH;
    // Keeps the whole swing within +-w: with w 3 and l 1 a rider at 2.5 swings about 2, between 1
    // and 3. l must not exceed w, as std::clamp needs its low bound at or below the high one.
    const float firstX = std::clamp(b.m_X, l - w, w - l);
    const float spdZ = 1.3f;
    float dir = 1;
    const bool animated = b.m_Anims != nullptr && b.m_Anims->Length() > 0 && (*b.m_Anims)[0] != nullptr;
    // The half swing is the playing state's; a type that takes it only from there (T::kSwayNeedsAnimator) does not
    // sway without one, the others sway at half a second.
    if constexpr (requires { T::kSwayNeedsAnimator; }) {
        if (!animated)
            co_return;
    }
    const float t = animated ? (*b.m_Anims)[0]->GetCurrentAnimatorStateInfo(0).length() * 0.5f : 0.5f;
    // Peak of a half-sine speed that adds up to l over t seconds, since the area is k * 2t / pi.
    // With l 1 and t 0.5, k is about 3.14.
    const float k = t > 0 ? l / (2 * t / pi) : 0;
    b.m_provokeCalcParam.firstX = b.m_X;
    b.m_provokeCalcParam.TIME_MAX = t;
    b.m_provokeCalcParam.k = k;
    // Starts a quarter of the 2t period early and, unlike timer, is not set back at a turn.
    b.m_provokeCalcParam.time = -t / 2;
    // The side goes in at the first turn; a type that also starts the record with it says so.
    if constexpr (requires { T::kSwayRecordsFirstSide; })
        b.m_provokeCalcParam.dir = dir;
    float timer = t;
    while (true) {
        const Obj<cChaseMove2D> mover = this->Mover();
        if (b.finishedProvoke) {
            // Without this the last speed would stay set on the mover.
            if (mover != nullptr)
                mover->SetSpeed(0);
            co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        b.m_provokeCalcParam.time += TavroEngine::Time::deltaTime();
        if (timer < 0) {
            dir = -dir;
            b.m_provokeCalcParam.dir = dir;
            timer = t;
        }
        // Zero just after a turn and k halfway: with t 0.5 and timer 0.25 the sine is 1. timer
        // stays between 0 and t here, so the speed does not go negative.
        const float speed = t > 0 ? std::sin((t - timer) * pi / t) * k : 0;
        if (mover != nullptr)
            mover->SetTargetEnemy(firstX + dir * l, b.m_Z, speed, spdZ);
        co_yield nullptr;
    }
}

template <class T> IEnumerator mbChaseEnemyProvokerOf<T>::actionReduceEnergy() {
    T& b = this->self();
    float timer = b.ATK_PROVOKE_REDUCE_ENERGY_TIME;
    int32_t taken = 0;
    bool active = false;
    if (b.m_MakeMap->get_EnergyNum() - taken > 0) {
        createReduceEnergyPlayerEffect();
        active = true;
    }
    while (true) {
        if (b.finishedProvoke) {
            destroyEnegyPlayerEffect();
            co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        if (timer < 0) {
            timer = b.ATK_PROVOKE_REDUCE_ENERGY_TIME;
            if (active) {
                reduceEnergy();
                this->PlayAudio(b.SE_STEAL_ENERGY, nullptr);
                // With 5 energy and a steal of 3, the first tick leaves 5 - 3 = 2, so the drain
                // goes on. If the trails have landed by the next tick, 2 is stolen but 3 is still
                // held against the count, so the drain pauses; the idle tick clears taken, and the
                // plain count decides again.
                taken = std::max(b.StealValue(), 0);
            } else {
                taken = 0;
            }
            // The count does not yet hold the steal: the player loses it as the trails land.
            active = b.m_MakeMap->get_EnergyNum() - taken > 0;
            if (active)
                createReduceEnergyPlayerEffect();
        }
        co_yield nullptr;
    }
}

template <class T> void mbChaseEnemyProvokerOf<T>::reduceEnergy() {
    T& b = this->self();
    // No more than the player has: 2 energy and a steal of 3 give 2, and a negative steal becomes
    // 0, for which no trails are made.
    createReduceEnergiesEffect(std::min(b.m_MakeMap->get_EnergyNum(), std::max(b.StealValue(), 0)));
}

template <class T> void mbChaseEnemyProvokerOf<T>::createReduceEnergiesEffect(int32_t reduceValue) {
    using TavroEngine::GameObject;
    T& b = this->self();
    if (reduceValue < 1)
        return;
    // Active nodes only: an inactive body takes no trails.
    Obj<TavroEngine::Transform> body;
    const auto all = this->template GetComponentsInChildren<TavroEngine::Transform>();
    // The search runs to the end, so the last active node of that name is the one used.
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(T::kBodyName))
            body = (*all)[i];
    if (body == nullptr)
        return;
    // Where the swaying body will be when the trails arrive, half a unit forward.
    const sProvokeCalculateParam& p = b.m_provokeCalcParam;
    // TIME_MAX is 0 when the sway has not filled the record or its state has no length; the marker
    // then lies straight ahead. With k 3, TIME_MAX 0.5, time 0 and a vanish time of 0.25 the sine
    // is 1 and the offset 3.
    const float ahead =
        p.TIME_MAX > 0
            ? p.k * std::sin((p.time + b.ATK_PROVOKE_EFFECT_VANISH_TIME) / p.TIME_MAX * std::numbers::pi_v<float>)
            : 0.0f;
    Obj<GameObject> marker;
    if constexpr (T::kMarkerName == nullptr)
        marker = GameObject::Create();
    else
        marker = GameObject::Create(T::kMarkerName);
    if constexpr (T::kMarkerUnderStage)
        marker->transform()->set_parent(b.m_MakeMap->transform());
    marker->transform()->set_position(body->position() +
                                      body->TransformDirection(TavroEngine::Vector3(ahead, 0, 0.5f)));
    // A rider whose kMarkerLife is 0 never removes its marker: a trail may fly longer than any life given here, and
    // one that lost its target would never land. The markers go with the stage's scene.
    if constexpr (T::kMarkerLife > 0)
        marker->template AddComponent<cChaseAutoKill>()->m_KillTime = T::kMarkerLife;
    for (const int32_t v : T::TrailValues(reduceValue, b.ATK_TRAIL_NUM_DIVISION))
        createReduceEnergyEffect(v, marker);
}

template <class T>
void mbChaseEnemyProvokerOf<T>::createReduceEnergyEffect(int32_t reduceEnergyValue,
                                                         const Obj<TavroEngine::GameObject>& targetObj) {
    using TavroEngine::GameObject;
    T& b = this->self();
    const Obj<GameObject> player = b.m_MakeMap->GetPlayer();
    if (T::m_GlowtideOrg == nullptr || player == nullptr)
        return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    const Obj<GameObject> trail = TavroEngine::Object::Instantiate(T::m_GlowtideOrg, pt->position(), pt->rotation());
    if (trail == nullptr)
        return;
    trail->transform()->set_parent(b.m_MakeMap->gameObject()->transform());
    // Set after parenting, which may have changed the local scale to keep the world one.
    trail->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // The amount goes in negated: a trail of 2 hands over -2.
    if (const Obj<cChaseHoming2D> homing = trail->template GetComponentInChildren<cChaseHoming2D>(); homing != nullptr)
        homing->SetupObject(player, targetObj, -reduceEnergyValue, b.m_MakeMap);
}

template <class T> void mbChaseEnemyProvokerOf<T>::createReduceEnergyPlayerEffect() {
    using TavroEngine::GameObject;
    T& b = this->self();
    const Obj<GameObject> player = b.m_MakeMap != nullptr ? b.m_MakeMap->GetPlayer() : nullptr;
    if (T::m_ReduceEnergy00Org == nullptr || player == nullptr)
        return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    // Overwrites the field without destroying the previous effect, which is left to its own kill
    // time of 1; the field holds just the latest.
    b.m_reduceEnergyEffect00 = TavroEngine::Object::Instantiate(T::m_ReduceEnergy00Org, pt->position(), pt->rotation());
    b.m_reduceEnergyEffect00->transform()->set_parent(pt);
    b.m_reduceEnergyEffect00->transform()->set_localPosition(TavroEngine::Vector3(0, 1, -0.25f));
    b.m_reduceEnergyEffect00->template AddComponent<cChaseAutoKill>()->m_KillTime = 1.0f;
}

template <class T> void mbChaseEnemyProvokerOf<T>::destroyEnegyPlayerEffect() {
    T& b = this->self();
    if (b.m_reduceEnergyEffect00 != nullptr)
        TavroEngine::Object::Destroy(b.m_reduceEnergyEffect00);
    // Clearing the field lets a second call pass without destroying anything.
    b.m_reduceEnergyEffect00 = nullptr;
}

template <class T> void mbChaseEnemyProvokerOf<T>::stopReduceEnergyAbsorptionEffect() {
    T& b = this->self();
    if (b.m_reduceEnergyEffect01 != nullptr)
        TavroEngine::Object::Destroy(b.m_reduceEnergyEffect01);
    b.m_reduceEnergyEffect01 = nullptr;
}

template <class T> void mbChaseEnemyProvokerOf<T>::createReduceEnergyAbsorptionEffect() {
    T& b = this->self();
    if (T::m_ReduceEnergy01Org == nullptr)
        return;
    b.m_reduceEnergyEffect01 = this->SpawnHere(T::m_ReduceEnergy01Org);
    const Obj<TavroEngine::Transform> t = b.m_reduceEnergyEffect01->transform();
    t->set_localScale(TavroEngine::Vector3(0.6f, 0.6f, 0.6f));
    t->set_localPosition(t->localPosition() + TavroEngine::Vector3(0, 1, 0));
}
