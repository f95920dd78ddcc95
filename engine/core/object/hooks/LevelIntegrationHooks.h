#pragma once

#include <cstdint>

class Object;

// What integrating a loaded level asks of systems above the core that may not exist in a build (the on-screen
// keyboard, audio, rendering, lightmaps). Each system installs its entries; a null entry means the system is not
// there and the step does nothing.
struct LevelIntegrationHooks {
    // Before a replacing load destroys the scene.
    void (*hideKeyboard)() = nullptr;
    void (*audioLevelLoad)() = nullptr;
    // After a replacing load's unused assets were unloaded: cached text meshes, the temporary render-texture pool,
    // the graphics device's cached state, one particle update and the renderers' pending updates.
    void (*afterLevelLoadedRendering)() = nullptr;

    // Lightmaps, for an additive load that brings its own lightmap settings.
    Object* (*getCurrentLightmapSettings)() = nullptr;
    int32_t (*getLightmapsMode)(Object& lightmapSettings) = nullptr;
    int32_t (*getLightmapCount)(Object& lightmapSettings) = nullptr;
    void (*appendLightmaps)(Object& current, Object& loaded) = nullptr;
    // Adds `offset` to a renderer's lightmap index when that index refers to a lightmap; false for anything else.
    bool (*shiftRendererLightmapIndex)(Object& component, int32_t offset) = nullptr;
    // The instance ID of the script a script behaviour runs; 0 when none.
    int32_t (*getBehaviourScriptInstanceID)(Object& behaviour) = nullptr;
};

// Installs the hooks (copied); null restores the empty table.
void SetLevelIntegrationHooks(const LevelIntegrationHooks* hooks);
const LevelIntegrationHooks& GetLevelIntegrationHooks();
