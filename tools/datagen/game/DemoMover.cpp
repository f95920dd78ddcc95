/*
 * Moves its object along x by `speed` on each Update and prints the new position with a running
 * count.
 */
#include "tools/datagen/game/DemoMover.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DemoGame {

void DemoMover::Start() {
    PrintfConsole("DemoMover: %s starts with speed %g\n", name().ToUTF8().c_str(), double(speed));
}

void DemoMover::Update() {
    Obj<TavroEngine::Transform> self = transform();
    TavroEngine::Vector3 position = self->position();
    // The step is per update, not scaled by time: from x = 0 with speed 0.5, four updates reach 2.
    position.x += speed;
    self->set_position(position);
    ++updates;
    PrintfConsole("DemoMover: %s at (%g, %g, %g) after %d updates\n", name().ToUTF8().c_str(), double(position.x),
                  double(position.y), double(position.z), int(updates));
}

// Start and Update are engine messages: found by name, no line needed.
TAVRO_REGISTER_SCRIPT_CLASS(DemoMover, "DemoGame", "Tovrin1.dll") {
    // Registered so level data can set it.
    klass.Field<&DemoMover::speed>();
}

} // namespace DemoGame
