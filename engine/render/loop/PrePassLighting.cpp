// The lighting step of the pre-pass path: every visible light draws its volume into the light buffer with the light
// material, limited by the base pass's stencil marks. The light shader and the volume meshes are built in here when
// the content has none: the shader reads depth and normals, rebuilds the world position along a per-pixel camera ray
// and writes exp2(-light) multiplied into a white buffer (so white means no light and the final pass takes
// -log2), or adds linear light into a black buffer under HDR (its second pass).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/render/shadows/ScreenShadowBlur.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

struct PrePassResources {
    Material* lightMaterial = nullptr;
    Mesh* icosahedron = nullptr;
    Mesh* icosphere = nullptr;
    Mesh* pyramid = nullptr;
};
PrePassResources g_PrePass;

// The lights' property IDs and the HDR keyword, resolved by the render module's start-up
// (InitPrePassLightProperties); the cached IDs look themselves up again after a cleanup of the name registry.
struct PrePassLightProperties {
    Tincture::CachedPropertyID lightPos{"_LightPos"}, lightDir{"_LightDir"}, lightColor{"_LightColor"},
        lightTexture0{"_LightTexture0"}, lightBuffer{"_LightBuffer"}, lightAsQuad{"_LightAsQuad"},
        shadowMapTexture{"_ShadowMapTexture"};
    int hdrKeyword = -1;
};
PrePassLightProperties g_LightProperties;

} // namespace

