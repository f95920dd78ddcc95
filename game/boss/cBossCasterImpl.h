#pragma once

// The definitions of cBossCasterOf<T>, included only by the casters' own files, which instantiate it.

#include "game/boss/cBossCaster.h"
#include "game/boss/cBossFormsOfImpl.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Random.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/effects/ChaseEffects.h"

#include <vector>

template <class T> void cBossCasterOf<T>::CasterOpen(eAction action, int which) {
    T& s = Me();
    this->m_ActionRunning = true;
    this->m_Action = action;
    if (this->m_MakeMap == nullptr || this->m_MakeMap->get_ChasePlayer() == nullptr)
        return;
    const auto player = this->m_MakeMap->GetPlayerBehavior();
    if (player == nullptr)
        return;
    if (which == 0) {
        if constexpr (requires { s.ATK_A_SEMI_CENTER; })
            player->SetSemiAutoSize(s.ATK_A_SEMI_CENTER, s.ATK_A_SEMI_SIZE);
    } else if (which == 1) {
        if constexpr (requires { s.ATK_B_SEMI_CENTER; })
            player->SetSemiAutoSize(s.ATK_B_SEMI_CENTER, s.ATK_B_SEMI_SIZE);
    } else if (which == 2) {
        if constexpr (requires { s.ATK_NA_SEMI_CENTER; })
            player->SetSemiAutoSize(s.ATK_NA_SEMI_CENTER, s.ATK_NA_SEMI_SIZE);
    } else {
        if constexpr (requires { s.ATK_NB_SEMI_CENTER; })
            player->SetSemiAutoSize(s.ATK_NB_SEMI_CENTER, s.ATK_NB_SEMI_SIZE);
    }
}

template <class T> void cBossCasterOf<T>::CasterClose() {
    this->SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T> void cBossCasterOf<T>::Start() {
    T& s = Me();
    this->StartOnControl(s.STATE_RESTART, s.m_ControlObject);
    if (this->WireSoundObject(T::m_SeObjOrg))
        this->StartCoroutine(StartAction());
    s.m_LastYdeg = -180.0f;
    s.m_AimRate = 1.0f;
    s.m_AimWait = s.AIM_WAIT;
    this->set_IllSize(1);
}

template <class T> IEnumerator cBossCasterOf<T>::StartAction() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(Me().START_SE_WAIT);
    this->PlayAudio(Me().SE_FLY_LOOP, nullptr);
}

template <class T> float cBossCasterOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - this->m_MakeMap->GetBossZ();
}

