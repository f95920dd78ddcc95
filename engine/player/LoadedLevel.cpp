/*
 * Swaps one level's objects for another's and keeps the record of which level is loaded. A
 * replacing load protects the kept objects, destroys the scene, updates the record, wakes the
 * loaded objects from the queue and then announces the level. Main data and additive levels take
 * shorter paths through the same FinishLevelFile step. Rendering, audio and lightmap work goes
 * through optional hooks, which are tested for null before use. The record is a single static
 * shared by all these functions.
 */
#include "engine/player/LoadedLevel.h"

#include <set>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/player/GlobalManagers.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/IDCollectorFunctor.h"
#include "engine/serialize/PersistentManager.h"

namespace {

// Passed together with the name "Terrain" to find the built-in script's instance ID.
constexpr int32_t kScriptAssetClassID = 115;

LoadedLevel& LoadedLevelRecord() {
    static LoadedLevel record;
    return record;
}

const char* LightmapsModeName(int32_t mode) {
    switch (mode) {
    case 0:
        return "Single Lightmaps";
    case 1:
        return "Dual Lightmaps";
    case 2:
        return "Directional Lightmaps";
    case 3:
        return "RNM";
    default:
        return "Unknown";
    }
}

// Shared by the main data and replacing loads; an additive load does not run it. Each step is
// skipped when its manager is absent.
void AwakePhysicsDelayedCallsAndQuality() {
    if (Object* physics = GetManagerPtrFromContext(kPhysicsManagerSlot))
        physics->AwakeFromLoad(kDefaultAwakeFromLoad);
    if (DelayedCallManager* calls =
            dynamic_object_cast<DelayedCallManager>(GetManagerPtrFromContext(kDelayedCallManagerSlot)))
        calls->Update(kAfterLoadingCompleted);
    if (QualitySettings* quality = dynamic_object_cast<QualitySettings>(GetQualitySettingsPtr()))
        quality->ApplySettings(-1, false);
}

// Runs once the new level's objects are awake: unused assets go first, then the rendering hook
// runs, then physics, delayed calls and quality settings.
void AfterLevelLoaded() {
    UnloadUnusedAssetsNow(true);
    if (GetLevelIntegrationHooks().afterLevelLoadedRendering != nullptr)
        GetLevelIntegrationHooks().afterLevelLoadedRendering();
    AwakePhysicsDelayedCallsAndQuality();
}

// The order matters: the instance IDs are registered first, the managers are validated next, and
// only then does FinishLevelFile wake the loaded objects.
void FinishReplacingLoad(const std::string& levelPath, AwakeFromLoadQueue& queue) {
    queue.RegisterObjectInstanceIDs();
    ValidateManagersAfterLoad(queue);
    FinishLevelFile(levelPath, queue);
    AfterLevelLoaded();
}

} // namespace

LoadedLevel& GetLoadedLevel() {
    return LoadedLevelRecord();
}

void ResetLoadedLevel(int32_t levelIndex) {
    LoadedLevel& record = LoadedLevelRecord();
    record.keepList.clear();
    record.levelIndex = levelIndex;
    record.streamed = false;
    record.levelName.clear();
    record.pendingStreamedName.clear();
}