void BuildLightVolume(LightVolume volume, std::vector<Vector3f>& v, std::vector<uint32_t>& f) {
    if (volume == LightVolume::kPyramid) {
        // Scaled by the range over the spot's cotangent it covers the cone.
        v = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
        f = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 1, 2, 3, 1, 3, 4};
        return;
    }
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3f& p : v)
        p = Normalize(p);
    f = {0, 11, 5, 0, 5,  1,  0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
         4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
         6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    const int subdivisions = volume == LightVolume::kIcosphere ? 1 : 0;
    for (int s = 0; s < subdivisions; ++s) {
        std::vector<uint32_t> next;
        auto mid = [&](uint32_t a, uint32_t b) {
            v.push_back(Normalize((v[a] + v[b]) * 0.5f));
            return uint32_t(v.size() - 1);
        };
        for (size_t i = 0; i < f.size(); i += 3) {
            const uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
            const uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        f.swap(next);
    }
    // The light volume must cover the whole range: scaled by the smallest distance of a face plane from the centre.
    float inner = 1.0f;
    for (size_t i = 0; i < f.size(); i += 3) {
        const Vector3f n = Normalize(Cross(v[f[i + 1]] - v[f[i]], v[f[i + 2]] - v[f[i]]));
        inner = std::min(inner, std::fabs(Dot(n, v[f[i]])));
    }
    for (Vector3f& p : v)
        p = p / inner;
}

namespace {

// The default resource file's mesh (the content pipeline writes the three volumes there); null, so that the light
// that needs it draws nothing, when the file lacks it.
Mesh* LightVolumeMesh(const char* name) {
    return dynamic_object_cast<Mesh>(GetBuiltinResource(Mesh::kClassID, name));
}

// The resources are kept by pointer and instance ID: engine clean-up may destroy them behind this file's back, and a
// pointer whose ID no longer resolves to it is made again.
struct PrePassResourceIDs {
    int32_t lightMaterial = 0, icosahedron = 0, icosphere = 0, pyramid = 0;
};
PrePassResourceIDs g_PrePassIDs;

template <class T>
void ForgetIfDestroyed(T*& object, int32_t& id) {
    if (object != nullptr && Object::IDToPointer(id) != object)
        object = nullptr;
    if (object == nullptr)
        id = 0;
}

template <class T>
void RememberID(T* object, int32_t& id) {
    id = object != nullptr ? object->GetInstanceID() : 0;
}

// A volume mesh is looked up again at every lighting pass while its reference does not resolve, so one that comes
// to the built-in resources later is used from then on.
void EnsureVolume(Mesh*& mesh, int32_t& id, const char* name) {
    ForgetIfDestroyed(mesh, id);
    if (mesh == nullptr)
        mesh = LightVolumeMesh(name);
    RememberID(mesh, id);
}

void EnsurePrePassResources() {
    ForgetIfDestroyed(g_PrePass.lightMaterial, g_PrePassIDs.lightMaterial);
    // The light shader ships with the content (its shader list); without it no light is drawn.
    if (g_PrePass.lightMaterial == nullptr)
        if (Shader* shader = GetScriptMapper().FindShader("Hidden/Internal-PrePassLighting"))
            g_PrePass.lightMaterial = Material::CreateMaterial(shader, 13);
    RememberID(g_PrePass.lightMaterial, g_PrePassIDs.lightMaterial);
    EnsureVolume(g_PrePass.icosahedron, g_PrePassIDs.icosahedron, "icosahedron.fbx");
    EnsureVolume(g_PrePass.icosphere, g_PrePassIDs.icosphere, "icosphere.fbx");
    EnsureVolume(g_PrePass.pyramid, g_PrePassIDs.pyramid, "pyramid.fbx");
}

void SetLightingVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

void SetLightingMatrix(const char* name, const Matrix4x4f& matrix) {
    const int index = FindBuiltinMatrixParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetMatrix(index, matrix);
}

void SetMaterialVector(Material& material, int32_t id, float x, float y, float z, float w) {
    material.SetColor(id, ColorValue{x, y, z, w});
}

void SetMaterialVector(Material& material, const char* name, float x, float y, float z, float w) {
    SetMaterialVector(material, Tincture::PropertyNameRegistry::Init(name), x, y, z, w);
}

// The view ray towards each viewport corner, in camera space, ending on the plane at `distance`.
struct CornerRays {
    Vector3f corner[4]; // (0, 0), (0, 1), (1, 1), (1, 0)
};

struct LightingContext {
    LightingContext(RenderLoop& l, Camera& c, RenderTexture* t, RenderTexture* n)
        : loop(l), camera(c), target(t), normals(n) {}
    RenderLoop& loop;
    Camera& camera;
    RenderTexture* target;
    RenderTexture* normals;
    RenderTexture* lightBuffer = nullptr;
    const float* fade = nullptr;
    const int* layerTable = nullptr;
    MinMaxAABB receivers;
    bool hdr = false;
    bool linear = false;
    bool dualLightmaps = false;
    int qualityShadows = 0;
    // Stencil off: the shadow maps draw under it whatever the previous light's draws left set.
    const DeviceStencilState* neutralStencil = nullptr;
    Matrix4x4f inverseProjection;
    Vector3f cameraForward;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    ShadowSettings mainLightShadowSettings;
};

Vector3f CameraSpaceCorner(const LightingContext& context, float x, float y, float distance) {
    Vector3f p = context.inverseProjection.PerspectiveMultiplyPoint3(Vector3f(2.0f * x - 1.0f, 2.0f * y - 1.0f, -1.0f));
    const float z = std::fabs(p.z);
    return z > 0.0f ? p * (distance / z) : p;
}

// The light's volume with the current pass; the light's position and matrix come from the record's light. A missing
// volume mesh draws nothing.
void DrawPrePassLightGeometry(const LightingContext& context, const ActiveLight& record,
                              const VertexChannelBindings& channels, bool asQuad) {
    GfxDevice& device = GetGfxDevice();
    const Light& light = *record.light;
    if (asQuad || record.type == kLightDirectional || record.type == kLightArea) {
        const SavedDeviceMatrices saved;
        SetupFullScreenOrthoMatrix(0, context.farPlane, true, device);
        const float x = record.screenRect[0], y = record.screenRect[1];
        const float w = record.screenRect[2], h = record.screenRect[3];
        const float corners[4][2] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& c : corners) {
            const Vector3f n = CameraSpaceCorner(context, c[0], c[1], context.nearPlane * 1.001f);
            device.ImmediateNormal(n.x, n.y, n.z);
            device.ImmediateVertex(c[0], c[1], 0.0f);
        }
        device.ImmediateEnd();
        return;
    }
    const float range = light.GetRange();
    if (record.type == kLightSpot) {
        if (g_PrePass.pyramid == nullptr)
            return;
        Matrix4x4f matrix = light.GetLocalToWorldNoScale();
        const float side = range / std::max(light.GetCotanHalfSpotAngle(), 1e-4f);
        for (int k = 0; k < 3; ++k) {
            matrix.Get(k, 0) *= side;
            matrix.Get(k, 1) *= side;
            matrix.Get(k, 2) *= range;
        }
        DrawMeshWithMatrix(PrePassLightVolumeChannels(channels, device.GetRenderer()), *g_PrePass.pyramid, matrix.m_Data, 0, 1);
        return;
    }
    Mesh* sphere = record.screenRect[3] > 0.25f ? g_PrePass.icosphere : g_PrePass.icosahedron;
    if (sphere == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTRS(light.GetWorldPosition(), Quaternionf::identity(), Vector3f(range, range, range));
    DrawMeshWithMatrix(PrePassLightVolumeChannels(channels, device.GetRenderer()), *sphere, matrix.m_Data, 0, 1);
}

int LightmappingModeOf(const Light& light) {
    if (int(light.GetType()) == 3)
        return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0;
}

void MakeLightBufferCurrent(LightingContext& context) {
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle color = context.lightBuffer->GetColorSurfaceHandle();
    device.SetRenderTargetsWithFlags(1, &color, context.target->GetDepthSurfaceHandle(), 0, 0, 4);
    device.SetActiveRenderTexture(context.lightBuffer);
    device.SetViewport(0, 0, context.lightBuffer->GetDataWidth(), context.lightBuffer->GetDataHeight());
}

Material* g_CollectMaterial = nullptr;
int32_t g_CollectMaterialID = 0;

// The collection shader comes with the content; without it the main directional light draws unshadowed here.
Material* CollectionMaterial() {
    ForgetIfDestroyed(g_CollectMaterial, g_CollectMaterialID);
    if (g_CollectMaterial == nullptr) {
        if (Shader* shader = GetScriptMapper().FindShader("Hidden/Internal-PrePassCollectShadows"))
            g_CollectMaterial = Material::CreateMaterial(shader, 13);
        RememberID(g_CollectMaterial, g_CollectMaterialID);
    }
    return g_CollectMaterial;
}

// Collects the directional light's shadow map into a viewport-sized screen-space texture (white where lit), returns
// the map to the pool and blurs soft shadows.
RenderTexture* CollectScreenShadows(const LightingContext& context, RenderTexture* shadowMap, int shadowType) {
    GfxDevice& device = GetGfxDevice();
    // Without the collection shader nothing is collected: the texture stays cleared to "unshadowed".
    Material* material = CollectionMaterial();
    const bool softAllowed = AreSoftShadowsAllowed();
    // The collection pass samples the shadow map itself; what is drawn after it samples the collected texture.
    SetShadowKeywords(kLightDirectional, shadowType, false, softAllowed);
    RenderTexture* screen = GetRenderTexturePool().GetTemporary(context.normals->GetDataWidth(),
                                                                context.normals->GetDataHeight(), 0, 0, 0, 1, 1);
    if (screen != nullptr) {
        RenderTexture::SetActive(screen);
        const float clear[4] = {1, 0, 1, 0};
        ClearRenderTarget(kGfxClearColor, clear, 1.0f, 0);
        const SavedDeviceMatrices saved;
        SetupFullScreenOrthoMatrix(-1, 100, false, device);
        if (material != nullptr)
            material->SetTexture(g_LightProperties.shadowMapTexture.Get(), shadowMap);
        if (material != nullptr && material->SetPass(0) != nullptr) {
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            device.ImmediateBegin(kPrimitiveQuads);
            for (const auto& c : corners) {
                const Vector3f n = CameraSpaceCorner(context, c[0], c[1], context.farPlane);
                device.ImmediateTexCoordAll(c[0], c[1], 0.0f);
                device.ImmediateNormal(n.x, n.y, n.z);
                device.ImmediateVertex(c[0], c[1], 0.1f);
            }
            device.ImmediateEnd();
        }
    }
    GetRenderTexturePool().ReleaseTemporary(shadowMap);
    SetShadowKeywords(kLightDirectional, shadowType, true, softAllowed);
    if (screen != nullptr && shadowType == 2 && softAllowed) {
        const ShadowSettings& settings = context.mainLightShadowSettings;
        screen = BlurScreenShadowMap(screen, context.farPlane, settings.m_Softness, settings.m_SoftnessFade);
    }
    return screen;
}

RenderTexture* RenderPrePassLight(LightingContext& context, const ActiveLight& record, const ShadowCullData& cullData,
                                  bool mainLight) {
    GfxDevice& device = GetGfxDevice();
    // Without the light shader the light still makes its buffer and its shadows (the main light's go to the forward
    // leftovers); only its own draws draw nothing.
    Material* material = g_PrePass.lightMaterial;
    const Light& light = *record.light;
    if (context.lightBuffer == nullptr) {
        const int format = context.hdr ? device.GetDefaultHDRRTFormat() : 0;
        context.lightBuffer = GetRenderTexturePool().GetTemporary(context.normals->GetDataWidth(),
                                                                  context.normals->GetDataHeight(), 0, format, 0, 1, 1);
        if (context.lightBuffer == nullptr)
            return nullptr;
        if (!context.lightBuffer->IsCreated())
            context.lightBuffer->Create();
        context.lightBuffer->SetFilterMode(0);
        MakeLightBufferCurrent(context);
        const float clear[4] = {context.hdr ? 0.0f : 1.0f, context.hdr ? 0.0f : 1.0f, context.hdr ? 0.0f : 1.0f,
                                context.hdr ? 0.0f : 1.0f};
        ClearRenderTarget(kGfxClearColor, clear, 1.0f, 0);
    }
    light.SetLightKeyword();

    ColorRGBAf color = light.GetColor();
    if (context.linear) {
        color.r = GammaToLinearChannel(color.r);
        color.g = GammaToLinearChannel(color.g);
        color.b = GammaToLinearChannel(color.b);
    }
    const float scale = light.GetIntensity() * 2.0f;
    color = ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);

    Matrix4x4f lightMatrix = light.GetWorldToLocalMatrix();
    // An area light keeps whatever _LightMatrix0 holds.
    const bool writesLightMatrix = record.type != kLightArea;
    if (record.type == kLightDirectional) {
        Matrix4x4f translate, scaleMatrix;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        const float inv = light.GetCookieSize() != 0.0f ? 1.0f / light.GetCookieSize() : 1.0f;
        scaleMatrix.SetScale(Vector3f(inv, inv, 0.0f));
        lightMatrix = translate * scaleMatrix * lightMatrix;
    } else if (record.type == kLightSpot) {
        Matrix4x4f translate, projection, flip;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(), 0.0f, light.GetRange());
        flip.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
        lightMatrix = translate * projection * flip * lightMatrix;
    }
    if (writesLightMatrix)
        SetLightingMatrix("_LightMatrix0", lightMatrix);

    Tincture::CachedPropertyID& cookieID = g_LightProperties.lightTexture0;
    if (material != nullptr) {
        if (Texture* cookie = light.GetCookie())
            material->SetTexture(cookieID.Get(), cookie);
        else if (record.type == kLightSpot)
            if (RenderSettings* settings = GetRenderSettingsPtr())
                if (auto* spotCookie =
                        dynamic_object_cast<Texture>(Object::IDToPointer(settings->GetDefaultSpotCookie())))
                    material->SetTexture(cookieID.Get(), spotCookie);
    }

    const bool asQuad = record.type == kLightDirectional || (record.intersectsNear && record.intersectsFar);
    if (material != nullptr) {
        material->SetFloat(g_LightProperties.lightAsQuad.Get(), asQuad ? 1.0f : 0.0f);
        const Vector3f& position = light.GetWorldPosition();
        const float range = light.GetRange();
        SetMaterialVector(*material, g_LightProperties.lightPos.Get(), position.x, position.y, position.z,
                          1.0f / (range * range));
        const Vector3f forward = light.GetForward();
        SetMaterialVector(*material, g_LightProperties.lightDir.Get(), forward.x, forward.y, forward.z, 0.0f);
        SetMaterialVector(*material, g_LightProperties.lightColor.Get(), color.r, color.g, color.b, color.a);
        SetMaterialVector(*material, "_LightKind", float(record.type), 0, 0, 0);
        if (Texture2D* attenuation = GetAttenuationTexture())
            material->SetTexture(Tincture::PropertyNameRegistry::Init("_LightTextureB0"), attenuation);
    }

    // Shadows: spot lights sample their map, directional lights their screen-space collection.
    RenderTexture* screenShadows = nullptr;
    RenderTexture* spotShadowMap = nullptr;
    const bool receiversExist = context.receivers.m_Min.x <= context.receivers.m_Max.x;
    const bool canShadow = (record.type == kLightSpot && GetRenderBuildFlags().localLightShadows) ||
                           record.type == kLightDirectional;
    if (record.shadowInfo != nullptr && receiversExist && context.qualityShadows != 0 && canShadow) {
        context.mainLightShadowSettings = light.GetShadowSettings();
        int shadowType = light.GetShadows();
        if (context.qualityShadows == 1 && shadowType != 0)
            shadowType = 1;
        SetShadowKeywords(record.type, shadowType, false, AreSoftShadowsAllowed());
        // The shadow maps draw with the light's matrices; the camera's view and projection (and their clip planes)
        // come back when the block ends.
        const SavedDeviceMatrices saved(true);
        device.SetViewMatrix(context.loop.GetViewMatrix().m_Data);
        if (context.neutralStencil != nullptr)
            device.SetStencilState(context.neutralStencil, 0);
        ShadowCullData copy = cullData;
        Matrix4x4f matrices[4];
        RenderTexture* shadowMap = RenderShadowMap(copy, record, context.receivers, matrices);
        if (shadowMap != nullptr)
            SetLightingVector("_LightShadowData", 1.0f - light.GetShadowSettings().m_Strength, 0, 0, 0);
        if (shadowMap != nullptr && record.type == kLightDirectional) {
            SetLightingMatrix("_World2Shadow", matrices[0]);
            SetCascadedShadowParams(matrices, copy.splitDistances, copy.splitSpheres);
            screenShadows = CollectScreenShadows(context, shadowMap, shadowType);
        } else {
            spotShadowMap = shadowMap;
        }
        RenderTexture* shadowTexture = screenShadows != nullptr ? screenShadows : spotShadowMap;
        if (shadowTexture != nullptr && record.type == kLightSpot)
            SetLightingMatrix("_World2Shadow", matrices[0]);
        if (shadowTexture != nullptr) {
            spotShadowMap = record.type == kLightSpot ? shadowTexture : nullptr;
            const float w = 1.0f / float(shadowTexture->GetDataWidth());
            const float h = 1.0f / float(shadowTexture->GetDataHeight());
            SetLightingVector("_ShadowOffsets0", -0.5f * w, -0.5f * h, 0, 0);
            SetLightingVector("_ShadowOffsets1", 0.5f * w, -0.5f * h, 0, 0);
            SetLightingVector("_ShadowOffsets2", -0.5f * w, 0.5f * h, 0, 0);
            SetLightingVector("_ShadowOffsets3", 0.5f * w, 0.5f * h, 0, 0);
            if (material != nullptr)
                material->SetTexture(g_LightProperties.shadowMapTexture.Get(), shadowTexture);
        }
        MakeLightBufferCurrent(context);
        device.SetNormalizationBackface(0, false);
    } else {
        SetNoShadowKeywords();
    }

    const int lightmapping = LightmappingModeOf(light);
    const int layerBits = PrePassLightLayerBits(light.GetCullingMask(), context.layerTable);
    const bool volume =
        PrePassUsesStencilVolume(record.type, record.intersectsNear, record.intersectsFar, lightmapping);
    PrePassLightDraw draws[2];
    const int drawCount = PlanPrePassLightDraws(lightmapping, context.dualLightmaps, layerBits, volume, draws);

    if (volume) {
        Material* plain = Material::GetDefaultMaterial();
        const VertexChannelBindings* channels = plain != nullptr ? plain->SetPass(0) : nullptr;
        GfxBlendStateDesc blend;
        blend.renderTargetWriteMask = 0;
        device.SetBlendState(device.CreateBlendState(blend), 0.0f);
        GfxRasterStateDesc raster;
        raster.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(raster));
        GfxDepthStateDesc depth;
        depth.depthWrite = 0;
        depth.depthFunc = kFuncLEqual;
        device.SetDepthState(device.CreateDepthState(depth));
        GfxStencilStateDesc stencil;
        stencil.stencilEnable = 1;
        stencil.readMask = 0xff;
        stencil.writeMask = 0x10;
        stencil.stencilFuncFront = stencil.stencilFuncBack = layerBits != 0 ? kFuncNotEqual : kFuncAlways;
        stencil.stencilZFailOpFront = stencil.stencilZFailOpBack = kStencilOpInvert;
        device.SetStencilState(device.CreateStencilState(stencil), 0xC0 + layerBits);
        if (channels != nullptr)
            DrawPrePassLightGeometry(context, record, *channels, false);
        // Colour writes come back on here: a light pass that fails to set up below must not leave them off.
        device.SetBlendState(device.CreateBlendState(GfxBlendStateDesc()), 0.0f);
    }

    const float* f = context.fade;
    for (int i = 0; i < drawCount; ++i) {
        const PrePassLightDraw& draw = draws[i];
        if (draw.fullFade) {
            SetLightingVector("tavro_LightmapFade", f[0], f[1], f[2], f[3]);
            SetLightingVector("_LightShadowData", 1.0f - light.GetShadowSettings().m_Strength, f[1], 0, 0);
        } else {
            SetLightingVector("tavro_LightmapFade", f[0], f[1], 0, 0);
            SetLightingVector("_LightShadowData", 1.0f - light.GetShadowSettings().m_Strength, f[1], f[2], f[3]);
        }
        if (material == nullptr)
            continue;
        // The cookie is sampled at its top level whatever the screen-space derivatives of the light volume say.
        if (material->GetPropertySheet() == nullptr)
            material->BuildProperties();
        if (Tincture::PropertySheet* sheet = material->GetPropertySheet())
            if (Tincture::TexEnv* cookieEnv = sheet->GetTexEnv(cookieID.Get()))
                cookieEnv->SetMipBias(-8.0f);
        const int pass = material->GetPassCount() >= 2 && context.hdr ? 1 : 0;
        const VertexChannelBindings* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        GfxStencilStateDesc stencil;
        stencil.stencilEnable = 1;
        stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncEqual;
        stencil.readMask = uint8_t(draw.readMask);
        stencil.writeMask = uint8_t(draw.writeMask);
        if (draw.clearsVolumeMark) {
            stencil.stencilPassOpFront = stencil.stencilFailOpFront = stencil.stencilZFailOpFront = kStencilOpZero;
            stencil.stencilPassOpBack = stencil.stencilFailOpBack = stencil.stencilZFailOpBack = kStencilOpZero;
        }
        device.SetStencilState(device.CreateStencilState(stencil), draw.stencilRef);
        GfxRasterStateDesc raster;
        GfxDepthStateDesc depth;
        depth.depthWrite = 0;
        depth.depthFunc = kFuncLEqual;
        if ((record.type == kLightSpot || record.type == kLightPoint) && record.intersectsNear && !record.intersectsFar) {
            raster.cullMode = kCullFront;
            depth.depthFunc = kFuncGreater;
        }
        device.SetRasterState(device.CreateRasterState(raster));
        device.SetDepthState(device.CreateDepthState(depth));
        DrawPrePassLightGeometry(context, record, *channels, asQuad);
    }
    if (spotShadowMap != nullptr)
        GetRenderTexturePool().ReleaseTemporary(spotShadowMap);
    if (!mainLight && screenShadows != nullptr) {
        GetRenderTexturePool().ReleaseTemporary(screenShadows);
        screenShadows = nullptr;
    }
    return screenShadows;
}

} // namespace

