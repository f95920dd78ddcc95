#pragma once

#include <cstdint>

// What the settings managers hand to the graphics side: device presence and capabilities, the texture system, the
// LOD manager and the screen. The graphics device, texture system, LOD manager and screen manager install their
// entries as they come up; an entry left null means "not there" (queries answer false, hand-overs do nothing).
struct GraphicsSettingsHooks {
    bool (*hasGraphicsDevice)() = nullptr;
    bool (*hasSRGBSupport)() = nullptr;
    void (*setAnisotropicFiltering)(int32_t mode) = nullptr;
    // Reloads the loaded textures when the limit changes.
    void (*setMasterTextureLimit)(int32_t limit, bool reloadTextures) = nullptr;
    // Both null while there is no LOD manager.
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int32_t level) = nullptr;
    // Requests the screen's pending (or else current) resolution again so the display buffers are rebuilt.
    void (*reapplyScreenResolution)() = nullptr;
};

const GraphicsSettingsHooks& GetGraphicsSettingsHooks();
// Replaces every entry; pass a default-constructed record to remove them all.
void SetGraphicsSettingsHooks(const GraphicsSettingsHooks& hooks);

bool HasGraphicsDevice();
bool GraphicsCapsHasSRGBSupport();
