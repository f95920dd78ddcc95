#include "engine/player/Player.h"

#include "engine/render/GraphicsSettings.h"
#include "engine/player/HardwareStatistics.h"

#include <vector>

#include "engine/bundles/CachingManager.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/EngineVersion.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/GlobalManagers.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/shaders/Material.h"
#include "engine/serialize/PersistentManager.h"

const char* const kEngineVersion = kEngineVersionWithRevision;

namespace {

const char* const kMainData = "mainData";

int s_PlayerPause = kPlayerRunning;
int s_TargetFrameRate = -1;
TargetFrameRateListener s_FrameRateListener = nullptr;
RegisterExtraClassesFunction s_ExtraClasses = nullptr;

// Whether the data was built by an engine new enough to hear focus messages; decided once, on first use.
bool FocusMessagesEnabled() {
    static int s_Enabled = -1;
    if (s_Enabled == -1) {
        BuildSettings* build = dynamic_object_cast<BuildSettings>(GetBuildSettingsPtr());
        if (build == nullptr)
            return false;
        s_Enabled = build->m_NumericVersion > GetNumericVersion("2.6.1f3") ? 1 : 0;
    }
    return s_Enabled == 1;
}

// The cursor counts as outside the window and unlocked while the player is paused or quitting.
void ReleaseCursor() {
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return;
    screen->SetCursorInsideWindow(false);
    screen->SetLockCursor(false);
}

void SendBoolToEveryone(MessageDefinition& message, bool value) {
    MessageArgument argument = MessageArgument::FromBool(value);
    SendMessageToEveryone(message, argument);
}

// The first level's objects read straight from "mainData" and awakened, for builds without the background level
// loader: everything in the file that is not a project-wide manager.
void LoadFirstLevelObjects() {
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    std::vector<int32_t> instanceIDs;
    {
        PersistentManagerLock lock(*manager);
        SerializedFile* file = manager->GetSerializedFileAtPath(kMainData);
        if (file == nullptr)
            return;
        std::vector<int32_t> localIDs;
        file->ListLoadableLocalIDs(localIDs);
        for (int32_t localID : localIDs) {
            if (Object::IsDerivedFrom(file->GetClassID(localID), GlobalGameManager::kClassID))
                continue;
            instanceIDs.push_back(manager->InstanceIDFromPathAndLocalID(kMainData, localID));
        }
    }
    for (int32_t instanceID : instanceIDs)
        manager->ReadAndActivateObject(instanceID);
}

// Instance IDs of every loaded object derived from the class, freshly listed for each destruction pass.
std::vector<int32_t> ListObjects(int32_t classID) {
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(classID, &ids, true);
    return ids;
}

bool HasDontSave(const Object& object) {
    return (object.GetHideFlags() & kDontSave) != 0;
}

// Deletes an object of a pass: game objects with their components and children, components from their game object,
// anything else alone. The object is looked up again, since an earlier deletion may have taken it.
void DeleteLoadedObject(int32_t instanceID) {
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        return;
    if (GameObject* gameObject = dynamic_object_cast<GameObject>(object))
        DestroyObjectImmediate(gameObject, true);
    else if (Component* component = dynamic_object_cast<Component>(object))
        DestroyObjectImmediate(component, true);
    else
        DestroySingleObject(object);
}

} // namespace

void SetPlayerExtraClasses(RegisterExtraClassesFunction registerExtraClasses) {
    s_ExtraClasses = registerExtraClasses;
}

