#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"

class OcclusionPortal;
class Renderer;
struct OcclusionDataSet;

// The scene's baked occlusion data (manager-context slot 17) with the renderers and portals its objects name. Loading
// it marks the renderer scene's occlusion set-up dirty; the scene rebuilds it at the next camera. Data the occlusion
// kit cannot read is dropped with a warning and the scene culls with planes only. Main thread only.
class SceneSettings : public LevelGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager, 29, false)

    SceneSettings(MemLabelId label, ObjectCreationMode mode);
    ~SceneSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}

    // Replaces the data with one loaded from bytes (empty: none); false when bytes were given and dropped.
    bool SetOcclusionBytes(const std::vector<uint8_t>& bytes);
    const OcclusionDataSet* GetOcclusionData() const { return m_OcclusionData; }
    int32_t GetOcclusionDataExtra() const { return m_OcclusionDataExtra; }
    std::vector<PPtr<Renderer>>& GetObjects() { return m_PVSObjectsArray; }
    std::vector<PPtr<OcclusionPortal>>& GetPortals() { return m_PVSPortalsArray; }

    static const char* GetTypeString() { return "SceneSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    OcclusionDataSet* m_OcclusionData = nullptr;
    int32_t m_OcclusionDataExtra = 0;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<PPtr<OcclusionPortal>> m_PVSPortalsArray;
};

SceneSettings* GetSceneSettingsPtr();
void RegisterSceneSettingsClass();
void RegisterSceneSettingsTransfer();
