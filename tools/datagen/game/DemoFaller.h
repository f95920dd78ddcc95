#pragma once

#include <cstdint>

#include "engine/script/api/Collision.h"
#include "engine/script/api/ScriptBehaviour.h"

// The demo game's falling box: the generated level gives it a rigid body and a box collider above a floor, so a
// headless run of the player shows bodies loaded from data falling, colliding and reaching game code.
namespace DemoGame {

class DemoFaller : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DemoFaller, TavroEngine::ScriptBehaviour)

    int32_t updates = 0;
    bool rested = false;

    void Start();
    void Update();
    void OnCollisionEnter(Ref<TavroEngine::Collision> collision);
};

} // namespace DemoGame
