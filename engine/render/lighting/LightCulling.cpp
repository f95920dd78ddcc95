/*
 * Picks the lights that matter to one camera and then, for each visible renderer, the lights that
 * reach it. SetupCameraShadowCullData has to run first, since CullCameraLights passes its result
 * on to CullLights. CullLights writes one array in a fixed order: directional lights (the main one
 * first), spots and points in view, then spots and points outside it, with a count per group.
 * CullPerObjectLights rebuilds the groups from those counts and records array indices, so order
 * and counts must stay in step. ListObjectLights packs these indices for all renderers into one
 * list, which GetObjectLights slices.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/math/Intersection.h"
#include "engine/render/Light.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/texture/Texture.h"

namespace {

// A local light's bounding sphere during the cull. The fade is 1 in view and falls towards 0 for
// lights further outside the culling planes.
struct LightSphere {
    Light* light;
    Vector3f center;
    float radius;
    float fade;
};

// The light's own mode counts only once it is really in the lightmaps; until then it is treated as
// real-time. Area lights are baked-only in any case.
int EffectiveLightmappingMode(const Light& light) {
    if (light.GetType() == kLightArea)
        return kLightmappingBakedOnly;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : kLightmappingRealtimeOnly;
}

void FillCommon(ActiveLight& a, Light& light) {
    a.light = &light;
    a.lightmappingMode = EffectiveLightmappingMode(light);
    a.cullingMask = light.GetCullingMask();
    a.hasCookie = light.GetCookie() != nullptr ? 1 : 0;
    a.renderMode = light.GetRenderMode();
    a.type = light.GetType();
}

// A directional light has no position to test, so it gets infinite bounds, the full screen
// rectangle and a place in the shadow range without any checks.
void SetupActiveDirectionalLight(Light& light, ActiveLight& a) {
    FillCommon(a, light);
    a.inShadowRange = 1;
    a.visibleOnScreen = 1;
    const float inf = std::numeric_limits<float>::infinity();
    a.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    a.screenRect[0] = a.screenRect[1] = 0.0f;
    a.screenRect[2] = a.screenRect[3] = 1.0f;
    a.isOffscreen = 0;
    a.fade = 1.0f;
}

// The apex and the four far corners of a spot light's pyramid, through its world matrix without scale.
void SpotCorners(const Light& light, Vector3f out[5]) {
    GetPyramidCorners(light.GetRange(), light.GetCotanHalfSpotAngle(), light.GetLocalToWorldNoScale(), out);
}

// Fills the entry of a spot or point light. An entry can lose its screen visibility here but is
// not removed, so the group counts kept by CullLights stay right.
void SetupActiveLocalLight(const LightSphere& sphere, const ShadowCullData& shadow, float nearPlane, float farPlane,
                           const Plane& depthPlane, bool shadowsPossible, bool inView, const float rect[4],
                           ActiveLight& a) {
    Light& light = *sphere.light;
    FillCommon(a, light);
    a.visibleOnScreen = inView ? 1 : 0;
    a.isOffscreen = inView ? 0 : 1;
    a.fade = sphere.fade;
    for (int i = 0; i < 4; ++i)
        a.screenRect[i] = rect[i];
    const float r = sphere.radius;
    float minDepth;
    if (light.GetType() == kLightPoint) {
        a.bounds = AABB(sphere.center, Vector3f(r, r, r));
        const float d = depthPlane.GetDistanceToPoint(sphere.center);
        // The radius is widened for both plane tests, so they err towards "intersects". With r =
        // 10, d = 12 and a near plane at 0.3, 12 - 12.7 is below the plane and the flag is set,
        // although the sphere itself starts at depth 2.
        a.intersectsNear = d - 1.27f * r <= nearPlane * 1.001f;
        a.intersectsFar = d + 1.27f * r >= farPlane * 0.999f;
        minDepth = d - r;
    } else {
        Vector3f corners[5];
        SpotCorners(light, corners);
        Vector3f lo = corners[0], hi = corners[0];
        float dMin = depthPlane.GetDistanceToPoint(corners[0]);
        float dMax = dMin;
        for (int i = 1; i < 5; ++i) {
            lo = Min(lo, corners[i]);
            hi = Max(hi, corners[i]);
            const float d = depthPlane.GetDistanceToPoint(corners[i]);
            dMin = std::min(dMin, d);
            dMax = std::max(dMax, d);
        }
        a.bounds.FromMinMax(lo, hi);
        a.intersectsNear = dMin <= nearPlane * 1.001f;
        a.intersectsFar = dMax >= farPlane * 0.999f;
        // Both values are lower bounds of the light's depth, one from the pyramid's corners and
        // one from the sphere, so the larger is the tighter.
        minDepth = std::max(dMin, depthPlane.GetDistanceToPoint(sphere.center) - r);
        if (minDepth > farPlane) {
            a.visibleOnScreen = 0;
            a.screenRect[0] = a.screenRect[1] = a.screenRect[2] = a.screenRect[3] = 0.0f;
        }
    }
    if (!(minDepth < shadow.shadowDistance)) {
        a.inShadowRange = 0;
    } else {
        bool inRange = shadowsPossible;
        // With this fade type the light must also reach the sphere around the fade centre. For r =
        // 10 and a fade radius of 50, a centre 55 away passes (55 <= 60), and its box then goes
        // through IsWithinShadowRange.
        if (inRange && shadow.shadowFadeType == 1) {
            const float reach = r + shadow.shadowFadeRadius;
            inRange = SqrMagnitude(sphere.center - shadow.shadowFadeCenter) <= reach * reach &&
                      IsWithinShadowRange(shadow, a.bounds);
        }
        a.inShadowRange = inRange ? 1 : 0;
    }
    // An Auto light outside the shadow range is taken off the screen, which also happens when
    // shadowsPossible is false. The entry can still light objects, because CullPerObjectLights
    // tests bounds and layers, not visibility.
    if (a.lightmappingMode == kLightmappingAuto && !a.inShadowRange) {
        a.visibleOnScreen = 0;
        a.screenRect[0] = a.screenRect[1] = a.screenRect[2] = a.screenRect[3] = 0.0f;
    }
}

// A score of 0 means the light cannot become the main one, since CullLights wants more than 0. A
// white light of intensity 0.5 that casts shadows scores 0.5 * 16 = 8 and beats an unshadowed
// white light of intensity 7.
float MainLightScore(const Light& light) {
    if (light.GetRenderMode() == kLightRenderNotImportant || light.GetType() == kLightArea ||
        (light.GetActuallyLightmapped() && light.GetLightmappingMode() == kLightmappingBakedOnly))
        return 0.0f;
    const ColorRGBAf& c = light.GetColor();
    float score = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * light.GetIntensity();
    if (light.GetShadows() != kShadowNone)
        score *= 16.0f;
    return score;
}

} // namespace

// Projects the light's volume, clipped at the near plane, and turns its bounds into x, y, width
// and height with 0 to 1 spanning the view. A point light uses a world-aligned cube around its
// range and ignores lightMatrix. The point array fits the larger case, the cube's 6 * 4 = 24
// points; a spot needs 4 + 4 * 3 = 16.
bool CalculateLightScreenRect(const ShadowCullData& shadowData, const Light& light, const Matrix4x4f& lightMatrix,
                              float rect[4]) {
    // The light volume's faces, points one after the other with a count per face.
    Vector3f points[24];
    uint8_t counts[6];
    int polygonCount = 0;
    int pointCount = 0;
    const float range = light.GetRange();
    if (light.GetType() == kLightPoint) {
        const Vector3f c = light.GetWorldPosition();
        auto v = [&](float x, float y, float z) { return c + Vector3f(x, y, z) * range; };
        const Vector3f p[8] = {v(-1, -1, -1), v(1, -1, -1), v(1, 1, -1), v(-1, 1, -1),
                               v(-1, -1, 1),  v(1, -1, 1),  v(1, 1, 1),  v(-1, 1, 1)};
        // Neighbouring corners in a face share a cube edge, so the points run around the outline
        // and can be clipped as a polygon.
        const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
        for (const auto& f : faces) {
            for (int k = 0; k < 4; ++k)
                points[pointCount++] = p[f[k]];
            counts[polygonCount++] = 4;
        }
    } else if (light.GetType() == kLightSpot) {
        Vector3f pyramid[5];
        GetPyramidCorners(range, light.GetCotanHalfSpotAngle(), lightMatrix, pyramid);
        for (int k = 1; k <= 4; ++k)
            points[pointCount++] = pyramid[k];
        counts[polygonCount++] = 4;
        for (int k = 1; k <= 4; ++k) {
            points[pointCount++] = pyramid[0];
            points[pointCount++] = pyramid[k];
            // The modulo closes the ring: for k = 4 the next corner is 1 again.
            points[pointCount++] = pyramid[k % 4 + 1];
            counts[polygonCount++] = 3;
        }
    }
    // The near plane, moved forward by a hair so that points on it project.
    Plane nearPlane;
    nearPlane.normal = shadowData.viewDir;
    nearPlane.distance = -Dot(shadowData.viewDir, shadowData.cameraPosition + shadowData.viewDir * shadowData.cameraNear);
    nearPlane.distance -= std::fabs(nearPlane.distance) * 1e-4f;
    MinMaxAABB box;
    ProjectClippedPolygonsBounds(points, counts, polygonCount, nearPlane, shadowData.cameraWorldToClip, box);
    const float minX = box.m_Min.x, minY = box.m_Min.y, maxX = box.m_Max.x, maxY = box.m_Max.y;
    // Maps -1..1 to 0..1. Bounds from -0.5 to 0.5 give a start of 0.25 and a width of 0.5.
    rect[0] = (minX + 1.0f) * 0.5f;
    rect[1] = (minY + 1.0f) * 0.5f;
    rect[2] = (maxX - minX) * 0.5f;
    rect[3] = (maxY - minY) * 0.5f;
    // False means the bounds have no extent on either axis. Extent on one axis is enough for true,
    // so CullLights checks width and height itself.
    return minX < maxX || minY < maxY;
}

// In-view lights whose box the occlusion view hides are dropped, then the kit's sphere query may drop more; the
// order of the survivors is kept.
static void CullLightsWithOcclusion(const OcclusionBuffer& buffer, std::vector<LightSphere>& lights) {
    std::vector<float> spheres;
    std::vector<int> indices;
    spheres.reserve(lights.size() * 4);
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightSphere& light = lights[i];
        const Vector3f c = light.center;
        const float r = light.radius;
        const float min[3] = {c.x - r, c.y - r, c.z - r}, max[3] = {c.x + r, c.y + r, c.z + r};
        // Hidden lights add their sphere too, because the indices refer to positions in the full
        // light list and both arrays must line up.
        spheres.insert(spheres.end(), {c.x, c.y, c.z, r});
        if (OcclusionBufferIsBoxVisible(buffer, min, max))
            indices.push_back(int(i));
    }
    // The first `kept` entries of indices are read afterwards as the surviving lights.
    const int kept = OcclusionCullSpheres(buffer, spheres.data(), indices.data(), int(indices.size()));
    std::vector<LightSphere> survivors;
    survivors.reserve(size_t(kept));
    for (int k = 0; k < kept; ++k)
        survivors.push_back(lights[size_t(indices[size_t(k)])]);
    lights.swap(survivors);
}

void CullLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData, ActiveLights& out) {
    out.Clear();
    const uint32_t cullingMask = parameters.cullingMask;
    const float nearPlane = shadowData.cameraNear;
    const float farPlane = shadowData.cameraFar;
    Plane depthPlane;
    depthPlane.normal = shadowData.viewDir;
    depthPlane.distance = -Dot(shadowData.viewDir, shadowData.cameraPosition);
    const bool shadowsPossible = shadowData.shadowDistance > nearPlane;

    std::vector<Light*> directional;
    std::vector<LightSphere> spotsInView, pointsInView, spotsOutside, pointsOutside;
    LightManager& manager = GetLightManager();
    for (Light* light = manager.First(); light != nullptr; light = manager.Next(light)) {
        const int type = light->GetType();
        if (type == kLightArea)
            continue;
        if (light->GetActuallyLightmapped() && light->GetLightmappingMode() == kLightmappingBakedOnly)
            continue;
        if ((light->GetCullingMask() & cullingMask) == 0 || light->GetIntensity() < 0.01f ||
            !light->IsValidToRender())
            continue;
        if (type == kLightDirectional) {
            directional.push_back(light);
            continue;
        }
        if (type != kLightSpot && type != kLightPoint) {
            TAVRO_LOG_AT("Unsupported light type", kError, light->GetInstanceID());
            continue;
        }
        LightSphere sphere{light, light->GetWorldPosition(), light->GetRange(), 1.0f};
        // A spot's sphere reaches the rim of its cone's flat base: range 10 with a half angle of
        // 60 degrees gives radius 20.
        if (type == kLightSpot)
            sphere.radius *= light->GetInvCosHalfSpotAngle();
        const float t = DistanceBehindPlanes(sphere.center, parameters.cullingPlanes, parameters.cullingPlaneCount);
        const float r = sphere.radius;
        // A sphere that reaches the view is in view. One up to a further radius away is kept as an
        // off-screen light with a falling fade: for r = 10, t = 15 gives 0.5, and at t = 20 the
        // light is dropped. A zero radius cannot reach the division, as no t satisfies the second
        // test after failing the first.
        if (t < r) {
            (type == kLightSpot ? spotsInView : pointsInView).push_back(sphere);
        } else if (t < 2.0f * r) {
            sphere.fade = 1.0f - (t - r) / r;
            (type == kLightSpot ? spotsOutside : pointsOutside).push_back(sphere);
        }
    }
    // Only lights in view are tested. A hidden one is dropped altogether and does not move to the
    // off-screen lists.
    if (parameters.useOcclusionCulling && parameters.occlusionBuffer != nullptr) {
        CullLightsWithOcclusion(*parameters.occlusionBuffer, spotsInView);
        CullLightsWithOcclusion(*parameters.occlusionBuffer, pointsInView);
    }
    out.lights.reserve(directional.size() + spotsInView.size() + pointsInView.size() + spotsOutside.size() +
                       pointsOutside.size());

    // The main light: the brightest directional light, shadow casters weighted up; the first wins a tie.
    Light* main = nullptr;
    float best = 0.0f;
    for (Light* light : directional) {
        const float score = MainLightScore(*light);
        if (score > best) {
            best = score;
            main = light;
        }
    }
    out.hasMainLight = main != nullptr;
    if (main != nullptr) {
        out.lights.emplace_back();
        SetupActiveDirectionalLight(*main, out.lights.back());
    }
    // The main light is already in the array, so it is skipped here. When hasMainLight is set, it
    // is therefore entry 0.
    for (Light* light : directional) {
        if (light == main)
            continue;
        out.lights.emplace_back();
        SetupActiveDirectionalLight(*light, out.lights.back());
    }
    out.numDirLights = int(out.lights.size());

    const float zeroRect[4] = {0, 0, 0, 0};
    // All spots in view go in before the points, and both before the off-screen groups. The
    // off-screen lights need a loop of their own after this one, because this loop can still add
    // to their lists.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LightSphere>& inView = pass == 0 ? spotsInView : pointsInView;
        std::vector<LightSphere>& outside = pass == 0 ? spotsOutside : pointsOutside;
        int& count = pass == 0 ? out.numSpotLights : out.numPointLights;
        for (const LightSphere& sphere : inView) {
            float rect[4];
            // A light whose sphere touches the view but whose projected volume is empty can still
            // light visible objects, so it joins the off-screen group at full fade.
            if (!CalculateLightScreenRect(shadowData, *sphere.light, sphere.light->GetLocalToWorldNoScale(), rect)) {
                LightSphere moved = sphere;
                moved.fade = 1.0f;
                outside.push_back(moved);
                continue;
            }
            // Slivers are dropped entirely. The negated comparison rejects NaN as well.
            if (!(rect[2] > 1e-5f) || !(rect[3] > 1e-5f))
                continue;
            out.lights.emplace_back();
            SetupActiveLocalLight(sphere, shadowData, nearPlane, farPlane, depthPlane, shadowsPossible, true, rect,
                                  out.lights.back());
            ++count;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<LightSphere>& outside = pass == 0 ? spotsOutside : pointsOutside;
        int& count = pass == 0 ? out.numOffscreenSpotLights : out.numOffscreenPointLights;
        for (const LightSphere& sphere : outside) {
            out.lights.emplace_back();
            SetupActiveLocalLight(sphere, shadowData, nearPlane, farPlane, depthPlane, shadowsPossible, false,
                                  zeroRect, out.lights.back());
            ++count;
        }
    }
}

namespace {

// On a lightmapped object an Auto light is already part of the lightmap, so it is skipped unless
// dual lightmaps are in use. A layer mask of 0 rejects every light.
bool RejectedByLightmapsOrLayer(const ActiveLight& a, uint32_t layerMask, bool lightmapped, bool dual) {
    if (lightmapped && a.lightmappingMode == kLightmappingAuto && !dual)
        return true;
    return (a.cullingMask & layerMask) == 0;
}

// The cheap world-box test comes first. After it, the light's frustum planes are brought into the
// node's local space, so that the tighter local box can be tested instead of the looser world box
// around a rotated object.
bool IsSpotLightCulled(const ActiveLight& a, const AABB& worldBounds, const AABB& localBounds,
                       const Matrix4x4f& localToWorld) {
    if (!IntersectAABBAABB(a.bounds, worldBounds))
        return true;
    const Light& light = *a.light;
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near plane scales with the range but stays above zero: range 100 gives 0.001, while
    // range 5 would give 0.00005 and is raised to 0.0001.
    projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(), std::max(range * 1e-5f, 1e-4f), range);
    Matrix4x4f flip;
    // The light shines along its positive z axis while the projection looks down negative z, hence
    // the mirrored z.
    flip.SetScale(Vector3f(1, 1, -1));
    const Matrix4x4f m = projection * flip * light.GetWorldToLocalMatrix() * localToWorld;
    Plane planes[6];
    ExtractProjectionPlanes(m, planes);
    return !IntersectAABBPlanes(localBounds, planes, 6);
}

bool IsPointLightCulled(const ActiveLight& a, const AABB& worldBounds, const AABB& localBounds,
                        const Matrix4x4f& localToWorld, float invScale, int rendererType) {
    if (!IntersectAABBAABB(a.bounds, worldBounds))
        return true;
    // For sprites the world-box test is the whole check.
    if (rendererType == kRendererSprite)
        return false;
    // The light position in the node's local space: the transposed rotation part undoes the rotation, and the
    // inverse scale, applied twice, the (uniform) scale that rotation part carries.
    const Vector3f d = a.light->GetWorldPosition() - localToWorld.GetPosition();
    Vector3f local(Dot(localToWorld.GetAxisX(), d), Dot(localToWorld.GetAxisY(), d), Dot(localToWorld.GetAxisZ(), d));
    // With scale 2 and invScale 0.5, a light 6 units away along x gives a dot product of 12, and
    // 12 * 0.25 = 3 local units. A range of 4 becomes 2 in the same space.
    local = local * (invScale * invScale);
    Sphere sphere;
    sphere.center = local;
    sphere.radius = a.light->GetRange() * invScale;
    return !IntersectSphereAABB(localBounds, sphere);
}

} // namespace

// Appends to `out` without clearing it, which lets ListObjectLights collect all renderers in one
// array. The group ends are running sums: 2 directional, 3 spot, 1 point, 1 off-screen spot and 2
// off-screen point lights end at 2, 5, 6, 7 and 9, so index 6 is a spot and 7 and 8 are points.
// Directional lights face just the lightmap and layer test.
void CullPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& localToWorld, float invScale, int rendererType, uint32_t layerMask,
                         bool lightmapped, bool dualLightmaps, std::vector<uint32_t>& out) {
    const int dirEnd = lights.numDirLights;
    const int spotEnd = dirEnd + lights.numSpotLights;
    const int pointEnd = spotEnd + lights.numPointLights;
    const int offSpotEnd = pointEnd + lights.numOffscreenSpotLights;
    const int offPointEnd = offSpotEnd + lights.numOffscreenPointLights;
    for (int i = 0; i < offPointEnd; ++i) {
        const ActiveLight& a = lights.lights[size_t(i)];
        if (RejectedByLightmapsOrLayer(a, layerMask, lightmapped, dualLightmaps))
            continue;
        const bool spot = (i >= dirEnd && i < spotEnd) || (i >= pointEnd && i < offSpotEnd);
        const bool point = (i >= spotEnd && i < pointEnd) || i >= offSpotEnd;
        if (spot && IsSpotLightCulled(a, worldBounds, localBounds, localToWorld))
            continue;
        if (point && IsPointLightCulled(a, worldBounds, localBounds, localToWorld, invScale, rendererType))
            continue;
        out.push_back(uint32_t(i));
    }
}

void SetupCameraShadowCullData(const Camera& camera, CullResults& results) {
    const SceneCullingParameters& parameters = results.sceneCullParameters;
    // The shadow cull data serves the lights only: a cull without them leaves it empty.
    results.shadowCullData = ShadowCullData();
    if (!parameters.cullLights)
        return;
    SetupShadowCullData(camera, parameters.position, results.replacementShader, results.replacementTagID,
                        results.replacementTagSet, &parameters, results.shadowCullData);
}

void CullCameraLights(const Camera&, CullResults& results, const std::vector<BaseRenderer*>& visibleRenderers) {
    results.activeLights.Clear();
    results.objectLights.Clear();
    const SceneCullingParameters& parameters = results.sceneCullParameters;
    if (!parameters.cullLights)
        return;
    CullLights(parameters, results.shadowCullData, results.activeLights);
    if (parameters.needsPerObjectLights)
        ListObjectLights(results, visibleRenderers);
    // The lights whose shadows this view draws: on screen, within the shadow range and casting. Each refers to its
    // entry; the pre-pass shadows only the lights that have one.
    results.shadowedLights.clear();
    // Shadows switched off in the quality settings leave the list empty. A light adds at most one
    // entry, so the reserved space is enough. The shadowInfo pointers lead into this list and
    // would dangle if it were reallocated later.
    if (GetRenderQuality().shadows != 0) {
        std::vector<ActiveLight>& lights = results.activeLights.lights;
        results.shadowedLights.reserve(lights.size()); // no reallocation: the entries are pointed at
        for (size_t i = 0; i < lights.size(); ++i) {
            ActiveLight& a = lights[i];
            if (a.visibleOnScreen && a.inShadowRange && a.light != nullptr && a.light->GetShadows() != kShadowNone) {
                results.shadowedLights.push_back(int(i));
                a.shadowInfo = &results.shadowedLights.back();
            }
        }
    }
}

// Renderer i owns the indices from offsets[i] up to offsets[i + 1]. Three renderers with 2, 0 and
// 3 lights give the offsets 0, 2, 2 and 5.
void ListObjectLights(CullResults& results, const std::vector<BaseRenderer*>& visibleRenderers) {
    ObjectLightIndices& lists = results.objectLights;
    const SceneCullingParameters& parameters = results.sceneCullParameters;
    const size_t count = visibleRenderers.size();
    lists.indices.clear();
    lists.indices.reserve(count * 3);
    lists.offsets.assign(count + 1, 0);
    // Light probes stand in for baked light: without dual lightmaps (and outside the vertex-lit path) probe-lit
    // objects are treated like lightmapped ones. With dual lightmaps the Auto lights stay real-time near the camera,
    // so lightmapped objects keep them.
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == 1;
    const LightProbes* probes = GetLightProbes();
    const bool probesExist = probes != nullptr && !probes->cells.empty();
    const bool prePass = parameters.renderPath == 2;
    for (size_t i = 0; i < count; ++i) {
        // Written before the skip below, so a skipped renderer still gets a valid, empty range.
        lists.offsets[i] = uint32_t(lists.indices.size());
        BaseRenderer* renderer = visibleRenderers[i];
        // A pre-pass camera lists lights only for the renderers its forward loop draws.
        if (prePass && !renderer->GetNeedsForwardLighting())
            continue;
        // The node as culled: its renderer's transform information brought up to date.
        const TransformInfo& info = renderer->GetTransformInfo();
        // Intermediate renderers are not cast to Renderer; they stay null here and so cannot count
        // as probe-lit.
        const Renderer* component = renderer->GetRendererType() != kRendererIntermediate
                                        ? static_cast<const Renderer*>(renderer)
                                        : nullptr;
        const bool probeLit = !dual && parameters.renderPath != 0 && component != nullptr &&
                              component->GetUseLightProbes() && probesExist;
        const bool lightmapped = renderer->IsLightmapped() || probeLit;
        const int layer = renderer->GetLayer();
        // A layer outside 0 to 31 gives an empty mask and thus no lights, and it avoids an
        // undefined shift.
        const uint32_t layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
        CullPerObjectLights(results.activeLights, info.worldAABB, info.localAABB, info.worldMatrix, info.invScale,
                            renderer->GetRendererType(), layerMask, lightmapped, dual, lists.indices);
    }
    // The extra last offset closes the final renderer's range.
    lists.offsets[count] = uint32_t(lists.indices.size());
    lists.listed = true;
}

// `node` is the renderer's position in the visible list given to ListObjectLights. An unlisted
// cull or a position past the end gives an empty list. The pointer leads into the shared index
// array, so it holds only until that array is rebuilt.
ObjectLightList GetObjectLights(const CullResults& results, size_t node) {
    const ObjectLightIndices& lists = results.objectLights;
    if (!lists.listed || node + 1 >= lists.offsets.size())
        return {};
    const uint32_t begin = lists.offsets[node];
    return ObjectLightList{lists.indices.data() + begin, int(lists.offsets[node + 1] - begin)};
}
