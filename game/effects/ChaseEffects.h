#pragma once

// The least of the enemy effect fade the chase switches (the barrier effect is in Barriers.h, the camera's bloom in
// FastBloom.h). Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/effects/Barriers.h"

#include <cstdint>

// Setting m_EffStop starts the fade-out of the effect's particles and meshes; the least form hides the renderers
// below it at once. The object stays: its owner (an ailment's effect, say) destroys it when it is done with it.
class Eff_EnemyEffFade : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyEffFade, TavroEngine::ScriptBehaviour)

public:
    bool m_EffStop = false;

private:
    void Update();

    bool m_Faded = false;
};
