#pragma once

// The behaviour on the prefab of enemy type 031, the ice bomber: 030's attack (mbChaseEnemyDestruct.h) whose blast
// (cChaseBulletE0313) also leaves an ice pillar (cChaseBulletE0314) sliding back along the course, crashed by the
// bike with SE_CRASH_ICE; the flight loop stops at the blast. The logic object (cChaseEnemy031) sets m_Enemy,
// m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyDestruct.h"

namespace Tovrin1::Chase {
class cChaseEnemy031;
class cChaseBulletE0311;
class cChaseBulletE0312;
} // namespace Tovrin1::Chase

class mbChaseEnemy031 : public mbChaseEnemyDestructOf<mbChaseEnemy031, Tovrin1::Chase::cChaseEnemy031> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy031, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_031001";
    static constexpr Tovrin1::Chase::eItemKind kAttackKind = Tovrin1::Chase::eItemKind::ENEMY_031_01;
    static constexpr bool kLogMissing = false;
    static constexpr bool kStopFlyLoopAtBlast = true;
    // A race closing during the swell: the effects fade and the attack ends (the logic object keeps the enemy).
    static constexpr bool kDeadAfterSwellStop = false;
    using Destruct0 = Tovrin1::Chase::cChaseBulletE0311;
    using Destruct1 = Tovrin1::Chase::cChaseBulletE0312;

    System::String SE_MAKE_ICE = u"se_chase_fvolcano_make_ice";
    System::String SE_CRASH_ICE = u"se_chase_fvolcano_crash_ice";
    float ATK01_ICE_PILLAR_SPEED = 6.0f;

    mbChaseEnemy031();
    void Start() { DestructStart(); }
    void Update() { DestructUpdate(); }
    bool createExplosion();
    void PlayBlast() { PlayAudio(SE_MAKE_ICE, nullptr); }
};
