#pragma once

#include <cstdint>

#include "engine/script/api/ScriptBehaviour.h"

// The game code of the generated player data: a script component that slides its transform along x by `speed`
// every frame and reports where it is, so a headless run of the player shows that level data reaches game code.
namespace DemoGame {

class DemoMover : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DemoMover, TavroEngine::ScriptBehaviour)

    float speed = 1.0f; // serialized: the data sets its own value
    int32_t updates = 0;

    void Start();
    void Update();
};

} // namespace DemoGame
