/*
 * Picks, fits and draws the shadow map of one light. RenderShadowMap drives the work: it settles
 * splits, map size and texture, has CullShadowCasters choose the renderers that can throw a shadow
 * into the view, and has CollectShadowCasters turn them into drawable parts. The light type then
 * decides between six cube faces, tiled cascades and a single frustum, and each of these ends in
 * RenderShadowCasters, which sorts the parts and batches them. The cascade mask in a caster's
 * record tells that last step whether to draw it. ShadowCullData must have been filled for the
 * same camera beforehand, and its split fields are written here.
 */
#include "engine/render/shadows/ShadowMaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/math/Intersection.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

// Format numbers handed to the texture pool and the memory estimate. SupportsShadows tests entry 1
// of the device's format table, the depth format, so these values have to keep matching that
// table.
constexpr int kShadowFormatARGB32 = 0;
constexpr int kShadowFormatDepth = 1;
constexpr int kShadowFormatShadowmap = 3;

// Indexed by frustum plane: left, right, bottom, top, near, far. Adding the entries of three
// planes that meet gives their shared clip-space corner, so the order must match that of the cull
// planes.
const Vector3f kClipDirections[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

// Does the perspective divide by hand. A corner whose w is almost zero has no usable position and
// comes back as the origin.
Vector3f UnprojectCorner(const Matrix4x4f& clipToWorld, const Vector3f& clip) {
    const Matrix4x4f& m = clipToWorld;
    const float w = m.m_Data[3] * clip.x + m.m_Data[7] * clip.y + m.m_Data[11] * clip.z + m.m_Data[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    return m.MultiplyPoint3(clip) / w;
}

// Builds the plane through the frustum edge shared by planes a and b and along the light. Plane c
// supplies the two ends of that edge. The result faces the inside of the caster volume. False
// means that no plane could be built, and the caller then goes without it, which leaves the volume
// larger but loses no caster.
bool AddShadowCasterSilhouettePlane(int a, int b, int c, const Plane planes[6], const Matrix4x4f& clipToWorld,
                                    const Vector3f& cameraPosition, float nearZoom, float farZoom, int lightType,
                                    const Vector3f& lightVector, Plane& out) {
    // For a = 0, b = 2 and c = 5 the ends are (-1, -1, -1) and (-1, -1, 1), the near and far end
    // of the left-bottom edge.
    const Vector3f clip0 = kClipDirections[a] + kClipDirections[b] - kClipDirections[c];
    const Vector3f clip1 = kClipDirections[a] + kClipDirections[b] + kClipDirections[c];
    Vector3f p0 = UnprojectCorner(clipToWorld, clip0);
    Vector3f p1 = UnprojectCorner(clipToWorld, clip1);
    // The corners come from the full camera frustum, so they are slid along their rays from the
    // camera to the range in use. A far zoom of 150 / 1000 = 0.15 brings a far corner back to a
    // shadow distance of 150.
    p0 = cameraPosition + (p0 - cameraPosition) * (clip0.z < 0.0f ? nearZoom : farZoom);
    p1 = cameraPosition + (p1 - cameraPosition) * (clip1.z < 0.0f ? nearZoom : farZoom);
    // Both normals point into the frustum, so their sum tells which way the new plane has to face.
    const Vector3f reference = planes[a].normal + planes[b].normal;
    if (lightType == kLightDirectional) {
        Vector3f edge = p1 - p0;
        const float length = Magnitude(edge);
        edge = length > 0.0f ? edge / length : Vector3f(0, 0, 0);
        Vector3f normal = Cross(edge, lightVector);
        const float n = Magnitude(normal);
        // The edge has unit length, so for a unit light direction n is the sine of the angle
        // between them. An edge that runs along the light spans no plane with it.
        if (n < 0.001f)
            return false;
        normal = normal / n;
        if (Dot(normal, reference) < 0.0f)
            normal = -normal;
        out.normal = normal;
        out.distance = -Dot(normal, p0);
        return true;
    }
    // For a spot or point light lightVector is a position, so the plane passes through the light
    // and both ends of the edge. If the three lie on one line the product is zero and stays
    // undivided, which keeps NaN out of the plane.
    Vector3f normal = Cross(p1 - p0, lightVector - p0);
    const float n = Magnitude(normal);
    normal = n > 0.0f ? normal / n : normal;
    out.normal = normal;
    out.distance = -Dot(normal, p0);
    if (Dot(normal, reference) < 0.0f) {
        out.normal = -out.normal;
        out.distance = -out.distance;
    }
    return true;
}

// The per-renderer tests that the plane culling does not make: casting switched on, lightmapped
// renderers left out on request, the layer mask and the layer's own cull distance.
bool IsShadowCasterCandidate(const ShadowCullData& data, bool excludeLightmapped, uint32_t lightMask,
                             const SceneNode& node, const AABB& bounds) {
    const BaseRenderer& renderer = *node.renderer;
    if (!renderer.GetCastShadows() || (excludeLightmapped && renderer.GetLightmapIndexInt() != -1))
        return false;
    if ((lightMask & (1u << (node.layer & 31))) == 0)
        return false;
    // A distance of 0 means that the layer has no limit of its own.
    const float d = data.layerCullDistances[node.layer & 31];
    if (d == 0.0f)
        return true;
    // Spherical layer culling measures to the centre of the box and ignores its size, unlike the
    // plane test below.
    if (data.layerCullSpherical)
        return SqrMagnitude(bounds.GetCenter() - data.cameraPosition) <= d * d;
    // Takes the direction of the camera's far plane and moves it to the layer's distance, with the
    // same sum that SetupShadowCullData uses for the far clip.
    Plane plane = data.cameraCullPlanes[5];
    plane.distance = d + data.planeOffset;
    return IntersectAABBPlanes(bounds, &plane, 1);
}

// Maps clip space -1..1 to texture space 0..1 by x * 0.5 + 0.5, for depth as well as for x and y.
Matrix4x4f ShadowBiasMatrix() {
    Matrix4x4f bias;
    bias.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    bias.SetPosition(Vector3f(0.5f, 0.5f, 0.5f));
    return bias;
}

// A name that is not among the built-in parameters is skipped without notice.
void SetShadowBuiltinVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

void SetShadowBuiltinMatrix(const char* name, const Matrix4x4f& m) {
    const int index = FindBuiltinMatrixParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetMatrix(index, m);
}

} // namespace

static void SetShadowProjectionParams(float nearPlane, float farPlane) {
    Tincture::GetGlobalProperties().SetVector4(Tincture::PropertyNameRegistry::Init("_ShadowProjectionParams"), 0.0f,
                                               nearPlane, farPlane, 0.0f);
}

// Gives the share of the shadow distance at which the cascade slices should end under stable fit.
// The fade sphere is narrower at the corners of the view than on its axis, so slices reaching the
// full distance would spend texels outside it. Other projections, or a missing camera, give 1.
float StableFitRangeFactor(const ShadowCullData& data) {
    if (GetRenderQuality().shadowProjection != 1 || data.camera == nullptr)
        return 1.0f;
    Matrix4x4f inverse;
    // The camera's own projection for its near and far, not a custom one a script may have set.
    InvertMatrix4x4Full(data.camera->GetImplicitProjectionMatrix(data.cameraNear, data.cameraFar), inverse);
    // The inverse projection applied to (1, 1, 1, 1), which is a far corner of the view in camera
    // space.
    float corner[4];
    for (int row = 0; row < 4; ++row)
        corner[row] = inverse(row, 0) + inverse(row, 1) + inverse(row, 2) + inverse(row, 3);
    const Vector3f p =
        std::fabs(corner[3]) > 1e-7f ? Vector3f(corner[0], corner[1], corner[2]) / corner[3] : Vector3f(0, 0, 0);
    const float e = Magnitude(p) / data.cameraFar;
    // Written as a negation so that NaN also ends up here.
    if (!(e > 0.0f))
        return 1.0f;
    const float k = ShadowFadeCenterShift(*data.camera);
    // The depth x, as a share of the shadow distance, where the corner ray leaves the sphere: the
    // positive root of e²x² - 2kx - (1 - 2k) = 0, with the centre at k and a radius of 1 - k. For
    // 60 degrees at 16:9, k = 0.267 and e² = 2.387 give 0.568, so a shadow distance of 150 is
    // sliced up to about 85.
    return (k + std::sqrt(k * k + e * e * (1.0f - 2.0f * k))) / (e * e);
}

// Builds the volume in which an object can throw a shadow into the view. It keeps the frustum
// planes that stay valid when the view is extended towards the light, then closes the gaps with
// planes through the silhouette edges as seen from the light. At most ten planes are stored;
// leaving one out makes the volume larger, so it can cost drawing time but not a shadow.
void CalculateShadowCasterCullPlanes(const Plane cameraPlanes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& cameraPosition, float nearZoom, float farZoom, int lightType,
                                     const Vector3f& lightVector, ShadowCasterVolume& out, const bool skip[6]) {
    out.count = 0;
    Plane planes[6];
    bool facing[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i) {
        planes[i] = cameraPlanes[i];
        float d = Dot(planes[i].normal, lightVector);
        bool kept;
        // Normals point inwards. With a negative product the light travels outwards through the
        // plane, so an object beyond it can only shadow things still further out and the plane may
        // cull. With a positive product an outside object can shadow the inside, and the plane is
        // dropped.
        if (lightType == kLightDirectional) {
            usable[i] = true;
            facing[i] = d < 0.0f;
            kept = d < 0.0f;
        } else {
            // The signed distance of the light from the plane. With the light on the inner side,
            // shadows of objects beyond the plane run away from the view, so the plane is kept.
            d += planes[i].distance;
            facing[i] = false;
            usable[i] = true;
            kept = false;
            if (d > -0.01f) {
                facing[i] = true;
                // A light within 0.01 of the plane lies practically in it, so silhouette planes
                // through its edges would be ill defined and are not built.
                usable[i] = !(d < 0.01f);
                // A light slightly outside pulls the plane out until it touches the light: at d =
                // -0.005 the distance grows by 0.005.
                if (d < 0.0f)
                    planes[i].distance -= d;
                kept = true;
            }
        }
        if (kept && !skip[i] && out.count < 10)
            out.planes[out.count++] = planes[i];
    }
    // The side planes in order around the frustum: left, bottom, right, top. Neighbours in this
    // ring share an edge, which would not hold for the plain order 0, 1, 2, 3.
    const int ring[4] = {0, 2, 1, 3};
    for (int j = 0; j < 4 && out.count < 10; ++j) {
        const int a = ring[j], b = ring[(j + 1) % 4];
        // An edge lies on the silhouette when one of its planes faces the light and the other does
        // not; edges between two alike planes need nothing.
        if (skip[a] || facing[a] == facing[b] || !usable[a] || !usable[b])
            continue;
        Plane plane;
        if (AddShadowCasterSilhouettePlane(a, b, 5, planes, clipToWorld, cameraPosition, nearZoom, farZoom, lightType,
                                           lightVector, plane))
            out.planes[out.count++] = plane;
    }
    // The same for the edges around the near and far ends, where the next side plane in the ring
    // gives the two ends of the edge. Here skip is tested for the end plane alone, so a skipped
    // side plane still contributes its edges. AssignCastersToCascades, which skips all four sides,
    // gets its cascade cuts this way.
    for (int k = 4; k <= 5; ++k) {
        if (skip[k])
            continue;
        for (int l = 0; l < 4 && out.count < 10; ++l) {
            const int edge = ring[l], next = ring[(l + 1) % 4];
            if (facing[k] == facing[edge] || !usable[k] || !usable[edge])
                continue;
            Plane plane;
            if (AddShadowCasterSilhouettePlane(k, edge, next, planes, clipToWorld, cameraPosition, nearZoom, farZoom,
                                               lightType, lightVector, plane))
                out.planes[out.count++] = plane;
        }
    }
}

// Chooses what lightVector means for the light type: the direction the light travels for a
// directional light, its position otherwise. The two readings are not interchangeable further
// down.
void SetupShadowCasterCullPlanes(const Plane cameraPlanes[6], const Matrix4x4f& clipToWorld,
                                 const Vector3f& cameraPosition, float nearZoom, float farZoom, int lightType,
                                 const Transform& lightTransform, ShadowCasterVolume& out) {
    const Vector3f lightVector = lightType == kLightDirectional ? lightTransform.GetRotation() * Vector3f(0, 0, 1)
                                                                : lightTransform.GetPosition();
    const bool noSkip[6] = {false, false, false, false, false, false};
    CalculateShadowCasterCullPlanes(cameraPlanes, clipToWorld, cameraPosition, nearZoom, farZoom, lightType,
                                    lightVector, out, noSkip);
}

// Leaves in lists the indices of the renderers that may cast into the view. The scene is first
// culled against the caster volume, then the survivors are tested one by one against the layers
// and the light's own shape.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       IndexList lists[kRendererListCount]) {
    // Emptied before the early returns, so a caller that gets no result sees no casters.
    for (int list = 0; list < kRendererListCount; ++list)
        lists[list].size = 0;
    if (data.sceneCullParameters == nullptr)
        return;
    GameObject* lightObject = light.GetGameObject();
    const Transform* lightTransform = lightObject != nullptr ? lightObject->GetTransform() : nullptr;
    if (lightTransform == nullptr)
        return;
    const int type = light.GetType();
    ShadowCasterVolume volume;
    // The planes end at the shadow distance, while clipToWorld reaches the camera's far plane. The
    // far zoom brings the corners into line with the planes.
    SetupShadowCasterCullPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition, 1.0f,
                                data.shadowDistance / data.cameraFar, type, *lightTransform, volume);
    // A copy, so that replacing the planes does not disturb the parameters of the camera's own
    // cull.
    SceneCullingParameters parameters = *data.sceneCullParameters;
    for (int i = 0; i < volume.count; ++i)
        parameters.cullingPlanes[i] = volume.planes[i];
    parameters.cullingPlaneCount = volume.count;
    // Layer distances are left to IsShadowCasterCandidate, which uses the values stored for the
    // camera.
    parameters.layerCull = kLayerCullNone;
    // The culling writes indices into these arrays, so they get room for every renderer of the
    // list beforehand.
    for (int list = 0; list < kRendererListCount; ++list)
        lists[list].indices.resize(size_t(std::max(parameters.renderers[list].count, 0)));
    // A directional light's casters go through the occlusion data when the camera's cull used it.
    if (type == kLightDirectional && parameters.useShadowCasterOcclusion && parameters.occlusionData != nullptr) {
        parameters.occlusionLightDir = -light.GetForward();
        CullShadowCastersWithOcclusion(parameters, lists);
    } else {
        CullRendererLists(parameters, lists);
    }

    // A caster's layer has to be visible to both the light and the camera's cull.
    const uint32_t lightMask = light.GetCullingMask() & data.sceneCullParameters->cullingMask;
    Matrix4x4f spotFrustum;
    Plane spotPlanes[6];
    if (type == kLightSpot) {
        Matrix4x4f projection;
        projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(), 0.0001f, light.GetRange());
        Matrix4x4f flip;
        // The light shines along its +Z axis while the projection looks along -Z, hence the
        // mirrored Z.
        flip.SetScale(Vector3f(1, 1, -1));
        spotFrustum = projection * flip * light.GetWorldToLocalMatrix();
        ExtractProjectionPlanes(spotFrustum, spotPlanes);
    }
    // Filters each list in place. The write position never gets ahead of the read position, so no
    // index is overwritten before it has been looked at.
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = parameters.renderers[list];
        IndexList& kept = lists[list];
        int size = 0;
        for (int i = 0; i < kept.size; ++i) {
            const int index = kept.indices[size_t(i)];
            const SceneNode& node = renderers.nodes[index];
            const AABB& bounds = renderers.bounds[index];
            if (node.renderer == nullptr || !IsShadowCasterCandidate(data, excludeLightmapped, lightMask, node, bounds))
                continue;
            if (type == kLightPoint) {
                Sphere sphere;
                sphere.center = light.GetWorldPosition();
                sphere.radius = light.GetRange();
                if (!IntersectSphereAABB(bounds, sphere))
                    continue;
            } else if (type == kLightSpot) {
                if (!IntersectAABBPlanes(bounds, spotPlanes, 6))
                    continue;
                // The world box of a rotated renderer is loose: its own box, tested in its own space, is not.
                const TransformInfo& info = node.renderer->GetTransformInfo();
                Plane localPlanes[6];
                // With the world matrix multiplied in, the extracted planes come out in the
                // renderer's own space, where localAABB is given.
                ExtractProjectionPlanes(spotFrustum * info.worldMatrix, localPlanes);
                if (!IntersectAABBPlanes(info.localAABB, localPlanes, 6))
                    continue;
            }
            kept.indices[size_t(size++)] = index;
        }
        kept.size = size;
    }
}

