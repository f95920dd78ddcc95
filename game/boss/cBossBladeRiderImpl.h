#pragma once

// The definitions of cBossBladeRiderOf's shared steps (cBossSettings.h), included only by the blade riders' own
// files (bosses 003 and 004), which instantiate them over the rider frame.

#include "game/boss/cBossRiderImpl.h"
#include "game/boss/cBossSettings.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cMakeMap.h"

#include <algorithm>
#include <cmath>

template <class T, class Base>
typename cBossBladeRiderOf<T, Base>::Roll cBossBladeRiderOf<T, Base>::AimRoll(TavroEngine::Vector3 b,
                                                                              TavroEngine::Vector3 p, float sx) const {
    using TavroEngine::Vector3;
    const float wallX = ATK_NB_LIMIT_X * sx, wallZ = ATK_NB_LIMIT_Z2 * 0.3f, len = ATK_NB_LENGTH;
    Roll r{b, ATK_NB_WAIT2, false, false};
    Vector3 u = p - b;
    const float m = u.magnitude();
    u = m > 1e-5f ? u / m : Vector3(0, 0, 0);
    Vector3 e = b + u * len;
    if (std::fabs(u.z) > 0.01f && e.z < wallZ) {
        const float k = (wallZ - b.z) / (u.z * len);
        const float x = b.x + u.x * len * k;
        if (-wallX < x && x < wallX) {
            e = Vector3(x, 0, wallZ);
            r.clipped = true;
        }
    }
    if (!r.clipped && std::fabs(u.x) > 0.01f && e.x < -wallX) {
        const float k = (-wallX - b.x) / (u.x * len);
        e = Vector3(-wallX, 0, b.z + u.z * len * k);
        r.crash = true;
    } else if (!r.clipped && std::fabs(u.x) > 0.01f && e.x > wallX) {
        const float k = (wallX - b.x) / (u.x * len);
        e = Vector3(wallX, 0, b.z + u.z * len * k);
        r.crash = true;
    }
    if (r.clipped || r.crash)
        r.time = r.time * (e - b).magnitude() / len;
    r.time = std::max(r.time, ATK_NB_MIN_TIME);
    r.end = e;
    return r;
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::Charge(float piyoWait) {
    using TavroEngine::Vector3;
    using eAction = cBossBehaviour::eAction;
    T& s = static_cast<T&>(*this);
    const cMakeMap& mm = *s.m_MakeMap;
    const float sx = cMakeMap::GetLaneSize();
    const Vector3 p(mm.GetPlayerX() * sx, 0,
                    std::clamp(mm.GetPlayerZ(), cMakeMap::GetPlayerOffset(), cMakeMap::GetPlayerOffset() + 10) * 0.3f);
    const Vector3 bp(s.m_X * sx, 0, (s.m_Z + mm.GetBossZ()) * 0.3f);
    const Roll roll = AimRoll(bp, p, sx);
    s.m_DistanceMin = T::LARGE_NUM;
    const float t = roll.time;
    const auto ease = cChaseInterpolate::EaseFunction(roll.crash ? cChaseInterpolate::EaseType::EaseInQuad
                                                                 : cChaseInterpolate::EaseType::EaseInOutQuad);
    const auto disable = [](const Obj<TavroEngine::GameObject>& o) {
        if (o == nullptr)
            return;
        const auto cs = o->GetComponentsInChildren<TavroEngine::Collider>(true);
        for (int32_t i = 0; i < cs->Length(); ++i)
            (*cs)[i]->set_enabled(false);
    };
    bool clearance = true, semiAuto = false;
    for (float time1 = t; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = std::clamp((t - time1) / t, 0.0f, 1.0f);
        const float rx = ease(bp.x, roll.end.x - bp.x, rate, 1), rz = ease(bp.z, roll.end.z - bp.z, rate, 1);
        s.m_X = rx / sx;
        s.m_Z = rz / 0.3f - mm.GetBossZ();
        s.ResetCollision2D();
        const float dx = rx - mm.GetPlayerX() * sx, dz = rz - mm.GetPlayerZ() * 0.3f;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (mm.IsJumping() && mm.get_InputSemiAuto()) {
            s.m_DistanceMin = T::LARGE_NUM;
            semiAuto = true;
        }
        if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
            s.m_DistanceMin = 0;
        // A jump close to the spin carries the player over it.
        if (clearance && s.ChargeSpin() != nullptr && mm.IsJumping() && d < ATK_NB_RADIUS) {
            disable(s.ChargeSpin());
            clearance = false;
        }
        if (!semiAuto && clearance && !mm.get_PlayerInvincible() && s.m_DistanceMin > 0 && !mm.IsJumping())
            s.m_DistanceMin = std::min(s.m_DistanceMin, d);
        s.CheckAtkNB(s.m_Clock, TavroEngine::Time::deltaTime());
        co_yield s.Run(s.ActionDeadCheck());
        if (s.m_NextAction == eAction::ACTION_DEAD)
            co_return;
    }
    disable(s.ChargeSpin());
    s.ChargeFaded();
    float hold = ATK_NB_AFTER_WAIT;
    if (roll.crash && s.m_DistanceMin > 0) {
        hold = piyoWait;
        s.StartCoroutine(s.ActionTypeNAtkB1(piyoWait));
    } else
        s.SetAnimTrigger(s.STATE_LOOP_OFF);
    s.Judge(ATK_NB_COOL);
    co_yield s.Run(s.Hold(hold, nullptr, s.m_X, s.m_Z));
    if (s.m_HoldDead)
        co_return;
    s.ChargeDone();
    s.Closing();
}
