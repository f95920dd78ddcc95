#include "engine/player/EngineStartup.h"

#include <cstdlib>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/GlobalCallbacks.h"
#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/threads/Thread.h"
#include "engine/player/AsyncOperation.h"
#include "engine/player/PlayerClasses.h"
#include "engine/serialize/SerializationSetup.h"

namespace {
bool s_PreInitialized = false;
bool s_StaticShutdownDone = false;
bool s_GraphicsInitialized = false;
} // namespace

void PlayerPreInitialize() {
    if (s_PreInitialized)
        return;
    s_PreInitialized = true;
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
}

void PlayerStaticShutdown() {
    if (!s_PreInitialized || s_StaticShutdownDone)
        return;
    s_StaticShutdownDone = true;
    RuntimeInitCleanupRegistry::RunCleanup();
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
}

bool InitializeEngineNoGraphics(RegisterExtraClassesFunction registerExtraClasses) {
    Thread::SetCurrentThreadAsMainThread();
    RegisterAllClasses();
    RegisterPlayerClasses();
    if (registerExtraClasses != nullptr)
        registerExtraClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterPlayerTransfers();
    CreateMessageHandler(); // message IDs, before classes register their handlers
    Object::InitializeClasses();
    InstallAsyncOperationCompletionHooks();
    return true;
}

bool InitializeEngineGraphics() {
    if (s_GraphicsInitialized)
        return true;
    CreateJobScheduler();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    s_GraphicsInitialized = true;
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Invoke();
    return true;
}

void CleanupEngine() {
    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    DestroyJobScheduler();
    s_GraphicsInitialized = false;
}
