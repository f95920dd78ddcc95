#pragma once

#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"

class Camera;
class Light;
class RenderLoop;
class RenderTexture;
struct ActiveLight;
struct ForwardShadowReceiver;
struct ShadowCullData;

// The forward loop's shadows: each shadowed light of a queue gets its shadow map before the queue is drawn
// (receivers then sample it), and a receiver pass binds the map and its parameters. On a device that collects
// shadows in screen space, a directional light's map is turned into a screen-sized texture of its receivers'
// shadows (CollectScreenSpaceShadows), which the receivers sample instead. Main thread only.

struct ShadowLightData {
    const ActiveLight* light = nullptr;
    RenderTexture* texture = nullptr;
    Matrix4x4f matrix;
    MinMaxAABB receiverBounds;
};

// Renders the light's shadow map for the receivers' bounds; fills the record's texture (or leaves it null) and
// matrix, and leaves the shadow keywords reset. `receivers` are the queue's objects inside the shadow range;
// `dualLightmaps` and `clearCamera` serve the screen-space collection.
void RenderForwardShadowMap(RenderLoop& loop, ShadowLightData& record, ShadowCullData& data, bool softAllowed,
                            bool dualLightmaps, bool clearCamera, const std::vector<ForwardShadowReceiver>& receivers);

// Draws every receiver whose shader has a shadow-collector pass once, with that pass, into a screen-sized temporary
// (cleared to white), sampling `shadowMap` through `matrices`; blurred for a soft light when soft shadows are
// allowed. The shadow map goes back to the pool; the answer is the texture to sample (null when none was taken).
RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, const std::vector<ForwardShadowReceiver>& receivers,
                                         RenderTexture* shadowMap, const Light& light, const Matrix4x4f matrices[4],
                                         const ShadowCullData& data, bool softAllowed, bool dualLightmaps,
                                         bool clearCamera);

// Binds the shadow texture and writes the receiver parameters.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool dualLightmaps);
