/*
 * Runs the attacks and damage reactions the tank bosses share, with each attack written as a
 * coroutine. An attack opens, eases m_X and m_Z to its firing place, fires, holds there and ends
 * in Closing. The easing and holding loops advance through Step, which reports death in
 * m_StepDead; the attack then returns at once and skips its remaining steps. m_Z is an offset from
 * the map's boss position, so places relative to the player go through FrontZ. The effect
 * templates are static per T and are filled by preload.
 */
#pragma once

// The definitions of cBossTankOf<T>, included only by the tank bosses' own files (005, 006), which instantiate it.

#include "game/boss/cBossTank.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"

#include <string>

namespace cBossTankDetail {
inline Obj<TavroEngine::GameObject> Load(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path, &ScriptClassOf<TavroEngine::GameObject>())
        .template As<TavroEngine::GameObject>();
}
} // namespace cBossTankDetail

template <class T> void cBossTankOf<T>::preload() {
    // Without a map nothing is loaded and m_Loaded stays false, so a later call can still do the
    // whole work. Once it is true, a call reloads only the sound.
    if (m_MakeMap == nullptr)
        return;
    Self().LoadSound();
    if (m_Loaded)
        return;
    const std::string e = std::string(EFFPATH) + "Eff_Boss003_Type001_";
    m_MuzzleSmoke_00Org = cBossTankDetail::Load(e + "MuzzleSmoke_00.prefab");
    m_SupportMachine_MuzzleSmoke_00Org = cBossTankDetail::Load(e + "SupportMachine_MuzzleSmoke_00.prefab");
    m_TireSmoke_00Org = cBossTankDetail::Load(e + "TireSmoke_00.prefab");
    m_TireTurnSmoke_00Org = cBossTankDetail::Load(e + "TireTurnSmoke_00.prefab");
    m_Signal_00Org = cBossTankDetail::Load(e + "Explosives_Signal_00.prefab");
    T::PreloadShots();
    m_Loaded = true;
}

template <class T> void cBossTankOf<T>::UnloadEffects() {
    m_MuzzleSmoke_00Org = m_SupportMachine_MuzzleSmoke_00Org = m_TireSmoke_00Org = m_TireTurnSmoke_00Org =
        m_Signal_00Org = nullptr;
}

template <class T> void cBossTankOf<T>::Start() {
    StartOnControl(STATE_RESTART, m_ControlObject, false);
    Self().StartSound();
    set_IllSize(T::kIllSize);
}

template <class T> void cBossTankOf<T>::Update() {
    cBossBehaviour::Update();
    // The smoke is created here and not in Start because its template, the control object and the
    // entity's shadow may come later. Each frame tries again until all are there; after that the
    // existing object ends the method early.
    if (m_TireSmokeObj != nullptr || m_TireSmoke_00Org == nullptr || m_ControlObject == nullptr)
        return;
    const auto e = Self().Entity();
    if (e == nullptr || e->m_ShadowBObj == nullptr)
        return;
    const Obj<TavroEngine::Transform> at = e->m_ShadowBObj->transform();
    m_TireSmokeObj = TavroEngine::Object::Instantiate(m_TireSmoke_00Org, at->position(), at->rotation());
    m_TireSmokeObj->transform()->set_parent(at);
    // Set after parenting, because a local scale is relative to the parent.
    m_TireSmokeObj->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
}

template <class T> void cBossTankOf<T>::SetTireSmoke(bool val) {
    if (m_TireSmokeObj == nullptr)
        return;
    // Only emission is switched and the object is kept, so a later call with true brings the smoke
    // back. The argument true also takes in inactive children.
    const auto ps = m_TireSmokeObj->template GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
    for (int32_t i = 0; i < ps->Length(); ++i)
        (*ps)[i]->set_enableEmission(val);
}

