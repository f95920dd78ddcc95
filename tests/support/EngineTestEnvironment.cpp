#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/SerializationSetup.h"

// The order follows the player's start-up: memory, then the start-up callbacks of every engine file, then the
// class list and the class passes.
void EngineTestEnvironment::SetUp() {
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    CreateMessageHandler(); // message IDs, before classes register their handlers
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    ScriptingRuntimeStart(0, nullptr);
}

void EngineTestEnvironment::TearDown() {
    ScriptingRuntimeShutdown();
    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    RuntimeInitCleanupRegistry::RunCleanup();
}
