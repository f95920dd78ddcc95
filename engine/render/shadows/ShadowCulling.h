#pragma once

#include <cstdint>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/culling/CullingGeometry.h"

class Camera;
class Shader;
struct SceneCullingParameters;

// What the shadow code needs to know about the camera being culled: filled once per camera cull by
// SetupShadowCullData, read by light culling (range tests), shadow-map rendering and caster selection. The split
// fields are filled by the shadow-map pass for the light it renders. Main thread only.
struct ShadowCullData {
    const Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f cullingWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f cameraPosition;
    Vector3f viewDir;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float planeOffset = 0.0f;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f shadowFadeCenter;
    float shadowFadeRadius = 0.0f;
    float shadowFadeRadiusSq = 0.0f;
    uint8_t shadowFadeType = 0; // 1 spherical fade around the centre, 0 planar
    float shadowDistance = 0.0f;
    float cameraNear = 0.0f;
    float cameraFar = 0.0f;
    float shadowDistanceOverFar = 0.0f;
    const SceneCullingParameters* sceneCullParameters = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = 0;
    bool replacementTagSet = false;
    int splitCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    Vector4f splitSpheres[4];
    int resolutionShift = 0;
};

// Fills the data for a camera (shadow distance from the quality level; see the header comment).
void SetupShadowCullData(const Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int32_t replacementTag, bool replacementTagSet, const SceneCullingParameters* parameters,
                         ShadowCullData& out);

// Stable fit (quality projection 1) places the fade sphere d * k in front of the camera and answers 1; close fit
// answers 0 and changes nothing.
int CalculateShadowFadeCenter(const Camera& camera, Vector3f& center, float& radius);
// The share k of the shadow distance the stable-fit fade centre sits in front of the camera: 0.4 times
// clamp(1 - fieldOfView / 180, 0, 1).
float ShadowFadeCenterShift(const Camera& camera);

// The values of "_LightShadowData" and "tavro_ShadowFadeCenterAndType" for a camera and a shadow strength.
int CalculateLightShadowData(const Camera& camera, float shadowStrength, Vector4f& lightShadowData,
                             Vector4f& fadeCenterAndType);

// Five split distances and fractions between near and far for 1, 2 or 4 cascades.
void CalculateShadowSplitDistances(float nearPlane, float farPlane, int count, float distances[5],
                                   float fractions[5]);

// Whether a box can receive shadows (inside the shadow distance, or reaching the fade sphere).
bool IsWithinShadowRange(const ShadowCullData& data, const AABB& bounds);

// The shadow-map edge in texels for a light type (0 spot, 1 directional, 2 point) before the memory fit:
// viewport size, the light's screen rectangle, the resolution shift, video memory and device limits.
int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectWidth, float rectHeight,
                           int resolutionShift, float videoMemoryMB, int maxRenderTextureSize, int maxCubeMapSize);

// The smallest power of two at or above v (v itself when it is one; 1 for 0).
int ShadowNextPowerOfTwo(int v);
