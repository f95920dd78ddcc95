#include "engine/player/PlayerClasses.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/PreloadData.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/ResourceManager.h"
#include "engine/player/TimeManager.h"
#include "engine/player/PlayerHooks.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/render/wind/WindSource.h"
#include "engine/player/PreloadManager.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/ShaderAsset.h"

void RegisterPlayerClasses() {
    RegisterClassCallbacksFor<TimeManager>();
    RegisterClassCallbacksFor<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
    RegisterClassCallbacksFor<BuildSettings>();
    RegisterClassCallbacksFor<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass,
                                              nullptr);
    RegisterClassCallbacksFor<QualitySettings>();
    RegisterClassCallbacksFor<ResourceManager>();
    RegisterClassCallbacksFor<PreloadData>();
    RegisterAssetBundleClasses();
    RegisterRenderClasses();
    // The frame's rendering steps: renderers entering the scene, the cameras, the end-of-frame visibility.
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.updateRenderers = &RenderManager::FlushRendererUpdates;
    hooks.renderOffscreenCameras = [] { GetRenderManager().RenderOffscreenCameras(); };
    hooks.renderCameras = [] { GetRenderManager().RenderCameras(); };
    hooks.sceneBeginFrame = [] { GetRendererScene().EndOfFrameVisibility(); };
    hooks.sceneEndFrame = [] { GetRendererScene().ClearIntermediateRenderers(); };
    // Temporary render textures given back and unused for more than 15 frames are destroyed.
    hooks.trimRenderTexturePool = [] { GetRenderTexturePool().GarbageCollect(15); };
    hooks.updateSkinnedMeshes = [] { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1); };
    // Shaders that failed during the frame are replaced by the error shader at its end.
    hooks.replaceFailedShaders = &Shader::ReplaceFailedShadersWithErrorShader;
    // After a replacing level load: the old scene's cached text meshes and the temporary render textures not used in
    // this frame go, the device forgets its cached state, and one particle update and the renderers' pending updates
    // run, so the new scene starts from a clean frame.
    LevelIntegrationHooks level = GetLevelIntegrationHooks();
    level.afterLevelLoadedRendering = [] {
        const PlayerHooks& player = GetPlayerHooks();
        if (player.flushTextMeshes != nullptr)
            player.flushTextMeshes();
        GetRenderTexturePool().GarbageCollect(0);
        if (GfxDevice* device = GetGfxDevicePtr())
            device->InvalidateState();
        if (player.particlesBeginUpdate != nullptr)
            player.particlesBeginUpdate();
        if (player.particleEmittersUpdate != nullptr)
            player.particleEmittersUpdate();
        if (player.particlesEndUpdate != nullptr)
            player.particlesEndUpdate();
        RenderManager::FlushRendererUpdates();
    };
    SetLevelIntegrationHooks(&level);
    // The quality and player settings reach the device, the texture system and the LOD groups they configure.
    GraphicsSettingsHooks graphics = GetGraphicsSettingsHooks();
    graphics.hasGraphicsDevice = [] { return GetGfxDevicePtr() != nullptr; };
    graphics.hasSRGBSupport = [] { return GetGfxDevicePtr() != nullptr && GetDeviceCaps().hasSRGB; };
    graphics.setAnisotropicFiltering = [](int32_t mode) { Texture::SetAnisoLimit(mode); };
    graphics.setMasterTextureLimit = [](int32_t limit, bool reload) { Texture::SetMasterTextureLimit(limit, reload); };
    graphics.setLODBias = [](float bias) { GetLODGroupRegistry().SetLODBias(bias); };
    graphics.setMaximumLODLevel = [](int32_t level) { GetLODGroupRegistry().SetMaximumLODLevel(level); };
    SetGraphicsSettingsHooks(graphics);
    // Procedural materials: the processing system exists only where something creates it.
    hooks.updateProceduralMaterials = [] {
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->Update(false);
    };
    // Textures read on the loading thread are uploaded before the loaded objects are integrated; procedural
    // materials of a load still in the processing system get their main-thread step, so that a load waiting for
    // them on the loading thread finishes while the main thread waits for that load. The step drops the pending
    // rebuilds only while the preload manager shuts down: a forced step (every wait for all loads) must not throw
    // away the textures the load is waiting for.
    SetPreloadTextureUploadFunction([] { Texture2D::IntegrateLoadedTextures(); });
    SetPreloadMainThreadStepFunction([](bool) {
        if (SubstanceSystem* system = GetSubstanceSystem(); system != nullptr && !system->IsBatchProcessed())
            system->Update(GetPreloadManager().IsStopping());
    });
    // Skinning reads bones per vertex and the GPU skinning switch from the settings, which sit above it.
    SkinningSettingsHooks& skinning = GetSkinningSettingsHooks();
    skinning.qualityBlendWeights = [] {
        const QualitySettings* quality = GetQualitySettingsPtr() != nullptr ? GetQualitySettings() : nullptr;
        return quality != nullptr && !quality->GetLevels().empty() ? int(quality->GetCurrent().blendWeights) : 4;
    };
    skinning.gpuSkinningAllowed = [] {
        const PlayerSettings* settings = GetPlayerSettingsPtr() != nullptr ? GetPlayerSettings() : nullptr;
        return settings != nullptr && settings->gpuSkinning;
    };
    // Wind gusts run on the time since the level was loaded.
    SetWindTimeFunction([] {
        const TimeManager* time = GetTimeManagerPtr();
        return time != nullptr ? time->GetTimeSinceLevelLoad() : 0.0;
    });
}

void RegisterPlayerTransfers() {
    RegisterObjectTransfer<TimeManager>();
    RegisterObjectTransfer<InputManager>();
    RegisterObjectTransfer<BuildSettings>();
    RegisterObjectTransfer<PlayerSettings>();
    RegisterObjectTransfer<QualitySettings>();
    RegisterObjectTransfer<ResourceManager>();
    RegisterObjectTransfer<PreloadData>();
    RegisterAssetBundleTransfers();
    RegisterRenderTransfers();
}
