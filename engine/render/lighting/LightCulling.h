#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseRenderer;
class Camera;
struct CullResults;

// The light part of a camera's cull. The shadow culling data is made from the culling parameters before the
// renderer lists are culled; the active lights, the shadowed lights and, when the cull needs them, the per-node light
// lists (one per visible renderer, in node order) right after, before the renderers' visibility and
// "OnWillRenderObject" scripts, so that the lights and each object's place are those of the cull. Without kCullLights
// in the cull (parameters.cullLights false) the shadow data and the lists are left empty (objectLights.listed false).
void SetupCameraShadowCullData(const Camera& camera, CullResults& results);
void CullCameraLights(const Camera& camera, CullResults& results, const std::vector<BaseRenderer*>& visibleRenderers);
// The per-node lists alone: each visible renderer's transform information is brought up to date and its lights are
// listed from its bounds, layer and lightmap state; a pre-pass cull lists nothing for a renderer its forward loop
// does not draw.
void ListObjectLights(CullResults& results, const std::vector<BaseRenderer*>& visibleRenderers);

// A render node's lights (indices into results.activeLights). Empty when the cull listed no lights or the index is
// out of range.
struct ObjectLightList {
    const uint32_t* indices = nullptr;
    int count = 0;
};
ObjectLightList GetObjectLights(const CullResults& results, size_t node);
