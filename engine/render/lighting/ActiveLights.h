#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"

class Light;
struct SceneCullingParameters;
struct ShadowCullData;

// One light that survived a camera's light culling, with what the render loops need of it in this view.
struct ActiveLight {
    Light* light = nullptr;
    void* shadowInfo = nullptr; // the light's entry in CullResults::shadowedLights when this view draws its shadows
    uint8_t inShadowRange = 0;
    uint8_t visibleOnScreen = 0;
    int32_t lightmappingMode = 0;
    uint32_t cullingMask = 0;
    uint8_t intersectsNear = 0;
    uint8_t intersectsFar = 0;
    AABB bounds;
    float screenRect[4] = {0, 0, 0, 0}; // x, y, width, height as fractions of the viewport
    uint8_t hasCookie = 0;
    int32_t renderMode = 0;
    int32_t type = 0;
    uint8_t isOffscreen = 0;
    float fade = 1.0f;
};

// The camera's lights in five consecutive groups: directional (the main light first when hasMainLight), spot in
// view, point in view, spot just outside the view, point just outside the view.
struct ActiveLights {
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    int numDirLights = 0;
    int numSpotLights = 0;
    int numPointLights = 0;
    int numOffscreenSpotLights = 0;
    int numOffscreenPointLights = 0;

    void Clear() {
        lights.clear();
        hasMainLight = false;
        numDirLights = numSpotLights = numPointLights = numOffscreenSpotLights = numOffscreenPointLights = 0;
    }
};

// Each visible node's lights: indices into ActiveLights, listed by the cull (before the renderers'
// "OnWillRenderObject" scripts, so a renderer a script moves keeps the lights of the place it was culled at).
// `listed` is set by a cull that listed them; node i's list is indices[offsets[i]] up to indices[offsets[i + 1]].
struct ObjectLightIndices {
    std::vector<uint32_t> indices;
    std::vector<uint32_t> offsets;
    bool listed = false;

    void Clear() {
        indices.clear();
        offsets.clear();
        listed = false;
    }
};

// The per-camera pass over the light manager's lights (camera planes and position from the culling parameters and
// the shadow data). An unknown light type is reported and skipped.
void CullLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData, ActiveLights& out);

// Appends the indices of the camera's lights that can touch one visible node.
void CullPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& localToWorld, float invScale, int rendererType, uint32_t layerMask,
                         bool lightmapped, bool dualLightmaps, std::vector<uint32_t>& out);

// The viewport fraction a spot or point light's volume covers; false when it covers nothing.
bool CalculateLightScreenRect(const ShadowCullData& shadowData, const Light& light, const Matrix4x4f& lightMatrix,
                              float rect[4]);
