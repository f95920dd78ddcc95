/*
 * Prints one console line from each of two components' Awake, so the order of the lines shows the
 * order they woke in.
 */
#include "tools/datagen/game/DemoRisers.h"

#include "engine/core/log/Log.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DemoGame {

void DemoEarlyRiser::Awake() {
    PrintfConsole("DemoEarlyRiser: awake\n");
}

void DemoLateRiser::Awake() {
    PrintfConsole("DemoLateRiser: awake\n");
}

TAVRO_REGISTER_SCRIPT_CLASS(DemoEarlyRiser, "DemoGame", "Tovrin1.dll") {
}

TAVRO_REGISTER_SCRIPT_CLASS(DemoLateRiser, "DemoGame", "Tovrin1.dll") {
}

} // namespace DemoGame
