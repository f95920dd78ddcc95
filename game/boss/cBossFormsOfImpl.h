/*
 * Turns a boss's body toward the player and runs the restart, damage and guide steps for a boss
 * class T, whose fields are reached through Self(). ShortUpdate calls aimForKaeloDirection, which
 * eases Yaw() toward the bike by the weight m_AimRate and writes it to m_ControlObject, while the
 * aim coroutines change that weight or straighten the body. Under T::kLongAim, m_aimFadeMode says
 * which fade owns the aim, so a newer fade ends an older one. Optional members of T are detected
 * at compile time with requires, so a class opts in by declaring the name.
 */
#pragma once

// The definitions of cBossFormsOf<T>, included only by the boss classes' own files, which instantiate it.

#include "game/boss/cBossFormsOf.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"

#include <cmath>

template <class T> IEnumerator cBossFormsOf<T>::ActionAimOn(float waitTime) {
    T& s = Self();
    if constexpr (T::kLongAim)
        s.m_aimFadeMode = eBossAimFadeMode::AIM_ON;
    // A waitTime of 0 or less ends at the first test with m_AimRate unchanged, so the division
    // below is not reached.
    float t = waitTime;
    while (true) {
        // A fade that has run its time clears the mode even when an aim-off started in the frame between: that
        // aim-off then stops at its next step, as the fade started last no longer owns the aim.
        if (t <= 0) {
            if constexpr (T::kLongAim)
                s.m_aimFadeMode = eBossAimFadeMode::NO;
            co_return;
        }
        if constexpr (T::kLongAim)
            if (s.m_aimFadeMode != eBossAimFadeMode::AIM_ON)
                co_return; // an aim-off has taken over
        t -= TavroEngine::Time::deltaTime();
        // With waitTime 0.5 and t at 0.3 the weight is 0.4; a last frame that takes t below 0 is
        // clamped to 1.
        s.m_AimRate = TavroEngine::Mathf::Clamp01(1.0f - t / waitTime);
        co_yield nullptr;
    }
}

template <class T> IEnumerator cBossFormsOf<T>::ActionAimOff(float waitTime) {
    T& s = Self();
    // Declaring kAimOffOnlyAimed is enough, as its value is not read; kAimOffFades and
    // kAimFollowsWhileHeld work the same way.
    if constexpr (requires { T::kAimOffOnlyAimed; })
        if (s.m_AimRate <= 0)
            co_return;
    if constexpr (requires { T::kAimOffFades; }) {
        for (float t = waitTime; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            s.m_AimRate = TavroEngine::Mathf::Clamp01(t / waitTime);
            co_yield nullptr;
        }
        co_return;
    }
    const Obj<TavroEngine::Transform> body =
        s.m_ControlObject != nullptr ? s.m_ControlObject->transform() : Obj<TavroEngine::Transform>();
    if constexpr (T::kLongAim) {
        s.m_aimFadeMode = eBossAimFadeMode::AIM_OFF;
        // While the base aim is on, a weight of 0 or less stops the turn in aimForKaeloDirection,
        // which would otherwise write the same rotation as this fade.
        s.m_AimRate = -1.0f;
        float t = waitTime;
        float yaw = Yaw();
        // From a yaw of 30 over 0.5 s the step is -60 degrees a second, so a first frame of 0.1 s
        // shows 24. The fade leaves the Yaw() field at 30 until it completes.
        const float step = waitTime > 0 ? -Yaw() / waitTime : 0.0f;
        while (true) {
            if (t <= 0) {
                Yaw() = 0;
                if (body != nullptr)
                    body->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
                s.m_aimFadeMode = eBossAimFadeMode::NO;
                co_return;
            }
            if (s.m_aimFadeMode != eBossAimFadeMode::AIM_OFF)
                co_return;
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            yaw += step * dt;
            if (body != nullptr)
                body->set_localRotation(TavroEngine::Quaternion::Euler(0, yaw, 0));
            co_yield nullptr;
        }
    } else {
        float t = waitTime;
        s.m_AimRate = 0;
        const float start = Yaw();
        // With a waitTime of 0 or less the loop is skipped: the weight is cleared but the yaw
        // stays as it was.
        while (t > 0) {
            t -= TavroEngine::Time::deltaTime();
            const float rate = TavroEngine::Mathf::Clamp01((waitTime - t) / waitTime);
            Yaw() = TavroEngine::Mathf::Lerp(start, 0, rate);
            if (body != nullptr)
                body->set_localRotation(TavroEngine::Quaternion::Euler(0, Yaw(), 0));
            co_yield nullptr;
        }
    }
}