void DontDestroyOnLoad(Object* object) {
    // A null object is stored as ID 0. An object added twice does no harm, since the load gathers
    // the kept IDs in a set.
    LoadedLevelRecord().keepList.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

int32_t GetLoadedLevelIndex() {
    return LoadedLevelRecord().levelIndex;
}

std::string GetLoadedLevelName() {
    const LoadedLevel& record = LoadedLevelRecord();
    // An index of 0 or more is named by the build settings. A negative index has a name only if
    // the level was streamed, and otherwise the result is empty.
    if (record.levelIndex >= 0) {
        BuildSettings* buildSettings = static_cast<BuildSettings*>(GetBuildSettingsPtr());
        return buildSettings != nullptr ? buildSettings->GetLevelName(record.levelIndex) : std::string();
    }
    return record.streamed ? record.levelName : std::string();
}

int32_t GetLevelCount() {
    BuildSettings* buildSettings = static_cast<BuildSettings*>(GetBuildSettingsPtr());
    return buildSettings != nullptr ? buildSettings->GetLevelCount() : 0;
}

bool IsLoadingLevel() {
    return GetPreloadManager().IsLoadingOrQueued();
}

// Replaces the current level with the one whose objects wait in the queue. A negative index means
// a streamed level, whose name must already be in pendingStreamedName.
void PlayerLoadLevelFromThread(int32_t levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue) {
    const LevelIntegrationHooks& hooks = GetLevelIntegrationHooks();
    if (hooks.hideKeyboard != nullptr)
        hooks.hideKeyboard();

    // Everything the kept objects link to is kept with them: marked don't-save while the scene is destroyed.
    LoadedLevel& record = LoadedLevelRecord();
    std::set<int32_t> kept;
    for (size_t i = 0; i < record.keepList.size();) {
        Object* object = Object::IDToPointer(record.keepList[i]);
        if (object == nullptr) {
            // The last ID fills the gap and i does not advance, so the moved ID is checked as
            // well. If 5 is gone from 5, 7, 9, the list becomes 9, 7; its order is not kept.
            record.keepList[i] = record.keepList.back();
            record.keepList.pop_back();
            continue;
        }
        CollectLinkedObjectIDs(*object, kept);
        ++i;
    }
    std::vector<int32_t> marked;
    for (int32_t id : kept) {
        Object* object = Object::IDToPointer(id);
        // Objects that already carried the flag are not recorded, so the loop after the
        // destruction cannot strip a flag that was set elsewhere.
        if (object != nullptr && (object->GetHideFlags() & kDontSave) == 0) {
            marked.push_back(id);
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
        }
    }

    if (hooks.audioLevelLoad != nullptr)
        hooks.audioLevelLoad();
    DestroyLevelObjects();

    for (int32_t id : marked) {
        // Looked up again by ID, because a pointer taken before the destruction could be stale by
        // now.
        if (Object* object = Object::IDToPointer(id))
            object->SetHideFlags(object->GetHideFlags() & ~uint32_t(kDontSave));
    }

    // Set before the loaded objects wake, so code that asks for the level index or name while
    // waking gets the new level.
    record.levelIndex = levelIndex;
    record.streamed = false;
    if (levelIndex < 0) {
        record.streamed = true;
        record.levelName = record.pendingStreamedName;
        record.pendingStreamedName.clear();
    }

    FinishReplacingLoad(levelPath, queue);

    // Receivers get the index as passed in, so a streamed level arrives as a negative number.
    MessageArgument argument = MessageArgument::FromInt(levelIndex);
    SendMessageToEveryone(kOnLevelWasLoaded, argument);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->OnLevelLoaded();
}

// Destroys the scene in two passes over a list of IDs taken up front. IDs are used instead of
// pointers because destroying a root also removes its children, whose later entries then resolve
// to null and are skipped.
void DestroyLevelObjects() {
    const double start = GetTimeSinceStartup();
    std::vector<int32_t> ids;
    CollectSceneGameObjectIDs(ids);
    // Roots first: their children go with them.
    for (int32_t id : ids) {
        GameObject* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(id));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransform();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectImmediate(gameObject);
    }
    // Catches what the first pass left, such as an object whose parent was not in the list.
    for (int32_t id : ids) {
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    }
    // The level's managers go only after its objects.
    DestroyLevelManagers();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    PrintfConsole("UnloadTime: %f ms\n", (GetTimeSinceStartup() - start) * 1000.0);
}

// Wakes the objects in the queue. Without a persistent manager the queue does this itself,
// followed by the consistency check; otherwise the file's stream is unloaded first, unless it was
// loaded from memory, and the manager wakes the objects.
void FinishLevelFile(const std::string& levelPath, AwakeFromLoadQueue& queue) {
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr) {
        queue.AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
        queue.CheckConsistency();
        return;
    }
    if (!manager->IsMemoryLoadedStream(levelPath))
        manager->UnloadStream(levelPath);
    manager->AwakeThreadedObjects(queue);
}

// Unlike a replacing load, this destroys only the level managers, not the scene objects, and sends
// no level-loaded message.
void IntegrateMainData(AwakeFromLoadQueue& queue) {
    DestroyLevelManagers();
    queue.RegisterObjectInstanceIDs();
    ValidateManagersAfterLoad(queue);
    FinishLevelFile("mainData", queue);
    AwakePhysicsDelayedCallsAndQuality();
}

