#pragma once

// Boss 003's entity: the bike bosses' entity (cChaseBossBike.h) with boss 003's prefab and behaviour, its right
// hand (where the blade and the bombs leave), and the copies of the split: entered in slots 1 to 4 with the copy
// prefab, each taking the main body's place and a lane beside it. The stage makes it through cChaseEnemy::CreateBoss
// by its class name; the behaviour makes the copies the same way.

#include "game/boss/cChaseBossBike.h"

class cBoss003Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss003 : public cChaseBossBikeOf<cChaseBoss003, cBoss003Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss003, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 3;
    static constexpr const char* kEntryLog = "cChaseBoss003";
    // "cChaseBoss003 Entry <parent> <kind> <slot>": the main boss and each copy.
    static std::string EntryInfo(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t slot);
    using cChaseBossBikeOf::cChaseBossBikeOf;
};

} // namespace Tovrin1::Chase
