#pragma once

// The definitions of cBossFlyerOf<T>, included only by the flying bosses' own files, which instantiate it.

#include "game/boss/cBossFlyer.h"
#include "game/boss/cBossFormsOfImpl.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Random.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"

template <class T> void cBossFlyerOf<T>::Start() {
    T& s = this->Self();
    this->StartOnControl(s.STATE_RESTART, s.m_ControlObject);
    if (this->WireSoundObject(T::m_SeObjOrg))
        this->PlayAudio(s.SE_FLY_LOOP, nullptr);
    s.m_LastYDeg = -180.0f;
    s.m_AimRate = 1.0f;
    s.m_AimWait = s.AIM_WAIT;
    this->set_IllSize(1);
}

template <class T> float cBossFlyerOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - this->m_MakeMap->GetBossZ();
}

template <class T> void cBossFlyerOf<T>::Closing() {
    this->SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T>
IEnumerator cBossFlyerOf<T>::FarHold(eAction action, float posZ, float wait1, float wait2, Check check) {
    T& s = this->Self();
    this->m_ActionRunning = true;
    this->m_Action = action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    co_yield this->Run(this->ActionMoveZ0(posZ, 1.0f));
    if (this->m_Anim != nullptr)
        this->m_Anim->SetBool(s.STATE_ATTACK001, true);
    s.atkATime = 0;
    s.atkAphase = 0;
    const float oldX = this->m_X;
    float curTime = 0;
    const float phases[2] = {wait1, wait2};
    for (const float n : phases) {
        for (float t = n; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            (s.*check)(curTime, dt);
            this->m_X = oldX;
            this->m_Z = Ahead(posZ);
            this->ResetCollision2D();
            co_yield this->Run(this->ActionDeadCheck());
            if (this->m_NextAction == eAction::ACTION_DEAD)
                co_return;
        }
    }
    Closing();
}

template <class T> IEnumerator cBossFlyerOf<T>::Laser(eAction action, float posZ, float wait1, Check check) {
    T& s = this->Self();
    this->m_ActionRunning = true;
    this->m_Action = action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    co_yield this->Run(this->ActionMoveZ0(posZ, 1.0f));
    s.atkB_side = TavroEngine::Random::Range(0, 2);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(s.atkB_side == 0 ? s.STATE_ATTACK003 : s.STATE_ATTACK003M);
    float curTime = 0;
    const float oldX = this->m_X;
    for (float t = wait1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        (s.*check)(curTime, dt);
        this->m_X = oldX;
        this->m_Z = Ahead(posZ);
        this->ResetCollision2D();
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == eAction::ACTION_DEAD) {
            this->StartCoroutine(LaserEnd());
            co_return;
        }
    }
    // Lasers still alive stay until a later laser event or the attack-end routine removes them.
    Closing();
}

template <class T> IEnumerator cBossFlyerOf<T>::LaserEnd() {
    T& s = this->Self();
    if (s.FireLaser01 != nullptr) {
        TavroEngine::Object::Destroy(s.FireLaser01);
        s.FireLaser01 = nullptr;
    }
    if (s.FireLaser00 == nullptr)
        co_return;
    const auto systems = s.FireLaser00->template GetComponentsInChildren<TavroEngine::ParticleSystem>();
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*systems)[i]->set_enableEmission(false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    if (s.FireLaser00 != nullptr)
        TavroEngine::Object::Destroy(s.FireLaser00);
    s.FireLaser00 = nullptr;
}

