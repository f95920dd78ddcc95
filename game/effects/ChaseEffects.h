#pragma once

// The least of the effect behaviours the chase switches: the fade-out of an enemy effect and the life of the
// barrier effect (the camera's bloom is FastBloom.h). The effects' own issue completes them in place. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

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

// The barrier effect: its object is destroyed when its remaining life runs out (0.01 ends it at once).
class Eff_MagicBarrierPara2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_MagicBarrierPara2, TavroEngine::ScriptBehaviour)

public:
    float m_barrierLifeTime = 0;

private:
    void Update();
};
