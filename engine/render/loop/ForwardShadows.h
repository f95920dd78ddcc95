#pragma once

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"

class Camera;
class Light;
class RenderLoop;
class RenderTexture;
struct ActiveLight;
struct ShadowCullData;

// The forward loop's shadows: each shadowed light of a queue gets its shadow map before the queue is drawn
// (receivers then sample it), and a receiver pass binds the map and its parameters. Screen-space collection is not
// done: the devices here do not collect shadows in screen space. Main thread only.

struct ShadowLightData {
    const ActiveLight* light = nullptr;
    RenderTexture* texture = nullptr;
    Matrix4x4f matrix;
    MinMaxAABB receiverBounds;
};

// Renders the light's shadow map for the receivers' bounds; fills the record's texture (or leaves it null) and
// matrix, and leaves the shadow keywords reset.
void RenderForwardShadowMap(RenderLoop& loop, ShadowLightData& record, ShadowCullData& data, bool softAllowed);

// Binds the shadow texture and writes the receiver parameters.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool dualLightmaps);
