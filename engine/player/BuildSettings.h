#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/managers/GameManager.h"

// The build the player runs: its scenes in build order and the data files holding them, capability flags fixed at
// build time, the engine version that produced the data and each engine class's serialization hash. Global manager
// in manager-context slot 10.
class BuildSettings : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141, false)

    BuildSettings(MemLabelId label, ObjectCreationMode mode);
    ~BuildSettings() override;

    // Derives the level file names (always at least one level, held in "mainData") and the numeric version.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int32_t GetLevelCount() const { return int32_t(levels.size()); }
    // The data file of the level; empty out of range.
    std::string GetLevelPathName(int32_t index) const;
    // The scene's short name (no folders, no extension); empty out of range.
    std::string GetLevelName(int32_t index) const;
    // The first level whose short name equals `name` ignoring ASCII case; -1 when none does.
    int32_t GetLevelIndex(const std::string& name) const;
    // The recorded hash of the class; 0 when the class is not listed.
    uint32_t GetClassHash(int32_t classID) const;
    // Orders runtimeClassHashes by class ID; of equal IDs only the first stored is kept.
    void SortClassHashes();

    static const char* GetTypeString() { return "BuildSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(levels, "levels");
        transfer.Transfer(hasRenderTexture, "hasRenderTexture");
        transfer.Transfer(hasShadows, "hasShadows");
        transfer.Transfer(hasSoftShadows, "hasSoftShadows");
        transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
        transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
        transfer.Transfer(isDebugBuild, "isDebugBuild");
        transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
        transfer.Transfer(hasOculusPlugin, "hasOculusPlugin");
        transfer.Align();
        transfer.Transfer(m_Version, "m_Version");
        transfer.Transfer(m_AuthToken, "m_AuthToken");
        // Stored as a map; kept in memory as a list of pairs ascending by class ID. A build writes them in that
        // order, but a list stored out of order is sorted here rather than trusted, or lookups would miss.
        transfer.TransferWithTypeString(runtimeClassHashes, "runtimeClassHashes", "map");
        if constexpr (TransferFunction::IsReading())
            SortClassHashes();
    }

    // Scene paths in build order; the position is the level index.
    std::vector<std::string> levels;
    // Derived after load.
    std::vector<std::string> m_LevelFileNames;
    // Ascending by class ID (sorted when read, so GetClassHash's binary search cannot miss).
    std::vector<std::pair<int32_t, uint32_t>> runtimeClassHashes;
    bool hasRenderTexture = true;
    bool enableDynamicBatching = true;
    bool isEmbedded = false; // not stored; a player is never embedded in a host page here
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false; // carried only
    std::string m_AuthToken;      // carried only
    // Derived after load.
    uint32_t m_NumericVersion = 0;
    std::string m_Version = "1.6.0";
};

// The instance in manager-context slot 10; null, reported, while there is none.
BuildSettings* GetBuildSettings();
// The same slot untyped, for presence tests by callers that may run before the managers exist.
Object* GetBuildSettingsPtr();
