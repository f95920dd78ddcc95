// Writes a player data folder ("mainData", a level and shared assets, the built-in resources) with the engine's own
// serialized-file writer, for running the player and its tests without any original data.
//
//   datagen <folder>
#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Thread.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/PlayerClasses.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/text/TextModule.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "tools/datagen/DefaultResources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    // The engine's start-up, as far as writing files needs it.
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    // The script host, so the game's script components are written with their script's fields.
    ScriptingRuntimeStart(0, nullptr);
    RegisterAllClasses();
    RegisterPlayerClasses();
    RegisterScriptingClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterTextClasses(); // the built-in font
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterPlayerTransfers();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    InitPersistentManager();

    PlayerDataSummary summary;
    const bool ok = GeneratePlayerData(argv[1], &summary) && WriteDefaultResources(argv[1]);
    if (ok) {
        PrintfConsole("Wrote %d objects in %zu files to %s, and \"%s\"\n", summary.objectCount, summary.files.size(),
                      argv[1], kDefaultResourcesFileName);
        for (const std::string& manager : summary.managers)
            PrintfConsole("  global manager: %s\n", manager.c_str());
    }

    CleanupPersistentManager();
    ScriptingRuntimeShutdown();
    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    RuntimeInitCleanupRegistry::RunCleanup();
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
    return ok ? 0 : 1;
}
