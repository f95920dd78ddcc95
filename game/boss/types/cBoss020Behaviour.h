#pragma once

// Boss 020's behaviour: the second scorpion machine, a row of the scorpion machines' frame (cBossScorpion.h) with
// its projectiles 0201 to 0204 from the Boss005_Type004 folder and the frame's wall-attack defaults (radius 1.0, no
// limit). Main thread only.

#include "game/boss/cBossScorpion.h"

namespace Tovrin1::Chase {
class cChaseBoss020;
class cChaseBullet0201;
class cChaseBullet0202;
class cChaseBullet0203;
} // namespace Tovrin1::Chase

class cBoss020Behaviour : public cBossScorpionOf<cBoss020Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss020Behaviour, cBossBehaviour)

public:
    using Entity = Tovrin1::Chase::cChaseBoss020;
    using Impact = Tovrin1::Chase::cChaseBullet0201;
    using Ring = Tovrin1::Chase::cChaseBullet0202;
    using Throw = Tovrin1::Chase::cChaseBullet0203;
    static constexpr const char* kName = "cBoss020Behaviour";
    static constexpr const char* kSePath = "Assets/ABResources/Chase/Boss/SE/bo_005001.prefab";
    static constexpr const char* kEffPath =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type004/Eff_Boss005_Type004_";
    // The turn goes on from straight ahead while the aim is held, by whatever aim weight the boss has.
    static constexpr bool kAimFollowsWhileHeld = true;
    // The start gives its sound body a clip component when it has none, so the copy is always handed over; a
    // missing sound object is told by this line.
    static constexpr bool kSeClipAdded = true;
    static constexpr const char* kSeMissingLine = "SE OBJ ORG null";
};
