#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/object/RuntimeInitCleanupRegistry.h"

// The order follows the player's start-up: memory, then the start-up callbacks of every engine file.
void EngineTestEnvironment::SetUp() {
    RuntimeInitCleanupRegistry::RunInitialize();
}

void EngineTestEnvironment::TearDown() {
    RuntimeInitCleanupRegistry::RunCleanup();
}
