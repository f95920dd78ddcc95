#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/loop/RenderUtilities.h"

class LightProbes;
class Texture2D;

// One baked lightmap: the main and indirect textures; the third texture is never stored and stays empty.
struct LightmapData {
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    int32_t m_ThirdLightmapID = 0;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

// The scene's baked lightmaps (manager-context slot 20): renderers name one by their lightmap index, the render
// loops read the resolved texture IDs through GetLightmapSet, and an additively loaded scene appends its own
// lightmaps (at most 254 in all; index 254 and 255 mean "no lightmap"). Main thread only.
class LightmapSettings : public LevelGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)

    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(MemLabelId label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    bool UseDualLightmapsInForward() const { return m_LightmapsMode == 1 && m_UseDualLightmapsInForward; }
    // The light-probe set the reference resolves to (loaded from its file when it is not in memory yet), or null
    // when it names nothing or something else than a probe set. The renderers of this scene are lit by it.
    LightProbes* GetLightProbes() const;
    void SetLightProbesID(int32_t id) { m_LightProbes.SetInstanceID(id); }

    // Appends what fits below the limit (an error names what was dropped) and resolves the texture IDs again.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }

    // The loops' view: one device texture-ID triple per lightmap (0 for a reference that names no texture).
    LightmapSet GetLightmapSet() const;
    void RebuildTextureIDs();

    static const char* GetTypeString() { return "LightmapSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    std::vector<LightmapEntry> m_LightmapTextureIDs;
    PPtr<Object> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = 1;
    int32_t m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// The scene's settings, or null when none is loaded.
LightmapSettings* GetLightmapSettingsPtr();
// The loops' lightmap set-up hook: the scene's lightmaps, or an empty set (mode 0) without settings.
LightmapSet GetCurrentLightmapSet();

void RegisterLightmapSettingsClass();
// Fills the level loader's lightmap entries (run from the runtime start-up table).
void InstallLightmapLevelHooks();
void RegisterLightmapSettingsTransfer();
