#pragma once

#include <cstdint>

// The quality-level values the lighting and shadow code reads. The quality settings live in the player library,
// above this one; the player copies the current level here when it changes (SetRenderQuality), and tests set it
// directly. Main thread only.
struct RenderQualityValues {
    int32_t pixelLightCount = 4;
    int32_t shadows = 2;           // 0 off, 1 hard only, 2 hard and soft
    int32_t shadowResolution = 1;  // 0 to 3
    int32_t shadowProjection = 1;  // 0 close fit, 1 stable fit
    int32_t shadowCascades = 1;    // 1, 2 or 4
    float shadowDistance = 15.0f;
    bool softVegetation = false;
    bool softParticles = false;    // particle shaders fade against the camera's depth texture
    int32_t antiAliasing = 0;      // multisample count of the shell's surfaces: 0, 2, 4 or 8
};

const RenderQualityValues& GetRenderQuality();
void SetRenderQuality(const RenderQualityValues& values);

// What the build allows of render textures and shadows: BuildSettings' capability flags, which the player sets here
// when its build settings load (the player library sits above this one). All on by default.
struct RenderBuildFlags {
    bool renderTextures = true;    // cameras may use HDR buffers
    bool shadows = true;           // real-time shadows at all
    bool softShadows = true;       // soft shadows as well
    bool localLightShadows = true; // shadows of point and spot lights
};

const RenderBuildFlags& GetRenderBuildFlags();
void SetRenderBuildFlags(const RenderBuildFlags& flags);