template <class T>
IEnumerator cBossFlyerOf<T>::Phased(eAction action, float z1, float z2, float wait1, float wait1w, float wait2,
                                    float y2, float wait2w, float wait3, Check check) {
    T& s = this->Self();
    this->m_ActionRunning = true;
    this->m_Action = action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    co_yield this->Run(this->ActionMoveZ0(z1, 1.0f));
    s.m_NAside = TavroEngine::Random::Range(0, 2);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(s.STATE_ATTACK004);
    Effect(T::m_WarmingUp_00Org, s.m_ControlObject);
    float curTime = 0;
    const float oldX = this->m_X;
    const float oldZ = this->m_Z;
    const auto ease = &cChaseInterpolate::EaseInOutQuad;
    // The six phases: approach, hold, rise, top, descent, bottom (its length read as it begins).
    for (int32_t phase = 0; phase < 6; ++phase) {
        const float n = phase == 0   ? wait1
                        : phase == 1 ? wait1w
                        : phase == 2 ? wait2
                        : phase == 3 ? wait2w
                        : phase == 4 ? wait3
                                     : s.PhasedBottom();
        for (float t = n; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            const float rate = TavroEngine::Mathf::Clamp01((n - t) / n);
            if (phase == 4)
                this->m_Y = TavroEngine::Mathf::Lerp(y2, 0, rate);
            (s.*check)(curTime, dt);
            this->m_X = oldX;
            if (phase == 0)
                this->m_Z = ease(oldZ, Ahead(z2) - oldZ, rate, 1.0f);
            else
                this->m_Z = Ahead(z2);
            if (phase == 2)
                this->m_Y = TavroEngine::Mathf::Lerp(0, y2, rate);
            this->ResetCollision2D();
            co_yield this->Run(this->ActionDeadCheck());
            if (this->m_NextAction == eAction::ACTION_DEAD)
                co_return;
        }
    }
    Closing();
}

template <class T>
IEnumerator cBossFlyerOf<T>::Eased(eAction action, float z1, float z2, float wait1, float wait2, Check check) {
    T& s = this->Self();
    this->m_ActionRunning = true;
    this->m_Action = action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    s.EasedOpening();
    const float z0 = this->m_Z;
    co_yield this->Run(this->ActionMoveZ0(z1, 1.0f));
    s.EasedTrigger();
    float curTime = 0;
    const float oldX = this->m_X;
    float oldZ = this->m_Z;
    const auto ease = &cChaseInterpolate::EaseInOutQuad;
    // The three phases: approach, hold (its length read as it begins), return.
    for (int32_t phase = 0; phase < 3; ++phase) {
        const float n = phase == 0 ? wait1 : phase == 1 ? s.EasedHold() : wait2;
        if (phase == 2)
            oldZ = this->m_Z;
        for (float t = n; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            const float rate = TavroEngine::Mathf::Clamp01((n - t) / n);
            (s.*check)(curTime, dt);
            this->m_X = oldX;
            if (phase == 0)
                this->m_Z = ease(oldZ, Ahead(z2) - oldZ, rate, 1.0f);
            else if (phase == 1)
                this->m_Z = Ahead(z2);
            else
                this->m_Z = ease(oldZ, Ahead(z0) - oldZ, rate, 1.0f);
            this->ResetCollision2D();
            co_yield this->Run(this->ActionDeadCheck());
            if (this->m_NextAction == eAction::ACTION_DEAD)
                co_return;
        }
    }
    Closing();
}

