#pragma once

// Boss 004's entity: the bike bosses' entity (cChaseBossBike.h) with boss 004's prefab and behaviour, its right
// hand (where the weapon leaves), its "effect" part (where the weapon's spin shows in the charge) and the copies of
// the split: entered in slots 1 to 3 with the copy prefab (named "boss004_" and the slot), each taking the main
// body's place and a formation corner the main body does not hold. The stage makes it through
// cChaseEnemy::CreateBoss by its class name; the behaviour makes the copies the same way.

#include "game/boss/cChaseBossBike.h"

class cBoss004Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss004 : public cChaseBossBikeOf<cChaseBoss004, cBoss004Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss004, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 4;
    static constexpr const char* kEntryLog = "cChaseBoss004";
    static constexpr const char* kCopyName = "boss004_";
    using cChaseBossBikeOf::cChaseBossBikeOf;

    Obj<TavroEngine::GameObject> m_EffectObject;
};

} // namespace Tovrin1::Chase