const std::string& GetPlayerDataFolder() {
    return GetBaseDirectory();
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& contentsFolder) {
    if (dataFolder.empty() || !IsFileCreated(AppendPathName(dataFolder, kMainData))) {
        PrintfConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    if (GetPersistentManager() == nullptr)
        InitPersistentManager();
    SetBaseDirectory(dataFolder);
    PersistentManager* manager = GetPersistentManager();
    manager->SetPathRemap("library/tavro default resources",
                          AppendPathName(contentsFolder, "Data/tavro default resources"));
    // The extra built-in resources are asked for lower-cased; the file keeps its capitals.
    manager->SetPathRemap("resources/tavro_builtin_extra", "Resources/tavro_builtin_extra");

    if (!InitializeEngineNoGraphics(s_ExtraClasses)) {
        PrintfConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    std::string error;
    if (!PlayerPreloadGlobalManagers(kMainData, error)) {
        PrintfConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics() {
    if (!InitializeEngineGraphics()) {
        PrintfConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    if (GfxDevice* device = GetGfxDevicePtr()) {
        const std::string reason = device->GetUnsupportedReason();
        if (!reason.empty()) {
            PrintfConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", reason.c_str());
            return false;
        }
    }
    SendHardwareStatistics();
    std::string error;
    if (!PlayerLoadGlobalManagers(kMainData, error)) {
        PrintfConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallPlayerHook(GetPlayerHooks().setDefaultFont);
    return true;
}

void PlayerLoadFirstLevel() {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ValidateManagersAfterLoad(queue);
    if (GetPlayerHooks().loadFirstLevel != nullptr) {
        GetPlayerHooks().loadFirstLevel();
    } else {
        LoadFirstLevelObjects();
        AwakeFromLoadQueue levelQueue(kMemTempAlloc);
        ValidateManagersAfterLoad(levelQueue);
    }
    if (TimeManager* time = GetTimeManagerPtr()) {
        time->ResetClock();
        time->ResetClock();
    }
}

int GetPlayerPause() {
    return s_PlayerPause;
}

void SetPlayerPause(int state) {
    if (state < kPlayerRunning || state > kPlayerPaused) {
        ErrorString("SetPlayerPause: unknown pause state");
        return;
    }
    if (state == s_PlayerPause || (s_PlayerPause == kPlayerPaused && state == kPlayerPausing) ||
        GetBuildSettingsPtr() == nullptr)
        return;
    CallPlayerHook(GetPlayerHooks().audioSetPaused, state != kPlayerRunning);
    if (TimeManager* time = GetTimeManagerPtr())
        time->OnPauseChanged();
    if (state == kPlayerPaused) {
        ReleaseCursor();
        s_PlayerPause = kPlayerPaused;
        SendBoolToEveryone(kOnApplicationPause, true);
    } else if (state == kPlayerPausing) {
        s_PlayerPause = kPlayerPausing;
    } else {
        s_PlayerPause = kPlayerRunning;
        SendBoolToEveryone(kOnApplicationPause, false);
    }
}

void SetPlayerFocus(bool focused) {
    if (GetBuildSettingsPtr() == nullptr)
        return;
    if (FocusMessagesEnabled())
        SendBoolToEveryone(kOnApplicationFocus, focused);
}

bool NotifyPlayerQuit(bool forced) {
    if (GetPlayerSettingsPtr() == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->quitRequested = true;
    MessageArgument none;
    SendMessageToEveryone(kOnApplicationQuit, none);
    input = GetInputManagerPtr();
    if (!forced && input != nullptr && !input->quitRequested)
        return false;
    const PlayerHooks& hooks = GetPlayerHooks();
    CallPlayerHook(hooks.audioQuit);
    ReleaseCursor();
    CallPlayerHook(hooks.stopPreloading);
    return true;
}

bool PlayerCleanup(bool full, bool forced) {
    s_PlayerPause = kPlayerPaused;
    if (!NotifyPlayerQuit(forced)) {
        s_PlayerPause = kPlayerRunning;
        return false;
    }
    const PlayerHooks& hooks = GetPlayerHooks();
    CallPlayerHook(hooks.destroyPreloadManager);
    CallPlayerHook(hooks.flushPreferences);
    CallPlayerHook(hooks.inputShutdown);
    if (full)
        CleanupEngine();
    CleanupPersistentManager();
    ReleaseHardwareStatisticsRequest();
    return true;
}

void DestroyWorld() {
    // The loading thread is stopped before the world goes. The registry lock is held around the release of the
    // cached text meshes and pooled textures, whose owners forget them there; the deleting passes let each batch
    // take it while it detaches its objects, so that destructors run outside it (a destructor that waits for a
    // thread which looks an object up would otherwise never return).
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t id : ListObjects(GameObject::kClassID)) {
            Object* object = Object::IDToPointer(id);
            if (object == nullptr || object->IsPersistent() || (pass == 0 && HasDontSave(*object)))
                continue;
            DestroyObjectImmediate(object);
        }
    }
    LockObjectCreation();
    CallPlayerHook(GetPlayerHooks().flushTextMeshes);
    // Also makes the shader system forget the pooled textures it still publishes (grab passes).
    GetRenderTexturePool().Cleanup();
    UnlockObjectCreation();
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t id : ListObjects(Object::kClassID)) {
            Object* object = Object::IDToPointer(id);
            if (object == nullptr || object->IsDerivedFromClass(GameManager::kClassID) ||
                (pass == 0 && HasDontSave(*object)))
                continue;
            DeleteLoadedObject(id);
        }
    }
    PersistentManager* persistent = GetPersistentManager();
    for (int slot = kManagerContextSlotCount - 1; slot >= 1; --slot) {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistent != nullptr)
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), false);
        DestroySingleObject(manager);
        SetManagerPtrInContext(slot, nullptr);
    }
    for (int32_t id : ListObjects(Object::kClassID))
        DeleteLoadedObject(id);
    // Nothing is left to draw with: a material that outlived the passes builds its state and its sheet again when
    // next used.
    Material::FlushAllMaterialCaches();
    Material::ClearAllMaterialProperties();
    // Joined outside the registry lock, since the worker is not ours to know what it looks up.
    StopDownloadCacheWorker();
}

bool GetRunInBackground() {
    PlayerSettings* settings = dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr());
    return settings != nullptr && settings->runInBackground;
}

int GetTargetFrameRate() {
    return s_TargetFrameRate;
}

void SetTargetFrameRate(int rate) {
    s_TargetFrameRate = rate;
    if (s_FrameRateListener != nullptr)
        s_FrameRateListener(rate);
}

void SetTargetFrameRateListener(TargetFrameRateListener listener) {
    s_FrameRateListener = listener;
}
