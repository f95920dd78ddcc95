#pragma once

#include <cstddef>
#include <cstdint>

class Camera;
struct CullResults;

// The light part of a camera's cull. The shadow culling data is made from the culling parameters before the
// renderer lists are culled; the active lights, the shadowed lights and the per-node light lists (for `nodeCount`
// visible renderers) right after, before the renderers' visibility and "OnWillRenderObject" scripts, so that the
// lights are those of the frame's start. Without kCullLights in the cull (parameters.cullLights false) the shadow
// data and the lists are left empty (objectLights.listed false).
void SetupCameraShadowCullData(const Camera& camera, CullResults& results);
void CullCameraLights(const Camera& camera, CullResults& results, size_t nodeCount);

// A render node's lights (indices into results.activeLights), listed on the first request from the node's bounds and
// its renderer's layer and lightmap state. Empty when the cull listed no lights or the index is out of range. The
// pointer holds until the next request for an unlisted node.
struct ObjectLightList {
    const uint32_t* indices = nullptr;
    int count = 0;
};
ObjectLightList GetObjectLights(const CullResults& results, size_t node);
