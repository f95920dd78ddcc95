/*
 * Turns a level name or index into file paths, reads those files on the loading thread and joins
 * the result to the world on the main thread. Perform fills an awake queue that the operation
 * owns, and IntegrateMainThread hands that queue to the integration its load mode selects, so the
 * two steps share it without overlapping. The preload manager runs both steps and stands between
 * them. The hooks at the end connect the player loop, start and quit to that manager.
 */
#include "engine/player/PreloadLevelOperation.h"

#include <cstdio>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/LoadedLevel.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PreloadData.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/PersistentManager.h"

namespace {

// The remaining 0.1 is reported only after the main-thread step.
constexpr float kLoadingThreadProgressShare = 0.9f;

// The level file's objects to load, in file order: no global managers; level managers only when the mode replaces
// the scene, except that an additive load still brings its lightmap settings. The level managers' positions in the
// list are recorded as well.
void BuildLevelLoadList(PersistentManager& manager, const std::string& levelPath, int32_t mode,
                        std::vector<int32_t>& localIDs, std::vector<int32_t>& levelManagerPositions) {
    // Held until return, so the file pointer is used only under the manager's lock.
    PersistentManagerLock lock(manager);
    SerializedFile* file = manager.GetSerializedFileAtPath(levelPath);
    // Both lists stay as they were, so an unknown file yields an empty load list.
    if (file == nullptr)
        return;
    std::vector<int32_t> all;
    file->ListLoadableLocalIDs(all);
    for (int32_t localID : all) {
        const int32_t classID = file->GetClassID(localID);
        if (Object::IsDerivedFrom(classID, GlobalGameManager::kClassID))
            continue;
        if (!Object::IsDerivedFrom(classID, LevelGameManager::kClassID)) {
            localIDs.push_back(localID);
        } else if (mode != kLoadLevelAdditive || classID == kLightmapSettingsClassID) {
            // Taken before the push, so it is the manager's own index: after two ordinary objects
            // it records 2.
            levelManagerPositions.push_back(int32_t(localIDs.size()));
            localIDs.push_back(localID);
        }
    }
}

} // namespace

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath,
                                                        const std::string& sharedAssetPath, int32_t levelIndex,
                                                        int32_t loadMode, bool mustCompleteNextFrame) {
    PreloadLevelOperation* operation = TAVRO_NEW(PreloadLevelOperation, kMemManager)();
    if (operation == nullptr)
        return nullptr;
    // Every field is set before queuing, because a running loading thread may pick the operation
    // up at once.
    operation->m_LevelPath = levelPath;
    operation->m_SharedAssetPath = sharedAssetPath;
    operation->m_LevelIndex = levelIndex;
    operation->m_LoadMode = loadMode;
    operation->m_MustCompleteNextFrame = mustCompleteNextFrame;
    // The queue retains its own reference and drops it after completion, so the caller's reference
    // stays valid until the caller releases it.
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

PreloadLevelOperation::PreloadLevelOperation()
    : m_AwakeQueue(TAVRO_NEW(AwakeFromLoadQueue, kMemSerialization)(kMemSerialization)) {}

PreloadLevelOperation::~PreloadLevelOperation() {
    // Uses the memory label the constructor allocated the queue with.
    TAVRO_DELETE(m_AwakeQueue, kMemSerialization);
}

void PreloadLevelOperation::Perform() {
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr) {
        ErrorString("A level cannot be loaded without a persistent manager");
        SetProgress(1.0f);
        SetDone();
        return;
    }
    // Mode 4 becomes 0 here, so its list includes the level managers as a replacing load's does.
    // m_LoadMode itself keeps the bit for the main-thread step.
    const int32_t mode = m_LoadMode & ~4;
    // Procedural materials made by this load belong to a new batch, which the load waits for below; older batches
    // (animated materials being regenerated) do not hold it up.
    if (SubstanceSystem* substances = GetSubstanceSystem())
        substances->BeginLoadBatch();

    if (!m_SharedAssetPath.empty()) {
        const int32_t id = manager->InstanceIDFromPathAndLocalID(m_SharedAssetPath, 1);
        // An object already in memory is used as it is; the file is read only when the lookup
        // finds nothing.
        Object* object = Object::IDToPointerThreadSafe(id);
        if (object == nullptr)
            object = manager->ReadObject(id);
        // The checked cast also covers a failed read or another class at that ID: no assets are
        // listed and the load goes on.
        if (PreloadData* preload = dynamic_object_cast<PreloadData>(object)) {
            for (const PPtr<Object>& asset : preload->m_Assets)
                m_PreloadAssets.push_back(asset.GetInstanceID());
        }
    }

    std::vector<int32_t> localIDs;
    m_LevelManagerPositions.clear();
    if (!m_LevelPath.empty())
        BuildLevelLoadList(*manager, m_LevelPath, mode, localIDs, m_LevelManagerPositions);

    LoadProgress progress;
    progress.target = GetProgressTarget();
    progress.share = kLoadingThreadProgressShare;
    // Counted before any loading starts, so all the loads below report against one total. With 30
    // listed assets and 70 level objects it is 100.
    progress.total = float(m_PreloadAssets.size() + localIDs.size());
    manager->LoadObjectsThreaded(m_PreloadAssets.data(), int(m_PreloadAssets.size()), &progress);

    if (!m_LevelPath.empty()) {
        if (!m_SharedAssetPath.empty())
            manager->LoadFileCompletelyThreaded(m_SharedAssetPath, nullptr, nullptr, -1, false, &progress);
        // The assets have to be integrated by main-thread steps first; otherwise the move below
        // could find them still pending among the level's objects.
        manager->WaitUntilIntegrated();
        // One slot per local ID, in the same order, for the load to fill.
        std::vector<int32_t> instanceIDs(localIDs.size(), 0);
        {
            // One hold over the read and the move: in a gap between them a main-thread read of a pending level
            // object would awaken it on its own, outside the level's queue and its class order.
            PersistentManagerLock lock(*manager);
            manager->LoadFileCompletelyThreaded(m_LevelPath, localIDs.data(), instanceIDs.data(),
                                                int(localIDs.size()), true, &progress);
            manager->MoveThreadedObjectsToAwakeQueue(*m_AwakeQueue);
        }
        if (SubstanceSystem* substances = GetSubstanceSystem())
            substances->WaitFinished(&progress);
        // The operation is not done yet: it stays at this value until the main thread integrates
        // it, however long activation is held back.
        SetProgress(kLoadingThreadProgressShare);
    } else {
        manager->WaitUntilIntegrated();
        if (SubstanceSystem* substances = GetSubstanceSystem())
            substances->WaitFinished(&progress);
        // Without a level path HasIntegrateMainThread is false and the manager calls no
        // main-thread step, so the operation has to finish itself here.
        SetProgress(1.0f);
        SetDone();
    }
}

