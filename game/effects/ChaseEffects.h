#pragma once

// The least of the effect behaviours the chase switches: the fade-out of an enemy effect, the life of the barrier
// effect and the camera's bloom. The effects' own issue completes them in place. Main thread only.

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

// The camera's bloom image effect: its settings only, no drawing yet.
class FastBloom : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FastBloom, TavroEngine::ScriptBehaviour)

public:
    enum class Resolution : int32_t { Low = 0, High = 1 };

    float threshhold = 0.25f;
    float intensity = 0.75f;
    float blurSize = 1.0f;
    Resolution resolution = Resolution::Low;
    int32_t blurIterations = 1;
};
