/*
 * Reports a falling box to the console: its height and mass in Start, each collision as it begins,
 * and the moment it comes to rest, which `rested` limits to one line.
 */
#include "tools/datagen/game/DemoFaller.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DemoGame {

void DemoFaller::Start() {
    Obj<TavroEngine::Rigidbody> body = GetComponent<TavroEngine::Rigidbody>();
    // A box without a Rigidbody still gets its line, with mass 0.0.
    PrintfConsole("DemoFaller: %s starts at height %.1f with mass %.1f\n", name().ToUTF8().c_str(),
                  double(transform()->position().y), body != nullptr ? double(body->mass()) : 0.0);
}

void DemoFaller::Update() {
    ++updates;
    const float height = transform()->position().y;
    // The box is one unit tall and the floor's top is at 0: it rests with its centre at 0.5.
    if (!rested && std::fabs(height - 0.5f) < 0.05f) {
        // The test looks at height alone: 0.52 is 0.02 off and passes, and no later frame prints
        // again.
        rested = true;
        PrintfConsole("DemoFaller: %s rests on the floor\n", name().ToUTF8().c_str());
    }
}

void DemoFaller::OnCollisionEnter(Ref<TavroEngine::Collision> collision) {
    PrintfConsole("DemoFaller: %s hit %s\n", name().ToUTF8().c_str(),
                  collision->gameObject()->name().ToUTF8().c_str());
}

TAVRO_REGISTER_SCRIPT_CLASS(DemoFaller, "DemoGame", "Tovrin1.dll") {}

} // namespace DemoGame
