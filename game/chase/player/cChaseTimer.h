#pragma once

// The chase's two global speed modifiers: slow motion (the engine's time scale, counted down in real time) and
// haste (the rider's attack-speed factor, counted down in game time). Static only; the stage manager drives it.
// During a chase the engine's time scale is written only here (and by the best slide). A slow starting or ending
// flashes white through an overlay of its own, made from the stage's damage overlay. Main thread only.

#include "engine/script/Obj.h"

class cMakeMap;
class cChaseDamage;

namespace Tovrin1::Chase {

class cChaseTimer {
public:
    // Seconds of the white flash at a slow's start and end.
    static constexpr float SLOW_FLASH_TIME = 0.25f;

    static void StartMission();
    static void StartChase(const Obj<cMakeMap>& makeMap);
    static void EndChase();
    static void Update();
    // Restores the time scale in force before the pause (the slowed one while a slow runs).
    static void EndPause();
    // Starts or renews a slow: the engine runs at `timeScale` for `effectTime` seconds of real time.
    static void slow(float timeScale, float effectTime);
    // Sets the attack-speed factor for `time` seconds of game time.
    static void haste(float ratio, float time);

    static float get_TimeScale() { return s_TimeScale; }
    static float get_AttackSpeed() { return s_HasteRatio; }
    static float TimeScale() { return s_TimeScale; }
    static float SlowRestTime() { return s_SlowRestTime; }
    static float HasteRestTime() { return s_HasteRestTime; }
    static const Obj<cChaseDamage>& SlowEffect() { return s_SlowEffect; }

private:
    static inline float s_HasteRatio = 1.0f;
    static inline float s_HasteRestTime = 0;
    static inline float s_TimeScale = 1.0f;
    static inline float s_SlowRestTime = 0;
    static inline Obj<cChaseDamage> s_SlowEffect;
};

} // namespace Tovrin1::Chase