int PrePassLightLayerBits(uint32_t cullingMask, const int table[34]) {
    if (cullingMask == 0xffffffffu)
        return 0;
    int bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && table[1 + layer] >= 0)
            bits |= 1 << table[1 + layer];
    return bits;
}

bool PrePassUsesStencilVolume(int lightType, bool intersectsNear, bool intersectsFar, int lightmappingMode) {
    return (lightType == kLightSpot || lightType == kLightPoint) && !intersectsNear && !intersectsFar &&
           lightmappingMode == 0;
}

int PlanPrePassLightDraws(int lightmappingMode, bool dualLightmaps, int layerBits, bool stencilVolume,
                          PrePassLightDraw draws[2]) {
    int offsets[2] = {0, 0};
    int count;
    if (lightmappingMode == 0) {
        count = 1;
    } else if (lightmappingMode == 1 && !dualLightmaps) {
        count = 1;
        offsets[0] = 0x40;
    } else {
        count = 2;
        offsets[0] = 0x40;
    }
    const int base = lightmappingMode == 0 ? 0x80 : 0xC0;
    for (int i = 0; i < count; ++i) {
        PrePassLightDraw& draw = draws[i];
        draw = PrePassLightDraw();
        draw.stencilRef = 0x80 + offsets[i];
        draw.readMask = base + (i == 1 ? 0x20 : 0) + layerBits;
        draw.writeMask = 0xff;
        draw.fullFade = i != 0 && lightmappingMode != 0;
        if (stencilVolume) {
            draw.stencilRef |= 0x10;
            draw.readMask |= 0x10;
            draw.writeMask = 0x10;
            draw.clearsVolumeMark = true;
        }
    }
    return count;
}

