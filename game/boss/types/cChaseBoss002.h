#pragma once

// Boss 002's entity: the bike bosses' entity (cChaseBossBike.h) with boss 002's prefab and behaviour. The stage
// makes it through cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossBike.h"

class cBoss002Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss002 : public cChaseBossBikeOf<cChaseBoss002, cBoss002Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss002, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 2;
    static constexpr const char* kEntryLog = "cChaseBoss002";
    static constexpr const char* kEntryInfo = "cChaseBoss002 Entry";
    using cChaseBossBikeOf::cChaseBossBikeOf;
};

} // namespace Tovrin1::Chase
