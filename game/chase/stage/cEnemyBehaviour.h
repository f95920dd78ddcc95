#pragma once

// A component an enemy prefab may carry to learn that its enemy is dead: the gunships (types 005 and 006) set it
// when their wreck lands. It holds the flag and nothing more.

#include "engine/script/api/ScriptBehaviour.h"

class cEnemyBehaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cEnemyBehaviour, TavroEngine::ScriptBehaviour)
public:
    bool m_Dead = false;

    void SetDead(bool value) { m_Dead = value; }
};