// Example: with the player at 100, the boss position at 130 and d = 70 the result is 40, and 130 +
// 40 is 70 ahead of the player. The value ages as either one moves, so the easing loops ask again
// each step.
template <class T> float cBossTankOf<T>::FrontZ(float d) const {
    return cMakeMap::GetPlayerOffset() + d - m_MakeMap->GetBossZ();
}

template <class T> IEnumerator cBossTankOf<T>::Opening(eAction action, float distance) {
    return OpenAndMoveZ(action, ACTION_WAIT, distance);
}

template <class T> IEnumerator cBossTankOf<T>::Step() {
    ResetCollision2D();
    // Reset on every step, so callers must read the flag right after the step returns. Without
    // guarded steps it stays false and their death exits are not taken.
    m_StepDead = false;
    if constexpr (T::kGuardedSteps) {
        co_yield Run(ActionDeadCheck());
        m_StepDead = m_NextAction == eAction::ACTION_DEAD;
    } else
        co_yield nullptr;
}

template <class T> IEnumerator cBossTankOf<T>::HoldAt(float t, float x, float z, Clock clock) {
    m_StepDead = false;
    // Time is taken off before the step, so 0.1 s at 0.04 s a frame makes three steps. A t of zero
    // or less makes none and leaves m_StepDead false.
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x;
        m_Z = z;
        // m_Clock is not reset here. The caller zeroes it, which lets one timeline run on through
        // several holds.
        if (clock != nullptr)
            (Self().*clock)(m_Clock, dt);
        co_yield Run(Step());
        if (m_StepDead)
            co_return;
    }
}