void PreloadLevelOperation::IntegrateMainThread() {
    // Textures the loading thread queued after this step's upload still reach the device before their level.
    UploadQueuedTextures();
    if (!m_LevelPath.empty()) {
        // Switches on the unmasked mode, which is why 5 needs its own case. Modes 3 and 4 reach
        // the default and integrate nothing.
        switch (m_LoadMode) {
        case kLoadLevelReplace:
            PlayerLoadLevelFromThread(m_LevelIndex, m_LevelPath, *m_AwakeQueue);
            break;
        case kLoadLevelAdditive:
        case kLoadLevelAdditiveAsync:
            IntegrateAdditiveLevel(m_LevelPath, *m_AwakeQueue);
            break;
        case kLoadMainData:
            IntegrateMainData(*m_AwakeQueue);
            break;
        default:
            break;
        }
    } else if (PersistentManager* manager = GetPersistentManager()) {
        manager->IntegrateThreadedObjects();
    }
    m_PreloadAssets.clear();
    m_PreloadAssets.shrink_to_fit();
    // Must follow the switch, which passes this queue to the integration functions.
    m_AwakeQueue->Clear();
    SetProgress(1.0f);
    // Set last, so a script that sees the operation done also finds the level integrated.
    SetDone();
}

bool GetLevelAndAssetPath(const std::string& levelName, int32_t levelIndex, std::string* levelPath,
                          std::string* sharedAssetPath, int32_t* outLevelIndex) {
    // The outputs are reset first, so a failed call leaves empty paths and index -1.
    levelPath->clear();
    sharedAssetPath->clear();
    *outLevelIndex = -1;
    PersistentManager* manager = GetPersistentManager();
    BuildSettings* buildSettings = static_cast<BuildSettings*>(GetBuildSettingsPtr());
    if (levelIndex == -1) {
        const std::string streamed = "BuildPlayer-" + levelName;
        if (manager != nullptr && manager->IsStreamLoaded(streamed)) {
            *levelPath = streamed;
            *sharedAssetPath = streamed + ".sharedAssets";
            // A streamed level has no build index, so its plain name is kept in the loaded-level
            // record instead.
            GetLoadedLevel().pendingStreamedName = levelName;
            return true;
        }
        levelIndex = buildSettings != nullptr ? buildSettings->GetLevelIndex(levelName) : -1;
    }
    const std::string path = buildSettings != nullptr ? buildSettings->GetLevelPathName(levelIndex) : std::string();
    const std::string realPath = manager != nullptr ? manager->RemapToAbsolutePath(path) : PathToAbsolutePath(path);
    // The existence check uses the absolute path, but the caller gets the build settings' own
    // path.
    if (!path.empty() && IsFileCreated(realPath)) {
        *levelPath = path;
        *outLevelIndex = levelIndex;
        char shared[48];
        // Index 3 gives "sharedassets3.assets". Even the longest int needs 31 bytes with the
        // terminator, so the buffer cannot truncate it.
        std::snprintf(shared, sizeof(shared), "sharedassets%d.assets", int(levelIndex));
        *sharedAssetPath = shared;
        return true;
    }
    const std::string text = FormatString("Level '%s' (%d) couldn't be loaded because it has not been added to the "
                                          "build settings.\nTo add a level to the build settings use the menu "
                                          "File->Build Settings...",
                                          levelName.c_str(), int(levelIndex));
    ErrorString(text.c_str());
    return false;
}

void LoadFirstLevelFromMainData() {
    ResetLoadedLevel(0);
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("mainData", "sharedassets0.assets", 0, kLoadMainData, true);
    // Steps the manager on this thread, which also starts the loading thread if it is not running.
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    if (operation != nullptr)
        operation->Release();
}

void InstallLevelLoadingHooks() {
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.loadFirstLevel = &LoadFirstLevelFromMainData;
    // Looks the manager up on each call rather than capturing it, so it still works after the
    // manager was released and made anew.
    hooks.updatePreloading = [] { GetPreloadManager().UpdatePreloading(); };
    hooks.stopPreloading = &StopPreloadManager;
    hooks.destroyPreloadManager = &ReleasePreloadManager;
}
