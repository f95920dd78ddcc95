/*
 * Keeps two static countdowns, one for a slow and one for haste, which Update ticks down and, once
 * spent, resets to a factor of 1. The slow's scale lives both in s_TimeScale and in the engine, so
 * StartChase and EndPause can write it back after the engine's value was changed. StartMission
 * resets the numbers, while StartChase and EndChase handle the overlay and the engine's scale, so
 * a slow can outlast a chase.
 */
#include "game/chase/player/cChaseTimer.h"

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/runtime/cChaseDamage.h"
#include "game/chase/stage/cMakeMap.h"

namespace Tovrin1::Chase {

void cChaseTimer::StartMission() {
    s_HasteRatio = 1.0f;
    s_HasteRestTime = 0;
    s_TimeScale = 1.0f;
    s_SlowRestTime = 0;
}

void cChaseTimer::StartChase(const Obj<cMakeMap>& makeMap) {
    // A slow still running when the mission's previous chase ended carries on.
    TavroEngine::Time::set_timeScale(s_TimeScale);
    const Obj<cChaseDamage> overlay =
        makeMap != nullptr ? makeMap->gameObject()->GetComponent<cChaseDamage>() : Obj<cChaseDamage>();
    if (overlay != nullptr) {
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create("cChaseTimer");
        s_SlowEffect = holder->AddComponent<cChaseDamage>();
        s_SlowEffect->m_tex = overlay->m_tex;
    }
    if (s_SlowRestTime > 0 && s_SlowEffect != nullptr)
        s_SlowEffect->fadeSet(TavroEngine::Color::white(), 1.0f);
}

void cChaseTimer::EndChase() {
    s_SlowEffect = nullptr;
    // s_TimeScale and s_SlowRestTime keep their values for the next StartChase; just the engine
    // goes back to normal speed.
    TavroEngine::Time::set_timeScale(1.0f);
}

void cChaseTimer::slow(float timeScale, float effectTime) {
    // Has to be tested before s_SlowRestTime is written below: renewing a slow that still runs
    // must not flash again.
    if (s_SlowEffect != nullptr && s_SlowRestTime == 0)
        s_SlowEffect->fadeIn(TavroEngine::Color::white(), SLOW_FLASH_TIME);
    s_SlowRestTime = effectTime;
    s_TimeScale = timeScale;
    TavroEngine::Time::set_timeScale(s_TimeScale);
}

void cChaseTimer::haste(float ratio, float time) {
    s_HasteRatio = ratio;
    s_HasteRestTime = time;
}

void cChaseTimer::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    if (s_HasteRestTime > 0) {
        s_HasteRestTime -= dt;
        if (s_HasteRestTime <= 0) {
            s_HasteRatio = 1.0f;
            s_HasteRestTime = 0;
        }
    }
    // At a scale of 0.5, a frame of 0.01 game seconds takes 0.02 off the rest.
    if (s_SlowRestTime > 0) {
        // Game time over the slowed scale: the slow lasts its time in real seconds.
        s_SlowRestTime -= s_TimeScale > 0 ? dt / s_TimeScale : TavroEngine::Time::unscaledDeltaTime();
        if (s_SlowRestTime <= 0) {
            s_TimeScale = 1.0f;
            TavroEngine::Time::set_timeScale(1.0f);
            s_SlowRestTime = 0;
            if (s_SlowEffect != nullptr)
                s_SlowEffect->fadeOut(TavroEngine::Color::white(), SLOW_FLASH_TIME);
        }
    }
}

void cChaseTimer::EndPause() {
    TavroEngine::Time::set_timeScale(s_TimeScale);
}

} // namespace Tovrin1::Chase