template <class T> void cBossTankOf<T>::Closing() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T>
Obj<TavroEngine::GameObject> cBossTankOf<T>::EffectAt(const Obj<TavroEngine::GameObject>& prefab,
                                                      const Obj<TavroEngine::GameObject>& at) {
    if (prefab == nullptr || at == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<TavroEngine::GameObject> e = TavroEngine::Object::Instantiate(prefab, t->position(), t->rotation());
    e->transform()->set_parent(t);
    return e;
}

template <class T> void cBossTankOf<T>::LaunchSmoke(float scale) {
    const auto e = Self().Entity();
    if (const Obj<TavroEngine::GameObject> s =
            EffectAt(m_SupportMachine_MuzzleSmoke_00Org, e != nullptr ? e->GetEmitter() : nullptr)) {
        // The local pose is zeroed after parenting, so the smoke sits exactly on the emitter. A
        // scale of 0.1 then means a tenth of the emitter's own.
        s->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        s->transform()->set_localRotation(TavroEngine::Quaternion::identity());
        s->transform()->set_localScale(TavroEngine::Vector3(scale, scale, scale));
    }
}

// Shows the muzzle smoke, builds the shell, enters it and then registers it with the map. The
// settings have to be in place before EntryDirect; with values false the shell keeps its own
// height and life spans, and the three arguments are ignored.
template <class T>
template <class S>
void cBossTankOf<T>::Shell(float topY, float life1, float life2, bool values, float tx, float tz) {
    const auto e = Self().Entity();
    const Obj<TavroEngine::GameObject> battery = e != nullptr ? e->m_BatteryCObj : nullptr;
    EffectAt(m_MuzzleSmoke_00Org, battery);
    const Ref<S> m = MakeRef<S>(m_MakeMap->gameObject());
    if (values) {
        m->TOP_Y = topY;
        m->LIFE_SPAN1 = life1;
        m->LIFE_SPAN2 = life2;
    }
    // Start point when the battery or the control object is missing: half the shell's top height,
    // so a TOP_Y of 6 starts it at 3.
    TavroEngine::Vector3 p(0, m->TOP_Y * 0.5f, 0);
    if (battery != nullptr && m_ControlObject != nullptr)
        p = m_ControlObject->transform()->InverseTransformPoint(battery->transform()->position());
    // p.z is measured in the control object's frame and is divided by the boss's depth scale to
    // get course units: 4 at a scale of 2 adds 2. A scale of zero is taken as 1 to avoid dividing
    // by it.
    const float scaleZ = m_ScaleZ != 0 ? m_ScaleZ : 1.0f;
    const Obj<TavroEngine::GameObject> o =
        m->EntryDirect(m_MakeMap->transform(), m_X, p.y, m_MakeMap->GetBossZ() + m_Z + p.z / scaleZ, tx, tz);
    // A shell that did not enter is nothing to register or move.
    if (o == nullptr)
        return;
    // The entry placed the object by course position; this puts it on the battery's exact world
    // position and rotation.
    if (battery != nullptr) {
        o->transform()->set_position(battery->transform()->position());
        o->transform()->set_rotation(battery->transform()->rotation());
    }
    m_MakeMap->AddBullets(m);
    ++m_Shots;
}

template <class T> void cBossTankOf<T>::ShowGuide(int32_t guide) {
    cBossForms::ShowGuide(*this, Tovrin1::Chase::eActionGuide(guide), m_Guides);
}

// ---- far attack B: the support machine ----

template <class T> IEnumerator cBossTankOf<T>::ActionTypeAtkB() {
    T& s = Self();
    co_yield Run(Opening(eAction::ACTION_ATTACK_B, ATK_B_POS_Z));
    const float x1 = m_X, z1 = m_Z;
    float z2 = FrontZ(ATK_B_POS_Z);
    // True only if T declares STATE_ATTACK002. For a T without it, both animator blocks below are
    // compiled out.
    constexpr bool kBool = requires(T & t) {
        t.STATE_ATTACK002;
    };
    if constexpr (kBool)
        if (m_Anim != nullptr)
            m_Anim->SetBool(s.STATE_ATTACK002, true);
    for (float t = ATK_B_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // Runs from 1 down to 0. With 0.25 s left of 1 s, a quarter of x1 and a quarter of the gap
        // between z1 and z2 remain. The clamp makes the last step land exactly on x = 0 and z2,
        // even when a long frame takes t below zero.
        const float rate = ATK_B_WAIT1 > 0 ? std::max(t / ATK_B_WAIT1, 0.0f) : 0.0f;
        m_X = rate * x1;
        z2 = FrontZ(ATK_B_POS_Z);
        m_Z = z2 + (z1 - z2) * rate;
        co_yield Run(Step());
        if (m_StepDead)
            co_return;
    }
    LaunchSmoke(ATK_B_MUZZLE_SCALE);
    const Ref<Tovrin1::Chase::cChaseBullet0053> b = MakeRef<Tovrin1::Chase::cChaseBullet0053>(m_MakeMap->gameObject());
    b->LIFE_SPAN = ATK_B_SUPPORT_LIFE;
    // Registered whatever the entry gave: the stage's purge drops a machine that made no object.
    b->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z);
    m_MakeMap->AddBullets(b);
    ++m_Shots;
    s.OnLaunch();
    SetTireSmoke(false);
    m_Clock = 0;
    // z2 is no longer refreshed, so both holds keep the offset reached in the last easing step.
    co_yield Run(HoldAt(ATK_B_WAIT2, 0, z2, T::ClockB()));
    if (m_StepDead)
        co_return;
    if constexpr (kBool)
        if (m_Anim != nullptr)
            m_Anim->SetBool(s.STATE_ATTACK002, false);
    // The clock carries on from the first hold: with the default waits of 1 s and 4 s, ClockB sees
    // one run of about 5 s counted from the launch.
    co_yield Run(HoldAt(ATK_B_WAIT3, 0, z2, T::ClockB()));
    if (m_StepDead)
        co_return;
    SetTireSmoke(true);
    co_yield nullptr;
    Closing();
}

// ---- near attack A: the shell close ahead ----