template <class T> void cBossCasterOf<T>::Grade(float cool) {
    cBossForms::GradeDodge(*this, this->m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

namespace cBossCasterDetail {
inline void StopEmitting(const Obj<TavroEngine::GameObject>& o) {
    if (o == nullptr)
        return;
    const auto ps = o->GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
    for (int32_t i = 0; i < ps->Length(); ++i)
        (*ps)[i]->Stop();
}
} // namespace cBossCasterDetail

#define TAVRO_CASTER_YIELD                                                                                             \
    this->ResetCollision2D();                                                                                          \
    co_yield this->Run(this->ActionDeadCheck());                                                                       \
    if (this->m_NextAction == eAction::ACTION_DEAD)
#define TAVRO_CASTER_STEP(CHECK)                                                                                       \
    CHECK(curTime, dt);                                                                                                \
    TAVRO_CASTER_YIELD

// ---- far attack A: the laser ----

template <class T> IEnumerator cBossCasterOf<T>::CasterLaser() {
    T& s = Me();
    s.TuneLaser();
    CasterOpen(eAction::ACTION_ATTACK_A, 0);
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    float approach = 1.0f;
    if constexpr (requires { s.ATK_A_POS_SPD; })
        approach = s.ATK_A_POS_SPD;
    co_yield this->Run(this->ActionMoveZ0(s.ATK_A_POS_Z, approach));
    const int32_t side = TavroEngine::Random::Range(0, 2);
    if constexpr (requires { s.atkB_side; })
        s.atkB_side = side;
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(side == 0 ? s.STATE_ATTACK003 : s.STATE_ATTACK003M);
    float curTime = 0;
    const float oldX = this->m_X;
    for (float t = s.ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // A pass's events (the charge laser at the boss) see where the boss stood in the pass before.
        CheckAtkA(curTime, dt);
        this->m_X = oldX;
        this->m_Z = Ahead(s.ATK_A_POS_Z);
        TAVRO_CASTER_YIELD {
            this->StartCoroutine(ActionTypeAtkAEnd());
            co_return;
        }
    }
    if constexpr (requires { s.ATK_A_POS_Z2; })
        co_yield this->Run(this->ActionMoveZ(s.ATK_A_POS_Z2, s.ATK_A_POS_SPD2));
    CasterClose();
}

template <class T> void cBossCasterOf<T>::CheckAtkA(float& curTime, float deltaTime) {
    T& s = Me();
    if (this->Passes(curTime, deltaTime, s.ATK_A_TUTORIAL))
        this->ShowGuide(s.LaserGuide());
    const Ref<Tovrin1::Chase::cChaseEnemy>& boss = this->m_ChaseEnemy;
    if (this->Passes(curTime, deltaTime, s.ATK_A_EF_WAIT) && T::LaserCharge() != nullptr && boss != nullptr &&
        boss->GetEmitter() != nullptr) {
        s.FireLaser00 = TavroEngine::Object::Instantiate(T::LaserCharge());
        s.FireLaser00->transform()->set_parent(boss->GetEmitter()->transform());
        s.FireLaser00->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        s.FireLaser00->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    }
    if (this->Passes(curTime, deltaTime, s.ATK_A_EF2_WAIT) && T::LaserMain() != nullptr)
        this->StartCoroutine(ActionTypeAtkA1());
    if (s.FireLaser00 != nullptr) {
        if (this->Passes(curTime, deltaTime, s.ATK_A_EF_END))
            cBossCasterDetail::StopEmitting(s.FireLaser00);
        if (this->Passes(curTime, deltaTime, s.ATK_A_EF_END + 1.0f)) {
            TavroEngine::Object::Destroy(s.FireLaser00);
            s.FireLaser00 = nullptr;
        }
    }
    curTime += deltaTime;
}

template <class T> IEnumerator cBossCasterOf<T>::ActionTypeAtkA1() {
    T& s = Me();
    if (this->m_Anim != nullptr)
        this->m_Anim->set_speed(s.ATK_A_ANIM_SPEED);
    if (s.m_ControlObject == nullptr)
        co_return;
    s.FireLaser01 = TavroEngine::Object::Instantiate(T::LaserMain(), s.m_ControlObject->transform()->position(),
                                                     s.m_ControlObject->transform()->rotation());
    s.FireLaser01->transform()->set_parent(s.m_ControlObject->transform());
    const Obj<cChaseShadow> shadow = s.FireLaser01->template GetComponentInChildren<cChaseShadow>();
    if (shadow != nullptr && this->m_ChaseEnemy != nullptr) {
        shadow->m_ReferObject = this->m_ChaseEnemy->GetEmitter();
        shadow->m_PosReferObject = this->m_ChaseEnemy->GetEmitter();
    }
    const Obj<cChaseAttackInfo> info = s.FireLaser01->template AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::BOSS_ATTACK_A;
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(T::kLaserDecel)));
    co_yield MakeRef<TavroEngine::WaitForSeconds>((s.ATK_A_EF2_END - s.ATK_A_EF2_WAIT) / s.ATK_A_ANIM_SPEED);
    if (s.FireLaser01 == nullptr)
        co_return; // removed by the attack's end on death
    const auto fades = s.FireLaser01->template GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
    if (this->m_Anim != nullptr)
        this->m_Anim->set_speed(1.0f);
    if (shadow != nullptr)
        shadow->set_enabled(false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_A_EF2_FADE);
    if (s.FireLaser01 != nullptr) {
        TavroEngine::Object::Destroy(s.FireLaser01);
        s.FireLaser01 = nullptr;
    }
}

