#pragma once

class Camera;
struct CullResults;

// The light part of a camera's cull, run after the render nodes are filled: the shadow culling data, the camera's
// active lights and each render node's lights. Without kCullLights in the cull (parameters.cullLights false) the
// lists are left empty.
void CullCameraLights(const Camera& camera, CullResults& results);
