#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/player/PreloadManager.h"

class AwakeFromLoadQueue;

// How a loaded level joins the world. On the loading thread the value-4 bit is cleared (5 reads as 1).
enum LevelLoadMode : int32_t {
    kLoadLevelReplace = 0,
    kLoadLevelAdditive = 1,
    kLoadMainData = 2,
    kLoadLevelNoIntegration3 = 3,
    kLoadLevelNoIntegration4 = 4,
    kLoadLevelAdditiveAsync = 5,
};

// A level read on the loading thread (the assets its PreloadData lists, its shared-asset file, then its own
// objects with fresh instance IDs into an awake queue) and integrated on the main thread by its load mode.
// Progress rises to 0.9 while loading and reaches 1.0 when integration ends; a script that clears scene activation
// keeps the operation waiting at 0.9.
class PreloadLevelOperation : public PreloadManagerOperation {
public:
    // Makes the operation and queues it; the caller owns the returned reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& sharedAssetPath,
                                            int32_t levelIndex, int32_t loadMode, bool mustCompleteNextFrame);

    PreloadLevelOperation();
    ~PreloadLevelOperation() override;

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override {
        m_AllowSceneActivation.store(allow, std::memory_order_release);
    }
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }

    const std::string& GetLevelPath() const { return m_LevelPath; }
    int32_t GetLevelIndex() const { return m_LevelIndex; }
    int32_t GetLoadMode() const { return m_LoadMode; }
    const std::vector<int32_t>& GetPreloadAssets() const { return m_PreloadAssets; }
    // Where the level managers stand in the last load list that Perform built (indices into it, in order).
    const std::vector<int32_t>& GetLevelManagerPositions() const { return m_LevelManagerPositions; }

private:
    std::atomic<bool> m_AllowSceneActivation{true};
    std::vector<int32_t> m_PreloadAssets;
    int32_t m_LevelIndex = -1;
    std::string m_LevelPath;
    std::string m_SharedAssetPath;
    int32_t m_LoadMode = kLoadLevelReplace;
    bool m_MustCompleteNextFrame = false;
    std::vector<int32_t> m_LevelManagerPositions;
    AwakeFromLoadQueue* m_AwakeQueue;
};

// Resolves a level by name (index -1) or by index to its data file and shared-asset file. A name that a loaded
// asset bundle provides ("BuildPlayer-<name>") wins without consulting the build settings and gives index -1.
// False, with the error logged, when the level is neither streamed nor in the build settings.
bool GetLevelAndAssetPath(const std::string& levelName, int32_t levelIndex, std::string* levelPath,
                          std::string* sharedAssetPath, int32_t* outLevelIndex);

// Loads level 0 from "mainData" at once (the player's first level): the loaded-level record is reset to index 0,
// the main data's scene is loaded as mode 2 and every queued operation is waited for.
void LoadFirstLevelFromMainData();
// Lets the player loop and the player's start and quit reach level loading (its PlayerHooks entries).
void InstallLevelLoadingHooks();
