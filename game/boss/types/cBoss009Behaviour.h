#pragma once

// Boss 009's behaviour: a walking scorpion machine, a row of the scorpion machines' frame (cBossScorpion.h) with its
// projectiles 0091 to 0094 from the Boss005_Type001 folder, its wall-attack values and the projectile link's
// rigid-body settings. Main thread only.

#include "game/boss/cBossScorpion.h"

namespace Tovrin1::Chase {
class cChaseBoss009;
class cChaseBullet0091;
class cChaseBullet0092;
class cChaseBullet0093;
} // namespace Tovrin1::Chase

class cBoss009Behaviour : public cBossScorpionOf<cBoss009Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss009Behaviour, cBossBehaviour)

public:
    using Entity = Tovrin1::Chase::cChaseBoss009;
    using Impact = Tovrin1::Chase::cChaseBullet0091;
    using Ring = Tovrin1::Chase::cChaseBullet0092;
    using Throw = Tovrin1::Chase::cChaseBullet0093;
    static constexpr const char* kName = "cBoss009Behaviour";
    // Near attack B's aim-off runs for the aim-on time (1.0 both by default).
    static constexpr bool kNearBAimOffByAimOn = true;
    static constexpr const char* kSePath = "Assets/ABResources/Chase/Boss/SE/bo_005001.prefab";
    static constexpr const char* kEffPath =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";

    cBoss009Behaviour() {
        WALL_ATTACK_RADIUS = 0.3f;
        WALL_ATTACK_LIMIT = 5.0f;
    }
};