template <class T> IEnumerator cBossCasterOf<T>::ActionTypeAtkAEnd() {
    T& s = Me();
    if (s.FireLaser01 != nullptr) {
        TavroEngine::Object::Destroy(s.FireLaser01);
        s.FireLaser01 = nullptr;
    }
    if (s.FireLaser00 != nullptr) {
        cBossCasterDetail::StopEmitting(s.FireLaser00);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
        if (s.FireLaser00 != nullptr) {
            TavroEngine::Object::Destroy(s.FireLaser00);
            s.FireLaser00 = nullptr;
        }
    }
}

// ---- near attack A: the servants ----

template <class T> IEnumerator cBossCasterOf<T>::CasterServants() {
    T& s = Me();
    CasterOpen(eAction::ACTION_NEAR_ATTACK_A, 2);
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    s.TuneServants();
    float approach = 1.0f;
    if constexpr (requires { s.ATK_NA_POS_SPD1; })
        approach = s.ATK_NA_POS_SPD1;
    co_yield this->Run(this->ActionMoveZ0(s.ATK_NA_POS_Z1, approach));
    float curTime = 0;
    const float oldX = this->m_X;
    const float oldD = this->m_Z - cMakeMap::GetPlayerOffset() + this->m_MakeMap->GetBossZ();
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(s.STATE_ATTACK004);
    for (float t = s.ATK_NA_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = TavroEngine::Mathf::Clamp01((s.ATK_NA_WAIT1 - t) / s.ATK_NA_WAIT1);
        CheckAtkNA(curTime, dt);
        this->m_X = oldX;
        this->m_Z =
            cMakeMap::GetPlayerOffset() + ease(oldD, s.ATK_NA_POS_Z2 - oldD, rate, 1.0f) - this->m_MakeMap->GetBossZ();
        TAVRO_CASTER_YIELD co_return;
    }
    this->StartCoroutine(s.ActionTypeAtkNA2(s.ATK_NA_TUTORIAL));
    for (float t = s.ServantHold(); t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        TAVRO_CASTER_STEP(CheckAtkNA) co_return;
    }
    CasterClose();
}

template <class T> void cBossCasterOf<T>::CheckAtkNA(float& curTime, float deltaTime) {
    if (this->Passes(curTime, deltaTime, Me().ATK_NA_EF_WAIT))
        this->StartCoroutine(ActionTypeAtkNA1());
    curTime += deltaTime;
}

template <class T> IEnumerator cBossCasterOf<T>::ActionTypeAtkNA1() {
    T& s = Me();
    std::vector<int32_t> tbl(10, 0);
    co_yield nullptr;
    constexpr bool bodyOff = requires {
        T::kServantBodyOff;
    };
    const Ref<Tovrin1::Chase::cChaseEnemy> body = this->m_MakeMap->GetBoss();
    if (bodyOff && body != nullptr)
        body->SetCollision2D(false);
    for (int32_t i = 0; i < s.ATK_NA_SERVANT_NUM; ++i) {
        ++m_Servants;
        const Ref<Tovrin1::Chase::cChaseEnemy> servant =
            Tovrin1::Chase::cChaseEnemy::CreateEnemy(T::kServantType, this->m_MakeMap->gameObject());
        if (servant == nullptr) {
            Logger::error(std::string(this->GetScriptClass().name) + ": no enemy class for type " +
                          std::to_string(T::kServantType) + "; the servant does not come");
        } else {
            s.ServantTable(tbl);
            // The factory has given it the attributes of its type number already.
            if (servant->EntryEnemy(this->m_MakeMap->transform(), s.ATK_NA_SERVANT_KIND, int32_t((this->m_X + 2) * 10),
                                    false, 0, tbl) != nullptr)
                this->m_MakeMap->AddChaseEnemies(servant);
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_NA_SERVANT_INT);
    }
    if (bodyOff && body != nullptr)
        body->SetCollision2D(true);
}

#undef TAVRO_CASTER_STEP
#undef TAVRO_CASTER_YIELD