// Nothing in the current scene is destroyed and the loaded-level record keeps its values. The
// lightmaps are merged last, when the loaded objects are awake.
void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue) {
    queue.RegisterObjectInstanceIDs();
    FinishLevelFile(levelPath, queue);
    MergeLoadedLightmaps(queue);
}

// Joins the lightmaps of an added level to the current ones. Loaded objects index their own
// level's list from 0, so their indices must move up by the current count before the two lists
// become one.
void MergeLoadedLightmaps(AwakeFromLoadQueue& queue) {
    Object* loaded = nullptr;
    // Only queue list 0 is searched for the settings object, and the first match ends the search.
    for (size_t i = 0; i < queue.GetItemCount(0) && loaded == nullptr; ++i) {
        Object* object = Object::IDToPointer(queue.GetItem(0, i).instanceID);
        if (object != nullptr && object->GetCachedClassID() == kLightmapSettingsClassID)
            loaded = object;
    }
    if (loaded == nullptr)
        return;
    const LevelIntegrationHooks& hooks = GetLevelIntegrationHooks();
    Object* current = hooks.getCurrentLightmapSettings != nullptr ? hooks.getCurrentLightmapSettings() : nullptr;
    const int32_t loadedCount = hooks.getLightmapCount != nullptr ? hooks.getLightmapCount(*loaded) : 0;
    if (current != nullptr && current != loaded && loadedCount > 0) {
        if (hooks.getLightmapsMode != nullptr) {
            const int32_t currentMode = hooks.getLightmapsMode(*current);
            const int32_t loadedMode = hooks.getLightmapsMode(*loaded);
            // A mismatch only produces a warning; the merge goes on in the current mode.
            if (currentMode != loadedMode) {
                const std::string text = FormatString(
                    "The loaded level has a different lightmaps mode than the current one. Current: %s. Loaded: %s. "
                    "Will use: %s.",
                    LightmapsModeName(currentMode), LightmapsModeName(loadedMode), LightmapsModeName(currentMode));
                WarningString(text.c_str());
            }
        }
        // The hook needs no null test here, because loadedCount could not be above 0 without it.
        // The count has to be read before appendLightmaps runs: with 3 current lightmaps the
        // offset is 3, the position where the first loaded one will go.
        const int32_t offset = hooks.getLightmapCount(*current);
        if (offset > 0) {
            for (int list = 1; list < AwakeFromLoadQueue::kQueueCount; ++list) {
                for (size_t i = 0; i < queue.GetItemCount(list); ++i) {
                    Object* object = Object::IDToPointer(queue.GetItem(list, i).instanceID);
                    if (object == nullptr)
                        continue;
                    if (hooks.shiftRendererLightmapIndex != nullptr)
                        hooks.shiftRendererLightmapIndex(*object, offset);
                }
            }
            // Components running the built-in terrain script shift their own indices.
            const int32_t terrainScript =
                GetBuiltinResourceManager() != nullptr
                    ? GetBuiltinResourceManager()->GetResourceInstanceID(kScriptAssetClassID, "Terrain")
                    : 0;
            // Behaviours are looked for in the last queue list only, and the whole loop is skipped
            // when the terrain script's ID is 0.
            const int scriptList = AwakeFromLoadQueue::kQueueCount - 1;
            for (size_t i = 0; terrainScript != 0 && hooks.getBehaviourScriptInstanceID != nullptr &&
                               i < queue.GetItemCount(scriptList);
                 ++i) {
                Object* behaviour = Object::IDToPointer(queue.GetItem(scriptList, i).instanceID);
                if (behaviour != nullptr && hooks.getBehaviourScriptInstanceID(*behaviour) == terrainScript) {
                    MessageArgument argument = MessageArgument::FromInt(offset);
                    GameObject::SendMessageToObject(*behaviour, kShiftLightmapIndex, argument);
                }
            }
        }
        // Comes before the loaded settings object is destroyed, since it is the source of the
        // append.
        if (hooks.appendLightmaps != nullptr)
            hooks.appendLightmaps(*current, *loaded);
    }
    DestroyObjectImmediate(loaded);
}
