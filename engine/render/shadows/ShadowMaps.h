#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"

class BaseRenderer;
class Light;
class Material;
class RenderTexture;
class Shader;
class Transform;
struct Quaternionf;
struct ActiveLight;
struct ShadowCullData;
struct SceneNode;

// Shadow maps of one shadow-casting light for one culled camera. The forward loop calls RenderShadowMap once per
// shadowed light after the camera was culled; the result is a temporary render texture of the pool (the caller
// releases it) and the world-to-shadow matrices receivers sample it with. Casters are the camera's renderers culled
// against a volume that reaches from the view (limited to the shadow distance) towards the light; each draws its
// materials' shadow-caster passes. Main thread only, with the immediate device.

struct ShadowCasterPart {
    int subsetIndex = 0;
    int subShaderIndex = 0;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

struct ShadowCasterInfo {
    BaseRenderer* renderer = nullptr;
    const AABB* bounds = nullptr;
    int firstPart = 0;
    int endPart = 0;
    int cascadeMask = 1;
};

// Up to 10 planes.
struct ShadowCasterVolume {
    Plane planes[10];
    int count = 0;
};

// The caster volume of the camera's six planes (left, right, bottom, top, near, far) towards a light: planes facing
// the light are kept (pushed through a point or spot light), silhouette planes join the edges between kept and
// dropped planes to the light. `skip` leaves planes out of the volume.
void CalculateShadowCasterCullPlanes(const Plane cameraPlanes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& cameraPosition, float nearZoom, float farZoom, int lightType,
                                     const Vector3f& lightVector, ShadowCasterVolume& out, const bool skip[6]);

// The caster volume of a light: its light vector (a directional light's forward direction, another light's world
// position) from its transform, then CalculateShadowCasterCullPlanes with no plane skipped.
void SetupShadowCasterCullPlanes(const Plane cameraPlanes[6], const Matrix4x4f& clipToWorld,
                                 const Vector3f& cameraPosition, float nearZoom, float farZoom, int lightType,
                                 const Transform& lightTransform, ShadowCasterVolume& out);

// Fills the five lists with the indices of the camera's renderers that may cast into the light's map: inside the
// caster volume, candidates for the light, and inside its range (point) or its frustum (spot, by world and by local
// bounds). `excludeLightmapped` leaves lightmapped renderers out.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       IndexList lists[kRendererListCount]);

// The casters of the culled lists, their caster parts (the material slots with a shadow-caster pass) and the bounds
// of the casters (grown only by casters inside the camera frustum for a directional light). Answers the number of
// casters.
int CollectShadowCasters(const Light& light, const ShadowCullData& data, const IndexList lists[kRendererListCount],
                         MinMaxAABB& casterBounds, std::vector<ShadowCasterInfo>& casters,
                         std::vector<ShadowCasterPart>& parts);

// One cascade of a directional light's map as caster assignment reads it: whether it was fitted, its split
// distances and, for stable fit, its bounding sphere.
struct ShadowCascadeInfo {
    bool valid = false;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    Vector3f sphereCenter;
    float sphereRadius = -1e9f; // replaced only by stable fit
};

// Gives every caster the mask of the cascades it can cast into: with stable fit, a cascade whose light-space circle
// does not reach the caster drops its bit; with more than one cascade, so does one whose caster volume (the slice's
// near and far planes, the light behind them) the caster lies outside. Close fit with one cascade keeps every mask.
void AssignCastersToCascades(std::vector<ShadowCasterInfo>& casters, const ShadowCascadeInfo cascades[],
                             int cascadeCount, const Quaternionf& lightRotation, const Vector3f& lightForward,
                             const ShadowCullData& data);

// Stable fit slices the view up to the shadow distance times f, so that the fade sphere (d * k in front of the
// camera, radius (1 - k) d) reaches the far corners of the slice: with P the view-space far top-right corner and
// e = |P| / far, f = (k + sqrt(k^2 + e^2 (1 - 2k))) / e^2. Close fit slices the distance itself.
float StableFitRangeFactor(const ShadowCullData& data);

// The shadow map of the light, or null (no receivers, no casters, no memory, no device support). An empty
// directional range gives the cleared map with an identity matrix. `receivers` is the
// box of the receivers the caller found; outMatrices[0] is the world-to-shadow-texture matrix.
RenderTexture* RenderShadowMap(ShadowCullData& data, const ActiveLight& light, const MinMaxAABB& receivers,
                               Matrix4x4f outMatrices[4]);

// Writes matrices 1-3, the split distances and spheres for receivers of a cascaded map.
void SetCascadedShadowParams(const Matrix4x4f matrices[4], const float distances[5], const Vector4f spheres[4]);

// The shadow passes' batching: mesh renderers without a property block of their own gather under the pass set up
// last (`channels`) and are drawn together by Flush; Append answers false for any other renderer, which the caller
// draws alone.
struct BatchItem;
struct TransformInfo;
struct VertexChannelBindings;
struct ShadowPassBatch {
    std::vector<BatchItem> items;
    const VertexChannelBindings* channels = nullptr;
    bool Append(BaseRenderer& renderer, const TransformInfo& transform, int subMeshIndex);
    void Flush();
};

// Draws the casters whose cascade mask holds the cascade's bit with their shadow-caster passes.
void RenderShadowCasters(int cascade, const std::vector<ShadowCasterInfo>& casters,
                         const std::vector<ShadowCasterPart>& parts, const ShadowCullData& data);
