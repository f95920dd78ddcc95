/*
 * Drives the common life of a motorbike boss, from start-up through attacks to death. Start finds
 * the two animators and the control object that the animation setters, the damage code and the
 * death use later. An attack runs Opening, then holds, then one of the two closings, which switch
 * back on the behaviours Opening stored in m_Riders. The holds pass the shared m_Clock to the
 * class's guide clock. A killing hit in ExecDamage sets m_NextAction to ACTION_DEAD; a running
 * hold sees it after its dead check, raises m_HoldDead and stops, so the attack must test that
 * flag after each hold.
 */
#pragma once

// The definitions of cBossRiderOf<T>, included only by the rider bosses' own files, which instantiate it.

#include "game/boss/cBossRider.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/boss/cBossShots.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

template <class T> void cBossRiderOf<T>::Start() {
    T& s = Self();
    // Returning here also skips the preload and the base's Start, so without a stage none of the
    // set-up below happens.
    if constexpr (T::kNeedsStage)
        if (m_MakeMap == nullptr)
            return;
    s.preload();
    m_XMax = 2.0f;
    m_XSpeed = 2.0f;
    m_ActionRunning = false;
    Obj<TavroEngine::GameObject> seBody;
    if constexpr (T::kSoundBody)
        if (T::m_SeObjOrg != nullptr) {
            // The sound body is put under the boss's own parent, which makes it a sibling of the
            // boss and not a child.
            seBody = TavroEngine::Object::Instantiate(T::m_SeObjOrg, transform()->position(), transform()->rotation());
            seBody->transform()->set_parent(transform()->parent());
        }
    // Inactive children are searched too. If several behaviours share the same m_IsHuman value,
    // the last one found supplies the animator.
    const auto riders = gameObject()->template GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < riders->Length(); ++i) {
        const Obj<TavroEngine::GameObject> go = (*riders)[i]->gameObject();
        const Obj<TavroEngine::Animator> anim = go->GetComponent<TavroEngine::Animator>();
        if ((*riders)[i]->m_IsHuman)
            m_Anim = anim;
        else
            s.m_BikeAnim = anim;
        if constexpr (T::kSoundBody) {
            // The body's sound goes on the component only when one could be added.
            if (const auto clip = go->AddComponent<cChaseAudioClip>(); clip != nullptr)
                clip->m_ReferAudioObj = seBody;
        }
    }
    m_BodyRadius = T::kBodyRadius;
    cBossBehaviour::Start();
    if constexpr (T::kSlotted) {
        if (m_MakeMap != nullptr) {
            const auto& bosses = m_MakeMap->get_ChaseBosses();
            // The cast turns a negative slot into a huge number, so the one comparison rejects
            // both negative slots and slots past the end.
            const Ref<cChaseEnemy> mine = size_t(m_Slot) < bosses.size() ? bosses[size_t(m_Slot)] : nullptr;
            if (mine != nullptr)
                s.m_ControlObject = mine->GetControlObject();
        }
    } else if (m_MakeMap != nullptr && m_MakeMap->GetBoss() != nullptr)
        s.m_ControlObject = m_MakeMap->GetBoss()->GetControlObject();
    if (m_MakeMap != nullptr)
        s.FindParts();
    if constexpr (T::kSoundBody)
        if (T::m_SeObjOrg != nullptr)
            PlayAudio(s.SE_ENGINE_LOOP, nullptr);
    set_IllSize(1);
}

// Either animator may be absent; the other one still receives the call. The bool and float setters
// follow the same rule.
template <class T> void cBossRiderOf<T>::SetAnimTrigger(const System::String& name) {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(name);
    if (Self().m_BikeAnim != nullptr)
        Self().m_BikeAnim->SetTrigger(name);
}

template <class T> void cBossRiderOf<T>::SetAnimBool(const System::String& name, bool val) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(name, val);
    if (Self().m_BikeAnim != nullptr)
        Self().m_BikeAnim->SetBool(name, val);
}

template <class T> void cBossRiderOf<T>::SetAnimFloat(const System::String& name, float val) {
    if (m_Anim != nullptr)
        m_Anim->SetFloat(name, val);
    if (Self().m_BikeAnim != nullptr)
        Self().m_BikeAnim->SetFloat(name, val);
}