// Fills casters and parts so that a caster owns the parts from firstPart up to, but not including,
// endPart. Expects lists as CullShadowCasters leaves them, because the renderer pointer is used
// unchecked. The casters point at the boxes in the scene's arrays, which must not move until
// drawing is over. The casterBounds argument is extended and not reset.
int CollectShadowCasters(const Light& light, const ShadowCullData& data, const IndexList lists[kRendererListCount],
                         MinMaxAABB& casterBounds, std::vector<ShadowCasterInfo>& casters,
                         std::vector<ShadowCasterPart>& parts) {
    casters.clear();
    parts.clear();
    casters.reserve(64);
    parts.reserve(64);
    if (data.sceneCullParameters == nullptr)
        return 0;
    const int type = light.GetType();
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = data.sceneCullParameters->renderers[list];
        for (int i = 0; i < lists[list].size; ++i) {
            const int index = lists[list].indices[size_t(i)];
            const SceneNode& node = renderers.nodes[index];
            const AABB& bounds = renderers.bounds[index];
            BaseRenderer& renderer = *node.renderer;
            ShadowCasterInfo info;
            info.renderer = &renderer;
            info.bounds = &bounds;
            info.firstPart = int(parts.size());
            const int materials = renderer.GetMaterialCount();
            for (int m = 0; m < materials; ++m) {
                Material* material = renderer.GetMaterial(m);
                if (material == nullptr)
                    continue;
                Shader* shader = material->GetShader();
                // Only the replacement's tag lookup and the no-replacement case read the material's own shader: a
                // replacement without a tag draws the material with its own first sub-shader whatever the
                // material's shader is.
                const bool needsOwnShader = data.replacementShader == nullptr || data.replacementTagSet;
                if (needsOwnShader && (shader == nullptr || shader->GetParsedForm() == nullptr))
                    continue;
                Shader* used = shader;
                int subShader = 0;
                if (data.replacementShader != nullptr) {
                    // With a tag, only materials whose shader carries it cast, with the replacement's sub-shader of
                    // the same value; without one, the replacement's first sub-shader.
                    if (data.replacementTagSet) {
                        // The material's shader can be used here because a replacement with a tag
                        // makes needsOwnShader true, and the check above has then ruled out a null
                        // shader.
                        const int value = shader->GetParsedForm()->GetTag(data.replacementTag, true);
                        subShader =
                            value != -1 ? data.replacementShader->FindSubShaderWithTag(data.replacementTag, value) : -1;
                        if (subShader == -1)
                            continue;
                    }
                    used = data.replacementShader;
                } else {
                    // An active sub-shader below 0 is taken as the first one.
                    subShader = std::max(used->GetParsedForm()->activeSubShader, 0);
                }
                const Tincture::Shader* parsed = used->GetParsedForm();
                // The cast turns a negative index into a huge one, so this single test covers both
                // ends of the range.
                if (parsed == nullptr || size_t(subShader) >= parsed->subShaders.size())
                    continue;
                // A material whose sub-shader has no caster pass throws no shadow, while the
                // renderer's other materials still can.
                if (used->GetShadowCasterPassToUse(subShader) == nullptr)
                    continue;
                parts.push_back(ShadowCasterPart{renderer.GetSubsetIndex(m), subShader, used, material});
            }
            info.endPart = int(parts.size());
            // Nothing was added to parts, so dropping the caster here leaves the ranges of the
            // others intact.
            if (info.endPart == info.firstPart)
                continue;
            casters.push_back(info);
            // The bounds later set the depth range of a directional light. A caster outside the
            // camera's frustum is still drawn, but it does not stretch that range and cost the
            // others precision.
            if (type == kLightDirectional && IntersectAABBPlanes(bounds, data.cameraCullPlanes, 6)) {
                casterBounds.Encapsulate(bounds.GetMin());
                casterBounds.Encapsulate(bounds.GetMax());
            }
        }
    }
    return int(casters.size());
}

