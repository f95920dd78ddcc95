#include "engine/player/EngineStartup.h"

#include <cstdlib>

#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/threads/Thread.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/AsyncOperation.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/player/GlobalManagers.h"
#include "engine/player/Player.h"
#include "engine/player/ScreenshotStore.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PreloadLevelOperation.h"
#include "engine/player/WWW.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"

namespace {
bool s_PreInitialized = false;
bool s_StaticShutdownDone = false;
bool s_EngineInitialized = false;
bool s_GraphicsInitialized = false;
bool s_VersionPrinted = false;

void StaticShutdownAtExit() {
    PlayerStaticShutdown();
}

// What a device that lost its context makes again; the device library cannot name these modules itself.
void InstallGfxResourceReloaders() {
    GfxResourceReloaders& reloaders = GetGfxResourceReloaders();
    reloaders.textures = [] { Texture::ReloadAll(true, true, false); };
    reloaders.shaders = [] { Shader::RecreateAllShaders(); };
    reloaders.renderTextures = [] { RenderTexture::ReleaseAll(); };
}
} // namespace

void PlayerPreInitialize() {
    if (s_PreInitialized)
        return;
    s_PreInitialized = true;
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    std::atexit(&StaticShutdownAtExit);
}

void PlayerStaticShutdown() {
    if (!s_PreInitialized || s_StaticShutdownDone)
        return;
    s_StaticShutdownDone = true;
    RuntimeInitCleanupRegistry::RunCleanup();
    ClearBaseDirectory();
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
}

bool InitializeEngineNoGraphics(RegisterExtraClassesFunction registerExtraClasses) {
    Thread::SetCurrentThreadAsMainThread();
    // A host that started the engine already (a test program) keeps it; classes register once per run.
    if (s_EngineInitialized)
        return true;
    s_EngineInitialized = true;
    RegisterAllClasses();
    RegisterPlayerClasses();
    // The optional modules the program started (audio, text, sprites, ...) added their class registrations to the
    // class list; they are called here, with the engine's own list.
    RegisterModuleClassesFromList();
    if (registerExtraClasses != nullptr)
        registerExtraClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterPlayerTransfers();
    CreateMessageHandler(); // message IDs, before classes register their handlers
    Object::InitializeClasses();
    InitializeManagerContext();
    CreateRenderTexturePool();
    CallPlayerHook(GetPlayerHooks().createScreenManager);
    CallPlayerHook(GetPlayerHooks().createGUIManager);
    InstallAsyncOperationCompletionHooks();
    InstallLevelLoadingHooks();
    InitializeWebRequests();
    Object::PostInitializeClasses();
    return true;
}

bool InitializeEngineGraphics() {
    if (s_GraphicsInitialized)
        return true;
    if (!s_VersionPrinted) {
        PrintfConsole("Initialize engine version: %s\n", kEngineVersion);
        s_VersionPrinted = true;
    }
    CreateJobScheduler();
    Tincture::InitializeGlobalProperties();
    Object::CallGraphicsInitializeClassCallbacks();
    CloseMessageHandlers();
    InitializeBuiltinResources();
    // The built-in error shader, now that the built-in resources can give it (made now rather than by the first
    // shader that fails, which then finds it ready).
    Shader::GetDefault();
    InstallGfxResourceReloaders();
    s_GraphicsInitialized = true;
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Invoke();
    return true;
}

void CleanupEngine() {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
    CallPlayerHook(GetPlayerHooks().flushTextMeshes);
    DestroyWorld();
    StopScreenshotThread();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    Object::CleanupClasses();
    Tincture::CleanupGlobalProperties();
    DestroyRenderTexturePool();
    CallPlayerHook(GetPlayerHooks().destroyGUIManager);
    DestroyJobScheduler();
    // The object and class registries go with the static shut-down's clean-up list, which made them.
    // The player settings' cursor record goes with the engine (the static shut-down's clean-up finds it gone).
    ReleaseDefaultCursor();
    ReleaseScreenManager();
    s_GraphicsInitialized = false;
    s_EngineInitialized = false;
}
