/*
 * Turns a camera and the quality settings into the numbers shadows are culled, sized and faded
 * with. SetupShadowCullData has to run first: IsWithinShadowRange and the shadow-map pass read the
 * planes, distances and fade sphere it leaves in ShadowCullData. The fade sphere comes from
 * CalculateShadowFadeCenter, which CalculateLightShadowData also calls, so culling and the shader
 * constants agree on where shadows end. The remaining functions are plain arithmetic on their
 * arguments.
 */
#include "engine/render/shadows/ShadowCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/settings/RenderQuality.h"

// Doubles from 1 until v is reached, so 1080 gives 2048. Negative input gives 1, and input above
// 2^30 gives 2^30, because one more doubling would not fit an int.
int ShadowNextPowerOfTwo(int v) {
    if (v <= 1)
        return 1;
    unsigned p = 1;
    while (p < unsigned(v) && p < (1u << 30))
        p <<= 1;
    return int(p);
}

void SetupShadowCullData(const Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int32_t replacementTag, bool replacementTagSet, const SceneCullingParameters* parameters,
                         ShadowCullData& out) {
    // The camera, the replacement shader and the parameters are kept as pointers, so they must
    // outlive out.
    out.camera = &camera;
    const float farClip = camera.GetFar();
    const float nearClip = camera.GetNear();
    out.shadowDistance = std::min(farClip, GetRenderQuality().shadowDistance);

    Vector3f z = camera.GetInverseWorldToCameraMatrix().GetAxisZ();
    const float length = Magnitude(z);
    // A collapsed Z axis falls back to (0, 0, 1) instead of dividing by almost zero.
    z = length > 1e-5f ? z / length : Vector3f(0, 0, 1);
    out.viewDir = -z;
    out.cameraPosition = cameraPosition;
    const CameraRect rect = camera.GetScreenViewportRect(true);
    out.viewWidth = rect.width;
    out.viewHeight = rect.height;
    out.cameraNear = nearClip;
    out.cameraFar = farClip;
    out.shadowDistanceOverFar = out.shadowDistance / farClip;

    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4Full(out.cameraWorldToClip, out.clipToWorld);
    out.cullingWorldToClip = out.cameraWorldToClip;

    // An oblique or otherwise unusual projection does not bound the scene like the camera's own: its far corners
    // stray from the lines through the near corners, and culling then uses the camera's own projection.
    Vector3f corners[8];
    GetFrustumCorners(out.clipToWorld, corners);
    bool rebuild = false;
    for (int i = 0; i < 4 && !rebuild; ++i) {
        // Moves the near corner along its ray from the camera; with near 0.3 and far 300 the
        // factor is 1000, which lands on the far corner of an ordinary perspective.
        const Vector3f p = cameraPosition + (corners[i] - cameraPosition) * (farClip / nearClip);
        const Vector3f edge = corners[i + 4] - corners[i];
        // Both sides are squared, so 0.01 allows a stray of a tenth of the edge's length.
        if (SqrMagnitude(p - corners[i + 4]) > 0.01f * SqrMagnitude(edge))
            rebuild = true;
    }
    if (rebuild) {
        out.cullingWorldToClip =
            camera.GetImplicitProjectionMatrix(nearClip, farClip) * camera.GetWorldToCameraMatrix();
        // The caster volume takes its corners from clipToWorld, so it has to stay the inverse of
        // cullingWorldToClip.
        InvertMatrix4x4Full(out.cullingWorldToClip, out.clipToWorld);
    }

    out.planeOffset = camera.CalculateFrustumPlanes(out.cullingWorldToClip, out.shadowDistance, true,
                                                    out.shadowCullPlanes);
    for (int i = 0; i < 6; ++i)
        out.cameraCullPlanes[i] = out.shadowCullPlanes[i];
    // planeOffset is the part of the far plane's distance that does not depend on the range, so
    // adding a range to it moves the plane there. The layer distances use the same sum.
    out.cameraCullPlanes[5].distance = out.planeOffset + farClip;

    // Close fit leaves this huge radius in place; its square, 1e30, still fits a float.
    float radius = 1e15f;
    Vector3f center = cameraPosition;
    out.shadowFadeType = uint8_t(CalculateShadowFadeCenter(camera, center, radius));
    out.shadowFadeCenter = center;
    out.shadowFadeRadius = radius;
    out.shadowFadeRadiusSq = radius * radius;

    const float* distances = const_cast<Camera&>(camera).GetLayerCullDistances();
    for (int i = 0; i < 32; ++i)
        out.layerCullDistances[i] = distances[i];
    out.layerCullSpherical = parameters != nullptr && parameters->layerCull == kLayerCullSpherical;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.replacementTagSet = replacementTagSet;
    out.sceneCullParameters = parameters;
}

float ShadowFadeCenterShift(const Camera& camera) {
    // A field of view of 60 degrees gives x = 0.667 and a shift of 0.267; 180 degrees or more
    // gives 0.
    const float x = camera.GetFieldOfView() / -180.0f + 1.0f;
    return x < 0.0f ? 0.0f : (x > 1.0f ? 0.4f : 0.4f * x);
}

