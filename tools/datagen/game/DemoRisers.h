#pragma once

#include "engine/script/api/ScriptBehaviour.h"

// Two script components that only say when they wake; the data gives the early one's script execution order -100
// and the late one's 0, and puts both on the game object "Risers".
namespace DemoGame {

class DemoEarlyRiser : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DemoEarlyRiser, TavroEngine::ScriptBehaviour)
    void Awake();
};

class DemoLateRiser : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DemoLateRiser, TavroEngine::ScriptBehaviour)
    void Awake();
};

} // namespace DemoGame
