#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Thread.h"
#include "engine/serialize/SerializationSetup.h"

// The order follows the player's start-up: memory, then the start-up callbacks of every engine file, then the
// class list and the class passes.
void EngineTestEnvironment::SetUp() {
    // Pre-initialisation: record the main thread, then set up its memory (which
    // creates the built-in allocators).
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();

    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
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

    // The exit handler: last frame upkeep, then the main thread's memory
    // clean-up, which shuts the memory manager down.
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
}