template <class T>
void cBossFlyerOf<T>::TagAttack(const Obj<TavroEngine::GameObject>& target, eStageParamKind kind,
                                eStageParamKind decel) {
    if (target == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = target->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
}

template <class T>
bool cBossFlyerOf<T>::Register(const Ref<cBossBehaviour::cChaseEnemy>& shot,
                               const Obj<TavroEngine::GameObject>& object) {
    // Only a placed projectile joins the stage: a failed entry is nothing to dodge.
    if (shot == nullptr || object == nullptr)
        return false;
    this->m_MakeMap->AddBullets(shot);
    ++m_Shots;
    return true;
}

template <class T>
Obj<TavroEngine::GameObject> cBossFlyerOf<T>::Effect(const Obj<TavroEngine::GameObject>& prefab,
                                                     const Obj<TavroEngine::GameObject>& at) {
    if (prefab == nullptr || at == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> e =
        TavroEngine::Object::Instantiate(prefab, at->transform()->position(), at->transform()->rotation());
    e->transform()->set_parent(at->transform());
    return e;
}

template <class T> TavroEngine::Vector3 cBossFlyerOf<T>::EmitterInBody() {
    T& s = this->Self();
    const Obj<TavroEngine::GameObject> emitter =
        this->m_ChaseEnemy != nullptr ? this->m_ChaseEnemy->GetEmitter() : Obj<TavroEngine::GameObject>();
    if (emitter == nullptr || s.m_ControlObject == nullptr)
        return TavroEngine::Vector3(0, 0, 0);
    return s.m_ControlObject->transform()->InverseTransformPoint(emitter->transform()->position());
}

template <class T> template <class W> void cBossFlyerOf<T>::FarAEvents(float curTime, float dt) {
    T& s = this->Self();
    if (this->Passes(curTime, dt, s.ATK_A_TUTORIAL))
        this->ShowGuide(Tovrin1::Chase::eActionGuide::JUMP);
    if (this->Passes(curTime, dt, s.ATK_A_EF_WAIT)) {
        const Ref<W> wall = MakeRef<W>(this->m_MakeMap->gameObject());
        const Obj<TavroEngine::GameObject> obj =
            wall->EntryDirect(this->m_MakeMap->transform(), this->m_X, 0, this->m_MakeMap->GetBossZ() + this->m_Z);
        if (obj != nullptr) {
            TagAttack(obj, eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
            this->PlayAudio(s.SE_FIREWALL_LOOP, obj);
            Register(wall, obj);
        }
    }
    if (this->Passes(curTime, dt, s.ATK_A_EF2_WAIT))
        Effect(T::m_FireWall_01Org, s.m_ControlObject);
}

template <class T>
void cBossFlyerOf<T>::LaserEvents(float curTime, float dt, float tutorial, float efWait, float efEnd, float ef2Wait,
                                  float ef2End, eStageParamKind kind, eStageParamKind decel) {
    T& s = this->Self();
    if (this->Passes(curTime, dt, tutorial))
        this->ShowGuide(Tovrin1::Chase::eActionGuide::SLIDE);
    if (this->Passes(curTime, dt, efWait) && T::m_FireLaser_00Org != nullptr) {
        const Obj<TavroEngine::GameObject> emitter =
            this->m_ChaseEnemy != nullptr ? this->m_ChaseEnemy->GetEmitter() : Obj<TavroEngine::GameObject>();
        if (emitter != nullptr) {
            s.FireLaser00 = TavroEngine::Object::Instantiate(T::m_FireLaser_00Org, TavroEngine::Vector3(0, 0, 0),
                                                             TavroEngine::Quaternion::identity());
            s.FireLaser00->transform()->set_parent(emitter->transform());
            s.FireLaser00->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
            s.FireLaser00->transform()->set_localRotation(TavroEngine::Quaternion::identity());
        }
    }
    if (this->Passes(curTime, dt, ef2Wait) && T::m_FireLaser_01ROrg != nullptr && T::m_FireLaser_01LOrg != nullptr &&
        s.m_ControlObject != nullptr) {
        s.FireLaser01 =
            TavroEngine::Object::Instantiate(s.atkB_side != 0 ? T::m_FireLaser_01LOrg : T::m_FireLaser_01ROrg);
        s.FireLaser01->transform()->set_parent(s.m_ControlObject->transform());
        s.FireLaser01->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        s.FireLaser01->transform()->set_localRotation(TavroEngine::Quaternion::identity());
        TagAttack(s.FireLaser01, kind, decel);
    }
    if (s.FireLaser00 != nullptr) {
        if (this->Passes(curTime, dt, efEnd)) {
            const auto systems = s.FireLaser00->template GetComponentsInChildren<TavroEngine::ParticleSystem>();
            for (int32_t i = 0; i < systems->Length(); ++i)
                (*systems)[i]->set_enableEmission(false);
        }
        if (this->Passes(curTime, dt, efEnd + 1.0f)) {
            TavroEngine::Object::Destroy(s.FireLaser00);
            s.FireLaser00 = nullptr;
        }
    }
    if (s.FireLaser01 != nullptr && this->Passes(curTime, dt, ef2End)) {
        TavroEngine::Object::Destroy(s.FireLaser01);
        s.FireLaser01 = nullptr;
    }
}