template <class T> void cBossFormsOf<T>::aimForKaeloDirection() {
    T& s = Self();
    if (s.m_ControlObject == nullptr)
        return;
    const Obj<TavroEngine::Transform> body = s.m_ControlObject->transform();
    if (m_AimBaseRate == 0 || Tovrin1::GM::cBattleParam::instance()->enemy.hp == 0) {
        Yaw() = 0;
        body->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
        // Boss 020 goes on turning from straight ahead by whatever aim weight it holds; the others hold it there.
        if constexpr (!requires { T::kAimFollowsWhileHeld; })
            return;
    } else if (s.m_AimRate <= 0) {
        return;
    }
    const Obj<TavroEngine::GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    const Obj<TavroEngine::Transform> parent = body->parent();
    if (player == nullptr || parent == nullptr)
        return;
    // Measured in the parent's space because the yaw is a local rotation; in the body's own space
    // its present turn would shift the target.
    const TavroEngine::Vector3 p = parent->InverseTransformPoint(player->transform()->position());
    float target = 0;
    if constexpr (requires { T::kYawFollowD; }) {
        // Ranges from -270 to 90, so TurnToward has to wrap it: from yaw 0, a target of -225 is
        // taken as 135.
        target = std::atan2(-p.z, p.x) * 57.29578f - 90.0f;
    } else {
        // Straight ahead is negative z: a p of (0, 0, -5) gives 0 and (5, 0, -5) gives -45.
        target = -std::atan2(p.x, -p.z) * 57.29578f;
        if constexpr (requires { s.AIM_RATE; })
            target *= s.AIM_RATE;
    }
    // At a delta of 0.02 and m_AimRate 0.5 the weight is 0.3 * 0.5 = 0.15, so a target 40 degrees
    // off moves the yaw by 6. The clamp keeps the frame-time factor at 1 or less, so a long frame
    // does not swing past the target.
    const float yaw =
        TurnToward(Yaw(), target, TavroEngine::Mathf::Clamp01(15.0f * TavroEngine::Time::deltaTime()) * s.m_AimRate);
    Yaw() = yaw;
    body->set_localRotation(TavroEngine::Quaternion::Euler(0, yaw, 0));
}

// From 170 toward -170 with t 0.75, the target becomes 190, the blend 185 and the result -175.
// Each correction is made once, so current must already lie within -180 to 180 and target near
// enough for one full turn to suffice.
template <class T> float cBossFormsOf<T>::TurnToward(float current, float target, float t) {
    // The short way round: a target more than half a turn away is taken on the near side.
    if (target > current + 180.0f)
        target -= 360.0f;
    else if (target < current - 180.0f)
        target += 360.0f;
    float yaw = TavroEngine::Mathf::Lerp(current, target, t);
    if (yaw > 180.0f)
        yaw -= 360.0f;
    else if (yaw < -180.0f)
        yaw += 360.0f;
    return yaw;
}

template <class T> void cBossFormsOf<T>::ShortUpdate() {
    cBossBehaviour::Update();
    if (m_MakeMap == nullptr)
        return;
    T& s = Self();
    if constexpr (requires { s.m_AimWait; }) {
        // The frame that uses up the wait still returns: with 0.03 left and frames of 0.02, two
        // frames pass before the turn starts in the third.
        if (s.m_AimWait > 0) {
            s.m_AimWait -= TavroEngine::Time::deltaTime();
            return;
        }
    }
    aimForKaeloDirection();
}

template <class T> IEnumerator cBossFormsOf<T>::ActionAimReset(float time1) {
    T& s = Self();
    s.m_AimRate = 0;
    const auto place = [&] {
        if (s.m_ControlObject != nullptr)
            s.m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, Yaw(), 0));
    };
    if (time1 <= 0) {
        Yaw() = 0;
        place();
        co_yield nullptr;
        co_return;
    }
    const float timeMax = time1, start = Yaw();
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Yaw() = TavroEngine::Mathf::Lerp(start, 0, (timeMax - time1) / timeMax);
        place();
        co_yield nullptr;
    }
    co_yield nullptr;
}

template <class T> IEnumerator cBossFormsOf<T>::ActionAimRecover(float time1) {
    T& s = Self();
    const float timeMax = time1;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        s.m_AimRate = TavroEngine::Mathf::Clamp01((timeMax - time1) / timeMax);
        co_yield nullptr;
    }
    co_yield nullptr;
}

template <class T> IEnumerator cBossFormsOf<T>::ShortRestart(std::string logLine) {
    T& s = Self();
    s.m_AimRate = 0;
    Yaw() = 0;
    if (s.m_ControlObject != nullptr)
        s.m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, Yaw(), 0));
    // The qualified name skips T's override, which may return this same coroutine and would then
    // restart without end.
    co_yield Run(cBossBehaviour::ActionTypeRestart());
    // The aim comes back once the body runs again; every boss controller's restart state returns to the run state.
    while (m_Anim != nullptr && !m_Anim->GetCurrentAnimatorStateInfo(0).IsName(u"Base Layer.Run_Normal"))
        co_yield nullptr;
    if (!logLine.empty())
        TavroEngine::Debug::Log(System::String(logLine.c_str()));
    // A class that keeps the base's restart (025, 031) has no aim-on time of its own, and never comes here.
    if constexpr (requires { s.ATK_RS_AIMON_TIME; })
        StartCoroutine(ActionAimOn(s.ATK_RS_AIMON_TIME));
}

