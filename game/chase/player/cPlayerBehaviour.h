#pragma once

// The rider and bike animation components of a bike boss's prefab: one beside the rider's animator (m_IsHuman
// true) and one beside the bike's. The boss entity marks them with player id 1, so that they follow the boss's
// handle values; a boss's attack switches them off while it poses the animators itself. The least form keeps the
// two settings; the duel's issue animates from them in place. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

class cPlayerBehaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cPlayerBehaviour, TavroEngine::ScriptBehaviour)

public:
    bool m_IsHuman = false;
    int32_t m_PlayerID = 0;
};
