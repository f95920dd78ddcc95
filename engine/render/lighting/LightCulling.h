#pragma once

#include <cstddef>
#include <cstdint>

class Camera;
struct CullResults;

// The light part of a camera's cull, run after the render nodes are filled: the shadow culling data, the camera's
// active lights and each render node's lights. Without kCullLights in the cull (parameters.cullLights false) the
// lists are left empty (objectLights.listed false).
void CullCameraLights(const Camera& camera, CullResults& results);

// A render node's lights (indices into results.activeLights), listed on the first request from the node's bounds and
// its renderer's layer and lightmap state. Empty when the cull listed no lights or the index is out of range. The
// pointer holds until the next request for an unlisted node.
struct ObjectLightList {
    const uint32_t* indices = nullptr;
    int count = 0;
};
ObjectLightList GetObjectLights(const CullResults& results, size_t node);
