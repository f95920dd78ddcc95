#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/serialize/SerializationSetup.h"

// The order follows the player's start-up: memory, then the start-up callbacks of every engine file, then the
// class list and the class passes.
void EngineTestEnvironment::SetUp() {
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization(); // the classes' transfer bodies, once the classes are registered
    CreateMessageHandler(); // message IDs, before classes register their handlers
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
}

void EngineTestEnvironment::TearDown() {
    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    RuntimeInitCleanupRegistry::RunCleanup();
}