// Clears the bit of each cascade that a caster cannot throw a shadow into, so that
// RenderShadowCasters passes it over there. Reads the spheres and split ranges of the valid
// cascades, which therefore have to be fitted already.
void AssignCastersToCascades(std::vector<ShadowCasterInfo>& casters, const ShadowCascadeInfo cascades[],
                             int cascadeCount, const Quaternionf& lightRotation, const Vector3f& lightForward,
                             const ShadowCullData& data) {
    const bool stableFit = GetRenderQuality().shadowProjection == 1;
    // One close-fitted cascade leaves nothing to tell apart, and the masks keep the value the
    // casters were created with.
    if (!stableFit && cascadeCount == 1)
        return;
    const Vector3f right = RotateVectorByQuat(lightRotation, Vector3f(1, 0, 0));
    const Vector3f up = RotateVectorByQuat(lightRotation, Vector3f(0, 1, 0));
    struct CascadeTest {
        float x = 0.0f, y = 0.0f, radius = 0.0f;
        ShadowCasterVolume volume;
    } tests[4];
    const int count = std::clamp(cascadeCount, 1, 4);
    for (int i = 0; i < count; ++i) {
        const ShadowCascadeInfo& cascade = cascades[i];
        if (!cascade.valid)
            continue;
        // The sphere is reduced to a circle in the plane across the light. Depth along the light
        // is left out, since a caster any distance up the light can still reach the cascade.
        tests[i].x = Dot(cascade.sphereCenter, right);
        tests[i].y = Dot(cascade.sphereCenter, up);
        tests[i].radius = cascade.sphereRadius;
        if (count > 1) {
            Plane planes[6];
            for (int p = 0; p < 6; ++p)
                planes[p] = data.shadowCullPlanes[p];
            planes[4].distance += cascade.splitNear - data.cameraNear;
            // The far plane was built at the shadow distance: with splitFar 30 and a shadow
            // distance of 150 it moves in by 120.
            planes[5].distance += cascade.splitFar - data.shadowDistance;
            // CullShadowCasters has already tested the sides and both ends of the whole range.
            // What remains are the cuts between cascades, so the first one skips its near plane
            // and the last one its far plane.
            const bool skip[6] = {true, true, true, true, i == 0, i == count - 1};
            CalculateShadowCasterCullPlanes(planes, data.clipToWorld, data.cameraPosition,
                                            cascade.splitNear / data.cameraNear, cascade.splitFar / data.cameraFar,
                                            kLightDirectional, lightForward, tests[i].volume, skip);
        }
    }
    // One bit per cascade; four cascades give 15.
    const int fullMask = (1 << count) - 1;
    for (ShadowCasterInfo& caster : casters) {
        int mask = fullMask;
        const AABB& bounds = *caster.bounds;
        for (int i = 0; i < count; ++i) {
            // An invalid cascade keeps its bit, which has no effect because
            // RenderDirectionalCascades does not draw it.
            if (!cascades[i].valid)
                continue;
            if (stableFit) {
                const float dx = Dot(bounds.GetCenter(), right) - tests[i].x;
                const float dy = Dot(bounds.GetCenter(), up) - tests[i].y;
                // The length of the extent is the radius of a sphere around the box, so two
                // circles are compared. Squaring both sides saves the root.
                const float reach = Magnitude(bounds.GetExtent()) + tests[i].radius;
                if (dx * dx + dy * dy > reach * reach)
                    mask &= ~(1 << i);
            }
            if (count > 1 && !IntersectAABBPlanes(bounds, tests[i].volume.planes, tests[i].volume.count))
                mask &= ~(1 << i);
        }
        caster.cascadeMask = mask;
    }
}

