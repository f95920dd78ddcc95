#pragma once

// Boss 001's entity: the bike bosses' entity (cChaseBossBike.h) with boss 001's prefab and behaviour. The stage
// makes it through cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossBike.h"

class cBoss001Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss001 : public cChaseBossBikeOf<cChaseBoss001, cBoss001Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss001, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 1;
    static constexpr const char* kEntryLog = "cChaseBoss001";
    static constexpr const char* kEntryInfo = "cChaseBoss01 Entry";
    using cChaseBossBikeOf::cChaseBossBikeOf;
};

} // namespace Tovrin1::Chase