template <class T>
IEnumerator cBossRiderOf<T>::Opening(eAction action, TavroEngine::Vector3 semiCenter, TavroEngine::Vector3 semiSize) {
    // This form is a plain function, not a coroutine: the box is set at the moment of the call,
    // before the returned opening runs.
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
        if (const auto player = m_MakeMap->GetPlayerBehavior(); player != nullptr)
            player->SetSemiAutoSize(semiCenter, semiSize);
    return Opening(action);
}

template <class T> IEnumerator cBossRiderOf<T>::Opening(eAction action) {
    m_ActionRunning = true;
    m_Action = action;
    // During this wait the boss still collides and its riders' behaviours still run. Both are
    // switched off only once the wait is over.
    co_yield Run(ActionWaitZ(Self().ACTION_WAIT));
    SetNotCollision2D(true);
    // The list is rebuilt for each attack; otherwise entries from the previous attack would pile
    // up.
    m_Riders.clear();
    const auto riders = gameObject()->template GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < riders->Length(); ++i) {
        (*riders)[i]->set_enabled(false);
        m_Riders.push_back((*riders)[i]);
    }
}

template <class T> void cBossRiderOf<T>::Closing() {
    // The null test covers a behaviour destroyed since Opening stored it.
    for (const Obj<cPlayerBehaviour>& r : m_Riders)
        if (r != nullptr)
            r->set_enabled(true);
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T> IEnumerator cBossRiderOf<T>::ClosingAfterFrame() {
    for (const Obj<cPlayerBehaviour>& r : m_Riders)
        if (r != nullptr)
            r->set_enabled(true);
    // The riders get one frame back at work while the boss is still out of the 2D collision.
    co_yield nullptr;
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T> void cBossRiderOf<T>::GuideStep(Clock clock, float dt) {
    // A class that lacks kGuideCheckAfterReset, or sets it to false, gets the older order. Exactly
    // one of the two resets is compiled in.
    if constexpr (GuideAfterReset())
        ResetCollision2D();
    if (clock != nullptr)
        (Self().*clock)(m_Clock, dt);
    if constexpr (!GuideAfterReset())
        ResetCollision2D();
}

// A time of 0 or less runs no step. The last step may overshoot: 0.05 s at 0.02 s a frame leaves
// 0.03, 0.01, then -0.01, so three steps run. m_Clock is not reset here, so consecutive holds
// continue the same clock unless the attack resets it.
template <class T> IEnumerator cBossRiderOf<T>::Hold(float t, Clock clock, float x1, float z1) {
    m_HoldDead = false;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The position is written again in every step, which undoes any movement made between
        // frames.
        m_X = x1;
        m_Z = z1;
        GuideStep(clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == eAction::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

template <class T> IEnumerator cBossRiderOf<T>::TrackHold(float t, Clock clock, float distance) {
    m_HoldDead = false;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The older riders run the clock before the new Z is set, so it still sees the previous
        // step's m_Z. The pinned form below sets the position first for every class.
        if constexpr (!GuideAfterReset())
            if (clock != nullptr)
                (Self().*clock)(m_Clock, dt);
        // m_Z is measured from the stage's boss Z. With the player offset at 100, a distance of 20
        // and a boss Z of 90, it becomes 30. A stage must exist.
        m_Z = cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
        if constexpr (GuideAfterReset())
            GuideStep(clock, dt);
        else
            ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == eAction::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

template <class T> IEnumerator cBossRiderOf<T>::TrackHold(float t, Clock clock, float x1, float distance) {
    m_HoldDead = false;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
        GuideStep(clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == eAction::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

template <class T>
Obj<TavroEngine::GameObject> cBossRiderOf<T>::Effect(const Obj<TavroEngine::GameObject>& prefab,
                                                     const Obj<TavroEngine::Transform>& at) {
    return cBossForms::PlaceEffect(prefab, at);
}

// Searches the whole body on each call, inactive parts included, and returns the first match or
// null.
template <class T> Obj<TavroEngine::Transform> cBossRiderOf<T>::Muzzle() {
    const auto all = gameObject()->template GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == u"muzzle")
            return (*all)[i];
    return nullptr;
}

template <class T> void cBossRiderOf<T>::ShowGuide(int32_t guide) {
    cBossForms::ShowGuide(*this, Tovrin1::Chase::eActionGuide(guide), m_Guides);
}

template <class T>
Ref<cBossBehaviour::cChaseEnemy> cBossRiderOf<T>::Fire(const char* className, const cBossShotArgs& args,
                                                       bool registerAlways, Obj<TavroEngine::GameObject>& object) {
    const Ref<cChaseEnemy> shot =
        cBossShots::Enter(className, m_MakeMap->gameObject(), m_MakeMap->transform(), args, object);
    // With registerAlways a shot without an object is still registered, counted and returned.
    // Without it such a shot is dropped and the caller gets null. A null shot is never counted.
    if (shot != nullptr && (registerAlways || object != nullptr)) {
        m_MakeMap->AddBullets(shot);
        ++m_Shots;
    }
    return object != nullptr || registerAlways ? shot : nullptr;
}

template <class T> IEnumerator cBossRiderOf<T>::ActionTypeDead() {
    // The inactive parts of the body fade as well: the prefab may hold a part switched off for an attack.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, Self().m_ControlObject, Self().m_LastZ, true);
}

template <class T> void cBossRiderOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    T& s = Self();
    int64_t diff = 0;
    const int64_t hp = ExecDamageShown(damageValue, diff);
    // This runs before the damage is tested, so even a call with 0 damage releases the tap. Slot 0
    // keeps it.
    if constexpr (T::kSlotted)
        if (m_MakeMap != nullptr && m_Slot >= 1 && size_t(m_Slot) < m_MakeMap->get_ChaseBosses().size())
            if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
                player != nullptr && player->TappedEnemy != nullptr &&
                player->TappedEnemy == m_MakeMap->get_ChaseBosses()[size_t(m_Slot)]) {
                player->TappedEnemy = nullptr;
                if (m_ChaseEnemy != nullptr)
                    m_ChaseEnemy->set_Targeted(false);
            }
    const auto hitSound = [&s, this] {
        if constexpr (requires { s.HitSound(); })
            s.HitSound();
        else
            PlayAudio(s.SE_SWORD_HIT, nullptr);
    };
    // Damage of 0 or less skips both branches and goes straight to the base. A nonzero flag keeps
    // the hit silent.
    if (damageValue > 0 && hp != 0) {
        if (flag == 0)
            hitSound();
        // A player level with the boss or at a greater X gives the L state: with m_X at 1, a
        // player at 1 gives L and one at 0 gives R.
        if (T::kHurtAlways || IsActionMove())
            SetAnimBool(m_MakeMap->GetPlayerX() >= m_X ? s.STATE_DAMAGE_L : s.STATE_DAMAGE_R, true);
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    } else if (damageValue > 0 && hp == 0) {
        if (flag == 0)
            hitSound();
        if constexpr (requires { s.DeathTrigger(); })
            s.DeathTrigger();
        else
            SetAnimTrigger(m_X < 0 ? s.STATE_DEATH_L : s.STATE_DEATH_R);
        // 019 and 021 walk the active collisions only; the older riders every one.
        constexpr bool kInactiveToo = !requires {
            requires T::kDeathActiveCollisionsOnly;
        };
        // Lock-on flags and colliders are cleared together, so the dying body can be neither
        // targeted nor touched through these parts.
        const auto collisions = gameObject()->template GetComponentsInChildren<cChaseCollision>(kInactiveToo);
        for (int32_t i = 0; i < collisions->Length(); ++i) {
            (*collisions)[i]->m_LockOn = false;
            (*collisions)[i]->m_LockOnNext = false;
            if (const Obj<TavroEngine::Collider> c =
                    (*collisions)[i]->gameObject()->template GetComponent<TavroEngine::Collider>();
                c != nullptr)
                c->set_enabled(false);
        }
        // Keeps the Z of the moment of death for ActionTypeDead.
        s.m_LastZ = m_Z;
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        // Set before ExecDead, so a hold still running finds the request at its next check.
        m_NextAction = eAction::ACTION_DEAD;
        ExecDead();
    }
    // Reached by every path, the killing hit included. The base gets diff, the value paired with
    // ExecDamageShown, and not the raw damageValue.
    cBossBehaviour::ExecDamage(diff, flag);
}