// Hands over the cascade data a receiver needs, apart from the matrix of cascade 0, which is not
// set here. All four cascades are written whatever the split count, which is why RenderShadowMap
// pads the unused entries. The near and far vectors are the same five distances, shifted by one.
void SetCascadedShadowParams(const Matrix4x4f matrices[4], const float distances[5], const Vector4f spheres[4]) {
    SetShadowBuiltinMatrix("_World2Shadow1", matrices[1]);
    SetShadowBuiltinMatrix("_World2Shadow2", matrices[2]);
    SetShadowBuiltinMatrix("_World2Shadow3", matrices[3]);
    SetShadowBuiltinVector("_LightSplitsNear", distances[0], distances[1], distances[2], distances[3]);
    SetShadowBuiltinVector("_LightSplitsFar", distances[1], distances[2], distances[3], distances[4]);
    const char* names[4] = {"tavro_ShadowSplitSpheres0", "tavro_ShadowSplitSpheres1", "tavro_ShadowSplitSpheres2",
                            "tavro_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        SetShadowBuiltinVector(names[i], spheres[i].x, spheres[i].y, spheres[i].z, spheres[i].w);
    SetShadowBuiltinVector("tavro_ShadowSplitSqRadii", spheres[0].w, spheres[1].w, spheres[2].w, spheres[3].w);
}

// False tells the caller to draw the renderer by itself. True means that it has been dealt with,
// which includes a mesh renderer without a mesh: nothing is queued and nothing has to be drawn.
bool ShadowPassBatch::Append(BaseRenderer& renderer, const TransformInfo& transform, int subMeshIndex) {
    if (renderer.GetRendererType() != kRendererMesh || renderer.GetCustomProperties() != nullptr)
        return false;
    MeshRenderer& meshRenderer = static_cast<MeshRenderer&>(renderer);
    if (Mesh* mesh = meshRenderer.GetMeshForRendering()) {
        BatchItem item;
        std::memcpy(item.matrix, transform.worldMatrix.m_Data, sizeof(item.matrix));
        item.renderer = &renderer;
        item.mesh = mesh;
        item.subMeshIndex = subMeshIndex;
        item.transformType = transform.transformType;
        item.staticBatchID = meshRenderer.GetStaticBatchKey();
        items.push_back(item);
    }
    return true;
}

// Draws with the channels of the pass that is set at this moment, so it has to run before another
// pass is set. The items are cleared even without channels, so none leak into the next group.
void ShadowPassBatch::Flush() {
    if (!items.empty() && channels != nullptr)
        BatchRenderMeshes(items.data(), items.size(), *channels, GetRenderLoopDynamicBatching());
    items.clear();
}

// One sort record per caster part: the casters of one material, mesh and transform type come together, nearest
// first within a group, so that the pass is set up once per group and the group's meshes are drawn as one batch.
// Key high word = the material's state hash; low word = mesh-buffer key (low 16 bits) << 16 | transform type (low two
// bits) << 14 | depth14.
void RenderShadowCasters(int cascade, const std::vector<ShadowCasterInfo>& casters,
                         const std::vector<ShadowCasterPart>& parts, const ShadowCullData& data) {
    // The view and world matrices are saved here and put back at the end, since drawing changes
    // the world matrix. The projection is left to the caller.
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld;
    CopyMatrix(device.GetViewMatrix(), savedView.m_Data);
    CopyMatrix(device.GetWorldMatrix(), savedWorld.m_Data);
    device.SetInverseScale(1.0f);
    struct Record {
        uint32_t low, high;
        int caster, part;
    };
    // The stack array relies on this size: 124 records of 16 bytes take 1984 bytes.
    static_assert(sizeof(Record) == 16);
    // Counted first because the loop that fills the records does not check for room. Both loops
    // must therefore select casters by the same mask test.
    size_t recordCount = 0;
    for (const ShadowCasterInfo& info : casters)
        if ((info.cascadeMask & (1 << cascade)) != 0)
            recordCount += size_t(std::max(0, info.endPart - info.firstPart));
    // Fewer than 2000 bytes of records stay on the stack.
    constexpr size_t kStackRecords = 124;
    Record stackRecords[kStackRecords];
    std::vector<Record> heapRecords;
    Record* records = stackRecords;
    if (recordCount > kStackRecords) {
        heapRecords.resize(recordCount);
        records = heapRecords.data();
    }
    size_t count = 0;
    for (size_t c = 0; c < casters.size(); ++c) {
        const ShadowCasterInfo& info = casters[c];
        if ((info.cascadeMask & (1 << cascade)) == 0)
            continue;
        // GetTransformInfo refreshes a changed transform (and clears its change flags) before it is read.
        const TransformInfo& transform = info.renderer->GetTransformInfo();
        const Vector3f center = transform.worldAABB.GetCenter();
        const Matrix4x4f& m = data.cullingWorldToClip;
        const float w = m.m_Data[3] * center.x + m.m_Data[7] * center.y + m.m_Data[11] * center.z + m.m_Data[15];
        // Depth as the camera sees it, through its culling matrix and not the light's. A centre
        // behind the near range is clamped to 0, and a zero w gives 0 instead of a division.
        const float depth = w != 0.0f ? std::max(0.0f, m.MultiplyPoint3(center).z / w) : 0.0f;
        // A depth of 0.5 becomes 8191; anything beyond 1 takes the largest 14-bit value, so the
        // bits above stay free.
        const uint32_t depth14 = depth > 1.0f ? 16383u : uint32_t(depth * 16383.0f) & 0x3fffu;
        const uint32_t meshKey = uint32_t(info.renderer->GetMeshBufferKey()) & 0xffffu;
        // Mesh key 5, transform type 1 and depth 8191 give 327680 + 16384 + 8191 = 352255.
        const uint32_t low = (meshKey << 16) | (uint32_t(transform.transformType & 3) << 14) | depth14;
        for (int p = info.firstPart; p < info.endPart; ++p) {
            Material& material = *parts[size_t(p)].material;
            if (material.GetPropertySheet() == nullptr)
                material.BuildProperties();
            records[count++] = Record{low, material.GetStateKeyHash(), int(c), p};
        }
    }
    std::sort(records, records + count, [](const Record& a, const Record& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    // Adds parts and not renderers, and does so per call: a caster with two materials drawn into
    // three cascades adds six.
    device.GetFrameStats().GetWritableCounters().shadowCasters += int32_t(count);

    // Mesh renderers without a property block of their own go to the mesh batcher; others draw alone.
    ShadowPassBatch batch;
    // A reference into the batch, so setting the channels for a group also sets what Flush draws
    // with.
    const VertexChannelBindings*& channels = batch.channels;
    const auto flush = [&] { batch.Flush(); };
    const Record* previous = nullptr;
    for (size_t r = 0; r < count; ++r) {
        const Record& record = records[r];
        const ShadowCasterInfo& info = casters[size_t(record.caster)];
        const ShadowCasterPart& part = parts[size_t(record.part)];
        BaseRenderer& renderer = *info.renderer;
        const TransformInfo& transform = renderer.GetTransformInfo();
        renderer.ApplyCustomProperties(*part.material, part.shader, part.subShaderIndex);
        // A group also ends where the material, shader or sub-shader differs: materials whose float properties hash
        // alike may still differ in their textures, which an alpha-tested caster pass reads.
        const ShadowCasterPart* previousPart = previous != nullptr ? &parts[size_t(previous->part)] : nullptr;
        // Shifting out the low 14 bits drops the depth, so casters that differ in distance alone
        // stay in one group. Custom property hashes are compared separately because the sort key
        // does not contain them.
        const bool newGroup =
            previous == nullptr || (record.low >> 14) != (previous->low >> 14) || record.high != previous->high ||
            renderer.GetCustomPropertiesHash() != casters[size_t(previous->caster)].renderer->GetCustomPropertiesHash() ||
            part.material != previousPart->material || part.shader != previousPart->shader ||
            part.subShaderIndex != previousPart->subShaderIndex;
        if (newGroup) {
            // The queued meshes belong to the pass still set, so they are drawn before the next
            // lines replace it.
            flush();
            previous = &record;
            // Null channels make the loop pass over the whole group, since they stay null until
            // another group begins.
            channels = part.shader->GetShadowCasterPassToUse(part.subShaderIndex) != nullptr
                           ? part.material->SetShadowCasterPassWithShader(part.shader, part.subShaderIndex)
                           : nullptr;
        }
        if (channels == nullptr)
            continue;
        if (batch.Append(renderer, transform, part.subsetIndex))
            continue;
        // Meshes queued earlier go out first, which keeps the sorted order around the renderer
        // drawn alone.
        flush();
        device.SetWorldMatrixAndType(transform.worldMatrix.m_Data, transform.transformType);
        renderer.Render(part.subsetIndex, *channels);
    }
    flush();
    device.SetViewMatrix(savedView.m_Data);
    device.SetWorldMatrix(savedWorld.m_Data);
}

// The six faces of a point light's cube map, each seen from the light with a 90 degree frustum. The rows of each
// face's rotation are its right, up and back axes.
static void RenderPointLightFaces(const Light& light, RenderTexture* texture, std::vector<ShadowCasterInfo>& casters,
                                  const std::vector<ShadowCasterPart>& parts, const ShadowCullData& data) {
    // The first entry has the back axis (-1, 0, 0), so that face looks along +X. The order of the
    // entries is the order of the face index given to SetActive.
    static const Vector3f kFaceRows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetShadowBuiltinVector("_LightPositionRange", position.x, position.y, position.z, 1.0f / range);
    // For ranges below 1 the near plane shrinks along: a range of 0.5 gives 0.005, while a range
    // of 10 stays at 0.01.
    const float nearPlane = std::min(0.01f, 0.01f * range);
    // One percent beyond the range, so that a caster right at its end is not clipped.
    const float farPlane = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    Matrix4x4f translation;
    translation.SetTranslate(-position);
    const float white[4] = {1, 1, 1, 1};
    for (int face = 0; face < 6; ++face) {
        // Selects the face as target; the clear that follows applies to that face alone, so it has
        // to be repeated for all six.
        RenderTexture::SetActive(texture, 0, face);
        device.Clear(kGfxClearAll, white, 1.0f, 0);
        Matrix4x4f rotation;
        rotation.SetBasisRows(kFaceRows[face][0], kFaceRows[face][1], kFaceRows[face][2]);
        const Matrix4x4f view = rotation * translation;
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.m_Data);
        SetCameraClipPlaneConstants(device);
        SetShadowProjectionParams(nearPlane, farPlane);
        Plane planes[6];
        ExtractProjectionPlanes(projection * view, planes);
        // The mask 15 picks planes 0 to 3, the four sides. CullShadowCasters has already tested
        // the range itself. Bit 0 is reused as a yes or no for the current face, which matches the
        // cascade number 0 passed below.
        for (ShadowCasterInfo& caster : casters)
            caster.cascadeMask = IntersectAABBPlanesMasked(*caster.bounds, planes, 15) ? 1 : 0;
        RenderShadowCasters(0, casters, parts, data);
    }
}

// A directional light's map: 1, 2 or 4 cascades as tiles (rows (1, 1, 2) and columns (1, 2, 2) for 1, 2 and 4),
// numbered row by row. Cascade i covers the slice of the view between split fractions i and i + 1 of the range
// up to the shadow distance; each is fitted, snapped to whole texels of its tile and drawn into its tile, and its
// out matrix maps into that tile. An empty range leaves every cascade invalid (identity matrix, nothing drawn).
static void RenderDirectionalCascades(const Light& light, ShadowCullData& data, const MinMaxAABB& receivers,
                                      const MinMaxAABB& casterBounds, RenderTexture* texture, int splits,
                                      std::vector<ShadowCasterInfo>& casters,
                                      const std::vector<ShadowCasterPart>& parts, Matrix4x4f outMatrices[4]) {
    GfxDevice& device = GetGfxDevice();
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    // For two cascades RenderShadowMap makes the map half as high as wide, so 2048 x 1024 gives
    // two square tiles of 1024.
    const int columns = splits >= 2 ? 2 : 1, rows = splits == 4 ? 2 : 1;
    const int tileWidth = width / columns, tileHeight = height / rows;
    const Matrix4x4f bias = ShadowBiasMatrix();
    const Matrix4x4f lightToWorld = light.GetLocalToWorldNoScale();
    const Vector3f right = Normalize(lightToWorld.GetAxisX());
    const Vector3f up = Normalize(lightToWorld.GetAxisY());
    const Vector3f forward = Normalize(lightToWorld.GetAxisZ());

    Vector3f corners[8];
    GetFrustumCorners(data.clipToWorld, corners);
    const bool stableFit = GetRenderQuality().shadowProjection == 1;
    // Stable fit slices the view in camera space, through the camera's own projection for its near and far (not one
    // a script set), and takes the slice spheres back to the world with the camera-to-world matrix.
    Vector3f cameraCorners[8];
    Matrix4x4f cameraToWorld;
    const bool cameraSpaceSlices = stableFit && data.camera != nullptr;
    if (cameraSpaceSlices) {
        Matrix4x4f clipToCamera;
        InvertMatrix4x4Full(data.camera->GetImplicitProjectionMatrix(data.cameraNear, data.cameraFar), clipToCamera);
        GetFrustumCorners(clipToCamera, cameraCorners);
        cameraToWorld = data.camera->GetInverseWorldToCameraMatrix();
    }
    // The share of the camera's depth that the cascades divide among themselves. With a shadow
    // distance of 150, a factor of 0.568, near 0.3 and far 1000 it is about 0.0849.
    const float t = (data.shadowDistance * StableFitRangeFactor(data) - data.cameraNear) / data.cameraFar;
    // Also catches NaN, and a shadow range that ends at or before the near plane.
    if (!(t > 1e-5f)) {
        // The cleared map samples as unshadowed.
        for (int i = 0; i < splits; ++i)
            outMatrices[i] = Matrix4x4f();
        return;
    }

    // Depth range over casters and receivers, shared by the cascades.
    MinMaxAABB all = casterBounds;
    // Receivers must not be empty here; RenderShadowMap returns earlier when they are.
    all.Encapsulate(receivers.m_Min);
    all.Encapsulate(receivers.m_Max);
    // Merely an origin for the distances below. It is added back in middle, so the resulting range
    // does not depend on it.
    const Vector3f reference =
        casterBounds.GetCenter() - forward * (0.5f * Magnitude(casterBounds.m_Max - casterBounds.m_Min) * 1.2f);
    Vector3f allCorners[8];
    all.GetCorners(allCorners);
    float dMin = std::numeric_limits<float>::infinity(), dMax = -dMin;
    for (const Vector3f& c : allCorners) {
        const float d = Dot(c - reference, forward);
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
    }
    // A flat scene would give a depth range of zero and a projection that cannot be built.
    const float halfDepth = std::max((dMax - dMin) * 0.5f, 1e-3f);
    const float middle = Dot(reference, forward) + (dMin + dMax) * 0.5f;
    // The view is placed 1.1 half depths before the middle. With a half depth of 50 that is 55,
    // and near 5 and far 110 cover from 50 before the middle to 55 behind it.
    const float nearPlane = 0.1f * halfDepth, farPlane = 2.2f * halfDepth;
    auto toLight = [&](const Vector3f& p) { return Vector3f(Dot(p, right), Dot(p, up), Dot(p, forward)); };

    const GameObject* lightObject = light.GetGameObject();
    const Transform* lightTransform = lightObject != nullptr ? lightObject->GetTransform() : nullptr;
    const Quaternionf lightRotation =
        lightTransform != nullptr ? lightTransform->GetRotation() : Quaternionf::identity();
    ShadowCascadeInfo cascades[4];
    Matrix4x4f views[4], projections[4];
    std::vector<Vector3f> fitPoints;
    for (int i = 0; i < splits; ++i) {
        Vector3f slice[8];
        GetFrustumSliceCorners(cameraSpaceSlices ? cameraCorners : corners, t * data.splitFractions[i],
                               t * data.splitFractions[i + 1], slice);
        ShadowCascadeInfo& cascade = cascades[i];
        // Turns the slice's share into a view depth: with t = 0.0849, near 0.3 and far 1000, a
        // fraction of 1/15 gives 0.3 + 999.7 * 0.0849 / 15 = 5.96.
        cascade.splitNear = data.cameraNear + (data.cameraFar - data.cameraNear) * t * data.splitFractions[i];
        cascade.splitFar = data.cameraNear + (data.cameraFar - data.cameraNear) * t * data.splitFractions[i + 1];
        Vector3f centerLS;
        float extentX, extentY;
        if (stableFit) {
            // The mean of the corners and the distance to the farthest one. In camera space this
            // does not change as the camera moves or turns, so the tile covers the same area each
            // frame and its texels keep their size.
            Vector3f center(0, 0, 0);
            for (const Vector3f& c : slice)
                center += c / 8.0f;
            float radius = 0.0f;
            for (const Vector3f& c : slice)
                radius = std::max(radius, Magnitude(c - center));
            // The cascade's own split far; the shared split distances stay as the split step made them.
            if (cameraSpaceSlices) {
                // The sphere reaches deeper than the slice, so the end used for assigning casters
                // grows with it, up to the shadow distance. The depth has to be read before the
                // next line moves the centre into the world.
                cascade.splitFar = std::min(data.shadowDistance, std::fabs(center.z) + radius);
                center = cameraToWorld.MultiplyPoint3(center);
            } else {
                cascade.splitFar = std::min(data.shadowDistance,
                                            std::fabs(Dot(center - data.cameraPosition, data.viewDir)) + radius);
            }
            cascade.sphereCenter = center;
            cascade.sphereRadius = radius;
            centerLS = toLight(center);
            extentX = extentY = 2.0f * radius;
        } else {
            // Close fit: the light-space rectangle of the slice's part inside the receivers' box; other values: of
            // the whole slice.
            MinMaxAABB rect;
            if (GetRenderQuality().shadowProjection == 0) {
                // The slice's part inside the receivers, each point with where the line towards the light leaves
                // them: the volume that can cast shadows into the slice.
                fitPoints.clear();
                ClipFrustumToBoundsAndExtrude(slice, forward, receivers, fitPoints);
                for (const Vector3f& c : fitPoints)
                    rect.Encapsulate(toLight(c));
            } else {
                for (const Vector3f& c : slice)
                    rect.Encapsulate(toLight(c));
            }
            if (rect.IsEmpty()) {
                // Nothing of the slice receives shadows: an identity view and a unit orthographic projection, and
                // the cascade stays invalid (identity out matrix, nothing drawn).
                views[i] = Matrix4x4f();
                projections[i].SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
                continue;
            }
            centerLS = rect.GetCenter();
            // A lower limit, because the extent is divided into texels and spans the projection.
            extentX = std::max(rect.m_Max.x - rect.m_Min.x, 1e-3f);
            extentY = std::max(rect.m_Max.y - rect.m_Min.y, 1e-3f);
        }
        // Whole texels of the tile, so the cascade does not shimmer as the camera moves.
        const double texelX = double(extentX) / double(tileWidth), texelY = double(extentY) / double(tileHeight);
        // Removes the remainder after whole texels: an extent of 100 on 1024 texels gives 0.0977
        // per texel, and a centre at 10 moves to 102 texels, 9.961. Doubles keep the remainder
        // exact enough for large coordinates.
        centerLS.x -= float(std::fmod(double(centerLS.x), texelX));
        centerLS.y -= float(std::fmod(double(centerLS.y), texelY));
        // Only x and y come from the cascade. All cascades share the middle depth, and with it one
        // near and far plane.
        const Vector3f center = right * centerLS.x + up * centerLS.y + forward * middle;
        const Vector3f position = center - forward * (1.1f * halfDepth);
        Matrix4x4f cameraToWorld;
        Matrix4x4f& view = views[i];
        Matrix4x4f& projection = projections[i];
        // The view looks along its negative Z, so the backward axis is the reversed light
        // direction.
        cameraToWorld.SetPositionAndBasis(position, right, up, -forward);
        InvertMatrix4x4Full(cameraToWorld, view);
        projection.SetOrtho(-extentX * 0.5f, extentX * 0.5f, -extentY * 0.5f, extentY * 0.5f, nearPlane, farPlane);
        cascade.valid = true;
    }
    // Each cascade's sphere becomes its split sphere; one no stable fit gave keeps the initial radius (-1e9, so r² is
    // 1e18: every point lies inside it).
    for (int i = 0; i < splits; ++i) {
        const ShadowCascadeInfo& cascade = cascades[i];
        data.splitSpheres[i] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                        cascade.sphereRadius * cascade.sphereRadius);
    }

    // Each caster is drawn only into the cascades it can cast into.
    AssignCastersToCascades(casters, cascades, splits, lightRotation, forward, data);

    // Drawing needs a loop of its own, since the caster masks can be assigned only after all the
    // cascades have been fitted.
    for (int i = 0; i < splits; ++i) {
        if (!cascades[i].valid) {
            outMatrices[i] = Matrix4x4f();
            continue;
        }
        const Matrix4x4f& view = views[i];
        const Matrix4x4f& projection = projections[i];
        // With four cascades, number 3 lands in row 1, column 1.
        const int row = i / columns, column = i % columns;
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.m_Data);
        SetCameraClipPlaneConstants(device);
        // The z scale of the projection as the device applies it (on Metal, depth 0..1 halves it): the bias is
        // added in the device's clip space.
        const float deviceZScale = device.GetDeviceProjectionMatrix()[2 + 2 * 4];
        SetShadowBuiltinVector("tavro_LightShadowBias", -light.GetShadowSettings().m_Bias * deviceZScale, 1.0f, 0.0f,
                               0.0f);
        SetShadowProjectionParams(nearPlane, farPlane);
        Matrix4x4f tile;
        // Shrinks 0..1 to the size of a tile and moves it there: cascade 3 of 4 gets x * 0.5 +
        // 0.5, and the same for y.
        tile(0, 0) = 1.0f / float(columns);
        tile(1, 1) = 1.0f / float(rows);
        tile(0, 3) = float(column) / float(columns);
        tile(1, 3) = float(row) / float(rows);
        // Read from the right: world to light view, to clip space, to 0..1, to the tile.
        outMatrices[i] = tile * bias * projection * view;
        if (splits == 1)
            device.SetViewport(1, 1, width - 2, height - 2); // the outer texel ring keeps the cleared far depth
        else
            device.SetViewport(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
        RenderShadowCasters(i, casters, parts, data);
    }
}

// Returns the drawn map, a temporary from the pool that stays taken, or null when the light gets
// no shadow: no receivers, no cube support, too little memory, no texture or no casters. Once the
// texture has been obtained, the failing paths give it back themselves. The split fields of data
// are rewritten for this light, so they describe the light rendered last.
RenderTexture* RenderShadowMap(ShadowCullData& data, const ActiveLight& active, const MinMaxAABB& receivers,
                               Matrix4x4f outMatrices[4]) {
    if (receivers.IsEmpty())
        return nullptr;
    const Light& light = *active.light;
    const int type = light.GetType();
    const DeviceCaps& caps = GetDeviceCaps();
    // Resolution 3 gives the full size and each step below it halves the edge, down to an eighth
    // for 0.
    data.resolutionShift = 3 - light.GetShadowResolution();

    // Splits: cascades only where shadows are collected in screen space.
    const bool perspective = data.camera != nullptr && !data.camera->GetOrthographic();
    const int splits = (type == kLightDirectional && perspective && GetDeviceCollectsScreenSpaceShadows())
                           ? std::clamp(GetRenderQuality().shadowCascades, 1, 4)
                           : 1;
    data.splitCount = splits;
    if (splits == 1) {
        data.splitDistances[0] = data.cameraNear;
        data.splitDistances[1] = data.shadowDistance;
        data.splitFractions[0] = 0.0f;
        data.splitFractions[1] = 1.0f;
    } else {
        CalculateShadowSplitDistances(data.cameraNear, data.shadowDistance, splits, data.splitDistances,
                                      data.splitFractions);
    }
    // The unused entries keep growing by a tenth, so the distances stay in rising order: 150 is
    // followed by 165 and 181.5.
    for (int i = splits + 1; i < 5; ++i) {
        data.splitDistances[i] = data.splitDistances[i - 1] * 1.1f;
        data.splitFractions[i] = data.splitFractions[i - 1] * 1.1f;
    }
    // No squared distance is below minus infinity, so an unused sphere contains no point.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0, 0, 0, -std::numeric_limits<float>::infinity());
    for (int i = splits; i < 4; ++i)
        outMatrices[i].SetZero();

    const int size = CalculateShadowMapSize(type, data.viewWidth, data.viewHeight, active.screenRect[2],
                                            active.screenRect[3], data.resolutionShift, caps.videoMemoryMB,
                                            caps.maxRenderTextureSize, caps.maxCubemapSize);
    // A point light draws the six faces of a cube whose colour holds the encoded distance.
    const bool cube = type == kLightPoint;
    if (cube && !caps.hasRenderToCubemap)
        return nullptr;
    int width = size;
    int height = !cube && splits == 2 ? size / 2 : size;
    const bool native = caps.hasNativeShadowMap && !(type == kLightSpot && caps.noNativeShadowMapsForSpots);
    const int format = cube ? kShadowFormatARGB32 : native ? kShadowFormatShadowmap : kShadowFormatDepth;

    // Memory fit: 30% of the video memory that textures and render textures leave, halving until the map fits.
    const int64_t usedKB = (GetDeviceTextureMemoryBytes() + GetDeviceRenderTextureMemoryBytes()) / 1024;
    // In kilobytes: 512 MB with 112 MB in use leaves 409600, of which 122880 may go to this map.
    // With more in use than there is, the budget turns negative and no size fits.
    const int budget = int(float(int64_t(caps.videoMemoryMB * 1024.0f) - usedKB) * 0.3f);
    while (RenderTexture::GetRenderTextureMemorySize(width, height, 1, format, 1, cube ? kTexDimCUBE : kTexDim2D,
                                                     false) /
               1024 >=
           budget) {
        const int w = width, h = height;
        width /= 2;
        height /= 2;
        // Ends the search when no size fits. An edge below 10 has just been halved to less than 5,
        // which the next check turns down.
        if (w < 10 || h < 10)
            break;
    }
    if (width < 5 || height < 5)
        return nullptr;

    RenderTexturePool& pool = GetRenderTexturePool();
    RenderTexture* texture = pool.GetTemporary(width, height, 1, format, cube ? 1u : 0u, 1, 1);
    if (texture == nullptr)
        return nullptr;
    // Filtering is asked for on native shadow maps alone; the other formats hold plain depth or
    // encoded distance, and averaging such values would not average the comparison results.
    const bool filtered = format == kShadowFormatShadowmap &&
                          (GetDeviceCollectsScreenSpaceShadows() || light.GetShadows() == kShadowSoft) &&
                          !caps.noShadowMapFiltering;
    texture->SetFilterMode(filtered ? 1 : 0);
    texture->ApplySettings();
    if (!texture->IsCreated() && !texture->Create()) {
        pool.ReleaseTemporary(texture);
        return nullptr;
    }

    std::vector<ShadowCasterInfo> casters;
    std::vector<ShadowCasterPart> parts;
    casters.reserve(64);
    parts.reserve(64);
    MinMaxAABB casterBounds;
    const bool excludeLightmapped =
        data.sceneCullParameters != nullptr && data.sceneCullParameters->excludeLightmappedShadowCasters;
    IndexList casterLists[kRendererListCount];
    CullShadowCasters(light, data, excludeLightmapped, casterLists);
    // Casters seen only by the light are still seen this frame: the scene tells those it had not seen yet. Only what
    // the light kept counts (a renderer that casts no shadow, or lies outside the light, was not seen by it).
    GetRendererScene().UpdateVisibility(
        casterLists[kStaticRenderers].indices.data(), size_t(casterLists[kStaticRenderers].size),
        casterLists[kDynamicRenderers].indices.data(), size_t(casterLists[kDynamicRenderers].size));
    // Without casters the map would hold nothing but the cleared depth, so the light goes without
    // one.
    if (CollectShadowCasters(light, data, casterLists, casterBounds, casters, parts) == 0) {
        pool.ReleaseTemporary(texture);
        return nullptr;
    }
    // Casters fill the map as solid depth even while the view is drawn in wireframe; the state comes back after.
    GfxDevice& device = GetGfxDevice();
    // A scoped object covers all three ways out of the function below.
    struct WireframeOff {
        GfxDevice& device;
        const bool saved;
        explicit WireframeOff(GfxDevice& d) : device(d), saved(d.GetWireframe()) { device.SetWireframe(false); }
        ~WireframeOff() { device.SetWireframe(saved); }
    } wireframeOff(device);
    // No caster touched the camera's frustum, so the receivers alone give the depth range. Spot
    // and point lights come through here as well, since no bounds are collected for them, but
    // their frusta do not use the result.
    if (casterBounds.IsEmpty())
        casterBounds = receivers;
    if (cube) {
        RenderPointLightFaces(light, texture, casters, parts, data);
        // A cube map is looked up by direction, so it needs no projection into the map.
        outMatrices[0] = Matrix4x4f();
        return texture;
    }

    RenderTexture::SetActive(texture);
    const float white[4] = {1, 1, 1, 1};
    device.Clear(kGfxClearAll, white, 1.0f, 0);
    if (type == kLightDirectional) {
        RenderDirectionalCascades(light, data, receivers, casterBounds, texture, splits, casters, parts, outMatrices);
        return texture;
    }
    // Spot light: the light's frustum, near at 0.04 of the range.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    const Matrix4x4f view = flip * light.GetWorldToLocalMatrix();
    const float range = light.GetRange();
    // A range of 10 gives a near plane at 0.4. CullShadowCasters culls with a much closer near
    // plane, so it may keep a caster that is clipped here.
    const float nearPlane = 0.04f * range, farPlane = range;
    Matrix4x4f projection;
    projection.SetZero();
    projection(0, 0) = projection(1, 1) = light.GetCotanHalfSpotAngle();
    // Maps the near plane to -1 and the far plane to 1. For near 0.4 and far 10 the two terms are
    // -1.083 and -0.833: z = -0.4 gives -0.4 over w = 0.4, and z = -10 gives 10 over 10.
    projection(2, 2) = (nearPlane + farPlane) / (nearPlane - farPlane);
    projection(2, 3) = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    projection(3, 2) = -1.0f;
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.m_Data);
    SetCameraClipPlaneConstants(device);
    // The spot bias is passed as set, with 0 in the second place; a directional light passes it
    // negated and scaled by the projection, with 1 there.
    SetShadowBuiltinVector("tavro_LightShadowBias", light.GetShadowSettings().m_Bias, 0.0f, 0.0f, 0.0f);
    outMatrices[0] = ShadowBiasMatrix() * projection * view;
    device.SetViewport(0, 0, width, height);
    SetShadowProjectionParams(nearPlane, farPlane);
    // Nothing has assigned masks for a spot light, so this relies on bit 0 being set in the mask a
    // caster is created with.
    RenderShadowCasters(0, casters, parts, data);
    return texture;
}