int CalculateShadowFadeCenter(const Camera& camera, Vector3f& center, float& radius) {
    if (GetRenderQuality().shadowProjection == 0)
        return 0;
    const float k = ShadowFadeCenterShift(camera);
    const float d = std::min(camera.GetFar(), GetRenderQuality().shadowDistance);
    const Vector3f z = camera.GetInverseWorldToCameraMatrix().GetAxisZ();
    // With d = 150 and k = 0.267 the centre lies 40 in front and the radius is 110, so the sphere
    // ends at 40 + 110 = 150 on the view axis, the shadow distance itself.
    center = camera.GetPosition() - z * (d * k);
    radius = (1.0f - k) * d;
    return 1;
}

int CalculateLightShadowData(const Camera& camera, float shadowStrength, Vector4f& lightShadowData,
                             Vector4f& fadeCenterAndType) {
    const float farClip = camera.GetFar();
    const float d = std::min(farClip, GetRenderQuality().shadowDistance);
    Vector3f center = camera.GetPosition();
    float r = d;
    const int type = CalculateShadowFadeCenter(camera, center, r);
    if (r > 0.0f) {
        // The last two values form a ramp, distance * z + w, that is 0 at s and 1 at r. Close fit
        // with d = 100 gives s = 80, z = 0.05 and w = -4.
        const float s = r - 0.2f * d;
        lightShadowData = Vector4f(1.0f - shadowStrength, farClip / d, 1.0f / (r - s), -s / (r - s));
    } else {
        lightShadowData = Vector4f(1.0f - shadowStrength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    }
    fadeCenterAndType = Vector4f(center.x, center.y, center.z, float(type));
    return type;
}

void CalculateShadowSplitDistances(float nearPlane, float farPlane, int count, float distances[5],
                                   float fractions[5]) {
    // A count of 3 is treated as 2. Entries past the resulting count are left unwritten for the
    // caller to fill.
    count = count >= 4 ? 4 : (count >= 2 ? 2 : 1);
    distances[0] = nearPlane;
    fractions[0] = 0.0f;
    distances[count] = farPlane;
    fractions[count] = 1.0f;
    if (count == 4) {
        // Each slice is twice as long as the one before: from 0 to 150 the cuts fall at 10, 30 and
        // 70.
        fractions[1] = 1.0f / 15.0f;
        fractions[2] = 3.0f / 15.0f;
        fractions[3] = 7.0f / 15.0f;
    } else if (count == 2) {
        fractions[1] = 1.0f / 3.0f;
    }
    for (int i = 1; i < count; ++i)
        distances[i] = nearPlane + (farPlane - nearPlane) * fractions[i];
}

bool IsWithinShadowRange(const ShadowCullData& data, const AABB& bounds) {
    if (data.shadowFadeType == 0) {
        // In front of (or cut by) the far plane at the shadow distance.
        const Plane& far = data.shadowCullPlanes[5];
        const Vector3f& e = bounds.GetExtent();
        // The box's half size measured along the plane normal, so a box whose centre is beyond the
        // plane still counts while a corner reaches back.
        const float reach = std::fabs(far.normal.x) * e.x + std::fabs(far.normal.y) * e.y + std::fabs(far.normal.z) * e.z;
        return far.GetDistanceToPoint(bounds.GetCenter()) + reach >= 0.0f;
    }
    if (SqrMagnitude(bounds.GetCenter() - data.shadowFadeCenter) < data.shadowFadeRadiusSq)
        return true;
    Sphere sphere;
    sphere.center = data.shadowFadeCenter;
    sphere.radius = data.shadowFadeRadius;
    return IntersectSphereAABB(bounds, sphere);
}

int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectWidth, float rectHeight,
                           int resolutionShift, float videoMemoryMB, int maxRenderTextureSize, int maxCubeMapSize) {
    const bool bigMemory = videoMemoryMB >= 480.0f;
    // Keeps the shift defined for an int; a negative shift does not enlarge the map.
    const int shift = std::clamp(resolutionShift, 0, 30);
    int size;
    int lower;
    int upper;
    switch (lightType) {
    case 1: // directional
        // A 1920 wide view gives 7296, rounded up to 8192, and a shift of 1 makes that 4096.
        size = ShadowNextPowerOfTwo(int(float(int(std::max(viewWidth, viewHeight))) * 3.8f)) >> shift;
        lower = 32;
        upper = std::min(bigMemory ? 4096 : 2048, maxRenderTextureSize);
        break;
    case 0: // spot
        size = ShadowNextPowerOfTwo(int(2.0f * std::max(rectWidth * viewWidth, rectHeight * viewHeight))) >> shift;
        lower = 16;
        upper = std::min(bigMemory ? 2048 : 1024, maxRenderTextureSize);
        break;
    case 2: // point
        size = ShadowNextPowerOfTwo(int(std::max(rectWidth * viewWidth, rectHeight * viewHeight))) >> shift;
        lower = 16;
        upper = std::min(bigMemory ? 1024 : 512, maxCubeMapSize);
        break;
    default:
        return 128;
    }
    // The lower bound is tested first, so it wins even over a smaller device limit.
    if (size < lower)
        return lower;
    return std::min(size, upper);
}