template <class T> IEnumerator cBossFormsOf<T>::CameraRestart() {
    T& s = Self();
    m_ActionRunning = true;
    m_Action = eAction::ACTION_RESTART;
    // Together with the zero m_AimRate this keeps the body straight during the restart. It has to
    // be back at 1 before the aim-on below, or aimForKaeloDirection would go on resetting the yaw.
    m_AimBaseRate = 0;
    SetNotCollision2D(false);
    Yaw() = 0;
    s.m_AimRate = 0;
    if (s.m_ControlObject != nullptr)
        s.m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
    // Fetched once so that the object moved to layer 19 is the one put back on 18 after the waits.
    const Obj<TavroEngine::GameObject> c2d = m_ChaseEnemy != nullptr ? m_ChaseEnemy->get_Collision2D() : nullptr;
    if (c2d != nullptr)
        c2d->set_layer(19);
    co_yield Run(ActionTypeRestartSub());
    while (m_Anim != nullptr && !m_Anim->GetCurrentAnimatorStateInfo(0).IsName(u"Base Layer.Run_Normal"))
        co_yield nullptr;
    if (c2d != nullptr)
        c2d->set_layer(18);
    m_AimBaseRate = 1;
    SetNotCollision2D(true);
    if constexpr (requires { s.ATK_RS_AIMON_TIME; })
        co_yield Run(ActionAimOn(s.ATK_RS_AIMON_TIME));
    // EndAction is not called, so this routine makes no choice of m_NextAction itself.
    m_ActionRunning = false;
}

template <class T> void cBossFormsOf<T>::StandardDamage(int64_t damageValue, int32_t flag) {
    T& s = Self();
    int64_t diff = 0;
    const int64_t remaining = ExecDamageShown(damageValue, diff);
    // Three outcomes: damage with something remaining takes the hurt branch, damage with 0
    // remaining the death branch, and a damageValue of 0 or less skips both but still reaches the
    // calls at the end.
    if (damageValue > 0 && remaining != 0) {
        if (flag == 0)
            PlayAudio(s.SE_SWORD_HIT, nullptr);
        // A class that also shows the hurt animation outside its moves names when (DamageShows).
        bool shows = IsActionMove();
        if constexpr (requires { s.DamageShows(); })
            shows = s.DamageShows();
        if (shows && m_Anim != nullptr) {
            // A class with a hurt animation per side names it (HurtBool); the others have one, a bool or (with
            // kDamageTriggers) a trigger.
            if constexpr (requires { s.HurtBool(); })
                m_Anim->SetBool(s.HurtBool(), true);
            else if constexpr (requires { requires T::kDamageTriggers; })
                m_Anim->SetTrigger(s.STATE_DAMAGE);
            else
                m_Anim->SetBool(s.STATE_DAMAGE, true);
        }
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    } else if (damageValue > 0) {
        if (flag == 0)
            PlayAudio(s.SE_SWORD_HIT, nullptr);
        // A class whose death animation depends on the side of the road names it (DeathAnim).
        if constexpr (requires { s.DeathAnim(); })
            s.DeathAnim();
        else if (m_Anim != nullptr) {
            // Here kDamageTriggers must be declared and true; declared false, it selects the bool.
            if constexpr (requires { requires T::kDamageTriggers; })
                m_Anim->SetTrigger(s.STATE_DEATH);
            else
                m_Anim->SetBool(s.STATE_DEATH, true);
        }
        const auto collisions = gameObject()->template GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < collisions->Length(); ++i) {
            (*collisions)[i]->m_LockOn = false;
            (*collisions)[i]->m_LockOnNext = false;
            if (const Obj<TavroEngine::Collider> c =
                    (*collisions)[i]->gameObject()->template GetComponent<TavroEngine::Collider>();
                c != nullptr)
                c->set_enabled(false);
        }
        // Stored before ExecDead so that the death action can hold the boss at the Z where it
        // fell.
        s.m_LastZ = m_Z;
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        m_NextAction = eAction::ACTION_DEAD;
        ExecDead();
        // What the class starts after the stop (022's dying line) runs on.
        if constexpr (requires { s.AfterDeath(); })
            s.AfterDeath();
    }
    // What a class does on every hit, whatever the damage and whether the boss died (053's and 054's counter roll).
    if constexpr (requires { s.AfterDamage(); })
        s.AfterDamage();
    // Passes diff, which ExecDamageShown was handed above, and not damageValue; naming the base
    // keeps T's own version from being entered.
    cBossBehaviour::ExecDamage(diff, flag);
}

template <class T> void cBossFormsOf<T>::ShowGuide(Tovrin1::Chase::eActionGuide guide) {
    cBossForms::ShowGuide(*this, guide, m_Guides);
}

// The wait outlasts this call and the count is reached through the address of m_Guides, so the
// boss must live until the coroutine ends or is stopped.
template <class T> IEnumerator cBossFormsOf<T>::FollowUpGuide(float wait, Tovrin1::Chase::eActionGuide mark) {
    return cBossForms::ShortWait(*this, wait, mark, {&m_Guides});
}