void RenderPrePassLighting(RenderLoop& loop, const ActiveLights& lights, RenderTexture* normals, TextureID depthTexture,
                           const float fade[4], const int layerTable[34], const MinMaxAABB& receivers,
                           bool linearColorSpace, RenderTexture*& lightBuffer, RenderTexture*& mainLightShadows) {
    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    const RenderQualityValues& quality = GetRenderQuality();
    LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const CullResults* results = loop.GetCullResults();
    static const ShadowCullData kNoShadowData;
    const ShadowCullData& cullData = results != nullptr ? results->shadowCullData : kNoShadowData;

    LightingContext context(loop, camera, camera.GetCurrentTargetTexture(), normals);
    context.fade = fade;
    context.layerTable = layerTable;
    const Vector3f grow(0.01f, 0.01f, 0.01f);
    context.receivers = MinMaxAABB(receivers.m_Min - grow, receivers.m_Max + grow);
    context.hdr = camera.GetUsingHDR();
    context.linear = linearColorSpace;
    context.dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;
    // Without shadows in the build no light casts any.
    context.qualityShadows = GetRenderBuildFlags().shadows ? quality.shadows : 0;
    InvertMatrix4x4Full(camera.GetProjectionMatrix(), context.inverseProjection);
    context.nearPlane = camera.GetNear();
    context.farPlane = camera.GetFar();
    const Matrix4x4f cameraToWorld = camera.GetInverseWorldToCameraMatrix();
    // The world forward: the camera-space axis through the view centre, pointing away from the camera.
    const Vector3f centre = cameraToWorld.MultiplyVector3(CameraSpaceCorner(context, 0.5f, 0.5f, 1.0f));
    context.cameraForward = Normalize(centre);

    EnsurePrePassResources();
    Material* lightMaterial = g_PrePass.lightMaterial;
    static Tincture::CachedPropertyID depthName("_CameraDepthTexture");
    static Tincture::CachedPropertyID normalsName("_CameraNormalsTexture");
    const int32_t depthID = depthName.Get(), normalsID = normalsName.Get();
    Tincture::PropertySheet& globals = Tincture::GetGlobalProperties();
    const int width = normals->GetGLWidth(), height = normals->GetGLHeight();
    // The depth texture is sampled at the camera target's texel size (its sign tells a flipped target); without a
    // target the normals buffer, which has the viewport's size, stands in.
    if (GetDeviceCaps().hasDepthStencilTexture) {
        const float texelX = context.target != nullptr ? context.target->GetTexelSizeX() : 1.0f / float(width);
        const float texelY = context.target != nullptr ? context.target->GetTexelSizeY() : 1.0f / float(height);
        globals.SetTextureWithID(depthID, depthTexture, width, height, texelX, texelY, 1.0f, 1.0f);
    }
    globals.SetTextureWithID(normalsID, normals->GetTextureID(), width, height, 1.0f / float(width),
                             1.0f / float(height), 1.0f, 1.0f);
    if (lightMaterial != nullptr)
        SetMaterialVector(*lightMaterial, "_CameraForwardDir", context.cameraForward.x, context.cameraForward.y,
                          context.cameraForward.z, 0.0f);
    // The quad rays are camera-space points (the view looks down -z), so the light shader takes the inverse view
    // under a name of its own: the built-in `_CameraToWorld` is the camera's frame without the z flip, and it, the
    // camera position and `_ZBufferParams` stay as the camera's set-up wrote them for the shaders that draw after
    // this pass (the final pass, the forward leftovers, the transparent queue).
    if (lightMaterial != nullptr)
        lightMaterial->SetMatrix(Tincture::PropertyNameRegistry::Init("_CameraViewToWorld"), cameraToWorld.m_Data);

    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetNormalizationBackface(0, false);
    GfxStencilStateDesc neutralDesc;
    const DeviceStencilState* neutral = device.CreateStencilState(neutralDesc);
    context.neutralStencil = neutral;
    const SavedDeviceMatrices saved;
    const Matrix4x4f identity;
    device.SetWorldMatrix(identity.m_Data);

    // Without the light shader the lights still run: their draws draw nothing, but their shadows are made, and the
    // main light's collected shadows still reach the forward leftovers.
    const size_t first = lights.hasMainLight ? 1 : 0;
    for (size_t i = first; i < lights.lights.size(); ++i)
        if (lights.lights[i].visibleOnScreen && lights.lights[i].light != nullptr)
            RenderPrePassLight(context, lights.lights[i], cullData, false);
    if (lights.hasMainLight && !lights.lights.empty() && lights.lights[0].light != nullptr) {
        if (RenderTexture* shadows = RenderPrePassLight(context, lights.lights[0], cullData, true)) {
            loop.AddTempRenderTexture(shadows);
            mainLightShadows = shadows;
        }
    }
    SetNoShadowKeywords();
    if (context.dualLightmaps)
        SetLightingVector("tavro_LightmapFade", fade[0], fade[1], fade[2], fade[3]);
    else
        SetLightingVector("tavro_LightmapFade", fade[0], fade[1], 1.0f, 1.0f);
    device.SetStencilState(neutral, 0);
    if (context.lightBuffer == nullptr) {
        context.lightBuffer = GetRenderTexturePool().GetTemporary(16, 16, 0, 0, 0, 1, 1);
        if (context.lightBuffer != nullptr) {
            RenderTexture::SetActive(context.lightBuffer);
            const float value = context.hdr ? 0.0f : 1.0f;
            const float clear[4] = {value, value, value, value};
            ClearRenderTarget(kGfxClearColor, clear, 1.0f, 0);
        }
    }
    lightBuffer = context.lightBuffer;
    device.SetWireframe(wireframe);
}

