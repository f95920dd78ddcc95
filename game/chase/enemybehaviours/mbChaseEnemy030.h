#pragma once

// The behaviour on the prefab of enemy type 030, the swelling bomber: kind ENEMY_030_01 fades in, flies at the
// player for ATK01_WAIT1 (stopping 0.6 away), swells for ATK01_WAIT2 and explodes (cChaseBulletE0303); the shared
// machinery is mbChaseEnemyDestruct.h. The logic object (cChaseEnemy030) sets m_Enemy, m_MakeMap and the tuning
// before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyDestruct.h"

namespace Tovrin1::Chase {
class cChaseEnemy030;
class cChaseBulletE0301;
class cChaseBulletE0302;
} // namespace Tovrin1::Chase

class mbChaseEnemy030 : public mbChaseEnemyDestructOf<mbChaseEnemy030, Tovrin1::Chase::cChaseEnemy030> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy030, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_030001";
    static constexpr Tovrin1::Chase::eItemKind kAttackKind = Tovrin1::Chase::eItemKind::ENEMY_030_01;
    static constexpr bool kLogMissing = true;
    static constexpr bool kStopFlyLoopAtBlast = false;
    // A race closing during the swell: the effects fade and the death second runs.
    static constexpr bool kDeadAfterSwellStop = true;
    using Destruct0 = Tovrin1::Chase::cChaseBulletE0301;
    using Destruct1 = Tovrin1::Chase::cChaseBulletE0302;

    void Start() { DestructStart(); }
    void Update() { DestructUpdate(); }
    bool createExplosion();
    void PlayBlast() {}
    // 030 stops no sound of its own (its blast leaves the flight loop to the removal): it offers no StopAudio.
    void StopAudio(const System::String& str) = delete;
};
