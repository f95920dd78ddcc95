#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/object/Object.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"

// The order follows the player's start-up: memory, then the start-up callbacks of every engine file, then the
// class list and the class passes.
void EngineTestEnvironment::SetUp() {
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
}

void EngineTestEnvironment::TearDown() {
    Object::CleanupClasses();
    RuntimeInitCleanupRegistry::RunCleanup();
}