void InitPrePassLightProperties() {
    PrePassLightProperties& p = g_LightProperties;
    for (Tincture::CachedPropertyID* id : {&p.lightPos, &p.lightDir, &p.lightColor, &p.lightTexture0, &p.lightBuffer,
                                           &p.lightAsQuad, &p.shadowMapTexture})
        id->Get();
    p.hdrKeyword = ShaderKeyword::Create("HDR_LIGHT_PREPASS_ON");
    // The volume meshes are looked up afresh from the built-in resources of this run.
    g_PrePass.icosahedron = g_PrePass.icosphere = g_PrePass.pyramid = nullptr;
    g_PrePassIDs.icosahedron = g_PrePassIDs.icosphere = g_PrePassIDs.pyramid = 0;
}

int32_t PrePassLightBufferPropertyID() {
    return g_LightProperties.lightBuffer.Get();
}

int PrePassHDRKeyword() {
    // A program that never ran the render module's start-up registers it here.
    if (g_LightProperties.hdrKeyword < 0)
        g_LightProperties.hdrKeyword = ShaderKeyword::Create("HDR_LIGHT_PREPASS_ON");
    return g_LightProperties.hdrKeyword;
}

void CleanupPrePassCombineMaterial();

void CleanupPrePassResources() {
    CleanupPrePassCombineMaterial();
    ForgetIfDestroyed(g_CollectMaterial, g_CollectMaterialID);
    if (g_CollectMaterial != nullptr)
        DestroySingleObject(g_CollectMaterial);
    g_CollectMaterial = nullptr;
    CleanupScreenShadowBlur();
    ForgetIfDestroyed(g_PrePass.lightMaterial, g_PrePassIDs.lightMaterial);
    if (g_PrePass.lightMaterial != nullptr)
        DestroySingleObject(g_PrePass.lightMaterial);
    // The volume meshes are built-in resources, not this module's: they are only forgotten.
    g_PrePass = PrePassResources();
    g_PrePassIDs = PrePassResourceIDs();
}

VertexChannelBindings PrePassLightVolumeChannels(const VertexChannelBindings& pass, int renderer) {
    const bool withNormal = renderer == kGfxRendererMetal;
    VertexChannelBindings out;
    for (int input = 0; input < kVertexInputCount; ++input) {
        const int source = pass.sources[input];
        if (source == kShaderChannelVertex || (withNormal && source == kShaderChannelNormal))
            out.Bind(source, input);
    }
    out.sourceMask |= pass.sourceMask & (withNormal ? 3u : 1u);
    return out;
}
