#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

// The demo game's housekeeping, run once from Start as a coroutine and reported line by line, so a headless run
// of the player shows the engine services the game leans on: a quality change re-requests the screen resolution;
// an asset loaded by path stays loaded across unloading unused assets while script code holds it (in a coroutine
// local, a static, a list, a delegate) and goes once the last hold is dropped; the behaviours of the "Risers" wake
// in their scripts' execution order when it is activated.
namespace DemoGame {

class DemoHousekeeper : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DemoHousekeeper, TavroEngine::ScriptBehaviour)

    // serialized: the inactive "Risers", activated at the end
    Obj<TavroEngine::GameObject> risers;

    void Start();
    IEnumerator Run();
};

} // namespace DemoGame
