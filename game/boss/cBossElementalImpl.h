#pragma once

// The definitions of cBossElementalOf<T>, included only by bosses 065 and 085, which instantiate it.

#include "game/boss/cBossElemental.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"

template <class T> void cBossElementalOf<T>::Start() {
    T& s = Self();
    if constexpr (T::kBodyRadius > 0)
        m_BodyRadius = T::kBodyRadius;
    StartOnControl(s.STATE_RESTART, s.m_ControlObject, false);
    if (WireSoundObject(T::m_SeObjOrg))
        s.SoundWired();
    s.m_LastYdeg = -180.0f;
    s.m_AimRate = 1.0f;
    set_IllSize(1);
}

template <class T> float cBossElementalOf<T>::AimStep(float lastY, float target, float dt, float rate) {
    using TavroEngine::Mathf;
    if (target > lastY + 180.0f)
        target -= 360.0f;
    else if (target < lastY - 180.0f)
        target += 360.0f;
    float y = Mathf::Lerp(lastY, target, Mathf::Clamp01(dt * 15.0f) * rate);
    if (y > 180.0f)
        y -= 360.0f;
    else if (y < -180.0f)
        y += 360.0f;
    return y;
}

template <class T>
void cBossElementalOf<T>::RollAilment(GameEnum::Element element, float rate, float time, float interval, float damage) {
    const float r = cChaseAttackInfo::GetPlayerIllRate(rate, element);
    if (!AilmentRolls(r, TavroEngine::Random::Range(0.0f, 100.0f)))
        return;
    const int32_t slot = int32_t(element);
    cChasePlayer::SetIllTime(slot, time);
    cChasePlayer::SetIllInterval(slot, interval);
    cChasePlayer::SetIllDamage(slot, float(cChaseAttackInfo::GetPlayerIllDamage(int64_t(damage), element)));
}

template <class T> void cBossElementalOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    T& s = Self();
    int64_t diff = 0;
    const int64_t hp = ExecDamageShown(damageValue, diff);
    const auto animate = [this](const System::String& name) {
        if (m_Anim == nullptr)
            return;
        if constexpr (T::kAnimTriggers)
            m_Anim->SetTrigger(name);
        else
            m_Anim->SetBool(name, true);
    };
    if (damageValue > 0) {
        if (flag == 0)
            PlayAudio(s.SE_SWORD_HIT, nullptr);
        if (hp != 0) {
            if (IsActionMove() || m_ChanceTime)
                animate(s.STATE_DAMAGE);
        } else {
            animate(s.STATE_DEATH);
            const auto collisions = gameObject()->template GetComponentsInChildren<cChaseCollision>(true);
            for (int32_t i = 0; i < collisions->Length(); ++i) {
                (*collisions)[i]->m_LockOn = false;
                (*collisions)[i]->m_LockOnNext = false;
                if (const auto c = (*collisions)[i]->gameObject()->template GetComponent<TavroEngine::Collider>();
                    c != nullptr)
                    c->set_enabled(false);
            }
            s.m_LastZ = m_Z;
        }
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        if (hp == 0) {
            m_NextAction = eAction::ACTION_DEAD;
            ExecDead();
        }
    }
    cBossBehaviour::ExecDamage(diff, flag);
}

template <class T> IEnumerator cBossElementalOf<T>::Opening(eAction action, float wait1, float wait2) {
    m_ActionRunning = true;
    m_Action = action;
    co_yield Run(ActionWaitZ(Self().ACTION_WAIT));
    co_yield Run(WaitForRun(wait1, wait2));
    if constexpr (T::kOpenCollision)
        SetNotCollision2D(true);
}

template <class T> void cBossElementalOf<T>::ShowGuide(Tovrin1::Chase::eActionGuide mark) {
    cBossForms::ShowGuide(*this, mark, m_Guides);
}

template <class T> void cBossElementalOf<T>::Rate(float d, float cool) {
    if (m_MakeMap != nullptr)
        cBossForms::GradeDodge(*this, d, cool, {&m_Dodges, &m_CoolDodges});
}

template <class T>
Obj<TavroEngine::GameObject> cBossElementalOf<T>::EffectOn(const Obj<TavroEngine::GameObject>& prefab,
                                                           const Obj<TavroEngine::Transform>& at) {
    return cBossForms::PlaceEffect(prefab, at);
}

template <class T> void cBossElementalOf<T>::StopFades(const Obj<TavroEngine::GameObject>& o) {
    if (o == nullptr)
        return;
    const auto fades = o->template GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}
