#pragma once

// Sits in the debug duel scene, which starts without the game's start-up path: on waking it registers the scene's
// demo debugger (on its own object) as Common::Debugger and sets up the parameter data and the 2D layer's common
// assets the duel reads. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbDuelDebugAwake : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelDebugAwake, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Update() {}
};

} // namespace Tovrin1::Duel