template <class T> IEnumerator cBossTankOf<T>::ActionTypeNAtkA() {
    co_yield Run(Opening(eAction::ACTION_NEAR_ATTACK_A, ATK_NA_POS_Z));
    Self().OnNearA();
    const float x1 = m_X, z1 = m_Z;
    // Also serves as the target when ATK_NA_WAIT1 is zero or less: the loop is then skipped and
    // the hold below puts the boss there directly.
    float z2 = FrontZ(ATK_NA_POS_Z);
    for (float t = ATK_NA_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // Rises from 0 to 1, the reverse of far attack B. With 0.1 s left of 0.5 s it is 0.8, so
        // four fifths of the way from z1 to z2 is done, while x stays at x1.
        const float rate = ATK_NA_WAIT1 > 0 ? std::clamp(1 - t / ATK_NA_WAIT1, 0.0f, 1.0f) : 1.0f;
        m_X = x1;
        z2 = FrontZ(ATK_NA_POS_Z);
        m_Z = z1 + (z2 - z1) * rate;
        co_yield Run(Step());
        if (m_StepDead)
            co_return;
    }
    co_yield Run(HoldAt(ATK_NA_WAIT2, x1, z2, nullptr));
    if (m_StepDead)
        co_return;
    Shell<Tovrin1::Chase::cChaseBullet0055>(ATK_NA_BULLET_TOP_Y, ATK_NA_BULLET_LIFE1, ATK_NA_BULLET_LIFE2, true, 0,
                                            ATK_NA_POS_Z2);
    // Zeroed after the shell is fired, so ClockNA counts from the shot. The short hold before it
    // ran without a clock.
    m_Clock = 0;
    co_yield Run(HoldAt(ATK_NA_WAIT3, x1, z2, T::ClockNA()));
    if (m_StepDead)
        co_return;
    Closing();
}

// ---- death and damage ----

template <class T> IEnumerator cBossTankOf<T>::ActionTypeDead() {
    return Self().Death();
}

template <class T> void cBossTankOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    int64_t diff = 0;
    // Returns the health left and fills diff, which is what the base receives at the end in place
    // of damageValue. Damage of zero or less skips the reactions here but still reaches the base.
    const int64_t hp = ExecDamageShown(damageValue, diff);
    if (damageValue > 0) {
        // Read once at the top, before the death branch changes m_NextAction.
        const bool moving = IsActionMove();
        if constexpr (T::kSwordSound)
            if (flag == 0)
                PlayAudio(Self().SE_SWORD_HIT, nullptr);
        if (hp != 0) {
            // The flinch plays only during a move, so a hit does not disturb an attack's
            // animation. A player at the same x as the boss counts as the left case.
            if (moving && m_Anim != nullptr)
                m_Anim->SetBool(m_MakeMap->GetPlayerX() >= m_X ? STATE_DAMAGE_L : STATE_DAMAGE_R, true);
            if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
                m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        } else {
            if ((moving || !T::kDeathWhileMoving) && m_Anim != nullptr)
                m_Anim->SetBool(STATE_DEATH, true);
            // Every chase collision below the boss, inactive ones included, loses its lock-on and
            // its collider, so a fallen boss is no longer targeted or touched through them.
            const auto cs = gameObject()->template GetComponentsInChildren<cChaseCollision>(true);
            for (int32_t i = 0; i < cs->Length(); ++i) {
                (*cs)[i]->m_LockOn = (*cs)[i]->m_LockOnNext = false;
                if (const Obj<TavroEngine::Collider> c =
                        (*cs)[i]->gameObject()->template GetComponent<TavroEngine::Collider>())
                    c->set_enabled(false);
            }
            // Stored before ExecDead, while m_Z is still the place of the fall.
            m_LastZ = m_Z;
            if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
                m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
            // This is the value Step compares against after its dead check, and so what makes a
            // running guarded attack stop.
            m_NextAction = eAction::ACTION_DEAD;
            ExecDead();
        }
    }
    cBossBehaviour::ExecDamage(diff, flag);
}
